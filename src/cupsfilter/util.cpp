/*
 * Bit-level helpers for the page pipeline, in which a 1-bit row keeps its first pixel in the top
 * bit of its first byte and pads the last byte with zero fill bits. An 8-bit page becomes 1-bit in
 * halftone_none; DoRotate then answers a new buffer with new row size and dimensions, while
 * DoMirrorHorizon and DoNegativeImage change a buffer in place and need the row size and width
 * that the last step gave. Every new buffer comes from allocate_zeroed, so clear pixels and fill
 * bits start as zero. format_text and leading_number are small text helpers.
 */
#include "util.h"

#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <new>

namespace {

bool pixel_at(const unsigned char* row, std::size_t column)
{
    // Column 10 reads byte 1, shifted right by 7 - 2 = 5.
    return (row[column / 8] >> (7 - column % 8)) & 1;
}

void set_pixel(unsigned char* row, std::size_t column)
{
    // Only sets a bit; a pixel already set stays set.
    row[column / 8] |= static_cast<unsigned char>(0x80 >> (column % 8));
}

void put_pixel(unsigned char* row, std::size_t column, bool value)
{
    const auto mask = static_cast<unsigned char>(0x80 >> (column % 8));
    if (value)
        row[column / 8] |= mask;
    else
        row[column / 8] &= static_cast<unsigned char>(~mask);
}

// Eight 8-bit pixels to one byte, the first pixel in the top bit.
unsigned char threshold_eight(const unsigned char* pixels)
{
    // A pixel counts as set when its top bit is on, that is at 128 or more, the same test the
    // per-column loop in halftone_none uses.
    return static_cast<unsigned char>((pixels[0] & 0x80) | ((pixels[1] & 0x80) >> 1) |
                                      ((pixels[2] & 0x80) >> 2) | ((pixels[3] & 0x80) >> 3) |
                                      ((pixels[4] & 0x80) >> 4) | ((pixels[5] & 0x80) >> 5) |
                                      ((pixels[6] & 0x80) >> 6) | ((pixels[7] & 0x80) >> 7));
}

} // namespace

std::string format_text(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    va_list copy;
    va_copy(copy, arguments);
    // A first pass with a null buffer measures the length; the second pass needs its own va_list
    // because the first one is used up.
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    // A negative length (a format error) gives an empty string.
    std::string text(length > 0 ? static_cast<std::size_t>(length) : 0, '\0');
    if (length > 0)
        std::vsnprintf(text.data(), text.size() + 1, format, arguments);
    va_end(arguments);
    return text;
}

