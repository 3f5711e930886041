/*
 * Drives the command console dialog against an emulated printer on loopback. ConsoleProgram
 * extends TestPrintFixture with the console printer, DPL answers and canned replies. Each test
 * opens the dialog, clicks its controls, then checks the boxes shown, the bytes each connection
 * received and the waits TestClock recorded. A DPL printer is asked for its language and
 * control-code set with getval frames when the dialog is shown; sends share one open port until
 * Close or Stop closes it. FakeLinkLibrary takes the place of the link layer where a chosen write
 * must fail.
 */
#include "ClippedTexts.h"
#include "CommandTestDialog.h"
#include "ConsoleHandler.h"
#include "FakeLinkLibrary.h"
#include "LinkFailure.h"
#include "TestClock.h"
#include "TestPrintFixture.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QPixmap>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <optional>

namespace {
// Long waits of the dialog pass in moments; replies on loopback still have time to come.
constexpr int RealWaitCapMs = 300;
// The DPL model of the console's list.
const QString DplModel = "Model-C101";

std::string getval(const std::string &name)
{
    // Builds the text frame that reads one printer variable. A DPL show sends two of these, for
    // "ppl" and then "control_codes".
    return Prefix + "getval \"" + name + "\"\r\n";
}

std::string doFrame(const std::string &name)
{
    // Builds the frame that runs a named printer action; each set change ends with the one for
    // "reset_printer".
    return Prefix + "do \"" + name + "\"\r\n";
}

std::string hexBytes(const char *hex)
{
    // Turns hex test data into raw bytes so they compare directly with what a connection received.
    return QByteArray::fromHex(hex).toStdString();
}

// The program with the console's printer: raw bytes, canned replies to byte
// patterns and the DPL set change on top of the test-print printer.
struct ConsoleProgram : TestPrintFixture {
    // The clock caps the dialog's real waits at RealWaitCapMs while still recording the requested
    // lengths in Pumps and Sleeps.
    explicit ConsoleProgram(const QString &language = "1033") : TestPrintFixture(language), clock(RealWaitCapMs)
    {
        emulator::AddConsolePrinter(printer);
    }

    // A DPL printer of the list, answering "dpl" and its control-code set.
    void MakeDpl(const std::string &controlCodes, const QString &base = DplModel, const QString &shown = DplModel)
    {
        // The base and the shown name may differ; the shown-name test pairs a plain base with the
        // DPL shown name.
        Select(base, shown);
        printer.WithState([&](emulator::EmulatorState &state) {
            // These are the two values the dialog's getval frames read back on show.
            state.variables["ppl"] = "dpl";
            state.variables["control_codes"] = controlCodes;
        });
    }

    void ReplyTo(const std::string &pattern, const std::string &reply)
    {
        // The emulator answers any received bytes that match the pattern with this reply.
        printer.WithState([&](emulator::EmulatorState &state) { state.console.patternReplies[pattern] = reply; });
    }

    std::unique_ptr<T_frmCommandTest> Dialog() { return Open<T_frmCommandTest>(DialogId::CommandTest); }

    // What each connection received, once all are closed.
    std::vector<std::string> PerConnection(std::size_t connections)
    {
        // Checking closure first makes each log complete, since a connection still open could
        // receive more bytes after the copy.
        EXPECT_TRUE(AllClosed(connections));
        std::vector<std::string> received;
        for (const auto &log : printer.Connections())
            received.push_back(log.received);
        return received;
    }

    TestClock clock;
};

// Types a page (the current one) and sends it.
void sendPage(T_frmCommandTest &dialog, const QString &text)
{
    // A send acts on the page shown, so the text goes into the current tab before the click.
    dialog.CurrentPage()->setPlainText(text);
    dialog.btnSend->click();
}
} // namespace

