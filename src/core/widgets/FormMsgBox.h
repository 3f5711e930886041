#pragma once

#include <QDialog>

class QPlainTextEdit;
class QPushButton;
class QWidget;

// The message form: a read-only memo over the whole client area and a bottom
// panel with OK and Cancel, kept centred 64 pixels apart.
class TfrmFormMsgBox : public QDialog {
public:
    explicit TfrmFormMsgBox(QWidget *parent = nullptr);

    QPlainTextEdit *mmoInfo;
    QWidget *pnlB;
    QPushButton *btnOk;
    QPushButton *btnCancel;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void FormCreate();
    void FormResize();
    void btnOkClick();
    void btnCancelClick();
};

// Makes TGlobalVar::ShowFormMsgBox show this form (the program does so at
// start-up).
void UseFormMsgBoxDialog();
