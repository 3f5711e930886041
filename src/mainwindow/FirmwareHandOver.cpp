#include "FirmwareHandOver.h"

#include "AppPaths.h"
#include "CommandChannel.h"
#include "CommaListForms.h"
#include "CurrentPrinter.h"
#include "DialogFactory.h"
#include "FirmwareModelLists.h"
#include "LanguageTexts.h"
#include "LinkFailure.h"
#include "LinkWrappers.h"
#include "LoadedModelLists.h"
#include "MainWindowModelLists.h"
#include "MessageBoxes.h"
#include "ModelFeatureKeys.h"
#include "OptionLists.h"
#include "ParamDialogChooser.h"
#include "PrinterCmd.h"
#include "ProcessLauncher.h"
#include "SmallRoutines.h"

#include <QByteArray>
#include <QDialog>
#include <QFileInfo>

namespace {
const QString &base()
{
    return CurrentPrinter.CurrentModel;
}

const QString &shown()
{
    return CurrentPrinter.CurrentDisplayName;
}

bool baseOrShownIn(const char *list)
{
    const QString models = QString::fromUtf8(list);
    return IsInCommaList(base(), models) || IsInCommaList(shown(), models);
}

bool usesUpdateMethodQuery()
{
    return (ModelHasFeature("FTNNo_Dfu_UpdateMethod1") ||
            IsInCommaList(shown(), QString::fromUtf8(FirmwareModelLists.UpdateMethodQueryModel))) &&
           !IsInCommaList(base(), QString::fromUtf8(FirmwareModelLists.DfuVidPidModels));
}

// The method code the printer's answer presets in the chooser; none for any
// other answer.
QString presetFor(const QString &answer)
{
    if (answer.compare("DFU", Qt::CaseInsensitive) == 0)
        return FirmwareMethodDfu;
    if (answer.compare("BIN", Qt::CaseInsensitive) == 0)
        return FirmwareMethodBin;
    return QString();
}

enum class Method { Dfu, Bin, None };

// Asks the printer, then the user. None when the query failed or the user
// cancelled.
Method chooseMethod(QWidget *parent)
{
    QString answer;
    QString errorText;
    GetUpdateMethod(true, answer, errorText);
    if (!errorText.isEmpty()) {
        ShowErrorBox(errorText);
        return Method::None;
    }
    DialogSetup setup;
    setup.PresetMethod = presetFor(answer);
    DialogOutcome outcome;
    if (OpenDialogForOutcome(DialogId::DownFirmwareSelType, parent, setup, outcome) != QDialog::Accepted)
        return Method::None;
    return outcome.ChosenMethod == FirmwareMethodBin ? Method::Bin : Method::Dfu;
}

// Puts the printer into its update mode: the port is opened, the command
// written and the port closed. False after an error box.
bool sendUpdateMode(const QByteArray &command)
{
    if (!OpenSelectedPort())
        return false;
    CurrentPrinter.LastPortResult = TsplWriteData(command.constData(), static_cast<int>(command.size()));
    const bool written = CurrentPrinter.LastPortResult == 0;
    if (!written)
        ShowErrorBox(LinkFailureTextOf("_Err_WriteData", CurrentPrinter.LastPortResult));
    TsplPortClose();
    return written;
}

// The printer is put into its update mode (unless the command is empty) and
// the updater started. The updater is checked first: a printer left in its
// update mode with no updater to take over stays out of use.
void handOverToUpdater(const QByteArray &updateModeCommand)
{
    if (!CanStartFlashkin())
        return;
    if (!updateModeCommand.isEmpty() && !sendUpdateMode(updateModeCommand))
        return;
    StartFlashkin();
}

const QByteArray ZzzDfuMode("ZZZDFUMODE\r\n");
const QByteArray Ral2DfuMode("\x1D\x75\x55\xAA", 4);

// The USB identity decides: the second vendor with a 9xxx product updates
// over the air, any other printer in its update mode.
void updateByUsbIdentity(QWidget *parent)
{
    QString identity;
    TsplGetVidPid(identity);
    if (NamesSecondVendorPid9(identity)) {
        OpenOtaDialog(parent);
        return;
    }
    handOverToUpdater(ZzzDfuMode);
}

void updateInUpdateMode()
{
    if (IsInCommaListTrailing(base(), ParamSetList("DFUWithoutCMD"))) {
        handOverToUpdater(QByteArray());
        return;
    }
    const bool ral2Mode = IsInCommaList(base(), ReadParamSetListNow("Ral2_DfuMode"));
    handOverToUpdater(ral2Mode ? Ral2DfuMode : ZzzDfuMode);
}
} // namespace

