#pragma once

#include <QString>
#include <QStringList>

// The system's printer ports for the add/modify-printer dialog, behind a
// small interface so tests give a list of their own. Names are spelled as
// the dialog shows them, with a closing colon ("COM3:", "LPT1:"); the dialog
// removes the colon when it builds the port string.

struct PortTable {
    bool Ok = true;
    QString ErrorText;   // why the table could not be read
    QStringList Names;   // every port, of any kind
};

class PortEnumeration {
public:
    virtual ~PortEnumeration() = default;
    virtual PortTable Ports() = 0;
};

// The ports the printer link can open on this computer: COM<n> for each
// serial device present that COM<n> stands for (the device a [PrinterLink]
// COM<n> setting of Option.ini names, when it exists; else /dev/ttyS<n-1>
// when the system lists it as a serial port), and LPT<n> for each
// /dev/lp<n-1>.
class SystemPortEnumeration : public PortEnumeration {
public:
    PortTable Ports() override;
};

// A fixed table.
class PortNameList : public PortEnumeration {
public:
    PortTable Ports() override { return Table; }
    PortTable Table;
};

// The enumeration in use (not owned); the system's until one is installed.
PortEnumeration &CurrentPortEnumeration();
void SetPortEnumeration(PortEnumeration *enumeration); // nullptr: the system's

enum class PrinterPortKind { Com, Lpt };

// The ports of one kind, in table order. An empty table shows the message
// "no ports present !", a table that cannot be read shows its error text;
// the list is empty then.
QStringList EnumPrinterPorts(PrinterPortKind kind);
