/*
 * Decodes the first frame of a GIF held in memory into a black-and-white picture with giflib.
 * ReadGifFirstFrame opens the decoder over the byte array through readFromMemory and walks the
 * records in order. readExtension notes the transparent index of any graphics control block, and
 * the first image descriptor goes to readFrame, which paints it onto an all-white canvas the size
 * of the logical screen. GifFile owns the decoder handle and closes it on every return path.
 */
#include "PictureReaders.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>

namespace {
struct GifSource {
    const QByteArray *bytes;
    qsizetype position = 0;
};

int readFromMemory(GifFileType *gif, GifByteType *buffer, int length)
{
    auto *source = static_cast<GifSource *>(gif->UserData);
    // Copies at most length bytes from the current position and advances it. The clamp gives 0
    // once the data is used up; for example, 10 bytes at position 8 asked for 4 gives 2.
    const qsizetype count = std::clamp<qsizetype>(source->bytes->size() - source->position, 0, length);
    std::memcpy(buffer, source->bytes->constData() + source->position, static_cast<size_t>(count));
    source->position += count;
    return static_cast<int>(count);
}

class GifFile {
public:
    // openError_ is declared before gif_, so its default 0 is set before DGifOpen writes a failure
    // code into it. If the order were swapped, the default would wipe that code.
    explicit GifFile(GifSource &source) : gif_(DGifOpen(&source, readFromMemory, &openError_)) {}
    ~GifFile()
    {
        int error = 0;
        if (gif_ != nullptr)
            DGifCloseFile(gif_, &error);
    }
    GifFile(const GifFile &) = delete;
    GifFile &operator=(const GifFile &) = delete;

    GifFileType *get() const { return gif_; }
    // Before a successful open the handle is null, so the code from DGifOpen is reported;
    // afterwards it is the handle's own last error.
    QString errorText() const { return QString::fromLatin1(GifErrorString(gif_ ? gif_->Error : openError_)); }

private:
    int openError_ = 0;
    GifFileType *gif_;
};

// Skips an extension, keeping the transparent colour of a graphics control block.
bool readExtension(GifFileType *gif, int &transparentIndex)
{
    int code = 0;
    GifByteType *block = nullptr;
    if (DGifGetExtension(gif, &code, &block) == GIF_ERROR)
        return false;
    // block[0] is the sub-block length, and a graphics control block needs four data bytes. A
    // later control block before the frame overwrites the earlier index.
    if (code == GRAPHICS_EXT_FUNC_CODE && block != nullptr && block[0] >= 4) {
        GraphicsControlBlock control;
        DGifExtensionToGCB(block[0], block + 1, &control);
        transparentIndex = control.TransparentColor;
    }
    // The remaining sub-blocks must be read until none is left, or the next record type would be
    // read from inside this extension.
    while (block != nullptr)
        if (DGifGetExtensionNext(gif, &block) == GIF_ERROR)
            return false;
    return true;
}

// The rows of a frame in the order they are stored.
std::vector<int> storedRowOrder(int height, bool interlaced)
{
    std::vector<int> rows;
    if (!interlaced) {
        for (int y = 0; y < height; ++y)
            rows.push_back(y);
        return rows;
    }
    // These are the four interlace passes: every 8th row from 0, every 8th from 4, every 4th from
    // 2 and every 2nd from 1. A height of 5 gives 0, 4, 2, 1, 3.
    const int starts[] = {0, 4, 2, 1};
    const int steps[] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass)
        for (int y = starts[pass]; y < height; y += steps[pass])
            rows.push_back(y);
    return rows;
}

bool readFrame(const GifFile &file, int transparentIndex, BlackWhitePicture &picture, QString &error)
{
    GifFileType *gif = file.get();
    if (DGifGetImageDesc(gif) == GIF_ERROR) {
        error = file.errorText();
        return false;
    }
    const GifImageDesc &frame = gif->Image;
    // A frame's local colour table wins over the global one.
    const ColorMapObject *colours = frame.ColorMap != nullptr ? frame.ColorMap : gif->SColorMap;
    // Without a logical screen size, the canvas is the frame itself and its offset is ignored.
    const bool hasScreen = gif->SWidth > 0 && gif->SHeight > 0;
    if (colours == nullptr || !PictureSizeAllowed(frame.Width, frame.Height) ||
        !StartPicture(picture, hasScreen ? gif->SWidth : frame.Width, hasScreen ? gif->SHeight : frame.Height)) {
        error = "frame without colours or pixels, or too large";
        return false;
    }
    const int left = hasScreen ? frame.Left : 0;
    const int top = hasScreen ? frame.Top : 0;
    std::vector<GifPixelType> line(static_cast<std::size_t>(frame.Width));
    // Every stored line is read, even rows or columns that fall off the canvas, so the decoder
    // stays in step with the data.
    for (int y : storedRowOrder(frame.Height, frame.Interlace)) {
        if (DGifGetLine(gif, line.data(), frame.Width) == GIF_ERROR) {
            error = file.errorText();
            return false;
        }
        const int targetY = top + y;
        if (targetY >= picture.height)
            continue;
        for (int x = 0; x < frame.Width && left + x < picture.width; ++x) {
            const int index = line[static_cast<std::size_t>(x)];
            // Transparent pixels keep the white of the fresh canvas.
            if (index == transparentIndex)
                continue;
            // Indices beyond the colour table count as black.
            const bool known = index < colours->ColorCount;
            const GifColorType colour = known ? colours->Colors[index] : GifColorType{0, 0, 0};
            picture.SetBlack(left + x, targetY, IsNearerToBlack(colour.Red, colour.Green, colour.Blue));
        }
    }
    return true;
}
} // namespace

bool ReadGifFirstFrame(const QByteArray &bytes, BlackWhitePicture &picture, QString &error)
{
    // The picture is emptied here and again after a failed frame, so any false return leaves an
    // empty picture.
    picture = BlackWhitePicture();
    GifSource source{&bytes};
    GifFile file(source);
    GifFileType *gif = file.get();
    if (gif == nullptr) {
        error = file.errorText();
        return false;
    }
    int transparentIndex = NO_TRANSPARENT_COLOR;
    while (true) {
        GifRecordType type = UNDEFINED_RECORD_TYPE;
        if (DGifGetRecordType(gif, &type) == GIF_ERROR) {
            error = file.errorText();
            return false;
        }
        if (type == EXTENSION_RECORD_TYPE) {
            if (!readExtension(gif, transparentIndex)) {
                error = file.errorText();
                return false;
            }
        } else if (type == IMAGE_DESC_RECORD_TYPE) {
            // Only the first image is read; the extensions met before it decide its transparent
            // colour.
            const bool read = readFrame(file, transparentIndex, picture, error);
            if (!read)
                picture = BlackWhitePicture();
            return read;
        } else if (type == TERMINATE_RECORD_TYPE) {
            error = "no frame";
            return false;
        }
    }
}
