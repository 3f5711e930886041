#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

// A port string as the printer list stores it, checked before anything is
// opened: "USB", "COM<n>,BAUDRATE_<baud>", "LPT<n>" or "NET,<IPv4>". Upper
// case, no blanks, decimal numbers without leading zeros; the address is a
// unicast one (first number 1 to 223).
enum class PortKind { Usb, Serial, Parallel, Net };

struct PortSpec {
    PortKind kind = PortKind::Usb;
    int number = 0;   // COM and LPT: 1 to MaxPortNumber
    int baudRate = 0; // COM: 1 to MaxBaudRate
    quint32 ipv4 = 0; // NET: the address, host byte order
};

constexpr int MaxPortNumber = 256;
constexpr int MaxBaudRate = 4000000;

std::optional<PortSpec> ParsePortString(const QString &text);

// True when two port strings name the same device (a serial port at any baud
// rate, one parallel port, the USB printer, one network address).
bool IsSameDevice(const PortSpec &a, const PortSpec &b);
