/*
 * Tests the option lists and combo boxes behind the printer settings: fixed "value=caption" lists,
 * number ranges, protocol and paper-width choices, speed ranges chosen from parameter-set lists,
 * and code-page tables. Many tests first copy the shipped files into a temporary folder and load
 * English texts, since captions come from the language file. Others set the selected printer in
 * CurrentPrinter and the flags in ModelFeatureFlags, which the fill functions read themselves
 * instead of taking them as arguments.
 */
#include "AppPaths.h"
#include "AppStartUp.h"
#include "CodePageTables.h"
#include "ComboBoxes.h"
#include "CurrentPrinter.h"
#include "HiddenModes.h"
#include "LanguageTexts.h"
#include "LoadedModelLists.h"
#include "ModelFeatureFlags.h"
#include "ModelLists.h"
#include "OptionCombos.h"
#include "OptionListModels.h"
#include "OptionLists.h"
#include "TempProgramFolder.h"

#include <QComboBox>
#include <gtest/gtest.h>

namespace {
// The shipped files in English, with the global texts loaded.
void startInEnglish(const TempProgramFolder &folder)
{
    // The order matters. The files are copied before InitAppPaths, and UiLcid is set after it but
    // before LoadLanguageStrings, so the texts load in 1033.
    folder.CopyShippedFiles();
    InitAppPaths();
    AppPaths.UiLcid = "1033";
    LoadLanguageStrings();
}

QStringList comboItems(const QComboBox &combo)
{
    QStringList items;
    for (int i = 0; i < combo.count(); ++i)
        items.append(combo.itemText(i));
    return items;
}

// The first model of a comma list.
QString firstOf(const char *list)
{
    // section(',', 1, 1) takes the text between the first and second comma. For ",A,B," that is A,
    // because the lists open with a comma.
    return QString::fromUtf8(list).section(',', 1, 1);
}
} // namespace

TEST(OptionLists, FixedListsHoldTheirItemsInOrder)
{
    TempProgramFolder folder;
    startInEnglish(folder);
    const struct {
        void (*fill)(QStringList *);
        QStringList expected;
    } cases[] = {
        {FillFirmwareMethodList, {"DFU 01=Update in DFU mode", "BIN 01=Update from a BIN file"}},
        {FillRePrintSwitchList, {"1=On", "0=Off"}},
        {FillPaperModeList, {"0=Gap", "1=Black mark", "2=Continuous"}},
        {FillCutterList, {"0=Disabled", "1=Enabled"}},
        {FillPplList, {"0=ZPL", "1=DPL", "2=EPL", "3=TSPL"}},
        {FillWifiPwdNeededList, {"0=OFF", "3=ON"}},
        {FillProtocolList, {"4=TSPL", "7=ESC"}},
        {FillDhcpList, {"1=ON", "0=OFF"}},
        {FillPrinterLanguageList, {"0=English", "1=Chinese"}},
        {FillRepeatPrintList, {"0=OFF", "1=ON"}},
    };
    for (const auto &c : cases) {
        // The leftover entry shows that each fixed filler replaces the list rather than appending
        // to it.
        QStringList list = {"left over"};
        c.fill(&list);
        EXPECT_EQ(list, c.expected);
        c.fill(nullptr); // handed no list: nothing happens
    }
}

TEST(OptionLists, NumberRangesAndTheReleasePaperLimit)
{
    TempProgramFolder folder;
    startInEnglish(folder);
    QStringList list;
    // Heating times run from 50 to 130 in steps of one: 130 - 50 + 1 = 81 items, each written as
    // value=value.
    FillHeatingTimeList(&list);
    ASSERT_EQ(list.size(), 81);
    EXPECT_EQ(list.first(), "50=50");
    EXPECT_EQ(list.last(), "130=130");

    // The capability comes from the selected printer's feature flags.
    InitModelFeatureFlags();
    // Model-L101 gets the limit 127, so the list holds 0 to 127 with 0 captioned Off: 128 items.
    CurrentPrinter.CurrentDisplayName = "Model-L101";
    FillReleasePaperList(&list);
    ASSERT_EQ(list.size(), 128);
    EXPECT_EQ(list.first(), "0=Off");
    EXPECT_EQ(list.last(), "127=127");
    // The flag raises the limit to 255, which gives 256 items.
    ModelFeatureFlags.Perm0135000052 = 1;
    FillReleasePaperList(&list);
    EXPECT_EQ(list.size(), 256);
    EXPECT_EQ(list.last(), "255=255");

    // With the flags reset, the display name's place in ReleasePaper255Models alone gives 255.
    InitModelFeatureFlags();
    CurrentPrinter.CurrentDisplayName = firstOf(ModelLists.ReleasePaper255Models);
    EXPECT_EQ(GetReleasePaperMax(), 255);
    CurrentPrinter.CurrentDisplayName = "Model-L101";
    EXPECT_EQ(GetReleasePaperMax(), 127);
}

