/*
 * Builds CUPS raster byte streams for tests without libcups's writer. WriteRaster emits the sync
 * word of the chosen format, then for each page a header filled in by make_header and optionally
 * edited by the page, then the page's pixel bytes. Byte order is applied by reversing each 4-byte
 * word of the sync word and of the 81 numeric header words, leaving the string fields before them
 * as they are. Compressed output codes each page by runs of equal rows and, inside a row, by
 * repeat, literal and fill packets; the other formats append the bytes unchanged. Pixels come from
 * PixelBytes unless the page supplies raw bytes.
 */
#include "RasterWriter.h"

#include <cstddef>
#include <cstring>
#include <utility>

namespace rastertest {

namespace {

// Each of these is written through append_word, so in a swapped stream its four bytes appear in
// reverse order.
constexpr uint32_t kSyncVersion1 = 0x52615374;   // "RaSt"
constexpr uint32_t kSyncCompressed = 0x52615332; // "RaS2"
constexpr uint32_t kSyncPlain = 0x52615333;      // "RaS3"
// Size of the version-1 header; the rest of cups_page_header2_t follows it.
constexpr std::size_t kVersion1HeaderSize = 420;
// The numeric fields from AdvanceDistance on: libcups swaps these 81 words.
constexpr std::size_t kNumericWordsOffset = offsetof(cups_page_header2_t, AdvanceDistance);
constexpr std::size_t kNumericWords = 81;

// Plain breaks out of the switch to the final return, so any value outside the three cases also
// gets the Plain word.
uint32_t sync_word(RasterFormat format)
{
    switch (format) {
    case RasterFormat::Version1:
        return kSyncVersion1;
    case RasterFormat::Compressed:
        return kSyncCompressed;
    case RasterFormat::Plain:
        break;
    }
    return kSyncPlain;
}

// The word is copied in host order and reversed only for Swapped; for example 0x11223344 on a
// little-endian host gives 44 33 22 11 natively and 11 22 33 44 swapped.
void append_word(std::string& out, uint32_t word, ByteOrder order)
{
    unsigned char bytes[4];
    std::memcpy(bytes, &word, 4);
    if (order == ByteOrder::Swapped) {
        std::swap(bytes[0], bytes[3]);
        std::swap(bytes[1], bytes[2]);
    }
    out.append(reinterpret_cast<const char*>(bytes), 4);
}

// Zeroing first leaves every field not set here, and any padding, at 0. PageSize is in points: 37
// dots at 203 dpi give 37 * 72 / 203 = 13 after integer division. Bytes per line round up, so 37
// pixels at 1 bit take (37 + 7) / 8 = 5 bytes. editHeader runs last so it can overwrite any
// computed field.
cups_page_header2_t make_header(const RasterPage& page)
{
    cups_page_header2_t header;
    std::memset(&header, 0, sizeof header);
    std::strcpy(header.MediaClass, "PwgRaster");
    header.HWResolution[0] = header.HWResolution[1] = page.resolution;
    header.NumCopies = page.numCopies;
    header.PageSize[0] = static_cast<unsigned>(page.picture.width * 72 / page.resolution);
    header.PageSize[1] = static_cast<unsigned>(page.picture.height * 72 / page.resolution);
    header.cupsWidth = static_cast<unsigned>(page.picture.width);
    header.cupsHeight = static_cast<unsigned>(page.picture.height);
    header.cupsBitsPerColor = page.bitsPerPixel;
    header.cupsBitsPerPixel = page.bitsPerPixel;
    header.cupsBytesPerLine = static_cast<unsigned>((page.picture.width * page.bitsPerPixel + 7) / 8);
    header.cupsColorOrder = CUPS_ORDER_CHUNKED;
    header.cupsColorSpace = CUPS_CSPACE_K;
    header.cupsNumColors = 1;
    if (page.editHeader)
        page.editHeader(header);
    return header;
}

// Only the numeric words from AdvanceDistance on are reversed. Version1 keeps just the first 420
// bytes, so swapped words past that point are dropped with the rest.
void append_header(std::string& out, const cups_page_header2_t& header, RasterFormat format, ByteOrder order)
{
    unsigned char bytes[sizeof(cups_page_header2_t)];
    std::memcpy(bytes, &header, sizeof bytes);
    if (order == ByteOrder::Swapped) {
        for (std::size_t i = 0; i < kNumericWords; ++i) {
            unsigned char* word = bytes + kNumericWordsOffset + 4 * i;
            std::swap(word[0], word[3]);
            std::swap(word[1], word[2]);
        }
    }
    const std::size_t size = format == RasterFormat::Version1 ? kVersion1HeaderSize : sizeof bytes;
    out.append(reinterpret_cast<const char*>(bytes), size);
}

// One row in the run-length code of compressed raster: a repeat packet
// (count - 1, one pixel), a literal packet (257 - count, count pixels), or
// 128 to fill the rest of the row with 0.
void append_coded_row(std::string& out, const uint8_t* row, std::size_t rowBytes, std::size_t pixelBytes)
{
    // pixelBytes is 1 for both depths, so at 1 bit each byte of eight pixels counts as one unit
    // and rowBytes units make the row.
    const std::size_t pixels = rowBytes / pixelBytes;
    auto same = [&](std::size_t a, std::size_t b) {
        return std::memcmp(row + a * pixelBytes, row + b * pixelBytes, pixelBytes) == 0;
    };
    auto rest_is_zero = [&](std::size_t from) {
        for (std::size_t i = from * pixelBytes; i < rowBytes; ++i) {
            if (row[i] != 0)
                return false;
        }
        return true;
    };
    std::size_t p = 0;
    while (p < pixels) {
        // The fill code is used only while at least two units remain; a last lone zero unit is
        // written as an ordinary packet instead.
        if (p + 1 < pixels && rest_is_zero(p)) {
            out.push_back(static_cast<char>(128));
            return;
        }
        std::size_t run = 1;
        // A run stops at 128 units so that count - 1 stays in 0 to 127, the repeat codes; five
        // equal units give byte 4 and the unit once.
        while (p + run < pixels && run < 128 && same(p, p + run))
            ++run;
        if (run > 1) {
            out.push_back(static_cast<char>(run - 1));
            out.append(reinterpret_cast<const char*>(row + p * pixelBytes), pixelBytes);
            p += run;
            continue;
        }
        std::size_t literal = 1;
        // The literal grows until the next two units are equal, so a repeatable run starts its own
        // packet. For units A B C C this writes 255, A B, then 1, C. A one-unit literal gives 257
        // - 1 = 256, which as a byte is 0, the code of a one-unit repeat carrying the same unit.
        while (p + literal < pixels && literal < 128 &&
               !(p + literal + 1 < pixels && same(p + literal, p + literal + 1)))
            ++literal;
        out.push_back(static_cast<char>(257 - literal));
        out.append(reinterpret_cast<const char*>(row + p * pixelBytes), literal * pixelBytes);
        p += literal;
    }
}

// Up to 256 equal consecutive rows share one coded row, led by a byte of count - 1; three equal
// rows give byte 2 and the row coded once.
void append_compressed_pixels(std::string& out, const std::vector<uint8_t>& pixels, std::size_t rowBytes,
                              std::size_t height, std::size_t pixelBytes)
{
    std::size_t y = 0;
    while (y < height) {
        const uint8_t* row = pixels.data() + y * rowBytes;
        std::size_t repeat = 1;
        while (y + repeat < height && repeat < 256 && std::memcmp(row, row + repeat * rowBytes, rowBytes) == 0)
            ++repeat;
        out.push_back(static_cast<char>(repeat - 1));
        append_coded_row(out, row, rowBytes, pixelBytes);
        y += repeat;
    }
}

} // namespace

Picture MakePicture(std::size_t width, std::size_t height, const std::function<bool(std::size_t, std::size_t)>& black)
{
    Picture picture;
    picture.width = width;
    picture.height = height;
    picture.black.resize(width * height);
    for (std::size_t y = 0; y < height; ++y) {
        for (std::size_t x = 0; x < width; ++x)
            picture.black[y * width + x] = black(x, y);
    }
    return picture;
}

std::vector<uint8_t> PixelBytes(const Picture& picture, unsigned bitsPerPixel)
{
    const std::size_t rowBytes = (picture.width * bitsPerPixel + 7) / 8;
    std::vector<uint8_t> bytes(rowBytes * picture.height, 0);
    for (std::size_t y = 0; y < picture.height; ++y) {
        uint8_t* row = bytes.data() + y * rowBytes;
        for (std::size_t x = 0; x < picture.width; ++x) {
            const bool black = picture.at(x, y);
            if (bitsPerPixel == 8)
                row[x] = static_cast<uint8_t>(black ? 128 + (x + 3 * y) % 128 : (5 * x + y) % 128);
            else if (black)
                row[x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
        }
    }
    return bytes;
}

std::string WriteRaster(RasterFormat format, ByteOrder order, const std::vector<RasterPage>& pages)
{
    std::string out;
    append_word(out, sync_word(format), order);
    for (const RasterPage& page : pages) {
        const cups_page_header2_t header = make_header(page);
        append_header(out, header, format, order);
        // Raw bytes, when present, replace the picture's bytes; the header still comes from the
        // picture and the page fields.
        const std::vector<uint8_t> pixels = page.rawPixels ? *page.rawPixels : PixelBytes(page.picture, page.bitsPerPixel);
        if (format == RasterFormat::Compressed) {
            // Row length and row count for the coder are taken from the picture and depth,
            // matching cupsBytesPerLine and cupsHeight from make_header unless editHeader changed
            // them.
            const std::size_t rowBytes = (page.picture.width * page.bitsPerPixel + 7) / 8;
            const std::size_t pixelBytes = page.bitsPerPixel >= 8 ? page.bitsPerPixel / 8 : 1;
            append_compressed_pixels(out, pixels, rowBytes, page.picture.height, pixelBytes);
        } else {
            out.append(reinterpret_cast<const char*>(pixels.data()), pixels.size());
        }
    }
    return out;
}

// As in sync_word, Plain is also the answer for any value outside the three cases.
std::string FormatName(RasterFormat format)
{
    switch (format) {
    case RasterFormat::Version1:
        return "Version1";
    case RasterFormat::Compressed:
        return "Compressed";
    case RasterFormat::Plain:
        break;
    }
    return "Plain";
}

std::string OrderName(ByteOrder order)
{
    return order == ByteOrder::Native ? "Native" : "Swapped";
}

} // namespace rastertest
