#pragma once

#include <QList>
#include <QString>

#include <functional>

class QDialog;
class QWidget;

// The dialogs the main window opens. Every function button opens its dialog
// through the dialog factory, so a test sees which dialog was chosen. Every
// id has a maker, registered at start (RegisterProgramDialogs).
enum class DialogId {
    // Parameter dialogs.
    ParaSetKz8Vam7,
    ParaSetRal5,
    ParaSetRal2,
    ParaSetCyn1,
    ParaSetWob7,
    ParaSetQuib,
    ParaSetFyx3,
    ParaSetFu9,
    ParaSetHax4,
    ParaSetQuv,
    ParaSetWob4,
    ParaSetDov3,
    ParaSetDov3Wavel,
    ParaSetMib,
    ParaSetMib9,
    ParaSetHax6,
    ParaSetKz8,
    ParaSetKz8Wavel,
    ParaSetDov3E,
    ParaSetSak3,
    ParaSetSak3Wavel,
    ParaSetJolm,
    AdvancedSettings,
    // Tests and diagnostics.
    CommandTest,
    RfidSet,
    ScanTest,
    PrinterStatus,
    PrinterInformation,
    PrintTextLabel,
    PrintTextLabelCpclRal2bt,
    PrintText,
    PrintTextForm25,
    // Files and fonts.
    DownloadUserFont,
    FileManagerJolm,
    FileManager,
    FontManager,
    // Firmware.
    OtaUpdate,
    PackageDownload,
    DownFirmwareSelType,
    BatchFirmwareUpdate, // the last id
};

// The dialog's class name ("T_frmParaSet_Mib" ...).
QString DialogClassName(DialogId id);
// Every id, in the order of DialogId.
QList<DialogId> AllDialogIds();

// What an opener hands to a dialog before showing it.
struct DialogSetup {
    QString PaperWidth;   // T_frmPrintTextLabelCpclRal2bt
    int Mode = 0;         // TfrmDFU_Dov3E: 1 updates the WiFi module
    QString PresetMethod; // TfrmDownFirmwareSelType: the method code to select first
};

// What a dialog hands back besides Accepted or Rejected.
struct DialogOutcome {
    QString ChosenMethod; // TfrmDownFirmwareSelType: the code chosen with OK, else empty
};

// A dialog that hands something back fills the outcome before it is freed.
class DialogWithOutcome {
public:
    virtual ~DialogWithOutcome() = default;
    virtual void TakeOutcome(DialogOutcome &outcome) const = 0;
};

// Makes one dialog (owned by the caller) for one use.
using DialogMaker = std::function<QDialog *(QWidget *parent, const DialogSetup &setup)>;

class DialogFactory {
public:
    virtual ~DialogFactory() = default;
    // Makes the dialog, brings it to the top, shows it modally and frees it
    // when it closes. The dialog's result (QDialog::Accepted or Rejected).
    virtual int Run(DialogId id, QWidget *parent, const DialogSetup &setup) = 0;
    // The same, also taking what the dialog hands back.
    virtual int RunForOutcome(DialogId id, QWidget *parent, const DialogSetup &setup, DialogOutcome &outcome)
    {
        outcome = {};
        return Run(id, parent, setup);
    }
};

// The program's factory: the maker registered for the dialog. An id without
// a maker is a fault of the program: it is logged and nothing opens.
class ProgramDialogFactory : public DialogFactory {
public:
    int Run(DialogId id, QWidget *parent, const DialogSetup &setup) override;
    int RunForOutcome(DialogId id, QWidget *parent, const DialogSetup &setup, DialogOutcome &outcome) override;
    // The dialog the factory would show (owned by the caller), with no
    // default button; nullptr when no maker is registered for the id.
    static QDialog *Make(DialogId id, QWidget *parent, const DialogSetup &setup);
};

// A module that builds a dialog registers its maker once at start.
void RegisterDialogMaker(DialogId id, DialogMaker maker);
// Forgets every maker: the state before the start's registration.
void ClearDialogMakers();

// Installs a factory (not owned); nullptr brings back the program's factory.
void SetDialogFactory(DialogFactory *factory);
// Opens a dialog through the installed factory.
int OpenDialog(DialogId id, QWidget *parent, const DialogSetup &setup = {});
// The same, also taking what the dialog hands back.
int OpenDialogForOutcome(DialogId id, QWidget *parent, const DialogSetup &setup, DialogOutcome &outcome);
