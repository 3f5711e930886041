/*
 * Carries out the main window's function buttons over the TSPL link. MouseClick looks the sender
 * up in SenderBranches and runs the hooks' pre-check. It then opens the selected port, resets
 * CurrentProtocolType to 1, reads the printer's type and hands the still-open port to the branch.
 * Each branch picks a command by the lists that hold CurrentPrinter's base or shown name. It then
 * sends the command and closes the port, or closes the port and opens a dialog. Protocol texts
 * reach the window through the hooks, tagged by step.
 */
#include "MainFunctions.h"

#include "AppPaths.h"
#include "CommaListForms.h"
#include "CommandChannel.h"
#include "CurrentPrinter.h"
#include "DialogFactory.h"
#include "HiddenModes.h"
#include "IniValues.h"
#include "KeyPackets.h"
#include "LanguageTexts.h"
#include "LinkFailure.h"
#include "LinkWrappers.h"
#include "LoadedModelLists.h"
#include "MainWindowModelLists.h"
#include "MessageBoxes.h"
#include "ModelFeatureFlags.h"
#include "ModelFeatureKeys.h"
#include "ModelLists.h"
#include "OptionLists.h"
#include "ParamBlockExchange.h"
#include "ParamDialogChooser.h"
#include "PrinterCmd.h"
#include "PrinterSelection.h"
#include "SmallRoutines.h"

#include <QByteArray>