TEST(CommandTest, ANonDplPrinterSendsHexOnceAndKeepsThePortUntilTheDialogCloses)
{
    ConsoleProgram program;
    ScriptedBoxResponder boxes;
    boxes.AnswerOk();
    auto dialog = program.Dialog();
    EXPECT_EQ(dialog->objectName(), "T_frmCommandTest");
    // The default model is no DPL model of the list, so the show sends no getval frames and opens
    // no connection.
    EXPECT_TRUE(program.printer.Connections().empty()); // nothing asked on show
    EXPECT_FALSE(dialog->gControlCode->isVisible());
    EXPECT_FALSE(dialog->gCode->isVisible());
    // Hex mode is the default, the interval box stays disabled until the loop box is checked, and
    // the read length starts at its maximum of 256.
    EXPECT_TRUE(dialog->rdoHex->isChecked());
    EXPECT_EQ(dialog->tabCommandPages->count(), 5);
    EXPECT_EQ(dialog->txtSleepTime->text(), "1000");
    EXPECT_FALSE(dialog->txtSleepTime->isEnabled());
    EXPECT_EQ(dialog->txtReadLen->text(), "256");

    // Comma, line break and tab all separate tokens, so both lines give the same two bytes.
    sendPage(*dialog, "0x1B,0x40\n1B\t40");
    EXPECT_EQ(BoxTexts(boxes), QStringList{"info:The data were sent to the printer."});
    EXPECT_TRUE(dialog->lblSendTip->isVisible());
    EXPECT_TRUE(dialog->timHintTip->isActive());
    EXPECT_EQ(dialog->timHintTip->interval(), 3000);
    EXPECT_TRUE(dialog->timHintTip->isSingleShot());
    EXPECT_TRUE(program.clock.Pumps().isEmpty()); // a send without read waits for nothing
    EXPECT_TRUE(program.clock.Sleeps().isEmpty());
    ASSERT_TRUE(program.printer.WaitForReceived(4, 5000));
    // The port stays open after the send and only Close ends the connection, so one connection
    // carries all four bytes.
    EXPECT_TRUE(program.printer.Connections().back().open);
    dialog->btnClose->click();
    EXPECT_EQ(program.PerConnection(1), std::vector<std::string>{hexBytes("1b401b40")});
}

TEST(CommandTest, ABadHexTokenShowsItsBoxAndNothingReachesThePrinter)
{
    // With and without the loop, the page is parsed before any port opens, so a bad page never
    // connects.
    for (bool loop : {false, true}) {
        ConsoleProgram program;
        ScriptedBoxResponder boxes;
        boxes.AnswerOk();
        auto dialog = program.Dialog();
        dialog->chkRecycle->setChecked(loop);
        sendPage(*dialog, "1B 40\n1B 4G 40");
        // Index 3 counts tokens over the whole page, across the line break: 1B, 40, 1B, then 4G.
        EXPECT_EQ(BoxTexts(boxes), QStringList{"error:Command Error!3|4G"}) << loop;
        EXPECT_FALSE(dialog->IsLooping());
        EXPECT_FALSE(dialog->timSend->isActive());
        dialog->btnClose->click();
        EXPECT_TRUE(program.printer.Connections().empty()) << loop;
    }
}

TEST(CommandTest, AFailedOpenStopsTheSendWithItsBox)
{
    ConsoleProgram program;
    program.printer.RefuseConnections(true);
    ScriptedBoxResponder boxes;
    boxes.AnswerOk();
    auto dialog = program.Dialog();
    sendPage(*dialog, "1B 40");
    ASSERT_EQ(boxes.Boxes().size(), 1);
    EXPECT_EQ(boxes.Boxes()[0].kind, BoxKind::Error);
    // Only the prefix of the open error is compared.
    EXPECT_TRUE(boxes.Boxes()[0].text.startsWith("Could not open the port:3")) << boxes.Boxes()[0].text.toStdString();
    EXPECT_FALSE(dialog->lblSendTip->isVisible());
}

