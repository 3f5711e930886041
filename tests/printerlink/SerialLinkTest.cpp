/*
 * Tests serial links against a printer emulator that serves a pseudo-terminal. They check the baud
 * rate and traffic in both directions, busy and missing devices, one object taking over another's
 * port, and the localized busy and permission texts. They also cover writes from another thread
 * and a device that vanishes while open. SerialEmulatorLink maps COM3 to the emulator's device, so
 * "COM3,..." port strings reach it.
 */
#include "AppPaths.h"
#include "AppStartUp.h"
#include "CurrentPrinter.h"
#include "EmulatorLink.h"
#include "LinkResultTexts.h"
#include "LinkResults.h"
#include "LinkWrappers.h"
#include "OurLinkLibrary.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

#include <thread>

namespace {
// An emulator serving a pseudo-terminal that the settings map to COM3.
struct SerialEmulatorLink : EmulatorLink {
    // The pseudo-terminal must exist before COM3 is mapped to its path.
    SerialEmulatorLink()
    {
        device = QString::fromStdString(printer.OpenSerial());
        SetLinkSetting("COM3", device);
    }
    QString device;
};

// A read with nothing waiting can succeed with count 0. So this loops until it has the wanted
// bytes, a read fails, or 5000 ms pass.
QByteArray readReply(OurLinkLibrary &library, LinkHandle handle, int wanted)
{
    QByteArray reply;
    QElapsedTimer timer;
    timer.start();
    while (reply.size() < wanted && timer.elapsed() < 5000) {
        char buffer[64];
        int count = 0;
        if (library.ReadData(handle, buffer, sizeof buffer, count) != LinkCode::Ok)
            break;
        reply.append(buffer, count);
    }
    return reply;
}

bool serialReceived(const emulator::PrinterEmulator &printer, const std::string &bytes)
{
    // Waits up to 5000 ms for a serial log entry whose received bytes equal bytes exactly.
    return printer.WaitForLogs(
        [&](const auto &logs) {
            for (const auto &log : logs)
                if (log.transport == "serial" && log.received == bytes)
                    return true;
            return false;
        },
        5000);
}
} // namespace

TEST(SerialLink, ThePortOpensAtThePortStringsBaudRateAndCarriesBothWays)
{
    SerialEmulatorLink link;
    ASSERT_FALSE(link.device.isEmpty());
    // The emulator answers the line ZZZGETVERSION with "V9\r\n".
    link.printer.SetLineReply("ZZZGETVERSION", "V9\r\n");
    OurLinkLibrary library;
    LinkHandle handle = 0;
    library.PrinterCreator(handle, "Kel5");

    // The rate in the port string reaches the device: the emulator reports 19200.
    ASSERT_EQ(library.PortOpen(handle, "COM3,BAUDRATE_19200"), LinkCode::Ok);
    EXPECT_EQ(link.printer.SerialBaudRate(), 19200);
    EXPECT_EQ(library.WriteData(handle, "SELFTEST\r\nZZZGETVERSION\r\n", 25), LinkCode::Ok);
    EXPECT_TRUE(serialReceived(link.printer, "SELFTEST\r\nZZZGETVERSION\r\n"));
    EXPECT_EQ(readReply(library, handle, 4), "V9\r\n");
    EXPECT_EQ(library.PortClose(handle), LinkCode::Ok);

    // Another baud rate is another port string: the port opens afresh.
    ASSERT_EQ(library.PortOpen(handle, "COM3,BAUDRATE_115200"), LinkCode::Ok);
    EXPECT_EQ(link.printer.SerialBaudRate(), 115200);
    // While the port is open at 115200, a different port string on the same handle gives
    // OtherPortOpen instead of reopening.
    EXPECT_EQ(library.PortOpen(handle, "COM3,BAUDRATE_9600"), LinkCode::OtherPortOpen);
}

TEST(SerialLink, APortHeldElsewhereIsBusyAndAMissingDeviceIsNotFound)
{
    SerialEmulatorLink link;
    OurLinkLibrary elsewhere; // another library instance stands for another program
    OurLinkLibrary library;
    LinkHandle holder = 0;
    LinkHandle handle = 0;
    elsewhere.PrinterCreator(holder, "Kel5");
    library.PrinterCreator(handle, "Kel5");
    ASSERT_EQ(elsewhere.PortOpen(holder, "COM3,BAUDRATE_9600"), LinkCode::Ok);
    // While another instance holds the device, the open is PortBusy; once that instance closes,
    // the same open succeeds.
    EXPECT_EQ(library.PortOpen(handle, "COM3,BAUDRATE_9600"), LinkCode::PortBusy);
    elsewhere.PortClose(holder);
    EXPECT_EQ(library.PortOpen(handle, "COM3,BAUDRATE_9600"), LinkCode::Ok);

    // COM5 now maps to a path that does not exist. The port is closed first, so the next open is
    // judged on the device and not refused as OtherPortOpen.
    link.SetLinkSetting("COM5", "/dev/tarq-no-such-device");
    library.PortClose(handle);
    EXPECT_EQ(library.PortOpen(handle, "COM5,BAUDRATE_9600"), LinkCode::NotFound);
}

