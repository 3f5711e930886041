/*
 * Checks which function buttons GateFunctionButtons shows, and in what grid order, for a model,
 * port and feature-set modes, along with the grid geometry and the firmware buttons
 * DecideWindowButtons picks. GatingTest copies the shipped files, sets up the application paths
 * and loads the model lists, so each test starts from the shipped lists. A test can then change a
 * list before gating. shownButtons turns a gating result into one comma-joined string in grid
 * order, so a single comparison checks both which buttons are shown and their order.
 */
#include "AppStartUp.h"
#include "FunctionGating.h"
#include "LoadedModelLists.h"
#include "MainWindowModelLists.h"
#include "SelectedPrinter.h"

#include <gtest/gtest.h>

namespace {
struct GatingTest : ::testing::Test {
    GatingTest()
    {
        // The files are copied before the paths are set up and the lists loaded, since both read
        // from the temporary folder.
        folder.CopyShippedFiles();
        InitAppPaths();
        LoadModelListsOfFiles();
    }

    static QString shownButtons(const FunctionGating &gating)
    {
        QStringList names;
        // Names are taken in grid order, not declaration order, so a swapped cell makes the string
        // differ.
        for (FunctionButton button : gating.VisibleInGridOrder())
            names << FunctionButtonName(button);
        return names.join(",");
    }

    TempProgramFolder folder;
};

// The shown name defaults to the base model and the port to USB; the cases override either where
// the gating depends on it.
GatingInput model(const QString &base, const QString &port = "USB")
{
    GatingInput input;
    input.BaseModel = base;
    input.ShownName = base;
    input.Port = port;
    return input;
}

// The six buttons that most cases share; several cases extend this string or insert buttons
// between its names.
const QString Six = "btnPrinterInformation,btnPrintText,btnPrintConfigInfo,btnStartLearn,btnParameterSetting,"
                    "btnFactorySetting";
} // namespace

