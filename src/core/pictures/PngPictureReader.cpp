/*
 * Decodes a PNG from memory through libpng's simplified API, composing any transparency onto
 * white, and turns each RGB pixel into a black flag.
 */
#include "PictureReaders.h"

#include <png.h>

bool ReadPngPicture(const QByteArray &bytes, BlackWhitePicture &picture, QString &error)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.constData(), static_cast<size_t>(bytes.size()))) {
        error = QString::fromLatin1(image.message);
        return false;
    }
    // Checked after the header is read and before the pixel buffer is allocated.
    if (!PictureSizeAllowed(image.width, image.height)) {
        png_image_free(&image);
        error = "picture without pixels or too large";
        return false;
    }
    image.format = PNG_FORMAT_RGB; // transparency is drawn on the white background below
    std::vector<std::uint8_t> rgb(PNG_IMAGE_SIZE(image));
    const png_color white{255, 255, 255};
    // With a format that has no alpha, libpng blends transparency onto the given white. A row
    // stride of 0 means packed rows of 3 bytes per pixel.
    if (!png_image_finish_read(&image, &white, rgb.data(), 0, nullptr)) {
        error = QString::fromLatin1(image.message);
        return false;
    }
    StartPicture(picture, image.width, image.height);
    const std::uint8_t *pixel = rgb.data();
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x, pixel += 3)
            picture.SetBlack(x, y, IsNearerToBlack(pixel[0], pixel[1], pixel[2]));
    return true;
}