namespace {
// Short alias for the compiled-in model lists that the branches test against.
const MainWindowModelListsData &L = MainWindowModelLists;

// The comma test.
bool in(const QString &model, const QString &list)
{
    return IsInCommaList(model, list);
}

// A list can be a loaded QString or a compiled-in UTF-8 char list; both forms end in the same
// test.
bool in(const QString &model, const char *list)
{
    return IsInCommaList(model, QString::fromUtf8(list));
}

// The end-anchored test: "model," occurs.
bool endsIn(const QString &model, const QString &list)
{
    return IsInCommaListTrailing(model, list);
}

bool endsIn(const QString &model, const char *list)
{
    return IsInCommaListTrailing(model, QString::fromUtf8(list));
}

QString loaded(const char *key)
{
    // Returns a list already loaded under the key; reading it costs no file access.
    return ParamSetList(QString::fromLatin1(key));
}

QString readNow(const char *key)
{
    // Rereads the [ParameterSet] key from the model-type file on every call, so a changed file
    // takes effect at the next click.
    return ReadIniValue(AppPaths.ModelTypeIniName, "ParameterSet", QString::fromLatin1(key));
}

const QString &base()
{
    return CurrentPrinter.CurrentModel;
}

const QString &shown()
{
    return CurrentPrinter.CurrentDisplayName;
}

int protocolType()
{
    return CurrentPrinter.CurrentProtocolType;
}

void closePort()
{
    TsplPortClose();
}

void showProtocolText(const FunctionHooks &hooks, const QString &tag)
{
    QString name;
    // The window gets the type's name plus the step tag, e.g. name + ",ProtocolType(02_01)".
    // Nothing is shown when the window lent no hook.
    ProtocolTypeName(protocolType(), name);
    if (hooks.ShowProtocolText)
        hooks.ShowProtocolText(name + ",ProtocolType(" + tag + ")");
}

// The selected printer's protocol type into CurrentProtocolType. A printer
// asked for it that stays silent is reported, its type left as it was, and
// false: nothing more may be sent to it on a guess.
bool readProtocolType(const FunctionHooks &hooks)
{
    int type = 0;
    if (!QueryPrinterProtocolType(type)) {
        ShowErrorBox(hooks.Texts.NoProtocolAnswer);
        return false;
    }
    CurrentPrinter.CurrentProtocolType = type;
    return true;
}

// Writes bytes on the open port; a failure is reported.
void writeReported(const QByteArray &bytes)
{
    // The result stays in LastPortResult for later callers. Any nonzero result is shown together
    // with its code.
    CurrentPrinter.LastPortResult = TsplWriteData(bytes.constData(), static_cast<int>(bytes.size()));
    if (CurrentPrinter.LastPortResult != 0)
        ShowErrorBox(LinkFailureTextOf("_Err_WriteData", CurrentPrinter.LastPortResult));
}

// The end most commands share: the bytes a branch prepared leave in one
// write (nothing for none), and the port is closed.
void commonEnd(const QByteArray &prepared = QByteArray())
{
    // Empty bytes skip the write, so a bare commonEnd() only closes the port.
    if (!prepared.isEmpty())
        writeReported(prepared);
    closePort();
}

void selfTest()
{
    // Several branches fall back to this self test when no other test matches.
    commonEnd("SELFTEST\r\n");
}

bool askWithLineBreak(const QString &text)
{
    // The first "{0}" in the text becomes a line break before the question is asked.
    return AskOkCancel(ReplaceFirst(text, "{0}", "\n"));
}

// ZZZFRONT, then the printer's reply is read.
void frontLearnBytes()
{
    quint8 value = 0;
    // Sends ZZZFRONT with a zero value; the reply read afterwards is not kept.
    SendFrontLearn(value, 0);
    QString reply;
    CmdGetVal(QString(), reply);
}

void readFrontAd()
{
    QString reply;
    CmdGetVal(PrinterCMD::FrontAd, reply);
}

// The branches of MouseClick, each entered with the port open.

void printConfigInfo(const FunctionHooks &)
{
    // The file's print-self list is read before any test. The order of the tests decides the
    // outcome: a flag of 2 or a self-test model comes first, then the print-self and GDS lists
    // with the configuration page, then protocol type 0 with raw bytes. Any other protocol type
    // gets the self test.
    const QString printSelf = readNow("Ral2_PrintSelf");
    if (ModelFeatureFlags.Perm0301000001 == 2 || in(shown(), L.SelfTestPageModels)) {
        selfTest();
    } else if (in(shown(), printSelf) || in(base(), printSelf) || endsIn(base(), loaded("GDS"))) {
        CmdDo(PrinterCMD::ConfiggurationPage);
        closePort();
    } else if (protocolType() == 0) {
        // For protocol type 0, whether the base model is in the loaded Mib_ParameterSetting list
        // picks which of the two 7-byte strings is written.
        commonEnd(endsIn(base(), loaded("Mib_ParameterSetting")) ? QByteArray("\x1D\x28\x41\x02\x00\x00\x01", 7)
                                                                 : QByteArray("\x1D\x28\x41\x02\x00\x00\x02", 7));
    } else {
        selfTest();
    }
}

void startLearn(const FunctionHooks &)
{
    // The auto-learn list from the file, or the GDS list, gets sensor calibration. Otherwise,
    // locate-learn models send LocatLearn with no data. Continue-learn models send LocatLearn with
    // the data byte 2. Any other model gets the ZZZLEARN text.
    const QString autoLearn = readNow("Ral2_AutoLearn");
    if (in(shown(), autoLearn) || in(base(), autoLearn) || endsIn(base(), loaded("GDS"))) {
        CmdDo(PrinterCMD::CalibrateSensor);
        closePort();
    } else if (endsIn(base(), L.LocatLearnModels)) {
        CmdDo(PrinterCMD::LocatLearn);
        closePort();
    } else if (endsIn(base(), L.ContinueLearnModels)) {
        CmdDoWithData(PrinterCMD::LocatLearn, QByteArray(1, '\x02'));
        closePort();
    } else {
        commonEnd("ZZZLEARN\r\n");
    }
}

void continueLearn(const FunctionHooks &hooks)
{
    // The continue-learn list is tested first, so a model in both lists takes the data-byte form
    // with 0. A model in neither list sends nothing and only closes the port.
    const bool sixteen = endsIn(base(), L.ContinueLearnModels);
    const bool two = !sixteen && endsIn(base(), L.LocatLearnModels);
    if (sixteen || two) {
        // A cancelled tip closes the port with no command sent.
        if (!askWithLineBreak(hooks.Texts.ContinueLearnTip)) {
            closePort();
            return;
        }
        if (sixteen)
            CmdDoWithData(PrinterCMD::LocatLearn, QByteArray(1, '\x00'));
        else
            CmdDo(PrinterCMD::LocatLearn);
    }
    commonEnd();
}

void noPaperLightLearn(const FunctionHooks &)
{
    // Cancelling skips the command; the port is closed either way.
    if (AskOkCancel(LangString("FormMain_Label_NoPaperLightLearnTip")))
        CmdDo(PrinterCMD::RecNopaperLearn);
    closePort();
}

void havePaperLightLearn(const FunctionHooks &)
{
    if (AskOkCancel(LangString("FormMain_Label_PaperLightLearnTip")))
        CmdDo(PrinterCMD::RecPaperLearn);
    closePort();
}

void frontLearn(const FunctionHooks &hooks)
{
    // The question is asked for the listed models, or when flag Perm0302000001 is 1. A cancel
    // closes the port with no command and no done box.
    const bool ask = in(base(), L.FrontLearnAskModels) || in(shown(), L.FrontLearnAskModels) ||
                     in(base(), L.FrontLearnAskBaseModels) || ModelFeatureFlags.Perm0302000001 == 1;
    if (ask && !askWithLineBreak(LangString("Lang_All_00210090_11"))) {
        closePort();
        return;
    }
    // The first matching test picks the command, and a model matching none of them reads FrontAd.
    if (in(shown(), L.FrontAdShownModels)) {
        readFrontAd();
    } else if (in(shown(), L.FrontSnsLearnModels)) {
        CmdDo(PrinterCMD::FrontSnsLearn);
    } else if (IsCurrentModelIn(QString::fromUtf8(ModelLists.FrontLearnCommandModels))) {
        frontLearnBytes();
    } else if (in(base(), L.FrontLearnVidPidModels) || in(shown(), L.FrontLearnVidPidModels)) {
        // For the VID/PID models, the printer's identity string decides between reading FrontAd
        // and sending the ZZZFRONT bytes.
        QString identity;
        TsplGetVidPid(identity);
        if (NamesSecondVendorPid9(identity))
            readFrontAd();
        else
            frontLearnBytes();
    } else if (in(base(), L.FrontAdModels)) {
        readFrontAd();
    } else if (in(base(), L.FrontLearnDoModels)) {
        CmdDo(PrinterCMD::FrontLearn);
    } else {
        readFrontAd();
    }
    // The done box follows every command path, whatever the printer answered.
    ShowInfoBox(hooks.Texts.FrontLearnDone);
    closePort();
}

void modelTest(const FunctionHooks &)
{
    // GDS models print the TPH test page and protocol type 1 gets the ZZZDENSITYTST text. Any
    // other model gets one of two byte strings, picked by the loaded ModelPrintOtherCMD list.
    if (endsIn(base(), loaded("GDS"))) {
        CmdDo(PrinterCMD::TphTestPage);
        closePort();
    } else if (protocolType() == 1) {
        commonEnd("ZZZDENSITYTST\r\n");
    } else {
        commonEnd(endsIn(base(), loaded("ModelPrintOtherCMD")) ? QByteArray("\x1B\x1B\x04", 3)
                                                               : QByteArray("\x12\x56", 2));
    }
}

void factorySetting(const FunctionHooks &hooks)
{
    // A cancelled restore still closes the port through commonEnd.
    if (!AskOkCancel(hooks.Texts.RestoreConfirm)) {
        commonEnd();
        return;
    }
    const QString factorySettingList = readNow("Ral2_FactorySetting");
    // The feature flag, the file's list, the compiled-in list or the GDS list is each enough for
    // FactoryDefault. Only Mib models on protocol type 0 get the first byte string; everything
    // else gets the second.
    if (ModelFeatureFlags.Perm0304000001 == 1 || in(shown(), factorySettingList) || in(base(), factorySettingList) ||
        endsIn(base(), L.FactoryDefaultModels) || endsIn(base(), loaded("GDS"))) {
        CmdDo(PrinterCMD::FactoryDefault);
        commonEnd();
    } else if (endsIn(base(), loaded("Mib_ParameterSetting")) && protocolType() == 0) {
        commonEnd(QByteArray("\x1B\x1B\x20", 3));
    } else {
        commonEnd(QByteArray("\x1B\x21\x52", 3));
    }
}

void printerInformation(const FunctionHooks &hooks)
{
    // Type 0, as MouseClick has just read it, is refused with the protocol error. Any other type
    // closes the port before the dialog opens.
    if (protocolType() == 0) {
        ShowErrorBox(CommonText("_Err_ProtocolFunction"));
        closePort();
        return;
    }
    closePort();
    OpenDialog(DialogId::PrinterInformation, hooks.DialogParent);
}

// The print-text dialog a printer chooses by the byte of a key; the key read
// leaves the port open for the dialog.
void printTextByKey(const FunctionHooks &hooks, int key)
{
    quint8 reply = 0;
    // A key read of −1 ends silently. For key 206, a reply of 0 opens the Form25 dialog and any
    // other reply opens the label dialog. For key 312, only replies 4, 5 and 7 lead anywhere.
    if (CmdGetKeyByteOpen(DebugModes.KeyClassDefault, key, reply) == -1)
        return;
    if (key == 206) {
        OpenDialog(reply == 0 ? DialogId::PrintTextForm25 : DialogId::PrintTextLabel, hooks.DialogParent);
        return;
    }
    switch (reply) {
    case 4:
        OpenDialog(DialogId::PrintTextLabel, hooks.DialogParent);
        break;
    case 5:
        ShowErrorBox(hooks.Texts.PrintTextCpclErrTip);
        break;
    case 7:
        OpenDialog(DialogId::PrintTextForm25, hooks.DialogParent);
        break;
    default:
        break;
    }
}

void printText(const FunctionHooks &hooks)
{
    // The port MouseClick opened is closed first. Key models go through printTextByKey, whose read
    // leaves the port open.
    closePort();
    if (in(shown(), L.PrintTextKey312Models)) {
        printTextByKey(hooks, 312);
        return;
    }
    if (in(shown(), L.PrintTextKey206Models)) {
        printTextByKey(hooks, 206);
        return;
    }
    // The default type is 3, the plain dialog. The Form1 feature outside its excluded models makes
    // it 1; otherwise protocol type 1 makes it 2. DebugAskText may replace the choice, and an
    // answer that is no number becomes 0.
    int printType = 3;
    if (ModelHasFeature("FTNNo_btnPrintText_Form1") && !in(shown(), ModelLists.PrintTextForm1ExcludedModels))
        printType = 1;
    else if (protocolType() == 1)
        printType = 2;
    printType = DebugAskText("Title:Test - PrintType", "PrintType:", QString::number(printType)).toInt();
    // Ral2bt base models take the CPCL label dialog with the model's paper width, whatever the
    // type. Type 0 or any unknown type opens nothing for the other models.
    if (printType == 1 || in(base(), L.PrintTextRal2btModels)) {
        DialogSetup setup;
        GetModelPaperWidth(setup.PaperWidth);
        OpenDialog(DialogId::PrintTextLabelCpclRal2bt, hooks.DialogParent, setup);
    } else if (printType == 2) {
        OpenDialog(DialogId::PrintTextLabel, hooks.DialogParent);
    } else if (printType == 3) {
        OpenDialog(DialogId::PrintText, hooks.DialogParent);
    }
}

void userFontDownload(const FunctionHooks &hooks)
{
    closePort();
    OpenDialog(DialogId::DownloadUserFont, hooks.DialogParent);
}

void fileManager(const FunctionHooks &hooks)
{
    closePort();
    // Base models in the loaded DLFile_Jolm list get their own file manager.
    OpenDialog(in(base(), loaded("DLFile_Jolm")) ? DialogId::FileManagerJolm : DialogId::FileManager,
               hooks.DialogParent);
}

void fontManager(const FunctionHooks &hooks)
{
    closePort();
    OpenDialog(DialogId::FontManager, hooks.DialogParent);
}

// One row per sender. MouseClick ignores a sender without a row, so those buttons need handlers of
// their own.
struct SenderBranch {
    FunctionButton sender;
    void (*run)(const FunctionHooks &hooks);
};

const SenderBranch SenderBranches[] = {
    {FunctionButton::btnPrintConfigInfo, printConfigInfo},
    {FunctionButton::btnStartLearn, startLearn},
    {FunctionButton::btnContinueLenrn, continueLearn},
    {FunctionButton::btnNoPaperLightLearn, noPaperLightLearn},
    {FunctionButton::btnHavePaperLightLearn, havePaperLightLearn},
    {FunctionButton::btnFrontLearn, frontLearn},
    {FunctionButton::btnModelTest, modelTest},
    {FunctionButton::btnFactorySetting, factorySetting},
    {FunctionButton::btnPrinterInformation, printerInformation},
    {FunctionButton::btnPrintText, printText},
    {FunctionButton::Button1, userFontDownload},
    {FunctionButton::Button2, fileManager},
    {FunctionButton::Button3, fontManager},
};

const SenderBranch *branchOf(FunctionButton sender)
{
    // Linear search; the first row for a sender wins, and null means no branch.
    for (const SenderBranch &branch : SenderBranches)
        if (branch.sender == sender)
            return &branch;
    return nullptr;
}
} // namespace

