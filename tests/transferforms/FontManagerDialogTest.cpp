/*
 * Runs the font manager dialog (TfrmDLF) on an emulated printer. Each test checks an action's
 * exact bytes, the stored result, the rows shown, the waits and boxes recorded, and the session
 * flag. FontManager starts on Model-L900, where the dialog talks in do/getval frames and block
 * packets to the file store. Emulate switches to Model-L401 and sets "ppl", after which TSPL, ZPL
 * or DPL commands are sent instead. Emulate and setState come before Open whenever the first list
 * should see them. Most tests clear the logs, click, wait until the dialog is idle and compare
 * what arrived after that point.
 */
#include "FormDLF.h"

#include "ClippedTexts.h"
#include "DialogFactory.h"
#include "DialogOnEmulator.h"
#include "FormDLUF.h"
#include "IniFile.h"
#include "TransferFormDialogs.h"
#include "TransferTestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {
// This is the block-packet size, used to size fonts that span more than one packet.
constexpr int P = BlockPacketSize;

// The capacity query's frames (the emulation answer first).
std::string capacityFrames()
{
    // Every refresh after a download or a delete-all ends with these three frames.
    return Frame("getval \"ppl\"") + Frame("getval \"use_capacity\"") + Frame("getval \"remain_capacity\"");
}

// The font manager on an emulated printer.
struct FontManager : DialogOnEmulator<TfrmDLF> {
    FontManager()
    {
        // On this model the dialog uses the file-store frames and packets, as the tests that never
        // call Emulate show.
        CurrentPrinter.CurrentModel = "Model-L900";
        CurrentPrinter.CurrentDisplayName = "Model-L900";
    }
    // A model of the emulation lists answering "ppl" (and "control_codes").
    void Emulate(const char *ppl, const char *codes = "standard")
    {
        // Must run before Open, since the dialog asks for these while opening; the DPL test finds
        // the control_codes query among the opening bytes.
        CurrentPrinter.CurrentModel = "Model-L401";
        CurrentPrinter.CurrentDisplayName = "Model-L401";
        printer.WithState([&](emulator::EmulatorState &s) {
            s.variables["ppl"] = ppl;
            s.variables["control_codes"] = codes;
        });
    }
    QTreeWidget *fonts() const { return control<QTreeWidget>("lvFonts"); }
    // Joins the storage column and the name column with "|", in display order.
    QStringList rows() const
    {
        QStringList texts;
        for (int i = 0; i < fonts()->topLevelItemCount(); ++i)
            texts << fonts()->topLevelItem(i)->text(0) + "|" + fonts()->topLevelItem(i)->text(1);
        return texts;
    }
    void selectRow(const QString &name)
    {
        // The match is exact and only on the name column; a failed ASSERT returns only from this
        // helper.
        const QList<QTreeWidgetItem *> found = fonts()->findItems(name, Qt::MatchExactly, 1);
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        fonts()->setCurrentItem(found[0]);
    }
    void download(const QString &name, const QByteArray &bytes)
    {
        // The file is written to the temporary folder and accepted before the download button is
        // pressed.
        dialog->AcceptChosenFile(folder.WriteFile(name, bytes));
        button("btnDLFont")->click();
    }
    bool waitUntilIdle(int timeoutMs = 20000)
    {
        // Idle means nothing is being sent and delete-all is enabled again, which the dialog
        // allows only after a transfer's end has been handled. The default limit is 20 s.
        return QTest::qWaitFor([&] { return !dialog->IsSending() && button("btnDeleteAllFont")->isEnabled(); },
                               timeoutMs);
    }
    void setState(const std::function<void(emulator::EmulatorState &)> &change) { printer.WithState(change); }
};
} // namespace

TEST(FontManagerDialog, TheProgramsFactoryMakesTheFontAndUserFontDialogs)
{
    TempProgramFolder folder;
    // Registration comes before Make. The objectName checks show that each made dialog carries its
    // class name.
    RegisterTransferFormDialogs();
    std::unique_ptr<QDialog> fonts(ProgramDialogFactory::Make(DialogId::FontManager, nullptr, {}));
    std::unique_ptr<QDialog> userFont(ProgramDialogFactory::Make(DialogId::DownloadUserFont, nullptr, {}));
    EXPECT_NE(dynamic_cast<TfrmDLF *>(fonts.get()), nullptr);
    EXPECT_NE(dynamic_cast<TfrmDLUF *>(userFont.get()), nullptr);
    EXPECT_EQ(fonts->objectName(), "TfrmDLF");
    EXPECT_EQ(userFont->objectName(), "TfrmDLUF");
}

