/*
 * Checks the wrappers that route printer-object, port, read and write calls to one of three
 * language libraries, using fakes that log each call and hand out handles from 100 upward. The
 * global wrappers keep one handle per language and pick the library from
 * CurrentPrinter.CurrentProtocolType at each call, while the ByHandle variants work on a handle
 * the caller holds. A serial open is remembered in ComPortOpenFlag, so opening the same port
 * string again on the same object skips the library. On TSPL only, an open result of 5 is met with
 * one close and one more open. One test uses the emulator to see a real connection closed.
 */
#include "CurrentPrinter.h"
#include "EmulatorLink.h"
#include "FakeLinkLibrary.h"
#include "LinkWrappers.h"
#include "TempProgramFolder.h"
#include "TestClock.h"

#include <gtest/gtest.h>

namespace {
// A serial port string for the tests that check ComPortOpenFlag; a later test shows that changing
// only the baud rate after the comma forces a real reopen.
const QString Com3 = "COM3,BAUDRATE_9600";

// One fake per language, all alive at once, so a call routed to the wrong library shows up in that
// fake's log.
struct ThreeFakes {
    FakeLinkLibrary tspl{LinkLanguage::Tspl};
    FakeLinkLibrary cpcl{LinkLanguage::Cpcl};
    FakeLinkLibrary esc{LinkLanguage::Esc};
};
} // namespace

TEST(LinkWrappers, OpeningWithoutAPrinterObjectGivesMinusSixWithoutALibraryCall)
{
    TempProgramFolder folder;
    ThreeFakes fakes;
    // Protocols 0, 3 and 1 route to ESC, CPCL and TSPL, so each library's open path is tried with
    // no object created.
    for (int protocol : {0, 3, 1}) {
        CurrentPrinter.CurrentProtocolType = protocol;
        EXPECT_EQ(LinkPortOpen("USB"), -6) << protocol;
    }
    EXPECT_EQ(TsplPortOpen(Com3), -6);
    EXPECT_EQ(TsplPortOpenByHandle(0, "USB"), -6);
    // The -6 is decided in the wrapper, since none of the three fakes logged a call.
    EXPECT_TRUE(fakes.tspl.Calls().isEmpty());
    EXPECT_TRUE(fakes.cpcl.Calls().isEmpty());
    EXPECT_TRUE(fakes.esc.Calls().isEmpty());
}

TEST(LinkWrappers, WritesAndReadsHandANullHandleOnToTheLibrary)
{
    TempProgramFolder folder;
    FakeLinkLibrary tspl(LinkLanguage::Tspl);
    char buffer[4] = {};
    int count = -1;
    // No object was created, so handle 0 is passed on; unlike open, write and read do not refuse a
    // null handle.
    TsplWriteData("AB", 2);
    TsplReadData(buffer, 4, count);
    EXPECT_EQ(tspl.Calls(), QStringList({"WriteData(0,2)", "ReadData(0,4)"}));
}

TEST(LinkWrappers, TheSelectorFollowsTheProtocolTypeAtEachCall)
{
    TempProgramFolder folder;
    struct Case {
        int protocol;
        LinkLanguage language;
    };
    // Only 0 picks ESC and only 3 picks CPCL; every other value tried, including 2, 4 and 5, falls
    // to TSPL.
    const Case cases[] = {{0, LinkLanguage::Esc}, {3, LinkLanguage::Cpcl}, {1, LinkLanguage::Tspl},
                          {2, LinkLanguage::Tspl}, {4, LinkLanguage::Tspl}, {5, LinkLanguage::Tspl}};
    for (const Case &c : cases) {
        ThreeFakes fakes;
        TsplPrinterHandle = CpclPrinterHandle = EscPrinterHandle = 0; // each case starts afresh
        CurrentPrinter.CurrentProtocolType = c.protocol;
        ASSERT_EQ(LinkPrinterCreate("Kel5"), 0);
        EXPECT_EQ(LinkPortOpen("NET,127.0.0.9"), 0);
        EXPECT_EQ(LinkWriteData("X", 1), 0);
        // The generic handle getter returns the handle of whichever language the protocol type
        // selects.
        EXPECT_EQ(GetPrinterHandle(), LinkGetHandle());
        FakeLinkLibrary &chosen = c.language == LinkLanguage::Esc    ? fakes.esc
                                  : c.language == LinkLanguage::Cpcl ? fakes.cpcl
                                                                     : fakes.tspl;
        EXPECT_EQ(chosen.Calls(),
                  QStringList({"PrinterCreator(Kel5)", "PortOpen(100,NET,127.0.0.9)", "WriteData(100,1)"}))
            << c.protocol;
        // Three calls across all fakes together prove that no other library was touched.
        EXPECT_EQ(fakes.tspl.Calls().size() + fakes.cpcl.Calls().size() + fakes.esc.Calls().size(), 3);
    }
}

