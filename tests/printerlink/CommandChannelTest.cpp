/*
 * Tests the command channel: how its frames are built, sent, answered and refused. Most tests run
 * against an emulated printer on loopback (FamilyPrinter); one uses a fake link library that
 * records its calls. Each test opens the port with CmdOpenPort or CmdOpenSession and calls one
 * Cmd* function. It then checks what that call left behind: the exact bytes the emulator received,
 * the state it parsed, the waits recorded by TestClock, or the boxes captured by
 * ScriptedBoxResponder. LastLinkResult, LastDoReplyCount and CmdSessionFlag are globals, so each
 * is checked right after the call that sets it.
 */
#include "CodePage.h"
#include "CommandChannel.h"
#include "FakeLinkLibrary.h"
#include "FamilyPrinter.h"
#include "IniFile.h"
#include "PrinterCmd.h"
#include "ScriptedBoxResponder.h"
#include "TestClock.h"
#include "Waits.h"

#include <functional>
#include <gtest/gtest.h>

namespace {
// The number after the colon is the link result of the failed open, which the tests also expect to
// find in LastLinkResult.
const QString OpenPortBox = "Could not open the port:3";
// For a command with a known name, the refusal box adds a colon and the quoted command name to
// this text; for a bad name it shows this text alone.
const QString RefusedBox = "This text cannot be sent to the printer: it contains a double quote or a line break";
} // namespace

// Each case clears the emulator's logs before sending, so ReceivedAfter returns only that case's
// bytes once at least that many have arrived.
TEST(CommandChannel, FramesLeaveAsExactBytesInOneWrite)
{
    FamilyPrinter link;
    // Without this entry the emulator would not read the byte that follows the locat_learn frame
    // as that frame's one-byte payload.
    link.printer.WithState([](emulator::EmulatorState &state) { state.doPayloads["locat_learn"] = 1; });
    QString reply;
    QByteArray buffer;
    // The first case is spelled as raw bytes, the others through Prefix; its length is checked
    // after the loop.
    const struct {
        const char *what;
        std::function<void()> send;
        std::string bytes;
    } cases[] = {
        {"getval", [&] { CmdGetVal(PrinterCMD::Ppl, reply); },
         "\x1B\x1C\x26\x20\x56\x31\x20\x67\x65\x74\x76\x61\x6C\x20\x22\x70\x70\x6C\x22\x0D\x0A"},
        {"setval", [&] { CmdSetVal(PrinterCMD::Speed, "4"); }, Prefix + "setval \"speed\" \"4\"\r\n"},
        {"setval unchanged", [&] { CmdSetVal(PrinterCMD::SensorSelect, "Gap"); },
         Prefix + "setval \"sensor_select\" \"Gap\"\r\n"},
        {"setval lowered", [&] { CmdSetValLower(PrinterCMD::SensorSelect, "TRANSMISSIVE"); },
         Prefix + "setval \"sensor_select\" \"transmissive\"\r\n"},
        {"name with a blank", [&] { CmdGetVal(PrinterCMD::GetCounterHeat, reply); },
         Prefix + "getval \"get_counter heat\"\r\n"},
        {"do", [&] { CmdDo(PrinterCMD::ConfiggurationPage); }, Prefix + "do \"configguration_page\"\r\n"},
        {"do, port left open", [&] { CmdDoOpen(PrinterCMD::Dfu); }, Prefix + "do \"dfu\"\r\n"},
        {"do with a value", [&] { CmdDoValue(PrinterCMD::Delete, "logo.bmp"); },
         Prefix + "do \"delete\" \"logo.bmp\"\r\n"},
        {"do with an argument", [&] { CmdDoArgValue(PrinterCMD::Download, "\"F\"", "logo.bmp"); },
         Prefix + "do \"download\" \"F\" \"logo.bmp\"\r\n"},
        {"do with data", [&] { CmdDoWithData(PrinterCMD::LocatLearn, QByteArray(1, '\x02')); },
         Prefix + "do \"locat_learn\"\r\n\x02"},
        {"raw line", [&] { CmdSendLine(PrinterCMD::TildeBangF, reply); }, "~!F\r\n"},
        {"getval, own open", [&] { CmdGetValBytes(PrinterCMD::PrinterStatus, buffer, 20); },
         Prefix + "getval \"printer_status\"\r\n"},
        {"setval ZPL lowered", [&] { CmdSetValLower(PrinterCMD::Ppl, "ZPL"); }, Prefix + "setval \"ppl\" \"zpl\"\r\n"},
    };
    for (const auto &c : cases) {
        link.printer.ClearLogs();
        // The port is opened again before every case so that each send starts from an open port,
        // whether or not the previous call left it open.
        ASSERT_TRUE(CmdOpenPort());
        c.send();
        EXPECT_EQ(link.ReceivedAfter(c.bytes.size()), c.bytes) << c.what;
    }
    // Pins the length of the raw-byte spelling of the first case, so a mistyped byte count fails
    // here rather than silently.
    EXPECT_EQ(cases[0].bytes.size(), 21u);
    const emulator::EmulatorState state = link.State();
    EXPECT_EQ(state.variables.at("speed"), "4");
    // sensor_select was written twice; the last write, lowered to "transmissive", is the one the
    // printer keeps.
    EXPECT_EQ(state.variables.at("sensor_select"), "transmissive");
    // Parsed frames pile up across cases in send order, because ClearLogs leaves the state alone.
    // Index 9 is therefore the tenth case, the frame with data, and index 8 is the download.
    const emulator::TextFrame &withData = state.frames.at(9);
    EXPECT_EQ(withData.words, std::vector<std::string>{"locat_learn"});
    EXPECT_EQ(withData.payload, "\x02");
    // The argument passed already quoted as "\"F\"" reaches the printer as the plain word F, the
    // same as a value quoted by the channel.
    EXPECT_EQ(state.frames.at(8).words, (std::vector<std::string>{"download", "F", "logo.bmp"}));
}