TEST(FontManagerDialog, AFontTravelsInPacketsWithTheFontManagersPausesAndTheListIsReadAfterwards)
{
    FontManager manager;
    manager.setState([](emulator::EmulatorState &s) { s.fileStore.files["fonts"]["R_rom.ttf"] = "rom"; });
    manager.Open();
    // The opening list shows R_rom.ttf under Internal memory.
    EXPECT_EQ(manager.rows(), QStringList({"Internal memory|rom.ttf"}));
    EXPECT_EQ(CmdSessionFlag, 0) << "the show closes its session";
    // Each ack comes late, so the sender's second try (after its pause) finds it.
    manager.setState([](emulator::EmulatorState &s) { s.fileStore.ackIdleMs = 600; });
    TestClock clock(700);
    // P + 476 bytes fill one whole packet and part of a second.
    const QByteArray font = TestFileOf(P + 476);
    manager.printer.ClearLogs();
    manager.boxes.AnswerOk();
    manager.download("a.ttf", font);
    EXPECT_EQ(manager.button("btnDLFont")->text(), "Cancel");
    // Delete-all stays disabled while the transfer runs, so no second exchange can start.
    EXPECT_FALSE(manager.button("btnDeleteAllFont")->isEnabled()) << "no second exchange during the transfer";
    ASSERT_TRUE(manager.waitUntilIdle());

    std::string packets;
    // Packets 0 and 1 of the font, each padded the way the thread sender pads it.
    for (int k = 0; k < 2; ++k)
        packets += BuildBlockPacket(font, k, P, ThreadSenderPadding).toStdString();
    // The expected bytes are the download frame with the E_ name, the two packets, the fonts list
    // query, then the capacity frames.
    const std::string expected = Frame("do \"download\" \"fonts\" \"E_a.ttf\"") + packets + Frame("getval \"fonts\"") +
                                 capacityFrames();
    EXPECT_EQ(manager.ReceivedAfter(expected.size()), expected);
    EXPECT_EQ(manager.State().fileStore.files.at("fonts").at("E_a.ttf"), font.toStdString());
    // The sender: 200 ms before each ack, 300 ms before its second try,
    // 2000 ms after the last packet; then the refresh's four getval replies
    // (fonts, ppl and the two capacities), 100 ms each.
    EXPECT_EQ(clock.Sleeps(), QList<int>({200, 300, 200, 300, 2000, 100, 100, 100, 100}));
    ASSERT_EQ(manager.boxes.Boxes().size(), 1);
    ExpectBox(manager.boxes.Boxes()[0], BoxKind::Information, MessageTitle(), "Download finished");
    // The new font shows as Extended memory because of its E_ prefix, and the ROM font stays
    // Internal.
    EXPECT_EQ(manager.rows(), QStringList({"Extended memory|a.ttf", "Internal memory|rom.ttf"}));
    EXPECT_EQ(manager.button("btnDLFont")->text(), "Download");
    EXPECT_EQ(manager.control<QLabel>("Label2")->text(), " KB / 2 KB");
    // The progress bar ends at 2, matching the two packets sent.
    EXPECT_EQ(manager.control<QProgressBar>("proDLFont")->value(), 2);
    EXPECT_EQ(CmdSessionFlag, 0);
}

