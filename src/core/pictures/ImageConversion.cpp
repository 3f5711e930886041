/*
 * Converts a picture file into a 1-bit bitmap file and checks the width of an existing bitmap.
 * ImageToMonoBitmap checks that the source exists, picks a decoder by the file's extension and
 * reads at most MaxSourceFileBytes. It then decodes to a BlackWhitePicture, scales the size,
 * encodes and saves the result. Each failure after the existence check goes through
 * conversionFailed, which logs the reason and shows one generic error box.
 */
#include "ImageConversion.h"

#include "DebugLog.h"
#include "LanguageTexts.h"
#include "MessageBoxes.h"
#include "MonoBitmapFile.h"
#include "PictureReaders.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cmath>

namespace {
// Picture files above this size are not read at all.
constexpr qint64 MaxSourceFileBytes = qint64(256) * 1024 * 1024;

using PictureReader = bool (*)(const QByteArray &, BlackWhitePicture &, QString &);

struct PictureFormat {
    const char *extension;
    PictureReader read;
};

constexpr PictureFormat pictureFormats[] = {
    {".bmp", ReadBmpPicture},  {".jpg", ReadJpegPicture},  {".jpeg", ReadJpegPicture},
    {".png", ReadPngPicture},  {".gif", ReadGifFirstFrame},
};

// The extension as it stands, from the last '.' of the file name.
QString fileExtension(const QString &path)
{
    const QString name = QFileInfo(path).fileName();
    const qsizetype dot = name.lastIndexOf('.');
    // The dot is kept and the case is not changed: "a.tar.GIF" gives ".GIF", which readerFor does
    // not match. A name with no dot gives an empty text.
    return dot < 0 ? QString() : name.mid(dot);
}

PictureReader readerFor(const QString &path)
{
    const QString extension = fileExtension(path);
    for (const PictureFormat &format : pictureFormats)
        if (extension == format.extension)
            return format.read;
    return nullptr;
}

qint64 roundHalfToEven(double value)
{
    const double floor = std::floor(value);
    const double fraction = value - floor;
    qint64 result = static_cast<qint64>(floor);
    // Ties go to the even neighbour: 2.5 gives 2, 3.5 gives 4 and 2.6 gives 3.
    if (fraction > 0.5 || (fraction == 0.5 && result % 2 != 0))
        ++result;
    return result;
}

// The scaled size; false when the scale or the size it gives is unusable.
bool scaledSize(const BlackWhitePicture &picture, float scale, int &width, int &height)
{
    // Rejects NaN, infinities, zero and negative scales.
    if (!std::isfinite(scale) || scale <= 0)
        return false;
    const double factor = scale;
    const double scaledWidth = factor * picture.width;
    const double scaledHeight = factor * picture.height;
    // Checked while still a double, so that an enormous product is never cast to qint64. The extra
    // 1 lets through values such as 65535.4, which round into range, to the exact check below.
    if (scaledWidth > MaxPictureSide + 1 || scaledHeight > MaxPictureSide + 1)
        return false;
    const qint64 w = roundHalfToEven(scaledWidth);
    const qint64 h = roundHalfToEven(scaledHeight);
    // This also rejects sizes that round to 0: a 100-pixel side at scale 0.004 gives 0.4 and so 0.
    if (!PictureSizeAllowed(w, h))
        return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

bool readSmallFile(const QString &path, QByteArray &bytes)
{
    QFile file(path);
    // The size is checked before readAll, so an oversize file is never loaded.
    if (!file.open(QIODevice::ReadOnly) || file.size() > MaxSourceFileBytes)
        return false;
    bytes = file.readAll();
    return file.error() == QFileDevice::NoError;
}

bool writeWhole(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves the old target as it was.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

bool conversionFailed(const QString &reason)
{
    DebugLog("ImageToMonoBitmap:" + reason);
    ShowErrorBox(CommonText("_E_IC"));
    return false;
}

bool isExistingFile(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() && info.isFile();
}
} // namespace

bool ImageToMonoBitmap(const QString &sourcePath, const QString &targetPath, float scale)
{
    if (!isExistingFile(sourcePath)) {
        ShowErrorBox(CommonText("_Err_FileNotExist"));
        return false;
    }
    const PictureReader read = readerFor(sourcePath);
    if (read == nullptr)
        return conversionFailed("unsupported extension " + fileExtension(sourcePath));
    QByteArray bytes;
    if (!readSmallFile(sourcePath, bytes))
        return conversionFailed("cannot read " + sourcePath);
    BlackWhitePicture picture;
    QString error;
    if (!read(bytes, picture, error))
        return conversionFailed(sourcePath + ": " + error);
    int width = 0;
    int height = 0;
    if (!scaledSize(picture, scale, width, height))
        return conversionFailed(QString("scale %1 does not fit %2 x %3").arg(scale).arg(picture.width).arg(picture.height));
    if (!writeWhole(targetPath, EncodeMonoBitmap(picture, width, height)))
        return conversionFailed("cannot write " + targetPath);
    return true;
}

bool CheckBitmapWidth(const QString &path, int limit)
{
    if (!isExistingFile(path)) {
        ShowErrorBox(CommonText("_Err_FileNotExist"));
        return false;
    }
    QFile file(path);
    qint64 width = 0;
    // Only the first 256 bytes are handed to ReadBmpWidth. A width below 1 is handled like a file
    // that is not a bitmap.
    if (!file.open(QIODevice::ReadOnly) || !ReadBmpWidth(file.read(256), width) || width < 1) {
        ShowErrorBox(CommonText("_E_IC"));
        return false;
    }
    if (width > limit) {
        ShowErrorBox(CommonText("_E_ITW"));
        return false;
    }
    return true;
}
