/*
 * Tests the two block senders and the file preamble. The thread sender's loop runs directly on the
 * test thread over a scripted link; the link records every call and every clock step, so the order
 * of writes, sleeps and ack reads can be compared exactly as a timeline. The preamble runs over
 * the same scripted link. The timer sender runs against an emulated printer with a file store,
 * where the test waits on its callbacks and then inspects what the store received. Together the
 * cases cover normal sends for both timing sets, cancelling, failed writes, bad acks, retried
 * reads of a missing ack, and an error that leaves the port open until Cancel.
 */
#include "BlockSenders.h"

#include "CommandChannel.h"
#include "CurrentPrinter.h"
#include "LinkWrappers.h"
#include "ScriptedBoxResponder.h"
#include "TransferTestSupport.h"

#include "../printerlink/FamilyPrinter.h"
#include "FileStoreHandler.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {
constexpr int P = BlockPacketSize;

// sumError is added to the correct sum so a test can forge an ack whose checksum is off by that
// amount. Each sum byte is masked, so a sum carried past 16 bits still gives two bytes.
QByteArray ackOf(const QByteArray &packet, QByteArray status = QByteArray(2, '\0'), int sumError = 0)
{
    QByteArray ack = packet.left(8) + status;
    int sum = sumError;
    for (char byte : ack)
        sum += static_cast<uchar>(byte);
    ack.append(static_cast<char>(sum & 0xFF));
    ack.append(static_cast<char>((sum >> 8) & 0xFF));
    return ack;
}

// The thread sender's loop on the test thread, over the scripted link.
struct ScriptedSender : ScriptedTsplLink {
    // Filling the state sets the DownloadBuffer that packet() reads and the PacketCount that the
    // tests use to queue acks before running.
    explicit ScriptedSender(int size) { state.Fill(TestFileOf(size)); }
    QByteArray packet(int index) const
    {
        // Builds the packet the sender should write for this index, from the same buffer and with
        // the thread padding. The tests use it both to check the written bytes and to forge acks.
        return BuildBlockPacket(state.DownloadBuffer, index, P, ThreadSenderPadding);
    }
    SendOutcome run()
    {
        // Default timing is the file manager's set of waits, which the tests compare against the
        // font manager's.
        return RunThreadSender(state, ThreadSenderTiming{}, lastResult);
    }

    DownloadState state;
    // RunThreadSender stores a link call's result here; in the slice test it holds the failed
    // write's code, 7.
    int lastResult = 0;
};
} // namespace