TEST(OptionLists, ProtocolTypeItemsFollowTheFlags)
{
    TempProgramFolder folder;
    startInEnglish(folder);
    // The flags come from the selected printer's feature flags, so no caller
    // can lose items by passing the wrong ones.
    InitModelFeatureFlags();
    QStringList items = {"kept"};
    FillProtocolTypeList(&items);
    EXPECT_EQ(items, QStringList{"kept"}); // nothing added, nothing cleared

    // Each flag adds its own item after what the list already holds.
    ModelFeatureFlags.Perm0142031002 = 1;
    ModelFeatureFlags.Perm0142031006 = 1;
    FillProtocolTypeList(&items);
    EXPECT_EQ(items, (QStringList{"kept", "0=ESC/POS", "1=TSPL"}));

    InitModelFeatureFlags();
    // The choice flag clears the list first and adds both items. AppPaths.OemCo set to
    // Mobile_Tessik adds the STAR item as well.
    ModelFeatureFlags.ProtocolTypeChoiceFlag = 1;
    FillProtocolTypeList(&items);
    EXPECT_EQ(items, (QStringList{"0=ESC/POS", "1=TSPL"}));
    AppPaths.OemCo = "Mobile_Tessik";
    FillProtocolTypeList(&items);
    EXPECT_EQ(items, (QStringList{"0=ESC/POS", "1=TSPL", "2=STAR"}));
    // Resets the flags so later tests do not inherit them.
    InitModelFeatureFlags();
}

TEST(OptionLists, ParamWordSelectsByExactWordOrGivesTheWordAtAnIndex)
{
    QComboBox combo;
    combo.addItems({"Off", "Tear", "Peel", "Cutter"});
    QString word = "stale";
    // The lower-case peel selects index 2, while PEEL falls back to index 0, so the text must
    // match exactly. The word output is set to empty.
    ComboParamWord(&combo, "peel", 0, word, 2);
    EXPECT_EQ(combo.currentIndex(), 2);
    EXPECT_EQ(word, "");
    ComboParamWord(&combo, "PEEL", 0, word, 2);
    EXPECT_EQ(combo.currentIndex(), 0);

    const struct {
        int kind;
        int index;
        const char *word;
    } words[] = {
        {1, 1, "black mark"}, {4, 1, "calibation"}, {5, 2, "alternate-2"}, {7, 0, "wpa"},
        {0, 2, ""}, // beyond the vocabulary
        {8, 0, ""}, // no such kind
    };
    // With an empty text, the word at the index in that kind's vocabulary comes back. An index
    // past the vocabulary or an unknown kind gives an empty word.
    for (const auto &w : words) {
        ComboParamWord(&combo, "", w.index, word, w.kind);
        EXPECT_EQ(word, w.word) << w.kind;
    }
}

TEST(OptionLists, SpeedRangeTakesTheFirstMatchingList)
{
    TempProgramFolder folder;
    folder.CopyShippedFiles();
    // The file adds IPS9 and IPS10, while SetParamSetList sets IPS3, IPS4 and IPS8 in memory.
    // Model-L130 is in both IPS3 and IPS8 and gets 3, and Model-L180 is in IPS8 and IPS10 and gets
    // 8, so the smaller lists are checked first.
    folder.WriteFile("files/PrinterTypeList_Label.ini",
                     "[ParameterSet]\r\nIPS9=,Model-L160,\r\nIPS10=,Model-L170,Model-L180,\r\n");
    InitAppPaths();
    SetParamSetList("IPS3", ",Model-L130,");
    SetParamSetList("IPS4", ",Model-L140,");
    SetParamSetList("IPS8", ",Model-L180,Model-L130,");
    // The first list that holds the model decides; a model found nowhere gets 3.
    const struct {
        QString model;
        QStringList items;
    } cases[] = {
        {"Model-L199", {"2", "3"}},
        {"Model-L130", {"2", "3"}},
        {"Model-L140", {"2", "3", "4"}},
        {"L140", {"2", "3", "4"}}, // trailing-comma form: an entry ending with the name
        {firstOf(OptionListModels.SpeedUpTo4Models), {"2", "3", "4"}},
        {firstOf(OptionListModels.SpeedUpTo6Models), {"2", "3", "4", "5", "6"}},
        {"Model-L180", {"2", "3", "4", "5", "6", "7", "8"}},
        {"Model-L160", {"2", "3", "4", "5", "6", "7", "8", "9"}},
        {"Model-L170", {"2", "3", "4", "5", "6", "7", "8", "9", "10"}},
        {OptionListModels.SpeedForced4Model, {"2", "3", "4"}},
    };
    QComboBox combo;
    for (const auto &c : cases) {
        // The extra item shows that the fill clears the box, and the first item ends up selected.
        combo.addItem("old");
        ComboFillSpeedRange(&combo, c.model);
        EXPECT_EQ(comboItems(combo), c.items) << c.model.toStdString();
        EXPECT_EQ(combo.currentIndex(), 0);
    }
}

