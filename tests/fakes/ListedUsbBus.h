#pragma once

#include "LinkResults.h"
#include "UsbBus.h"

// A USB bus that lists the printers a test plugs in, none otherwise,
// whatever this machine has; none of them can be opened.
struct ListedUsbBus : UsbBus {
    int Devices(QList<UsbDeviceInfo> &list) override
    {
        list = devices;
        return LinkCode::Ok;
    }
    std::unique_ptr<LinkTransport> Open(const UsbDeviceInfo &, int &result) override
    {
        result = LinkCode::NotFound;
        return nullptr;
    }
    QList<UsbDeviceInfo> devices;
};
