/*
 * Tests the RFID settings dialog against an emulated printer. Small builders produce the exact
 * setval, do and getval frames that connections are expected to receive. RfidProgram caps real
 * waits through its TestClock, opens the dialog and edits the emulated tag, and perConnection
 * gathers what each connection received. Tests drive the dialog through its fields and buttons
 * while ScriptedBoxResponder answers the message boxes. They then compare the frames sent, the
 * boxes shown as kind:text, and the pumps and sleeps the clock recorded. ClassifyRfidReply is also
 * tested directly, alongside input checks, hex entry, parameter reads and writes, calibration, and
 * the numbered log.
 */
#include "ClippedTexts.h"
#include "RfidSetDialog.h"
#include "TestClock.h"
#include "TestPrintFixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <optional>

namespace {
// Long waits of the dialog pass in moments; replies on loopback still have time to come.
constexpr int RealWaitCapMs = 300;

// Frames are Prefix, the command, each argument in double quotes and a CRLF; e.g.
// setval("rfid_wr", "r,h,2,1,2") gives Prefix, then setval "rfid_wr" "r,h,2,1,2", then CR LF.
std::string setval(const std::string &name, const std::string &value)
{
    return Prefix + "setval \"" + name + "\" \"" + value + "\"\r\n";
}

// Same framing with one quoted name.
std::string doFrame(const std::string &name)
{
    return Prefix + "do \"" + name + "\"\r\n";
}

std::string getval(const std::string &name)
{
    return Prefix + "getval \"" + name + "\"\r\n";
}

// Polls every stepMs for up to totalMs, from the start of the pumps given:
// each a painted step, together reaching totalMs but not a step beyond.
void expectPoll(const QList<int> &pumps, int stepMs, int totalMs)
{
    int waited = 0;
    for (int pump : pumps) {
        EXPECT_EQ(pump, PaintedWaitPump(stepMs));
        waited += pump;
    }
    // The polling must last at least totalMs in all.
    EXPECT_GE(waited, totalMs);
    // It must also stop at the first step that reaches totalMs, so dropping one step leaves the
    // total short. If a step counted exactly 50 with a 5000 total, 100 steps would pass and 101
    // would fail.
    EXPECT_LT(waited - PaintedWaitPump(stepMs), totalMs);
}

// What each of the connections received, in order.
std::vector<std::string> perConnection(const TestPrintFixture &program, std::size_t connections)
{
    // The logs come back in connection order, so callers compare whole vectors and an unexpected
    // count shows there too.
    EXPECT_TRUE(program.AllClosed(connections));
    std::vector<std::string> received;
    for (const auto &log : program.printer.Connections())
        received.push_back(log.received);
    return received;
}

struct RfidProgram : TestPrintFixture {
    // realWaitCapMs goes to the clock. A test that expects no reply can pass a smaller cap so the
    // polls finish faster.
    explicit RfidProgram(int realWaitCapMs = RealWaitCapMs) : clock(realWaitCapMs) {}

    // No waiting after opening, unlike the status fixture: the input-check test shows this dialog
    // opens no connection until an action is taken.
    std::unique_ptr<TfrmRfidSet> Dialog() { return Open<TfrmRfidSet>(DialogId::RfidSet); }

    void SetTag(const std::function<void(emulator::RfidTag &)> &change)
    {
        // change runs on the emulator's tag inside WithState, leaving the rest of the emulated
        // state as it was.
        printer.WithState([&](emulator::EmulatorState &state) { change(state.rfidTag); });
    }

    TestClock clock;
};
} // namespace