void OpenOtaDialog(QWidget *parent)
{
    OpenDialog(DialogId::OtaUpdate, parent);
}

void GetUpdateMethod(bool open, QString &method, QString &errorText)
{
    method.clear();
    errorText.clear();
    if (open) {
        CurrentPrinter.LastPortResult = TsplPortOpen(CurrentPrinter.CurrentPort);
        if (CurrentPrinter.LastPortResult != 0 && CurrentPrinter.LastPortResult != LinkCode::OtherPortOpen) {
            errorText = LinkFailureTextOf("_Err_OpenPort", CurrentPrinter.LastPortResult);
            return;
        }
    }
    CmdGetValWait(PrinterCMD::UpdateMethod, 200, method);
    // Closed after either accepted open: an open that answered 5 holds the port too.
    if (open)
        TsplPortClose();
}

void btnDFUClick(const FunctionHooks &hooks)
{
    if (!PassPreCheck(hooks))
        return;
    QWidget *parent = hooks.DialogParent;
    if (IsInCommaList(shown(), QString::fromUtf8(MainWindowModelLists.OtaModels))) {
        OpenOtaDialog(parent);
        return;
    }
    if (usesUpdateMethodQuery()) {
        const Method method = chooseMethod(parent);
        if (method == Method::None)
            return;
        if (method == Method::Bin) {
            OpenOtaDialog(parent);
            return;
        }
    }
    if (IsInCommaList(base(), ParamSetList("IsbtnGDL")))
        OpenDialog(DialogId::PackageDownload, parent);
    else if (IsInCommaList(base(), ReadParamSetListNow("Dov3E_DFU")))
        OpenOtaDialog(parent);
    else if (baseOrShownIn(FirmwareModelLists.DfuVidPidModels))
        updateByUsbIdentity(parent);
    else if (baseOrShownIn(FirmwareModelLists.DfuOtaModels))
        OpenOtaDialog(parent);
    else
        updateInUpdateMode();
}

void btnWifiFirewateDownloadClick(const FunctionHooks &hooks)
{
    DialogSetup setup;
    setup.Mode = 1;
    OpenDialog(DialogId::OtaUpdate, hooks.DialogParent, setup);
}

void btnFWAllUpdateClick(const FunctionHooks &hooks)
{
    OpenDialog(DialogId::BatchFirmwareUpdate, hooks.DialogParent);
}

QString FlashkinPath()
{
    return AppPaths.ProgramDir + "FWUpdate/Flashkin";
}

namespace {
void reportUpdaterNotStarted()
{
    ShowErrorBox(UiText("FormMain_Label_MSGUpdaterNotStarted") + "\n" + FlashkinPath());
}
} // namespace

bool CanStartFlashkin()
{
    const QFileInfo program(FlashkinPath());
    if (program.isFile() && program.isExecutable())
        return true;
    reportUpdaterNotStarted();
    return false;
}

bool StartFlashkin()
{
    if (!CanStartFlashkin())
        return false;
    if (CurrentProcessLauncher().Start(QFileInfo(FlashkinPath()).absoluteFilePath()))
        return true;
    reportUpdaterNotStarted();
    return false;
}
