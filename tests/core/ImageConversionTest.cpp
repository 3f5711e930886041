/*
 * Checks ImageToMonoBitmap, which turns PNG, JPEG, BMP and GIF files into a 1-bit bitmap scaled by
 * a factor, and CheckBitmapWidth, which checks a bitmap against a width limit. Test pictures are
 * drawn as rows of '#' and '.', encoded with Qt or giflib into a temporary program folder,
 * converted, then read back with Qt's BMP reader and turned into rows again. Refusals are checked
 * through scripted message boxes: exactly one error box with the expected common text, and no
 * target file written.
 */
#include "AppPaths.h"
#include "AppStartUp.h"
#include "ImageConversion.h"
#include "LanguageTexts.h"
#include "ScriptedBoxResponder.h"
#include "TempProgramFolder.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QtEndian>
#include <gif_lib.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {
// Rows of '#' (black) and '.' (white): pictures in, bitmaps out.
using PixelRows = QStringList;

// Width comes from the first row, so all rows must be the same length. '#' becomes black and any
// other character white.
QImage imageFromRows(const PixelRows &rows, QImage::Format format = QImage::Format_RGB32)
{
    QImage image(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()), format);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, rows[y][x] == '#' ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    return image;
}

// A pixel counts as black when its grey level is below 128, so shrunken or JPEG results still read
// back as clean rows.
PixelRows rowsOf(const QImage &image)
{
    PixelRows rows;
    for (int y = 0; y < image.height(); ++y) {
        QString row;
        for (int x = 0; x < image.width(); ++x)
            row += qGray(image.pixel(x, y)) < 128 ? '#' : '.';
        rows.append(row);
    }
    return rows;
}

// Encodes into memory. A failed save is recorded as a test failure and returns whatever bytes were
// written.
QByteArray encode(const QImage &image, const char *format, int quality = -1)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, format, quality));
    return bytes;
}

// A GIF of several frames over the whole screen. Palette: 0 white, 1 black,
// 2 red, 3 grey.
QByteArray makeGif(const QString &path, const QList<PixelRows> &frames, int transparentIndex = NO_TRANSPARENT_COLOR)
{
    // Every frame covers the whole screen from the origin, and each row character is read as a
    // palette digit.
    const int width = static_cast<int>(frames[0][0].size());
    const int height = static_cast<int>(frames[0].size());
    int error = 0;
    GifFileType *gif = EGifOpenFileName(path.toLocal8Bit().constData(), false, &error);
    EXPECT_NE(gif, nullptr);
    const GifColorType colours[4] = {{255, 255, 255}, {0, 0, 0}, {255, 0, 0}, {130, 130, 130}};
    ColorMapObject *map = GifMakeMapObject(4, colours);
    // giflib writes GIF89 here, which the graphics control extension on each frame needs.
    EGifSetGifVersion(gif, true);
    EGifPutScreenDesc(gif, width, height, 2, 0, map);
    for (const PixelRows &frame : frames) {
        // Each frame gets a control block with a delay of 10 and the given transparent index, if
        // any.
        GraphicsControlBlock control{DISPOSAL_UNSPECIFIED, false, 10, transparentIndex};
        GifByteType extension[4];
        EGifGCBToExtension(&control, extension);
        EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, extension);
        EGifPutImageDesc(gif, 0, 0, width, height, false, nullptr);
        for (const QString &row : frame) {
            std::vector<GifPixelType> line;
            for (QChar c : row)
                line.push_back(static_cast<GifPixelType>(c.digitValue()));
            EGifPutLine(gif, line.data(), width);
        }
    }
    EGifCloseFile(gif, &error);
    GifFreeMapObject(map);
    // Returns the file's bytes so tests can cut them up for refusal cases.
    return ReadWholeFile(path);
}

class ImageConversionTest : public ::testing::Test {
protected:
    ImageConversionTest()
    {
        folder.CopyShippedFiles();
        // The UI language id is set before the paths and common texts are loaded, and CommonText
        // then supplies the expected box texts.
        AppPaths.UiLcid = "1033";
        InitAppPaths();
        LoadCommonTexts();
    }

    QString source(const QString &name, const QByteArray &bytes) { return folder.WriteFile("in/" + name, bytes); }
    // The target path is fixed, so a test that converts before calling expectRefused would leave a
    // file there and fail its final check.
    QString target() const { return folder.ProgramDir() + "CBT.bmp"; }

