/*
 * Opens the main window's dialogs by id through a factory that can be replaced. Other modules
 * register one maker per id in a hash shared by the whole process. The program's factory finds
 * that maker, builds the dialog, runs DisarmDefaultButtons on it, shows it modally, collects any
 * outcome and deletes it. OpenDialog and OpenDialogForOutcome always use the factory installed at
 * the moment of the call, which SetDialogFactory can swap. A table pairs each id with a class
 * name, which is used for logging and for listing the ids.
 */
#include "DialogFactory.h"

#include "DialogControls.h"

#include <QDialog>
#include <QHash>
#include <QtGlobal>

#include <iterator>

namespace {
struct DialogName {
    DialogId id;
    const char *className;
};

// The rows follow the declaration order of DialogId, and AllDialogIds hands them out in that
// order.
constexpr DialogName DialogNames[] = {
    {DialogId::ParaSetKz8Vam7, "T_frmParaSet_Kz8_Vam7"},
    {DialogId::ParaSetRal5, "T_frmParaSet_Ral5"},
    {DialogId::ParaSetRal2, "T_frmParaSet_Ral2"},
    {DialogId::ParaSetCyn1, "T_frmParaSet_Cyn1"},
    {DialogId::ParaSetWob7, "T_frmParaSet_Wob7"},
    {DialogId::ParaSetQuib, "T_frmParaSet_Quib"},
    {DialogId::ParaSetFyx3, "T_frmParaSet_Fyx3"},
    {DialogId::ParaSetFu9, "T_frmParaSet_Fu9"},
    {DialogId::ParaSetHax4, "T_frmParaSet_Hax4"},
    {DialogId::ParaSetQuv, "T_frmParaSet_Quv"},
    {DialogId::ParaSetWob4, "T_frmParaSet_Wob4"},
    {DialogId::ParaSetDov3, "T_frmParaSet_Dov3"},
    {DialogId::ParaSetDov3Wavel, "T_frmParaSet_Dov3_Wavel"},
    {DialogId::ParaSetMib, "T_frmParaSet_Mib"},
    {DialogId::ParaSetMib9, "T_frmParaSet_Mib9"},
    {DialogId::ParaSetHax6, "T_frmParaSet_Hax6"},
    {DialogId::ParaSetKz8, "T_frmParaSet_Kz8"},
    {DialogId::ParaSetKz8Wavel, "T_frmParaSet_Kz8_Wavel"},
    {DialogId::ParaSetDov3E, "T_frmParaSet_Dov3E"},
    {DialogId::ParaSetSak3, "T_frmParaSet_Sak3"},
    {DialogId::ParaSetSak3Wavel, "T_frmParaSet_Sak3_Wavel"},
    {DialogId::ParaSetJolm, "T_frmParaSet_Jolm"},
    {DialogId::AdvancedSettings, "TfrmAdvancedSettings"},
    {DialogId::CommandTest, "T_frmCommandTest"},
    {DialogId::RfidSet, "TfrmRfidSet"},
    {DialogId::ScanTest, "T_frmScanTest"},
    {DialogId::PrinterStatus, "T_frmPrinterStatus"},
    {DialogId::PrinterInformation, "T_frmPrinterInformation"},
    {DialogId::PrintTextLabel, "T_frmPrintTextLabel"},
    {DialogId::PrintTextLabelCpclRal2bt, "T_frmPrintTextLabelCpclRal2bt"},
    {DialogId::PrintText, "T_frmPrintText"},
    {DialogId::PrintTextForm25, "TForm25"},
    {DialogId::DownloadUserFont, "TfrmDLUF"},
    {DialogId::FileManagerJolm, "TfrmDLFile_Jolm"},
    {DialogId::FileManager, "TfrmDLFile"},
    {DialogId::FontManager, "TfrmDLF"},
    {DialogId::OtaUpdate, "TfrmDFU_Dov3E"},
    {DialogId::PackageDownload, "TfrmGDL"},
    {DialogId::DownFirmwareSelType, "TfrmDownFirmwareSelType"},
    {DialogId::BatchFirmwareUpdate, "TForm11"},
};
// Only the row count is checked, so an id added to the enum without a row here stops the build.
static_assert(std::size(DialogNames) == static_cast<std::size_t>(DialogId::BatchFirmwareUpdate) + 1,
              "every dialog id has its class name");

// A function-local static is built on its first call, so makers registered from other files during
// start-up never reach a hash that is not yet constructed.
QHash<DialogId, DialogMaker> &makers()
{
    static QHash<DialogId, DialogMaker> registered;
    return registered;
}

ProgramDialogFactory &programFactory()
{
    static ProgramDialogFactory factory;
    return factory;
}

// Not owned; null selects the program's factory.
DialogFactory *installedFactory = nullptr;

} // namespace

