/*
 * Tests ChooseParameterDialog, which returns a parameter-dialog type and class for a printer. It
 * works from the base model name, the shown name, a USB identity query and a firmware-version
 * check, matched against family lists from PrinterTypeList_Label.ini and from
 * MainWindowModelLists. Before each test the fixture writes a model-type file with one test model
 * per family key, then initialises the paths and loads the lists. choose() supplies query
 * callbacks that count the USB queries and record the versions asked about. The
 * OpenParameterSettings tests check that the port is opened before the chosen dialog, and that a
 * failed open is reported instead.
 */
#include "AppStartUp.h"
#include "DialogOpeners.h"
#include "MainWindowModelLists.h"
#include "ParamDialogChooser.h"
#include "RecordingDialogFactory.h"
#include "ScriptedBoxResponder.h"
#include "SelectedPrinter.h"

#include "LinkResultTexts.h"

#include <gtest/gtest.h>

namespace {
// One test model per family list of the model-type file.
const char *const FamilyListFile =
    "[ParameterSet]\r\n"
    "Kz8R_NoNetParameterSetting=,T-Kz8RNoNet,\r\n"
    "Ral5_ParameterSetting=,T-Ral5,\r\n"
    "Ral2_ParameterSetting=,T-Ral2,T-Both,\r\n"
    "Cyn1_ParameterSetting=,T-Cyn1,T-Both,\r\n"
    "Wob7_ParameterSetting=,T-Wob7,\r\n"
    "Quib_ParameterSetting=,T-Quib,\r\n"
    "Fyx3_ParameterSetting=,T-Fyx3,\r\n"
    "Fu9_ParameterSetting=,T-Fu9,\r\n"
    "Hax4_ParameterSetting=,T-Hax4,\r\n"
    "Quv_ParameterSetting=,T-Quv,\r\n"
    "Wob4_ParameterSetting=,T-Wob4,\r\n"
    "Dov3_ParameterSetting=,T-Dov3,\r\n"
    "Mib_ParameterSetting=,T-Mib,\r\n"
    "Hulv_ParameterSetting=,T-Hulv,\r\n"
    "Mib9_ParameterSetting=,T-Mib9,\r\n"
    "Hax6_ParameterSetting=,T-Hax6,\r\n"
    "Kz8R_ParameterSetting=,T-Kz8R,\r\n"
    "Sak3_ParameterSetting=,T-Sak3,\r\n"
    "Jolm_ParameterSetting=,T-Jolm,\r\n";

// Returns the text between the first and second comma, which for a list written as ",A,B," is its
// first name A.
QString first(const char *list)
{
    return QString::fromUtf8(list).section(',', 1, 1);
}

struct ChooserTest : ::testing::Test {
    ChooserTest()
    {
        // The file has to exist before the paths are set up and the lists are loaded from it, so
        // it is written first.
        folder.WriteFile("files/PrinterTypeList_Label.ini", FamilyListFile);
        InitAppPaths();
        LoadModelListsOfFiles();
    }

    // The chooser with a printer that answers as told, counting the questions.
    ParamDialogChoice choose(const QString &base, const QString &shown, const QString &usb, bool firmwareOk)
    {
        ParamChooserQueries queries;
        // Each USB identity query increments usbQueries, so a case can tell whether the chooser
        // asked the printer at all.
        queries.UsbIdentity = [&] {
            ++usbQueries;
            return usb;
        };
        // Records the version the chooser asked about and answers firmwareOk, which decides
        // between a family's two dialogs.
        queries.FirmwareCheck = [&](const QString &version) {
            versions << version;
            return firmwareOk;
        };
        return ChooseParameterDialog(base, shown, queries);
    }

    TempProgramFolder folder;
    // Counters reset by each case before it calls choose().
    int usbQueries = 0;
    QStringList versions;
};
} // namespace