TEST(LinkWrappers, ASerialPortIsOpenedOnceUntilTheNextClose)
{
    TempProgramFolder folder;
    FakeLinkLibrary tspl(LinkLanguage::Tspl);
    CurrentPrinter.CurrentPort = Com3;
    ASSERT_EQ(TsplPrinterCreate("Kel5"), 0);

    EXPECT_EQ(TsplPortOpen(Com3), 0);
    // The flag is set after a successful serial open; the repeat open below returns 0 from the
    // wrapper without a library call.
    EXPECT_EQ(ComPortOpenFlag, 1);
    EXPECT_EQ(TsplPortOpen(Com3), 0);
    EXPECT_EQ(tspl.CallCount("PortOpen"), 1);

    // Closing clears the flag, so the next open reaches the library again, making two PortOpen
    // calls in all.
    TsplPortClose();
    EXPECT_EQ(ComPortOpenFlag, 0);
    EXPECT_EQ(TsplPortOpen(Com3), 0);
    EXPECT_EQ(tspl.CallCount("PortOpen"), 2);
}

TEST(LinkWrappers, AnotherSerialPortOrAnotherPrinterObjectIsOpenedForReal)
{
    TempProgramFolder folder;
    FakeLinkLibrary tspl(LinkLanguage::Tspl);
    ASSERT_EQ(TsplPrinterCreate("Kel5"), 0);
    ASSERT_EQ(TsplPortOpen(Com3), 0);

    // The object holds COM3: the library answers 5 and the wrapper moves it.
    tspl.QueueResult("PortOpen", 5);
    EXPECT_EQ(TsplPortOpen("COM4,BAUDRATE_9600"), 0);
    EXPECT_EQ(TsplPortOpen("COM4,BAUDRATE_115200"), 0);
    // Re-creating the global object destroys handle 100 and creates 101, so the same port string
    // is opened again on the new object.
    ASSERT_EQ(TsplPrinterCreate("Kel5"), 0); // a fresh object holds no port
    EXPECT_EQ(TsplPortOpen("COM4,BAUDRATE_115200"), 0);
    // Trace: COM4 at 9600 gets 5, so the wrapper closes and reopens; COM4 at 115200 differs from
    // the held port only in baud rate and is opened for real; handle 101 holds no port yet.
    EXPECT_EQ(tspl.Calls(), QStringList({"PrinterCreator(Kel5)", "PortOpen(100,COM3,BAUDRATE_9600)",
                                         "PortOpen(100,COM4,BAUDRATE_9600)", "PortClose(100)",
                                         "PortOpen(100,COM4,BAUDRATE_9600)", "PortOpen(100,COM4,BAUDRATE_115200)",
                                         "PrinterDestroy(100)", "PrinterCreator(Kel5)",
                                         "PortOpen(101,COM4,BAUDRATE_115200)"}));
}

TEST(LinkWrappers, AFailedSerialOpenIsNotKeptOpen)
{
    TempProgramFolder folder;
    FakeLinkLibrary tspl(LinkLanguage::Tspl);
    ASSERT_EQ(TsplPrinterCreate("Kel5"), 0);
    tspl.QueueResult("PortOpen", 3);
    // A failed open passes the library's code back and leaves the flag clear, so the next open
    // reaches the library.
    EXPECT_EQ(TsplPortOpen(Com3), 3);
    EXPECT_EQ(ComPortOpenFlag, 0);
    EXPECT_EQ(TsplPortOpen(Com3), 0);
    EXPECT_EQ(tspl.CallCount("PortOpen"), 2);
}

