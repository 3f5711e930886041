/*
 * Builds and checks the fixed-size download packets: header, payload area and trailing sum sit at
 * fixed little-endian offsets, and an ack is matched to its packet by its first 8 bytes.
 */
#include "BlockPacket.h"

#include "Checksums.h"

#include <QtEndian>

#include <algorithm>

namespace {
constexpr char Magic[4] = {'\xDD', '\xCC', '\xBB', '\xAA'};
constexpr int HeaderSize = 10;
constexpr int EchoSize = 8;
constexpr int AckSumOffset = 10;

void putUint16(QByteArray &bytes, int offset, quint16 value)
{
    qToLittleEndian<quint16>(value, bytes.data() + offset);
}

quint16 getUint16(const QByteArray &bytes, int offset)
{
    return qFromLittleEndian<quint16>(bytes.constData() + offset);
}
} // namespace

QByteArray BuildBlockPacket(const QByteArray &data, int index, int packetSize, char padding)
{
    // The offset is computed in 64 bits and the length is clamped to 0..packetSize. With 2500
    // bytes and P = 1024, index 2 gives 452 payload bytes and index 3 gives 0, which is an
    // all-padding packet.
    const qint64 offset = qint64(index) * packetSize;
    const int length = static_cast<int>(std::clamp<qint64>(data.size() - offset, 0, packetSize));
    QByteArray packet(HeaderSize + packetSize + 2, padding);
    std::copy(std::begin(Magic), std::end(Magic), packet.begin());
    qToLittleEndian<quint32>(static_cast<quint32>(index), packet.data() + 4);
    putUint16(packet, 8, static_cast<quint16>(length));
    std::copy_n(data.constData() + offset, length, packet.begin() + HeaderSize);
    // The sum covers the magic, index, length and the whole padded payload area.
    putUint16(packet, HeaderSize + packetSize, ByteSum16(packet, HeaderSize + packetSize));
    return packet;
}

int ThreadPacketCount(int totalBytes, int packetSize)
{
    // Example: 2048 bytes with P = 1024 give 3 packets here but 2 from TimerPacketCount.
    return totalBytes <= 0 ? 0 : totalBytes / packetSize + 1;
}

int TimerPacketCount(int totalBytes, int packetSize)
{
    return totalBytes <= 0 ? 0 : (totalBytes + packetSize - 1) / packetSize;
}

AckCheck CheckPacketAck(const QByteArray &packet, const QByteArray &ack)
{
    // The first 8 bytes must echo the packet's magic and index. A short read, or a packet under 8
    // bytes, fails before any comparison.
    if (ack.size() != PacketAckSize || packet.size() < EchoSize || ack.left(EchoSize) != packet.left(EchoSize))
        return AckCheck::IoError;
    if (ack.at(8) != 0 || ack.at(9) != 0)
        return AckCheck::IoError;
    // The ack's own sum covers its first 10 bytes.
    if (getUint16(ack, AckSumOffset) != ByteSum16(ack, AckSumOffset))
        return AckCheck::ChecksumError;
    return AckCheck::Accepted;
}