TEST(FontManagerDialog, DeletesWaitForOkAndTheTestPrintTakesTheJobOfTheProtocolType)
{
    // 255 euro signs, three UTF-8 bytes each, make a long test text with no ASCII.
    const QString text(255, QChar(0x20AC));
    const std::string utf8 = text.toUtf8().toStdString();
    struct Case {
        int protocolType;
        bool quv1Model;
        std::string job;
    };
    // Protocol type 1 gives a TSPL TEXT job, and type 4 a ZPL job naming E_e.ttf. A model listed
    // under Quv1_PrintFontText instead gets ^CI28 and the E: drive form.
    const Case cases[] = {
        {1, false, "SIZE 30 mm,30 mm\r\nCLS\r\nTEXT 10,10,\"e.ttf\",0,48,48,\"" + utf8 + "\"\r\nPRINT 1,1\r\n"},
        {4, false, "^XA\r\n^A@N,50,50,E_e.ttf\r\n^FO100,100\r\n^FD" + utf8 + "^FS\r\n^XZ\r\n"},
        {4, true, "^XA\r\n^CI28\r\n^FO50,50\r\n^A@N,40,40,E:e.ttf\r\n^FD" + utf8 + "^FS\r\n^XZ\r\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.protocolType);
        FontManager manager;
        CurrentPrinter.CurrentProtocolType = c.protocolType;
        // The ini value lists Model-L900 between commas.
        if (c.quv1Model)
            WriteIniValue(manager.folder.FilesDir() + AppPaths.ModelTypeIniName, "ParameterSet", "Quv1_PrintFontText",
                          ",Model-L900,");
        manager.setState([](emulator::EmulatorState &s) {
            s.fileStore.files["fonts"]["R_r.ttf"] = "r";
            s.fileStore.files["fonts"]["E_e.ttf"] = "e";
        });
        manager.Open();
        manager.selectRow("r.ttf");
        manager.printer.ClearLogs();
        // Deleting the internal font sends its R_ name. The row goes only after the delete is
        // answered, and the store records that one delete.
        manager.button("btnDeleteCurFont")->click();
        const std::string deleted = Frame("do \"delete\" \"fonts\" \"R_r.ttf\"");
        EXPECT_EQ(manager.receivedFor(deleted), deleted);
        EXPECT_EQ(manager.rows(), QStringList({"Extended memory|e.ttf"}));
        EXPECT_EQ(manager.State().fileStore.deletes, std::vector<std::string>({"fonts R_r.ttf"}));

        manager.selectRow("e.ttf");
        manager.control<QLineEdit>("rtTestText")->setText(text);
        // Ticking the language box selects UTF-8, so the text goes out as UTF-8 bytes.
        manager.control<QCheckBox>("cbxLanguage")->click();
        EXPECT_EQ(manager.control<QComboBox>("cmbInternationalCharacter")->currentText(), "UTF-8");
        manager.printer.ClearLogs();
        ASSERT_TRUE(manager.button("btnTestFont")->isEnabled());
        manager.button("btnTestFont")->click();
        EXPECT_EQ(manager.ReceivedAfter(c.job.size()), c.job);
        EXPECT_TRUE(manager.boxes.Boxes().isEmpty());
        EXPECT_EQ(CmdSessionFlag, 0);
    }
}

TEST(FontManagerDialog, ATestTextCanNeitherCloseItsFieldNorStartACommand)
{
    struct Case {
        int protocolType;
        QString text;
        std::string job; // empty: refused with the box
    };
    // In TSPL each quote becomes \[\"] and the CR LF is dropped, so the text can neither close its
    // string nor add a line. In ZPL a ^ or ~ refuses the whole text with a box.
    const Case cases[] = {
        {1, "say \"hi\"\r\nPRINT 9",
         "SIZE 30 mm,30 mm\r\nCLS\r\nTEXT 10,10,\"e.ttf\",0,48,48,\"say \\[\"]hi\\[\"]PRINT 9\"\r\nPRINT 1,1\r\n"},
        {4, "50^FS^XZ~JR", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.protocolType);
        FontManager manager;
        CurrentPrinter.CurrentProtocolType = c.protocolType;
        manager.setState([](emulator::EmulatorState &s) { s.fileStore.files["fonts"]["E_e.ttf"] = "e"; });
        manager.Open();
        manager.selectRow("e.ttf");
        manager.control<QLineEdit>("rtTestText")->setText(c.text);
        manager.printer.ClearLogs();
        if (c.job.empty())
            manager.boxes.AnswerOk();
        manager.button("btnTestFont")->click();
        if (c.job.empty()) {
            ASSERT_EQ(manager.boxes.Boxes().size(), 1);
            ExpectBox(manager.boxes.Boxes()[0], BoxKind::Error, ErrorTitle(),
                      "The test text may not hold ^ or ~: on this printer they start a command.");
            // After a refusal, nothing may arrive within 300 ms.
            EXPECT_FALSE(QTest::qWaitFor([&] { return !manager.printer.Received().empty(); }, 300));
        } else {
            EXPECT_EQ(manager.ReceivedAfter(c.job.size()), c.job);
            EXPECT_TRUE(manager.boxes.Boxes().isEmpty());
        }
        EXPECT_EQ(CmdSessionFlag, 0);
    }
}

TEST(FontManagerDialog, DeleteAllDeletesEveryRowThenReadsTheCapacity)
{
    FontManager manager;
    manager.setState([](emulator::EmulatorState &s) {
        s.fileStore.files["fonts"]["R_r.ttf"] = "r";
        s.fileStore.files["fonts"]["E_e.ttf"] = "e";
    });
    manager.Open();
    const QString spaceBefore = manager.control<QLabel>("lblSpace_Font")->text();
    manager.printer.ClearLogs();
    manager.button("btnDeleteAllFont")->click();
    // The deletes follow the rows' order, E_e before R_r, and the capacity frames then refresh the
    // free space.
    const std::string expected = Frame("do \"delete\" \"fonts\" \"E_e.ttf\"") +
                                 Frame("do \"delete\" \"fonts\" \"R_r.ttf\"") + capacityFrames();
    EXPECT_EQ(manager.ReceivedAfter(expected.size()), expected);
    EXPECT_EQ(manager.State().fileStore.deletes, std::vector<std::string>({"fonts E_e.ttf", "fonts R_r.ttf"}));
    EXPECT_TRUE(manager.rows().isEmpty());
    EXPECT_NE(manager.control<QLabel>("lblSpace_Font")->text(), spaceBefore) << "the space the fonts took is free";
    EXPECT_TRUE(manager.boxes.Boxes().isEmpty());
    EXPECT_EQ(CmdSessionFlag, 0);
}

// A serial printer that takes no bytes (its buffer full) makes the test
// print's write fail; the session stays open and the next test print uses it.
TEST(FontManagerDialog, ATestPrintWhoseWriteFailsShowsTheWriteErrorAndKeepsTheSession)
{
    FontManager manager;
    // COM3 is pointed at the emulator's serial line with a 100 ms write timeout, so a held line
    // makes the write fail quickly.
    manager.SetLinkSetting("COM3", QString::fromStdString(manager.printer.OpenSerial()));
    manager.SetLinkSetting("WriteTimeoutMs", "100");
    CurrentPrinter.CurrentPort = "COM3,BAUDRATE_115200";
    manager.setState([](emulator::EmulatorState &s) { s.fileStore.files["fonts"]["E_e.ttf"] = "e"; });
    manager.Open();
    manager.selectRow("e.ttf");
    manager.control<QLineEdit>("rtTestText")->setText("Hi");
    manager.printer.ClearLogs();
    // While input is held the printer takes no bytes, and the test print's write fails.
    manager.printer.HoldSerialInput(true);
    manager.boxes.AnswerOk();
    manager.button("btnTestFont")->click();
    ASSERT_EQ(manager.boxes.Boxes().size(), 1);
    ExpectBox(manager.boxes.Boxes()[0], BoxKind::Error, ErrorTitle(), "Could not send data");
    EXPECT_EQ(CmdSessionFlag, 1) << "the session stays open";

    // Once released, the second click reuses the still-open session: one connection in all, only
    // the second job received, and no new box.
    manager.printer.HoldSerialInput(false);
    manager.button("btnTestFont")->click();
    const std::string job = "SIZE 30 mm,30 mm\r\nCLS\r\nTEXT 10,10,\"e.ttf\",0,48,48,\"Hi\"\r\nPRINT 1,1\r\n";
    EXPECT_EQ(manager.ReceivedAfter(job.size()), job) << "only the job that left";
    EXPECT_EQ(manager.boxes.Boxes().size(), 1);
    EXPECT_EQ(CmdSessionFlag, 0);
    EXPECT_EQ(manager.printer.Connections().size(), 1u) << "one serial line";
}

TEST(FontManagerDialog, OtherProtocolTypesOfferNoTestPrint)
{
    FontManager manager;
    CurrentPrinter.CurrentProtocolType = 3;
    CpclPrinterCreate("Kel5"); // the session of a CPCL printer opens the CPCL link
    manager.setState([](emulator::EmulatorState &s) { s.fileStore.files["fonts"]["E_e.ttf"] = "e"; });
    manager.Open();
    manager.selectRow("e.ttf");
    // setCurrentItem does not emit itemClicked, so the signal is raised here to run the dialog's
    // row-click handling, which decides the test-print controls.
    emit manager.fonts()->itemClicked(manager.fonts()->currentItem(), 0);
    EXPECT_FALSE(manager.button("btnTestFont")->isEnabled());
    EXPECT_FALSE(manager.control<QLineEdit>("rtTestText")->isEnabled());
}

TEST(FontManagerDialog, ListedNamesThatWouldBreakTheirCommandAreNotSent)
{
    FontManager manager;
    manager.setState([](emulator::EmulatorState &s) { s.fileStore.files["fonts"]["E_a\"b.ttf"] = "x"; });
    manager.Open();
    manager.selectRow("a\"b.ttf");
    manager.printer.ClearLogs();
    // Two answers are queued, one for each refusal.
    manager.boxes.AnswerOk(2);
    manager.button("btnDeleteCurFont")->click();
    manager.button("btnTestFont")->click();
    ASSERT_EQ(manager.boxes.Boxes().size(), 2);
    for (const RecordedBox &box : manager.boxes.Boxes())
        ExpectBox(box, BoxKind::Error, ErrorTitle(), UiText("msgFileNameChars"));
    // The name never reaches the printer, and its row stays listed.
    EXPECT_EQ(manager.printer.Received().find("a\"b"), std::string::npos);
    EXPECT_EQ(manager.rows().size(), 1);
}

TEST(FontManagerDialog, AnEmulatingZplPrinterGetsTheFontInSlicesAndListsItAfterwards)
{
    FontManager manager;
    manager.Emulate("zpl");
    manager.setState([](emulator::EmulatorState &s) { s.emulationStore.zplFiles["OLD.TTF"] = "old"; });
    manager.Open();
    // The emulated ZPL store lists OLD.TTF under Extended memory.
    EXPECT_EQ(manager.rows(), QStringList({"Extended memory|OLD.TTF"}));
    TestClock clock(300);
    const QByteArray font = TestFileOf(5000);
    manager.printer.ClearLogs();
    manager.boxes.AnswerOk();
    manager.download("arial.ttf", font);
    ASSERT_TRUE(manager.waitUntilIdle());

    // The ~DS size field is half the byte count (2500 for 5000 bytes), and the extension is
    // upper-cased. The ^HW block then asks for the .TTF list.
    const std::string expected = "~DSE:arial.TTF,2500," + font.toStdString() + "^XA\r\n^HWE:*.TTF\r\n^XZ\r\n" +
                                 capacityFrames();
    EXPECT_EQ(manager.ReceivedAfter(expected.size()), expected);
    EXPECT_EQ(manager.State().emulationStore.zplFiles.at("arial.TTF"), font.toStdString());
    // No wait between the slices; the list waits 3500 ms for the printer (a
    // wait pumps until more than its time has passed); the capacity query's
    // three getval replies 100 ms each.
    EXPECT_EQ(clock.Pumps(), QList<int>({3500 + 1}));
    EXPECT_EQ(clock.Sleeps(), QList<int>({100, 100, 100}));
    EXPECT_EQ(manager.control<QLabel>("Label2")->text(), " KB / 6 KB");
    ASSERT_EQ(manager.boxes.Boxes().size(), 1);
    ExpectBox(manager.boxes.Boxes()[0], BoxKind::Information, MessageTitle(), "Download finished");
    EXPECT_EQ(manager.rows(), QStringList({"Extended memory|OLD.TTF", "Extended memory|arial.TTF"}));
    EXPECT_EQ(manager.button("btnDLFont")->text(), "Download");

    // Without a list the end is not confirmed: no box, the cancel caption stays.
    manager.setState([](emulator::EmulatorState &s) { s.emulationStore.listAnswers = false; });
    manager.download("mono.ttf", TestFileOf(100));
    ASSERT_TRUE(manager.waitUntilIdle());
    EXPECT_EQ(manager.boxes.Boxes().size(), 1);
    EXPECT_EQ(manager.button("btnDLFont")->text(), "Cancel");
    // Even unconfirmed, the font is stored all the same.
    EXPECT_EQ(manager.State().emulationStore.zplFiles.count("mono.TTF"), 1u);

    // ZPL deletes name the listed font.
    manager.selectRow("OLD.TTF");
    manager.printer.ClearLogs();
    manager.button("btnDeleteCurFont")->click();
    const std::string deleted = "^XA\r\n^IDE:OLD.TTF\r\n^XZ\r\n";
    EXPECT_EQ(manager.receivedFor(deleted), deleted);
    // The emulation store records the ^ID delete of OLD.TTF.
    EXPECT_EQ(manager.State().emulationStore.deletes, std::vector<std::string>({"^ID OLD.TTF"}));
}

TEST(FontManagerDialog, AnEmulatingTsplPrinterGetsTheFontUpToEopListsItAndKillsEveryFont)
{
    FontManager manager;
    manager.Emulate("tsc");
    CurrentPrinter.CurrentProtocolType = 4; // the emulated language decides the test print's job
    manager.setState([](emulator::EmulatorState &s) {
        s.emulationStore.tsplFiles["old.ttf"] = "old";
        s.emulationStore.tsplFiles["logo.BMP"] = "logo";
    });
    manager.Open();
    // Only the .ttf file is listed; logo.BMP is left out of the font rows.
    EXPECT_EQ(manager.rows(), QStringList({"Extended memory|old.ttf"}));
    TestClock clock(300);
    const QByteArray font = TestFileOf(5000);
    manager.printer.ClearLogs();
    manager.boxes.AnswerOk();
    manager.download("arial.ttf", font);
    ASSERT_TRUE(manager.waitUntilIdle());

    // TSPL keeps the name's case, wraps the font between DOWNLOAD and EOP, and then asks for the
    // list with ~!F.
    const std::string expected =
        "DOWNLOAD E,\"arial.ttf\"\r\n" + font.toStdString() + "\r\nEOP\r\n~!F\r\n" + capacityFrames();
    EXPECT_EQ(manager.ReceivedAfter(expected.size()), expected);
    EXPECT_EQ(manager.State().emulationStore.tsplFiles.at("arial.ttf"), font.toStdString());
    // 3000 ms before the list, its own 100 ms; then the capacity query.
    EXPECT_EQ(clock.Pumps(), QList<int>({3000 + 1, 100 + 1}));
    EXPECT_EQ(clock.Sleeps(), QList<int>({100, 100, 100}));
    EXPECT_EQ(manager.control<QLabel>("Label2")->text(), " KB / 6 KB"); // 5031 bytes in three slices
    ASSERT_EQ(manager.boxes.Boxes().size(), 1);
    ExpectBox(manager.boxes.Boxes()[0], BoxKind::Information, MessageTitle(), "Download finished");
    EXPECT_EQ(manager.rows(), QStringList({"Extended memory|arial.ttf", "Extended memory|old.ttf"}));
    EXPECT_EQ(manager.button("btnDLFont")->text(), "Download");
    EXPECT_EQ(CmdSessionFlag, 0);

    manager.selectRow("arial.ttf");
    manager.control<QLineEdit>("rtTestText")->setText("Hi");
    manager.printer.ClearLogs();
    manager.button("btnTestFont")->click();
    const std::string job = "SIZE 30 mm,30 mm\r\nCLS\r\nTEXT 10,10,\"arial.ttf\",0,48,48,\"Hi\"\r\nPRINT 1,1\r\n";
    EXPECT_EQ(manager.ReceivedAfter(job.size()), job);

    manager.printer.ClearLogs();
    manager.button("btnDeleteAllFont")->click();
    // Delete-all kills only the listed fonts, then reads the capacity again.
    const std::string kills = "KILL E,\"arial.ttf\"\r\nKILL E,\"old.ttf\"\r\n" + capacityFrames();
    EXPECT_EQ(manager.ReceivedAfter(kills.size()), kills);
    EXPECT_EQ(manager.State().emulationStore.deletes, std::vector<std::string>({"KILL arial.ttf", "KILL old.ttf"}));
    EXPECT_EQ(manager.State().emulationStore.tsplFiles.size(), 1u) << "the image stays";
    EXPECT_TRUE(manager.rows().isEmpty());
    EXPECT_EQ(manager.boxes.Boxes().size(), 1);
    EXPECT_EQ(CmdSessionFlag, 0);
}

// A TSPL list that got no answer after a download leaves the session open;
// the printer restarts meanwhile (or stays off). The next action reaches the
// printer that is there now; only when none answers is the open-port box shown.
TEST(FontManagerDialog, AnActionOnAKeptSessionReachesTheRestartedPrinter)
{
    const std::string job = "SIZE 30 mm,30 mm\r\nCLS\r\nTEXT 10,10,\"old.ttf\",0,48,48,\"Hi\"\r\nPRINT 1,1\r\n";
    struct Case {
        const char *what;
        const char *button;
        bool switchedOnAgain;
        std::string received; // by the restarted printer; empty: the open-port box
    };
    const Case cases[] = {
        {"test print", "btnTestFont", true, job},
        {"delete all", "btnDeleteAllFont", true, "KILL E,\"old.ttf\"\r\n" + capacityFrames()},
        {"test print, printer off", "btnTestFont", false, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        FontManager manager;
        manager.Emulate("tsc");
        manager.setState([](emulator::EmulatorState &s) { s.emulationStore.tsplFiles["old.ttf"] = "old"; });
        manager.Open();
        TestClock clock(300);
        // With the list unanswered, the download leaves CmdSessionFlag at 1. Answers are switched
        // back on before the next action.
        manager.setState([](emulator::EmulatorState &s) { s.emulationStore.listAnswers = false; });
        manager.download("new.ttf", TestFileOf(100));
        ASSERT_TRUE(manager.waitUntilIdle());
        ASSERT_EQ(CmdSessionFlag, 1) << "kept open";
        manager.setState([](emulator::EmulatorState &s) { s.emulationStore.listAnswers = true; });

        const std::size_t connectionsBefore = manager.printer.Connections().size();
        // Switching off drops the kept connection, so a printer that is switched on again is
        // reached over a new one.
        manager.printer.SwitchOff();
        if (c.switchedOnAgain)
            manager.printer.SwitchOn();
        manager.printer.ClearLogs();
        manager.selectRow("old.ttf");
        manager.control<QLineEdit>("rtTestText")->setText("Hi");
        if (c.received.empty())
            manager.boxes.AnswerOk();
        manager.button(c.button)->click();
        if (c.received.empty()) {
            ASSERT_EQ(manager.boxes.Boxes().size(), 1);
            // When the printer stays off, error 3 follows the open-port text, and there are no
            // bytes and no new connection.
            ExpectBox(manager.boxes.Boxes()[0], BoxKind::Error, ErrorTitle(), "Could not open the port:3");
            EXPECT_EQ(manager.printer.Received(), "");
            EXPECT_EQ(manager.printer.Connections().size(), connectionsBefore);
        } else {
            EXPECT_EQ(manager.ReceivedAfter(c.received.size()), c.received);
            const auto connections = manager.printer.Connections();
            ASSERT_EQ(connections.size(), connectionsBefore + 1);
            EXPECT_EQ(connections.back().received, c.received) << "all on the new connection";
            EXPECT_TRUE(manager.boxes.Boxes().isEmpty());
        }
        EXPECT_EQ(CmdSessionFlag, 0);
    }
}

TEST(FontManagerDialog, TheDialogStaysBusyUntilTheEndOfATransferIsHandled)
{
    FontManager manager;
    manager.Emulate("zpl");
    manager.Open();
    TestClock clock(1000); // the list after the slices is awaited for a real second
    const QByteArray font = TestFileOf(3000);
    QPushButton *download = manager.button("btnDLFont");
    // Once the list query after the slices has gone out, the window handles
    // events while it waits for the answer: the user clicks the download
    // button (it still read Cancel) twice.
    struct Seen {
        QString caption;
        bool downloadEnabled = true;
        bool othersEnabled = true;
    };
    std::optional<Seen> seen;
    // Every 10 ms, once the ^HWE:*.TTF query has arrived and only the first time, the probe
    // records the caption and enabled states and then clicks download twice.
    QTimer probe;
    probe.setInterval(10);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        if (seen || manager.printer.Received().find("^HWE:*.TTF") == std::string::npos)
            return;
        seen = Seen{download->text(), download->isEnabled(),
                    manager.button("btnDeleteAllFont")->isEnabled() || manager.button("Button2")->isEnabled() ||
                        manager.button("btnTestFont")->isEnabled()};
        download->click();
        download->click();
    });
    manager.printer.ClearLogs();
    manager.boxes.AnswerOk();
    probe.start();
    manager.download("arial.ttf", font);
    ASSERT_TRUE(manager.waitUntilIdle());
    probe.stop();

    ASSERT_TRUE(seen.has_value()) << "the list was awaited";
    EXPECT_EQ(seen->caption, "Cancel");
    EXPECT_FALSE(seen->downloadEnabled) << "the transfer is over; its end is being handled";
    EXPECT_FALSE(seen->othersEnabled);
    // 1500 is half of the 3000 bytes. A single download in the log shows that the two clicks
    // started nothing.
    const std::string expected = "~DSE:arial.TTF,1500," + font.toStdString() + "^XA\r\n^HWE:*.TTF\r\n^XZ\r\n" +
                                 capacityFrames();
    EXPECT_EQ(manager.ReceivedAfter(expected.size()), expected) << "one download, nothing started during its end";
    ASSERT_EQ(manager.boxes.Boxes().size(), 1);
    ExpectBox(manager.boxes.Boxes()[0], BoxKind::Information, MessageTitle(), "Download finished");
    EXPECT_EQ(download->text(), "Download");
    EXPECT_TRUE(download->isEnabled());
    EXPECT_EQ(CmdSessionFlag, 0);
}