    // Converts and reads the result back with Qt's reader.
    QImage convert(const QString &sourcePath, float scale)
    {
        EXPECT_TRUE(ImageToMonoBitmap(sourcePath, target(), scale)) << sourcePath.toStdString();
        const QImage image(target(), "BMP");
        EXPECT_FALSE(image.isNull());
        EXPECT_EQ(image.depth(), 1);
        return image;
    }

    void expectRefused(const QString &sourcePath, float scale, const char *textKey)
    {
        ScriptedBoxResponder boxes;
        // The single OK answer covers the one error box each refusal should show; more or fewer
        // boxes fail the size check.
        boxes.AnswerOk();
        EXPECT_FALSE(ImageToMonoBitmap(sourcePath, target(), scale)) << sourcePath.toStdString();
        ASSERT_EQ(boxes.Boxes().size(), 1) << sourcePath.toStdString();
        EXPECT_EQ(boxes.Boxes()[0].kind, BoxKind::Error);
        EXPECT_EQ(boxes.Boxes()[0].title, "Error");
        EXPECT_EQ(boxes.Boxes()[0].text, CommonText(textKey)) << sourcePath.toStdString();
        EXPECT_FALSE(QFile::exists(target())) << sourcePath.toStdString();
    }

    TempProgramFolder folder;
};

const PixelRows checker = {"##..", "##..", "..##", "..##"};
} // namespace

TEST_F(ImageConversionTest, PngScaledTwiceIsA1BitBitmapOfTwiceTheSize)
{
    QImage picture(100, 50, QImage::Format_ARGB32);
    picture.fill(Qt::white);
    QPainter(&picture).fillRect(0, 0, 50, 50, Qt::black);
    const QImage result = convert(source("wide.png", encode(picture, "PNG")), 2.0f);
    // 100x50 at scale 2 gives 200x100. Shrinking that to 4x2 keeps the black left half as two '#'
    // columns.
    EXPECT_EQ(result.size(), QSize(200, 100));
    EXPECT_EQ(rowsOf(result.scaled(4, 2)), PixelRows({"##..", "##.."}));

    // The file itself: 1 bit per pixel, palette black then white.
    const QByteArray bytes = ReadWholeFile(target());
    // In a BMP with a 40-byte info header, the bit count sits at offset 28. The colour table
    // starts at 54, right after the 14-byte file header and the info header.
    EXPECT_EQ(qFromLittleEndian<quint16>(bytes.constData() + 28), 1);
    EXPECT_EQ(bytes.mid(54, 8), QByteArray("\x00\x00\x00\x00\xFF\xFF\xFF\x00", 8));
}

TEST_F(ImageConversionTest, ScaledSizesRoundHalvesToEven)
{
    const struct {
        int width, height;
        float scale;
        QSize expected;
    } cases[] = {{3, 3, 0.5f, {2, 2}}, {5, 5, 0.5f, {2, 2}}, {7, 3, 0.5f, {4, 2}},
                 {10, 4, 1.26f, {13, 5}}, {1, 1, 3.0f, {3, 3}}, {4, 4, 1.0f, {4, 4}}};
    for (const auto &c : cases) {
        QImage picture(c.width, c.height, QImage::Format_RGB32);
        picture.fill(Qt::black);
        const QImage result = convert(source("size.bmp", encode(picture, "BMP")), c.scale);
        EXPECT_EQ(result.size(), c.expected) << c.width << "x" << c.height << " at " << c.scale;
    }
}

TEST_F(ImageConversionTest, EveryFormatKeepsThePattern)
{
    const QImage picture = imageFromRows(checker);
    // 1-bit sources with either palette order.
    auto mono = [](QRgb colour0, QRgb colour1) {
        QImage image(4, 4, QImage::Format_Mono);
        image.setColorTable({colour0, colour1});
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x)
                image.setPixel(x, y, (checker[y][x] == '#') == (colour0 == qRgb(0, 0, 0)) ? 0 : 1);
        return image;
    };
    // The JPEG sources are enlarged to 64x64 and saved at quality 100, so compression does not
    // blur the four blocks into wrong rows.
    const struct {
        const char *name;
        QByteArray bytes;
    } sources[] = {
        {"a.png", encode(picture, "PNG")},
        {"a.jpg", encode(picture.scaled(64, 64), "JPEG", 100)},
        {"a.jpeg", encode(picture.scaled(64, 64).convertToFormat(QImage::Format_Grayscale8), "JPEG", 100)},
        {"a24.bmp", encode(picture.convertToFormat(QImage::Format_RGB888), "BMP")},
        {"a32.bmp", encode(picture.convertToFormat(QImage::Format_ARGB32), "BMP")},
        {"a8.bmp", encode(picture.convertToFormat(QImage::Format_Indexed8), "BMP")},
        {"a1.bmp", encode(mono(qRgb(0, 0, 0), qRgb(255, 255, 255)), "BMP")},
        {"a1inv.bmp", encode(mono(qRgb(255, 255, 255), qRgb(0, 0, 0)), "BMP")},
    };
    for (const auto &s : sources) {
        const QImage source = QImage::fromData(s.bytes);
        // Scaling by 4 over the source width brings every source back to 4 pixels wide, for
        // example 4/64=0.0625 for the JPEGs.
        const float scale = 4.0f / static_cast<float>(source.width());
        EXPECT_EQ(rowsOf(convert(this->source(s.name, s.bytes), scale)), checker) << s.name;
    }
}

