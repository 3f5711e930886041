/*
 * Tests conversion between text and Windows code-page bytes, and how the ANSI code page follows
 * the interface language unless Option.ini names a known code page. chooseLanguage writes a fixed
 * language list and the given Option.ini, sets the command-line LCID and runs InitAppPaths. Each
 * case therefore starts from fresh start-up state in its own folder.
 */
#include "AppPaths.h"
#include "AppStartUp.h"
#include "CodePage.h"
#include "TempProgramFolder.h"
#include "TextRoutines.h"

#include <gtest/gtest.h>

TEST(CodePage, ChineseCharacterInTheEastAsianCodePages)
{
    const struct {
        int codePage;
        QByteArray bytes;
    } cases[] = {{936, "\xD6\xD0"}, {950, "\xA4\xA4"}, {932, "\x92\x86"}, {949, "\xF1\xE9"}};
    for (const auto &c : cases) {
        QByteArray bytes;
        TextToCodePageBytes(QString::fromUtf8("中"), c.codePage, bytes);
        // Each code page must round-trip the character: its bytes decode back to the same text.
        EXPECT_EQ(bytes.toHex(), c.bytes.toHex()) << c.codePage;
        EXPECT_EQ(FromCodePage(bytes, c.codePage), QString::fromUtf8("中")) << c.codePage;
    }
}

TEST(CodePage, UnmappableCharactersBecomeQuestionMarks)
{
    QByteArray bytes;
    TextToCodePageBytes(QString::fromUtf8("a中b"), 1252, bytes);
    // A character the code page lacks becomes a single question mark, and the characters around it
    // keep their places; the euro sign exists in 1252 and maps to one byte.
    EXPECT_EQ(bytes, "a?b");
    TextToCodePageBytes(QString::fromUtf8("€"), 1252, bytes);
    EXPECT_EQ(bytes, "\x80");
}

TEST(CodePage, EmptyTextKeepsTheBytesAndAnUnknownCodePageGivesNone)
{
    QByteArray bytes("kept");
    // Empty text leaves the output array untouched, while an unknown code page clears it.
    TextToCodePageBytes("", 936, bytes);
    EXPECT_EQ(bytes, "kept");
    TextToCodePageBytes("abc", 99999, bytes);
    EXPECT_TRUE(bytes.isEmpty());
}

namespace {
void chooseLanguage(const TempProgramFolder &folder, const QByteArray &uiLcid, const QByteArray &optionIni)
{
    folder.WriteFile("files/UtilityForLabelLanguage.ini",
                     "[LanguageCollect]\r\nList=2052,1033,1028,1041,1042,1049,1046\r\nDefaultLanguageID=1033\r\n");
    folder.WriteFile("files/Option.ini", optionIni);
    AppPaths.UiLcid = uiLcid;
    InitAppPaths();
}
} // namespace

TEST(CodePage, AnsiCodePageDefaultsFromTheInterfaceLanguage)
{
    const struct {
        const char *uiLcid;
        int codePage;
    } cases[] = {{"2052", 936}, {"1028", 950}, {"1041", 932}, {"1042", 949},
                 {"1049", 1251}, {"1033", 1252}, {"1046", 1252}};
    for (const auto &c : cases) {
        TempProgramFolder folder;
        chooseLanguage(folder, c.uiLcid, "[Option]\r\nToolType=Label\r\n");
        EXPECT_EQ(AnsiCodePage(), c.codePage) << c.uiLcid;
    }
}

TEST(CodePage, AnsiCodePageSettingWinsWhenItIsAKnownCodePage)
{
    {
        TempProgramFolder folder;
        // A known code page in Option.ini overrides the one the language would give, and ToAnsi
        // then encodes with it.
        chooseLanguage(folder, "2052", "[Option]\r\nAnsiCodePage=1250\r\n");
        EXPECT_EQ(AnsiCodePage(), 1250);
        EXPECT_EQ(ToAnsi(QString::fromUtf8("ł")), "\xB3");
    }
    {
        TempProgramFolder folder;
        // A value that is not a known code page is ignored, so the code page of the language, 936,
        // stays.
        chooseLanguage(folder, "2052", "[Option]\r\nAnsiCodePage=banana\r\n");
        EXPECT_EQ(AnsiCodePage(), 936);
    }
}
