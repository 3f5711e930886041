#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

// A decoded picture reduced to what the 1-bit conversion needs: for every
// pixel whether it is nearer to black than to white. Transparent parts count
// as white, the colour of label stock.
struct BlackWhitePicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> black; // width * height flags, rows from the top

    bool IsBlack(int x, int y) const { return black[static_cast<std::size_t>(y) * width + x] != 0; }
    void SetBlack(int x, int y, bool isBlack)
    {
        black[static_cast<std::size_t>(y) * width + x] = isBlack ? 1 : 0;
    }
};

// Pictures (sources and targets) are refused above these sizes, before any
// pixel memory is taken.
inline constexpr int MaxPictureSide = 65535;
inline constexpr qint64 MaxPicturePixels = qint64(64) * 1024 * 1024;
bool PictureSizeAllowed(qint64 width, qint64 height);
// An all-white picture; false when the size is not allowed.
bool StartPicture(BlackWhitePicture &picture, qint64 width, qint64 height);

// Nearer to black than to white: r + g + b below half of 3 x 255.
inline bool IsNearerToBlack(int red, int green, int blue)
{
    return red + green + blue < 383;
}
// One colour channel drawn with `alpha` (0 transparent, 255 opaque) on white.
inline int OnWhite(int channel, int alpha)
{
    return (channel * alpha + 255 * (255 - alpha) + 127) / 255;
}

// Decoders. Each gives false and a short reason when the bytes are not a
// picture of its format it can read (corrupt, truncated, empty or too large).
bool ReadBmpPicture(const QByteArray &bytes, BlackWhitePicture &picture, QString &error);
bool ReadPngPicture(const QByteArray &bytes, BlackWhitePicture &picture, QString &error);
bool ReadJpegPicture(const QByteArray &bytes, BlackWhitePicture &picture, QString &error);
// The first frame only, on the logical screen of the file.
bool ReadGifFirstFrame(const QByteArray &bytes, BlackWhitePicture &picture, QString &error);

// The width in pixels from a Windows bitmap's headers; false when the bytes
// do not start with bitmap headers.
bool ReadBmpWidth(const QByteArray &bytes, qint64 &width);
