/*
 * Tests TCP links against the printer emulator, which listens for each EmulatorLink and is reached
 * through its portString. Most tests drive an OurLinkLibrary handle directly. The Tspl* wrappers
 * cover the global object, and the ...ByHandle wrappers cover caller-held objects on worker
 * threads. Results are checked through return codes and the emulator's connection logs, received
 * and sent bytes, and state. The emulator works on its own thread, so checks on its side wait with
 * a timeout instead of reading at once.
 */
#include "EmulatorLink.h"
#include "LinkResults.h"
#include "LinkWrappers.h"
#include "OurLinkLibrary.h"

#include <QElapsedTimer>
#include <QThread>
#include <gtest/gtest.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <thread>

namespace {
// Reads until the wanted number of bytes came or a read fails; the emulator
// answers on its own thread, so the first reads may bring nothing.
QByteArray readReply(OurLinkLibrary &library, LinkHandle handle, int wanted)
{
    QByteArray reply;
    QElapsedTimer timer;
    timer.start();
    // The 5000 ms limit turns a reply that never comes into a short result instead of a hang.
    while (reply.size() < wanted && timer.elapsed() < 5000) {
        char buffer[256];
        int count = 0;
        if (library.ReadData(handle, buffer, sizeof buffer, count) != LinkCode::Ok)
            break;
        reply.append(buffer, count);
    }
    return reply;
}

int writeText(OurLinkLibrary &library, LinkHandle handle, const QByteArray &text)
{
    return library.WriteData(handle, text.constData(), static_cast<int>(text.size()));
}

// A loopback port on which nothing listens.
int closedPort()
{
    // Binding the zero-filled address to port 0 lets the system choose a free loopback port, which
    // getsockname reads back. Closing the socket leaves nothing listening there.
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    bind(fd, reinterpret_cast<sockaddr *>(&address), size);
    getsockname(fd, reinterpret_cast<sockaddr *>(&address), &size);
    close(fd);
    return ntohs(address.sin_port);
}
} // namespace

TEST(TcpLink, OpenWriteReadCloseAgainstThePrinter)
{
    EmulatorLink link;
    link.printer.SetLineReply("ZZZGETVERSION", "V1.23\r\n");
    OurLinkLibrary library;
    LinkHandle handle = 0;
    ASSERT_EQ(library.PrinterCreator(handle, "Kel5"), LinkCode::Ok);
    // A created printer always gets a nonzero handle.
    ASSERT_NE(handle, 0u);
    ASSERT_EQ(library.PortOpen(handle, link.portString), LinkCode::Ok);

    EXPECT_EQ(writeText(library, handle, "SELFTEST\r\nZZZGETVERSION\r\n"), LinkCode::Ok);
    EXPECT_EQ(readReply(library, handle, 7), "V1.23\r\n");
    EXPECT_EQ(library.PortClose(handle), LinkCode::Ok);

    // A single connection recorded both the bytes written and the reply.
    const auto connections = link.printer.Connections();
    ASSERT_EQ(connections.size(), 1u);
    EXPECT_EQ(connections[0].received, "SELFTEST\r\nZZZGETVERSION\r\n");
    EXPECT_EQ(connections[0].sent, "V1.23\r\n");
    // The close is seen on the emulator's thread, so the test waits for the first log to show the
    // connection shut.
    EXPECT_TRUE(link.printer.WaitForLogs([](const auto &logs) { return !logs.empty() && !logs[0].open; }, 5000));
    // The emulator's state counts one self-test page for the SELFTEST line.
    link.printer.WithState([](emulator::EmulatorState &state) { EXPECT_EQ(state.selfTestPages, 1); });
}

