/*
 * Decodes a JPEG from memory with libjpeg into a black-and-white picture. Library errors, and
 * warnings other than stray bytes, go through failDecoding, which formats the message and longjmps
 * back to the setjmp in decode. decode then destroys the decompressor and copies the message out,
 * and ReadJpegPicture turns it into the error text and empties the picture.
 */
#include "PictureReaders.h"

#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>
#include <jerror.h>

namespace {
struct JpegErrors {
    // Must stay the first member, because failDecoding casts the library's error pointer back to
    // the whole struct.
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void failDecoding(j_common_ptr info)
{
    auto *errors = reinterpret_cast<JpegErrors *>(info->err);
    (*info->err->format_message)(info, errors->message);
    // libjpeg's error_exit must not return, so control leaves through the jump.
    std::longjmp(errors->jump, 1);
}

// Warnings mean corrupt or truncated data (the decoder would fill the rest
// with grey), so they end the decoding too; only stray bytes between markers
// are harmless.
void onMessage(j_common_ptr info, int level)
{
    // Negative levels are warnings; levels of 0 and above are trace messages and are ignored.
    if (level < 0 && info->err->msg_code != JWRN_EXTRANEOUS_DATA)
        failDecoding(info);
}

bool isBlack(const JSAMPLE *p, J_COLOR_SPACE space, bool invertedCmyk)
{
    if (space != JCS_CMYK)
        return IsNearerToBlack(p[0], p[1], p[2]);
    // Converts one CMYK channel to RGB by multiplying the colour and black lights. With Adobe's
    // inverted storage a byte of 255 means no ink, so the bytes are used as they are; otherwise
    // they are flipped first. Inverted C 200 with K 128 gives 200 × 128 / 255 = 100.
    const auto channel = [&](int colour) {
        const int c = invertedCmyk ? p[colour] : 255 - p[colour];
        const int k = invertedCmyk ? p[3] : 255 - p[3];
        return c * k / 255;
    };
    return IsNearerToBlack(channel(0), channel(1), channel(2));
}

// Plain data only between setjmp and longjmp: the decoder's own memory is
// released by jpeg_destroy_decompress, the picture belongs to the caller.
bool decode(const QByteArray &bytes, BlackWhitePicture *picture, char *message)
{
    jpeg_decompress_struct info;
    JpegErrors errors;
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = failDecoding;
    errors.base.emit_message = onMessage;
    errors.message[0] = 0;
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&info);
        std::snprintf(message, JMSG_LENGTH_MAX, "%s", errors.message);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char *>(bytes.constData()),
                 static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    // YCCK is also asked for as CMYK output; everything else is asked for as RGB.
    const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    info.out_color_space = cmyk ? JCS_CMYK : JCS_RGB;
    // Refused before decompression starts. This return bypasses the setjmp path, so it destroys
    // the decompressor itself.
    if (!StartPicture(*picture, info.image_width, info.image_height)) {
        jpeg_destroy_decompress(&info);
        std::snprintf(message, JMSG_LENGTH_MAX, "picture without pixels or too large");
        return false;
    }
    jpeg_start_decompress(&info);
    JSAMPARRAY row = (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                                               info.output_width * info.output_components, 1);
    while (info.output_scanline < info.output_height) {
        // Taken before reading, since jpeg_read_scanlines advances output_scanline.
        const int y = static_cast<int>(info.output_scanline);
        jpeg_read_scanlines(&info, row, 1);
        for (int x = 0; x < picture->width; ++x)
            picture->SetBlack(x, y, isBlack(row[0] + x * info.output_components, info.out_color_space,
                                            info.saw_Adobe_marker));
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}
} // namespace

bool ReadJpegPicture(const QByteArray &bytes, BlackWhitePicture &picture, QString &error)
{
    char message[JMSG_LENGTH_MAX] = {};
    if (decode(bytes, &picture, message))
        return true;
    picture = BlackWhitePicture();
    error = QString::fromLatin1(message);
    return false;
}