TEST_F(ChooserTest, FirstMatchingRowGivesTheFamilyDialog)
{
    // Only the identity with vendor FA02 and product 9001 moves a T-Ral5 printer to the Ral2
    // dialog; the FA02/8001 and FA01/9001 rows stay on Ral5.
    const QString vendor2Pid9 = "USB\\VID_FA02&PID_9001\\0001";
    const struct Case {
        QString base, shown, usb;
        bool firmwareOk;
        int type;
        QString dialog;
        QString version; // the version the printer was asked about, if any
    } cases[] = {
        {"T-Kz8RNoNet", "x", "", true, 1, "T_frmParaSet_Kz8_Vam7", ""},
        {"T-Ral5", "x", "USB\\VID_FA02&PID_8001", true, 2, "T_frmParaSet_Ral5", ""},
        {"T-Ral5", "x", "USB\\VID_FA01&PID_9001", true, 2, "T_frmParaSet_Ral5", ""},
        {"T-Ral5", "x", vendor2Pid9, true, 3, "T_frmParaSet_Ral2", ""},
        {"T-Ral2", "x", "", true, 3, "T_frmParaSet_Ral2", ""},
        {"T-Both", "x", "", true, 3, "T_frmParaSet_Ral2", ""}, // also in Cyn1: the first row wins
        {first(MainWindowModelLists.Ral2DialogModelsA), "x", "", true, 3, "T_frmParaSet_Ral2", ""},
        {first(MainWindowModelLists.Ral2DialogModelsB), "x", "", true, 3, "T_frmParaSet_Ral2", ""},
        {"T-Cyn1", "x", "", true, 4, "T_frmParaSet_Cyn1", ""},
        {"T-Wob7", "x", "", true, 5, "T_frmParaSet_Wob7", ""},
        {"T-Quib", "x", "", true, 6, "T_frmParaSet_Quib", ""},
        {"T-Fyx3", "x", "", true, 7, "T_frmParaSet_Fyx3", ""},
        {"T-Fu9", "x", "", true, 8, "T_frmParaSet_Fu9", ""},
        {first(MainWindowModelLists.Fu9DialogModels), "x", "", true, 8, "T_frmParaSet_Fu9", ""},
        {first(MainWindowModelLists.Fu9DialogModel), "x", "", true, 8, "T_frmParaSet_Fu9", ""},
        {"T-Hax4", "x", "", true, 9, "T_frmParaSet_Hax4", ""},
        {"T-Quv", "x", "", true, 10, "T_frmParaSet_Quv", ""},
        {"T-Wob4", "x", "", true, 11, "T_frmParaSet_Wob4", ""},
        {first(MainWindowModelLists.Wob4DialogModel), "x", "", true, 11, "T_frmParaSet_Wob4", ""},
        {"T-Dov3", "x", "", true, 12, "T_frmParaSet_Dov3", "1.0.0"},
        {"T-Dov3", "x", "", false, 12, "T_frmParaSet_Dov3_Wavel", "1.0.0"},
        {"T-Mib", "x", "", true, 13, "T_frmParaSet_Mib", ""},
        {"T-Hulv", "x", "", true, 13, "T_frmParaSet_Mib", ""},
        {"T-Mib9", "x", "", true, 14, "T_frmParaSet_Mib9", ""},
        {"T-Hax6", "x", "", true, 15, "T_frmParaSet_Hax6", ""},
        {"T-Kz8R", "x", "", true, 16, "T_frmParaSet_Kz8", "1.03.0"},
        {"T-Kz8R", "x", "", false, 16, "T_frmParaSet_Kz8_Wavel", "1.03.0"},
        {"Dov3E", "x", "", true, 17, "T_frmParaSet_Dov3E", ""},
        {"T-Sak3", "x", "", true, 18, "T_frmParaSet_Sak3", "1.0.0"},
        {"T-Sak3", "x", "", false, 18, "T_frmParaSet_Sak3_Wavel", "1.0.0"},
        {"T-Jolm", "x", "", true, 19, "T_frmParaSet_Jolm", ""},
        {"x", first(MainWindowModelLists.JolmDialogShownModels), "", true, 19, "T_frmParaSet_Jolm", ""},
        // A shown name in a base-model list counts for nothing.
        {"x", "T-Cyn1", "", true, 20, "T_frmParaSet_Mib", ""},
        {"Unlisted", "Unlisted", "", true, 20, "T_frmParaSet_Mib", ""},
    };
    // Some rows match names that are not in the written file, such as Dov3E or names from
    // MainWindowModelLists, so those families also match built-in names. The shown name counts
    // only for the Jolm list, and anything unmatched falls to type 20 with the Mib dialog.
    for (const Case &c : cases) {
        // Labels each failure with the case's base name and USB identity.
        SCOPED_TRACE((c.base + " / " + c.usb).toStdString());
        usbQueries = 0;
        versions.clear();
        const ParamDialogChoice choice = choose(c.base, c.shown, c.usb, c.firmwareOk);
        EXPECT_EQ(choice.Type, c.type);
        EXPECT_EQ(DialogClassName(choice.Dialog), c.dialog);
        // The printer is asked only by the row that matched.
        EXPECT_EQ(usbQueries, c.base == "T-Ral5" ? 1 : 0);
        // An empty expected version means the firmware check must not run. The Dov3, Kz8R and Sak3
        // rows each expect exactly one check, with the version 1.0.0 or 1.03.0.
        EXPECT_EQ(versions, c.version.isEmpty() ? QStringList() : QStringList{c.version});
    }
}

