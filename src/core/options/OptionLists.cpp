/*
 * Builds the "value=caption" item lists that the parameter dialogs show, and answers per-model
 * questions about print speed, paper width and printer language. Most fixed lists come from static
 * OptionItem tables, and their captions are resolved by captionOf at every fill, so a changed
 * language text shows on the next fill. Speed and paper width walk ordered rule tables whose model
 * lists come from the main window's loaded lists, the model-type INI file read at the moment of
 * use, or compiled-in literals; the first rule whose list holds the model decides. All answers
 * read the selected printer's globals at call time.
 */
#include "OptionLists.h"

#include "AppPaths.h"
#include "CommaListForms.h"
#include "CurrentPrinter.h"
#include "HiddenModes.h"
#include "IniValues.h"
#include "LanguageTexts.h"
#include "LoadedModelLists.h"
#include "ModelFeatureFlags.h"
#include "ModelLists.h"
#include "OptionListModels.h"
#include "SmallRoutines.h"

#include <vector>

namespace {
// Where the caption of an option item comes from.
enum class Caption {
    Literal,  // the text itself
    LangText, // the global language text of that key
    IniKey,   // the language file's value of that key, section UiLcid
};

struct OptionItem {
    const char *value;
    Caption source;
    const char *text;
};

// The caption is looked up at each call, not when the table is built. The final empty return is
// reached only for a source value outside the three enumerators.
QString captionOf(const OptionItem &item)
{
    switch (item.source) {
    case Caption::Literal:
        return QString::fromUtf8(item.text);
    case Caption::LangText:
        return LangString(item.text);
    case Caption::IniKey:
        return UiText(item.text);
    }
    return QString();
}

// Clears the list and fills it from the table; nothing without a list.
void fillFromTable(QStringList *list, const std::vector<OptionItem> &table)
{
    if (list == nullptr)
        return;
    // The items are built in a local list and then assigned, so whatever the caller's list held is
    // replaced; CutterItems, for example, gives "0=" plus the close text and "1=" plus the open
    // text.
    QStringList items;
    for (const OptionItem &item : table)
        items.append(QString::fromLatin1(item.value) + "=" + captionOf(item));
    *list = items;
}

void appendNumberItems(QStringList &list, int first, int last)
{
    // Both ends are inclusive: 50 to 130 gives 81 items, "50=50" up to "130=130". When first is
    // greater than last, nothing is added.
    for (int i = first; i <= last; ++i)
        list.append(QString::number(i) + "=" + QString::number(i));
}

// Each value is what the dialog stores, and the table order is the order shown. The builders take
// these tables by reference, so the tables must stay alive for the whole program.
const std::vector<OptionItem> FirmwareMethodItems = {
    {FirmwareMethodDfu, Caption::LangText, "Lang_All_00010009_11"},
    {FirmwareMethodBin, Caption::LangText, "Lang_All_00010009_12"},
};
// Unlike the other switches, "1" comes first here.
const std::vector<OptionItem> RePrintSwitchItems = {
    {"1", Caption::LangText, "Lang_All_00210107_11"},
    {"0", Caption::LangText, "Lang_All_00210108_11"},
};
// The caption suffixes do not follow the values: value 1 takes _13 and value 2 takes _12.
const std::vector<OptionItem> PaperModeItems = {
    {"0", Caption::LangText, "Lang_All_00210094_11"},
    {"1", Caption::LangText, "Lang_All_00210094_13"},
    {"2", Caption::LangText, "Lang_All_00210094_12"},
};
const std::vector<OptionItem> CutterItems = {
    {"0", Caption::IniKey, "FormParaSet_Kz8_close"},
    {"1", Caption::IniKey, "FormParaSet_Kz8_open"},
};
const std::vector<OptionItem> PplItems = {
    {"0", Caption::Literal, "ZPL"},
    {"1", Caption::Literal, "DPL"},
    {"2", Caption::Literal, "EPL"},
    {"3", Caption::Literal, "TSPL"},
};
// ON is stored as "3", not "1".
const std::vector<OptionItem> WifiPwdNeededItems = {
    {"0", Caption::Literal, "OFF"},
    {"3", Caption::Literal, "ON"},
};
// The values 4 and 7 differ from the protocol numbers that GetModelProtocol returns.
const std::vector<OptionItem> ProtocolItems = {
    {"4", Caption::Literal, "TSPL"},
    {"7", Caption::Literal, "ESC"},
};
const std::vector<OptionItem> DhcpItems = {
    {"1", Caption::Literal, "ON"},
    {"0", Caption::Literal, "OFF"},
};
const std::vector<OptionItem> PrinterLanguageItems = {
    {"0", Caption::IniKey, "lblLanague_Item1"},
    {"1", Caption::IniKey, "lblLanague_Item2"},
};
const std::vector<OptionItem> RepeatPrintItems = {
    {"0", Caption::Literal, "OFF"},
    {"1", Caption::Literal, "ON"},
};

// The printer words of the text-channel variables, by kind; "calibation" is
// the printer's own spelling.
const std::vector<QStringList> ParamWords = {
    {"on", "off"},
    {"gap", "black mark", "continuous"},
    {"off", "tear", "peel", "cutter"},
    {"fixed", "auto"},
    {"feed", "calibation", "length", "none"},
    {"standard", "alternate", "alternate-2"},
    {"tear", "peel", "cutter"},
    {"wpa", "wep1", "wep2"},
};

// Where a model list of the speed and paper-width rules comes from.
enum class ListSource {
    ParamSet, // loaded by the main window
    IniNow,   // [ParameterSet] of the model-type file, read at the moment of use
    Literal,  // compiled in
};

struct SpeedRule {
    ListSource source;
    const char *list; // key, or the literal list
    // The highest speed offered when the model is in this rule's list.
    int max;
};

// Order matters because SpeedRangeMax stops at the first rule that holds the model. A model listed
// under both IPS3 and IPS6 gets 3. The two IniNow rules read the file only when no earlier rule
// matched.
const std::vector<SpeedRule> SpeedRules = {
    {ListSource::ParamSet, "IPS3", 3},
    {ListSource::ParamSet, "IPS4", 4},
    {ListSource::Literal, OptionListModels.SpeedUpTo3Models, 3},
    {ListSource::Literal, OptionListModels.SpeedUpTo4Models, 4},
    {ListSource::ParamSet, "IPS5", 5},
    {ListSource::ParamSet, "IPS6", 6},
    {ListSource::Literal, OptionListModels.SpeedUpTo6Models, 6},
    {ListSource::ParamSet, "IPS7", 7},
    {ListSource::ParamSet, "IPS8", 8},
    {ListSource::IniNow, "IPS9", 9},
    {ListSource::IniNow, "IPS10", 10},
};
// Used when no rule holds the model.
constexpr int DefaultSpeedMax = 3;

struct PaperWidthRule {
    ListSource source;
    const char *list;     // key, or the literal list
    // Added to the end of the INI text before the membership test, so a model can match even when
    // the file does not list it.
    const char *appended; // literal models appended to an INI list, or nullptr
    const char *width;
    const char *debugWidth; // the width in developer mode
};

// Only the first rule gives a different width in developer mode, 720 instead of 72. Like the speed
// rules, the first match wins.
const std::vector<PaperWidthRule> PaperWidthRules = {
    {ListSource::IniNow, "FTN_PaperWidth_1", nullptr, "72", "720"},
    {ListSource::Literal, OptionListModels.PaperWidth48Models, nullptr, "48", "48"},
    {ListSource::Literal, OptionListModels.PaperWidth72Models, nullptr, "72", "72"},
    {ListSource::IniNow, "PaperWidth56", OptionListModels.PaperWidth56AppendedModels, "56", "56"},
    {ListSource::IniNow, "PaperWidth80", OptionListModels.PaperWidth80AppendedModels, "80", "80"},
    {ListSource::IniNow, "PaperWidth108", nullptr, "108", "108"},
};
constexpr const char *DefaultPaperWidth = "48";

// IniNow reads the model-type file again on every call, so edits to the file show without a
// restart. The final empty return covers only a source value outside the enum.
QString modelList(ListSource source, const char *list)
{
    switch (source) {
    case ListSource::ParamSet:
        return ParamSetList(list);
    case ListSource::IniNow:
        return ReadIniValue(AppPaths.ModelTypeIniName, "ParameterSet", list);
    case ListSource::Literal:
        return QString::fromUtf8(list);
    }
    return QString();
}
} // namespace

