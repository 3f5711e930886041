#pragma once

#include "PictureReaders.h"

#include <QByteArray>

// A Windows bitmap file of 1 bit per pixel with the palette black (index 0)
// and white (index 1), rows stored bottom-up. The picture is stretched to the
// given size by taking, for every target pixel, the source pixel under its
// centre. The size must be allowed (PictureSizeAllowed).
QByteArray EncodeMonoBitmap(const BlackWhitePicture &source, int width, int height);