TEST(CommandTest, AFailedWriteIsShownInsteadOfTheSentTipAndKeepsTheSet)
{
    ConsoleProgram program;
    program.Select(DplModel);
    FakeLinkLibrary link(LinkLanguage::Tspl);
    // The two queued reads answer the show's getval frames, so the dialog sees a DPL printer in
    // the standard set.
    link.QueueRead("dpl");
    link.QueueRead("standard");
    for (int result : {0, 0, 8, 8}) // the two getval frames, the send, the set change
        link.QueueResult("WriteData", result);
    ScriptedBoxResponder boxes;
    // Two boxes are expected, one for each failed write.
    boxes.AnswerOk(2);
    auto dialog = program.Dialog();
    EXPECT_EQ(dialog->gControlCode->title(), "Control codes:Standard");
    sendPage(*dialog, "1B 40");
    dialog->btnAlternate->click();
    // Both failures show the link error text built from the scripted result of WriteData.
    const QString failed = "error:" + LinkFailureTextOf("_Err_WriteData", 8);
    EXPECT_EQ(BoxTexts(boxes), (QStringList{failed, failed}));
    EXPECT_FALSE(dialog->lblSendTip->isVisible());
    // A failed set change leaves the caption, and with it the set in force, unchanged.
    EXPECT_EQ(dialog->gControlCode->title(), "Control codes:Standard");
    EXPECT_EQ(link.CallCount("WriteData"), 4); // no restart after the failed change
    // Even after the failures, closing the port is the last call.
    EXPECT_EQ(link.Calls().last().section('(', 0, 0), "PortClose");
}

TEST(CommandTest, DplPlaceholdersTakeTheCodesOfThePrintersSetInTextAndHexMode)
{
    const struct {
        const char *set;
        const char *caption;
        const char *bytes; // of "<STX>L<CR>" in text mode and "<STX> 4C <CR>" in hex mode
    } sets[] = {
        {"standard", "Control codes:Standard", "024c0d"},
        {"alternate", "Control codes:Alternate", "7e4c0d"},
        {"alternate-2", "Control codes:Alternate 2", "7e4c7c"},
    };
    // For each set both page modes give the same three bytes. The two sends share one open
    // connection, so that connection receives them back to back.
    for (const auto &s : sets) {
        ConsoleProgram program;
        program.MakeDpl(s.set);
        ScriptedBoxResponder boxes;
        boxes.AnswerOk(2);
        auto dialog = program.Dialog();
        EXPECT_TRUE(dialog->gControlCode->isVisible());
        EXPECT_TRUE(dialog->gCode->isVisible());
        EXPECT_EQ(dialog->gControlCode->title(), s.caption);
        sendPage(*dialog, "<STX> 4C <CR>");
        dialog->rdoChar->setChecked(true);
        // Switching mode empties a DPL page instead of converting it, unlike the plain pages in
        // HexPagesTakeOnlyHexKeysAndPagesSwitchModes.
        EXPECT_EQ(dialog->CurrentPage()->toPlainText(), ""); // a DPL page is emptied on a switch
        sendPage(*dialog, "<STX>L<CR>");
        dialog->btnClose->click();
        // The first connection holds only the show's two getval frames. The second stays open
        // across both sends and closes on Close.
        EXPECT_EQ(program.PerConnection(2),
                  (std::vector<std::string>{getval("ppl") + getval("control_codes"),
                                            hexBytes(s.bytes) + hexBytes(s.bytes)}))
            << s.set;
        // Each getval of the show waits 100 ms with the window painting.
        EXPECT_EQ(program.clock.Pumps(), (QList<int>{PaintedWaitPump(100), PaintedWaitPump(100)}));
    }
}

TEST(CommandTest, AShownNameInTheListWithAnotherBaseShowsTheGroupsButSendsPlaceholdersAsWritten)
{
    ConsoleProgram program;
    program.MakeDpl("standard", PlainModel, DplModel);
    ScriptedBoxResponder boxes;
    boxes.AnswerOk();
    auto dialog = program.Dialog();
    EXPECT_TRUE(dialog->gControlCode->isVisible());
    dialog->rdoChar->setChecked(true);
    sendPage(*dialog, "<STX>L");
    dialog->btnClose->click();
    // The second connection receives the page exactly as typed, placeholder text included.
    EXPECT_EQ(program.PerConnection(2)[1], "<STX>L");
}