void FillProtocolTypeList(QStringList *items)
{
    if (items == nullptr)
        return;
    // With the choice flag at 1, the list is cleared and rebuilt with values 0, 1 and, for
    // Mobile_Tessik only, 2.
    if (ModelFeatureFlags.ProtocolTypeChoiceFlag == 1) {
        items->clear();
        items->append("0=" + LangString("Lang_All_00010006_15"));
        items->append("1=" + LangString("Lang_All_00010006_14"));
        if (AppPaths.OemCo == "Mobile_Tessik")
            items->append("2=" + LangString("Lang_All_00010006_11"));
        return;
    }
    // On this path nothing is cleared, so items are appended after whatever the caller passed in.
    // A caller that reuses a list across calls gets duplicates unless it clears the list first.
    if (ModelFeatureFlags.Perm0142031002 == 1)
        items->append("0=" + LangString("Lang_All_00010006_12"));
    if (ModelFeatureFlags.Perm0142031006 == 1)
        items->append("1=" + LangString("Lang_All_00010006_16"));
}

void FillFirmwareMethodList(QStringList *list)
{
    fillFromTable(list, FirmwareMethodItems);
}

int GetReleasePaperMax()
{
    // This test uses the display name, while the speed and paper-width rules test the model.
    const bool upTo255 = IsInCommaList(CurrentPrinter.CurrentDisplayName, ModelLists.ReleasePaper255Models) ||
                         ModelFeatureFlags.Perm0135000052 == 1;
    return upTo255 ? 255 : 127;
}

