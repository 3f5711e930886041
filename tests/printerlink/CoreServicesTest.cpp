/*
 * Checks two services set up by InstallPrinterLinkServices: the core sees the USB bus set after
 * install, and CreateTarqVar makes a state object owning a printer object until FreeTarqVar.
 */
#include "CoreServices.h"
#include "DevNewPrt.h"
#include "LinkResults.h"
#include "ListedUsbBus.h"
#include "ModelFeatureKeys.h"
#include "ModelLists.h"
#include "TarqVar.h"
#include "TempProgramFolder.h"
#include "UsbBus.h"
#include "UsbEnumeration.h"

#include <gtest/gtest.h>

TEST(CoreServices, CoreSeesTheDevicesOfTheBusInUse)
{
    TempProgramFolder folder;
    InstallPrinterLinkServices();
    ListedUsbBus bus;
    // One fields entry per device; UsbIdentityText writes the vendor and product ids as four
    // uppercase hex digits each.
    bus.devices = {{0xFA02, 0x9008, true, 1, 4}, {0x1D6B, 0x0002, false, 1, 1}};
    SetUsbBus(&bus); // installed after the services: still seen
    QList<UsbDeviceInfo> seen;
    EXPECT_EQ(CurrentUsbEnumeration().Devices(seen), 0);
    ASSERT_EQ(seen.size(), 2);
    EXPECT_EQ(UsbIdentityText(seen[0]), "VID_FA02&PID_9008");
    EXPECT_EQ(UsbIdentityText(seen[1]), "VID_1D6B&PID_0002");
    // Unset the bus so that later tests do not enumerate this list.
    SetUsbBus(nullptr);
}

TEST(CoreServices, TheStateObjectOwnsAPrinterPortObjectWhoseBaseModelItAsks)
{
    TempProgramFolder folder;
    InstallPrinterLinkServices();
    EXPECT_EQ(TarqPrinter(), nullptr);
    CreateTarqVar();
    TDevNewPrt *printer = TarqPrinter();
    ASSERT_NE(printer, nullptr);
    EXPECT_EQ(printer->PortTypeCode, 1);
    EXPECT_EQ(printer->PortString, "USB");
    // The printer object has no port object until a protocol is set.
    EXPECT_EQ(printer->PortObject(), nullptr);

    QString list;
    EXPECT_FALSE(TarqVarInstance->IsModelInFeatureKey(MobileFeatureKeys::FTNNo_ReadPrtBasicInfo_0, list));
    printer->SetProtocol(3);
    // The second entry of the model list becomes the base model, after which the feature key
    // reports the model as listed.
    printer->PortObject()->BaseModel = QString(ModelLists.ReadPrtBasicInfoModels).section(',', 1, 1);
    EXPECT_TRUE(TarqVarInstance->IsModelInFeatureKey(MobileFeatureKeys::FTNNo_ReadPrtBasicInfo_0, list));
    EXPECT_TRUE(list.endsWith(",,"));
    FreeTarqVar();
    EXPECT_EQ(TarqPrinter(), nullptr);
}
