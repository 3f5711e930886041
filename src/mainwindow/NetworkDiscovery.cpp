/*
 * Finds printers on the network by UDP. RunDiscoveryScan binds a socket, sends the
 * DiscoveryRequest text to the configured target and port, and collects replies until enough empty
 * waits pass, the row cap is reached or the total time runs out. Each datagram goes through
 * ParseDiscoveryReply, which keeps it only when its first line is an address that forms an
 * accepted "NET," port string; accepted replies reach the caller's callback in arrival order.
 * ReadDiscoverySettings reads the limits from the option ini file, keeping defaults for missing or
 * out-of-range values.
 */
#include "NetworkDiscovery.h"

#include "AppPaths.h"
#include "CodePage.h"
#include "IniFile.h"
#include "PortString.h"
#include "Waits.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QNetworkDatagram>
#include <QNetworkInterface>
#include <QTimer>
#include <QUdpSocket>

#include <algorithm>

namespace {
// Pause after each accepted reply, with messages handled, before the callback gets it.
constexpr int ReplyPauseMs = 10;

QString readSetting(const QString &section, const QString &key)
{
    return ReadIniString(GetOptionIniPath(), section, key).trimmed();
}

int readInt(const QString &section, const QString &key, int fallback, int minimum, int maximum)
{
    bool ok = false;
    const int value = readSetting(section, key).toInt(&ok);
    // A value that is not an integer, or lies outside [minimum, maximum], yields the fallback. For
    // example, Port "70000" keeps the default.
    return ok && value >= minimum && value <= maximum ? value : fallback;
}
} // namespace

QByteArray DiscoveryRequest()
{
    return QByteArrayLiteral("getval \"printer_message\"");
}

std::optional<DiscoveryReply> ParseDiscoveryReply(const QByteArray &datagram)
{
    QList<QByteArray> rawLines = datagram.split('\n');
    // A trailing newline would leave an empty last piece; it is dropped. So "a\nb\n" gives the
    // lines "a" and "b". An empty datagram still yields one empty line and is rejected.
    if (rawLines.size() > 1 && rawLines.last().isEmpty())
        rawLines.removeLast();
    QStringList lines;
    for (QByteArray &line : rawLines) {
        // CRLF line ends lose their carriage return before FromAnsi decodes the bytes.
        if (line.endsWith('\r'))
            line.chop(1);
        lines << FromAnsi(line);
    }
    const QString ip = lines.value(0).trimmed();
    // The address becomes a port string "NET,<address>": take it only in the
    // form such a port string accepts.
    if (ip.isEmpty() || !ParsePortString("NET," + ip))
        return std::nullopt;
    // The second field is the reply's second line, or empty when there is none. The full line list
    // is kept as well, address line included.
    return DiscoveryReply{ip, lines.value(1), lines};
}

QHostAddress CurrentIpAddress()
{
    QList<InterfaceAddresses> interfaces;
    for (const QNetworkInterface &interface : QNetworkInterface::allInterfaces()) {
        InterfaceAddresses found{interface.name(), interface.flags(), {}};
        for (const QNetworkAddressEntry &entry : interface.addressEntries())
            found.Addresses << entry.ip();
        interfaces << found;
    }
    return CurrentIpAddress(interfaces);
}

QHostAddress CurrentIpAddress(const QList<InterfaceAddresses> &interfaces)
{
    const auto wanted = QNetworkInterface::IsUp | QNetworkInterface::IsRunning;
    // Takes the first IPv4 address of the first interface, in list order, that is both up and
    // running and not loopback. With none, it returns 127.0.0.1.
    for (const InterfaceAddresses &interface : interfaces) {
        // A bound loopback socket would never reach the network.
        if ((interface.Flags & wanted) != wanted || interface.Flags.testFlag(QNetworkInterface::IsLoopBack))
            continue;
        for (const QHostAddress &address : interface.Addresses)
            if (address.protocol() == QAbstractSocket::IPv4Protocol)
                return address;
    }
    return QHostAddress(QHostAddress::LocalHost);
}