void MouseClick(FunctionButton sender, const FunctionHooks &hooks)
{
    const SenderBranch *branch = branchOf(sender);
    if (branch == nullptr)
        return;
    // A refused pre-check ends the click before any port is opened.
    if (!PassPreCheck(hooks))
        return;
    // In developer mode a failed open does not stop the click, and the protocol query still runs.
    // Outside developer mode the port is closed and the click ends.
    if (!OpenSelectedPort() && !IsDebugMode()) {
        closePort();
        return;
    }

    // The type is reset to 1 before the query. The first text therefore shows type 1, and a silent
    // printer leaves it at 1.
    CurrentPrinter.CurrentProtocolType = 1;
    showProtocolText(hooks, "02_01");
    if (!readProtocolType(hooks)) {
        closePort();
        return;
    }
    showProtocolText(hooks, "02_02");
    if (IsDebugMode())
        ShowInfoBox("Test:ProtocolType:" + QString::number(protocolType()));

    // The branch receives the open port, and each branch shown closes it or hands it to a dialog.
    branch->run(hooks);
}

void ReadProtocolTypeClick(const FunctionHooks &hooks)
{
    // Resets the type as MouseClick does. A model that is not asked runs readProtocolType without
    // any port being opened.
    CurrentPrinter.CurrentProtocolType = 1;
    showProtocolText(hooks, "03_01");
    // Only a printer that is asked needs its port, opened here around the query.
    const bool asksPrinter = ModelAsksPrinterProtocol(base());
    // A failed open returns after its box, with the type left at 1 and the 03_01 text showing.
    if (asksPrinter && !OpenSelectedPort())
        return;
    if (readProtocolType(hooks))
        showProtocolText(hooks, "03_02");
    if (asksPrinter)
        closePort();
}

void ShowResolvedBaseModel(const PrinterSelectionInput &row)
{
    const BaseModelResolution resolution = ResolveBaseModel(row);
    // Shows both names in one box, e.g. "Test - PrtDefName:A,PrtBasName:B".
    ShowInfoBox("Test - PrtDefName:" + resolution.Shown + ",PrtBasName:" + resolution.Base);
}
