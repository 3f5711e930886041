/*
 * Size limits and canvas setup shared by the decoders and the encoder.
 */
#include "PictureReaders.h"

bool PictureSizeAllowed(qint64 width, qint64 height)
{
    // The side checks run first, so the product is only formed for sides up to 65535 and cannot
    // overflow.
    return width >= 1 && height >= 1 && width <= MaxPictureSide && height <= MaxPictureSide &&
           width * height <= MaxPicturePixels;
}

bool StartPicture(BlackWhitePicture &picture, qint64 width, qint64 height)
{
    picture = BlackWhitePicture();
    if (!PictureSizeAllowed(width, height))
        return false;
    picture.width = static_cast<int>(width);
    picture.height = static_cast<int>(height);
    picture.black.assign(static_cast<std::size_t>(width * height), 0);
    return true;
}
