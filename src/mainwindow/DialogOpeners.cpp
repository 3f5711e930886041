/*
 * Runs the main window's buttons that each open one dialog. Every button except printer status
 * first passes the shared pre-check, and some open the selected port when their dialog needs it.
 * Each then opens its dialog through OpenDialog. For the parameter button, the chooser picks the
 * dialog from the current printer's model and shown name.
 */
#include "DialogOpeners.h"

#include "CurrentPrinter.h"
#include "DialogFactory.h"
#include "HiddenModes.h"
#include "LinkFailure.h"
#include "LinkWrappers.h"
#include "Lookups.h"
#include "MainWindowModelLists.h"
#include "MessageBoxes.h"
#include "ModelCatalogue.h"
#include "ParamDialogChooser.h"
#include "SmallRoutines.h"

namespace {
struct ConsoleName {
    // A pointer to a member of MainWindowModelListsData that holds a comma list of model names
    // from the link library.
    const char *MainWindowModelListsData::*names;
    CatalogueModel model;
};

// Searched in order; the first list that contains the name decides the model.
const ConsoleName ConsoleNames[] = {
    {&MainWindowModelListsData::ConsoleJolm1Names, CatalogueModel::Jolm1},
    {&MainWindowModelListsData::ConsoleJolm3Name, CatalogueModel::Jolm3},
    {&MainWindowModelListsData::ConsoleRal2Names, CatalogueModel::Ral2},
    {&MainWindowModelListsData::ConsoleMib5Name, CatalogueModel::Mib5},
};
} // namespace

QString ConsoleModelName(const QString &sdkModelName)
{
    for (const ConsoleName &entry : ConsoleNames)
        if (IsInCommaList(sdkModelName, QString::fromUtf8(MainWindowModelLists.*entry.names)))
            return CatalogueName(entry.model);
    // A name found in none of the lists is passed on unchanged.
    return sdkModelName;
}

void OpenParameterSettings(const FunctionHooks &hooks)
{
    if (!PassPreCheck(hooks))
        return;
    // In developer mode a failed open is ignored and the dialog still opens.
    if (!OpenSelectedPort() && !IsDebugMode())
        return;
    const int protocol = CurrentPrinter.CurrentProtocolType;
    if (IsDebugMode())
        ShowInfoBox("Test - PrtDefName:" + CurrentPrinter.CurrentDisplayName + ",PrtBasName:" +
                    CurrentPrinter.CurrentModel + ",ProtocolType:" + QString::number(protocol) + "," +
                    ProtocolDescription(protocol));
    const ParamDialogChoice choice =
        ChooseParameterDialog(CurrentPrinter.CurrentModel, CurrentPrinter.CurrentDisplayName, PrinterChooserQueries());
    OpenDialog(choice.Dialog, hooks.DialogParent);
}

void OpenCommandConsole(const FunctionHooks &hooks)
{
    if (!PassPreCheck(hooks))
        return;
    OpenDialog(DialogId::CommandTest, hooks.DialogParent);
    // Runs only after the console has closed, because OpenDialog returns when its modal run ends.
    // The result stays in LastPortResult.
    CurrentPrinter.LastPortResult = TsplPrinterCreate(ConsoleModelName(CurrentPrinter.SdkModelName));
    if (CurrentPrinter.LastPortResult != 0)
        ShowErrorBox(LinkFailureTextOf("_Err_CreatePrinter", CurrentPrinter.LastPortResult));
}

void OpenRfidSettings(const FunctionHooks &hooks)
{
    if (PassPreCheck(hooks))
        OpenDialog(DialogId::RfidSet, hooks.DialogParent);
}

void OpenScanTest(const FunctionHooks &hooks)
{
    // The port is opened only when the pre-check passed, because && stops at the first false.
    if (PassPreCheck(hooks) && OpenSelectedPort())
        OpenDialog(DialogId::ScanTest, hooks.DialogParent);
}

void OpenPrinterStatus(const FunctionHooks &hooks)
{
    OpenDialog(DialogId::PrinterStatus, hooks.DialogParent);
}

void OpenAdvancedSettings(const FunctionHooks &hooks)
{
    if (PassPreCheck(hooks))
        OpenDialog(DialogId::AdvancedSettings, hooks.DialogParent);
}