namespace {
// A hand-made bitmap with a 40-byte header: 16-bit 5-6-5 bit fields, rows
// stored from the top (negative height).
QByteArray topDown565Bitmap()
{
    const int width = 4, height = 4, stride = 8;
    // The layout is a 14-byte file header, a 40-byte info header, three 4-byte masks, then four
    // rows of 8 bytes. Each row holds 4 pixels of 2 bytes, already a multiple of 4, so it needs no
    // padding; the total is 98 bytes.
    QByteArray bytes(14 + 40 + 12 + stride * height, '\0');
    auto put32 = [&](int at, quint32 v) { qToLittleEndian<quint32>(v, bytes.data() + at); };
    auto put16 = [&](int at, quint16 v) { qToLittleEndian<quint16>(v, bytes.data() + at); };
    bytes[0] = 'B';
    bytes[1] = 'M';
    put32(2, static_cast<quint32>(bytes.size()));
    put32(10, 14 + 40 + 12);
    put32(14, 40);
    put32(18, width);
    // A negative height marks rows stored from the top.
    put32(22, static_cast<quint32>(-height));
    put16(26, 1);
    put16(28, 16);
    // Compression 3 means the pixel bits are read through the three masks that follow: 5 bits red,
    // 6 green and 5 blue.
    put32(30, 3);
    put32(54, 0xF800);
    put32(58, 0x07E0);
    put32(62, 0x001F);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            put16(66 + y * stride + x * 2, checker[y][x] == '#' ? 0x0000 : 0xFFFF);
    return bytes;
}
} // namespace

TEST_F(ImageConversionTest, TopDownBitfieldBitmap)
{
    EXPECT_EQ(rowsOf(convert(source("fields.bmp", topDown565Bitmap()), 1.0f)), checker);
}

TEST_F(ImageConversionTest, GifGivesItsFirstFrameOnlyAndTransparencyIsWhite)
{
    const QString path = folder.ProgramDir() + "in/two.gif";
    folder.WriteFile("in/two.gif", "");
    // The second, all-black frame must be ignored; only the checker of the first frame appears.
    makeGif(path, {{"1100", "1100", "0011", "0011"}, {"1111", "1111", "1111", "1111"}});
    EXPECT_EQ(rowsOf(convert(path, 1.0f)), checker);

    makeGif(path, {{"1122", "1133", "0000", "2222"}}, 2);
    // Red (index 2) is transparent and becomes white. Grey at 130 per channel sums to 390, above
    // half of 765, so it is white too.
    EXPECT_EQ(rowsOf(convert(path, 1.0f)), PixelRows({"##..", "##..", "....", "...."}));
}

TEST_F(ImageConversionTest, APixelIsBlackWhenItIsNearerToBlack)
{
    // The cut-off lies at half of 765, between the channel sums 382 and 383.
    QImage picture(5, 1, QImage::Format_ARGB32);
    picture.setPixel(0, 0, qRgb(200, 100, 82));     // sum 382: black
    picture.setPixel(1, 0, qRgb(200, 100, 83));     // sum 383: white
    picture.setPixel(2, 0, qRgb(255, 0, 0));        // pure red: black
    picture.setPixel(3, 0, qRgba(0, 0, 0, 0));      // transparent: white
    picture.setPixel(4, 0, qRgba(0, 0, 0, 200));    // mostly opaque black: black
    EXPECT_EQ(rowsOf(convert(source("colours.png", encode(picture, "PNG")), 1.0f)), PixelRows({"#.#.#"}));
}

