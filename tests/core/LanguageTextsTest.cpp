/*
 * Tests the language texts: the fixed table of string keys, the shipped language file, and loading
 * slot texts, common titles and UI font texts for the interface language in AppPaths.UiLcid. Tests
 * that load texts copy the shipped files into a temporary folder and run InitAppPaths first. After
 * UiLcid changes, the loads must run again before the new language's texts appear. A loaded
 * language library answers in place of the file until it is unloaded.
 */
#include "AppPaths.h"
#include "AppStartUp.h"
#include "HiddenModes.h"
#include "IniFile.h"
#include "LanguageStringKeys.h"
#include "LanguageTexts.h"
#include "MessageBoxes.h"
#include "OptionLists.h"
#include "OptionalLibraries.h"
#include "ScriptedBoxResponder.h"
#include "TempProgramFolder.h"

#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

namespace {
QString shippedLanguageFile()
{
    return QString(TARQ_SHIPPED_FILES_DIR) + "/UtilityForLabelLanguage.ini";
}

void startWithLanguage(const TempProgramFolder &folder, const QString &uiLcid)
{
    // The shipped files are copied first so InitAppPaths finds the language file in the temporary
    // folder.
    folder.CopyShippedFiles();
    AppPaths.UiLcid = uiLcid;
    InitAppPaths();
}
} // namespace

TEST(LanguageStringKeys, FamiliesStandInTheirFixedOrder)
{
    // Copies the table into a list in table order; the count of 709 and a set of the same size
    // together show no key appears twice.
    const QStringList keys = [] {
        QStringList list;
        for (const char *key : LanguageStringKeys)
            list.append(key);
        return list;
    }();
    ASSERT_EQ(keys.size(), 709);
    EXPECT_EQ(QSet<QString>(keys.begin(), keys.end()).size(), 709);

    const struct {
        int count;
        const char *pattern;
    } families[] = {
        {9, "^Lang_Pos_0001\\d{4}_1\\d$"},
        {3, "^Lang_All_1001000\\d_11$"},
        {49, "^Lang_All_0001\\d{4}_\\d{2}$"},
        {647, "^Lang_All_0021\\d{4}_\\d{2}$"},
        {1, "^Lang_All_00910001_11$"},
    };
    // The families follow one another in the table, so at walks the start of each slice: 0, 9, 12,
    // 61 and 708, ending at 709. Each family after the first must also be in sorted order.
    int at = 0;
    for (const auto &family : families) {
        const QRegularExpression pattern(family.pattern);
        const QStringList members = keys.mid(at, family.count);
        for (const QString &key : members)
            EXPECT_TRUE(pattern.match(key).hasMatch()) << key.toStdString();
        if (at > 0) {
            QStringList sorted = members;
            sorted.sort();
            EXPECT_EQ(members, sorted) << family.pattern;
        }
        at += family.count;
    }
}

TEST(LanguageFile, ShipsAsUtf8WithBomAndOffersItsDefault)
{
    const QByteArray bytes = ReadWholeFile(shippedLanguageFile());
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    const QString path = shippedLanguageFile();
    const QString list = ReadIniString(path, "LanguageCollect", "List");
    const QString defaultId = ReadIniString(path, "LanguageCollect", "DefaultLanguageID");
    // Commas around the list and the ID make whole entries match, so the default must be one of
    // the listed IDs and not merely part of one.
    EXPECT_TRUE(("," + list + ",").contains("," + defaultId + ","));
    EXPECT_TRUE(("," + list + ",").contains(",2052,"));
    EXPECT_TRUE(("," + list + ",").contains(",1033,"));
    EXPECT_FALSE(ReadIniString(path, "LanguageCollect", "DefaultLanguageName").isEmpty());
    EXPECT_FALSE(ReadIniString(path, "Global", "_Version").isEmpty());
}

TEST(LanguageFile, EnglishAndChineseHoldEveryKeyTheCodeReads)
{
    // Five keys read by name join the three key tables; both the 1033 and the 2052 section must
    // give a nonempty text for each.
    QStringList keys = {"_FontName", "_FontSize", "_FontCharset", "msgASCIIFileName", "msgFileNotWritable"};
    for (const char *key : LanguageStringKeys)
        keys.append(key);
    for (const char *key : CommonTextKeys)
        keys.append(key);
    for (const char *key : OptionListIniKeys)
        keys.append(key);
    const QString path = shippedLanguageFile();
    for (const char *section : {"1033", "2052"})
        for (const QString &key : keys)
            EXPECT_FALSE(ReadIniString(path, section, key).isEmpty()) << section << " " << key.toStdString();
}