TEST(FontManagerDialog, AnEmulatingDplPrinterTakesTheControlCodesTheFontIdAndTheDplControls)
{
    FontManager manager;
    manager.Emulate("dpl", "alternate-2");
    manager.Open();
    // DPL shows the font-id and position fields and offers a single, double-byte character set.
    EXPECT_TRUE(manager.control<QLineEdit>("txtId")->isVisible());
    EXPECT_TRUE(manager.control<QLineEdit>("txtYPosition")->isVisible());
    EXPECT_EQ(manager.control<QLineEdit>("txtPrintableWidth")->text(), "10");
    EXPECT_EQ(manager.control<QLabel>("lblMultiple1")->text(), "(1-999)mm");
    auto *characterSets = manager.control<QComboBox>("cmbInternationalCharacter");
    ASSERT_EQ(characterSets->count(), 1);
    EXPECT_EQ(characterSets->itemText(0), UiText("FormMain_Label_doubleByte"));
    // The control_codes variable is asked for while the dialog opens.
    EXPECT_NE(manager.printer.Received().find(Frame("getval \"control_codes\"")), std::string::npos);

    TestClock clock(300);
    const QByteArray font = TestFileOf(65600);
    manager.printer.ClearLogs();
    manager.boxes.AnswerOk();
    manager.download("arial.ttf", font);
    ASSERT_TRUE(manager.waitUntilIdle());
    // The size field is the byte count in eight hex digits (65600 is 0x00010040), and ~WF ends the
    // download. The store keeps the font under S51arial.
    const std::string expected = "^D~iET51arial|00010040" + font.toStdString() + "~WF\r\n";
    EXPECT_EQ(manager.receivedFor(expected), expected);
    EXPECT_EQ(manager.State().emulationStore.dplFonts.at("S51arial"), font.toStdString());
    // 2500 ms before the list, the list's own 100 ms; then the capacity query.
    EXPECT_EQ(clock.Pumps(), QList<int>({2500 + 1, 100 + 1}));
    EXPECT_EQ(clock.Sleeps(), QList<int>({100, 100, 100, 100}));
    ASSERT_EQ(manager.boxes.Boxes().size(), 1);
    EXPECT_EQ(manager.boxes.Boxes()[0].text, "Download finished");
    // The font is listed as S51arial.ttf, and that is the name selected below.
    EXPECT_EQ(manager.rows(), QStringList({"Extended memory|S51arial.ttf"}));

    // The test print in the double-byte set, then a field that does not fit.
    manager.selectRow("S51arial.ttf");
    manager.control<QCheckBox>("cbxLanguage")->click();
    manager.control<QLineEdit>("rtTestText")->setText("Hi");
    manager.printer.ClearLogs();
    manager.button("btnTestFont")->click();
    const std::string job = "~m\r\n~KcLW1000;CL800\r\n~L\r\n1911U5100200020P010P010Hi\r\nE|\r\n";
    EXPECT_EQ(manager.ReceivedAfter(job.size()), job);
    // An X position of 10000 needs five digits and is refused with FormDLF_ErrDplField before
    // anything is sent.
    manager.control<QLineEdit>("txtXPosition")->setText("10000");
    manager.printer.ClearLogs();
    manager.boxes.AnswerOk();
    manager.button("btnTestFont")->click();
    // The two boxes are the finished download and the field error.
    ASSERT_EQ(manager.boxes.Boxes().size(), 2);
    ExpectBox(manager.boxes.Boxes()[1], BoxKind::Error, ErrorTitle(), UiText("FormDLF_ErrDplField"));
    QTest::qWait(100);
    EXPECT_EQ(manager.printer.Received(), "");

    manager.printer.ClearLogs();
    manager.button("btnDeleteCurFont")->click();
    // Deleting the current font names it by its id, S51arial.
    const std::string deleted = "~xES51arial|\r\n";
    EXPECT_EQ(manager.receivedFor(deleted), deleted);
    EXPECT_TRUE(manager.State().emulationStore.dplFonts.empty());
    EXPECT_TRUE(manager.rows().isEmpty());
}

