/*
 * Picks the USB bus in use, either an installed one or a libusb bus that is never destroyed, and
 * finds the first printer-class device on it.
 */
#include "UsbBus.h"

#include "LibusbBus.h"
#include "LinkResults.h"

#include <atomic>

namespace {
std::atomic<UsbBus *> installedBus{nullptr};
} // namespace

UsbBus &CurrentUsbBus()
{
    UsbBus *bus = installedBus.load();
    if (bus != nullptr)
        return *bus;
    static auto *realBus = new LibusbBus; // never destroyed: open USB ports outlive static destruction
    return *realBus;
}

void SetUsbBus(UsbBus *bus)
{
    installedBus.store(bus);
}

std::optional<UsbDeviceInfo> FirstUsbPrinter(int &result)
{
    QList<UsbDeviceInfo> devices;
    result = CurrentUsbBus().Devices(devices);
    if (result != LinkCode::Ok)
        return std::nullopt;
    // The first in the order Devices lists them; devices of other classes are skipped.
    for (const UsbDeviceInfo &device : devices)
        if (device.printerClass)
            return device;
    result = LinkCode::NotFound;
    return std::nullopt;
}
