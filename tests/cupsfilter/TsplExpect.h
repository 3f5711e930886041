// The command stream the tests expect, built from pictures by the simplest
// means: a black pixel is a 0 bit of the BITMAP (the printer's dot), fill
// bits right of the picture are 1.
#pragma once

#include "RasterWriter.h"

#include <string>

namespace rastertest {

// 512 zero bytes and CR LF.
std::string LeadIn();

// "CLS", "BITMAP 0,0,<row bytes>,<rows>,1," with the rows, CR LF. With
// negative set a black pixel is a 1 bit.
std::string BitmapCommand(const Picture& picture, bool negative = false);

// Turned a quarter clockwise (1), a half (2) or a quarter counter-clockwise (3).
Picture Rotated(const Picture& picture, int kind);
Picture Mirrored(const Picture& picture);

} // namespace rastertest
