/*
 * Checks what the firmware update button does for each kind of model: it sends an update-mode
 * command over one connection and then starts the updater in FWUpdate/, or it opens a dialog, or
 * it reports an error and starts nothing. HandOver joins a selected emulator printer to an
 * executable updater script, an extra model-list entry, a recording dialog factory and a recording
 * launcher. Each test builds a fresh HandOver and clicks through Hooks(). It then compares the
 * bytes the emulator received, the connections it saw, the dialogs opened, the programs started
 * and the boxes shown. TestClock and FakeLinkLibrary expose the sleeps, event pumps and link calls
 * of the exchange.
 */
#include "FakeLinkLibrary.h"
#include "FirmwareHandOver.h"
#include "FirmwareProtocols.h"
#include "LinkResults.h"
#include "MainWindow.h"
#include "MainWindowModelLists.h"
#include "ProcessLauncher.h"
#include "ProgramEntry.h"
#include "RecordingDialogFactory.h"
#include "ScriptedBoxResponder.h"
#include "SelectedPrinter.h"
#include "TestClock.h"

#include <QDialog>
#include <QFile>
#include <QPushButton>
#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {
// Records the programs it is asked to start; starts nothing. OnStart runs at
// the moment of a start, to see what had happened before it.
struct RecordingLauncher : ProcessLauncher {
    // The constructor registers this object as the process launcher and the destructor unregisters
    // it, so it must live at least as long as any click that can start a program.
    RecordingLauncher() { SetProcessLauncher(this); }
    ~RecordingLauncher() override { SetProcessLauncher(nullptr); }
    bool Start(const QString &absolutePath) override
    {
        // The path is recorded before OnStart runs, and Start always returns true, so the code
        // under test sees every start succeed.
        Started << absolutePath;
        if (OnStart)
            OnStart();
        return true;
    }
    QStringList Started;
    std::function<void()> OnStart;
};

// The getval frame the update-method query sends, used as the expected start of the bytes the
// printer receives.
const std::string UpdateMethodFrame = Prefix + "getval \"update_method\"\r\n";
const QString OtaDialog = "TfrmDFU_Dov3E";
const QString Chooser = "TfrmDownFirmwareSelType";

// A printer of the emulator, an updater in FWUpdate/, a recording launcher
// and dialog factory, and the boxes answered with OK.
struct HandOver : SelectedPrinter {
    HandOver()
    {
        // A shell script with the owner execute bit, so the updater check passes; the tests that
        // remove or rewrite it reach the error path.
        flashkin = folder.WriteFile("FWUpdate/Flashkin", "#!/bin/sh\n");
        QFile::setPermissions(flashkin, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // Models of the update-mode command that nothing else claims.
        WriteIniValue(folder.FilesDir() + "PrinterTypeList_Label.ini", "ParameterSet", "Ral2_DfuMode", ",Model-T1,");
        // The model lists are reloaded after the ini write so Model-T1 joins Ral2_DfuMode; done
        // before the firmware protocols are added to the emulator.
        LoadModelListsOfFiles();
        emulator::AddFirmwareProtocols(printer);
    }

    void Click(const QString &model)
    {
        Select(model);
        // Logs are cleared after Select, so the received bytes and connections hold only what the
        // click caused.
        printer.ClearLogs();
        btnDFUClick(Hooks());
    }

    void Answer(const char *method)
    {
        // Sets the variable the emulator returns to getval "update_method".
        printer.WithState([method](emulator::EmulatorState &state) { state.variables["update_method"] = method; });
    }

    // The chooser answers OK with a method, or Cancel.
    void Choose(const QString &code)
    {
        // Only the chooser is rejected, and only when the code is empty; every other dialog is
        // accepted. Choose("") therefore cancels the chooser but would still accept an
        // over-the-air dialog.
        dialogs.Action = [code](DialogId id) {
            return id == DialogId::DownFirmwareSelType && code.isEmpty() ? QDialog::Rejected : QDialog::Accepted;
        };
        // Every dialog hands back the same code, which the click reads as the chosen method.
        dialogs.HandBack = [code](DialogId) { return DialogOutcome{code}; };
    }

    QString flashkin;
    RecordingDialogFactory dialogs;
    RecordingLauncher launcher;
};

// Prefixing each text with its kind lets one list comparison check both kind and text.
QStringList boxTexts(const ScriptedBoxResponder &boxes)
{
    QStringList texts;
    for (const RecordedBox &box : boxes.Boxes())
        texts << (box.kind == BoxKind::Error ? "error:" : "other:") + box.text;
    return texts;
}
} // namespace

