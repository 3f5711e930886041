/*
 * Builds the bytes of a 1-bit bitmap file: the file and info headers, a two-entry palette, then
 * the rows. Rows are scaled from the source picture by nearest-centre sampling and written from
 * the bottom row up.
 */
#include "MonoBitmapFile.h"

namespace {
void appendLe16(QByteArray &out, quint16 value)
{
    out.append(static_cast<char>(value & 0xFF)).append(static_cast<char>(value >> 8));
}

void appendLe32(QByteArray &out, quint32 value)
{
    appendLe16(out, static_cast<quint16>(value & 0xFFFF));
    appendLe16(out, static_cast<quint16>(value >> 16));
}

// The source index under the centre of target index i of n, for a source of m.
int sourceIndex(qint64 i, qint64 n, qint64 m)
{
    // The result stays below m for every i below n, since 2i + 1 is at most 2n − 1. With n 4 and m
    // 2, targets 0 to 3 map to 0, 0, 1, 1. 64-bit products avoid overflow at the largest sides.
    return static_cast<int>((2 * i + 1) * m / (2 * n));
}
} // namespace

QByteArray EncodeMonoBitmap(const BlackWhitePicture &source, int width, int height)
{
    // Rows are padded to whole 4-byte words, so a width of 33 takes 8 bytes.
    const quint32 rowBytes = static_cast<quint32>((width + 31) / 32 * 4);
    const quint32 pixelBytes = rowBytes * static_cast<quint32>(height);
    // A 14-byte file header, a 40-byte info header and two 4-byte palette entries make 62 bytes.
    const quint32 headersSize = 14 + 40 + 2 * 4;

    QByteArray out;
    out.reserve(static_cast<qsizetype>(headersSize + pixelBytes));
    out.append("BM");
    appendLe32(out, headersSize + pixelBytes);
    appendLe32(out, 0);
    appendLe32(out, headersSize);
    appendLe32(out, 40);
    appendLe32(out, static_cast<quint32>(width));
    appendLe32(out, static_cast<quint32>(height));
    appendLe16(out, 1); // planes
    appendLe16(out, 1); // bits per pixel
    appendLe32(out, 0); // no compression
    appendLe32(out, pixelBytes);
    appendLe32(out, 0); // horizontal and vertical resolution: not stated
    appendLe32(out, 0);
    appendLe32(out, 2); // colours used and important
    appendLe32(out, 2);
    appendLe32(out, 0x00000000); // index 0: black
    appendLe32(out, 0x00FFFFFF); // index 1: white

    std::vector<int> sourceX(static_cast<std::size_t>(width));
    for (int x = 0; x < width; ++x)
        sourceX[static_cast<std::size_t>(x)] = sourceIndex(x, width, source.width);
    QByteArray row(static_cast<qsizetype>(rowBytes), '\0');
    for (int fileRow = 0; fileRow < height; ++fileRow) {
        // File row 0 is the bottom row of the target picture.
        const int sourceY = sourceIndex(height - 1 - fileRow, height, source.height);
        row.fill('\0');
        for (int x = 0; x < width; ++x)
            if (!source.IsBlack(sourceX[static_cast<std::size_t>(x)], sourceY))
                row[x / 8] = static_cast<char>(row[x / 8] | (0x80 >> (x % 8)));
        out.append(row);
    }
    return out;
}
