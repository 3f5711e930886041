#pragma once

#include "TestPrintJobs.h"

#include <QDialog>
#include <QList>
#include <QString>

#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The test-text dialog of label printers and its CPCL variant: the same form,
// which differ in their sizes, limits, captions and job kinds. Jobs go over
// the TSPL port (TsplPortOpen, TsplWriteData, TsplPortClose).
class TPrintTextLabelBase : public QDialog {
public:
    // Language keys the two dialogs read from the language file.
    static const std::array<const char *, 9> TextKeys;

    QLabel *lblContent = nullptr;
    QPlainTextEdit *txtPrintText = nullptr;
    QLabel *lblPrintableWidth = nullptr;
    QLineEdit *txtPrintableWidth = nullptr;
    QLabel *lblMultiple1 = nullptr;
    QLabel *lblPrintableHeight = nullptr;
    QLineEdit *txtPrintableHeigh = nullptr;
    QLabel *Label2 = nullptr;
    QGroupBox *gpbLanguage = nullptr;
    QCheckBox *cbxLanguage = nullptr;
    QLabel *lblInternationalCharacter = nullptr;
    QComboBox *cmbInternationalCharacter = nullptr;
    QPushButton *btnPrint = nullptr;
    QPushButton *btnClose = nullptr;

    // The range check on leaving a size box.
    void CheckValue(QLineEdit *box);
    void btnPrintClick();

protected:
    TPrintTextLabelBase(QWidget *parent, const char *className, LabelDialogKind kind, const QString &maxWidth);
    void showEvent(QShowEvent *event) override;

private:
    void FormShow();
    void InitLanguage();
    void cbxLanguageClick();
    LabelJobInput jobInput() const;
    // Sends the job on the open port; false after the box of a failed checked write.
    void sendJob(const LabelJob &job);

    LabelDialogKind kind_;
    QString maxWidth_;
    int minHeight_ = 10;
    int maxHeight_ = 210;
    QList<int> codePages_; // parallel to the combo items
    bool shown_ = false;
};

class T_frmPrintTextLabel : public TPrintTextLabelBase {
public:
    explicit T_frmPrintTextLabel(QWidget *parent = nullptr);
};

// The variant's maximum width is given by the opener.
class T_frmPrintTextLabelCpclRal2bt : public TPrintTextLabelBase {
public:
    T_frmPrintTextLabelCpclRal2bt(QWidget *parent, const QString &paperWidth);
};