TEST(CommandTest, AnotherLanguageOrAMissingSetAnswerLeavesNoCodesToUse)
{
    {
        ConsoleProgram program;
        program.MakeDpl("standard");
        // An answer other than "dpl" ends the queries after the first getval. One connection
        // therefore holds only that frame, and the code groups stay hidden.
        program.printer.WithState([](emulator::EmulatorState &state) { state.variables["ppl"] = "tspl"; });
        auto dialog = program.Dialog();
        EXPECT_FALSE(dialog->gControlCode->isVisible());
        EXPECT_FALSE(dialog->gCode->isVisible());
        dialog->btnClose->click();
        EXPECT_EQ(program.PerConnection(1), std::vector<std::string>{getval("ppl")});
    }
    {
        ConsoleProgram program;
        // An empty set answer leaves the caption without a set name and the dialog without codes.
        program.MakeDpl("");
        ScriptedBoxResponder boxes;
        boxes.AnswerOk(2);
        auto dialog = program.Dialog();
        EXPECT_EQ(dialog->gControlCode->title(), "Control codes:");
        // With no set, a code button shows an error instead of inserting anything; the first of
        // the two boxes is the failed read during the show.
        dialog->CodeButtons[1]->click();
        EXPECT_EQ(BoxTexts(boxes),
                  (QStringList{"error:Could not read data", "error:" + QString::fromUtf8("请选择控制字符:") + "0"}));
    }
}

TEST(CommandTest, CodeButtonsInsertThePlaceholderOrTheCodeAtTheCursor)
{
    ConsoleProgram program;
    program.MakeDpl("alternate-2");
    auto dialog = program.Dialog();
    QPlainTextEdit *page = dialog->CurrentPage();
    page->setPlainText("1B");
    page->moveCursor(QTextCursor::End);
    // In hex mode a button inserts the set's code as hex followed by a space; in alternate-2 CR is
    // 7C and STX is 7E.
    dialog->CodeButtons[2]->click(); // <CR>
    dialog->CodeButtons[1]->click(); // <STX>
    EXPECT_EQ(page->toPlainText(), "1B 7C 7E ");
    dialog->rdoChar->setChecked(true);
    // In text mode a button inserts its placeholder instead, and the cursor moves to just after
    // it.
    dialog->CodeButtons[4]->click();
    dialog->CodeButtons[0]->click();
    EXPECT_EQ(page->toPlainText(), "<Count By><SOH>");
    EXPECT_EQ(page->textCursor().position(), page->toPlainText().size());
}

TEST(CommandTest, ChangingTheSetSendsTheOldStxAndTheNewSetByteThenRestartsThePrinter)
{
    ConsoleProgram program;
    program.MakeDpl("standard");
    ScriptedBoxResponder boxes;
    boxes.AnswerOk(2);
    auto dialog = program.Dialog();
    // Each change starts from the set the dialog shows at that moment, so the second change begins
    // with the alternate STX, 7e.
    dialog->btnAlternate->click();
    EXPECT_EQ(dialog->gControlCode->title(), "Control codes:Alternate");
    dialog->btnStandard->click();
    EXPECT_EQ(dialog->gControlCode->title(), "Control codes:Standard");
    const QString done = "info:The control-code set was sent. The settings were sent. The printer restarts to apply them.";
    EXPECT_EQ(BoxTexts(boxes), (QStringList{done, done}));
    // The show and each of the two changes use their own connection, three in all.
    const std::vector<std::string> received = program.PerConnection(3);
    EXPECT_EQ(received[1], hexBytes("024b63434331") + doFrame("reset_printer"));
    EXPECT_EQ(received[2], hexBytes("7e4b63434353") + doFrame("reset_printer"));
    const emulator::EmulatorState state = program.State();
    // Both changes are taken because each began with the STX of the set the printer was in at that
    // moment.
    ASSERT_EQ(state.console.controlCodeChanges.size(), 2);
    EXPECT_TRUE(state.console.controlCodeChanges[0].taken);
    EXPECT_TRUE(state.console.controlCodeChanges[1].taken);
    EXPECT_EQ(state.variables.at("control_codes"), "standard");
}

