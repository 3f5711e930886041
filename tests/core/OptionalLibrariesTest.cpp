/*
 * Checks how the program binds two optional shared libraries, Lumesk and Cordask, copied into the
 * PrtDll folder of a temporary program folder. LoadLangLibrary and LoadCmdsLibrary bind whatever
 * each file exports. Each wrapper call then either reaches the library or, when the file is
 * absent, unloadable or lacks that export, returns an empty or zero answer. Fake builds of both
 * libraries keep a call log reachable through FakeCallLog and can write load and unload events to
 * a file, so the tests can check the order and arguments of calls. The fixture unloads both
 * libraries after each test so the next one starts unbound.
 */
#include "OptionalLibraries.h"
#include "TempProgramFolder.h"

#include <QFile>
#include <QLibrary>
#include <gtest/gtest.h>

namespace {
// Reads the fake's own log from the copy the program loaded.
QString callLog(const QString &path)
{
    QLibrary library(path);
    auto log = reinterpret_cast<const char16_t *(*)()>(library.resolve("FakeCallLog"));
    // A fake without FakeCallLog gives a marker text instead of a call through a null pointer, so
    // the comparison fails rather than the test crashing.
    return log != nullptr ? QString::fromUtf16(log()) : QString("<no log>");
}

class OptionalLibrariesTest : public ::testing::Test {
protected:
    // Lumesk() and Cordask() are reached as free functions, so their binding outlives a test
    // unless it is undone here.
    ~OptionalLibrariesTest() override { UnloadOptionalLibraries(); }
    TempProgramFolder folder;
};
} // namespace

TEST_F(OptionalLibrariesTest, AbsentLibrariesMakeEveryCallANoOp)
{
    LoadLangLibrary();
    LoadCmdsLibrary();
    // With no file in PrtDll both loads return quietly, and every wrapper call below answers with
    // empty text or zeros, including the fields of the struct results.
    EXPECT_FALSE(Lumesk().IsLoaded());
    EXPECT_FALSE(Cordask().IsLoaded());
    Lumesk().LangInit();
    EXPECT_EQ(Lumesk().LangReadIni("f.ini", "1033", "K"), "");
    const TransformedName renamed = Cordask().Cmds_TransformPrtName("M");
    EXPECT_EQ(renamed.flag, 0);
    EXPECT_EQ(renamed.name, "");
    const PermissionValue permission = Cordask().Cmds_GetPermissionByNo("0301000001");
    EXPECT_EQ(permission.result, 0);
    EXPECT_EQ(permission.flag, 0);
    EXPECT_FALSE(Cordask().CanMapModel());
}

TEST_F(OptionalLibrariesTest, AGarbageFileCountsAsAbsent)
{
    folder.WriteFile("PrtDll/Lumesk.so", "this is not a shared library");
    // Twelve bytes that begin like an ELF header but hold nothing loadable; the loader must treat
    // this file the same as the plain text above.
    folder.WriteFile("PrtDll/Cordask.so", QByteArray("\x7F" "ELF garbage", 12));
    LoadLangLibrary();
    LoadCmdsLibrary();
    EXPECT_FALSE(Lumesk().IsLoaded());
    EXPECT_FALSE(Cordask().IsLoaded());
    EXPECT_EQ(Lumesk().LangReadIni("f.ini", "1033", "K"), "");
}

TEST_F(OptionalLibrariesTest, FullLibrariesAreCalledInOrderWithTheirTexts)
{
    const QString lumesk = folder.InstallLibrary(FAKE_LUMESK_PATH, "Lumesk.so");
    const QString cordask = folder.InstallLibrary(FAKE_CORDASK_PATH, "Cordask.so");
    LoadLangLibrary();
    LoadCmdsLibrary();
    ASSERT_TRUE(Lumesk().IsLoaded());
    ASSERT_TRUE(Cordask().IsLoaded());

    Lumesk().LangInit();
    Lumesk().LangSetLanguageID("2052");
    Lumesk().LangSetLanguageFN_FullName("/p/files/UtilityForLabelLanguage.ini");
    // The fake answers a key with its name behind a prefix and logs only the language argument of
    // LangReadIni, so the log shows that the three setup calls came first and in this order.
    EXPECT_EQ(Lumesk().LangReadIni("UtilityForLabelLanguage.ini", "2052", "Key1"), "lumesk:Key1");
    EXPECT_EQ(callLog(lumesk), "LangInit();LangSetLanguageID(2052);"
                               "LangSetLanguageFN_FullName(/p/files/UtilityForLabelLanguage.ini);"
                               "LangReadIni(2052);");

    Cordask().CmdsInit();
    Cordask().Cmds_SetIsDebug(true);
    Cordask().Cmds_SetBaseDbgPath("/dbg/");
    Cordask().Cmds_SetLogFile("/dbg/log.txt");
    Cordask().Cmds_SetToolType("Label");
    Cordask().Cmds_SetOemCo("");
    Cordask().Cmds_TrySetAppToReady();
    // After the fake's TrySetAppToReady, the ready state reads back as 1.
    EXPECT_EQ(Cordask().Cmds_GetAppIsReady(), 1);
    Cordask().Cmds_SetPrinterDefName("Shown");
    Cordask().Cmds_SetPrinterBasName("Base");
    Cordask().Cmds_DoAfterInitPara_SetPermission();
    const TransformedName renamed = Cordask().Cmds_TransformPrtName("M1");
    EXPECT_EQ(renamed.flag, 1);
    EXPECT_EQ(renamed.name, "renamed-M1");
    EXPECT_EQ(Cordask().Cmds_TransformPrtMapModel("M1").name, "map-M1");
    const PermissionValue known = Cordask().Cmds_GetPermissionByNo("0301000001");
    EXPECT_EQ(known.result, 1);
    EXPECT_EQ(known.flag, 1);
    EXPECT_EQ(known.text, "1");
    // This explicit unload is followed by the fixture's own, so unloading must cope with libraries
    // that are already unbound.
    UnloadOptionalLibraries();
    EXPECT_FALSE(Cordask().IsLoaded());
}

