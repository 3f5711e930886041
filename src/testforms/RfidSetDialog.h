#pragma once

#include "RfidTagExchange.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;

// RFID settings: reads and writes the tag under the print head, calibrates
// the RFID unit and sets its transmit power and RSSI level. Each button is one
// exchange of RfidTagExchange; the dialog only checks inputs and shows results.
class TfrmRfidSet : public QDialog {
public:
    explicit TfrmRfidSet(QWidget *parent = nullptr);

    // Texts of the dialog: LangStrings slots and language-file keys.
    static const std::array<const char *, 27> TextKeys;

    QWidget *pnlC = nullptr;
    QLabel *lblRfidW = nullptr;
    QLineEdit *edtRfidW = nullptr;
    QLabel *lblRfidIpnutLen = nullptr;
    QCheckBox *chkWR = nullptr;
    QPushButton *btnRfidW = nullptr;
    QLabel *lblRfidRLen = nullptr;
    QLineEdit *edtRfidRLen = nullptr;
    QLabel *lblRfidR = nullptr;
    QLineEdit *edtRfidR = nullptr;
    QPushButton *btnRfidR = nullptr;
    QLabel *lblTranPower = nullptr;
    QLineEdit *edtTranPower = nullptr;
    QLabel *Label1 = nullptr;
    QPushButton *btnWTranPower = nullptr;
    QLabel *lblRssiStrength = nullptr;
    QLineEdit *edtRssiStrength = nullptr;
    QLabel *Label2 = nullptr;
    QPushButton *btnWRssiStrength = nullptr;
    QLabel *lblRfidVersion = nullptr;
    QLineEdit *edtRfidVersion = nullptr;
    QPushButton *btnReadPara = nullptr;
    QPushButton *btnRfidLearn = nullptr;
    QWidget *pnlB = nullptr;
    QPushButton *btnClose = nullptr;
    QWidget *pnlSide = nullptr; // the log and the version note beside the panels
    QPlainTextEdit *mmoInfo = nullptr;
    QLineEdit *txtSupport_RfidVersion = nullptr;

    void btnRfidRClick();
    void btnRfidWClick();
    void btnReadParaClick();
    void btnWTranPowerClick();
    void btnWRssiStrengthClick();
    void btnRfidLearnClick();
    void pnlCDblClick();
    void AddLogLine(const QString &text);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormCreate();
    void edtRfidWChange();
    void ShowInputLength();
    bool CheckReadLength();
    bool CheckTranPower();
    bool CheckRssiStrength();
    void ShowInfo(const QString &text);
    // Runs one exchange with the button and the form disabled and the busy cursor.
    template <typename Exchange> void runExchange(QPushButton *button, Exchange exchange);
    void showOutcome(const RfidOutcome &outcome);
    void tagOperation(RfidOperation operation);
    void writeParameter(const char *name, QLineEdit *box);

    bool cpclModel_ = false;
};