TEST_F(ChooserTest, ThreeListsAreReadFromTheFileAtTheMomentOfUse)
{
    // Both lists are rewritten after the fixture has already loaded the file.
    WriteIniValue(folder.FilesDir() + "PrinterTypeList_Label.ini", "ParameterSet", "Hax4_ParameterSetting", ",T-Late,");
    WriteIniValue(folder.FilesDir() + "PrinterTypeList_Label.ini", "ParameterSet", "Cyn1_ParameterSetting", ",T-Late2,");
    // T-Late is found under Hax4 because that list is read from the file each time it is used.
    EXPECT_EQ(choose("T-Late", "x", "", true).Type, 9);
    EXPECT_EQ(choose("T-Late2", "x", "", true).Type, 20); // loaded at the first show
}

TEST(ParameterSettings, OpensThePortAndTheChosenDialog)
{
    SelectedPrinter link;
    ScriptedBoxResponder boxes;
    RecordingDialogFactory dialogs;
    link.Select("Model-R301"); // in no family list
    OpenParameterSettings(link.Hooks());
    // OpenedClasses keeps growing across calls, which is why the joined list grows in the second
    // check.
    EXPECT_EQ(dialogs.OpenedClasses().join(","), "T_frmParaSet_Mib");
    EXPECT_TRUE(link.printer.WaitForConnections(1, 3000)); // the port was opened
    // Nothing was sent for a model in no family list.
    EXPECT_EQ(link.printer.Received(), "");

    // The firmware-version rows ask the printer; one that answers gets the
    // family's other dialog.
    link.printer.SetLineReply("ZZZGETVERSION", "1");
    link.Select("Dov3");
    OpenParameterSettings(link.Hooks());
    EXPECT_EQ(dialogs.OpenedClasses().join(","), "T_frmParaSet_Mib,T_frmParaSet_Dov3_Wavel");
    EXPECT_EQ(link.ReceivedAfter(15), "ZZZGETVERSION\r\n");
    // Neither opening showed a message box.
    EXPECT_TRUE(boxes.Boxes().isEmpty());
}

TEST(ParameterSettings, AFailedOpenShowsTheCodeAndOpensNoDialog)
{
    SelectedPrinter link;
    ScriptedBoxResponder boxes;
    RecordingDialogFactory dialogs;
    link.printer.RefuseConnections(true);
    link.Select("Mib5");
    boxes.AnswerOk();
    OpenParameterSettings(link.Hooks());
    // When the port cannot be opened, the handler stops before creating any dialog.
    EXPECT_TRUE(dialogs.Opened.isEmpty());
    ASSERT_EQ(boxes.Boxes().size(), 1);
    EXPECT_EQ(boxes.Boxes()[0].kind, BoxKind::Error);
    EXPECT_EQ(boxes.Boxes()[0].title, "Error");
    EXPECT_EQ(boxes.Boxes()[0].text, "Could not open the port:3\n" + LinkResultText(3));
}