DiscoverySettings ReadDiscoverySettings()
{
    // The default port is whatever a default-constructed DiscoverySettings holds.
    return ReadDiscoverySettings("Discovery", DiscoverySettings().Port);
}

DiscoverySettings ReadDiscoverySettings(const QString &section, quint16 defaultPort)
{
    DiscoverySettings settings;
    settings.Port = defaultPort;
    // An empty, IPv6 or unparsable setting leaves the default address in place; the same holds for
    // TargetAddress below.
    const QHostAddress local(readSetting(section, "LocalAddress"));
    if (local.protocol() == QAbstractSocket::IPv4Protocol)
        settings.LocalAddress = local;
    const QHostAddress target(readSetting(section, "TargetAddress"));
    if (target.protocol() == QAbstractSocket::IPv4Protocol)
        settings.TargetAddress = target;
    settings.Port = static_cast<quint16>(readInt(section, "Port", settings.Port, 1, 65535));
    settings.ReceiveTimeoutMs = readInt(section, "ReceiveTimeoutMs", settings.ReceiveTimeoutMs, 1, 60000);
    settings.EmptyReceives = readInt(section, "EmptyReceives", settings.EmptyReceives, 1, 100);
    settings.MaxRows = readInt(section, "MaxRows", settings.MaxRows, 1, 100000);
    settings.MaxScanMs = readInt(section, "MaxScanMs", settings.MaxScanMs, 1, 600000);
    return settings;
}

namespace {
// Waits up to ms for a datagram while the thread keeps handling its events
// (the window paints). False when none came; failed is set when the socket
// reported an error meanwhile.
bool waitForDatagram(QUdpSocket &socket, int ms, bool &failed)
{
    // The loop ends on whichever comes first: the deadline, readyRead or an error. The result
    // checks for pending datagrams, not for which signal fired.
    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(&socket, &QUdpSocket::readyRead, &loop, &QEventLoop::quit);
    QObject::connect(&socket, &QAbstractSocket::errorOccurred, &loop, [&] {
        failed = true;
        loop.quit();
    });
    deadline.start(ms);
    loop.exec();
    return socket.hasPendingDatagrams();
}
} // namespace

DiscoveryScanResult RunDiscoveryScan(const DiscoverySettings &settings,
                                     const std::function<void(const DiscoveryReply &)> &onReply)
{
    DiscoveryScanResult result;
    QUdpSocket socket;
    // Qt enables broadcasting on every UDP socket it makes.
    if (!socket.bind(settings.LocalAddress, 0) ||
        socket.writeDatagram(DiscoveryRequest(), settings.TargetAddress, settings.Port) < 0) {
        result.Ok = false;
        result.ErrorText = socket.errorString();
        return result;
    }

    QElapsedTimer elapsed;
    elapsed.start();
    int emptyReceives = 0;
    // The scan stops after EmptyReceives waits in a row come back empty, or once MaxRows replies
    // are accepted. For example, with EmptyReceives 3 and ReceiveTimeoutMs 500, about 1.5 s of
    // silence ends it. Rejected datagrams don't count toward MaxRows.
    while (emptyReceives < settings.EmptyReceives && result.Accepted < settings.MaxRows) {
        // Checked before every receive, so replies that never stop cannot
        // hold the scan.
        const qint64 left = settings.MaxScanMs - elapsed.elapsed();
        if (left <= 0)
            break;
        bool failed = false;
        if (!socket.hasPendingDatagrams() &&
            !waitForDatagram(socket, static_cast<int>(std::min<qint64>(settings.ReceiveTimeoutMs, left)), failed)) {
            if (failed) {
                result.Ok = false;
                result.ErrorText = socket.errorString();
                return result;
            }
            ++emptyReceives;
            continue;
        }
        // Any datagram resets the empty count, even one that is later rejected.
        emptyReceives = 0;
        const std::optional<DiscoveryReply> reply = ParseDiscoveryReply(socket.receiveDatagram().data());
        if (!reply) {
            ++result.Rejected;
            continue;
        }
        WaitWithMessages(ReplyPauseMs);
        ++result.Accepted;
        onReply(*reply);
    }
    return result;
}