TEST(TcpLink, NothingArrivedIsSuccessWithCountZeroAndALineReadStopsAtItsEndByte)
{
    EmulatorLink link;
    link.printer.SetLineReply("ZZZLINES", "one\rtwo\r");
    OurLinkLibrary library;
    LinkHandle handle = 0;
    // An empty model name is accepted.
    library.PrinterCreator(handle, "");
    ASSERT_EQ(library.PortOpen(handle, link.portString), LinkCode::Ok);

    char buffer[64] = {};
    int count = -1;
    // No data waiting is success with count 0, not an error.
    EXPECT_EQ(library.ReadData(handle, buffer, sizeof buffer, count), LinkCode::Ok);
    EXPECT_EQ(count, 0);

    writeText(library, handle, "ZZZLINES\r\n");
    // Waits until all 8 reply bytes are sent, then gives them 20 ms to arrive.
    ASSERT_TRUE(link.printer.WaitForLogs([](const auto &logs) { return !logs.empty() && logs[0].sent.size() == 8; }, 5000));
    QThread::msleep(20);
    // Bytes land at buffer+2, and count covers only them. The read stops after end byte 13, giving
    // "one\r" (4 bytes), and leaves "two\r" unread.
    EXPECT_EQ(library.ReadDataEOF(handle, buffer, 2, 60, 0, 13, count), LinkCode::Ok);
    EXPECT_EQ(QByteArray(buffer + 2, count), "one\r");
    // The 2-byte limit ends this read before any end byte, giving "tw". The remaining "o\r" then
    // comes out of a plain ReadData.
    EXPECT_EQ(library.ReadDataEOF(handle, buffer, 0, 2, 0, 13, count), LinkCode::Ok);
    EXPECT_EQ(QByteArray(buffer, count), "tw");
    EXPECT_EQ(library.ReadData(handle, buffer, sizeof buffer, count), LinkCode::Ok);
    EXPECT_EQ(QByteArray(buffer, count), "o\r");
}

TEST(TcpLink, TheSamePortStaysOpenAnotherPortGivesFive)
{
    EmulatorLink link;
    OurLinkLibrary library;
    LinkHandle handle = 0;
    library.PrinterCreator(handle, "Kel5");
    ASSERT_EQ(library.PortOpen(handle, link.portString), LinkCode::Ok);
    // The same string again is Ok and keeps the connection; another host gives OtherPortOpen.
    EXPECT_EQ(library.PortOpen(handle, link.portString), LinkCode::Ok);
    EXPECT_EQ(library.PortOpen(handle, "NET,127.0.0.2"), LinkCode::OtherPortOpen);
    // A malformed string gives BadPortString even while a port is open.
    EXPECT_EQ(library.PortOpen(handle, "NET,127.0.0.1 "), LinkCode::BadPortString);
    writeText(library, handle, "A\r\n");
    ASSERT_TRUE(link.printer.WaitForReceived(3, 5000));
    // Only one connection was ever made.
    EXPECT_EQ(link.printer.Connections().size(), 1u);
}

TEST(TcpLink, DestroyClosesThePortAndTheHandleStaysUsable)
{
    EmulatorLink link;
    OurLinkLibrary library;
    LinkHandle handle = 0;
    library.PrinterCreator(handle, "Kel5");
    const LinkHandle kept = handle;
    ASSERT_EQ(library.PortOpen(handle, link.portString), LinkCode::Ok);
    // Destroy closes the port but leaves the handle value unchanged and still usable.
    EXPECT_EQ(library.PrinterDestroy(handle), LinkCode::Ok);
    EXPECT_EQ(handle, kept);
    // Writing to the destroyed but still valid handle gives NotOpen.
    EXPECT_EQ(writeText(library, handle, "X"), LinkCode::NotOpen);
    EXPECT_TRUE(link.printer.WaitForLogs([](const auto &logs) { return !logs.empty() && !logs[0].open; }, 5000));

    // Reopening works and shows up as a second connection log.
    ASSERT_EQ(library.PortOpen(handle, link.portString), LinkCode::Ok);
    EXPECT_EQ(writeText(library, handle, "SELFTEST\r\n"), LinkCode::Ok);
    EXPECT_TRUE(link.printer.WaitForLogs(
        [](const auto &logs) { return logs.size() == 2 && logs[1].received == "SELFTEST\r\n"; }, 5000));
}

