/*
 * Describes the Jolm dialog as tables of read and write rows, each pairing a printer variable with
 * a control, a conversion form and a When condition. PrepareJolmModel computes the flags from the
 * current printer's shown name, base model, edition and one feature flag, then fills combo items
 * and edit limits and sets the hidden and disabled controls. Those flags decide which rows apply
 * in the exchange. ApplyJolmPrinterLanguage runs after a read and changes the tear-off range and
 * its label when the Vesk2/DPL condition holds.
 */
#include "JolmTextVars.h"

#include "AppPaths.h"
#include "CodePageTables.h"
#include "CommaListForms.h"
#include "CurrentPrinter.h"
#include "HiddenModes.h"
#include "ModelCatalogue.h"
#include "ModelFeatureFlags.h"
#include "ModelLists.h"
#include "SmallRoutines.h"
#include "TextVarModelLists.h"
#include "TextVarSetup.h"

namespace {
using namespace PrinterCMD;
namespace W = TextVarWords;
using R = ReadForm;
using F = WriteForm;
using When = RowWhen;

// Used both as the tear-off write limits and in Label3's initial text "(-120~120)".
constexpr int TearOffRange = 120;
// Each length maximum appears twice, as the edit's exit range in addLengthEdits and as the write
// row's limit.
constexpr int WidthMax = 108;
constexpr int HeightMax = 300;
constexpr int OffsetRange = 15;
// Edit1 takes four characters because of the sign: "-256" fits.
constexpr int Edit1Range = 256;

// Ppl appears in three rows with different forms: printer language, density range and command set.
// DemoStarX feeds txtDColumnOffset under the Vesk2 condition and Edit1 under the Edit1 condition.
// The Ppl, ControlCodes and Version rows name no control, while the g5 row names no variable.
constexpr TextVarReadRow ReadRows[] = {
    {Ppl, nullptr, R::PrinterLanguage},
    {ControlCodes, nullptr, R::ControlCodes, When::Vesk2Dpl},
    {PrintWidth, "txtZPrintWidth", R::Length, When::Vesk2, nullptr, "FormPrintTextLabel_lblPrintableWidth"},
    {PrintHeight, "txtZPrintHeight", R::Length, When::Vesk2, nullptr, "FormPrintTextLabel_lblPrintableHeight"},
    {DemoStarY, "txtDRowOffset", R::Length, When::Vesk2},
    {DemoStarX, "txtDColumnOffset", R::Length, When::Vesk2},
    {DemoStarX, "Edit1", R::Length, When::Edit1},
    {Ppl, "cmbDensity", R::DensityRange, When::Always, nullptr, "Lang_All_00210004_12"},
    {Version, nullptr, R::Platen, When::Always, nullptr, "Lang_All_00210179_13"},
    {BtMac, "txtBTMac", R::BluetoothGate, When::Bluetooth, nullptr, "Lang_All_00210129_11"},
    {BtName, "txtBTName", R::BluetoothName, When::Bluetooth, nullptr, "Lang_All_00210129_12"},
    {BtPwd, "txtBTPWD", R::Text, When::Bluetooth, nullptr, "Lang_All_00210129_23"},
    {MediaPowerUp, "gpbAutoPosition", R::Word, When::Always, &W::PowerUpThree, "FormParaSet_Fep6_gpbAutoPosition"},
    {SwRibbon, "gpbPrintType", R::Word, When::Always, &W::OffOn, "FormParaSet_Fep6_gpbPrintType"},
    {ReprintAfterError, "gpbReprintWhenError", R::Word, When::Always, &W::OffOn,
     "FormParaSet_Fep6_gpbReprintWhenError"},
    {MediaSensor, "cmbJudgePaperMode", R::Word, When::Always, &W::MediaSensor, "Lang_All_00210093_11"},
    {Density, "cmbDensity", R::Density, When::Always, nullptr, "Lang_All_00210095_11"},
    {TphModel, "cmbHeadType", R::HeadType, When::HeadType, nullptr, "lblHeadType"},
    {ControlPrefix, "cmbZPLControlCode", R::ControlPrefix, When::ZplPrefix, nullptr, "lblControlCode"},
    {EthDhcp, "cmbDHCP", R::Word, When::NetSerial, &W::Dhcp, "FormParaSet_Fep6_lblDHCP"},
    {EthIp, "txtIP", R::Address, When::NetSerial, nullptr, "Lang_All_00010029_11"},
    {EthMask, "txtSubnet", R::Address, When::NetSerial, nullptr, "Lang_All_00210127_12"},
    {EthGateway, "txtGateway", R::Address, When::NetSerial, nullptr, "Lang_All_00210127_13"},
    {EthMac, "txtMac", R::Mac, When::MacRow, nullptr, "lblMac"},
    {HeatAdj, "cmbHeatAdj", R::ItemNoCase, When::Always, nullptr, "FormParaSet_Kz8_lblHeatAdj"},
    {Speed, "cmbPrintSpeed", R::ItemNoCase, When::Always, nullptr, "Lang_All_00210096_11"},
    {Ppl, "cmbProtocol", R::CommandSet, When::Always, nullptr, "Lang_All_00210004_12"},
    {CodePage, "cmbCodepage", R::CodePage, When::Always, nullptr, "Lang_All_00210218_11"},
    {ComBaud, "cmbBaudrate", R::ItemNoCase, When::NetSerial, nullptr, "Lang_All_00210190_12"},
    {ComWordlength, "cmbDataBits", R::ItemNoCase, When::NetSerial, nullptr, "Lang_All_00210190_13"},
    {ComStopbits, "cmbStopBits", R::ItemNoCase, When::NetSerial, nullptr, "Lang_All_00210190_14"},
    {ComParity, "cmbParity", R::ItemNoCase, When::NetSerial, nullptr, "Lang_All_00210190_15"},
    {PrintMode, "cmbPrintMode", R::Word, When::Always, &W::PrintMode, "Lang_All_00210093_12"},
    {TearOff, "txtTearOff", R::Text, When::Always, nullptr, "FormParaSet_Jolm_lblTearOff"},
    {SensorSelect, "RadioGroup1", R::Word, When::Always, &W::SensorSelect, "FormParaSet_Quv_SST"},
    {nullptr, "g5", R::PlatenWord, When::Always, &W::PlatenThree, "FormParaSet_Jolm_i9"},
    {StickersTimes, "cmbReleasePaper", R::ReleasePaper, When::AntiStick, nullptr, "Lang_All_00210024_11"},
};

// Rows without a condition give none explicitly. The three address rows are written only under
// DhcpOff, although they are read under NetSerial. DemoLogicArea has no control, and the length
// and tear-off rows carry their lower and upper limits.
constexpr TextVarWriteRow WriteRows[] = {
    {Ppl, "cmbProtocol", F::CommandSet},
    {BtName, "txtBTName", F::NameAsTyped, When::Bluetooth},
    {BtPwd, "txtBTPWD", F::Text, When::Bluetooth},
    {MediaPowerUp, "gpbAutoPosition", F::Word, When::Always, &W::PowerUpThree},
    {SwRibbon, "gpbPrintType", F::Word, When::Always, &W::OffOn},
    {ReprintAfterError, "gpbReprintWhenError", F::Word, When::Always, &W::OffOn},
    {CodePage, "cmbCodepage", F::CodePage},
    {MediaSensor, "cmbJudgePaperMode", F::Word, When::Always, &W::MediaSensor},
    {Density, "cmbDensity", F::ItemText},
    {TphModel, "cmbHeadType", F::HeadType, When::HeadType},
    {ControlPrefix, "cmbZPLControlCode", F::ControlPrefix, When::ZplPrefix},
    {PrintWidth, "txtZPrintWidth", F::Length, When::Vesk2, nullptr, 0, WidthMax},
    {PrintHeight, "txtZPrintHeight", F::Length, When::Vesk2, nullptr, 0, HeightMax},
    {DemoLogicArea, nullptr, F::DemoLogicArea},
    {DemoStarY, "txtDRowOffset", F::Length, When::Vesk2, nullptr, -OffsetRange, OffsetRange},
    {DemoStarX, "Edit1", F::Length, When::Edit1, nullptr, -Edit1Range, Edit1Range},
    {DemoStarX, "txtDColumnOffset", F::Length, When::Vesk2, nullptr, -OffsetRange, OffsetRange},
    {EthDhcp, "cmbDHCP", F::Word, When::NetSerial, &W::Dhcp},
    {EthIp, "txtIP", F::Address, When::DhcpOff},
    {EthMask, "txtSubnet", F::Address, When::DhcpOff},
    {EthGateway, "txtGateway", F::Address, When::DhcpOff},
    {HeatAdj, "cmbHeatAdj", F::ItemText},
    {Speed, "cmbPrintSpeed", F::ItemText},
    {ComBaud, "cmbBaudrate", F::ItemText, When::NetSerial},
    {ComWordlength, "cmbDataBits", F::ItemText, When::NetSerial},
    {ComStopbits, "cmbStopBits", F::ItemText, When::NetSerial},
    {ComParity, "cmbParity", F::ItemText, When::NetSerial},
    {SensorSelect, "RadioGroup1", F::Word, When::Always, &W::SensorSelect},
    {nullptr, "g5", F::PlatenWord, When::Always, &W::PlatenThree},
    {PrintMode, "cmbPrintMode", F::Word, When::Always, &W::PrintMode},
    {TearOff, "txtTearOff", F::TearOff, When::Always, nullptr, -TearOffRange, TearOffRange},
    {StickersTimes, "cmbReleasePaper", F::ReleasePaper, When::AntiStick},
};

// TSC and ZPL have their own code-page caption tables; the entry with no name carries the TSPL
// captions.
constexpr CommandSetPages ReadPages[] = {
    {"TSC", EscCodePageCaptions},
    {"ZPL", ZplCodePageCaptions},
    {nullptr, TsplCodePageCaptions},
};
// Each choice names a command set together with its code-page caption table.
constexpr CommandSetChoice Choices[] = {
    {0, 15, 7, EscCodePageCaptions, "TSC"},
    {2, 15, 7, TsplCodePageCaptions, "EPL"},
    {-1, 30, 15, ZplCodePageCaptions, "ZPL"},
};

bool in(const QString &model, const char *list)
{
    return IsInCommaList(model, QString::fromUtf8(list));
}

void hideAll(TextVarModel &model, std::initializer_list<const char *> controls)
{
    for (const char *control : controls)
        model.hidden.insert(control);
}

// Extra command-set items, always in the order EPL, DPL, AUTO. EPL needs the base model in the
// "HaveEPL" type list and the shown name outside the no-EPL list. A model that passes all three
// tests gets all three items.
QStringList commandSetAdded(const QString &shown, const QString &base)
{
    QStringList added;
    if (IsInCommaListTrailing(base, ModelTypeList("HaveEPL")) && !in(shown, ModelLists.NoEplModels))
        added << "EPL";
    if (in(shown, ModelLists.DplLanguageModels))
        added << "DPL";
    if (in(shown, TextVarModelLists.JolmAutoCommandSetModels))
        added << "AUTO";
    return added;
}

// Each edit gets a key filter, a character limit and an exit range. Widths take 3 unsigned digits
// (0–108, 0–300), the offsets 3 signed characters (−15 to 15), and Edit1 4 signed characters.
void addLengthEdits(TextVarModel &model)
{
    const auto range = [](int lo, int hi) { return ExitRange{static_cast<double>(lo), static_cast<double>(hi)}; };
    model.AddEdit("txtZPrintWidth", {KeyFilter::Number, 3, range(0, WidthMax)});
    model.AddEdit("txtZPrintHeight", {KeyFilter::Number, 3, range(0, HeightMax)});
    model.AddEdit("txtDRowOffset", {KeyFilter::SignedNumber, 3, range(-OffsetRange, OffsetRange)});
    model.AddEdit("txtDColumnOffset", {KeyFilter::SignedNumber, 3, range(-OffsetRange, OffsetRange)});
    model.AddEdit("Edit1", {KeyFilter::SignedNumber, 4, range(-Edit1Range, Edit1Range)});
}
} // namespace