// Builders need no printer and no open port; they only return the frame they would send.
TEST(CommandChannel, BuildersGiveTheFramesWithoutSending)
{
    EXPECT_EQ(Bytes(CmdBuildGetVal(PrinterCMD::Dpi)), Prefix + "getval \"dpi\"\r\n");
    // An empty name builds nothing at all, not even the prefix.
    EXPECT_EQ(CmdBuildGetVal(""), QByteArray());
    // With true as its third argument, CmdBuildSetValEx lowercases the value, so "MM" becomes
    // "mm"; CmdBuildSetVal keeps the case.
    EXPECT_EQ(Bytes(CmdBuildSetValEx(PrinterCMD::Unit, "MM", true)), Prefix + "setval \"unit\" \"mm\"\r\n");
    EXPECT_EQ(Bytes(CmdBuildSetVal(PrinterCMD::Unit, "MM")), Prefix + "setval \"unit\" \"MM\"\r\n");
    EXPECT_EQ(CmdBuildDo(PrinterCMD::ResetPrinter), QString::fromStdString(Prefix + "do \"reset_printer\"\r\n"));
    // A value holding a quote yields an empty array instead of a frame.
    EXPECT_EQ(CmdBuildSetVal(PrinterCMD::Unit, "a\"b"), QByteArray());
    EXPECT_EQ(CmdCls(), "CLS\r\n");
    EXPECT_EQ(CmdPrint(), "PRINT\r\n");
    // Takes 3 bytes from index 1, which are "O", NUL and "K"; the NUL is dropped, giving "OK".
    EXPECT_EQ(CmdBytesToText(QByteArray("xO\0K", 4), 1, 3), "OK");
}

// Each reply is read once after its fixed wait: 100 ms for getval, do and a
// raw line, 50 ms for the byte read, the caller's for the waits it gives;
// only the painting getval handles events meanwhile (WaitWithMessages, which
// ends once more than the wait has passed: the clock is asked for 101 ms).
TEST(CommandChannel, RepliesAreReadOnceAfterTheWait)
{
    FamilyPrinter link;
    TestClock clock(100);
    link.printer.WithState([](emulator::EmulatorState &state) {
        state.variables["ppl"] = "TSC";
        // Twenty bytes, to match the 20 that CmdGetValBytes is asked to read below.
        state.variables["printer_status"] = std::string(20, '\x01');
        state.doReplies["mileage"] = std::string("\x34\x12", 2);
        state.doReplies["version"] = std::string("O\0K", 3);
    });
    ASSERT_TRUE(CmdOpenPort());
    QString text;
    CmdGetVal(PrinterCMD::Ppl, text);
    EXPECT_EQ(text, "TSC");
    // The two reply bytes are read low byte first: 0x1234 is 4660. LastDoReplyCount records that 2
    // bytes came.
    EXPECT_EQ(CmdDoInt(PrinterCMD::Mileage), 4660);
    EXPECT_EQ(LastDoReplyCount, 2);
    EXPECT_EQ(CmdDoInt(PrinterCMD::CutterCnt), -1); // no reply
    // The NUL in the three-byte reply is dropped from the text.
    CmdDoText(PrinterCMD::Version, text);
    EXPECT_EQ(text, "OK");
    CmdGetValWait(PrinterCMD::Ppl, 50, text);
    EXPECT_EQ(text, "TSC");

    QByteArray status;
    EXPECT_EQ(CmdGetValBytes(PrinterCMD::PrinterStatus, status, 20), 20);
    EXPECT_EQ(status, QByteArray(20, '\x01'));
    // Four 100 ms waits (getval, two do-int reads, do-text), then the caller's 50 and the 50 of
    // the byte read. None of them pumped events.
    EXPECT_EQ(clock.Sleeps(), (QList<int>{100, 100, 100, 100, 50, 50}));
    EXPECT_EQ(clock.Pumps(), QList<int>());

    ASSERT_TRUE(CmdOpenPort());
    CmdGetValPainting(PrinterCMD::Ppl, text);
    EXPECT_EQ(text, "TSC");
    CmdSendLine("~!F", text);
    CmdSendLineWait("~!F", 300, text);
    CmdSetVal(PrinterCMD::Speed, "4");
    // Only CmdGetValPainting pumped events; the two raw lines and the setval only slept, or did
    // not wait at all.
    EXPECT_EQ(clock.Pumps(), QList<int>{100 + 1}); // until more than 100 ms have passed
    // The plain raw line waited its fixed 100 ms and the second raw line waited the 300 it was
    // given. The setval added no wait.
    EXPECT_EQ(clock.Sleeps().mid(6), (QList<int>{100, 300}));
}

