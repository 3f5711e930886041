/*
 * Tables that drive the Quv dialog's printer exchange. Each read row names a printer variable, the
 * control it fills, how the answer is parsed and when the row applies; each write row does the
 * same for writing. The exchange runs the rows in table order. QuvRules bundles the command-set
 * code-page lists and protocol choices. PrepareQuvModel sets the model's flags, items, disabled
 * and hidden controls from the current model before the dialog builds its widgets.
 */
#include "QuvTextVars.h"

#include "CodePageTables.h"
#include "CommaListForms.h"
#include "CurrentPrinter.h"
#include "ModelCatalogue.h"
#include "ModelFeatureFlags.h"
#include "SmallRoutines.h"
#include "TextVarModelLists.h"
#include "TextVarSetup.h"

namespace {
using namespace PrinterCMD;
namespace W = TextVarWords;
using R = ReadForm;
using F = WriteForm;
using When = RowWhen;

// Tear-off limits for both signs. IsTealOff90 models use 90, others 120; for example, Label3 then
// reads "-120~+120".
constexpr int TearOffRange = 120;
constexpr int TearOffRange90 = 90;

// Ppl is read twice: first for the density range, ahead of the Density row, and later as the
// command set that fills cmbProtocol. The g5 row names no variable and goes through the PlatenWord
// form.
constexpr TextVarReadRow ReadRows[] = {
    {Version, nullptr, R::Platen},
    {Ppl, "cmbDensity", R::DensityRange},
    {BtMac, nullptr, R::BluetoothGate, When::Bluetooth},
    {BtName, "txtBTName", R::BluetoothName, When::Bluetooth},
    {BtPwd, "txtBTPWD", R::Text, When::Bluetooth},
    {SwRibbon, "gpbPrintType", R::Word, When::Ribbon, &W::OffOn},
    {MediaPowerUp, "gpbAutoPosition", R::Word, When::Always, &W::PowerUpTwo},
    {ReprintAfterError, "gpbReprintWhenError", R::Word, When::Always, &W::OffOn},
    {MediaSensor, "cmbJudgePaperMode", R::Word, When::Always, &W::MediaSensor},
    {Density, "cmbDensity", R::Density},
    {EthDhcp, "cmbDHCP", R::Word, When::Always, &W::Dhcp},
    {EthIp, "txtIP", R::Address},
    {EthMask, "txtSubnet", R::Address},
    {EthGateway, "txtGateway", R::Address},
    {HeatAdj, "cmbHeatAdj", R::ItemNoCase},
    {Speed, "cmbPrintSpeed", R::ItemNoCase},
    {Ppl, "cmbProtocol", R::CommandSet},
    {CodePage, "cmbCodepage", R::CodePage},
    {ComBaud, "cmbBaudrate", R::ItemNoCase},
    {ComWordlength, "cmbDataBits", R::ItemNoCase},
    {ComParity, "cmbParity", R::ItemNoCase},
    {ComStopbits, "cmbStopBits", R::ItemNoCase},
    {PrintMode, "cmbPrintMode", R::Word, When::Always, &W::PrintMode},
    {TearOff, "txtTearOff", R::Text},
    {SensorSelect, "RadioGroup1", R::Word, When::Always, &W::SensorSelect},
    {nullptr, "g5", R::PlatenWord, When::Always, &W::PlatenOffOn},
    {StickersTimes, "cmbReleasePaper", R::ReleasePaper, When::AntiStick},
};

// There are no rows for Version or the Bluetooth MAC, which are only read. The three address rows
// are written only when DHCP is off.
constexpr TextVarWriteRow WriteRows[] = {
    {BtName, "txtBTName", F::NameAsTyped},
    {BtPwd, "txtBTPWD", F::Text, When::Bluetooth},
    {MediaPowerUp, "gpbAutoPosition", F::Word, When::Always, &W::PowerUpTwo},
    {ReprintAfterError, "gpbReprintWhenError", F::Word, When::Always, &W::OffOn},
    {CodePage, "cmbCodepage", F::CodePage},
    {MediaSensor, "cmbJudgePaperMode", F::Word, When::Always, &W::MediaSensor},
    {Density, "cmbDensity", F::ItemText},
    {EthDhcp, "cmbDHCP", F::ItemText},
    {SwRibbon, "gpbPrintType", F::Word, When::Ribbon, &W::OffOn},
    {EthIp, "txtIP", F::Address, When::DhcpOff},
    {EthMask, "txtSubnet", F::Address, When::DhcpOff},
    {EthGateway, "txtGateway", F::Address, When::DhcpOff},
    {HeatAdj, "cmbHeatAdj", F::ItemText},
    {Speed, "cmbPrintSpeed", F::ItemText},
    {Ppl, "cmbProtocol", F::CommandSet},
    {ComBaud, "cmbBaudrate", F::ItemText},
    {ComWordlength, "cmbDataBits", F::ItemText},
    {ComParity, "cmbParity", F::ItemText},
    {ComStopbits, "cmbStopBits", F::ItemText},
    {SensorSelect, "RadioGroup1", F::Word, When::Always, &W::SensorSelect},
    {nullptr, "g5", F::PlatenWord, When::Always, &W::PlatenOffOn},
    {PrintMode, "cmbPrintMode", F::Word, When::Always, &W::PrintMode},
    {TearOff, "txtTearOff", F::Text},
    {StickersTimes, "cmbReleasePaper", F::ReleasePaper, When::AntiStick},
};

// The code pages follow the command set read from the printer.
constexpr CommandSetPages ReadPages[] = {
    {"TSPL", EscCodePageCaptions},
    {"esc", EscCodePageCaptions},
    {"ZPL", ZplCodePageCaptions},
    {nullptr, TsplCodePageCaptions},
};
// Protocol choices, each tied to a code-page caption table; the header's rules pass them to the
// dialog base.
constexpr CommandSetChoice Choices[] = {
    {0, 15, 7, EscCodePageCaptions, "TSC"},
    {1, 30, 15, ZplCodePageCaptions, "ZPL"},
    {-1, 30, 15, TsplCodePageCaptions, "EPL"},
};
} // namespace

