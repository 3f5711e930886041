/*
 * Tests USB links through an injected bus. InjectedUsbBus installs itself as the bus for its
 * lifetime, lists the devices a test sets, and records every open attempt. Each successful open
 * returns an in-memory transport that appends writes to received and hands out reply once. Setting
 * unplugged makes that transport fail reads and writes. TsplGetVidPid and PortOpen("USB") both
 * choose from this list.
 */
#include "LinkResults.h"
#include "LinkWrappers.h"
#include "OurLinkLibrary.h"
#include "TempProgramFolder.h"
#include "UsbBus.h"

#include <gtest/gtest.h>

namespace {
// A USB bus with the devices a test puts on it; an opened printer records
// what it receives and answers from a queue.
class InjectedUsbBus : public UsbBus {
public:
    // The bus is installed on construction and removed on destruction, so it must outlive any
    // library use in the test.
    InjectedUsbBus() { SetUsbBus(this); }
    ~InjectedUsbBus() override { SetUsbBus(nullptr); }

    int Devices(QList<UsbDeviceInfo> &list) override
    {
        list = devices;
        return LinkCode::Ok;
    }
    // The device is recorded even when the open fails; openResult picks the outcome.
    std::unique_ptr<LinkTransport> Open(const UsbDeviceInfo &device, int &result) override
    {
        opened.append(device);
        result = openResult;
        if (result != LinkCode::Ok)
            return nullptr;
        return std::make_unique<MemoryTransport>(*this);
    }

    QList<UsbDeviceInfo> devices;
    QList<UsbDeviceInfo> opened;
    int openResult = LinkCode::Ok;
    QByteArray received;
    QByteArray reply;
    bool unplugged = false;

private:
    class MemoryTransport : public LinkTransport {
    public:
        explicit MemoryTransport(InjectedUsbBus &bus) : bus_(bus) {}
        int Write(const char *data, qint64 length, int) override
        {
            if (bus_.unplugged)
                return LinkCode::WriteFailed;
            bus_.received.append(data, length);
            return LinkCode::Ok;
        }
        int Receive(QByteArray &received, int) override
        {
            if (bus_.unplugged)
                return LinkCode::ReadFailed;
            // The reply is handed out once and cleared, so the next read finds nothing.
            received += bus_.reply;
            bus_.reply.clear();
            return LinkCode::Ok;
        }
        bool IsUsable() override { return !bus_.unplugged; }

    private:
        InjectedUsbBus &bus_;
    };
};

// The third value marks a printer-class device; all test devices share the value 1.
UsbDeviceInfo device(quint16 vendor, quint16 product, bool printer, quint8 address)
{
    return {vendor, product, printer, 1, address};
}
} // namespace

TEST(UsbLink, VidPidNamesTheFirstPrinterClassDevice)
{
    TempProgramFolder folder;
    InjectedUsbBus bus;
    // The first device is not a printer and is skipped. Of the two printers, the first one listed
    // is named, in four upper-case hex digits each.
    bus.devices = {device(0x1d6b, 0x0002, false, 1), device(0x0a5f, 0x00d3, true, 4),
                   device(0x1234, 0x5678, true, 5)};
    QString text;
    EXPECT_EQ(TsplGetVidPid(text), 0);
    EXPECT_EQ(text, "VID_0A5F&PID_00D3");

    bus.devices = {device(0x1d6b, 0x0002, false, 1)};
    // With no printer-class device the result is NotFound and the text is cleared.
    EXPECT_EQ(TsplGetVidPid(text), LinkCode::NotFound);
    EXPECT_TRUE(text.isEmpty());
}

TEST(UsbLink, UsbOpensTheFirstPrinterAndReportsItsAbsenceOrItsDeparture)
{
    TempProgramFolder folder;
    InjectedUsbBus bus;
    OurLinkLibrary library;
    LinkHandle handle = 0;
    library.PrinterCreator(handle, "Kel5");
    // An empty bus gives NotFound.
    EXPECT_EQ(library.PortOpen(handle, "USB"), LinkCode::NotFound);

    bus.devices = {device(0x1d6b, 0x0002, false, 1), device(0x0a5f, 0x00d3, true, 4)};
    bus.openResult = LinkCode::PermissionDenied;
    // The bus's open result is passed straight to the caller.
    EXPECT_EQ(library.PortOpen(handle, "USB"), LinkCode::PermissionDenied);
    bus.openResult = LinkCode::Ok;
    ASSERT_EQ(library.PortOpen(handle, "USB"), LinkCode::Ok);
    // The printer at address 4 was opened; the non-printer at address 1 was passed over.
    EXPECT_EQ(bus.opened.last().address, 4);

    EXPECT_EQ(library.WriteData(handle, "SELFTEST\r\n", 10), LinkCode::Ok);
    EXPECT_EQ(bus.received, "SELFTEST\r\n");
    bus.reply = "OK";
    char buffer[8];
    int count = 0;
    EXPECT_EQ(library.ReadData(handle, buffer, 8, count), LinkCode::Ok);
    EXPECT_EQ(QByteArray(buffer, count), "OK");

    // Once the printer is unplugged, both directions report failure instead of empty success.
    bus.unplugged = true;
    EXPECT_EQ(library.WriteData(handle, "X", 1), LinkCode::WriteFailed);
    EXPECT_EQ(library.ReadData(handle, buffer, 8, count), LinkCode::ReadFailed);
}
