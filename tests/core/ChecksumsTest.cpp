/*
 * Tests the two checksums: CalcCrc32, the variant used on firmware packets, over a start and a
 * count clipped to the array, and ByteSum16, a 16-bit sum of bytes.
 */
#include "Checksums.h"

#include <gtest/gtest.h>

TEST(Checksums, CalcCrc32IsTheFirmwarePacketVariant)
{
    const struct {
        QByteArray bytes;
        int start;
        int count;
        std::uint32_t crc;
    } cases[] = {
        {"abc", 0, 3, 0x359A672Fu},
        {"xabc", 1, 3, 0x359A672Fu},
        {"", 0, 0, 0xFFFFFFFFu},
        {"abc", 1, 0, 0xFFFFFFFFu},
        {"abc", 0, 99, 0x359A672Fu}, // the count is clipped to the array
    };
    for (const auto &c : cases)
        EXPECT_EQ(CalcCrc32(c.bytes, c.start, c.count), c.crc) << c.bytes.constData() << " " << c.start;
    // Not the usual CRC-32 (which gives 352441C2 for "abc").
    EXPECT_NE(CalcCrc32("abc", 0, 3), 0x352441C2u);
}

TEST(Checksums, ByteSum16WrapsAt65536)
{
    // 300 bytes of 0xFF sum to 76500; 76500 − 65536 = 10964 = 0x2AD4, so the sum keeps only its
    // low 16 bits.
    EXPECT_EQ(ByteSum16(QByteArray(300, '\xFF'), 300), 0x2AD4);
    EXPECT_EQ(ByteSum16("\x01\x02\x03", 2), 3);
    // A zero or negative length sums nothing, and a length past the data stops at its end: 1+2+3 =
    // 6.
    EXPECT_EQ(ByteSum16("\x01\x02\x03", 0), 0);
    EXPECT_EQ(ByteSum16("\x01\x02\x03", -5), 0);
    EXPECT_EQ(ByteSum16("\x01\x02\x03", 10), 6);
}