TEST(LanguageTexts, LoadsTheSlotsOfTheInterfaceLanguageAndReloadsThemOnASwitch)
{
    TempProgramFolder folder;
    startWithLanguage(folder, "2052");
    // LangString serves the slots filled by LoadLanguageStrings, so after UiLcid is switched the
    // load runs again before the English texts appear.
    LoadLanguageStrings();
    EXPECT_EQ(LangString("Lang_All_00010002_11"), QString::fromUtf8("："));
    EXPECT_EQ(LangString("Lang_All_00210379_11"), QString::fromUtf8("前端学习完成。"));

    AppPaths.UiLcid = "1033";
    LoadLanguageStrings();
    EXPECT_EQ(LangString("Lang_All_00010002_11"), ":");
    EXPECT_EQ(LangString("Lang_All_00210379_11"), "Front learning finished.");
    // A key outside the table gives an empty string.
    EXPECT_EQ(LangString("NotAKeyOfTheTable"), "");

    // SetLangString stores a text under a key that is not in the table, and LangString returns it.
    SetLangString("Lang00010001", "kept by the main window");
    EXPECT_EQ(LangString("Lang00010001"), "kept by the main window");
}

TEST(LanguageTexts, MissingSectionGivesEmptyTextsWithoutAnyBox)
{
    TempProgramFolder folder;
    // The file lists only 1049 and has no [1049] section, so the interface language becomes 1049
    // while every text, title and font name comes out empty.
    folder.WriteFile("files/UtilityForLabelLanguage.ini",
                     "[LanguageCollect]\r\nList=1049\r\nDefaultLanguageID=1049\r\n[1033]\r\nLang_All_00010002_11=:\r\n");
    InitAppPaths();
    ASSERT_EQ(AppPaths.UiLcid, "1049");
    LoadLanguageStrings();
    LoadCommonTexts();
    LoadUiFontTexts();
    for (const char *key : LanguageStringKeys)
        EXPECT_EQ(LangString(key), "") << key;
    EXPECT_EQ(MessageTitle(), "");
    EXPECT_EQ(UiFont.UiFontName, "");
}

TEST(LanguageTexts, TheLanguageLibraryWinsOverTheFile)
{
    TempProgramFolder folder;
    startWithLanguage(folder, "1033");
    folder.InstallLibrary(FAKE_LUMESK_PATH, "Lumesk.so");
    // Once the fake library is loaded, both the slot texts and direct ReadLanguageText calls come
    // from it; after unloading, the same call reads the file again.
    LoadLangLibrary();
    ASSERT_TRUE(Lumesk().IsLoaded());
    LoadLanguageStrings();
    EXPECT_EQ(LangString("Lang_All_00010002_11"), "lumesk:Lang_All_00010002_11");
    EXPECT_EQ(ReadLanguageText("UtilityForLabelLanguage.ini", "1033", "_E_IC"), "lumesk:_E_IC");
    UnloadOptionalLibraries();
    EXPECT_EQ(ReadLanguageText("UtilityForLabelLanguage.ini", "1033", "_E_IC"),
              "The picture could not be converted.");
}

TEST(LanguageTexts, CommonTextsAndFontTextsFollowTheLanguage)
{
    TempProgramFolder folder;
    startWithLanguage(folder, "2052");
    LoadCommonTexts();
    LoadUiFontTexts();
    EXPECT_EQ(MessageTitle(), QString::fromUtf8("提示"));
    EXPECT_EQ(ErrorTitle(), QString::fromUtf8("错误"));
    EXPECT_EQ(WarningTitle(), QString::fromUtf8("警告"));
    // Titles and font texts come from the section of the current language and change only when the
    // loads run again after UiLcid is switched.
    EXPECT_EQ(UiFont.UiFontSize, "9");
    EXPECT_EQ(UiFont.UiFontCharset, "134");

    AppPaths.UiLcid = "1033";
    LoadCommonTexts();
    LoadUiFontTexts();
    EXPECT_EQ(MessageTitle(), "Message");
    EXPECT_EQ(CommonText("_E_ITW"), "The picture is wider than the printer can print.");
    EXPECT_EQ(UiFont.UiFontCharset, "0");
}

TEST(LanguageTexts, HiddenModelNoteOnlyInDeveloperMode)
{
    TempProgramFolder folder;
    startWithLanguage(folder, "1033");
    LoadCommonTexts();
    ShowHiddenModelNote(); // no box expected outside developer mode

    DebugModes.DebugMode = true;
    // The responder records each box and answers it with OK, so the test never waits for a user.
    ScriptedBoxResponder boxes;
    boxes.AnswerOk();
    ShowHiddenModelNote();
    ASSERT_EQ(boxes.Boxes().size(), 1);
    EXPECT_EQ(boxes.Boxes()[0].kind, BoxKind::Information);
    EXPECT_EQ(boxes.Boxes()[0].title, "Message");
    EXPECT_EQ(boxes.Boxes()[0].text, QString::fromUtf8("Test:\r\nIntKey:Orvy-Tebb3PRO\r\n"
                                                       "Orvy-Tebb3PRO支持两种指令集:ZPL 和 CPCL."));
}
