/*
 * Builds the command bytes and changed pictures that filter tests compare against. BitmapCommand
 * packs a picture into 1-bit rows preset to all ones and clears the bit of each pixel that prints;
 * Rotated and Mirrored rebuild a picture through MakePicture by mapping each new pixel back to an
 * old one.
 */
#include "TsplExpect.h"

namespace rastertest {

std::string LeadIn()
{
    return std::string(512, '\0') + "\r\n";
}

std::string BitmapCommand(const Picture& picture, bool negative)
{
    // Rows are whole bytes: width 37 takes 5 bytes, and the last 3 bits of each row stay 1.
    const std::size_t rowBytes = (picture.width + 7) / 8;
    std::string rows(rowBytes * picture.height, '\xFF');
    for (std::size_t y = 0; y < picture.height; ++y) {
        for (std::size_t x = 0; x < picture.width; ++x) {
            const bool bitSet = negative ? picture.at(x, y) : !picture.at(x, y);
            if (!bitSet)
                rows[y * rowBytes + x / 8] &= static_cast<char>(~(0x80 >> (x % 8)));
        }
    }
    return "CLS\r\nBITMAP 0,0," + std::to_string(rowBytes) + "," + std::to_string(picture.height) + ",1," + rows +
           "\r\n";
}

Picture Rotated(const Picture& picture, int kind)
{
    const std::size_t w = picture.width;
    const std::size_t h = picture.height;
    switch (kind) {
    case 1:
        // Width and height trade places; new (x, y) reads old (y, h - 1 - x), so with h = 3 the
        // old bottom-left (0, 2) becomes the new top-left.
        return MakePicture(h, w, [&](std::size_t x, std::size_t y) { return picture.at(y, h - 1 - x); });
    case 2:
        return MakePicture(w, h, [&](std::size_t x, std::size_t y) { return picture.at(w - 1 - x, h - 1 - y); });
    case 3:
        return MakePicture(h, w, [&](std::size_t x, std::size_t y) { return picture.at(w - 1 - y, x); });
    default:
        return picture;
    }
}

Picture Mirrored(const Picture& picture)
{
    return MakePicture(picture.width, picture.height,
                       [&](std::size_t x, std::size_t y) { return picture.at(picture.width - 1 - x, y); });
}

} // namespace rastertest