TEST(LinkWrappers, ResultFiveIsAnsweredByExactlyOneCloseAndOneMoreOpen)
{
    TempProgramFolder folder;
    FakeLinkLibrary tspl(LinkLanguage::Tspl);
    ASSERT_EQ(TsplPrinterCreate("Kel5"), 0);
    tspl.QueueResult("PortOpen", 5);
    tspl.QueueResult("PortOpen", 0);
    // With 5 then 0 queued, the wrapper logs PortOpen, PortClose, PortOpen and returns the second
    // result.
    EXPECT_EQ(TsplPortOpen("NET,127.0.0.9"), 0);
    EXPECT_EQ(tspl.CallCount("PortClose"), 1);
    EXPECT_EQ(tspl.CallCount("PortOpen"), 2);

    // The second result stands, even when it is 5 again.
    tspl.QueueResult("PortOpen", 5);
    tspl.QueueResult("PortOpen", 5);
    EXPECT_EQ(TsplPortOpen("NET,127.0.0.9"), 5);
    // Two more opens, not three: four in all proves there is a single retry.
    EXPECT_EQ(tspl.CallCount("PortOpen"), 4);

    // The caller-held variant does the same; CPCL and ESC/POS never retry.
    LinkHandle handle = 0;
    ASSERT_EQ(TsplPrinterCreateByHandle(handle, "Jolm1"), 0);
    tspl.QueueResult("PortOpen", 5);
    EXPECT_EQ(TsplPortOpenByHandle(handle, "NET,127.0.0.9"), 0);
    EXPECT_EQ(tspl.Calls().mid(tspl.Calls().size() - 3),
              QStringList({"PortOpen(101,NET,127.0.0.9)", "PortClose(101)", "PortOpen(101,NET,127.0.0.9)"}));

    FakeLinkLibrary cpcl(LinkLanguage::Cpcl);
    ASSERT_EQ(CpclPrinterCreate("Kel5"), 0);
    cpcl.QueueResult("PortOpen", 5);
    // CPCL returns the 5 unchanged and closes nothing.
    EXPECT_EQ(CpclPortOpen("USB"), 5);
    EXPECT_EQ(cpcl.CallCount("PortClose"), 0);
}

TEST(LinkWrappers, CreateStartsFromANullHandleAndDestroyKeepsIt)
{
    TempProgramFolder folder;
    FakeLinkLibrary tspl(LinkLanguage::Tspl);
    ASSERT_EQ(TsplPrinterCreate("Kel5"), 0);
    // The fake's first handle is 100, and destroying the object leaves the stored handle value as
    // it was.
    EXPECT_EQ(TsplGetHandle(), 100u);
    TsplPrinterDestroy();
    EXPECT_EQ(TsplGetHandle(), 100u);

    tspl.QueueResult("PrinterCreator", 3);
    // A failed create sets the global handle to 0 rather than keeping the 100 left by the destroy
    // before it.
    EXPECT_EQ(TsplPrinterCreate("Kel5"), 3);
    EXPECT_EQ(TsplGetHandle(), 0u);

    LinkHandle handle = 7;
    EXPECT_EQ(TsplPrinterCreateByHandle(handle, ""), 0);
    // The caller's value 7 is overwritten with the new handle, 101, because 100 was already handed
    // out.
    EXPECT_EQ(handle, 101u);
    EXPECT_EQ(TsplCreateHook(), 1);
    TsplPrinterDestroyByHandle(handle);
    EXPECT_EQ(handle, 101u);
}

TEST(LinkWrappers, ANewGlobalObjectReleasesTheOneBeforeAndItsConnection)
{
    ThreeFakes fakes;
    ASSERT_EQ(CpclPrinterCreate("Kel5"), 0);
    ASSERT_EQ(CpclPrinterCreate("Kel5"), 0);
    ASSERT_EQ(EscPrinterCreate("Kel5"), 0);
    ASSERT_EQ(EscPrinterCreate("Kel5"), 0);
    // For CPCL and ESC alike, the second create destroys the held object before creating the next
    // one.
    for (const FakeLinkLibrary *library : {&fakes.cpcl, &fakes.esc})
        EXPECT_EQ(library->Calls(),
                  QStringList({"PrinterCreator(Kel5)", "PrinterDestroy(100)", "PrinterCreator(Kel5)"}));
    fakes.tspl.QueueResult("PortOpen", 0);
    ASSERT_EQ(TsplPrinterCreate("Kel5"), 0);
    ASSERT_EQ(TsplPortOpen(Com3), 0);
    ASSERT_EQ(TsplPrinterCreate("Kel5"), 0);
    EXPECT_EQ(ComPortOpenFlag, 0); // the serial port went with the old object
}

