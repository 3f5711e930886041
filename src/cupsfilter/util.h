// Small helpers of the filter: text formatting, option value reading, and the
// bitmap transforms applied between the raster reader and the BITMAP command.
//
// A packed bitmap is H rows of B bytes, row 0 first, W pixels a row, the
// leftmost pixel in the most significant bit. The (8B - W) bits at the right
// end of a row are fill bits.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <memory>
#include <string>

std::string format_text(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The leading decimal number of text as atoi reads it (0 when there is none),
// held to the int range.
int leading_number(const char* text);

// True when text begins with the letter T, upper or lower case.
bool begins_with_t(const char* text);

struct FreeDeleter {
    void operator()(unsigned char* bytes) const { std::free(bytes); }
};
using Bitmap = std::unique_ptr<unsigned char[], FreeDeleter>;

// size zeroed bytes, or null when memory is short.
Bitmap allocate_zeroed(std::size_t size);

// Threshold 8-bit pixels (size bytes, H rows of size / H bytes, at least W
// each) into a new bitmap of (W + 7) / 8 bytes a row: a pixel of 128 or more
// gives a set bit. Null when memory is short.
Bitmap halftone_none(const unsigned char* data, std::size_t size, std::size_t width, std::size_t height);

// Rotate a bitmap of size bytes (size / H bytes a row) by kind: 0 copy,
// 1 a quarter turn clockwise, 2 a half turn, 3 a quarter turn counter-clockwise.
// The result's fill bits are 0. Null for any other kind or when memory is short.
Bitmap DoRotate(const unsigned char* bitmap, std::size_t size, std::size_t width, std::size_t height,
                int kind, std::size_t& newRowBytes, std::size_t& newWidth, std::size_t& newHeight);

// Mirror every row left to right; fill bits keep their values.
void DoMirrorHorizon(unsigned char* bitmap, std::size_t rowBytes, std::size_t width, std::size_t height);

// Invert every byte, then clear the fill bits of each row.
void DoNegativeImage(unsigned char* bitmap, std::size_t rowBytes, std::size_t width, std::size_t height);