TEST(FontManagerDialog, ADplFontWhoseIdTheListLacksEndsWithTheIoError)
{
    FontManager manager;
    manager.Emulate("dpl");
    manager.Open();
    // With no list, the new font's id is never found, so the download ends with the IO error box
    // and a closed session.
    manager.setState([](emulator::EmulatorState &s) { s.emulationStore.listAnswers = false; });
    TestClock clock(300);
    manager.boxes.AnswerOk();
    manager.download("arial.ttf", TestFileOf(3000));
    ASSERT_TRUE(manager.waitUntilIdle());
    ASSERT_EQ(manager.boxes.Boxes().size(), 1);
    ExpectBox(manager.boxes.Boxes()[0], BoxKind::Error, ErrorTitle(), UiText("FormGDL_ErrIO"));
    EXPECT_EQ(CmdSessionFlag, 0) << "the session is closed";
    EXPECT_TRUE(manager.rows().isEmpty());
}

TEST(FontManagerDialog, AFontLargerThanTheFreeSpaceIsRefusedBeforeAnythingIsSent)
{
    FontManager manager;
    // 100 bytes free against a 101-byte font: one byte over is enough to refuse.
    manager.setState([](emulator::EmulatorState &s) { s.fileStore.capacity = 100; });
    manager.Open();
    manager.printer.ClearLogs();
    manager.boxes.AnswerOk();
    manager.download("a.ttf", TestFileOf(101));
    ASSERT_EQ(manager.boxes.Boxes().size(), 1);
    // The refusal is an Error box under the warning title, and the download caption stays as it
    // was.
    ExpectBox(manager.boxes.Boxes()[0], BoxKind::Error, WarningTitle(), UiText("mNoSP"));
    EXPECT_EQ(manager.printer.Received(), "");
    EXPECT_EQ(manager.button("btnDLFont")->text(), "Download");
    EXPECT_EQ(CmdSessionFlag, 0);
}

