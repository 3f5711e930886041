#include "CoreServices.h"

#include "UsbBus.h"
#include "UsbEnumeration.h"

namespace {
// Asks whichever bus is current at the time of the call, so a bus a test
// installs later is seen too.
class CurrentBusEnumeration : public UsbEnumeration {
public:
    int Devices(QList<UsbDeviceInfo> &devices) override { return CurrentUsbBus().Devices(devices); }
};
} // namespace

void InstallPrinterLinkServices()
{
    static CurrentBusEnumeration enumeration;
    SetUsbEnumeration(&enumeration);
}
