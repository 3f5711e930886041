// The bitmap transforms on small hand-made bitmaps.
#include "util.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Copies the first size bytes of the bitmap; size must not exceed what the bitmap holds.
std::vector<unsigned char> Bytes(const Bitmap& bitmap, std::size_t size)
{
    return std::vector<unsigned char>(bitmap.get(), bitmap.get() + size);
}

TEST(BitmapTransformTest, ThresholdSetsBitsFrom128AndLeavesFillBitsClear)
{
    // Values of 128 and more set a bit, most significant bit first. 0 and 127 give 00, 128 and 255
    // give 11, and the four fill bits stay clear: 0011 0000 is 0x30.
    const unsigned char row[] = {0, 127, 128, 255};
    const Bitmap bitmap = halftone_none(row, sizeof row, 4, 1);
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(Bytes(bitmap, 1), std::vector<unsigned char>{0x30});
}

TEST(BitmapTransformTest, ThresholdPacksLongRowsWithTheirStride)
{
    // Two rows of 10 pixels in a 12-byte stride; the 2 extra bytes are ignored.
    const unsigned char data[] = {255, 0, 0, 0, 0, 0, 0, 200, 0, 130, 255, 255,
                                  0, 0, 0, 0, 0, 0, 0, 0, 128, 0, 255, 255};
    // Each 10-pixel row packs into 2 bytes. Row 1: 255 at x0 and 200 at x7 give 0x81, and 130 at
    // x9 gives 0x40. Row 2: 128 at x8 gives 0x00, 0x80.
    const Bitmap bitmap = halftone_none(data, sizeof data, 10, 2);
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(Bytes(bitmap, 4), (std::vector<unsigned char>{0x81, 0x40, 0x00, 0x80}));
}

TEST(BitmapTransformTest, QuarterTurnClockwiseMovesTopLeftToTopRight)
{
    // 3 wide, 2 high: only the top-left pixel is set.
    const unsigned char source[] = {0x80, 0x00};
    std::size_t rowBytes = 0;
    std::size_t width = 0;
    std::size_t height = 0;
    // Code 1 turns clockwise. The 3 × 2 source becomes 2 × 3 with 1 byte a row, and the top-left
    // dot lands in row 0, column 1: 0x40.
    const Bitmap rotated = DoRotate(source, sizeof source, 3, 2, 1, rowBytes, width, height);
    ASSERT_TRUE(rotated);
    EXPECT_EQ(width, 2u);
    EXPECT_EQ(height, 3u);
    EXPECT_EQ(rowBytes, 1u);
    EXPECT_EQ(Bytes(rotated, 3), (std::vector<unsigned char>{0x40, 0x00, 0x00}));
}

TEST(BitmapTransformTest, QuarterTurnCounterClockwiseMovesTopLeftToBottomLeft)
{
    const unsigned char source[] = {0x80, 0x00};
    std::size_t rowBytes = 0;
    std::size_t width = 0;
    std::size_t height = 0;
    // Code 3 turns the other way, so the dot lands in row 2, column 0: 0x80 in the third byte.
    const Bitmap rotated = DoRotate(source, sizeof source, 3, 2, 3, rowBytes, width, height);
    ASSERT_TRUE(rotated);
    EXPECT_EQ(Bytes(rotated, 3), (std::vector<unsigned char>{0x00, 0x00, 0x80}));
}

TEST(BitmapTransformTest, HalfTurnTwiceGivesBackThePixelsWithClearFillBits)
{
    // 10 wide, 2 high, fill bits set in the source.
    const unsigned char source[] = {0xB1, 0x7F, 0x0C, 0xBF};
    std::size_t rowBytes = 0;
    std::size_t width = 0;
    std::size_t height = 0;
    // After the half turn the bitmap has the source's size again, which is why the second call can
    // pass sizeof source.
    const Bitmap once = DoRotate(source, sizeof source, 10, 2, 2, rowBytes, width, height);
    ASSERT_TRUE(once);
    const Bitmap twice = DoRotate(once.get(), sizeof source, 10, 2, 2, rowBytes, width, height);
    ASSERT_TRUE(twice);
    // The pixel bits come back unchanged. The fill bits are cleared: 0x7F becomes 0x40 and 0xBF
    // becomes 0x80.
    EXPECT_EQ(Bytes(twice, 4), (std::vector<unsigned char>{0xB1, 0x40, 0x0C, 0x80}));
    EXPECT_EQ(rowBytes, 2u);
}

TEST(BitmapTransformTest, UnknownRotationGivesNoBitmap)
{
    const unsigned char source[] = {0x80};
    std::size_t rowBytes = 7;
    std::size_t width = 7;
    std::size_t height = 7;
    // Codes 4 and -1 both give no bitmap, and the output sizes stay untouched at 7.
    EXPECT_FALSE(DoRotate(source, 1, 3, 1, 4, rowBytes, width, height));
    EXPECT_FALSE(DoRotate(source, 1, 3, 1, -1, rowBytes, width, height));
    EXPECT_EQ(rowBytes, 7u);
}

TEST(BitmapTransformTest, MirrorMovesColumnZeroToColumnNineAndKeepsFillBits)
{
    unsigned char row[] = {0x80, 0x3F};
    // Column 0 (0x80 in byte 0) moves to column 9 (0x40 in byte 1). The existing fill bits 0x3F
    // are kept, which makes 0x7F.
    DoMirrorHorizon(row, 2, 10, 1);
    EXPECT_EQ(row[0], 0x00);
    EXPECT_EQ(row[1], 0x7F);
}

TEST(BitmapTransformTest, NegativeOfBlankRowClearsFillBits)
{
    unsigned char rows[] = {0x00, 0x00, 0xFF, 0xC0};
    // A blank 10-pixel row inverts to 0xFF, 0xC0 with the fill bits clear; the full row 0xFF, 0xC0
    // inverts to 0x00, 0x00.
    DoNegativeImage(rows, 2, 10, 2);
    EXPECT_EQ(rows[0], 0xFF);
    EXPECT_EQ(rows[1], 0xC0);
    EXPECT_EQ(rows[2], 0x00);
    EXPECT_EQ(rows[3], 0x00);
}

} // namespace
