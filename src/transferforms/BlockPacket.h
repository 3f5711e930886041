#pragma once

#include <QByteArray>

// The numbered packets of file, template and font downloads, and the
// printer's 12-byte answer to each. Pure functions: nothing is sent here.
//
// A packet: DD CC BB AA, the index (uint32), the payload length n (uint16),
// a payload area of P bytes (the n bytes, then padding), and the 16-bit byte
// sum of everything before it; little-endian, always 12 + P bytes long.

inline constexpr int BlockPacketSize = 1024;      // P of every block-packet transfer
inline constexpr int BlockPacketOverhead = 12;    // header and sum
inline constexpr int PacketAckSize = 12;
inline constexpr char ThreadSenderPadding = '\x00';
inline constexpr char TimerSenderPadding = '\xFF';

// Packet `index` of `data`: the payload starts at index x packetSize.
QByteArray BuildBlockPacket(const QByteArray &data, int index, int packetSize, char padding);

// Packets of the thread sender: 0 for no bytes, else size div P + 1, so a
// size that is a multiple of P ends with a packet of payload length 0 (the
// printer knows the end by a short packet).
int ThreadPacketCount(int totalBytes, int packetSize);
// Packets of the timer sender: ceil(size / P).
int TimerPacketCount(int totalBytes, int packetSize);

// What an ack says about the packet it answers.
enum class AckCheck {
    Accepted,
    IoError,       // not 12 bytes, echo of another packet, or a status other than 0 0
    ChecksumError, // the ack's own sum is wrong
};

// Checks the bytes a read delivered against the packet they answer. The
// status and the sum are checked whenever 12 bytes came, whatever the read
// reported: a refused packet must never pass for a stored one.
AckCheck CheckPacketAck(const QByteArray &packet, const QByteArray &ack);