TEST(CommandTest, APrinterWhoseSetChangedMeanwhileIgnoresTheChange)
{
    ConsoleProgram program;
    program.MakeDpl("standard");
    ScriptedBoxResponder boxes;
    boxes.AnswerOk();
    auto dialog = program.Dialog();
    // The set changes after the show, so the dialog still starts its change with the standard STX,
    // 02.
    program.printer.WithState([](emulator::EmulatorState &state) { state.variables["control_codes"] = "alternate"; });
    dialog->btnAlternate2->click();
    const std::vector<std::string> received = program.PerConnection(2);
    EXPECT_EQ(received[1], hexBytes("024b63434332") + doFrame("reset_printer"));
    const emulator::EmulatorState state = program.State();
    ASSERT_EQ(state.console.controlCodeChanges.size(), 1);
    // The printer is now in the alternate set and does not take a change that begins with 02, so
    // it keeps its set.
    EXPECT_FALSE(state.console.controlCodeChanges[0].taken);
    EXPECT_EQ(state.variables.at("control_codes"), "alternate");
}

TEST(CommandTest, SendAndReadAppendsTheReplyAsHexAndSaysWhenNothingCame)
{
    ConsoleProgram program;
    // The reply holds three bytes, while the read length set below is 2.
    program.ReplyTo(hexBytes("100401"), hexBytes("120304"));
    ScriptedBoxResponder boxes;
    boxes.AnswerOk(3);
    auto dialog = program.Dialog();
    dialog->chkSendAndRead->setChecked(true);
    dialog->txtReadLen->setText("2");
    std::optional<bool> sendEnabled;
    std::optional<bool> readEnabled;
    // A zero-delay timer fires only while events are handled. It therefore captures the buttons'
    // state during the dialog's wait after the write.
    QTimer::singleShot(0, dialog.get(), [&] {
        sendEnabled = dialog->btnSend->isEnabled();
        readEnabled = dialog->btnReadData->isEnabled();
    });
    sendPage(*dialog, "10 04 01");
    ASSERT_TRUE(sendEnabled.has_value()); // the window handled events while it waited
    EXPECT_FALSE(*sendEnabled);
    EXPECT_FALSE(*readEnabled);
    EXPECT_EQ(dialog->txtReadData->toPlainText(), "12 03 ");
    dialog->btnReadData->click(); // the byte beyond the read length is still there
    EXPECT_EQ(dialog->txtReadData->toPlainText(), "12 03 04 ");
    // No reply is set for this pattern, so the read finds nothing. The read area keeps its text
    // and the third box reports the failed read.
    sendPage(*dialog, "10 04 02");
    EXPECT_EQ(dialog->txtReadData->toPlainText(), "12 03 04 ");
    EXPECT_EQ(BoxTexts(boxes), (QStringList{"info:The data were sent to the printer.",
                                            "info:The data were sent to the printer.", "error:Could not read data"}));
    EXPECT_TRUE(dialog->btnSend->isEnabled());
    dialog->btnClose->click();
    EXPECT_EQ(program.PerConnection(2), (std::vector<std::string>{hexBytes("100401"), hexBytes("100402")}));
    // Each send reads 1000 ms after the write; the read button's second try
    // comes 100 ms after a first one that brought too little.
    EXPECT_EQ(program.clock.Pumps(), (QList<int>{PaintedWaitPump(1000), PaintedWaitPump(1000)}));
    EXPECT_EQ(program.clock.Sleeps(), QList<int>{100});
}