TEST(TcpLink, NullUnknownAndForeignHandlesAreErrors)
{
    OurLinkLibrary library;
    OurLinkLibrary other;
    LinkHandle foreign = 0;
    other.PrinterCreator(foreign, "Kel5");
    char buffer[8];
    int count = 0;
    // Each call refuses handle 0, an unknown number, and a handle from another library instance,
    // so handles belong to the instance that made them.
    for (LinkHandle handle : {LinkHandle(0), LinkHandle(999999), foreign}) {
        LinkHandle variable = handle;
        EXPECT_EQ(library.PrinterDestroy(variable), LinkCode::InvalidHandle);
        EXPECT_EQ(library.PortOpen(handle, "USB"), LinkCode::InvalidHandle);
        EXPECT_EQ(library.PortClose(handle), LinkCode::InvalidHandle);
        EXPECT_EQ(library.WriteData(handle, "A", 1), LinkCode::InvalidHandle);
        EXPECT_EQ(library.ReadData(handle, buffer, 8, count), LinkCode::InvalidHandle);
        EXPECT_EQ(library.ReadDataEOF(handle, buffer, 0, 8, 0, 13, count), LinkCode::InvalidHandle);
    }
    LinkHandle handle = 0;
    library.PrinterCreator(handle, "Kel5");
    // A created but unopened handle gives NotOpen.
    EXPECT_EQ(library.ReadData(handle, buffer, 8, count), LinkCode::NotOpen);
    // A bad argument is reported before the port state: null data gives BadArgument although the
    // port is not open.
    EXPECT_EQ(library.WriteData(handle, nullptr, 4), LinkCode::BadArgument);
    EXPECT_EQ(library.ReadData(handle, buffer, -1, count), LinkCode::BadArgument);
    // An end byte of 256 is outside 0–255 and is refused.
    EXPECT_EQ(library.ReadDataEOF(handle, buffer, 0, 8, 0, 256, count), LinkCode::BadArgument);
}

TEST(TcpLink, RefusedAndClosedPortsAreNotFoundAndABadStringOpensNothing)
{
    EmulatorLink link;
    OurLinkLibrary library;
    LinkHandle handle = 0;
    library.PrinterCreator(handle, "Kel5");
    link.printer.RefuseConnections(true);
    // A refused connection is reported as NotFound.
    EXPECT_EQ(library.PortOpen(handle, link.portString), LinkCode::NotFound);
    link.printer.RefuseConnections(false);
    EXPECT_EQ(library.PortOpen(handle, link.portString), LinkCode::Ok);
    library.PortClose(handle);
    // Counted only once the emulator's thread has accepted it.
    ASSERT_TRUE(link.printer.WaitForConnections(1, 5000));

    // The NetPort setting changes the target port, here to one with no listener, which also gives
    // NotFound.
    link.SetLinkSetting("NetPort", QString::number(closedPort()));
    EXPECT_EQ(library.PortOpen(handle, link.portString), LinkCode::NotFound);
    EXPECT_EQ(library.PortOpen(handle, "NET,127.0.0.1:9100"), LinkCode::BadPortString);
    // The refused attempts added no connection.
    EXPECT_EQ(link.printer.Connections().size(), 1u);
}