void FillReleasePaperList(QStringList *list)
{
    if (list == nullptr)
        return;
    // Item "0" carries the off caption, then the numbers follow. A maximum of 127 gives 128 items,
    // and 255 gives 256.
    QStringList items = {"0=" + LangString("Lang_All_00210026_11")};
    appendNumberItems(items, 1, GetReleasePaperMax());
    *list = items;
}

void FillHeatingTimeList(QStringList *items)
{
    if (items == nullptr)
        return;
    items->clear();
    appendNumberItems(*items, 50, 130);
}

void FillRePrintSwitchList(QStringList *list)
{
    fillFromTable(list, RePrintSwitchItems);
}

void FillPaperModeList(QStringList *list)
{
    fillFromTable(list, PaperModeItems);
}

void FillCutterList(QStringList *list)
{
    fillFromTable(list, CutterItems);
}

void FillPplList(QStringList *list)
{
    fillFromTable(list, PplItems);
}

void FillWifiPwdNeededList(QStringList *items)
{
    fillFromTable(items, WifiPwdNeededItems);
}

void FillProtocolList(QStringList *items)
{
    fillFromTable(items, ProtocolItems);
}

void FillDhcpList(QStringList *items)
{
    fillFromTable(items, DhcpItems);
}

void FillPrinterLanguageList(QStringList *items)
{
    fillFromTable(items, PrinterLanguageItems);
}

void FillRepeatPrintList(QStringList *items)
{
    fillFromTable(items, RepeatPrintItems);
}

QStringList ParamWordVocabulary(int kind)
{
    // ParamWords has 8 kinds, so kind 8 or -1 returns an empty list instead of indexing out of
    // range.
    if (kind < 0 || kind >= static_cast<int>(ParamWords.size()))
        return QStringList();
    return ParamWords[static_cast<std::size_t>(kind)];
}

int SpeedRangeMax(const QString &model)
{
    int max = DefaultSpeedMax;
    for (const SpeedRule &rule : SpeedRules) {
        if (IsInCommaListTrailing(model, modelList(rule.source, rule.list))) {
            max = rule.max;
            break;
        }
    }
    // This override comes after the rule search, so it wins even over a rule that matched with 6.
    if (model == QLatin1String(OptionListModels.SpeedForced4Model))
        max = 4;
    return max;
}

void GetModelPaperWidth(QString &width)
{
    const QString &model = CurrentPrinter.CurrentModel;
    for (const PaperWidthRule &rule : PaperWidthRules) {
        // The list is a fresh copy for each rule, so adding the appended models never changes the
        // loaded lists or the file.
        QString list = modelList(rule.source, rule.list);
        if (rule.appended != nullptr)
            list += QString::fromUtf8(rule.appended);
        if (IsInCommaListTrailing(model, list)) {
            // The developer-mode flag is read at each call.
            width = QString::fromLatin1(DebugModes.DebugMode ? rule.debugWidth : rule.width);
            return;
        }
    }
    // "48" when no rule holds the model.
    width = QString::fromLatin1(DefaultPaperWidth);
}

int GetModelProtocol()
{
    // The members are references to the global protocol lists, so each call tests their current
    // contents.
    const struct {
        const QString &list;
        int protocol;
    } rules[] = {
        {ProtocolModelLists.Cpcl, 3},
        {ProtocolModelLists.Tspl, 1},
        {ProtocolModelLists.Esc, 0},
        {ProtocolModelLists.Zpl, 4},
    };
    // CPCL is tested first, then TSPL, ESC/POS and ZPL, and the first list holding the current
    // model decides. A model in both the CPCL and the TSPL list gets 3.
    for (const auto &rule : rules)
        if (IsCurrentModelIn(rule.list))
            return rule.protocol;
    return 1;
}