TEST_F(GatingTest, EachModelGetsItsFunctionsInTheFixedOrder)
{
    // Lets the shown name differ from the base model, as in the console case, where only the shown
    // name changes the result.
    auto withShown = [](GatingInput input, const QString &shown) {
        input.ShownName = shown;
        return input;
    };
    // Sets the feature-set values: a front-learn mode, a command-test mode and the developer flag.
    auto withModes = [](GatingInput input, int frontLearn, int commandTest, bool debug) {
        input.FrontLearnMode = frontLearn;
        input.CommandTestMode = commandTest;
        input.DebugMode = debug;
        return input;
    };
    const struct Case {
        const char *what;
        GatingInput input;
        QString buttons;
    } cases[] = {
        {"receipt model in no list", model("Model-R301"), Six},
        {"mobile model", model("Dov3E"), Six},
        {"label model of the Ral2 family", model("Ral2"),
         "btnPrinterInformation,btnPrintText,btnPrintConfigInfo,btnStartLearn,btnFrontLearn,btnParameterSetting,"
         "btnFactorySetting"},
        {"label model of the GDS family", model("Jolm1"),
         "btnPrinterInformation,btnPrintText,btnPrintConfigInfo,btnStartLearn,btnFrontLearn,btnParameterSetting,"
         "btnFactorySetting,Button2,Button3,Button1,btnCommandTest,Button4"},
        {"no print text, console by the compiled-in list", model("Model-L502"),
         "btnPrinterInformation,btnPrintConfigInfo,btnStartLearn,btnFrontLearn,btnParameterSetting,"
         "btnFactorySetting,Button2,Button3,btnCommandTest,Button4"},
        {"RFID model", model("Model-L110"),
         "btnPrinterInformation,btnPrintText,btnPrintConfigInfo,btnStartLearn,btnFrontLearn,btnParameterSetting,"
         "btnFactorySetting,btnCommandTest,btnRfidSet"},
        {"paper-sensor learning", model("Model-L801"),
         "btnPrinterInformation,btnPrintText,btnPrintConfigInfo,btnNoPaperLightLearn,btnHavePaperLightLearn,"
         "btnStartLearn,btnParameterSetting,btnFactorySetting"},
        {"continue learning", model("Model-L831"),
         "btnPrinterInformation,btnPrintText,btnPrintConfigInfo,btnStartLearn,btnContinueLenrn,"
         "btnParameterSetting,btnFactorySetting"},
        {"front learning by the literal list", model("Model-L833"),
         "btnPrinterInformation,btnPrintText,btnPrintConfigInfo,btnStartLearn,btnFrontLearn,btnParameterSetting,"
         "btnFactorySetting"},
        {"read IP on a network port", model("Model-L835", "NET,10.0.0.5"),
         "btnPrinterInformation,btnPrintText,btnPrintConfigInfo,btnStartLearn,btnIPMessage,btnParameterSetting,"
         "btnFactorySetting"},
        {"read IP not on USB", model("Model-L835"), Six},
        {"Wi-Fi module update", model("Model-L844"), Six + ",btnWifiFirewateDownload"},
        {"console by the base model", model("Model-L108"),
         "btnPrinterInformation,btnPrintText,btnPrintConfigInfo,btnStartLearn,btnFrontLearn,btnParameterSetting,"
         "btnFactorySetting,btnCommandTest"},
        {"no console for a shown name of the eight", withShown(model("Model-L108"), "Model-L836"),
         "btnPrinterInformation,btnPrintText,btnPrintConfigInfo,btnStartLearn,btnFrontLearn,btnParameterSetting,"
         "btnFactorySetting"},
        {"feature set hides front learning", withModes(model("Ral2"), 2, 0, false),
         "btnPrinterInformation,btnPrintText,btnPrintConfigInfo,btnStartLearn,btnParameterSetting,"
         "btnFactorySetting"},
        {"feature set shows both", withModes(model("Model-R301"), 1, 1, false),
         "btnPrinterInformation,btnPrintText,btnPrintConfigInfo,btnStartLearn,btnFrontLearn,btnParameterSetting,"
         "btnFactorySetting,btnCommandTest"},
        {"developer mode", withModes(model("Model-R301"), 0, 0, true), Six + ",btnAdvancedSettings"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const FunctionGating gating = GateFunctionButtons(c.input);
        EXPECT_EQ(shownButtons(gating).toStdString(), c.buttons.toStdString());
        // The grid count equals the number of shown names, which is one more than the number of
        // commas.
        EXPECT_EQ(gating.GridCount, c.buttons.count(',') + 1);
        EXPECT_TRUE(gating.SystemPageVisible);
    }
}

TEST_F(GatingTest, InDeveloperModeTheAdvancedSettingsTakeASecondCell)
{
    // Putting Model-R301 on the FTN_AdvancedSettings_0 list gives it the advanced settings at cell
    // 6. In developer mode the grid grows to 8 cells while seven names are shown, with that button
    // at cell 7.
    SetParamSetList("FTN_AdvancedSettings_0", ",Model-R301,");
    GatingInput input = model("Model-R301");
    EXPECT_EQ(GateFunctionButtons(input).Of(FunctionButton::btnAdvancedSettings).Cell, 6);
    input.DebugMode = true;
    const FunctionGating gating = GateFunctionButtons(input);
    EXPECT_EQ(gating.GridCount, 8);
    EXPECT_EQ(gating.Of(FunctionButton::btnAdvancedSettings).Cell, 7);
    EXPECT_EQ(shownButtons(gating), Six + ",btnAdvancedSettings");
}

TEST_F(GatingTest, ListsReadNowAndTheSystemPage)
{
    // The ini is written after the fixture loaded the lists, yet gating sees the new entries, so
    // these lists are read at gating time.
    WriteIniValue(folder.FilesDir() + "PrinterTypeList_Label.ini", "ParameterSet", "HaveScanTest", ",Model-R301,");
    WriteIniValue(folder.FilesDir() + "PrinterTypeList_Label.ini", "ParameterSet", "IsbtnPrinterStatus", ",Model-R301,");
    EXPECT_EQ(shownButtons(GateFunctionButtons(model("Model-R301"))), Six + ",Button4,btnScanTest");
    // Model-L811 is the case whose system page is hidden.
    EXPECT_FALSE(GateFunctionButtons(model("Model-L811")).SystemPageVisible);
}

TEST(GridGeometry, TwoColumnsRowByRow)
{
    // Cells run two to a row: with 100 as the second argument, cell 0 sits at x 33 and cell 1 at x
    // 166, and rows are 44 apart below the offset 25. Cell 6 is thus in the fourth row at y 3 * 44
    // + 25.
    EXPECT_EQ(GridCellPosition(0, 100, 25), QPoint(33, 25));
    EXPECT_EQ(GridCellPosition(1, 100, 25), QPoint(166, 25));
    EXPECT_EQ(GridCellPosition(6, 100, 25), QPoint(33, 3 * 44 + 25)); // the seventh alone in row 4
    // Seven or eight cells both need four rows of 44; zero cells give a height of 0.
    EXPECT_EQ(GridHeight(7, 25), 4 * 44);
    EXPECT_EQ(GridHeight(8, 25), 4 * 44);
    EXPECT_EQ(GridHeight(0, 25), 0);
}

TEST(WindowButtons, FirmwareButtonsByPortAndModel)
{
    // Takes the first name of the compiled-in over-the-air list; section(',', 1, 1) skips the
    // empty field before the list's leading comma.
    const QString ota = QString::fromUtf8(MainWindowModelLists.OtaModels).section(',', 1, 1);
    const struct {
        QString shown, port;
        bool dfu, batch;
    } cases[] = {
        {"Ral2", "USB", true, false},
        {"Ral2", "COM1,BAUDRATE_9600", false, false},
        {ota, "COM1,BAUDRATE_9600", true, false},
        {"Jolm1", "NET,10.0.0.5", true, true},
        {"Quv1", "NET,10.0.0.5", true, true},
        {"Jolm1", "USB", true, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE((c.shown + " " + c.port).toStdString());
        GatingInput input = model(c.shown, c.port);
        const WindowButtons buttons = DecideWindowButtons(input);
        EXPECT_EQ(buttons.DfuVisible, c.dfu);
        EXPECT_EQ(buttons.FwAllUpdateVisible, c.batch);
        EXPECT_FALSE(buttons.MoreVisible);
    }
    GatingInput developer = model("Ral2");
    developer.DebugMode = true;
    // Developer mode shows the More button and the test menu; in every other case More stays
    // hidden.
    EXPECT_TRUE(DecideWindowButtons(developer).MoreVisible);
    EXPECT_TRUE(DecideWindowButtons(developer).TestMenuVisible);
}
