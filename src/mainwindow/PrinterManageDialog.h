#pragma once

#include "MainWindowDialogs.h"
#include "PrinterListFile.h"
#include "PrtVerOfTool.h"

#include <QDialog>
#include <QString>
#include <QStringList>

#include <array>

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The port string of the add/modify-printer dialog's settings: "COM3,BAUDRATE_9600",
// "LPT1", "USB", "NET,<address>", empty for another type. Port names lose
// their first colon ("COM3:" gives COM3).
QString MakePortString(const QString &portType, const QString &serialPort, const QString &baudRate,
                       const QString &parallelPort, const QString &ipAddress);

// What the dialog shows for a firmware kind: its caption and description,
// except where the kind has no words of its own (the standard kind "0" has
// none, a kind without a version has its bare code); those get the texts of
// the language file.
inline constexpr const char *ToolVersionStandardKey = "FormPrinterManage_PrtVerOfTool_Standard";
inline constexpr const char *ToolVersionStandardInfoKey = "FormPrinterManage_PrtVerOfTool_StandardInfo";
inline constexpr const char *ToolVersionKindKey = "FormPrinterManage_PrtVerOfTool_Kind";         // "{0}": the code
inline constexpr const char *ToolVersionKindInfoKey = "FormPrinterManage_PrtVerOfTool_KindInfo"; // "{0}": the code
QString ToolVersionCaption(const TObj_Ult_PrtVerOfToolA &kind);
QString ToolVersionDescription(const TObj_Ult_PrtVerOfToolA &kind);

// The add/modify-printer dialog: the model, the port type with its settings,
// a note and the firmware kind of one printer-list record, and a connection
// test. Made once and shown modally for each add or modify; OK writes the
// record to the printer list (appended, or replacing the row modified; every
// other line stays as it was).
class T_frmPrinterManage_Label : public QDialog {
public:
    explicit T_frmPrinterManage_Label(QWidget *parent = nullptr);

    // Set by the main window before each show: add, or modify a record.
    PrinterManageRequest Request;

    // True once OK wrote a record during the last show.
    bool Saved = false;
    // "<code>=<caption>" of the firmware kinds offered for the chosen model.
    QStringList ToolVersionList;
    TObj_Ult_PrtVerOfToolMg ToolVersionEntries; // the same kinds, in the combo's order

    void cmbPortTypeChange();
    void cmbPrinterNameChange();
    void cmbPrtVerOfToolChange();
    void btnOKClick();
    void btnConnectTestClick();
    void btnIPClick();
    void btnCloseClick();

    // The port string the controls give.
    QString ChosenPortString() const;

    QLabel *lblPrinterName;
    QComboBox *cmbPrinterName;
    QGroupBox *gpbPortInformation;
    QLabel *lblPortType;
    QComboBox *cmbPortType;
    QFrame *pnlUSB;
    QLabel *lblUSB;
    QFrame *pnlSerial;
    QLabel *lblSerial;
    QComboBox *cmbSerialList;
    QLabel *lblBaudrate;
    QComboBox *cmbBaudrate;
    QFrame *pnlParallel;
    QLabel *lblParallelList;
    QComboBox *cmbParallel;
    QFrame *pnlTCPIP;
    QLabel *lblIPAddress;
    QLineEdit *txtIPAddress;
    QPushButton *btnIP;
    QLabel *lblNotes;
    QLineEdit *edtNotes;
    QLineEdit *edtlbl_PrtVerOfTool;
    QComboBox *cmbPrtVerOfTool;
    QPlainTextEdit *mmolPrtVerOfTool;
    QFrame *pnlTool;
    QPushButton *btnConnectTest;
    QPushButton *btnOK;
    QPushButton *btnClose;

    // Language keys the dialog reads from the language file.
    static constexpr std::array<const char *, 24> TextKeys = {
        "FormPrinterManage_Caption",         "FormPrinterManage_lblPrinterName",
        "FormPrinterManage_gpbPortInformation", "FormPrinterManage_lblPortType",
        "FormPrinterManage_lblUSB",          "FormPrinterManage_lblSerial",
        "FormPrinterManage_lblBaudrate",     "FormPrinterManage_lblParallelList",
        "FormPrinterManage_lblIPAddress",    "FormPrinterManage_btnConnectTest",
        "FormPrinterManage_btnOK",           "FormDLFile_btnIPMessage",
        "Lang_All_00210250_11",              "Lang_All_00010002_11",
        "Lang_All_00210372_11",              "Lang_All_00010014_11",
        "_Close",                            "_Err_CreatePrinter",
        "_ConnectOK",                        "_Err_OpenPort",
        ToolVersionStandardKey,              ToolVersionStandardInfoKey,
        ToolVersionKindKey,                  ToolVersionKindInfoKey,
    };

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormShow();
    void InitLanguage();
    void InitControls();
    void FillToolVersionCombo();
    void UpdateToolVersionInfo();
    void selectToolVersion(const QString &code);
    bool CheckToolVersion();
    void showPanel(QFrame *panel);
    void updateIpButton();
    void placeToolButtons();
    QString toolVersionModel() const;
    bool saveRecord(const PrinterListRecord &record);
};