TEST(FirmwareHandOver, TheUpdateModeCommandLeavesOnOneConnectionBeforeTheUpdaterStarts)
{
    // The DFUWithoutCMD case expects no bytes and no connection, yet the updater is still started.
    const struct {
        const char *what;
        QString model;
        std::string bytes;
        int connections;
    } cases[] = {
        {"a model of Ral2_DfuMode", "Model-T1", std::string("\x1D\x75\x55\xAA", 4), 1},
        {"any other model", "Unlisted", "ZZZDFUMODE\r\n", 1},
        {"a model of DFUWithoutCMD", "Model-M611", "", 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        HandOver handOver;
        ScriptedBoxResponder boxes;
        handOver.Click(c.model);

        // For the empty case this expects nothing to have been received.
        EXPECT_EQ(handOver.ReceivedAfter(c.bytes.size()), c.bytes);
        EXPECT_TRUE(AllConnectionsClosed(handOver.printer));
        EXPECT_EQ(static_cast<int>(handOver.printer.Connections().size()), c.connections);
        EXPECT_EQ(handOver.launcher.Started, QStringList{handOver.flashkin});
        EXPECT_TRUE(handOver.dialogs.Opened.isEmpty());
        bool updateMode = false;
        handOver.printer.WithState([&](emulator::EmulatorState &state) { updateMode = state.firmware.updateMode; });
        // The emulator enters update mode only when a command was actually sent.
        EXPECT_EQ(updateMode, !c.bytes.empty());
        EXPECT_TRUE(boxes.Boxes().isEmpty());
    }
}

TEST(FirmwareHandOver, APrinterThatCannotBeReachedOrAMissingUpdaterGivesAnErrorAndNoStart)
{
    {
        HandOver handOver;
        // With connections refused the click shows a single error box starting with "Could not
        // open the port:3", and nothing is launched.
        handOver.printer.RefuseConnections(true);
        ScriptedBoxResponder boxes;
        boxes.AnswerOk();
        handOver.Click("Unlisted");
        ASSERT_EQ(boxes.Boxes().size(), 1);
        EXPECT_TRUE(boxes.Boxes()[0].text.startsWith("Could not open the port:3")) << boxes.Boxes()[0].text.toStdString();
        EXPECT_EQ(boxes.Boxes()[0].kind, BoxKind::Error);
        EXPECT_TRUE(handOver.launcher.Started.isEmpty());
    }
    // The updater is checked before the printer is put into its update
    // mode: without it the printer is left as it was.
    for (const char *model : {"Model-M611", "Model-T1", "Unlisted"}) {
        for (bool present : {false, true}) {
            // "present" means the file exists but lacks the execute bit; otherwise it is missing.
            SCOPED_TRACE(std::string(model) + (present ? " not executable" : " missing"));
            HandOver handOver;
            QFile::remove(handOver.flashkin);
            if (present) // there, but not executable
                handOver.folder.WriteFile("FWUpdate/Flashkin", "data");
            ScriptedBoxResponder boxes;
            boxes.AnswerOk();
            handOver.Click(model);
            EXPECT_EQ(boxTexts(boxes), QStringList{"error:The firmware update program is missing or could not be "
                                                   "started:\n" + handOver.flashkin});
            EXPECT_TRUE(handOver.launcher.Started.isEmpty());
            // No connection at all shows the updater is checked before any exchange with the
            // printer.
            EXPECT_TRUE(handOver.printer.Connections().empty());
            bool updateMode = true;
            handOver.printer.WithState([&](emulator::EmulatorState &state) { updateMode = state.firmware.updateMode; });
            EXPECT_FALSE(updateMode);
        }
    }
}

TEST(FirmwareHandOver, TheUpdaterStartsRightAfterTheCommandWithNoWaitBetween)
{
    const struct {
        QString model;
        QByteArray command;
    } cases[] = {
        {"Model-T1", QByteArray("\x1D\x75\x55\xAA", 4)}, // Ral2_DfuMode
        {"Unlisted", "ZZZDFUMODE\r\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.model.toStdString());
        HandOver handOver;
        handOver.Select(c.model);
        // The fake link library records its calls; the handle just created is NextHandle - 1 and
        // is used to build the expected call names.
        FakeLinkLibrary tspl(LinkLanguage::Tspl);
        CurrentPrinter.LastPortResult = TsplPrinterCreate("Kel5");
        const int handle = tspl.NextHandle - 1;
        TestClock clock;
        QStringList callsAtStart;
        // Snapshots the call log at the moment of the start, so later comparisons can prove that
        // the command and the close came first.
        handOver.launcher.OnStart = [&] { callsAtStart = tspl.Calls(); };
        ScriptedBoxResponder boxes;
        btnDFUClick({});

        // Open, the command in one write, close, and only then the start.
        const QString h = QString::number(handle);
        // The expected tail: one open, a single write of the whole command's length, one close,
        // all on the same handle.
        const QString exchange = "PortOpen(" + h + ",NET,127.0.0.1) WriteData(" + h + "," +
                                 QString::number(c.command.size()) + ") PortClose(" + h + ")";
        EXPECT_TRUE(callsAtStart.join(' ').endsWith(exchange)) << callsAtStart.join(' ').toStdString();
        // Equal logs mean no link call happened after the updater started.
        EXPECT_EQ(tspl.Calls().join(' '), callsAtStart.join(' '));
        EXPECT_EQ(tspl.Written(), c.command);
        EXPECT_EQ(handOver.launcher.Started, QStringList{handOver.flashkin});
        // Neither a sleep nor an event pump occurs anywhere in the click.
        EXPECT_EQ(clock.Sleeps(), QList<int>());
        EXPECT_EQ(clock.Pumps(), QList<int>());
        EXPECT_TRUE(boxes.Boxes().isEmpty());
    }
}

TEST(FirmwareHandOver, TheMethodThePrinterNamesIsPresetAndTheChoiceDecides)
{
    const struct {
        const char *what;
        const char *answer;
        QString choice; // empty: Cancel
        QString preset;
        QStringList dialogs;
        std::string afterQuery; // bytes after the getval frame
        bool launched;
    } cases[] = {
        {"bin in any case, BIN chosen", "bin", "BIN 01", "BIN 01", {Chooser, OtaDialog}, "", false},
        {"DFU, DFU chosen", "DFU", "DFU 01", "DFU 01", {Chooser}, std::string("\x1D\x75\x55\xAA", 4), true},
        {"an unknown answer presets nothing", "USB", "DFU 01", "", {Chooser}, std::string("\x1D\x75\x55\xAA", 4),
         true},
        {"cancelled", "DFU", "", "DFU 01", {Chooser}, "", false},
    };
    // Ral2 first queries its update method, so each case expects the getval frame, then the
    // command only if DFU was chosen.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        HandOver handOver;
        ScriptedBoxResponder boxes;
        TestClock clock(200); // the answer is read after a real 200 ms
        handOver.Answer(c.answer);
        handOver.Choose(c.choice);
        handOver.Click("Ral2"); // asks for its update method; in Ral2_DfuMode
        // Exactly one 200 ms sleep, between the getval and the read of its answer.
        EXPECT_EQ(clock.Sleeps(), QList<int>{200});
        EXPECT_EQ(clock.Pumps(), QList<int>());

        const std::string expected = UpdateMethodFrame + c.afterQuery;
        EXPECT_EQ(handOver.ReceivedAfter(expected.size()), expected);
        // A 100 ms wait for one more byte must fail, so nothing follows the expected bytes.
        EXPECT_FALSE(handOver.printer.WaitForReceived(expected.size() + 1, 100));
        EXPECT_TRUE(AllConnectionsClosed(handOver.printer));
        EXPECT_EQ(handOver.dialogs.OpenedClasses(), c.dialogs);
        // value(0) gives an empty setup if no dialog was set up, rather than indexing past the
        // end.
        EXPECT_EQ(handOver.dialogs.Setups.value(0).PresetMethod, c.preset);
        // Choosing BIN opens the over-the-air dialog without a start; cancelling opens nothing
        // after the chooser and starts nothing.
        EXPECT_EQ(handOver.launcher.Started.size(), c.launched ? 1 : 0);
    }
}

TEST(FirmwareHandOver, ModelListsChooseTheDialogWithoutAnExchange)
{
    const struct {
        const char *what;
        QString model;
        QString dialog;
    } cases[] = {
        {"the nineteen over-the-air models", "Model-L847", OtaDialog},
        {"the four over-the-air models", "Model-L358", OtaDialog},
        {"a model of IsbtnGDL", "Jolm1", "TfrmGDL"},
    };
    // Models chosen by list alone open their dialog without a connection or a start.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        HandOver handOver;
        ScriptedBoxResponder boxes;
        handOver.Click(c.model);
        EXPECT_EQ(handOver.dialogs.OpenedClasses(), QStringList{c.dialog});
        EXPECT_TRUE(handOver.printer.Connections().empty());
        EXPECT_TRUE(handOver.launcher.Started.isEmpty());
    }

    HandOver handOver;
    // These two buttons open the over-the-air dialog and TForm11 without any model check; the
    // over-the-air dialog from the Wi-Fi button gets Mode 1.
    btnWifiFirewateDownloadClick(handOver.Hooks());
    btnFWAllUpdateClick(handOver.Hooks());
    EXPECT_EQ(handOver.dialogs.OpenedClasses(), QStringList({OtaDialog, "TForm11"}));
    EXPECT_EQ(handOver.dialogs.Setups[0].Mode, 1);
    EXPECT_TRUE(handOver.printer.Connections().empty());
}