TEST(CommandTest, TheLoopSendsAtTheIntervalUntilStopClosesThePort)
{
    ConsoleProgram program;
    program.ReplyTo(hexBytes("1b76"), hexBytes("06"));
    auto dialog = program.Dialog();
    // Checking the loop box is what enables the interval box.
    dialog->chkRecycle->click();
    EXPECT_TRUE(dialog->txtSleepTime->isEnabled());
    dialog->txtSleepTime->setText("50");
    // Fitting happens on editingFinished, which setText alone does not emit; 50 is raised to the
    // minimum of 100.
    emit dialog->txtSleepTime->editingFinished();
    EXPECT_EQ(dialog->txtSleepTime->text(), "100");
    dialog->chkSendAndRead->setChecked(true);
    sendPage(*dialog, "1B 76");
    // While the loop runs, the send button becomes Stop and the interval and read controls are
    // locked.
    EXPECT_TRUE(dialog->IsLooping());
    EXPECT_EQ(dialog->btnSend->text(), "Stop");
    EXPECT_EQ(dialog->timSend->interval(), 100);
    EXPECT_FALSE(dialog->txtSleepTime->isEnabled());
    EXPECT_FALSE(dialog->btnReadData->isEnabled());
    EXPECT_TRUE(dialog->btnSend->isEnabled());
    // Waits for at least three timer ticks, each a write followed by a read.
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->LoopCount() >= 3; }, 10000));
    dialog->btnSend->click();
    // The count is taken after Stop so it matches the ticks that actually ran.
    const int sends = dialog->LoopCount();
    EXPECT_EQ(dialog->btnSend->text(), "Send");
    EXPECT_TRUE(dialog->txtSleepTime->isEnabled());
    EXPECT_TRUE(dialog->btnReadData->isEnabled());
    EXPECT_EQ(dialog->lblRecycleTimes->text(), QString::number(sends) + " sends");
    std::string expected;
    QString replies;
    // Each tick sent the same two bytes and read back one byte, so the expected sends and replies
    // repeat in step.
    for (int i = 0; i < sends; ++i) {
        expected += hexBytes("1b76");
        replies += "06 ";
    }
    EXPECT_EQ(program.PerConnection(1), std::vector<std::string>{expected}); // closed by Stop
    EXPECT_EQ(dialog->txtReadData->toPlainText(), replies);
    // Every tick reads 100 ms after its write.
    EXPECT_EQ(program.clock.Pumps(), QList<int>(sends, PaintedWaitPump(100)));
}

TEST(CommandTest, NumberBoxesAreFittedWhenLeft)
{
    ConsoleProgram program;
    auto dialog = program.Dialog();
    // Each box is fitted only when editing finishes. The interval is kept at 100 or more with no
    // upper bound seen here, and the read length stays within 1 to 256.
    const struct {
        QLineEdit *box;
        const char *typed;
        const char *fitted;
    } cases[] = {
        {dialog->txtSleepTime, "50", "100"}, {dialog->txtSleepTime, "", "100"}, {dialog->txtSleepTime, "2500", "2500"},
        {dialog->txtReadLen, "300", "256"},  {dialog->txtReadLen, "0", "1"},    {dialog->txtReadLen, "", "1"},
    };
    for (const auto &c : cases) {
        c.box->setText(c.typed);
        emit c.box->editingFinished();
        EXPECT_EQ(c.box->text(), c.fitted) << c.box->objectName().toStdString() << " " << c.typed;
    }
}

TEST(CommandTest, HexPagesTakeOnlyHexKeysAndPagesSwitchModes)
{
    ConsoleProgram program;
    auto dialog = program.Dialog();
    QPlainTextEdit *page = dialog->CurrentPage();
    // Typing into a hex page keeps only hex digits and spaces, so g, tab, z and the comma are
    // dropped.
    QTest::keyClicks(page, "1g B\tz,4");
    EXPECT_EQ(page->toPlainText(), "1 B4");
    page->setPlainText("41 42 0D 0A 43");
    dialog->rdoChar->setChecked(true);
    // Switching to text converts the bytes, and 0D 0A shows as a single line break.
    EXPECT_EQ(page->toPlainText(), "AB\nC");
    page->moveCursor(QTextCursor::End);
    QTest::keyClicks(page, "\tz");
    EXPECT_EQ(page->toPlainText(), "AB\nC\tz");
    dialog->rdoHex->setChecked(true);
    // Back in hex mode the line break becomes 0D 0A again, and the typed tab and z become 09 and
    // 7A.
    EXPECT_EQ(page->toPlainText(), "41 42 0D 0A 43 09 7A ");

    page->selectAll();
    // Copy and paste go through the dialog's own popup-menu actions rather than the keyboard.
    dialog->PopMenuCopy->trigger();
    dialog->tabCommandPages->setCurrentIndex(2);
    EXPECT_EQ(dialog->CurrentPage()->objectName(), "RE3");
    dialog->PopMenuPaste->trigger();
    EXPECT_EQ(dialog->CurrentPage()->toPlainText(), "41 42 0D 0A 43 09 7A ");
    // Clearing the current tab empties only that page; clearing all empties every page.
    dialog->btnClearCurTab->click();
    EXPECT_EQ(dialog->Pages[2]->toPlainText(), "");
    EXPECT_EQ(dialog->Pages[0]->toPlainText(), "41 42 0D 0A 43 09 7A ");
    dialog->btnClearAllTab->click();
    EXPECT_EQ(dialog->Pages[0]->toPlainText(), "");
}