TEST(SerialLink, ANewPrinterObjectTakesOverThePortOfTheObjectItReplaced)
{
    SerialEmulatorLink link;
    const QString port = "COM3,BAUDRATE_9600";
    CurrentPrinter.CurrentPort = port;
    ASSERT_EQ(TsplPrinterCreate("Kel5"), 0);
    ASSERT_EQ(TsplPortOpen(port), 0);
    // The old handle is kept to show later that it was closed, not destroyed.
    const LinkHandle replaced = TsplGetHandle();

    // A new selection makes a new object; the old one is not destroyed.
    ASSERT_EQ(TsplPrinterCreate("Kel5"), 0);
    // This open at another rate only succeeds because the new object takes the device over from
    // the old one.
    ASSERT_EQ(TsplPortOpen("COM3,BAUDRATE_19200"), 0);
    EXPECT_EQ(TsplWriteData("SELFTEST\r\n", 10), 0);
    EXPECT_TRUE(serialReceived(link.printer, "SELFTEST\r\n"));
    EXPECT_EQ(link.printer.SerialBaudRate(), 19200);
    // The replaced handle is still known but closed, hence NotOpen and not InvalidHandle.
    EXPECT_EQ(LinkLibrary(LinkLanguage::Tspl).WriteData(replaced, "X", 1), LinkCode::NotOpen);
    TsplPortClose();
}

TEST(SerialLink, BusyAndPermissionMessagesNameBothCausesInTheInterfaceLanguage)
{
    TempProgramFolder folder;
    // The shipped language files give LinkResultText the real texts in each language.
    folder.CopyShippedFiles();
    InitAppPaths();
    const struct {
        const char *language;
        QString otherProgram;
    } languages[] = {{"1033", "another program"}, {"2052", QString::fromUtf8("其他程序")}};
    for (const auto &language : languages) {
        AppPaths.UiLcid = language.language;
        // Both codes must name the other-program cause and the dialout group.
        for (int code : {LinkCode::PortBusy, LinkCode::PermissionDenied}) {
            const QString text = LinkResultText(code);
            EXPECT_TRUE(text.contains(language.otherProgram)) << language.language << " " << code;
            EXPECT_TRUE(text.contains("dialout")) << language.language << " " << code;
        }
        EXPECT_TRUE(LinkResultText(LinkCode::PermissionDenied).contains("udev")) << language.language;
        // Ok has no message text.
        EXPECT_TRUE(LinkResultText(LinkCode::Ok).isEmpty());
    }
}

TEST(SerialLink, KeepOpenServesTheGlobalObjectAcrossThreads)
{
    SerialEmulatorLink link;
    const QString port = "COM3,BAUDRATE_9600";
    CurrentPrinter.CurrentPort = port;
    ASSERT_EQ(TsplPrinterCreate("Kel5"), 0);
    ASSERT_EQ(TsplPortOpen(port), 0);
    ASSERT_EQ(TsplPortOpen(port), 0); // already open: no second open (which would be refused as busy)
    int result = -1;
    // The global object opened on this thread is written from another one.
    std::thread sender([&] { result = TsplWriteData("SELFTEST\r\n", 10); });
    sender.join();
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(serialReceived(link.printer, "SELFTEST\r\n"));
    TsplPortClose();
    // Closing the port also clears ComPortOpenFlag.
    EXPECT_EQ(ComPortOpenFlag, 0);
}

TEST(SerialLink, ADeviceThatDisappearsGivesReadAndWriteErrors)
{
    TempProgramFolder folder;
    // The emulator is held in a unique_ptr so reset can remove the pseudo-terminal while the port
    // is still open.
    auto printer = std::make_unique<emulator::PrinterEmulator>();
    const QString device = QString::fromStdString(printer->OpenSerial());
    WriteIniValue(folder.FilesDir() + "Option.ini", "PrinterLink", "COM2", device);
    OurLinkLibrary library;
    LinkHandle handle = 0;
    library.PrinterCreator(handle, "Kel5");
    ASSERT_EQ(library.PortOpen(handle, "COM2,BAUDRATE_9600"), LinkCode::Ok);
    printer.reset(); // the pseudo-terminal goes away

    char buffer[8];
    int count = 0;
    // Once the device is gone, a read fails outright instead of returning Ok with count 0.
    EXPECT_EQ(library.ReadData(handle, buffer, sizeof buffer, count), LinkCode::ReadFailed);
    EXPECT_EQ(library.WriteData(handle, "SELFTEST\r\n", 10), LinkCode::WriteFailed);
}