TEST(FirmwareHandOver, TheUsbIdentityDecidesForTheNineModels)
{
    const struct {
        QByteArray identity;
        QStringList dialogs;
        QByteArray written;
    } cases[] = {
        {"VID_FA02&PID_9008", {OtaDialog}, ""},
        {"VID_FA02&PID_4011", {}, "ZZZDFUMODE\r\n"},
        {"", {}, "ZZZDFUMODE\r\n"},
    };
    // For these models the USB identity decides: VID_FA02&PID_9008 opens the over-the-air dialog,
    // while another product id or an empty identity sends the command and starts the updater.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.identity.toStdString());
        HandOver handOver;
        handOver.Select("Model-L349");
        FakeLinkLibrary tspl(LinkLanguage::Tspl);
        tspl.SetVidPidBytes(c.identity);
        CurrentPrinter.LastPortResult = TsplPrinterCreate("Kel5");
        ScriptedBoxResponder boxes;
        btnDFUClick({});
        EXPECT_EQ(handOver.dialogs.OpenedClasses(), c.dialogs);
        EXPECT_EQ(tspl.Written(), c.written);
        // A start is expected exactly when the command was written.
        EXPECT_EQ(handOver.launcher.Started.size(), c.written.isEmpty() ? 0 : 1);
    }
}