TEST(TcpLink, AfterThePrinterDroppedTheConnectionTheNextOpenReconnects)
{
    EmulatorLink link;
    OurLinkLibrary library;
    LinkHandle handle = 0;
    library.PrinterCreator(handle, "Kel5");
    ASSERT_EQ(library.PortOpen(handle, link.portString), LinkCode::Ok);
    writeText(library, handle, "FIRST\r\n");
    ASSERT_TRUE(link.printer.WaitForReceived(7, 5000));
    link.printer.DropConnections();

    char buffer[16];
    int count = 0;
    QElapsedTimer timer;
    timer.start();
    int result = LinkCode::Ok;
    // After the drop, reads may still return Ok with count 0 until the failure is seen, so the
    // loop reads until a code other than Ok.
    while (result == LinkCode::Ok && timer.elapsed() < 5000)
        result = library.ReadData(handle, buffer, sizeof buffer, count);
    EXPECT_EQ(result, LinkCode::ReadFailed);

    // The same port string finds the connection gone and makes a new one.
    ASSERT_EQ(library.PortOpen(handle, link.portString), LinkCode::Ok);
    EXPECT_EQ(writeText(library, handle, "SECOND\r\n"), LinkCode::Ok);
    ASSERT_TRUE(link.printer.WaitForConnections(2, 5000));
    ASSERT_TRUE(link.printer.WaitForReceived(15, 5000));
    const auto connections = link.printer.Connections();
    EXPECT_EQ(connections[0].received, "FIRST\r\n");
    EXPECT_EQ(connections[1].received, "SECOND\r\n");
    // The emulator keeps its state, here the lines received, across connections.
    EXPECT_EQ(link.printer.Lines(), std::vector<std::string>({"FIRST", "SECOND"})); // state kept
}

TEST(TcpLink, APeerThatHangsUpMidWriteGivesAWriteError)
{
    EmulatorLink link;
    OurLinkLibrary library;
    LinkHandle handle = 0;
    library.PrinterCreator(handle, "Kel5");
    ASSERT_EQ(library.PortOpen(handle, link.portString), LinkCode::Ok);
    // The emulator hangs up after 1000 bytes. Up to 64 writes of 1 MiB each run until one fails.
    link.printer.DropConnectionAfter(1000);
    const QByteArray data(1024 * 1024, 'x');
    int result = LinkCode::Ok;
    for (int i = 0; i < 64 && result == LinkCode::Ok; ++i)
        result = library.WriteData(handle, data.constData(), static_cast<int>(data.size()));
    EXPECT_EQ(result, LinkCode::WriteFailed);
    // Exactly the first 1000 bytes arrived before the hang-up.
    EXPECT_EQ(link.printer.Connections()[0].received.size(), 1000u);
}

TEST(TcpLink, SplitAndSlowRepliesArriveOverSeveralReads)
{
    EmulatorLink link;
    link.printer.SetLineReply("ZZZGETVERSION", "V1.23\r\n");
    // With these faults the emulator first sends only 3 bytes of the reply, as its log shows, and
    // the rest follows.
    link.printer.SetReplyFaults({false, 3, 200, 0});
    OurLinkLibrary library;
    LinkHandle handle = 0;
    library.PrinterCreator(handle, "Kel5");
    ASSERT_EQ(library.PortOpen(handle, link.portString), LinkCode::Ok);

    writeText(library, handle, "ZZZGETVERSION\r\n");
    ASSERT_TRUE(link.printer.WaitForLogs([](const auto &logs) { return !logs.empty() && logs[0].sent.size() == 3; }, 5000));
    QThread::msleep(20);
    char buffer[32];
    int count = 0;
    EXPECT_EQ(library.ReadData(handle, buffer, sizeof buffer, count), LinkCode::Ok);
    EXPECT_EQ(QByteArray(buffer, count), "V1.");
    EXPECT_EQ(readReply(library, handle, 4), "23\r\n");

    // With these faults the reply comes late, so the first read finds nothing.
    link.printer.SetReplyFaults({false, 0, 0, 300});
    writeText(library, handle, "ZZZGETVERSION\r\n");
    EXPECT_EQ(library.ReadData(handle, buffer, sizeof buffer, count), LinkCode::Ok);
    EXPECT_EQ(count, 0); // not yet
    EXPECT_EQ(readReply(library, handle, 7), "V1.23\r\n");

    // These faults keep any reply from coming.
    link.printer.SetReplyFaults({true, 0, 0, 0});
    writeText(library, handle, "ZZZGETVERSION\r\n");
    // 45 bytes are the three 15-byte ZZZGETVERSION\r\n lines written so far.
    ASSERT_TRUE(link.printer.WaitForReceived(45, 5000));
    QThread::msleep(50);
    EXPECT_EQ(library.ReadData(handle, buffer, sizeof buffer, count), LinkCode::Ok);
    EXPECT_EQ(count, 0);
}