TEST(OptionLists, PaperWidthByTheFirstMatchingList)
{
    TempProgramFolder folder;
    folder.CopyShippedFiles();
    // Model-L150 is in both FTN_PaperWidth_1 and PaperWidth108 and gets 72, so the FTN list is
    // checked before the 108 list. A model in no list gets 48.
    folder.WriteFile("files/PrinterTypeList_Label.ini",
                     "[ParameterSet]\r\nFTN_PaperWidth_1=,Model-L150,\r\nPaperWidth56=,Model-L156,\r\n"
                     "PaperWidth108=,Model-L158,Model-L150,\r\n");
    InitAppPaths();
    const struct {
        QString model;
        const char *width;
    } cases[] = {
        {"Model-L150", "72"},
        {firstOf(OptionListModels.PaperWidth48Models), "48"},
        {firstOf(OptionListModels.PaperWidth72Models), "72"},
        {"Model-L156", "56"},
        {firstOf(OptionListModels.PaperWidth56AppendedModels), "56"},
        {firstOf(OptionListModels.PaperWidth80AppendedModels), "80"},
        {"Model-L158", "108"},
        {"Model-L199", "48"},
    };
    QString width;
    for (const auto &c : cases) {
        CurrentPrinter.CurrentModel = c.model;
        GetModelPaperWidth(width);
        EXPECT_EQ(width, c.width) << c.model.toStdString();
    }
    // In developer mode the same model gets 720 instead of 72.
    DebugModes.DebugMode = true;
    CurrentPrinter.CurrentModel = "Model-L150";
    GetModelPaperWidth(width);
    EXPECT_EQ(width, "720");
}

TEST(OptionLists, ModelProtocolByTheProtocolListsInTheirOrder)
{
    // The lists are checked in this order and give 3, 1, 0 and 4 by position. Both is in the first
    // two lists and gets 3. A model in none, even an empty one, gets 1.
    ProtocolModelLists = {",M1,Both,", ",T1,Both,", ",E1,", ",Z1,"};
    const struct {
        const char *model;
        int protocol;
    } cases[] = {{"M1", 3}, {"Both", 3}, {"T1", 1}, {"E1", 0}, {"Z1", 4}, {"Other", 1}, {"", 1}};
    for (const auto &c : cases) {
        CurrentPrinter.CurrentModel = c.model;
        EXPECT_EQ(GetModelProtocol(), c.protocol) << c.model;
    }
    // Restores the loaded lists, so later tests do not see the four set here.
    ResetLoadedModelLists();
}

TEST(CodePageTables, LanguageCaptionsAndSelectionByTheTrailingParentheses)
{
    QComboBox combo;
    ComboFillEscCodePages(&combo);
    EXPECT_EQ(combo.count(), 47);
    EXPECT_EQ(comboItems(combo).count("Vietnam(1258)"), 1);
    EXPECT_EQ(combo.currentIndex(), 0);
    ComboFillZplCodePages(&combo);
    EXPECT_EQ(combo.count(), 22);
    EXPECT_EQ(combo.itemText(21), "Shift-JIS(932)");

    ComboFillTsplCodePages(&combo);
    ASSERT_EQ(combo.count(), 29);
    EXPECT_EQ(combo.itemText(13), "Latin 2 (Cyrillic II/Slavic)(852)");
    // Every item is found again by the value in its trailing parentheses, so a
    // stored code page is shown (and set again) as itself.
    for (int i = 0; i < combo.count(); ++i) {
        const QString item = combo.itemText(i);
        // Takes the text after the last '(' and drops the closing ')', then lower-cases it. "Latin
        // 2 (Cyrillic II/Slavic)(852)" gives "852", so the inner parentheses do not matter.
        const QString value = item.mid(item.lastIndexOf('(') + 1).chopped(1).toLower();
        // Moves the selection away first, so the check sees it come back to item i.
        combo.setCurrentIndex(i == 0 ? 1 : 0);
        ComboSelectByParenText(&combo, value);
        EXPECT_EQ(combo.currentIndex(), i) << item.toStdString();
    }
}

