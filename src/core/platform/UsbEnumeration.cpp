/*
 * Holds an atomic pointer to the installed device enumeration; with none installed, callers get an
 * empty fixed list.
 */
#include "UsbEnumeration.h"

#include <atomic>

namespace {
std::atomic<UsbEnumeration *> installedEnumeration{nullptr};
} // namespace

QString UsbIdentityText(const UsbDeviceInfo &device)
{
    // Vendor 0x1a2b and product 0x3 give "VID_1A2B&PID_0003".
    return QString("VID_%1&PID_%2")
        .arg(device.vendorId, 4, 16, QChar('0'))
        .arg(device.productId, 4, 16, QChar('0'))
        .toUpper();
}

int UsbDeviceList::Devices(QList<UsbDeviceInfo> &devices)
{
    devices = List;
    return 0;
}

UsbEnumeration &CurrentUsbEnumeration()
{
    UsbEnumeration *enumeration = installedEnumeration.load();
    if (enumeration != nullptr)
        return *enumeration;
    // Lives until program exit.
    static UsbDeviceList noDevices;
    return noDevices;
}

void SetUsbEnumeration(UsbEnumeration *enumeration)
{
    installedEnumeration.store(enumeration);
}
