#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QNetworkInterface>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// Finding network printers: one request datagram to the broadcast address,
// then one reply datagram per printer. No widgets here; the dialog TForm13
// shows the rows.

// The request: the ANSI text `getval "printer_message"` (24 bytes, no command
// prefix, no line end).
QByteArray DiscoveryRequest();

// One printer's answer: lines separated by CR LF, line 1 its IPv4 address,
// line 2 its name, further lines possible.
struct DiscoveryReply {
    QString Ip;
    QString Name;      // empty when the reply has no second line
    QStringList Lines; // every line (a line end after the last one starts none)
};

// The reply, when its first line (blanks around it ignored) is a unicast IPv4
// address a network port string can name; otherwise nothing.
std::optional<DiscoveryReply> ParseDiscoveryReply(const QByteArray &datagram);

// One network interface as the address choice sees it.
struct InterfaceAddresses {
    QString Name;
    QNetworkInterface::InterfaceFlags Flags;
    QList<QHostAddress> Addresses;
};

// The machine's current IPv4 address, as an IP watch reports it: the first
// IPv4 address of the first interface that is up, running and not loopback;
// the loopback address when there is none. The first form reads this
// machine's interfaces.
QHostAddress CurrentIpAddress();
QHostAddress CurrentIpAddress(const QList<InterfaceAddresses> &interfaces);

// Settings in files/Option.ini, section [Discovery]; a missing or unusable
// value gives the default.
//   LocalAddress=<current address>   the address the scan's socket is bound to
//   TargetAddress=255.255.255.255   where the request goes
//   Port=3289                        UDP port of the request
//   ReceiveTimeoutMs=1000            how long one receive waits
//   EmptyReceives=3                  empty receives in a row that end the scan
//   MaxRows=1000                     replies taken at most
//   MaxScanMs=30000                  longest time the scan listens
struct DiscoverySettings {
    QHostAddress LocalAddress = CurrentIpAddress();
    QHostAddress TargetAddress = QHostAddress(QHostAddress::Broadcast);
    quint16 Port = 3289;
    int ReceiveTimeoutMs = 1000;
    int EmptyReceives = 3;
    int MaxRows = 1000;
    int MaxScanMs = 30000;
};

DiscoverySettings ReadDiscoverySettings();
// The same keys in another section, with another default port (the batch
// firmware update's scan).
DiscoverySettings ReadDiscoverySettings(const QString &section, quint16 defaultPort);

// One scan: binds its socket to the local address, sends the request once,
// then takes replies until the empty receives in a row reach the limit,
// MaxRows replies were taken or MaxScanMs have passed (checked before every
// receive, however fast replies come).
// Each accepted reply goes to onReply (after a 10 ms pause); datagrams that
// are no reply are dropped. The waits handle the thread's events, so a
// window keeps painting; the caller keeps its controls from starting another
// scan meanwhile. False, with the system's error text, when the socket
// cannot be bound or fails later; the replies taken before stay taken.
struct DiscoveryScanResult {
    bool Ok = true;
    QString ErrorText;
    int Accepted = 0;
    int Rejected = 0;
};

DiscoveryScanResult RunDiscoveryScan(const DiscoverySettings &settings,
                                     const std::function<void(const DiscoveryReply &)> &onReply);
