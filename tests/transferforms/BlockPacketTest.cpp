/*
 * Tests the block packet format and the ack check. Each packet is 12 + P bytes: a 4-byte start
 * mark, a 16-bit little-endian index, two zero bytes, a 16-bit little-endian payload length, P
 * payload bytes filled out with the sender's padding byte, and a 16-bit little-endian sum of
 * everything before it. The helpers make varied test data, read 16-bit fields and sum bytes as the
 * packet does. ackOf forges a printer's ack that echoes a packet's first 8 bytes, adds two status
 * bytes and sums those 10.
 */
#include "BlockPacket.h"

#include <QString>
#include <gtest/gtest.h>

namespace {
constexpr int P = BlockPacketSize;

// Fills byte i with i * 7 + 1, truncated to a char. Because 7 is odd, the values repeat only every
// 256 positions, so a payload slice taken from the wrong offset would not match. A size of 0 gives
// an empty array.
QByteArray counting(int size)
{
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = static_cast<char>(i * 7 + 1);
    return bytes;
}

// Reads the low byte first. Each byte is cast to uchar before the shift so a byte of 0x80 or more
// is not sign-extended; for example, bytes 37 04 read as 0x0437.
int uint16At(const QByteArray &bytes, int offset)
{
    return static_cast<uchar>(bytes[offset]) | static_cast<uchar>(bytes[offset + 1]) << 8;
}

// Adds the first count bytes as unsigned values and keeps the low 16 bits, which is the same rule
// as the packet's trailing sum.
int sumOf(const QByteArray &bytes, int count)
{
    int sum = 0;
    for (int i = 0; i < count; ++i)
        sum += static_cast<uchar>(bytes[i]);
    return sum & 0xFFFF;
}

// The printer's ack of a packet with the given status, and its sum made right.
QByteArray ackOf(const QByteArray &packet, QByteArray status = QByteArray(2, '\0'))
{
    // The ack is 12 bytes: 8 echoed bytes, 2 status bytes, then the sum of those 10 bytes, low
    // byte first.
    QByteArray ack = packet.left(8) + status;
    const int sum = sumOf(ack, 10);
    ack.append(static_cast<char>(sum & 0xFF));
    ack.append(static_cast<char>(sum >> 8));
    return ack;
}
} // namespace

TEST(BlockPacket, ThePacketsOfEachSizeCarryTheFileWithTheSendersPadding)
{
    struct Case {
        int size;
        int threadPackets;
        int timerPackets;
    };
    // For a nonempty file the thread sender sends size / P + 1 packets, so a file of exactly P
    // bytes gets a second packet of length 0. The timer sender sends the ceiling of size / P. Both
    // senders send no packet for an empty file.
    const Case cases[] = {{0, 0, 0},         {1, 1, 1},         {P - 1, 1, 1},
                          {P, 2, 1},         {P + 1, 2, 2},     {2 * P, 3, 2}};
    struct Sender {
        const char *name;
        char padding;
        int (*count)(int, int);
        // A pointer to member that picks which column of Case holds this sender's expected count.
        int Case::*expected;
    };
    const Sender senders[] = {{"thread", ThreadSenderPadding, ThreadPacketCount, &Case::threadPackets},
                              {"timer", TimerSenderPadding, TimerPacketCount, &Case::timerPackets}};
    for (const Sender &sender : senders) {
        for (const Case &c : cases) {
            SCOPED_TRACE(QString("%1 sender, %2 bytes").arg(sender.name).arg(c.size).toStdString());
            const QByteArray data = counting(c.size);
            const int count = sender.count(c.size, P);
            EXPECT_EQ(count, c.*sender.expected);
            QByteArray carried;
            for (int k = 0; k < count; ++k) {
                const QByteArray packet = BuildBlockPacket(data, k, P, sender.padding);
                ASSERT_EQ(packet.size(), 12 + P);
                EXPECT_EQ(packet.left(4), QByteArray("\xDD\xCC\xBB\xAA", 4));
                EXPECT_EQ(static_cast<uchar>(packet[4]) | static_cast<uchar>(packet[5]) << 8, k);
                EXPECT_EQ(packet.mid(6, 2), QByteArray(2, '\0'));
                const int length = uint16At(packet, 8);
                // The length is whatever remains, capped at P. The thread sender's extra packet
                // has 0 remaining bytes, so its payload is all padding.
                EXPECT_EQ(length, std::min(P, c.size - k * P));
                carried += packet.mid(10, length);
                EXPECT_EQ(packet.mid(10 + length, P - length), QByteArray(P - length, sender.padding));
                // The sum covers the header and all P payload bytes, including the padding.
                EXPECT_EQ(uint16At(packet, 10 + P), sumOf(packet, 10 + P));
            }
            // Joining the payloads gives the file back, so no byte is lost or repeated across
            // packets.
            EXPECT_EQ(carried, data);
        }
    }
}