int leading_number(const char* text)
{
    // Text without leading digits gives 0; values beyond int are clamped because long may be
    // wider.
    const long value = std::strtol(text, nullptr, 10);
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

bool begins_with_t(const char* text)
{
    // Only the first character counts; an empty text gives false.
    return text[0] == 'T' || text[0] == 't';
}

Bitmap allocate_zeroed(std::size_t size)
{
    // calloc(0) may answer null; a zero-sized page still needs a valid buffer.
    return Bitmap(static_cast<unsigned char*>(std::calloc(size > 0 ? size : 1, 1)));
}

Bitmap halftone_none(const unsigned char* data, std::size_t size, std::size_t width, std::size_t height)
{
    const std::size_t rowBytes = (width + 7) / 8;
    Bitmap bitmap = allocate_zeroed(rowBytes * height);
    if (!bitmap || height == 0)
        return bitmap;
    // The source row size comes from the whole size: for an 8-bit page it is the raster's bytes
    // per line, so padding at the end of a source row is skipped.
    const std::size_t stride = size / height;
    // Width 10 gives two target bytes: one whole byte from columns 0 to 7, then columns 8 and 9
    // set one at a time, leaving the six fill bits zero.
    const std::size_t wholeBytes = width / 8;
    for (std::size_t y = 0; y < height; ++y) {
        const unsigned char* source = data + y * stride;
        unsigned char* target = bitmap.get() + y * rowBytes;
        for (std::size_t x = 0; x < wholeBytes; ++x)
            target[x] = threshold_eight(source + 8 * x);
        for (std::size_t column = wholeBytes * 8; column < width; ++column) {
            if (source[column] >= 128)
                set_pixel(target, column);
        }
    }
    return bitmap;
}

Bitmap DoRotate(const unsigned char* bitmap, std::size_t size, std::size_t width, std::size_t height,
                int kind, std::size_t& newRowBytes, std::size_t& newWidth, std::size_t& newHeight)
{
    if (kind < 0 || kind > 3 || height == 0)
        return nullptr;
    // The caller passes row size times height, so dividing gives back the source row size.
    const std::size_t rowBytes = size / height;
    const bool quarterTurn = kind == 1 || kind == 3;
    const std::size_t targetWidth = quarterTurn ? height : width;
    const std::size_t targetHeight = quarterTurn ? width : height;
    // A half turn keeps the row size; a quarter turn packs the old height into each row: width 10
    // and height 3 become width 3, height 10, one byte a row.
    const std::size_t targetRowBytes = quarterTurn ? (height + 7) / 8 : rowBytes;

    Bitmap rotated = allocate_zeroed(targetRowBytes * targetHeight);
    if (!rotated)
        return nullptr;
    for (std::size_t r = 0; r < height; ++r) {
        const unsigned char* source = bitmap + r * rowBytes;
        for (std::size_t c = 0; c < width; ++c) {
            // Only set pixels are moved, since the target starts all clear.
            if (!pixel_at(source, c))
                continue;
            std::size_t targetRow = r;
            std::size_t targetColumn = c;
            // Kind 1 sends the top-left pixel to the top-right, a clockwise quarter turn; kind 3
            // sends it to the bottom-left; kind 2 to the bottom-right; kind 0 copies.
            if (kind == 1) {
                targetRow = c;
                targetColumn = height - 1 - r;
            } else if (kind == 2) {
                targetRow = height - 1 - r;
                targetColumn = width - 1 - c;
            } else if (kind == 3) {
                targetRow = width - 1 - c;
                targetColumn = r;
            }
            set_pixel(rotated.get() + targetRow * targetRowBytes, targetColumn);
        }
    }
    // The out values are written only on success; on a null result the caller's values stay as
    // they were.
    newRowBytes = targetRowBytes;
    newWidth = targetWidth;
    newHeight = targetHeight;
    return rotated;
}

void DoMirrorHorizon(unsigned char* bitmap, std::size_t rowBytes, std::size_t width, std::size_t height)
{
    // The row is copied first because pixel c is read from column width - 1 - c, which an in-place
    // pass may already have overwritten; without the copy the bitmap is returned unchanged.
    std::unique_ptr<unsigned char[]> copy(new (std::nothrow) unsigned char[rowBytes > 0 ? rowBytes : 1]);
    if (!copy)
        return;
    for (std::size_t r = 0; r < height; ++r) {
        unsigned char* row = bitmap + r * rowBytes;
        std::memcpy(copy.get(), row, rowBytes);
        // Only the first width pixels are swapped, so the fill bits keep their value.
        for (std::size_t c = 0; c < width; ++c)
            put_pixel(row, c, pixel_at(copy.get(), width - 1 - c));
    }
}

void DoNegativeImage(unsigned char* bitmap, std::size_t rowBytes, std::size_t width, std::size_t height)
{
    if (rowBytes == 0)
        return;
    // Fill bits are the row's bits past the width: width 10 in 2 bytes leaves 6, mask 0x3F, so the
    // last byte is anded with 0xC0 after the inversion.
    const std::size_t fillBits = 8 * rowBytes > width ? 8 * rowBytes - width : 0;
    // Eight or more fill bits clear the whole last byte.
    const auto fillMask = static_cast<unsigned char>(fillBits >= 8 ? 0xFF : (1u << fillBits) - 1);
    for (std::size_t r = 0; r < height; ++r) {
        unsigned char* row = bitmap + r * rowBytes;
        for (std::size_t i = 0; i < rowBytes; ++i)
            row[i] = static_cast<unsigned char>(~row[i]);
        // Clearing the fill bits after the inversion keeps them zero, as the rest of the pipeline
        // expects.
        row[rowBytes - 1] &= static_cast<unsigned char>(~fillMask);
    }
}
