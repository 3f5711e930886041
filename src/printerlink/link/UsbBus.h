#pragma once

#include "LinkTransport.h"

#include <QList>
#include <QString>
#include <QtGlobal>

#include <memory>
#include <optional>

// One device on the USB bus, as the enumeration sees it.
struct UsbDeviceInfo {
    quint16 vendorId = 0;
    quint16 productId = 0;
    bool printerClass = false; // has an interface of the printer class
    quint8 busNumber = 0;
    quint8 address = 0;
};

// "VID_xxxx&PID_xxxx" with upper-case hex digits.
QString UsbIdentityText(const UsbDeviceInfo &device);

// The USB bus, behind an interface so that tests inject their own devices.
class UsbBus {
public:
    virtual ~UsbBus() = default;
    // The devices present, in bus order; a LinkCode.
    virtual int Devices(QList<UsbDeviceInfo> &devices) = 0;
    // Opens the printer interface of a device: bulk endpoints, kernel driver
    // detached while open. Null with result set on failure.
    virtual std::unique_ptr<LinkTransport> Open(const UsbDeviceInfo &device, int &result) = 0;
};

// The bus in use: libusb unless a test installed another (not owned).
UsbBus &CurrentUsbBus();
void SetUsbBus(UsbBus *bus); // nullptr: the real bus

// The first printer-class device of the bus in use; result NotFound when
// there is none.
std::optional<UsbDeviceInfo> FirstUsbPrinter(int &result);
