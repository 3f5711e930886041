#pragma once

#include "UsbBus.h"

struct libusb_context;

// The real USB bus through libusb.
class LibusbBus : public UsbBus {
public:
    LibusbBus();
    ~LibusbBus() override;
    int Devices(QList<UsbDeviceInfo> &devices) override;
    std::unique_ptr<LinkTransport> Open(const UsbDeviceInfo &device, int &result) override;

private:
    libusb_context *context_ = nullptr; // null when libusb could not start
};
