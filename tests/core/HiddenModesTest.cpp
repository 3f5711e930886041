/*
 * Checks the hidden modes that InitAppGlobals sets up from marker files, scripted answers to its
 * questions and command-line switches. Each case builds a fresh temporary program folder, writes
 * the markers it needs, queues the box answers in order and only then starts the globals. It also
 * checks the check folder and result key names made at start-up, and the real-test marker queries.
 */
#include "AppPaths.h"
#include "AppStartUp.h"
#include "HiddenModes.h"
#include "ScriptedBoxResponder.h"
#include "TempProgramFolder.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {
// One start-up scenario: which markers exist, the answers given in order, and the modes expected
// afterwards.
struct ModeCase {
    bool developerMarker;
    bool localMarker;
    QList<bool> answers; // OK for each question asked, in order
    bool debugMode;      // as IsDebugMode() reports after set-up
    int keyClass;
    bool factoryMode;
};
} // namespace

class HiddenModeTest : public ::testing::TestWithParam<ModeCase> {};

TEST_P(HiddenModeTest, MarkersAndAnswersSetTheModes)
{
    const ModeCase c = GetParam();
    TempProgramFolder folder;
    if (c.developerMarker)
        folder.WriteFile("../marker/" + QString(DeveloperMarkerName), "");
    if (c.localMarker)
        folder.WriteFile(LocalMarkerName, "");
    ScriptedBoxResponder boxes;
    for (bool ok : c.answers)
        ok ? boxes.AnswerOk() : boxes.AnswerCancel();

    InitAppGlobals({"/opt/prog"});

    EXPECT_EQ(IsDebugMode(), c.debugMode);
    EXPECT_EQ(DebugModes.KeyClassDefault, c.keyClass);
    EXPECT_EQ(DebugModes.FactoryMode, c.factoryMode);
    // The questions appear only with the developer marker, and then both are asked, so reading
    // index 1 is valid whenever any answer is scripted.
    ASSERT_EQ(boxes.Boxes().size(), c.answers.size());
    if (!c.answers.isEmpty()) {
        EXPECT_EQ(boxes.Boxes()[0].kind, BoxKind::Question);
        EXPECT_EQ(boxes.Boxes()[0].text, "Ener DMode?");
        EXPECT_EQ(boxes.Boxes()[0].title, "");
        EXPECT_EQ(boxes.Boxes()[1].text, "Ener Factory Mode?");
    }
}

// The first answer turns debug mode on; the second turns factory mode on with key class 0. With
// both markers, debug mode is on even when both questions are cancelled.
INSTANTIATE_TEST_SUITE_P(
    Cases, HiddenModeTest,
    ::testing::Values(ModeCase{false, false, {}, false, 1, false},
                      ModeCase{false, true, {}, false, 1, false}, // local marker alone does nothing
                      ModeCase{true, false, {true, false}, true, 1, false},
                      ModeCase{true, false, {false, true}, false, 0, true}, // factory without developer
                      ModeCase{true, false, {true, true}, true, 0, true},
                      ModeCase{true, true, {false, false}, true, 1, false})); // both markers

// The switch must match exactly and case-sensitively, at any index including the first, so a
// lower-case or suffixed form is ignored. Each argument list gets its own folder and start-up.
TEST(HiddenModes, ProgrammerSwitchCountsAtAnyPosition)
{
    for (const QStringList &arguments : {QStringList{"prog", "-SwitchProgrammer"},
                                         QStringList{"prog", "-EN", "x", "-SwitchProgrammer"},
                                         QStringList{"-SwitchProgrammer"}}) {
        TempProgramFolder folder;
        InitAppGlobals(arguments);
        EXPECT_TRUE(DebugModes.ProgrammerRole) << arguments.join(' ').toStdString();
    }
    for (const QStringList &arguments : {QStringList{"prog"}, QStringList{"prog", "-switchprogrammer"},
                                         QStringList{"prog", "-SwitchProgrammer2"}}) {
        TempProgramFolder folder;
        InitAppGlobals(arguments);
        EXPECT_FALSE(DebugModes.ProgrammerRole) << arguments.join(' ').toStdString();
    }
}

TEST(HiddenModes, SetUpCreatesTheCheckFolderAndNamesTheResultKeys)
{
    TempProgramFolder folder;
    // The check folder is removed first so the test shows start-up creating it. The root keeps a
    // trailing slash.
    QDir(folder.ProgramDir() + "PgmOrCdr").removeRecursively();
    InitAppGlobals({"prog"});
    EXPECT_TRUE(QDir(folder.ProgramDir() + "PgmOrCdr").exists());
    EXPECT_EQ(AppPaths.PrinterCheckRoot, folder.ProgramDir() + "PgmOrCdr/");
    EXPECT_EQ(PgmOrCdr.Section, "Section_PgmOrCdr__PrtName_UsbVidPidCheck_Res");
    EXPECT_EQ(PgmOrCdr.KeyVpid2, "Key_PgmOrCdr__PrtName_UsbVidPidCheck_Res__Vpid2");
}

TEST(HiddenModes, RealTestMarkerAndSuffix)
{
    TempProgramFolder folder;
    EXPECT_FALSE(HasRealTestMarker());
    folder.WriteFile("../marker/" + QString(RealTestMarkerName), "");
    EXPECT_TRUE(HasRealTestMarker());
    // The real-test marker on its own does not count as the debug marker.
    EXPECT_FALSE(HasDebugMarker());
    EXPECT_EQ(GetRealTestSuffix(), "(TEST_DBGF1OFREALISY)");
}