TEST(FontManagerDialog, NoTextIsClippedOrLeftWithoutWordingInEitherLanguage)
{
    for (const char *language : {"1033", "2052"}) {
        // An empty ppl keeps the file-store layout, while dpl shows the DPL controls.
        for (const char *ppl : {"", "dpl"}) {
            SCOPED_TRACE(std::string(language) + " ppl " + ppl);
            FontManager manager;
            if (*ppl != '\0')
                manager.Emulate(ppl);
            manager.setState([](emulator::EmulatorState &s) { s.fileStore.files["fonts"]["E_a.ttf"] = "a"; });
            manager.Open(language);
            QTest::qWait(50);
            // Every text key of both font dialogs must have real wording in the current language.
            for (const QString &key : TfrmDLF::TextKeys() + TfrmDLUF::TextKeys()) {
                const QString text = UiText(key);
                EXPECT_FALSE(text.isEmpty()) << key.toStdString();
                EXPECT_FALSE(IsUnwordedText(text)) << key.toStdString();
            }
            EXPECT_TRUE(ClippedTexts(manager.dialog.get()).isEmpty())
                << ClippedTexts(manager.dialog.get()).join("\n").toStdString();
            // TARQ_GRAB_DIR=<folder> keeps a picture of each window for a look.
            if (qEnvironmentVariableIsSet("TARQ_GRAB_DIR"))
                manager.dialog->grab().save(QDir(qEnvironmentVariable("TARQ_GRAB_DIR"))
                                                .filePath(QString("font-manager-%1%2.png").arg(language, ppl)));
        }
    }
}