// Read, write and write-and-read on one dialog, each over its own connection. Each frame starts
// with do rfid_print and CLS before the rfid_wr setval. After r,h,2,1, w,h,2,1 or s,h,2,1 comes
// the read length for a read, the data for a write, and both for write-and-read.
TEST(RfidSet, TagOperationsSendTheirFramesAndShowTheResult)
{
    RfidProgram program;
    ScriptedBoxResponder boxes;
    // One OK for each of the three operation boxes.
    boxes.AnswerOk(3);
    auto dialog = program.Dialog();
    dialog->edtRfidRLen->setText("2");
    dialog->btnRfidR->click();
    EXPECT_EQ(dialog->edtRfidR->text(), "3000");
    // keyClicks goes through the field's input handling, so the lower-case ab12 is sent as AB12.
    QTest::keyClicks(dialog->edtRfidW, "ab12");
    dialog->btnRfidW->click();
    dialog->chkWR->setChecked(true);
    dialog->btnRfidW->click();
    // The write-and-read puts the data it read back into the read field.
    EXPECT_EQ(dialog->edtRfidR->text(), "AB12");
    EXPECT_EQ(BoxTexts(boxes), (QStringList{"info:The tag was read.", "info:Written successfully.",
                                            "info:Written successfully."}));
    EXPECT_EQ(perConnection(program, 3),
              (std::vector<std::string>{
                  doFrame("rfid_print") + "CLS\r\n" + setval("rfid_wr", "r,h,2,1,2"),
                  doFrame("rfid_print") + "CLS\r\n" + setval("rfid_wr", "w,h,2,1,AB12"),
                  doFrame("rfid_print") + "CLS\r\n" + setval("rfid_wr", "s,h,2,1,2,AB12"),
              }));
    EXPECT_TRUE(dialog->isEnabled());
    EXPECT_TRUE(dialog->btnRfidW->isEnabled());
    // The read waits 1000 ms, the write and the write-and-read 3000 ms; each
    // reply came at once.
    EXPECT_EQ(program.clock.Pumps(), (QList<int>{PaintedWaitPump(1000), PaintedWaitPump(3000), PaintedWaitPump(3000)}));
    EXPECT_TRUE(program.clock.Sleeps().isEmpty());
}

TEST(RfidSet, SilentUnitsArePolledEvery50MsFor5000AfterAReadAnd6000AfterAWriteAndRead)
{
    RfidProgram program(5); // nothing comes: the polls may pass quickly
    program.SetTag([](emulator::RfidTag &tag) {
        // Empty replies make every exchange silent.
        tag.readReply = "";
        tag.writeReply = "";
    });
    ScriptedBoxResponder boxes;
    boxes.AnswerOk(3);
    auto dialog = program.Dialog();
    dialog->btnRfidR->click();
    QList<int> pumps = program.clock.Pumps();
    ASSERT_FALSE(pumps.isEmpty());
    // The read first waits 1000 ms as usual, then polls in 50 ms steps for 5000 ms.
    EXPECT_EQ(pumps.takeFirst(), PaintedWaitPump(1000));
    expectPoll(pumps, 50, 5000);

    const qsizetype before = program.clock.Pumps().size();
    dialog->edtRfidW->setText("AB12");
    dialog->btnRfidW->click(); // one read after the wait, no poll
    EXPECT_EQ(program.clock.Pumps().mid(before), QList<int>{PaintedWaitPump(3000)});

    const qsizetype beforeBack = program.clock.Pumps().size();
    dialog->chkWR->setChecked(true);
    dialog->btnRfidW->click();
    pumps = program.clock.Pumps().mid(beforeBack);
    ASSERT_FALSE(pumps.isEmpty());
    // Write-and-read waits 3000 ms and then polls for 6000 ms, while the plain write above read
    // only once.
    EXPECT_EQ(pumps.takeFirst(), PaintedWaitPump(3000));
    expectPoll(pumps, 50, 6000);
    EXPECT_TRUE(program.clock.Sleeps().isEmpty());
    // A silent read gives an error box; a silent write or write-and-read gives an info box saying
    // the printer is still writing.
    EXPECT_EQ(BoxTexts(boxes), (QStringList{"error:Could not read the tag.",
                                            "info:The data were sent; the printer is still writing.",
                                            "info:The data were sent; the printer is still writing."}));
}

TEST(RfidSet, AWholeTagReadShowsUnclippedInEitherLanguage)
{
    for (const char *language : {"1033", "2052"}) {
        SCOPED_TRACE(language);
        RfidProgram program;
        // The language is chosen after the fixture is built and before the dialog opens.
        RfidProgram::UseLanguage(language);
        // Twelve bytes whose hex digits are among the widest.
        program.SetTag([](emulator::RfidTag &tag) { tag.data = std::string(12, '\xDD'); });
        ScriptedBoxResponder boxes;
        boxes.AnswerOk();
        auto dialog = program.Dialog();
        dialog->btnRfidR->click();
        EXPECT_EQ(dialog->edtRfidR->text(), QString(24, 'D'));
        EXPECT_TRUE(dialog->edtRfidR->isReadOnly());
        EXPECT_EQ(ClippedTexts(dialog.get()).join('|').toStdString(), "");
        SaveDialogPicture(dialog.get(), QString("TfrmRfidSet-read-") + language);
    }
}

