/*
 * Tests how start-up fills AppPaths from the program folder: the tool type and edition from
 * Option.ini, the interface language chosen from the system locale, the command-line LCID and the
 * offered list, edition-prefixed language keys, printer-check folders and the default model list.
 * Each test builds a TempProgramFolder, writes the ini files it needs, calls InitAppPaths or
 * InitAppGlobals and reads the results back. SystemLocale stands in for the system language by
 * swapping Qt's default locale for one test.
 */
#include "AppPaths.h"
#include "AppStartUp.h"
#include "HiddenModes.h"
#include "IniFile.h"
#include "IniValues.h"
#include "TempProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QLocale>
#include <gtest/gtest.h>

namespace {
// Restores the default locale, which stands for the system language.
class SystemLocale {
public:
    // The previous default is saved before it is replaced, so the destructor restores it even when
    // an expectation fails part way through.
    explicit SystemLocale(const char *name) : saved_(QLocale()) { QLocale::setDefault(QLocale(name)); }
    ~SystemLocale() { QLocale::setDefault(saved_); }

private:
    QLocale saved_;
};

void writeLanguageList(const TempProgramFolder &folder, const QByteArray &list)
{
    // The list goes in verbatim after List=, so cases can try it with and without outer commas,
    // while DefaultLanguageID stays 1033 in every case.
    folder.WriteFile("files/UtilityForLabelLanguage.ini",
                     "[LanguageCollect]\r\nList=" + list + "\r\nDefaultLanguageID=1033\r\nDefaultLanguageName=English\r\n");
}
} // namespace

TEST(AppPaths, MissingOptionFileGivesLabelAndNoEdition)
{
    TempProgramFolder folder;
    InitAppPaths();
    // With no Option.ini the tool type falls back to Label and the edition is empty, while the
    // files folder and the temporary image path still come from the program folder.
    EXPECT_EQ(AppPaths.ToolType, "Label");
    EXPECT_EQ(AppPaths.OemCo, "");
    EXPECT_EQ(AppPaths.FilesDir, folder.FilesDir());
    EXPECT_EQ(AppPaths.TempImagePath, folder.ProgramDir() + "CBT.bmp");
}

TEST(AppPaths, OptionFileValuesAreKept)
{
    TempProgramFolder folder;
    folder.WriteFile("files/Option.ini", "[Option]\r\nToolType=Mobile\r\nOemCo=Mobile_FOSK\r\n");
    InitAppPaths();
    EXPECT_EQ(AppPaths.ToolType, "Mobile");
    EXPECT_EQ(AppPaths.OemCo, "Mobile_FOSK");
    // The direct readers give the same values that InitAppPaths stored.
    EXPECT_EQ(ReadOptionToolType(), "Mobile");
    EXPECT_EQ(ReadOptionOemCo(), "Mobile_FOSK");
}

TEST(AppPaths, EmptyToolTypeFollowsTheToolKind)
{
    TempProgramFolder folder;
    // With no Option.ini the tool type read is empty until ToolKind is set; then 1 gives Mobile
    // and 2 gives Label.
    EXPECT_EQ(ReadOptionToolType(), "");
    AppPaths.ToolKind = 1;
    EXPECT_EQ(ReadOptionToolType(), "Mobile");
    AppPaths.ToolKind = 2;
    EXPECT_EQ(ReadOptionToolType(), "Label");
}

struct LanguageCase {
    const char *systemLocale;
    const char *commandLineLcid;
    const char *list;
    const char *expected;
    const char *qtSave; // Qt's own word for Save in the chosen language
};

class UiLanguageTest : public ::testing::TestWithParam<LanguageCase> {};

TEST_P(UiLanguageTest, ChoosesFromSystemCommandLineAndList)
{
    const LanguageCase c = GetParam();
    TempProgramFolder folder;
    SystemLocale locale(c.systemLocale);
    writeLanguageList(folder, c.list);
    // The command-line LCID is set before InitAppPaths. That call keeps it only when the list
    // offers it, and otherwise replaces it with the language it chooses.
    AppPaths.UiLcid = c.commandLineLcid;
    InitAppPaths();
    EXPECT_EQ(AppPaths.UiLcid, c.expected);
    // Qt's own translation of Save shows which Qt translation was installed for the chosen
    // language; a language Qt has no words for keeps the English text.
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Save").toStdString(), c.qtSave);
}