TEST(CodePageTables, FamilyTablesAndTheirLookup)
{
    const struct {
        const char *key;
        int count;
        const char *last;
    } families[] = {
        {"", 46, "ABICOMP"},      {"Tarq_Gusk", 46, "CP790"}, {"Orvy-A_Tebb3", 45, "PC856"},
        {"Tarq", 48, "VISCII"},   {"Orvy-T", 36, "TIS18"},    {"Orvy-Tebb3", 45, "KU42"},
        {"tarq", 0, nullptr},     {"Other", 0, nullptr},
    };
    QComboBox combo;
    // The key is compared with case, so tarq and unknown keys leave the box empty. After a fill
    // nothing is selected, which gives index -1.
    for (const auto &family : families) {
        combo.addItem("old");
        ComboFillCodePageTable(&combo, family.key);
        ASSERT_EQ(combo.count(), family.count) << family.key;
        EXPECT_EQ(combo.currentIndex(), -1);
        if (family.last != nullptr) {
            EXPECT_EQ(combo.itemText(family.count - 1), family.last);
        }
    }

    const struct {
        const char *name;
        int number;
        const char *result;
    } lookups[] = {
        {"ABICOMP", 0, "67"}, {"CP790", 0, "67"},  {"PC775", 0, "33"},     {"WPC775", 0, "33"},
        {"PC437(USA:Standard Europe)", 0, "0"},    {"Unknown", 0, "0"},    {"", 0, "Default"},
        {"", 33, "WPC775"},   {"", 67, "CP790"},   {"", 69, "VISCII"},     {"", 99, "0"},
    };
    QString result;
    for (const auto &l : lookups) {
        // A known name gives its number as text and an unknown name gives 0. With an empty name
        // the lookup runs the other way: 0 gives Default, 33 gives WPC775, and an unknown number
        // gives 0.
        CodePageLookup(l.name, l.number, result);
        EXPECT_EQ(result, l.result) << l.name << " " << l.number;
    }
}

TEST(CodePageTables, MobileItemsByTheSelectedPrinter)
{
    const QString modelC = firstOf(ModelLists.CodePageModelsC);
    const QString modelD = firstOf(ModelLists.CodePageModelsD);
    const QString modelF = firstOf(ModelLists.CodePageModelsF);
    // The display name picks table A or B through OptionListModels. Otherwise the model's
    // code-page list C, D or F decides. A model in none of them gets a table whose first item
    // starts at 1 rather than 0.
    const struct {
        QString shownName;
        QString model;
        int count;
        const char *first;
        const char *last;
    } cases[] = {
        {firstOf(OptionListModels.CodePageTableAModels), modelC, 39, "0=0 : U.S.A. Standard Europe : PC437",
         "66=66 : PC856 : PC856"},
        {firstOf(OptionListModels.CodePageTableBModels), modelC, 41, "0=0 : U.S.A., Standard Europe : PC437",
         "57=57 : Simplied Chinese : Simplied Chinese"},
        {"Shown", modelC, 43, "0=0 : U.S.A, Standard Europe : CP_437", "58=58 : Null : Null"},
        {"Shown", modelD, 4, "0=0 : U.S.A., Standard Europe : PC437", "19=19 : U.S.A., Standard Europe : PC437"},
        {"Shown", modelF, 39, "0=0 : U.S.A., Standard Europe : PC437",
         "113=113 : Simplied Chinese : Simplied Chinese"},
        {"Shown", "Model-M299", 43, "1=1 : U.S.A, Standard Europe : CP_437", "87=87 : 87 : CP_LATVIAN"},
    };
    for (const auto &c : cases) {
        CurrentPrinter.CurrentDisplayName = c.shownName;
        CurrentPrinter.CurrentModel = c.model;
        // The old entry shows the fill replaces the list.
        QStringList items = {"old"};
        FillCodePageItemList(&items);
        ASSERT_EQ(items.size(), c.count) << c.shownName.toStdString();
        EXPECT_EQ(items.first(), c.first);
        EXPECT_EQ(items.last(), c.last);
    }
    // The irregular texts stand as the printers' families spell them.
    CurrentPrinter.CurrentDisplayName = firstOf(OptionListModels.CodePageTableBModels);
    QStringList items;
    FillCodePageItemList(&items);
    EXPECT_TRUE(items.contains("33=33 : Hebrew: PC862"));
    EXPECT_TRUE(items.contains("32=32 : Cyrillic : PC855 "));
}