TEST(RfidSet, TheWindowKeepsHandlingEventsWithItsControlsDisabledDuringAnExchange)
{
    RfidProgram program;
    ScriptedBoxResponder boxes;
    boxes.AnswerOk();
    auto dialog = program.Dialog();
    std::optional<bool> formEnabled;
    std::optional<bool> buttonEnabled;
    // The zero-delay timer fires during click(), showing that the exchange keeps events flowing.
    // At that moment the form and the button must both be disabled, and both must be enabled again
    // once click() returns.
    QTimer::singleShot(0, dialog.get(), [&] {
        formEnabled = dialog->isEnabled();
        buttonEnabled = dialog->btnRfidR->isEnabled();
    });
    dialog->btnRfidR->click();
    ASSERT_TRUE(formEnabled.has_value()); // the timer fired while the tag was read
    EXPECT_FALSE(*formEnabled);
    EXPECT_FALSE(*buttonEnabled);
    EXPECT_TRUE(dialog->isEnabled());
    EXPECT_TRUE(dialog->btnRfidR->isEnabled());
}

TEST(RfidSet, TheCpclModelWrapsTagCommandsInALabel)
{
    RfidProgram program;
    // On this model the version field is editable and frames carry no CLS. The setval lines are
    // followed by a minimal label.
    program.Select("Ral2R");
    ScriptedBoxResponder boxes;
    boxes.AnswerOk(2);
    auto dialog = program.Dialog();
    EXPECT_FALSE(dialog->edtRfidVersion->isReadOnly());
    dialog->btnRfidR->click();
    QTest::keyClicks(dialog->edtRfidW, "00FF");
    dialog->chkWR->setChecked(true);
    dialog->btnRfidW->click();
    const std::string label = "! 0 200 200 240 1\r\nPRINT\r\n";
    // With the read-length field left as it opens, the read asks for 12 bytes. Write-and-read
    // sends a w setval and then a separate r setval instead of one s command.
    EXPECT_EQ(perConnection(program, 2),
              (std::vector<std::string>{
                  doFrame("rfid_print") + setval("rfid_wr", "r,h,2,1,12") + label,
                  doFrame("rfid_print") + setval("rfid_wr", "w,h,2,1,00FF") + setval("rfid_wr", "r,h,2,1,12") + label,
              }));
    // Write-and-read on this model reports that the printer is still writing, not success.
    EXPECT_EQ(BoxTexts(boxes),
              (QStringList{"info:The tag was read.", "info:The data were sent; the printer is still writing."}));
}