TEST(TcpLink, TheGlobalObjectOpenedHereCanBeWrittenFromAnotherThread)
{
    EmulatorLink link;
    // The Tspl* wrappers without a handle use one global object shared by all threads.
    ASSERT_EQ(TsplPrinterCreate("Kel5"), 0);
    ASSERT_EQ(TsplPortOpen(link.portString), 0);
    int result = -1;
    std::thread sender([&] { result = TsplWriteData("SELFTEST\r\n", 10); });
    sender.join();
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(link.printer.WaitForReceived(10, 5000));
    TsplPortClose();
}

TEST(TcpLink, CallerHeldObjectsWorkSideBySideOnTheirOwnThreads)
{
    // Four printers at 127.0.0.1 to 127.0.0.4, one update thread each.
    EmulatorLink link;
    // The emulator already listens on 127.0.0.1. Each extra address must come back with the same
    // port.
    constexpr int Workers = 4;
    for (int i = 2; i <= Workers; ++i)
        ASSERT_EQ(link.printer.ListenTcp("127.0.0." + std::to_string(i), link.port), link.port);
    int results[Workers] = {};
    std::vector<std::thread> workers;
    for (int i = 0; i < Workers; ++i) {
        // Each worker makes, opens, writes and closes its own handle. Adding the open and write
        // results gives 0 only when both are 0.
        workers.emplace_back([&, i] {
            LinkHandle handle = 0;
            TsplPrinterCreateByHandle(handle, "Jolm1");
            results[i] = TsplPortOpenByHandle(handle, "NET,127.0.0." + QString::number(i + 1));
            const QByteArray line = "WORKER" + QByteArray::number(i) + "\r\n";
            results[i] += TsplWriteDataByHandle(handle, line.constData(), static_cast<int>(line.size()));
            TsplPortCloseByHandle(handle);
        });
    }
    for (std::thread &worker : workers)
        worker.join();
    for (int result : results)
        EXPECT_EQ(result, 0);
    // Each "WORKERn\r\n" line is 9 bytes, so 4 × 9 = 36 in all.
    ASSERT_TRUE(link.printer.WaitForReceived(Workers * 9, 5000));
    std::vector<std::string> lines = link.printer.Lines();
    // The threads finish in any order, so the lines are sorted before comparing.
    std::sort(lines.begin(), lines.end());
    EXPECT_EQ(lines, std::vector<std::string>({"WORKER0", "WORKER1", "WORKER2", "WORKER3"}));
}

TEST(TcpLink, ANewPrinterObjectTakesOverTheConnectionOfTheObjectItReplaced)
{
    EmulatorLink link;
    ASSERT_EQ(TsplPrinterCreate("Kel5"), 0);
    ASSERT_EQ(TsplPortOpen(link.portString), 0);
    const LinkHandle replaced = TsplGetHandle();
    // The second create makes a new global object while the first stays connected.
    ASSERT_EQ(TsplPrinterCreate("Kel5"), 0);
    ASSERT_EQ(TsplPortOpen(link.portString), 0);
    // Printers often serve one connection at a time: the old one is closed.
    EXPECT_TRUE(link.printer.WaitForLogs([](const auto &logs) { return logs.size() == 2 && !logs[0].open; }, 5000));
    // The replaced handle is still valid but no longer open.
    EXPECT_EQ(LinkLibrary(LinkLanguage::Tspl).WriteData(replaced, "X", 1), LinkCode::NotOpen);
    EXPECT_EQ(TsplWriteData("SELFTEST\r\n", 10), 0);
    EXPECT_TRUE(link.printer.WaitForReceived(10, 5000));
    TsplPortClose();
}
