/*
 * Decodes a BMP held in memory into a BlackWhitePicture, setting each pixel black or white through
 * IsNearerToBlack. readHeader checks the "BM" signature and the header size, then reads either the
 * 12-byte core header or a 40 to 124 byte info header. ReadBmpPicture then takes the bit masks,
 * the palette and the pixel rows, checking the end of each block against the buffer size before
 * reading it. Rows are stored bottom-up unless the height is negative.
 */
#include "PictureReaders.h"

#include <array>
#include <bit>
#include <cstdint>

namespace {
constexpr std::uint32_t BiRgb = 0;
constexpr std::uint32_t BiBitfields = 3;

// Reads little-endian values; the callers make sure the bytes at these offsets exist.
std::uint32_t u16At(const QByteArray &bytes, qint64 at)
{
    return static_cast<std::uint8_t>(bytes[at]) | static_cast<std::uint8_t>(bytes[at + 1]) << 8;
}

std::uint32_t u32At(const QByteArray &bytes, qint64 at)
{
    return u16At(bytes, at) | u16At(bytes, at + 2) << 16;
}

struct BmpHeader {
    qint64 width = 0;
    qint64 height = 0; // negative: rows from the top
    int bitCount = 0;
    std::uint32_t compression = BiRgb;
    std::uint32_t colorsUsed = 0;
    qint64 headerSize = 0;
    int paletteEntrySize = 4;
};

bool readHeader(const QByteArray &bytes, BmpHeader &header)
{
    // 26 bytes cover the core header fields up to offset 25 and the pixel-data offset at 10. For
    // info headers, the check below that 14 + headerSize fits means at least 54 bytes, which
    // covers offset 46.
    if (bytes.size() < 26 || bytes[0] != 'B' || bytes[1] != 'M')
        return false;
    header.headerSize = u32At(bytes, 14);
    // Core-header sizes are unsigned 16-bit values, so these pictures are never top-down.
    if (header.headerSize == 12) { // the old core header
        header.width = u16At(bytes, 18);
        header.height = u16At(bytes, 20);
        header.bitCount = static_cast<int>(u16At(bytes, 24));
        header.paletteEntrySize = 3;
        return true;
    }
    if (header.headerSize < 40 || header.headerSize > 124 || 14 + header.headerSize > bytes.size())
        return false;
    // The cast to a signed 32-bit value keeps a negative height, which marks top-down rows.
    header.width = static_cast<std::int32_t>(u32At(bytes, 18));
    header.height = static_cast<std::int32_t>(u32At(bytes, 22));
    header.bitCount = static_cast<int>(u16At(bytes, 28));
    header.compression = u32At(bytes, 30);
    header.colorsUsed = u32At(bytes, 46);
    return true;
}

// A colour channel described by a bit mask, scaled to 0..255.
struct Channel {
    std::uint32_t mask = 0;
    int shift = 0;
    std::uint32_t maximum = 0;

    // Example: the mask 0x03E0 gives shift 5 and maximum 31, so a channel value of 16 becomes 16 *
    // 255 / 31 = 131, and 31 becomes 255. A zero mask gives maximum 0, and its channel always
    // reads 0.
    explicit Channel(std::uint32_t channelMask) : mask(channelMask)
    {
        if (mask == 0)
            return;
        shift = std::countr_zero(mask);
        maximum = mask >> shift;
    }
    int value(std::uint32_t pixel) const
    {
        if (maximum == 0)
            return 0;
        return static_cast<int>(((pixel & mask) >> shift) * 255 / maximum);
    }
};

struct Rgb {
    int red = 0;
    int green = 0;
    int blue = 0;
};
} // namespace

bool ReadBmpWidth(const QByteArray &bytes, qint64 &width)
{
    BmpHeader header;
    if (!readHeader(bytes, header))
        return false;
    width = header.width;
    return true;
}

