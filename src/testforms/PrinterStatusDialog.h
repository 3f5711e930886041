#pragma once

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

// The printer status: the conditions the printer reports, one per line in
// the interface language. Read once when shown and on every Refresh.
class T_frmPrinterStatus : public QDialog {
public:
    explicit T_frmPrinterStatus(QWidget *parent = nullptr);

    QLabel *lblPrinterStatus = nullptr;
    QPlainTextEdit *RichEdit1 = nullptr;
    QPushButton *btnRefresh = nullptr;
    QPushButton *btnClose = nullptr;

    void btnRefreshClick();
    // Whether the first read after the show has ended.
    bool FirstReadEnded() const { return firstReadEnded_; }
    // Closes, unless the printer is being read.
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void InitLanguage();
    void FormShow();
    void setBusy(bool busy);

    bool shown_ = false;
    bool busy_ = false;
    bool firstReadEnded_ = false;
};