// A getval answer is text in the code page setval writes in, so a value reads
// back as it was set (once each byte became one character: "Labél" written
// in UTF-8 came back as "LabÃ©l").
TEST(CommandChannel, AValueSetReadsBackAsTheSameText)
{
    FamilyPrinter link;
    // Restores the process code page when the test ends, even if an ASSERT leaves the loop early.
    struct CodePageAfter {
        const int codePage = AnsiCodePage();
        ~CodePageAfter() { SetAnsiCodePage(codePage); }
    } codePageAfter;
    const struct {
        int codePage;
        QString text;
        // The bytes are the text encoded in that case's code page, one byte per character, which
        // is what the printer stores.
        std::string bytes; // as the printer keeps it
    } cases[] = {
        {65001, QString::fromUtf8("Lab\xC3\xA9l"), "Lab\xC3\xA9l"},
        {1252, QString::fromUtf8("Price 5\xE2\x82\xAC"), "Price 5\x80"},
        {936, QString::fromUtf8("\xE6\xA0\x87\xE7\xAD\xBE 01"), "\xB1\xEA\xC7\xA9 01"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.codePage);
        SetAnsiCodePage(c.codePage);
        ASSERT_TRUE(CmdOpenPort());
        // CmdSetVal returns 0 when the frame was sent.
        ASSERT_EQ(CmdSetVal(PrinterCMD::WlanSsid, c.text), 0);
        QString text;
        CmdGetVal(PrinterCMD::WlanSsid, text);
        EXPECT_EQ(text, c.text);
        // All three getval variants must decode the answer in the same code page as the setval.
        CmdGetValPainting(PrinterCMD::WlanSsid, text);
        EXPECT_EQ(text, c.text);
        CmdGetValWait(PrinterCMD::WlanSsid, 50, text);
        EXPECT_EQ(text, c.text);
        CmdClosePort();
        EXPECT_EQ(link.State().variables.at("wlan_ssid"), c.bytes); // the setval came before the reads
    }
}

// The reply is held back 250 ms while getval reads only once, after 100 ms, so the first answer is
// missed and collected later.
TEST(CommandChannel, AnEmptyNameSendsNothingAndCollectsALateReply)
{
    FamilyPrinter link;
    link.printer.WithState([](emulator::EmulatorState &state) { state.variables["fonts"] = "ARIAL.TTF"; });
    emulator::ReplyFaults slow;
    slow.replyDelayMs = 250;
    link.printer.SetReplyFaults(slow);
    ASSERT_TRUE(CmdOpenPort());
    // "stale" shows that a getval that gets no answer empties the text instead of leaving it
    // unchanged.
    QString text = "stale";
    CmdGetVal(PrinterCMD::Fonts, text);
    EXPECT_EQ(text, ""); // not there after 100 ms
    // Records the bytes sent so far, at least the first frame, to compare after the retries.
    const std::string sent = link.ReceivedAfter(1);
    // An empty name sends no frame but still reads the reply. Up to five such reads are enough to
    // pass the 250 ms delay.
    for (int i = 0; i < 5 && text.isEmpty(); ++i)
        CmdGetVal("", text);
    EXPECT_EQ(text, "ARIAL.TTF");
    // The empty-name reads added no bytes on the wire.
    EXPECT_EQ(link.printer.Received(), sent);
}