QString DialogClassName(DialogId id)
{
    // A linear search; an id without a row gives an empty string.
    for (const DialogName &name : DialogNames)
        if (name.id == id)
            return QString::fromLatin1(name.className);
    return QString();
}

QList<DialogId> AllDialogIds()
{
    QList<DialogId> ids;
    for (const DialogName &name : DialogNames)
        ids << name.id;
    return ids;
}

QDialog *ProgramDialogFactory::Make(DialogId id, QWidget *parent, const DialogSetup &setup)
{
    // The maker is looked up on every call, so a registration or a clear made later applies to the
    // next open.
    const auto maker = makers().constFind(id);
    if (maker == makers().constEnd()) {
        // Nothing opens and the caller gets null, which RunForOutcome turns into Rejected.
        qCritical("No maker is registered for the dialog %s", qPrintable(DialogClassName(id)));
        return nullptr;
    }
    QDialog *dialog = (*maker)(parent, setup);
    if (dialog != nullptr)
        DisarmDefaultButtons(dialog);
    return dialog;
}

int ProgramDialogFactory::Run(DialogId id, QWidget *parent, const DialogSetup &setup)
{
    DialogOutcome unused;
    return RunForOutcome(id, parent, setup, unused);
}

int ProgramDialogFactory::RunForOutcome(DialogId id, QWidget *parent, const DialogSetup &setup,
                                        DialogOutcome &outcome)
{
    // Reset first, so a failed make, or a dialog that does not implement DialogWithOutcome, leaves
    // the outcome empty.
    outcome = {};
    QDialog *dialog = Make(id, parent, setup);
    if (dialog == nullptr)
        return QDialog::Rejected;
    dialog->raise();
    dialog->activateWindow();
    const int result = dialog->exec();
    // A cross-cast from QDialog to the separate DialogWithOutcome interface. It must run before
    // the delete below, while the dialog still holds the user's choice.
    if (const auto *handsBack = dynamic_cast<const DialogWithOutcome *>(dialog))
        handsBack->TakeOutcome(outcome);
    delete dialog;
    return result;
}

void RegisterDialogMaker(DialogId id, DialogMaker maker)
{
    // QHash::insert replaces any earlier maker for the same id, so the last registration wins.
    makers().insert(id, std::move(maker));
}

void ClearDialogMakers()
{
    makers().clear();
}

void SetDialogFactory(DialogFactory *factory)
{
    installedFactory = factory;
}

namespace {
DialogFactory &currentFactory()
{
    // Checked on every open, so installing or removing a factory applies from the next dialog on.
    return installedFactory != nullptr ? *installedFactory : programFactory();
}
} // namespace

int OpenDialog(DialogId id, QWidget *parent, const DialogSetup &setup)
{
    return currentFactory().Run(id, parent, setup);
}

int OpenDialogForOutcome(DialogId id, QWidget *parent, const DialogSetup &setup, DialogOutcome &outcome)
{
    return currentFactory().RunForOutcome(id, parent, setup, outcome);
}
