/*
 * Dispatches a parsed port to its transport. NET uses the TCP port and connect time-out from the
 * settings, COM and LPT turn their numbers into device files, and USB opens the first printer
 * found on the bus.
 */
#include "OpenTransport.h"

#include "LinkResults.h"
#include "ParallelTransport.h"
#include "SerialTransport.h"
#include "TcpTransport.h"
#include "UsbBus.h"

std::unique_ptr<LinkTransport> OpenTransport(const PortSpec &port, const LinkSettings &settings, int &result)
{
    switch (port.kind) {
    case PortKind::Net:
        return TcpTransport::Open(port.ipv4, settings.netPort, settings.connectTimeoutMs, result);
    case PortKind::Serial:
        return SerialTransport::Open(SerialDevicePath(port.number), port.baudRate, result);
    case PortKind::Parallel:
        return ParallelTransport::Open(ParallelDevicePath(port.number), result);
    case PortKind::Usb: {
        const std::optional<UsbDeviceInfo> printer = FirstUsbPrinter(result);
        if (!printer)
            return nullptr;
        return CurrentUsbBus().Open(*printer, result);
    }
    }
    // Reached only for a kind outside the listed cases.
    result = LinkCode::BadPortString;
    return nullptr;
}
