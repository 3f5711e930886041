// Writes CUPS raster streams byte by byte, independently of libcups's writer,
// so tests can choose the sync word, the byte order and the compression, and
// can write headers that lie.
#pragma once

#include <cups/raster.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace rastertest {

// A page image: black(x, y) for every pixel.
struct Picture {
    std::size_t width = 0;
    std::size_t height = 0;
    std::vector<bool> black; // row by row

    bool at(std::size_t x, std::size_t y) const { return black[y * width + x]; }
};

Picture MakePicture(std::size_t width, std::size_t height, const std::function<bool(std::size_t, std::size_t)>& black);

enum class RasterFormat {
    Version1,   // "RaSt": the short version-1 header, plain pixels
    Compressed, // "RaS2": full header, run-length coded pixels
    Plain,      // "RaS3": full header, plain pixels
};

enum class ByteOrder {
    Native,
    Swapped,
};

struct RasterPage {
    Picture picture;
    unsigned bitsPerPixel = 1; // 1 or 8, K colour space
    unsigned numCopies = 1;
    unsigned resolution = 203;
    // Changes the header after it is filled in from the fields above (lying headers).
    std::function<void(cups_page_header2_t&)> editHeader;
    // Pixel bytes to send in place of the picture's (plain formats only).
    std::optional<std::vector<uint8_t>> rawPixels;
};

// The pixel bytes of a picture: 1 bit a pixel (set = black) or 8 bits a pixel
// (128 and above = black, values varied on both sides of the threshold).
std::vector<uint8_t> PixelBytes(const Picture& picture, unsigned bitsPerPixel);

std::string WriteRaster(RasterFormat format, ByteOrder order, const std::vector<RasterPage>& pages);

std::string FormatName(RasterFormat format);
std::string OrderName(ByteOrder order);

} // namespace rastertest