// The same reply answers a write and then a read. For a write, only lower-case ok succeeds and
// only upper-case NG fails; OK, ng, error, ERROR and an empty reply all mean still writing. For a
// read, NG, ng, error and an empty reply fail, while ERROR still counts as read. A failed write
// gives an info box, and a failed read gives an error box.
TEST(RfidSet, RepliesDecideTheBoxShown)
{
    const struct {
        const char *what;
        std::string reply;
        QString writeBox;
        QString readBox;
    } cases[] = {
        {"ok ok", std::string("ok\0ok\0", 6), "info:Written successfully.", "info:The tag was read."},
        {"OK", "OK", "info:The data were sent; the printer is still writing.", "info:The tag was read."},
        {"bare ok", "ok", "info:Written successfully.", "info:The tag was read."},
        {"a write reads six bytes only", std::string("ok\0ok\0!!", 8), "info:Written successfully.",
         "info:The tag was read."},
        {"NG", std::string("NG\0", 3), "info:Could not write the tag.", "error:Could not read the tag."},
        {"ng", std::string("ng\0", 3), "info:The data were sent; the printer is still writing.",
         "error:Could not read the tag."},
        {"error", "error", "info:The data were sent; the printer is still writing.", "error:Could not read the tag."},
        {"ERROR", "ERROR", "info:The data were sent; the printer is still writing.", "info:The tag was read."},
        {"nothing", "", "info:The data were sent; the printer is still writing.", "error:Could not read the tag."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        RfidProgram program;
        program.SetTag([&](emulator::RfidTag &tag) {
            tag.writeReply = c.reply;
            tag.readReply = c.reply;
        });
        ScriptedBoxResponder boxes;
        boxes.AnswerOk(2);
        auto dialog = program.Dialog();
        dialog->edtRfidW->setText("AB12");
        dialog->btnRfidW->click();
        dialog->btnRfidR->click();
        EXPECT_EQ(BoxTexts(boxes), (QStringList{c.writeBox, c.readBox}));
    }
}

TEST(RfidSet, RepliesAreClassified)
{
    using Op = RfidOperation;
    using V = RfidVerdict;
    // The third argument is the data written. A write-and-read reply matching it succeeds even in
    // lower case or with a NUL between byte pairs. The literal "AB\0" "12" is split so the 1 and 2
    // are not taken into an octal escape.
    const struct {
        Op operation;
        QByteArray reply;
        V verdict;
    } cases[] = {
        {Op::Read, "3000", V::Data},
        {Op::Read, QByteArray("Ng\0", 3), V::Failed},
        {Op::Read, "", V::Failed},
        {Op::Write, QByteArray("OK\0ok\0", 6), V::Succeeded},
        {Op::Write, QByteArray("NG\0NG\0", 6), V::Failed},
        {Op::Write, "okay!", V::Succeeded},
        {Op::WriteAndRead, "ab12", V::Succeeded},
        {Op::WriteAndRead, QByteArray("AB\0" "12", 5), V::Succeeded},
        {Op::WriteAndRead, "error", V::Failed},
        {Op::WriteAndRead, QByteArray("nG\0", 3), V::Failed},
        {Op::WriteAndRead, "ERROR", V::StillWorking},
        {Op::WriteAndRead, "", V::StillWorking},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ClassifyRfidReply(c.operation, c.reply, "AB12"), c.verdict) << c.reply.toStdString();
}

// Each invalid input raises its box and opens no connection. The read length must be 1 to 12 for
// both read and write-and-read, and write data must be non-empty pairs of hex digits. Bad data and
// lengths give error boxes, while out-of-range power (above 150) or RSSI (above 255) gives info
// boxes.
TEST(RfidSet, ChecksRefuseBeforeAnythingIsSent)
{
    const struct {
        const char *what;
        std::function<void(TfrmRfidSet &)> act;
        QString box;
    } cases[] = {
        {"read length 0", [](TfrmRfidSet &d) { d.edtRfidRLen->setText("0"); d.btnRfidR->click(); },
         "error:The read length must be from 1 to 12 bytes."},
        {"read length 13", [](TfrmRfidSet &d) { d.edtRfidRLen->setText("13"); d.btnRfidR->click(); },
         "error:The read length must be from 1 to 12 bytes."},
        {"write and read with length 13",
         [](TfrmRfidSet &d) {
             d.edtRfidW->setText("AB");
             d.chkWR->setChecked(true);
             d.edtRfidRLen->setText("13");
             d.btnRfidW->click();
         },
         "error:The read length must be from 1 to 12 bytes."},
        {"empty write", [](TfrmRfidSet &d) { d.btnRfidW->click(); },
         "error:Enter the data to write as pairs of hex digits (0-9, A-F)."},
        {"odd write", [](TfrmRfidSet &d) { d.edtRfidW->setText("ABC"); d.btnRfidW->click(); },
         "error:Enter the data to write as pairs of hex digits (0-9, A-F)."},
        {"power 151", [](TfrmRfidSet &d) { d.edtTranPower->setText("151"); d.btnWTranPower->click(); },
         "info:The transmit power must be from 0 to 150."},
        {"RSSI 256", [](TfrmRfidSet &d) { d.edtRssiStrength->setText("256"); d.btnWRssiStrength->click(); },
         "info:The RSSI level must be from 0 to 255."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        RfidProgram program;
        ScriptedBoxResponder boxes;
        boxes.AnswerOk();
        auto dialog = program.Dialog();
        c.act(*dialog);
        EXPECT_EQ(BoxTexts(boxes), QStringList{c.box});
        // No connection at all shows the check ran before any port was opened.
        EXPECT_TRUE(program.printer.Connections().empty());
    }
}

// Lower-case hex is upper-cased as typed, and z, % and g are dropped while 3 is kept. The length
// label shows a byte count only for an even number of digits. Even text set directly is cut to 24
// digits, i.e. twelve bytes.
TEST(RfidSet, TypedWriteDataIsUpperCaseHexWithItsLength)
{
    RfidProgram program;
    auto dialog = program.Dialog();
    QTest::keyClicks(dialog->edtRfidW, "ab12");
    EXPECT_EQ(dialog->edtRfidW->text(), "AB12");
    EXPECT_EQ(dialog->lblRfidIpnutLen->text(), "Input length: 2 bytes");
    QTest::keyClicks(dialog->edtRfidW, "z%g3");
    EXPECT_EQ(dialog->edtRfidW->text(), "AB123");
    EXPECT_EQ(dialog->lblRfidIpnutLen->text(), "");
    dialog->edtRfidW->setText(QString(30, 'A'));
    EXPECT_EQ(dialog->edtRfidW->text().size(), 24);
}

// Reading the parameters sends all three getval frames on one connection and sleeps 200 ms after
// each. Each write is its own connection with one 50 ms pump. " 100 " is trimmed before it is
// sent, and 255 is accepted at the top of the RSSI range. Calibration sends do rfid_calibrate,
// records no wait and reports that it is still working.
TEST(RfidSet, ParametersCalibrationAndTheVersion)
{
    RfidProgram program;
    program.Select("Ral2R");
    program.printer.WithState([](emulator::EmulatorState &state) {
        state.variables["rfid_power_level"] = "120";
        state.variables["rfid_rssi_level"] = "80";
        state.variables["rfid_version"] = "V1.2";
    });
    ScriptedBoxResponder boxes;
    boxes.AnswerOk(3);
    auto dialog = program.Dialog();
    dialog->btnReadPara->click();
    EXPECT_EQ(dialog->edtTranPower->text(), "120");
    EXPECT_EQ(dialog->edtRssiStrength->text(), "80");
    EXPECT_EQ(dialog->edtRfidVersion->text(), "V1.2");
    dialog->edtTranPower->setText(" 100 ");
    dialog->btnWTranPower->click();
    dialog->edtRssiStrength->setText("255");
    dialog->btnWRssiStrength->click();
    dialog->btnRfidLearn->click();
    EXPECT_EQ(BoxTexts(boxes), (QStringList{"info:Written successfully.", "info:Written successfully.",
                                            "info:Calibration was started; the printer is still working."}));
    // Each getval of the read waits 200 ms; each setval's reply is read after 50 ms.
    EXPECT_EQ(program.clock.Sleeps(), (QList<int>{200, 200, 200}));
    EXPECT_EQ(program.clock.Pumps(), (QList<int>{PaintedWaitPump(50), PaintedWaitPump(50)}));
    EXPECT_EQ(perConnection(program, 4),
              (std::vector<std::string>{
                  getval("rfid_power_level") + getval("rfid_rssi_level") + getval("rfid_version"),
                  setval("rfid_power_level", "100"),
                  setval("rfid_rssi_level", "255"),
                  doFrame("rfid_calibrate"),
              }));
}

// A refused connection gives one box starting with the open error, and the dialog ends enabled.
TEST(RfidSet, APortThatDoesNotOpenEndsTheOperation)
{
    RfidProgram program;
    program.printer.RefuseConnections(true);
    ScriptedBoxResponder boxes;
    boxes.AnswerOk();
    auto dialog = program.Dialog();
    dialog->btnRfidR->click();
    ASSERT_EQ(boxes.Boxes().size(), 1);
    EXPECT_TRUE(boxes.Boxes()[0].text.startsWith("Could not open the port:")) << boxes.Boxes()[0].text.toStdString();
    EXPECT_TRUE(dialog->isEnabled());
}

// Each line gets a three-digit count and a colon. Two lines plus 999 make 1001, and the next line,
// after, clears the log and restarts at 001.
TEST(RfidSet, TheLogNumbersItsLinesAndStartsAfreshPastAThousand)
{
    RfidProgram program;
    auto dialog = program.Dialog();
    dialog->AddLogLine("first");
    dialog->AddLogLine("second");
    EXPECT_EQ(dialog->mmoInfo->toPlainText(), "001:first\n002:second");
    for (int i = 0; i < 999; ++i)
        dialog->AddLogLine("x");
    dialog->AddLogLine("after");
    EXPECT_EQ(dialog->mmoInfo->toPlainText(), "001:after");
    // The log starts hidden; pnlCDblClick shows it.
    EXPECT_FALSE(dialog->mmoInfo->isVisible());
    dialog->pnlCDblClick();
    EXPECT_TRUE(dialog->mmoInfo->isVisible());
}
