#include "NetworkDiscovery.h"

#include "AppPaths.h"
#include "CodePage.h"
#include "IniFile.h"
#include "PortString.h"
#include "Waits.h"

#include <QElapsedTimer>
#include <QNetworkDatagram>
#include <QUdpSocket>

#include <algorithm>

namespace {
const char *const Section = "Discovery";
constexpr int ReplyPauseMs = 10;

QString readSetting(const QString &key)
{
    return ReadIniString(GetOptionIniPath(), Section, key).trimmed();
}

int readInt(const QString &key, int fallback, int minimum, int maximum)
{
    bool ok = false;
    const int value = readSetting(key).toInt(&ok);
    return ok && value >= minimum && value <= maximum ? value : fallback;
}
} // namespace

QByteArray DiscoveryRequest()
{
    return QByteArrayLiteral("getval \"printer_message\"");
}

std::optional<DiscoveryReply> ParseDiscoveryReply(const QByteArray &datagram)
{
    const QList<QByteArray> lines = datagram.split('\n');
    auto lineText = [&](int index) {
        QByteArray line = index < lines.size() ? lines[index] : QByteArray();
        if (line.endsWith('\r'))
            line.chop(1);
        return FromAnsi(line);
    };
    const QString ip = lineText(0).trimmed();
    // The address becomes a port string "NET,<address>": take it only in the
    // form such a port string accepts.
    if (ip.isEmpty() || !ParsePortString("NET," + ip))
        return std::nullopt;
    return DiscoveryReply{ip, lineText(1)};
}

DiscoverySettings ReadDiscoverySettings()
{
    DiscoverySettings settings;
    const QHostAddress target(readSetting("TargetAddress"));
    if (target.protocol() == QAbstractSocket::IPv4Protocol)
        settings.TargetAddress = target;
    settings.Port = static_cast<quint16>(readInt("Port", settings.Port, 1, 65535));
    settings.ReceiveTimeoutMs = readInt("ReceiveTimeoutMs", settings.ReceiveTimeoutMs, 1, 60000);
    settings.EmptyReceives = readInt("EmptyReceives", settings.EmptyReceives, 1, 100);
    settings.MaxRows = readInt("MaxRows", settings.MaxRows, 1, 100000);
    settings.MaxScanMs = readInt("MaxScanMs", settings.MaxScanMs, 1, 600000);
    return settings;
}

DiscoveryScanResult RunDiscoveryScan(const DiscoverySettings &settings,
                                     const std::function<void(const DiscoveryReply &)> &onReply)
{
    DiscoveryScanResult result;
    QUdpSocket socket;
    // Qt enables broadcasting on every UDP socket it makes.
    if (!socket.bind(QHostAddress::AnyIPv4, 0) ||
        socket.writeDatagram(DiscoveryRequest(), settings.TargetAddress, settings.Port) < 0) {
        result.Ok = false;
        result.ErrorText = socket.errorString();
        return result;
    }

    QElapsedTimer elapsed;
    elapsed.start();
    int emptyReceives = 0;
    while (emptyReceives < settings.EmptyReceives && result.Accepted < settings.MaxRows) {
        const qint64 left = settings.MaxScanMs - elapsed.elapsed();
        if (left <= 0)
            break;
        const int waitMs = static_cast<int>(std::min<qint64>(settings.ReceiveTimeoutMs, left));
        if (!socket.hasPendingDatagrams() && !socket.waitForReadyRead(waitMs)) {
            if (socket.error() != QAbstractSocket::SocketTimeoutError) {
                result.Ok = false;
                result.ErrorText = socket.errorString();
                return result;
            }
            ++emptyReceives;
            continue;
        }
        emptyReceives = 0;
        while (socket.hasPendingDatagrams() && result.Accepted < settings.MaxRows) {
            const std::optional<DiscoveryReply> reply = ParseDiscoveryReply(socket.receiveDatagram().data());
            if (!reply) {
                ++result.Rejected;
                continue;
            }
            SleepMs(ReplyPauseMs);
            ++result.Accepted;
            onReply(*reply);
        }
    }
    return result;
}