bool ReadBmpPicture(const QByteArray &bytes, BlackWhitePicture &picture, QString &error)
{
    BmpHeader header;
    if (!readHeader(bytes, header)) {
        error = "not a Windows bitmap";
        return false;
    }
    const bool topDown = header.height < 0;
    const qint64 width = header.width;
    const qint64 height = topDown ? -header.height : header.height;
    const int bits = header.bitCount;
    // Bit fields are accepted only at 16 or 32 bits; at any other depth they are rejected as
    // unsupported compression.
    const bool bitfields = header.compression == BiBitfields && (bits == 16 || bits == 32);
    if (header.compression != BiRgb && !bitfields) {
        error = "unsupported bitmap compression";
        return false;
    }
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) {
        error = "unsupported bits per pixel";
        return false;
    }
    if (!StartPicture(picture, width, height)) {
        error = "bitmap without pixels or too large";
        return false;
    }

    // Bit masks of 16- and 32-bit pixels: inside a long header or right after
    // the 40-byte one.
    std::array<std::uint32_t, 3> masks = bits == 16 ? std::array<std::uint32_t, 3>{0x7C00, 0x03E0, 0x001F}
                                                    : std::array<std::uint32_t, 3>{0xFF0000, 0xFF00, 0xFF};
    qint64 afterHeader = 14 + header.headerSize;
    if (bitfields) {
        // The masks are always read from the 12 bytes at offset 54. When the bit-fields flag is
        // not set, the defaults above apply: 5-5-5 for 16 bits, 8-8-8 otherwise.
        if (14 + 40 + 12 > bytes.size()) {
            error = "truncated bitmap";
            return false;
        }
        for (int i = 0; i < 3; ++i)
            masks[i] = u32At(bytes, 14 + 40 + 4 * i);
        if (header.headerSize == 40)
            afterHeader += 12;
    }
    const Channel red(masks[0]), green(masks[1]), blue(masks[2]);

    std::vector<Rgb> palette;
    if (bits <= 8) {
        const qint64 maxColors = qint64(1) << bits;
        // A colour count of 0 means the full 2^bits palette, and larger counts are capped: 8 bits
        // with 300 colours gives 256 entries.
        const qint64 count = header.colorsUsed == 0 ? maxColors : std::min<qint64>(header.colorsUsed, maxColors);
        if (afterHeader + count * header.paletteEntrySize > bytes.size()) {
            error = "truncated bitmap palette";
            return false;
        }
        for (qint64 i = 0; i < count; ++i) {
            const qint64 at = afterHeader + i * header.paletteEntrySize;
            // Palette entries are stored blue, green, red, so they are reordered here.
            palette.push_back({static_cast<std::uint8_t>(bytes[at + 2]), static_cast<std::uint8_t>(bytes[at + 1]),
                               static_cast<std::uint8_t>(bytes[at])});
        }
    }

    const qint64 dataOffset = u32At(bytes, 10);
    // Rows are padded to whole 4-byte words. Example: width 10 at 24 bits gives (240 + 31) / 32 *
    // 4 = 32 bytes per row, but only 30 bytes in the last row.
    const qint64 stride = (width * bits + 31) / 32 * 4;
    const qint64 lastRowBytes = (width * bits + 7) / 8;
    // The last row needs only its pixel bytes, not its padding, so a file that ends right after
    // the last pixel is still accepted.
    if (dataOffset + stride * (height - 1) + lastRowBytes > bytes.size()) {
        error = "truncated bitmap pixels";
        return false;
    }

    const auto *data = reinterpret_cast<const std::uint8_t *>(bytes.constData());
    for (qint64 y = 0; y < height; ++y) {
        // For bottom-up files, output row y comes from stored row height-1-y.
        const std::uint8_t *row = data + dataOffset + stride * (topDown ? y : height - 1 - y);
        for (qint64 x = 0; x < width; ++x) {
            Rgb colour;
            if (bits <= 8) {
                const int perByte = 8 / bits;
                // The leftmost pixel sits in the high bits. Example: at 4 bits, x = 3 gives 2
                // pixels per byte, shift 8 - 4 * 2 = 0, and byte 1, which is the low nibble of the
                // second byte.
                const int shift = 8 - bits * static_cast<int>(x % perByte + 1);
                const std::size_t index = (row[x / perByte] >> shift) & ((1 << bits) - 1);
                // An index past the palette's end reads as black.
                colour = index < palette.size() ? palette[index] : Rgb{};
            } else if (bits == 24) {
                colour = {row[x * 3 + 2], row[x * 3 + 1], row[x * 3]};
            } else {
                const std::uint8_t *p = row + x * (bits / 8);
                const std::uint32_t pixel = bits == 16 ? (p[0] | p[1] << 8)
                                                       : (p[0] | p[1] << 8 | p[2] << 16 | std::uint32_t(p[3]) << 24);
                colour = {red.value(pixel), green.value(pixel), blue.value(pixel)};
            }
            picture.SetBlack(static_cast<int>(x), static_cast<int>(y),
                             IsNearerToBlack(colour.red, colour.green, colour.blue));
        }
    }
    return true;
}
