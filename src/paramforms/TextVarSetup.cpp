/*
 * Fills a TextVarModel with the item lists and edits that both text-variable dialogs share. The
 * items come from fixed lists, from caption texts of the current language, from the current
 * printer model's speed range and from the model-type INI file. PrepareSharedControls has to run
 * before values are set or loaded, because the settings file's checks read these lists and edit
 * limits. PrepareReleasePaper sets up the anti-stick row on its own.
 */
#include "TextVarSetup.h"

#include "AppPaths.h"
#include "CodePageTables.h"
#include "CurrentPrinter.h"
#include "IniValues.h"
#include "LanguageTexts.h"
#include "OptionLists.h"
#include "TextVarRows.h"

namespace {
constexpr int HeatStep = 5;
constexpr int HeatLimit = 50;
constexpr int NameLength = 10;
constexpr int PinLength = 4;
constexpr int TearOffLength = 4;

QStringList heatItems()
{
    QStringList items;
    // Heat items run from -50 to 50 in steps of 5, which gives 21 items.
    for (int heat = -HeatLimit; heat <= HeatLimit; heat += HeatStep)
        items << QString::number(heat);
    return items;
}

QStringList speedItems()
{
    QStringList items;
    // Speeds start at 2 and go up to the model's maximum; a maximum below 2 gives an empty list.
    for (int speed = 2; speed <= SpeedRangeMax(CurrentPrinter.CurrentModel); ++speed)
        items << QString::number(speed);
    return items;
}
} // namespace

QStringList CaptionTexts(const QStringList &keys)
{
    QStringList texts;
    for (const QString &key : keys)
        texts << CaptionText(key);
    return texts;
}

QString ModelTypeList(const QString &key)
{
    return ReadIniValue(AppPaths.ModelTypeIniName, "ParameterSet", key);
}

QStringList CommandSetItems(const QStringList &added)
{
    // SkipEmptyParts drops the blanks of "a,,b" or of a trailing comma, so an empty or comma-only
    // value falls back to the two defaults.
    QStringList items = ModelTypeList("JolmParaSetProList").split(',', Qt::SkipEmptyParts);
    if (items.isEmpty())
        items = {"TSC", "ZPL"};
    // The items asked for always come after the file's items or the defaults.
    return items + added;
}

void PrepareSharedControls(TextVarModel &model, int tearOffRange)
{
    model.SetItems("cmbDHCP", {"ON", "OFF"});
    model.SetItems("cmbBaudrate", {"9600", "19200", "38400", "57600", "115200"});
    model.SetItems("cmbDataBits", {"7", "8"});
    model.SetItems("cmbStopBits", {"1", "2"});
    model.SetItems("cmbParity", {"NONE", "ODD", "EVEN"});
    // HeatLimit / HeatStep is 10, the index of the item "0" among the 21 heat items.
    model.SetItems("cmbHeatAdj", heatItems(), HeatLimit / HeatStep);
    model.SetItems("cmbPrintSpeed", speedItems());
    model.SetItems("cmbPrintMode", CaptionTexts({"FormParaSet_Jolm_cmbPrintMode_Item1",
                                                 "FormParaSet_Jolm_cmbPrintMode_Item2",
                                                 "FormParaSet_Jolm_cmbPrintMode_Item3"}));
    model.SetItems("cmbJudgePaperMode",
                   CaptionTexts({"_PaperType_Label", "_PaperType_BlackMark", "_PaperType_Receipt"}));
    model.SetItems("cmbDensity", NumberItems(15), 7);
    model.SetItems("cmbCodepage", EscCodePageCaptions());
    model.SetItems("gpbReprintWhenError", CaptionTexts({"_Disable", "_Enable"}), -1);
    model.SetItems("gpbPrintType", CaptionTexts({"_PrintType1", "_PrintType2"}), -1);
    model.SetItems("RadioGroup1", CaptionTexts({"FormParaSet_Quv_SST_1", "FormParaSet_Quv_SST_2"}), -1);

    model.AddEdit("txtBTName", {KeyFilter::FrameName, NameLength, {}, false});
    model.AddEdit("txtBTPWD", {KeyFilter::BtPin, PinLength, {}, false});
    // The tear-off edit allows four characters, sign included, and a range of ±tearOffRange; with
    // a range of 120, "-120" uses all four characters.
    model.AddEdit("txtTearOff", {KeyFilter::SignedNumber, TearOffLength,
                                 {static_cast<double>(-tearOffRange), static_cast<double>(tearOffRange)}});
    // Every address octet edit gets the same OctetEdit settings.
    for (const QString &octet : AddressEditNames())
        model.AddEdit(octet, OctetEdit);
    // Runs after every list and edit above is in place.
    model.DhcpChanged();
}

void PrepareReleasePaper(TextVarModel &model, bool active)
{
    FillReleasePaperList(&model.releasePaperList);
    QStringList captions;
    // Each list entry is split at '=', and only the field after the first '=' is shown: "3=Off"
    // shows "Off", and "a=b=c" shows "b".
    for (const QString &item : model.releasePaperList)
        captions << item.section('=', 1);
    model.SetItems("cmbReleasePaper", captions);
    model.SetText("txtSupport_ReleasePaper", LangString(active ? "Lang_Pos_00010004_11" : "Lang_Pos_00010003_11"));
    // An inactive row still gets its items, so a stored index can still be checked against them;
    // the control is only marked disabled.
    if (!active)
        model.disabled.insert("cmbReleasePaper");
    model.UpdateReleasePaperTip();
}
