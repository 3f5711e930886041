/*
 * Tests that start the program on a given printer list through RunningProgram and drive the main
 * window. The first test checks which function buttons each selected model shows and how the grid,
 * group box, window height and firmware buttons follow from that count. The second checks that a
 * function button sends its command to the emulated printer or opens its dialog. The third fills
 * in the printer-manage dialog while it is modal and checks that the printer is appended to
 * PrinterList.txt and selected.
 */
#include "CurrentPrinter.h"
#include "DiscoveryDialog.h"
#include "FunctionGating.h"
#include "IniFile.h"
#include "MainWindow.h"
#include "MainWindowDialogs.h"
#include "PortEnumeration.h"
#include "PrinterEmulator.h"
#include "PrinterManageDialog.h"
#include "ProgramEntry.h"
#include "RecordingDialogFactory.h"
#include "RunningProgram.h"
#include "ScriptedBoxResponder.h"
#include "TempProgramFolder.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {
// Runs an action on the next modal dialog once it is up.
void whenDialogShows(const std::function<void()> &action)
{
    // A zero-delay timer fires on the next pass of whatever event loop runs. When the caller then
    // opens a modal dialog, that is the dialog's own loop, so the action runs with the dialog
    // already up.
    QTimer::singleShot(0, action);
}
} // namespace

TEST(MainWindowFunctions, EachSelectionShowsTheModelsFunctionsInTheGrid)
{
    // The list has three records, on USB, NET and COM. Row 0 is selected at start, so the first
    // checks are about Model-R301.
    RunningProgram program("Model-R301|USB|USB||\r\nJolm1|NET|NET,127.0.0.1||\r\n"
                           "Ral2|COM|COM1,BAUDRATE_9600||\r\n");
    T_frmMain_Label &window = *program.window;
    const QStringList six = {"btnPrinterInformation", "btnPrintText",        "btnPrintConfigInfo",
                             "btnStartLearn",         "btnParameterSetting", "btnFactorySetting"};
    EXPECT_EQ(program.VisibleFunctions(), six);
    const int height = window.Button4->height();
    // btnStartLearn is the fourth visible function, so it sits in grid cell 3 (counting from
    // zero).
    EXPECT_EQ(window.btnStartLearn->pos(), GridCellPosition(3, window.btnStartLearn->width(), height));
    // The group box height is the height of a six-button grid plus a 30-pixel margin.
    EXPECT_EQ(window.gpbFunction->height(), GridHeight(6, height) + 30);
    // The window height follows the group box: its top, the grid, the quit button and 80 more
    // pixels.
    EXPECT_EQ(window.height(), window.gpbFunction->y() + GridHeight(6, height) + window.btnQuit->height() + 80);
    EXPECT_TRUE(window.btnDFU->isVisibleTo(&window));
    // The DFU button sits 10 pixels under the group box.
    EXPECT_EQ(window.btnDFU->y(), window.gpbFunction->y() + window.gpbFunction->height() + 10);

    // Row 1 (Jolm1 on NET) shows twelve functions, and the group box grows to a twelve-button
    // grid.
    program.ClickRow(1);
    EXPECT_EQ(program.VisibleFunctions().size(), 12);
    EXPECT_TRUE(window.Button4->isVisibleTo(&window));
    EXPECT_TRUE(window.btnFWAllUpdate->isVisibleTo(&window));
    EXPECT_EQ(window.gpbFunction->height(), GridHeight(12, height) + 30);

    program.ClickRow(2); // a serial printer outside the OTA models has no firmware button
    EXPECT_FALSE(window.btnDFU->isVisibleTo(&window));
    EXPECT_FALSE(window.btnFWAllUpdate->isVisibleTo(&window));
    EXPECT_FALSE(window.btnMore->isVisibleTo(&window));
}

TEST(MainWindowFunctions, AButtonRunsItsCommandAgainstThePrinter)
{
    // A model name missing from every model list still gets the basic functions, run against the
    // emulated printer.
    RunningProgram program("Unlisted|NET|NET,127.0.0.1||\r\n");
    T_frmMain_Label &window = *program.window;
    QTest::mouseClick(window.btnPrintConfigInfo, Qt::LeftButton);
    // The expected command "SELFTEST\r\n" is exactly 10 bytes, so the test waits up to 3000 ms for
    // 10 bytes to arrive.
    EXPECT_TRUE(program.printer.WaitForReceived(10, 3000));
    EXPECT_EQ(program.printer.Received(), "SELFTEST\r\n");
    // Running the command also reads the printer's protocol, and that reply is shown in the
    // protocol field.
    EXPECT_EQ(window.txtProtocolType->text(), "TSPL,ProtocolType(02_02)");

    // While this object lives, the dialogs the window opens are recorded by class name.
    RecordingDialogFactory dialogs;
    QTest::mouseClick(window.btnParameterSetting, Qt::LeftButton);
    QTest::mouseClick(window.btnPrinterInformation, Qt::LeftButton);
    EXPECT_EQ(dialogs.OpenedClasses(), QStringList({"T_frmParaSet_Mib", "T_frmPrinterInformation"}));
}

TEST(MainWindowFunctions, AddThroughTheDialogAppendsAndSelectsThePrinter)
{
    RunningProgram program("Ral2|USB|USB||\r\n");
    T_frmMain_Label &window = *program.window;
    // Discovery answers with an address, as if the user picked a row.
    struct PickingDiscovery : MainWindowDialogs {
        PickingDiscovery() { SetMainWindowDialogs(this); }
        ~PickingDiscovery() override { SetMainWindowDialogs(nullptr); }
        bool ShowDiscovery(QWidget *) override
        {
            ChosenIp = "127.0.0.1";
            return true;
        }
    } discovery;

    // This is queued before the click because mouseClick on Add does not return until the modal
    // manage dialog closes, which happens here through btnOK.
    whenDialogShows([&] {
        auto *dialog = window.findChild<T_frmPrinterManage_Label *>();
        ASSERT_NE(dialog, nullptr);
        dialog->cmbPrinterName->setCurrentIndex(dialog->cmbPrinterName->findText("Dov3"));
        const int net = dialog->cmbPortType->findText("NET");
        dialog->cmbPortType->setCurrentIndex(net);
        // setCurrentIndex alone does not emit activated, which Qt emits only for user choices. It
        // is emitted by hand so the dialog reacts as to a picked port type.
        emit dialog->cmbPortType->activated(net);
        dialog->btnIPClick();
        EXPECT_EQ(dialog->txtIPAddress->text(), "127.0.0.1");
        dialog->btnOK->click();
    });
    QTest::mouseClick(window.btnAddPrinter, Qt::LeftButton);
    // The existing line stays as it was, and the new record is appended with a trailing "0" field.
    EXPECT_EQ(ReadWholeFile(program.folder.FilesDir() + "PrinterList.txt"),
              "Ral2|USB|USB||\r\nDov3|NET|NET,127.0.0.1||0\r\n");
    EXPECT_EQ(window.lvPrinterList->topLevelItemCount(), 2);
    EXPECT_EQ(CurrentPrinter.CurrentDisplayName, "Dov3");
    EXPECT_EQ(CurrentPrinter.CurrentPort, "NET,127.0.0.1");
    // With two rows, deleting becomes possible.
    EXPECT_TRUE(window.btnDeletePrinter->isEnabled());
}