std::span<const TextVarReadRow> QuvReadRows()
{
    return ReadRows;
}

std::span<const TextVarWriteRow> QuvWriteRows()
{
    return WriteRows;
}

const TextVarRules &QuvRules()
{
    // Built on the first call and shared after that.
    static const TextVarRules rules{{"zpl"}, ReadPages, Choices};
    return rules;
}

void PrepareQuvModel(TextVarModel &model)
{
    const QString base = CurrentPrinter.CurrentModel;
    // Checks the current model against a model-type list by key.
    const auto listed = [&](const char *key) { return IsInCommaListTrailing(base, ModelTypeList(key)); };
    TextVarFlags &flags = model.flags;
    // Bluetooth unless the model is listed without it; ribbon only when listed; anti-stick only
    // when the feature flag equals 1.
    flags.bluetooth = !IsInCommaList(base, TextVarModelLists.QuvNoBluetoothModels);
    flags.ribbon = IsInCommaList(base, TextVarModelLists.QuvRibbonModels);
    flags.antiStick = ModelFeatureFlags.Perm0135000001 == 1;

    // The chosen range is passed to the shared controls and also shown in Label3.
    const int range = listed("IsTealOff90") ? TearOffRange90 : TearOffRange;
    PrepareSharedControls(model, range);
    model.fixedTexts.insert("Label3", QString("-%1~+%1").arg(range));
    model.SetItems("gpbAutoPosition", CaptionTexts({"_Off", "_On"}), -1);
    model.SetItems("g5", CaptionTexts({"_Disable", "_Enable"}), -1);
    // Extra protocol items: EPL for models with the HaveEPL key, and ESC for the Quv1 catalogue
    // model only.
    QStringList added;
    if (listed("HaveEPL"))
        added << "EPL";
    if (base == CatalogueName(CatalogueModel::Quv1))
        added << "ESC";
    model.SetItems("cmbProtocol", CommandSetItems(added));
    PrepareReleasePaper(model, flags.antiStick);

    // Without Bluetooth, the name and password edits stay disabled.
    if (!flags.bluetooth)
        model.disabled += {"txtBTName", "txtBTPWD"};
    if (!flags.ribbon)
        model.disabled.insert("gpbPrintType");
    if (listed("OnlyChinese"))
        model.hidden.insert("gpbLanguage");
    // The second tab (release paper) is hidden unless this feature flag equals 1.
    if (ModelFeatureFlags.Perm9902010002 != 1)
        model.hidden.insert("tabsB");
}
