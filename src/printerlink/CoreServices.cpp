#include "CoreServices.h"

#include "DevNewPrt.h"
#include "TarqVar.h"
#include "UsbBus.h"
#include "UsbEnumeration.h"

namespace {
// Asks whichever bus is current at the time of the call, so a bus a test
// installs later is seen too.
class CurrentBusEnumeration : public UsbEnumeration {
public:
    int Devices(QList<UsbDeviceInfo> &devices) override { return CurrentUsbBus().Devices(devices); }
};

std::unique_ptr<TPrinterPortObject> makeDevNewPrt()
{
    return std::make_unique<TDevNewPrt>();
}
} // namespace

void InstallPrinterLinkServices()
{
    static CurrentBusEnumeration enumeration;
    SetUsbEnumeration(&enumeration);
    SetPrinterPortObjectMaker(makeDevNewPrt);
}

TDevNewPrt *TarqPrinter()
{
    if (TarqVarInstance == nullptr)
        return nullptr;
    // Only the maker installed above makes the state object's port object.
    return dynamic_cast<TDevNewPrt *>(TarqVarInstance->Printer.get());
}