// Both spans view static tables, so they stay valid for the program's lifetime.
std::span<const TextVarReadRow> JolmReadRows()
{
    return ReadRows;
}

std::span<const TextVarWriteRow> JolmWriteRows()
{
    return WriteRows;
}

const TextVarRules &JolmRules()
{
    // Built on the first call as a function-local static and shared by every later call.
    static const TextVarRules rules{{"zpl", "epl", "dpl"}, ReadPages, Choices};
    return rules;
}

void PrepareJolmModel(TextVarModel &model, const QString &resolution)
{
    const QString shown = CurrentPrinter.CurrentDisplayName;
    const QString base = CurrentPrinter.CurrentModel;
    const QString edition = AppPaths.OemCo;
    const auto trailing = [&](const char *key) { return IsInCommaListTrailing(base, ModelTypeList(key)); };
    model.learnt.resolution = resolution;

    // The flags are set before any hiding, because the hide rules below read them.
    TextVarFlags &flags = model.flags;
    flags.vesk2 = shown == CatalogueName(CatalogueModel::Vesk2);
    flags.zplPrefix = in(shown, TextVarModelLists.JolmZplPrefixModels);
    // Edit1 is shown for a listed model in one of two editions, or for the one named Edit1 model
    // in any edition.
    flags.edit1 = (in(shown, TextVarModelLists.JolmEdit1EditionModels) &&
                   (edition == "Label_Quillet" || edition == "Label_Mabberly_Custom")) ||
                  shown == QLatin1String(TextVarModelLists.JolmEdit1Model);
    flags.headType = in(shown, TextVarModelLists.JolmHeadTypeModels) && edition == "Label_QuilletPruvin";
    flags.macRow = in(shown, TextVarModelLists.JolmMacRowModels);
    // Anti-stick is on for the one named base model, or whenever the feature flag equals 1.
    flags.antiStick = base == QLatin1String(TextVarModelLists.JolmAntiStickModel) ||
                      ModelFeatureFlags.Perm0135000001 == 1;
    flags.netSerial = !in(shown, ModelLists.JolmNoNetSerialModels);
    flags.bluetooth = !IsInCommaList(base, ModelTypeList("NotHaveBT"));
    flags.keepTsc = in(base, ModelLists.TscStaysTscModels);

    PrepareSharedControls(model, TearOffRange);
    addLengthEdits(model);
    const QStringList locate = CaptionTexts(
        {"FormParaSet_Jolm_Locate_None", "FormParaSet_Jolm_Locate_Feed", "FormParaSet_Jolm_Locate_Calibation"});
    model.SetItems("gpbAutoPosition", locate, -1);
    model.SetItems("g5", locate, -1);
    model.SetItems("cmbHeadType", CaptionTexts({"lblHeadTypeItem1", "lblHeadTypeItem2", "lblHeadTypeItem3"}), -1);
    model.SetItems("cmbZPLControlCode", {"CR LF", "LF CR"}, -1);
    model.SetItems("cmbProtocol", CommandSetItems(commandSetAdded(shown, base)));
    PrepareReleasePaper(model, flags.antiStick);
    // The initial tear-off label; ApplyJolmPrinterLanguage may later replace it with a dots range.
    model.fixedTexts.insert("Label3", QString("(-%1~%1)").arg(TearOffRange));

    // Models other than Vesk2 lose the twelve length-row controls and the Load and Save buttons,
    // so file exchange is offered only for Vesk2.
    if (!flags.vesk2) {
        for (const char *control : Vesk2RowControls)
            model.hidden.insert(control);
        hideAll(model, {"btnLoad", "btnSave"});
    }
    if (!flags.zplPrefix)
        model.hidden.insert("zpl");
    if (!flags.edit1)
        hideAll(model, {"Label4", "Edit1"});
    if (!flags.headType)
        hideAll(model, {"lblHeadType", "cmbHeadType"});
    if (!flags.macRow)
        hideAll(model, {"lblMac", "pnlMac"});
    if (shown == CatalogueName(CatalogueModel::Quv1))
        model.disabled.insert("gpbPrintType");
    // In debug mode the anti-stick tab stays visible even when the flag is off.
    if (!flags.antiStick && !IsDebugMode())
        model.hidden.insert("tabsUserParaB");
    // Without network and serial, the octet edits are hidden along with both pages.
    if (!flags.netSerial) {
        hideAll(model, {"tabsEthernetSetting", "tabsCOM"});
        for (const QString &octet : AddressEditNames())
            model.hidden.insert(octet);
    }
    if (trailing("OnlyChinese")) {
        model.hidden.insert("gpbLanguage");
        model.disabled.insert("cmbCodepage");
    }
    if (!flags.bluetooth)
        model.hidden.insert("tabsUserParaBt");
    if (trailing("ProtocolDisable"))
        model.disabled.insert("cmbProtocol");
}

// Has an effect only when the Vesk2/DPL row condition holds. It then replaces txtTearOff's exit
// range with ±DplTearOffLimit and rewrites Label3 in dots.
void ApplyJolmPrinterLanguage(TextVarModel &model)
{
    if (!RowApplies(RowWhen::Vesk2Dpl, model))
        return;
    model.edits["txtTearOff"].range = {static_cast<double>(-DplTearOffLimit), static_cast<double>(DplTearOffLimit)};
    model.fixedTexts.insert("Label3", QString("(-%1~%1)dots").arg(DplTearOffLimit));
}
