#pragma once

#include "LinkTransport.h"
#include "UsbEnumeration.h"

#include <memory>
#include <optional>

// The USB bus: the enumeration of core (its failure codes are LinkCodes) and
// the opening of a printer, behind an interface so that tests inject their
// own devices.
class UsbBus : public UsbEnumeration {
public:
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
