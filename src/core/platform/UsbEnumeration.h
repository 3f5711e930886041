#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

// The USB devices present, as the model identification and the printer link
// see them. The program installs the real bus of the printer link; tests
// install a list of their own.

// One device on the USB bus.
struct UsbDeviceInfo {
    quint16 vendorId = 0;
    quint16 productId = 0;
    bool printerClass = false; // has an interface of the printer class
    quint8 busNumber = 0;
    quint8 address = 0;
};

// "VID_xxxx&PID_xxxx" with upper-case hex digits: the device's id text.
QString UsbIdentityText(const UsbDeviceInfo &device);

class UsbEnumeration {
public:
    virtual ~UsbEnumeration() = default;
    // The devices present, in bus order; 0, or the implementation's failure
    // code with no devices.
    virtual int Devices(QList<UsbDeviceInfo> &devices) = 0;
};

// A fixed list of devices.
class UsbDeviceList : public UsbEnumeration {
public:
    int Devices(QList<UsbDeviceInfo> &devices) override;
    QList<UsbDeviceInfo> List;
};

// The enumeration in use (not owned); an empty list until one is installed.
UsbEnumeration &CurrentUsbEnumeration();
void SetUsbEnumeration(UsbEnumeration *enumeration); // nullptr: the empty list