// Five calls against a printer that refuses connections: each shows its own error box, and none
// reaches the printer.
TEST(CommandChannel, AFailedOpenShowsOneBoxAndSendsNothing)
{
    FamilyPrinter link;
    link.printer.RefuseConnections(true);
    ScriptedBoxResponder boxes;
    boxes.AnswerOk(5);
    QByteArray buffer;
    // CmdDo reports the failed open as 0, while CmdDoEx with true reports it as -1.
    EXPECT_EQ(CmdDo(PrinterCMD::ResetPrinter), 0);
    EXPECT_EQ(CmdDoEx(PrinterCMD::ResetPrinter, true), -1);
    EXPECT_EQ(CmdDoWithData(PrinterCMD::LocatLearn, QByteArray(1, '\0')), 0);
    // A byte read whose port never opened returns 0 bytes.
    EXPECT_EQ(CmdGetValBytes(PrinterCMD::PackLength, buffer, 4), 0);
    EXPECT_FALSE(CmdOpenSession());
    ASSERT_EQ(boxes.Boxes().size(), 5);
    for (const RecordedBox &box : boxes.Boxes()) {
        EXPECT_EQ(box.kind, BoxKind::Error);
        EXPECT_EQ(box.title, "Error");
        EXPECT_EQ(box.text, OpenPortBox);
    }
    EXPECT_EQ(LastLinkResult, 3);
    // The failed CmdOpenSession leaves no session marked as open.
    EXPECT_EQ(CmdSessionFlag, 0);
    EXPECT_TRUE(link.printer.Connections().empty());
}

TEST(CommandChannel, OneShotOpensAcceptFiveButASessionDoesNot)
{
    TempProgramFolder folder;
    FakeLinkLibrary tspl(LinkLanguage::Tspl);
    CurrentPrinter.CurrentPort = "USB"; // no peer that could close a kept session
    ASSERT_EQ(TsplPrinterCreate("Kel5"), 0);
    // TsplPortOpen answers a 5 with one close and one more open.
    tspl.QueueResult("PortOpen", 5);
    tspl.QueueResult("PortOpen", 5);
    // A one-shot open goes through even though both queued opens answer 5.
    EXPECT_TRUE(CmdOpenPort());

    ScriptedBoxResponder boxes;
    boxes.AnswerOk();
    tspl.QueueResult("PortOpen", 5);
    tspl.QueueResult("PortOpen", 5);
    // The same two answers make a session open fail. It shows one box whose text ends in the
    // result ":5".
    EXPECT_FALSE(CmdOpenSession());
    ASSERT_EQ(boxes.Boxes().size(), 1);
    EXPECT_TRUE(boxes.Boxes()[0].text.endsWith(":5"));

    const int opensBefore = tspl.CallCount("PortOpen");
    EXPECT_TRUE(CmdOpenSession()); // tried again
    EXPECT_EQ(tspl.CallCount("PortOpen"), opensBefore + 1);
    EXPECT_EQ(CmdSessionFlag, 1);
    EXPECT_TRUE(CmdOpenSession()); // already in a session: no library call
    EXPECT_EQ(tspl.CallCount("PortOpen"), opensBefore + 1);

    const int destroys = tspl.CallCount("PrinterDestroy");
    // Closing a session closes the port but keeps the printer object; CmdClosePort then closes the
    // port and destroys the object.
    CmdCloseSession();
    EXPECT_EQ(CmdSessionFlag, 0);
    EXPECT_EQ(tspl.Calls().last(), "PortClose(100)");
    EXPECT_EQ(tspl.CallCount("PrinterDestroy"), destroys); // the object stays
    CmdClosePort();
    EXPECT_EQ(tspl.Calls().mid(tspl.Calls().size() - 2), QStringList({"PortClose(100)", "PrinterDestroy(100)"}));
}