TEST(LinkWrappers, ANewGlobalObjectClosesTheConnectionOfTheOldOne)
{
    EmulatorLink link;
    ASSERT_EQ(TsplPrinterCreate("Kel5"), 0);
    ASSERT_EQ(TsplPortOpen(link.portString), 0);
    // Waits up to 3000 ms for the emulator to see the connection, so the close checked below
    // cannot be confused with a connection that never came.
    ASSERT_TRUE(link.printer.WaitForConnections(1, 3000));
    ASSERT_EQ(TsplPrinterCreate("Kel5"), 0);
    // A single logged connection, now closed, shows that re-creating the object closed the old
    // object's link and did not only drop its handle.
    EXPECT_TRUE(link.printer.WaitForLogs(
        [](const std::vector<emulator::ConnectionLog> &logs) { return logs.size() == 1 && !logs[0].open; }, 3000));
}

TEST(LinkWrappers, RetryReadCollectsTheMissingBytesWithOnePause)
{
    TempProgramFolder folder;
    FakeLinkLibrary tspl(LinkLanguage::Tspl);
    TestClock clock;
    ASSERT_EQ(TsplPrinterCreate("Kel5"), 0);
    // The first read brings 200 of the 256 bytes asked for; the second brings the missing 56.
    tspl.QueueRead(QByteArray(200, 'a'));
    tspl.QueueRead(QByteArray(56, 'b'));
    QByteArray buffer(256, 0);
    int count = 0;
    // The arguments are the buffer, size 256, the count out, a pause of 100 ms and two tries; the
    // pause falls only between reads, hence one sleep for two reads.
    EXPECT_EQ(TsplReadDataRetry(buffer.data(), 256, count, 100, 2), 0);
    EXPECT_EQ(count, 256);
    EXPECT_EQ(buffer, QByteArray(200, 'a') + QByteArray(56, 'b'));
    EXPECT_EQ(clock.Sleeps(), QList<int>({100}));
    // Each read asks for what is missing, so nothing beyond the buffer is lost.
    EXPECT_EQ(tspl.Calls().mid(1), QStringList({"ReadData(100,256)", "ReadData(100,56)"}));
}

TEST(LinkWrappers, RetryReadStopsAfterItsTriesWithWhatCame)
{
    TempProgramFolder folder;
    FakeLinkLibrary tspl(LinkLanguage::Tspl);
    TestClock clock;
    ASSERT_EQ(TsplPrinterCreate("Kel5"), 0);
    tspl.QueueRead(QByteArray(200, 'a'));
    // The second read brings no bytes and result 9; with both tries used, the count stays at 200
    // and the 9 is returned.
    tspl.QueueRead(QByteArray(), 9);
    QByteArray buffer(256, 0);
    int count = 0;
    EXPECT_EQ(TsplReadDataRetry(buffer.data(), 256, count, 100, 2), 9); // the last read's result
    EXPECT_EQ(count, 200);
    EXPECT_EQ(tspl.CallCount("ReadData"), 2);
    EXPECT_EQ(clock.Sleeps(), QList<int>({100}));
}

TEST(LinkWrappers, VidPidTextIsTheNonZeroBytesOrEmptyOnFailure)
{
    TempProgramFolder folder;
    FakeLinkLibrary tspl(LinkLanguage::Tspl);
    QString text = "old";
    // Trailing zero bytes are dropped from the text.
    tspl.SetVidPidBytes(QByteArray("VID_1A2B&PID_3C4D") + QByteArray(10, 0));
    EXPECT_EQ(TsplGetVidPid(text), 0);
    EXPECT_EQ(text, "VID_1A2B&PID_3C4D");

    // Zero bytes in the middle are dropped too, joining the pieces on either side.
    tspl.SetVidPidBytes(QByteArray("VID_1A2B", 8) + QByteArray(3, 0) + QByteArray("&PID_3C4D"));
    TsplGetVidPid(text);
    EXPECT_EQ(text, "VID_1A2B&PID_3C4D");

    tspl.QueueResult("GetVidPid", 3);
    EXPECT_EQ(TsplGetVidPid(text), 3);
    // On failure the old text is cleared rather than left as it was.
    EXPECT_TRUE(text.isEmpty());
}