TEST(BlockPacket, TheFirstPacketOfAbcHasTheSumOfHeaderAndBytes)
{
    const QByteArray packet = BuildBlockPacket("abc", 0, P, ThreadSenderPadding);
    EXPECT_EQ(packet.left(13), QByteArray("\xDD\xCC\xBB\xAA\x00\x00\x00\x00\x03\x00" "abc", 13));
    // 0xDD + 0xCC + 0xBB + 0xAA = 0x30E, plus the length 3 gives 0x311, and 'a' + 'b' + 'c' =
    // 0x126 brings the sum to 0x437. The zero padding adds nothing, and the sum is stored low byte
    // first.
    EXPECT_EQ(packet.right(2), QByteArray("\x37\x04", 2));
    // With FF padding the sum covers the 1021 padding bytes too.
    const QByteArray padded = BuildBlockPacket("abc", 0, P, TimerSenderPadding);
    // The padding sum goes past 16 bits, so only its low 16 bits count.
    EXPECT_EQ(uint16At(padded, 10 + P), (0x437 + (P - 3) * 0xFF) & 0xFFFF);
}

TEST(BlockPacket, AnAckIsAcceptedOnlyWhenItEchoesThePacketWithStatusZeroAndItsSum)
{
    const QByteArray packet = BuildBlockPacket(counting(3000), 2, P, ThreadSenderPadding);
    const QByteArray good = ackOf(packet);
    QByteArray otherIndex = good;
    // Byte 10 is the low byte of the ack's sum. Raising it by one balances raising the index by
    // one, so this ack can fail only on the echo.
    otherIndex[4] = 3;
    otherIndex[10] = static_cast<char>(otherIndex[10] + 1); // its sum still right
    QByteArray badSum = good;
    // Flipping a bit in the sum's high byte leaves the echo and the status intact, so this case
    // alone tests the checksum result.
    badSum[11] = static_cast<char>(badSum[11] ^ 0x01);
    struct Case {
        const char *name;
        QByteArray ack;
        AckCheck expected;
    };
    // Only a wrong sum gives ChecksumError. A wrong echo, a nonzero byte in either status
    // position, a wrong length or an empty reply each give IoError.
    const Case cases[] = {
        {"good", good, AckCheck::Accepted},
        {"echo of another packet", otherIndex, AckCheck::IoError},
        {"status 01 00", ackOf(packet, QByteArray("\x01\x00", 2)), AckCheck::IoError},
        {"status 00 01", ackOf(packet, QByteArray("\x00\x01", 2)), AckCheck::IoError},
        {"wrong sum", badSum, AckCheck::ChecksumError},
        {"11 bytes", good.left(11), AckCheck::IoError},
        {"13 bytes", good + 'x', AckCheck::IoError},
        {"nothing", QByteArray(), AckCheck::IoError},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CheckPacketAck(packet, c.ack), c.expected) << c.name;
}
