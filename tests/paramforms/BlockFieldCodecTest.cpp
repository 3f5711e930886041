/*
 * Checks the field codec that turns the bytes of a 256-byte settings block into what a control
 * shows, and turns a shown value back into bytes. Each case places the stored bytes at offset 40
 * of a block padded with 0xAA and decodes them with DecodeField. It then encodes the shown value
 * into a block whose field holds 0x55 and compares the whole block, so a stray byte outside the
 * field or a byte left unwritten fails. The key filters and exit ranges that clean typed text are
 * checked separately.
 */
#include "BlockFieldCodec.h"
#include "BlockLayouts.h"
#include "CodePageTables.h"

#include <gtest/gtest.h>

namespace {
constexpr int At = 40; // where the field sits in the test block
// The padding differs from the 0x55 that the write checks put in the field, so a byte written
// outside the field shows up.
constexpr char Filler = '\xAA';

// Copies the stored bytes over the filler from offset At. Replacing with an equal length keeps the
// block at 256 bytes.
QByteArray blockWith(const QByteArray &stored)
{
    QByteArray block(256, Filler);
    block.replace(At, stored.size(), stored);
    return block;
}

QStringList codePages()
{
    return CodePageTableCaptions(QString());
}
} // namespace

// Each row: the bytes the printer stored, what the control shows, and what
// writing that shown value gives (a Set without a change gives the stored
// bytes back instead; the dialog model sees to that).
TEST(BlockFieldCodec, EveryEncodingInBothDirections)
{
    using E = FieldEncoding;
    const QStringList speeds = NumberItems(2, 6);
    const QStringList twoItems = {"off", "on"};
    const QStringList threeItems = {"gap", "continuous", "black mark"};
    // The heat rows fit items in steps of 5 with index 10 at 0. So -5 is index 9, stored as the
    // little-endian word 0xFFFB. A stored 3 matches no item, falls to index 0 and writes back as
    // -50 (0xFFCE). Length is counted in eighths: 325 (0x0145) shows 40 and writes back as 320
    // (0x0140).
    const struct {
        const char *what;
        FieldSpan span;
        QStringList items;
        QByteArray stored;
        // Out-of-range speeds (0, 1, 7) and indexes past the list fall to item 0, so writing them
        // back changes the byte. A flag is on for any nonzero byte but is written as 1. Check
        // counts only 1 as checked.
        ControlValue shown;
        // The voltage rows fit 4096 steps to 3.3: 1000 shows as 0.8 with one decimal, and 0.8
        // writes back as 993 (0x03E1). Text stops at the first blank and is padded with zero bytes
        // when written.
        QByteArray written;
    } cases[] = {
        {"heat -5", {At, 2, E::Heat}, HeatItems(), QByteArray("\xFB\xFF", 2), {9, ""}, QByteArray("\xFB\xFF", 2)},
        {"heat 0", {At, 2, E::Heat}, HeatItems(), QByteArray("\x00\x00", 2), {10, ""}, QByteArray("\x00\x00", 2)},
        {"heat 5", {At, 2, E::Heat}, HeatItems(), QByteArray("\x05\x00", 2), {11, ""}, QByteArray("\x05\x00", 2)},
        {"heat 3 is no item", {At, 2, E::Heat}, HeatItems(), QByteArray("\x03\x00", 2), {0, ""},
         QByteArray("\xCE\xFF", 2)},
        {"length 325 dots", {At, 2, E::Length}, {}, QByteArray("\x45\x01", 2), {-1, "40"}, QByteArray("\x40\x01", 2)},
        {"speed 0", {At, 1, E::Speed}, speeds, QByteArray("\x00", 1), {0, ""}, QByteArray("\x02", 1)},
        {"speed 1", {At, 1, E::Speed}, speeds, QByteArray("\x01", 1), {0, ""}, QByteArray("\x02", 1)},
        {"speed past the model", {At, 1, E::Speed}, speeds, QByteArray("\x07", 1), {0, ""}, QByteArray("\x02", 1)},
        {"speed 5", {At, 1, E::Speed}, speeds, QByteArray("\x05", 1), {3, ""}, QByteArray("\x05", 1)},
        {"code page 16", {At, 1, E::CodePage}, codePages(), QByteArray("\x10", 1),
         {static_cast<int>(codePages().indexOf("WPC1252")), ""}, QByteArray("\x10", 1)},
        {"code page 67 reads as a name the list lacks", {At, 1, E::CodePage}, codePages(), QByteArray("\x43", 1),
         {static_cast<int>(codePages().indexOf("ABICOMP")), ""}, QByteArray("\x43", 1)},
        {"flag", {At, 1, E::Flag}, twoItems, QByteArray("\x07", 1), {1, ""}, QByteArray("\x01", 1)},
        {"inverted flag 0", {At, 1, E::InvertedFlag}, twoItems, QByteArray("\x00", 1), {1, ""}, QByteArray("\x00", 1)},
        {"inverted flag 3", {At, 1, E::InvertedFlag}, twoItems, QByteArray("\x03", 1), {0, ""},
         QByteArray("\x01", 1)},
        {"check 2 is not checked", {At, 1, E::Check}, {}, QByteArray("\x02", 1), {0, ""}, QByteArray("\x00", 1)},
        {"index past the list", {At, 1, E::Index}, threeItems, QByteArray("\x03", 1), {0, ""}, QByteArray("\x00", 1)},
        {"index + 1", {At, 1, E::IndexPlusOne}, threeItems, QByteArray("\x02", 1), {1, ""}, QByteArray("\x02", 1)},
        {"index + 1 of 0", {At, 1, E::IndexPlusOne}, threeItems, QByteArray("\x00", 1), {0, ""},
         QByteArray("\x01", 1)},
        {"number", {At, 1, E::Number}, {}, QByteArray("\xC8", 1), {-1, "200"}, QByteArray("\xC8", 1)},
        {"text ends at a blank", {At, 4, E::Text}, {}, QByteArray("AB C", 4), {-1, "AB"}, QByteArray("AB\0\0", 4)},
        {"text fills its field", {At, 4, E::Text}, {}, QByteArray("1234", 4), {-1, "1234"}, QByteArray("1234", 4)},
        {"voltage 1000", {At, 2, E::Voltage}, {}, QByteArray("\xE8\x03", 2), {-1, "0.8"}, QByteArray("\xE1\x03", 2)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray stored = blockWith(c.stored);
        EXPECT_EQ(DecodeField(c.span, stored, c.items), c.shown);
        // The field starts as 0x55, so a byte the encoder leaves alone differs from the expected
        // one.
        QByteArray written = blockWith(QByteArray(c.stored.size(), '\x55'));
        EncodeField(c.span, c.shown, c.items, written);
        EXPECT_EQ(written, blockWith(c.written)); // nothing outside the field changes
    }
}

// Values come as a user would set them, with no stored bytes read first. An empty number writes 0,
// a text is cut or zero-padded to its width, and index -1 leaves the prefilled 0x55.
TEST(BlockFieldCodec, ValuesTypedByTheUserAreWrittenAsTheirBytes)
{
    using E = FieldEncoding;
    const struct {
        FieldSpan span;
        QStringList items;
        ControlValue typed;
        QByteArray written;
    } cases[] = {
        {{At, 2, E::Length}, {}, {-1, "40"}, QByteArray("\x40\x01", 2)},
        {{At, 2, E::Heat}, HeatItems(), {static_cast<int>(HeatItems().indexOf("-10")), ""}, QByteArray("\xF6\xFF", 2)},
        {{At, 2, E::Voltage}, {}, {-1, "1.65"}, QByteArray("\x00\x08", 2)},
        {{At, 2, E::Voltage}, {}, {-1, "3.3"}, QByteArray("\x00\x10", 2)},
        {{At, 1, E::CodePage}, codePages(), {static_cast<int>(codePages().indexOf("WPC775")), ""}, QByteArray("\x21", 1)},
        {{At, 1, E::Number}, {}, {-1, ""}, QByteArray("\x00", 1)},
        // A text longer than its field stops at the field's end.
        {{At, 4, E::Text}, {}, {-1, "ABCDEFG"}, QByteArray("ABCD", 4)},
        {{At, 4, E::Text}, {}, {-1, "A"}, QByteArray("A\0\0\0", 4)},
        // No selection: the byte goes back as read.
        {{At, 1, E::Index}, {"a", "b"}, {-1, ""}, QByteArray("\x55", 1)},
        // The sensor byte follows the chosen paper type.
        {{At, 1, E::SensorByte}, {"label", "continuous", "black mark"}, {2, ""}, QByteArray("\x02", 1)},
    };
    for (const auto &c : cases) {
        QByteArray block = blockWith(QByteArray(c.written.size(), '\x55'));
        EncodeField(c.span, c.typed, c.items, block, {1, 0, 2});
        // Printing the typed value names the failing row, since these cases carry no label.
        EXPECT_EQ(block, blockWith(c.written)) << c.typed.text.toStdString() << c.typed.index;
    }
}

// Number keeps only digits, BtPin drops letters, BtName drops blanks and the non-Latin character
// but keeps '!', and None keeps everything. Exit ranges clamp the text when it is left: blank text
// becomes 0, 20 rises to 38, a default range lets 600 through, and the decimal range keeps 1.65 as
// typed.
TEST(BlockFieldCodec, KeyFiltersAndExitRanges)
{
    EXPECT_EQ(FilterText(KeyFilter::Number, "1a2 3"), "123");
    EXPECT_EQ(FilterText(KeyFilter::BtPin, "12ab"), "12");
    EXPECT_EQ(FilterText(KeyFilter::BtName, QString("Ab C") + QChar(0x4E2D) + "!"), "AbC!");
    EXPECT_EQ(FilterText(KeyFilter::None, "a b"), "a b");

    const struct {
        ExitRange range;
        const char *typed;
        const char *left;
    } cases[] = {
        {{0, 255}, "300", "255"}, {{0, 255}, "", "0"},     {{0, 255}, "  ", "0"},  {{38, 400}, "20", "38"},
        {{38, 400}, "600", "400"}, {{}, "600", "600"},     {{0, 3.3, true}, "5", "3.3"},
        {{0, 3.3, true}, "1.65", "1.65"}, {{0, 500}, "499", "499"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ApplyExitRange(c.range, c.typed), c.left) << c.typed;
}
