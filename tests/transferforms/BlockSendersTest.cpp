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
    explicit ScriptedSender(int size) { state.Fill(TestFileOf(size)); }
    QByteArray packet(int index) const
    {
        return BuildBlockPacket(state.DownloadBuffer, index, P, ThreadSenderPadding);
    }
    SendOutcome run()
    {
        return RunThreadSender(state, ThreadSenderTiming{}, lastResult);
    }

    DownloadState state;
    int lastResult = 0;
};
} // namespace

TEST(ThreadSender, SendsEachPacketAndWaitsBeforeEachAckAndAtTheEnd)
{
    ScriptedSender sender(2 * P + 1);
    for (int k = 0; k < 3; ++k)
        sender.tspl.QueueRead(ackOf(sender.packet(k)));
    EXPECT_EQ(sender.run(), SendOutcome::Done);
    EXPECT_EQ(sender.tspl.Written(), sender.packet(0) + sender.packet(1) + sender.packet(2));
    EXPECT_EQ(sender.state.PacketsSent.load(), 3);
    EXPECT_EQ(sender.clock.Sleeps(), QList<int>({200, 200, 200, 1000}));
    EXPECT_EQ(sender.state.CancelFlag.load(), 0);
}

TEST(ThreadSender, AnEmptyFileSendsNothingAndEndsAfterTheFinalWait)
{
    ScriptedSender sender(0);
    EXPECT_EQ(sender.run(), SendOutcome::Done);
    EXPECT_TRUE(sender.tspl.Written().isEmpty());
    EXPECT_EQ(sender.clock.Sleeps(), QList<int>({1000}));
}

TEST(ThreadSender, ACancelClosesThePortAndDestroysThePrinterObjectBeforeTheNextPacket)
{
    ScriptedSender sender(3 * P);
    sender.state.PacketsSent = 1; // packet 0 is out when the user cancels
    sender.state.CancelFlag = -1;
    EXPECT_EQ(sender.run(), SendOutcome::Cancelled);
    EXPECT_TRUE(sender.tspl.Written().isEmpty());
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
        EXPECT_EQ(sender.state.PacketsSent.load(), c.packetsWritten);
        EXPECT_EQ(sender.tspl.CallCount("PortClose"), 0) << "the dialog closes the session";
    }
}

TEST(ThreadSender, AMissingAckIsReadFiveTimesWithTheDialogsPauses)
{
    ScriptedSender fileManager(10);
    EXPECT_EQ(fileManager.run(), SendOutcome::IoError);
    EXPECT_EQ(fileManager.tspl.CallCount("ReadData"), 5);
    EXPECT_EQ(fileManager.clock.Sleeps(), QList<int>({200, 150, 150, 150, 150}));

    ScriptedSender fontManager(10);
    int lastResult = 0;
    EXPECT_EQ(RunThreadSender(fontManager.state, FontManagerTiming, lastResult), SendOutcome::IoError);
    EXPECT_EQ(fontManager.clock.Sleeps(), QList<int>({200, 300, 300, 300, 300}));
}

TEST(Preamble, OnlyExactlyOkCountsAsAnswered)
{
    struct Case {
        QByteArray reply;
        bool answered;
    };
    const Case cases[] = {{"OK", true}, {"NO", false}, {"O", false}, {"", false}, {"ok", false}};
    for (const Case &c : cases) {
        ScriptedTsplLink link;
        link.tspl.QueueRead(c.reply);
        EXPECT_EQ(ReadPreambleAnswer(), c.answered) << c.reply.constData();
        EXPECT_EQ(link.tspl.CallCount("ReadData"), c.reply.size() == 2 ? 1 : 2) << "two reads, 100 ms apart";
    }
}

namespace {
// An emulated printer with a file store, after an answered preamble.
struct StorePrinter : FamilyPrinter {
    StorePrinter()
    {
        emulator::AddFileStore(printer);
        SetLinkSetting("ReadIdleMs", "250"); // late replies on a loaded machine still count
        EXPECT_EQ(TsplPortOpen(portString), 0);
        EXPECT_TRUE(SendFilePreamble("\"labels\"", "E_t.zpl.prn"));
    }
    emulator::FileStoreState Store() { return State().fileStore; }
};
} // namespace

TEST(TimerSender, SendsCeilingPacketsPaddedWithFfAndClosesThePortAtTheEnd)
{
    StorePrinter store;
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
    EXPECT_TRUE(clock.Sleeps().isEmpty());
    EXPECT_EQ(progress, QList<int>({1, 2}));
    const emulator::FileStoreState state = store.Store();
    ASSERT_EQ(state.packets.size(), 2u);
    EXPECT_EQ(state.files.at("labels").at("E_t.zpl.prn"), data.toStdString());
    const std::string received = store.printer.Received();
    const std::string second = received.substr(received.size() - (12 + P));
    EXPECT_EQ(second, BuildBlockPacket(data, 1, P, TimerSenderPadding).toStdString());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !store.printer.Connections().back().open; }, 3000))
        << "the port is closed";
}

TEST(TimerSender, AnErrorStopsWithThePortOpenUntilTheUserCancels)
{
    StorePrinter store;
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
    QTest::qWait(100);
    EXPECT_EQ(store.Store().packets.size(), 1u) << "no packet after the error";
    EXPECT_TRUE(store.printer.Connections().back().open);
    sender.Cancel();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !store.printer.Connections().back().open; }, 3000));
}
