/*
 * Parses "USB", "COM<n>,BAUDRATE_<b>", "LPT<n>" and "NET,<a.b.c.d>" into a PortSpec and rejects
 * anything else. It also decides whether two specs name the same device. Every number goes through
 * parseDecimal, which takes only plain digits, so one port has exactly one spelling.
 */
#include "PortString.h"

#include <QStringList>

namespace {
// A decimal number from 0 to maximum, without sign, blanks or leading zeros.
std::optional<int> parseDecimal(QStringView text, int maximum)
{
    // At most 10 digits keeps the value within qint64 while it is built. A lone "0" passes but
    // "07" does not.
    if (text.isEmpty() || text.size() > 10 || (text.size() > 1 && text.front() == u'0'))
        return std::nullopt;
    qint64 value = 0;
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
    }
    if (value > maximum)
        return std::nullopt;
    return static_cast<int>(value);
}

std::optional<int> parsePortNumber(QStringView text)
{
    const std::optional<int> number = parseDecimal(text, MaxPortNumber);
    if (!number || *number < 1)
        return std::nullopt;
    return number;
}

std::optional<quint32> parseIpv4(QStringView text)
{
    const QList<QStringView> parts = text.split(u'.');
    if (parts.size() != 4)
        return std::nullopt;
    quint32 address = 0;
    for (QStringView part : parts) {
        const std::optional<int> octet = parseDecimal(part, 255);
        if (!octet)
            return std::nullopt;
        address = (address << 8) | static_cast<quint32>(*octet);
    }
    // No printer sits at "this network" (0.x.x.x, which Linux would take as
    // this computer) or at a multicast or broadcast address (224 and above).
    const quint32 first = address >> 24;
    if (first == 0 || first >= 224)
        return std::nullopt;
    return address;
}

std::optional<PortSpec> parseSerial(QStringView text)
{
    const qsizetype comma = text.indexOf(u',');
    if (comma < 0 || !text.mid(comma + 1).startsWith(u"BAUDRATE_"))
        return std::nullopt;
    const std::optional<int> number = parsePortNumber(text.mid(3, comma - 3));
    // 9 is the length of "BAUDRATE_". "COM3,BAUDRATE_9600" gives port 3 from "3" and baud 9600
    // from "9600".
    const std::optional<int> baud = parseDecimal(text.mid(comma + 1 + 9), MaxBaudRate);
    if (!number || !baud || *baud < 1)
        return std::nullopt;
    PortSpec spec;
    spec.kind = PortKind::Serial;
    spec.number = *number;
    spec.baudRate = *baud;
    return spec;
}
} // namespace

std::optional<PortSpec> ParsePortString(const QString &text)
{
    // This match is exact and case-sensitive, as are the prefixes below, so "usb" is rejected.
    // "COM1" without a baud part is also rejected.
    if (text == u"USB")
        return PortSpec{};
    if (text.startsWith(u"COM"))
        return parseSerial(text);
    if (text.startsWith(u"LPT")) {
        const std::optional<int> number = parsePortNumber(QStringView(text).mid(3));
        if (!number)
            return std::nullopt;
        PortSpec spec;
        spec.kind = PortKind::Parallel;
        spec.number = *number;
        return spec;
    }
    if (text.startsWith(u"NET,")) {
        const std::optional<quint32> address = parseIpv4(QStringView(text).mid(4));
        if (!address)
            return std::nullopt;
        PortSpec spec;
        spec.kind = PortKind::Net;
        spec.ipv4 = *address;
        return spec;
    }
    return std::nullopt;
}

bool IsSameDevice(const PortSpec &a, const PortSpec &b)
{
    if (a.kind != b.kind)
        return false;
    switch (a.kind) {
    case PortKind::Usb:
        // A USB port carries no number, so any two USB specs count as the same device.
        return true;
    case PortKind::Serial:
    case PortKind::Parallel:
        return a.number == b.number;
    case PortKind::Net:
        return a.ipv4 == b.ipv4;
    }
    // Reached only for a kind outside the listed cases.
    return false;
}
