/*
 * Supplies the printer-port table and filters its names by kind for the dialog. The table comes
 * from the installed enumeration when one is set, else from one system enumeration created on
 * first use. A message box is shown when the table is empty or cannot be read.
 */
#include "PortEnumeration.h"

#include "LinkSettings.h"
#include "MessageBoxes.h"
#include "PortString.h"

#include <QFileInfo>
#include <QSerialPortInfo>
#include <QSet>

namespace {
// Not owned; SetPortEnumeration(nullptr) returns to the system enumeration.
PortEnumeration *installed = nullptr;

SystemPortEnumeration &systemEnumeration()
{
    static SystemPortEnumeration enumeration;
    return enumeration;
}
} // namespace

PortTable SystemPortEnumeration::Ports()
{
    QSet<QString> serialDevices;
    for (const QSerialPortInfo &info : QSerialPortInfo::availablePorts())
        serialDevices.insert(info.systemLocation());
    PortTable table;
    for (int number = 1; number <= MaxPortNumber; ++number) {
        // A device named in the settings counts when it exists; the default
        // /dev/ttyS nodes exist without hardware, so only a port the system
        // lists counts for them.
        const QString device = SerialDevicePath(number);
        // COM3, for example, counts as mapped when its device path differs from /dev/ttyS2.
        const bool mapped = device != "/dev/ttyS" + QString::number(number - 1);
        if (mapped ? QFileInfo::exists(device) : serialDevices.contains(device))
            table.Names << "COM" + QString::number(number) + ":";
    }
    for (int number = 1; number <= MaxPortNumber; ++number)
        if (QFileInfo::exists(ParallelDevicePath(number)))
            table.Names << "LPT" + QString::number(number) + ":";
    // Ok is never cleared here, so the system table never reports an error.
    return table;
}

PortEnumeration &CurrentPortEnumeration()
{
    return installed != nullptr ? *installed : systemEnumeration();
}

void SetPortEnumeration(PortEnumeration *enumeration)
{
    installed = enumeration;
}

QStringList EnumPrinterPorts(PrinterPortKind kind)
{
    const PortTable table = CurrentPortEnumeration().Ports();
    if (!table.Ok) {
        ShowErrorBox(table.ErrorText);
        return {};
    }
    // Only a table with no ports of any kind shows the message; a table holding just "LPT1:" gives
    // an empty COM list without one.
    if (table.Names.isEmpty()) {
        ShowInfoBox("no ports present !");
        return {};
    }
    const QString prefix = kind == PrinterPortKind::Com ? "COM" : "LPT";
    QStringList ports;
    for (const QString &name : table.Names)
        if (name.startsWith(prefix))
            ports << name;
    return ports;
}