TEST_F(ImageConversionTest, RefusedSourcesShowTheirTextAndWriteNothing)
{
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::black);
    const QByteArray png = encode(picture, "PNG");
    const QByteArray jpeg = encode(imageFromRows(checker).scaled(64, 64), "JPEG");
    const QByteArray bmp = encode(picture, "BMP");
    const QString gifPath = folder.WriteFile("in/full.gif", "");
    const QByteArray gif = makeGif(gifPath, {{"1100", "1100", "0011", "0011"}});
    QByteArray zeroWide = bmp;
    // Offset 18 is the width in the info header, so this copy claims a width of zero. Offsets 18
    // and 22 below claim 60000 by 60000.
    qToLittleEndian<qint32>(0, zeroWide.data() + 18);
    QByteArray hugeBmp = bmp;
    qToLittleEndian<qint32>(60000, hugeBmp.data() + 18);
    qToLittleEndian<qint32>(60000, hugeBmp.data() + 22);

    // Every bad content, truncation, zero or oversized size and bad scale gets the same "_E_IC"
    // text. At 0.01, the 8-pixel picture would shrink to 0.08 of a pixel. Only lower-case
    // extensions are accepted, so .PNG and .Png are refused like .tif and a name without an
    // extension.
    const struct {
        const char *name;
        QByteArray bytes;
        float scale;
        const char *text;
    } cases[] = {
        {"picture.tif", png, 1.0f, "_E_IC"},
        {"picture.PNG", png, 1.0f, "_E_IC"},
        {"picture.Png", png, 1.0f, "_E_IC"},
        {"noextension", png, 1.0f, "_E_IC"},
        {"garbage.png", "this is not a picture", 1.0f, "_E_IC"},
        {"cut.png", png.left(png.size() / 2), 1.0f, "_E_IC"},
        {"cut.jpg", jpeg.left(jpeg.size() / 2), 1.0f, "_E_IC"},
        {"cut.gif", gif.left(gif.size() - 8), 1.0f, "_E_IC"},
        {"cut.bmp", bmp.left(bmp.size() - 10), 1.0f, "_E_IC"},
        {"empty.bmp", "", 1.0f, "_E_IC"},
        {"zerowide.bmp", zeroWide, 1.0f, "_E_IC"},
        {"huge.bmp", hugeBmp, 1.0f, "_E_IC"},
        {"zero.png", png, 0.0f, "_E_IC"},
        {"negative.png", png, -2.0f, "_E_IC"},
        {"nan.png", png, std::numeric_limits<float>::quiet_NaN(), "_E_IC"},
        {"overflow.png", png, 1e30f, "_E_IC"},
        {"vanishing.png", png, 0.01f, "_E_IC"},
    };
    for (const auto &c : cases)
        expectRefused(source(c.name, c.bytes), c.scale, c.text);
    expectRefused(folder.ProgramDir() + "in/missing.png", 1.0f, "_Err_FileNotExist");
    // A folder path is treated like a missing file.
    expectRefused(folder.ProgramDir() + "in", 1.0f, "_Err_FileNotExist");
}

TEST_F(ImageConversionTest, AFailedConversionKeepsAnOldTarget)
{
    folder.WriteFile("CBT.bmp", "old bitmap");
    ScriptedBoxResponder boxes;
    boxes.AnswerOk();
    // The source holds only the PNG signature, so conversion fails, and the old target must keep
    // its bytes.
    EXPECT_FALSE(ImageToMonoBitmap(source("cut.png", "\x89PNG\r\n\x1A\n"), target(), 1.0f));
    EXPECT_EQ(ReadWholeFile(target()), "old bitmap");
}

TEST_F(ImageConversionTest, CheckBitmapWidthAgainstTheLimit)
{
    QImage picture(384, 2, QImage::Format_Mono);
    picture.fill(0);
    const QString fits = source("384.bmp", encode(picture, "BMP"));
    // copy extends the 384-wide picture by one column, to 385, one past the limit; a width equal
    // to the limit is accepted.
    const QString wide = source("385.bmp", encode(picture.copy(0, 0, 385, 2), "BMP"));
    EXPECT_TRUE(CheckBitmapWidth(fits, 384));

    const struct {
        QString path;
        const char *text;
    } refusals[] = {{wide, "_E_ITW"},
                    {folder.ProgramDir() + "in/missing.bmp", "_Err_FileNotExist"},
                    {source("text.bmp", "not a bitmap at all"), "_E_IC"}};
    for (const auto &r : refusals) {
        // Each refusal gets its own responder, so the box count is checked case by case.
        ScriptedBoxResponder boxes;
        boxes.AnswerOk();
        EXPECT_FALSE(CheckBitmapWidth(r.path, 384)) << r.path.toStdString();
        ASSERT_EQ(boxes.Boxes().size(), 1);
        EXPECT_EQ(boxes.Boxes()[0].kind, BoxKind::Error);
        EXPECT_EQ(boxes.Boxes()[0].text, CommonText(r.text));
    }
}