TEST(FirmwareHandOver, TheUpdateMethodQueryClosesThePortAfterEitherAcceptedOpen)
{
    // Open results 0 and 5 are both accepted; two results are queued because a 5 is retried once.
    for (int openResult : {0, 5}) {
        SCOPED_TRACE(openResult);
        HandOver handOver;
        handOver.Select("Ral2");
        FakeLinkLibrary tspl(LinkLanguage::Tspl);
        CurrentPrinter.LastPortResult = TsplPrinterCreate("Kel5");
        tspl.QueueResult("PortOpen", openResult);
        tspl.QueueResult("PortOpen", openResult); // 5 is retried once
        tspl.QueueRead("BIN");
        QString method;
        QString error;
        TestClock clock;
        GetUpdateMethod(true, method, error);
        EXPECT_EQ(method, "BIN");
        EXPECT_TRUE(error.isEmpty());
        EXPECT_EQ(clock.Sleeps(), QList<int>{200}); // the answer is read 200 ms after the getval
        // Whichever open was accepted, the query ends by closing the handle it opened.
        EXPECT_EQ(tspl.Calls().last(), "PortClose(" + QString::number(tspl.NextHandle - 1) + ")");
    }
}

// Runs the real window with shipped files and a printer list naming Model-L847 on NET. The inner
// scope destroys the window before ProgramTearDown.
TEST(FirmwareHandOver, TheWindowsFirmwareButtonsRunTheHandOver)
{
    TempProgramFolder folder;
    folder.CopyShippedFiles();
    folder.WriteFile("files/PrinterList.txt", "Model-L847|NET|NET,127.0.0.1||\r\n");
    const QStringList arguments = {"TarqUtilityLabel", "-EN"};
    ProgramSetUp(arguments);
    {
        T_frmMain_Label window(arguments);
        window.show();
        RecordingDialogFactory dialogs;
        ScriptedBoxResponder boxes;
        window.btnDFU->click();
        window.btnWifiFirewateDownload->click();
        window.btnFWAllUpdate->click();
        EXPECT_EQ(dialogs.OpenedClasses(), QStringList({OtaDialog, OtaDialog, "TForm11"}));
        // Setups[1] is the dialog from the Wi-Fi button, opened in Mode 1.
        EXPECT_EQ(dialogs.Setups[1].Mode, 1);
    }
    ProgramTearDown();
}