TEST_F(OptionalLibrariesTest, AtExitTheLanguageLibraryGoesBeforeTheCommandLibraryIsUnInitialised)
{
    folder.InstallLibrary(FAKE_LUMESK_PATH, "Lumesk.so");
    folder.InstallLibrary(FAKE_CORDASK_PATH, "Cordask.so");
    const QString events = folder.ProgramDir() + "library-events.txt";
    // The fake writes its load and unload events to the file this variable names; the variable is
    // cleared again before the checks so later tests record no events.
    qputenv("FAKE_LIBRARY_EVENTS", QFile::encodeName(events));
    LoadLangLibrary();
    LoadCmdsLibrary();
    UnloadOptionalLibraries();
    qunsetenv("FAKE_LIBRARY_EVENTS");
    EXPECT_FALSE(Lumesk().IsLoaded());
    EXPECT_FALSE(Cordask().IsLoaded());
    // Lumesk gets LangUnInit and is unloaded completely before Cordask sees CmdsUnInit.
    EXPECT_EQ(QString::fromLatin1(ReadWholeFile(events)),
              "LangUnInit();Lumesk unloaded;CmdsUnInit();Cordask unloaded;");
}

TEST_F(OptionalLibrariesTest, CallLogOfTheCommandLibrary)
{
    const QString cordask = folder.InstallLibrary(FAKE_CORDASK_PATH, "Cordask.so");
    LoadCmdsLibrary();
    Cordask().CmdsInit();
    Cordask().Cmds_SetIsDebug(false);
    Cordask().Cmds_SetOemCo("Label_X");
    (void)Cordask().Cmds_GetPermissionByNo("0301000002");
    // Each call is logged with its argument, the debug flag as 0 for false and the OEM text
    // exactly as passed.
    EXPECT_EQ(callLog(cordask),
              "CmdsInit();Cmds_SetIsDebug(0);Cmds_SetOemCo(Label_X);Cmds_GetPermissionByNo(0301000002);");
}

TEST_F(OptionalLibrariesTest, APartialLibraryBindsWhatItHas)
{
    folder.InstallLibrary(FAKE_CORDASK_PARTIAL_PATH, "Cordask.so");
    LoadCmdsLibrary();
    ASSERT_TRUE(Cordask().IsLoaded());
    // The partial fake exports the map-model call but not the rename or permission calls, so those
    // fall back to empty and zero answers while CanMapModel is true.
    EXPECT_TRUE(Cordask().CanMapModel());
    EXPECT_EQ(Cordask().Cmds_TransformPrtMapModel("M").name, "map-M");
    const TransformedName missing = Cordask().Cmds_TransformPrtName("M");
    EXPECT_EQ(missing.flag, 0);
    EXPECT_EQ(missing.name, "");
    EXPECT_EQ(Cordask().Cmds_GetPermissionByNo("0301000001").result, 0);
}

TEST_F(OptionalLibrariesTest, AnUnterminatedAnswerIsCutAtTheBufferEnd)
{
    folder.InstallLibrary(FAKE_LUMESK_PATH, "Lumesk.so");
    LoadLangLibrary();
    // The fake writes the answer for the key Full without a terminator; the wrapper returns
    // exactly 255 F characters.
    EXPECT_EQ(Lumesk().LangReadIni("f.ini", "1033", "Full"), QString(255, 'F'));
}