// Trace: with es_MX, the list ",1034,2052,1033," holds 1034, so 1034 is chosen. The list
// "2052,1033" does not hold it, so the default 1033 wins. A command-line value must equal a list
// entry whole, so "103" does not select 1033, and 1041 is refused because the list lacks it.
INSTANTIATE_TEST_SUITE_P(
    Cases, UiLanguageTest,
    ::testing::Values(LanguageCase{"es_MX", "", ",1034,2052,1033,", "1034", "Guardar"}, // 2058 maps to 1034
                      LanguageCase{"es_MX", "", "2052,1033", "1033", "Save"},        // not offered: default
                      LanguageCase{"en_US", "", "2052,1033", "1033", "Save"},        // list without outer commas
                      LanguageCase{"zh_CN", "", "2052,1033", "2052", "保存"},
                      LanguageCase{"pt_PT", "", "1046,1033", "1046", "Salvar"},      // 2070 maps to 1046
                      LanguageCase{"zh_HK", "", "1028,1033", "1028", "儲存"},        // 3076 maps to 1028
                      LanguageCase{"en_US", "103", "2052,1033", "1033", "Save"},     // 103 is not 1033
                      LanguageCase{"en_US", "1041", "2052,1033", "1033", "Save"},    // command line not offered
                      LanguageCase{"en_US", "2052", "2052,1033", "2052", "保存"},
                      LanguageCase{"en_US", "7", "7,1033", "7", "Speichern"},        // German without a region
                      LanguageCase{"en_US", "1066", "1066,1033", "1066", "Save"}));  // Qt has no Vietnamese words

TEST(AppPaths, PrefixedLanguageKeyOnlyForItsEdition)
{
    TempProgramFolder folder;
    // For 2052 LanguageKeyPrefix puts a long prefix before the key; for 1042 it returns the key
    // unchanged.
    const QString prefixed = LanguageKeyPrefix("2052", "Lang_All_00010001_11");
    EXPECT_TRUE(prefixed.startsWith(QString::fromUtf8("(简体中文)____________(未知)________________{LWR999} - ")));
    // The file starts with a UTF-8 byte-order mark and holds both the plain and the prefixed key,
    // so the value read shows which key the current edition looks up.
    folder.WriteFile("files/UtilityForLabelLanguage.ini",
                     "\xEF\xBB\xBF[2052]\r\nLang_All_00010001_11=plain\r\n" + prefixed.toUtf8() + "=prefixed\r\n");
    InitAppPaths();
    // Only this edition reads the prefixed key; with another edition the same lookup gives the
    // plain key's value.
    AppPaths.OemCo = "Label_Tonquil";
    EXPECT_EQ(ReadIniValue("UtilityForLabelLanguage.ini", "2052", "Lang_All_00010001_11"), "prefixed");
    AppPaths.OemCo = "Label_Other";
    EXPECT_EQ(ReadIniValue("UtilityForLabelLanguage.ini", "2052", "Lang_All_00010001_11"), "plain");
    EXPECT_EQ(LanguageKeyPrefix("1042", "K"), "K");
}

TEST(AppPaths, PrinterCheckFolderOnlyForSafeNames)
{
    TempProgramFolder folder;
    InitAppGlobals({"prog"});
    // A plain model name gets its own folder under PgmOrCdr, made by the call, and the USB check
    // ini is present inside it afterwards.
    EXPECT_EQ(GetPrinterCheckDir("Model-A 200"), folder.ProgramDir() + "PgmOrCdr/Model-A 200/");
    EXPECT_TRUE(QDir(folder.ProgramDir() + "PgmOrCdr/Model-A 200").exists());
    const QString ini = GetUsbCheckIniPath("Model-A 200");
    EXPECT_TRUE(QFile::exists(ini));
    // Empty and dot names, and any name with a forward or back slash, give an empty path instead
    // of a folder.
    for (const char *bad : {"", ".", "..", "../x", "a/b", "a\\b"})
        EXPECT_EQ(GetPrinterCheckDir(bad), "") << bad;
    EXPECT_EQ(GetUsbCheckIniPath("../escape"), "");
}

TEST(AppPaths, DefaultModelListSkipsBlankLines)
{
    TempProgramFolder folder;
    folder.WriteFile("files/CompanyPrinterList_Label.txt", "A\r\n\r\n  \r\n B\r\n");
    InitAppPaths();
    // Lines that are empty or hold only spaces are dropped, but a kept line is not trimmed, as "
    // B" with its leading space shows.
    EXPECT_EQ(LoadDefaultModelList(), QStringList({"A", " B"}));
}