TEST(CommandTest, LoadingAFileFillsThePageAsHexOrText)
{
    ConsoleProgram program;
    QTemporaryDir folder;
    const QString path = folder.filePath("job.txt");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QString::fromUtf8("SIZE 40 mm\r\n打印\r\n").toUtf8());
    file.close();
    ScriptedBoxResponder boxes;
    boxes.AnswerOk();
    auto dialog = program.Dialog();
    QString chosen = path;
    // Replacing ChooseFile skips the file dialog and returns the prepared path, which the test can
    // change later.
    dialog->ChooseFile = [&] { return chosen; };
    dialog->btnLoadFile->click();
    EXPECT_EQ(dialog->txtLoadFileName->text(), path);
    // In hex mode the file's bytes appear unchanged, including the UTF-8 bytes of the two Chinese
    // characters.
    EXPECT_EQ(dialog->CurrentPage()->toPlainText(),
              "53 49 5A 45 20 34 30 20 6D 6D 0D 0A E6 89 93 E5 8D B0 0D 0A ");
    dialog->rdoChar->setChecked(true);
    dialog->CurrentPage()->clear();
    dialog->btnLoadFile->click();
    // In text mode the same file is read as text, with each CR LF shown as one line break.
    EXPECT_EQ(dialog->CurrentPage()->toPlainText(), QString::fromUtf8("SIZE 40 mm\n打印\n"));

    chosen = folder.filePath("missing.txt");
    // A missing file shows one error box and leaves the page as it was.
    dialog->btnLoadFile->click();
    ASSERT_EQ(boxes.Boxes().size(), 1);
    EXPECT_EQ(boxes.Boxes()[0].kind, BoxKind::Error);
    EXPECT_FALSE(boxes.Boxes()[0].text.isEmpty());
    EXPECT_EQ(dialog->CurrentPage()->toPlainText(), QString::fromUtf8("SIZE 40 mm\n打印\n"));
}

TEST(CommandTest, EnglishAndChineseHoldEveryTextAndNothingIsClipped)
{
    const QString path = QString(TARQ_SHIPPED_FILES_DIR) + "/UtilityForLabelLanguage.ini";
    // For each language id, every text key in the shipped ini must hold worded text. The dialog is
    // then laid out with the DPL groups shown and the loop checked, and searched for clipped
    // texts.
    for (const char *language : {"1033", "2052"}) {
        for (const char *key : T_frmCommandTest::TextKeys) {
            const QString text = ReadIniString(path, language, key);
            EXPECT_FALSE(text.isEmpty()) << language << " " << key;
            EXPECT_FALSE(IsUnwordedText(text))
                << language << " " << key;
        }
        ConsoleProgram program(language);
        program.MakeDpl("alternate-2");
        auto dialog = program.Dialog();
        dialog->chkRecycle->setChecked(true);
        dialog->adjustSize();
        // The join of the clipped widgets' names is empty only when no text is cut off.
        EXPECT_EQ(ClippedTexts(dialog.get()).join('|').toStdString(), "") << language;
        // A picture beside the test program (in the build tree), for looking at it.
        const QString pictures = QCoreApplication::applicationDirPath() + "/dialog-pictures";
        QDir().mkpath(pictures);
        dialog->grab().save(pictures + "/T_frmCommandTest-" + language + ".png");
        for (QPushButton *button : dialog->findChildren<QPushButton *>())
            EXPECT_FALSE(button->text().isEmpty()) << language << " " << button->objectName().toStdString();
        dialog->btnClose->click();
    }
}