TEST(CommandChannel, TextThatWouldBreakOutOfItsFrameIsRefusedBeforeAnythingIsSent)
{
    FamilyPrinter link;
    ASSERT_TRUE(CmdOpenPort());
    QString text;
    const struct {
        const char *what;
        std::function<int()> send;
        QString shown;
    } cases[] = {
        {"quote in a value", [] { return CmdSetVal(PrinterCMD::WlanKey, "secret\" \"x"); },
         RefusedBox + ":\"wlan_key\""},
        {"line end in a value", [] { return CmdSetVal(PrinterCMD::BtPwd, "12\r\n34"); }, RefusedBox + ":\"bt_pwd\""},
        {"lone line feed", [] { return CmdSetValLower(PrinterCMD::WlanSsid, "a\nb"); }, RefusedBox + ":\"wlan_ssid\""},
        {"quote inside a name", [] { return CmdSetVal("\"a\"b\"", "1"); }, RefusedBox},
        {"line end in a name", [&] { CmdGetVal("\"dpi\"\r\nSELFTEST", text); return -1; }, RefusedBox},
        {"quote in an argument", [] { return CmdDoArgValue(PrinterCMD::Download, "\"F\" \"x\"", "a"); },
         RefusedBox + ":\"download\""},
        {"one-shot do", [] { return CmdDo("\"reset_printer\"\r\n"); }, RefusedBox},
    };
    for (const auto &c : cases) {
        ScriptedBoxResponder boxes;
        boxes.AnswerOk();
        EXPECT_EQ(c.send(), -1) << c.what;
        EXPECT_EQ(LastLinkResult, 11) << c.what;
        ASSERT_EQ(boxes.Boxes().size(), 1) << c.what;
        EXPECT_EQ(boxes.Boxes()[0].text, c.shown) << c.what;
    }
    // The getval with a bad name left its output empty.
    EXPECT_EQ(text, "");
    // A safe frame afterwards is the first thing the printer receives.
    ASSERT_EQ(CmdSetVal(PrinterCMD::WlanKey, "it's fine"), 0);
    const std::string expected = Prefix + "setval \"wlan_key\" \"it's fine\"\r\n";
    EXPECT_EQ(link.ReceivedAfter(expected.size()), expected);
    // The refused calls opened no connection of their own; everything went over the one opened at
    // the start.
    EXPECT_EQ(link.printer.Connections().size(), 1u);
}

TEST(CommandChannel, DrainingEndsWithinItsBoundWhenThePrinterFloods)
{
    FamilyPrinter link;
    link.printer.WithState([](emulator::EmulatorState &state) { state.doReplies["dump_text"] = "A"; });
    emulator::ReplyFaults flood;
    flood.flood = true;
    link.printer.SetReplyFaults(flood);
    ASSERT_TRUE(CmdOpenPort());
    QString text;
    // The do reply keeps flooding, so the text only has to start with the expected reply.
    CmdDoText(PrinterCMD::DumpText, text);
    EXPECT_TRUE(text.startsWith("A"));
    CmdDrainInput(); // returns: the flood never gives "no byte"
    EXPECT_EQ(LastLinkResult, 0);
    // True once the emulator has sent more than CmdDrainMaxBytes on the first connection. That
    // shows CmdDrainInput returned at its byte bound while the flood went on.
    const auto flooded = [](const std::vector<emulator::ConnectionLog> &logs) {
        return !logs.empty() && logs[0].floodBytes > static_cast<std::size_t>(CmdDrainMaxBytes);
    };
    EXPECT_TRUE(link.printer.WaitForLogs(flooded, 3000));
    CmdClosePort();
}

// CmdDoOpen leaves the port open, so the seven-byte reply stays in the input until CmdDrainInput
// reads it away.
TEST(CommandChannel, DrainingStopsAtTheFirstReadWithoutAByte)
{
    FamilyPrinter link;
    link.printer.WithState([](emulator::EmulatorState &state) { state.doReplies["dump_text"] = "PENDING"; });
    ASSERT_TRUE(CmdOpenPort());
    ASSERT_EQ(CmdDoOpen(PrinterCMD::DumpText), 0);
    // Waits until the emulator has sent all 7 bytes of "PENDING"; the 50 ms sleep then gives them
    // time to arrive.
    link.printer.WaitForLogs([](const auto &logs) { return !logs.empty() && logs[0].sent.size() == 7; }, 3000);
    SleepMs(50);
    CmdDrainInput();
    QString text = "stale";
    // An empty-name getval only reads; it finding nothing shows the drain consumed the pending
    // reply.
    CmdGetVal("", text);
    EXPECT_EQ(text, "");
}

// Every text key the command channel uses must have a non-empty entry in both language sections of
// the shipped file.
TEST(CommandChannel, TheLanguageFileHoldsItsTexts)
{
    const QString path = QString(TARQ_SHIPPED_FILES_DIR) + "/UtilityForLabelLanguage.ini";
    for (const char *section : {"1033", "2052"})
        for (const char *key : CommandChannelTextKeys)
            EXPECT_FALSE(ReadIniString(path, section, key).isEmpty()) << section << " " << key;
}
