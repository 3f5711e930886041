#pragma once

#include "TestPrintJobs.h"

#include <QDialog>
#include <QList>

#include <array>
#include <optional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QWidget;
class TObj_Ult_PrtParaManage;

// The test-text dialog of ESC/POS, CPCL, ZPL and EPL printers. It prints
// through the link of CurrentProtocolType, whose printer object it makes
// afresh before each print.
class T_frmPrintText : public QDialog {
public:
    explicit T_frmPrintText(QWidget *parent = nullptr);
    ~T_frmPrintText() override;

    // Language keys the dialog reads from the language file.
    static const std::array<const char *, 9> TextKeys;

    QLabel *lblContent = nullptr;
    QPlainTextEdit *txtPrintText = nullptr;
    QGroupBox *gpbLanguage = nullptr;
    QWidget *pnlA = nullptr;
    QLabel *edtlbl_SelInternationalCharacter = nullptr;
    QCheckBox *CheckBox1 = nullptr;
    QLabel *lblInternationalCharacter = nullptr;
    QComboBox *cmbInternationalCharacter = nullptr;
    QLabel *edtlbl_PrintableHeight = nullptr;
    QComboBox *cmbPrintableHeight = nullptr;
    QLabel *edtlbl_RowHeight = nullptr;
    QComboBox *cmbRowHeight = nullptr;
    QWidget *pnlTool = nullptr;
    QPushButton *btnPrint = nullptr;
    QPushButton *btnClose = nullptr;

    void btnPrintClick();
    // The two combos as numbers; one that holds none is set to its default.
    int PrintableHeightValue();
    int RowHeightValue();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormShow();
    void buildRows();
    void arrangeRows();
    void InitTexts();
    void CheckBox1Click();
    CpclTextLayout cpclLayout();
    // The key rule of CPCL printers: 3, 4 or 0 from key 312, none without an answer.
    std::optional<int> ChoosePrintTextAnswerCode();
    // Prints on the open port; the caller closes it.
    void printOnOpenPort(const QString &text);
    void sendJob(const ReceiptJob &job, const ReceiptModelFacts &facts, bool generalPath);

    TObj_Ult_PrtParaManage *rows_ = nullptr;
    QList<int> codePages_;
    bool shown_ = false;
};