TEST(ThreadSender, SendsEachPacketAndWaitsBeforeEachAckAndAtTheEnd)
{
    // Each packet is 10 + 1024 + 2 bytes in one write; its ack 12 bytes.
    const QString packet = "WriteData(100,1036)";
    const QString ack = "ReadData(100,12)";
    struct Case {
        const char *name;
        ThreadSenderTiming timing;
        int size;
        QStringList timeline;
    };
    // Each packet goes out as one write, followed by a 200 ms sleep and then the ack read. At the
    // end the sender sleeps 1000 ms with the default timing or 2000 ms with the font manager's. A
    // file of 2P + 1 bytes takes 3 packets, a file of P bytes takes 2 (the last one empty), and an
    // empty file produces only the final sleep.
    const Case cases[] = {
        {"file manager, 2P + 1 bytes", ThreadSenderTiming{}, 2 * P + 1,
         {packet, "Sleep(200)", ack, packet, "Sleep(200)", ack, packet, "Sleep(200)", ack, "Sleep(1000)"}},
        {"font manager, P bytes", FontManagerTiming, P, {packet, "Sleep(200)", ack, packet, "Sleep(200)", ack, "Sleep(2000)"}},
        {"file manager, an empty file", ThreadSenderTiming{}, 0, {"Sleep(1000)"}},
        {"font manager, an empty file", FontManagerTiming, 0, {"Sleep(2000)"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedSender sender(c.size);
        // An ack for every packet is queued before the run, each echoing its packet with zero
        // status and the right sum.
        for (int k = 0; k < sender.state.PacketCount; ++k)
            sender.tspl.QueueRead(ackOf(sender.packet(k)));
        EXPECT_EQ(RunThreadSender(sender.state, c.timing, sender.lastResult), SendOutcome::Done);
        EXPECT_EQ(sender.clock.Timeline(1), Joined(c.timeline)) << "after PrinterCreator";
        QByteArray packets;
        for (int k = 0; k < sender.state.PacketCount; ++k)
            packets += sender.packet(k);
        // The link received exactly the concatenated packets and nothing else.
        EXPECT_EQ(sender.tspl.Written(), packets);
        // On success every packet is counted as sent and the cancel flag stays 0.
        EXPECT_EQ(sender.state.PacketsSent.load(), sender.state.PacketCount);
        EXPECT_EQ(sender.state.CancelFlag.load(), 0);
    }
}

TEST(ThreadSender, ACancelClosesThePortAndDestroysThePrinterObjectBeforeTheNextPacket)
{
    ScriptedSender sender(3 * P);
    sender.state.PacketsSent = 1; // packet 0 is out when the user cancels
    // A cancel flag of -1 is a request to cancel. The loop checks it before writing, so nothing is
    // written after packet 0 is counted.
    sender.state.CancelFlag = -1;
    EXPECT_EQ(sender.run(), SendOutcome::Cancelled);
    EXPECT_TRUE(sender.tspl.Written().isEmpty());
    // The port is closed before the printer object is destroyed, and nothing else is called after
    // the first recorded call.
    EXPECT_EQ(sender.tspl.Calls().mid(1), QStringList({"PortClose(100)", "PrinterDestroy(100)"}));
}

TEST(ThreadSender, AFailedWriteOrABadAckStopsWithTheCancelTokenSet)
{
    struct Case {
        const char *name;
        int writeResult;
        std::function<void(ScriptedSender &)> script;
        SendOutcome expected;
        int packetsWritten;
    };
    // A write result of 8 fails before any packet is counted. Every other case writes packet 0 and
    // then gets a bad ack: a failed read with status 01 00, a sum off by one, an echo of packet 1,
    // or a truncated ack after which no more bytes come.
    const Case cases[] = {
        {"write fails", 8, [](ScriptedSender &) {}, SendOutcome::IoError, 0},
        {"status 01 00 from a read that failed", 0,
         [](ScriptedSender &s) { s.tspl.QueueRead(ackOf(s.packet(0), QByteArray("\x01\x00", 2)), 9); },
         SendOutcome::IoError, 1},
        {"wrong sum", 0, [](ScriptedSender &s) { s.tspl.QueueRead(ackOf(s.packet(0), QByteArray(2, '\0'), 1)); },
         SendOutcome::ChecksumError, 1},
        {"echo of another packet", 0, [](ScriptedSender &s) { s.tspl.QueueRead(ackOf(s.packet(1))); },
         SendOutcome::IoError, 1},
        {"11 bytes, then nothing", 0, [](ScriptedSender &s) { s.tspl.QueueRead(ackOf(s.packet(0)).left(11)); },
         SendOutcome::IoError, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedSender sender(2 * P);
        if (c.writeResult != 0)
            sender.tspl.QueueResult("WriteData", c.writeResult);
        c.script(sender);
        EXPECT_EQ(sender.run(), c.expected);
        EXPECT_EQ(sender.state.CancelFlag.load(), -1);
        EXPECT_EQ(sender.tspl.CallCount("WriteData"), 1);
        // A packet counts as sent once its write succeeds, even when its ack then fails.
        EXPECT_EQ(sender.state.PacketsSent.load(), c.packetsWritten);
        // The sender sets the cancel flag and stops, leaving the port open.
        EXPECT_EQ(sender.tspl.CallCount("PortClose"), 0) << "the dialog closes the session";
    }
}

TEST(ThreadSender, AMissingAckIsReadFiveTimesWithTheDialogsPauses)
{
    const QString ack = "ReadData(100,12)";
    struct Case {
        const char *name;
        ThreadSenderTiming timing;
        const char *pause;
    };
    for (const Case &c : {Case{"file manager", ThreadSenderTiming{}, "Sleep(150)"},
                          Case{"font manager", FontManagerTiming, "Sleep(300)"}}) {
        SCOPED_TRACE(c.name);
        // A 10-byte file is one packet, and no ack is queued, so every read returns nothing.
        ScriptedSender sender(10);
        EXPECT_EQ(RunThreadSender(sender.state, c.timing, sender.lastResult), SendOutcome::IoError);
        // The ack is read five times with four pauses between reads (150 ms for the file manager,
        // 300 ms for the font manager), and then the send fails with IoError.
        EXPECT_EQ(sender.clock.Timeline(1), Joined({"WriteData(100,1036)", "Sleep(200)", ack, c.pause, ack, c.pause, ack,
                                                     c.pause, ack, c.pause, ack}));
    }
}

TEST(Preamble, OnlyExactlyOkCountsAsAnsweredAfter100MsAndTwoReads100MsApart)
{
    // The 45-byte frame SendFilePreamble writes, with the quoted folder and file name; its length
    // matches WriteData(100,45).
    const QByteArray frame("\x1B\x1C& V1 do \"download\" \"labels\" \"E_t.zpl.prn\"\r\n");
    // The command channel opens the session's port again (kept, not closed), then writes.
    const QString write = "PortOpen(100,USB), WriteData(100,45)";
    // After the write the code pumps for 101 ms, just past 100 ms, and then reads the 2 reply
    // bytes.
    const QString read = "ReadData(100,2)";
    struct Case {
        QByteArray reply;
        bool answered;
        QStringList timeline;
    };
    // Only the exact bytes "OK" count, so "ok" fails. A short reply is followed by a 100 ms sleep
    // and a second read for the missing bytes: 1 byte after "O", 2 after nothing.
    const Case cases[] = {
        {"OK", true, {write, "Pump(101)", read}},
        {"NO", false, {write, "Pump(101)", read}},
        {"ok", false, {write, "Pump(101)", read}},
        {"O", false, {write, "Pump(101)", read, "Sleep(100)", "ReadData(100,1)"}},
        {"", false, {write, "Pump(101)", read, "Sleep(100)", read}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.reply.constData());
        ScriptedTsplLink link;
        ASSERT_TRUE(CmdOpenSession());
        // The timeline starts after the session has opened, so only the preamble's own calls are
        // compared.
        const qsizetype before = link.tspl.Calls().size();
        link.tspl.QueueRead(c.reply);
        EXPECT_EQ(SendFilePreamble("\"labels\"", "E_t.zpl.prn"), c.answered);
        EXPECT_EQ(link.tspl.Written(), frame);
        EXPECT_EQ(link.clock.Timeline(before), Joined(c.timeline));
    }
}

namespace {
// An emulated printer with a file store, after an answered preamble.
struct StorePrinter : FamilyPrinter {
    // Each timer test starts from this state: a file store, a longer idle wait per read, an open
    // port and a preamble the emulated printer has answered.
    StorePrinter()
    {
        emulator::AddFileStore(printer);
        SetLinkSetting("ReadIdleMs", "250"); // late replies on a loaded machine still count
        EXPECT_EQ(TsplPortOpen(portString), 0);
        EXPECT_TRUE(SendFilePreamble("\"labels\"", "E_t.zpl.prn"));
    }
    // A copy of the emulated store's state at the moment of the call.
    emulator::FileStoreState Store() { return State().fileStore; }
};
} // namespace

TEST(TimerSender, SendsCeilingPacketsPaddedWithFfAndClosesThePortAtTheEnd)
{
    StorePrinter store;
    // With the timer sender's ceiling count, 2P bytes make exactly 2 packets, the second one full.
    const QByteArray data = TestFileOf(2 * P);
    TimerBlockSender sender;
    QList<int> progress;
    bool finished = false;
    sender.OnPacketSent = [&](int index) { progress << index; };
    sender.OnFinished = [&] { finished = true; };
    sender.OnFailed = [&](SendOutcome) { ADD_FAILURE() << "failed"; };
    TestClock clock(50);
    sender.Start(data);
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished; }, 10000));
    // A 10 ms tick before each packet; 1000 ms after packet 0 and 30 ms
    // after the others before the ack, which came at once.
    EXPECT_EQ(clock.Pumps(), QList<int>({10, 1000, 10, 30}));
    // The timer sender pumps the event loop for its waits and never sleeps.
    EXPECT_TRUE(clock.Sleeps().isEmpty());
    // Progress reports the number of packets sent so far, starting at 1.
    EXPECT_EQ(progress, QList<int>({1, 2}));
    const emulator::FileStoreState state = store.Store();
    ASSERT_EQ(state.packets.size(), 2u);
    // The store put the reassembled data under the folder and name the preamble gave.
    EXPECT_EQ(state.files.at("labels").at("E_t.zpl.prn"), data.toStdString());
    const std::string received = store.printer.Received();
    // The last 12 + P bytes received are packet 1, padded with FF and unchanged on the way.
    const std::string second = received.substr(received.size() - (12 + P));
    EXPECT_EQ(second, BuildBlockPacket(data, 1, P, TimerSenderPadding).toStdString());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !store.printer.Connections().back().open; }, 3000))
        << "the port is closed";
}

TEST(TimerSender, AnErrorStopsWithThePortOpenUntilTheUserCancels)
{
    StorePrinter store;
    // The emulator spoils the sum of the ack for packet 0.
    store.printer.WithState([](emulator::EmulatorState &s) {
        s.fileStore.ackFault = emulator::AckFault::BadSum;
        s.fileStore.ackFaultAt = 0;
    });
    TimerBlockSender sender;
    SendOutcome failure = SendOutcome::Done;
    sender.OnFailed = [&](SendOutcome outcome) { failure = outcome; };
    sender.Start(TestFileOf(3 * P));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !sender.IsRunning(); }, 10000));
    EXPECT_EQ(failure, SendOutcome::ChecksumError);
    // Waits a short time so that any packet sent by mistake after the error would reach the store.
    QTest::qWait(100);
    EXPECT_EQ(store.Store().packets.size(), 1u) << "no packet after the error";
    EXPECT_TRUE(store.printer.Connections().back().open);
    // Only Cancel closes the port after a failure.
    sender.Cancel();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !store.printer.Connections().back().open; }, 3000));
}
