/*
 * Checks the layer that turns a key's stored bytes into what a dialog control shows, and back
 * again. DecodeKeyValue fills a KeyControl's index or texts from the bytes read and reports
 * whether the control can show them. EncodeKeyValue then yields the bytes to write, or nothing.
 * While a control stays as read, the encoding returns those same bytes, cut or zero-padded to the
 * field's write length; only a change by the user, or a cleared read record, brings in the codec's
 * own encoding. The last test goes through the emulated printer, reading under injected faults and
 * then writing with class bytes taken from the field and the hidden modes.
 */
#include "KeyDialogFixture.h"
#include "KeyFieldExchange.h"
#include "KeyPackets.h"

#include "HiddenModes.h"

#include <functional>

namespace {
// Each int is narrowed to one char, so 0xFF and 255 both become the byte FF.
QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (int value : values)
        out.append(static_cast<char>(value));
    return out;
}

// Items run from first to last inclusive, so numbers(4, 7) gives "4" to "7", and index 2 is "6".
QStringList numbers(int first, int last)
{
    QStringList items;
    for (int i = first; i <= last; ++i)
        items << QString::number(i);
    return items;
}
} // namespace

TEST(KeyFields, EachCodecShowsTheValueAndWritesItBack)
{
    const QStringList onOff = {"1=On", "0=Off"};
    // In the KeyField initialisers, the sixth value is the write length that the as-read check
    // uses. The text row reads up to 12 bytes but writes 6, and the 32-bit row reads one byte and
    // writes four.
    const struct {
        const char *what;
        KeyField field;
        QStringList items;
        QByteArray value;
        int index;          // shown item (-1: none)
        QStringList texts;  // shown edits
        QByteArray written; // the control's own encoding of what it shows
    } cases[] = {
        {"number in a list", {"c", 203, KeyCodec::ComboNumber}, numbers(4, 7), bytes({6}), 2, {}, bytes({6})},
        {"item index", {"c", 108, KeyCodec::ItemIndex}, numbers(0, 5), bytes({5}), 5, {}, bytes({5})},
        {"item index written as 32 bits", {"c", 215, KeyCodec::ItemIndex, 1, KeyClassOf::One, 4}, {"a", "b"},
         bytes({1}), 1, {}, bytes({1, 0, 0, 0})},
        {"speed offset", {"c", 202, KeyCodec::SpeedOffset, 1, KeyClassOf::One, 1, KeyClassOf::One, {5}},
         numbers(5, 10), bytes({7}), 2, {}, bytes({7})},
        {"name=value list", {"c", 236, KeyCodec::NameValue}, onOff, bytes({0}), 1, {}, bytes({0})},
        {"mapped values", {"c", 206, KeyCodec::MappedValues, 1, KeyClassOf::One, 1, KeyClassOf::One, {0, 2, 1}},
         {"a", "b", "c"}, bytes({1}), 2, {}, bytes({1})},
        {"inverted check, 0", {"c", 106, KeyCodec::InvertedCheck}, {}, bytes({0}), 1, {}, bytes({0})},
        {"inverted check, other", {"c", 106, KeyCodec::InvertedCheck}, {}, bytes({3}), 0, {}, bytes({1})},
        {"octets", {"c", 101, KeyCodec::Octets, 4, KeyClassOf::One, 4}, {}, bytes({192, 168, 1, 10}), -1,
         {"192", "168", "1", "10"}, bytes({192, 168, 1, 10})},
        {"MAC", {"c", 113, KeyCodec::Mac, 6, KeyClassOf::One, 6}, {}, bytes({0, 0x1A, 0x2B, 0xFF, 9, 0xA0}), -1,
         {"00", "1A", "2B", "FF", "09", "A0"}, bytes({0, 0x1A, 0x2B, 0xFF, 9, 0xA0})},
        {"text", {"c", 104, KeyCodec::Text, 12, KeyClassOf::One, 6}, {}, QByteArray("PRN\0\0", 5), -1, {"PRN"},
         QByteArray("PRN\0\0\0", 6)},
        {"signed word", {"c", 208, KeyCodec::SignedWord, 2, KeyClassOf::One, 2}, {}, bytes({0xFB, 0xFF}), -1,
         {"-5"}, bytes({0xFB, 0xFF})},
        {"one's complement word, negative", {"c", 208, KeyCodec::OnesComplementWord, 2, KeyClassOf::One, 2}, {},
         bytes({0xFA, 0xFF}), -1, {"-5"}, bytes({0xFA, 0xFF})},
        {"one's complement word, below 100", {"c", 208, KeyCodec::OnesComplementWord, 2, KeyClassOf::One, 2}, {},
         bytes({99, 0}), -1, {"99"}, bytes({99, 0})},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        KeyControl control;
        control.items = c.items;
        // Worked rows: mapped values {0, 2, 1} find stored 1 at position 2. Offset 5 turns stored
        // 7 into item 2 of "5".."10". The inverted check shows 0 as checked (index 1) and anything
        // else as unchecked (index 0).
        EXPECT_TRUE(DecodeKeyValue(c.field, c.value, control));
        EXPECT_EQ(control.index, c.index);
        EXPECT_EQ(control.texts, c.texts);
        // Left as read: the bytes read, to the write's length.
        EXPECT_EQ(EncodeKeyValue(c.field, control),
                  c.value.left(c.field.writeLength).leftJustified(c.field.writeLength, '\0'));
        // Chosen by the user: the codec's encoding.
        control.read.reset();
        // With the read record cleared, the control counts as chosen by the user. An inverted
        // check read as 3 now writes 1, and "PRN" is zero-padded to the write length of 6.
        const std::optional<QByteArray> written = EncodeKeyValue(c.field, control);
        ASSERT_TRUE(written.has_value());
        EXPECT_EQ(*written, c.written);
    }
}

// Each row reads one field into a control, may change it as a user would, and encodes with a
// possibly different field. A control whose shown value is unchanged returns the bytes it was read
// from.
TEST(KeyFields, AControlLeftAsReadGivesBackItsBytesAndAChangedOneItsOwn)
{
    // Stored in dots and shown in millimetres at 8 dots each: -12 dots shows as -1, and typing -2
    // writes -16, which is F0 FF little-endian.
    const KeyField printStop{"c", 208, KeyCodec::DotsWord, 2, KeyClassOf::One, 2};
    // Here FF FF is 65535 less 65535, shown as 0. Left alone, it still goes back as FF FF rather
    // than as a plain zero.
    const KeyField position{"c", 208, KeyCodec::OnesComplementWord, 2, KeyClassOf::One, 2};
    const KeyField density{"c", 203, KeyCodec::ComboNumber};
    const KeyField pairing{"c", 106, KeyCodec::InvertedCheck};
    // Reads one byte and writes four, so stored 5, which neither "a" nor "b" shows, goes back as
    // 05 00 00 00.
    const KeyField coverFeed{"c", 215, KeyCodec::ItemIndex, 1, KeyClassOf::One, 4};
    // Reads six bytes but writes four, so "123456" left as read goes out cut to "1234".
    const KeyField pin{"c", 105, KeyCodec::Text, 6, KeyClassOf::One, 4};
    const KeyField stationSsid{"c", 124, KeyCodec::Text, 32, KeyClassOf::One, 32};
    const KeyField accessPointSsid{"c", 122, KeyCodec::Text, 32, KeyClassOf::One, 32};
    const struct {
        const char *what;
        KeyField read;  // the field read into the control
        KeyField write; // the field written from it
        QStringList items;
        QByteArray value;
        std::function<void(KeyControl &)> change; // what the user did
        std::optional<QByteArray> written;
    } cases[] = {
        {"-12 dots shown as -1 mm", printStop, printStop, {}, bytes({0xF4, 0xFF}), {}, bytes({0xF4, 0xFF})},
        {"-1 mm typed again", printStop, printStop, {}, bytes({0xF4, 0xFF}), [](KeyControl &c) { c.texts = {"-1"}; },
         bytes({0xF4, 0xFF})},
        {"-2 mm typed", printStop, printStop, {}, bytes({0xF4, 0xFF}), [](KeyControl &c) { c.texts = {"-2"}; },
         bytes({0xF0, 0xFF})},
        {"FF FF shown as 0", position, position, {}, bytes({0xFF, 0xFF}), {}, bytes({0xFF, 0xFF})},
        {"a density no item shows", density, density, numbers(0, 15), bytes({20}), {}, bytes({20})},
        {"a density chosen instead", density, density, numbers(0, 15), bytes({20}),
         [](KeyControl &c) { c.index = 3; }, bytes({3})},
        {"pairing 3 shown unchecked", pairing, pairing, {}, bytes({3}), {}, bytes({3})},
        {"pairing checked", pairing, pairing, {}, bytes({3}), [](KeyControl &c) { c.index = 1; }, bytes({0})},
        {"a cover feed no item shows, written wider", coverFeed, coverFeed, {"a", "b"}, bytes({5}), {},
         bytes({5, 0, 0, 0})},
        {"a text the code page cannot show", stationSsid, stationSsid, {}, QByteArray("Net\x81"), {},
         QByteArray("Net\x81").leftJustified(32, '\0')},
        {"a text with blanks left alone", stationSsid, stationSsid, {}, QByteArray(" Net "), {},
         QByteArray(" Net ").leftJustified(32, '\0')},
        {"a text with blanks retyped", stationSsid, stationSsid, {}, QByteArray("Net"),
         [](KeyControl &c) { c.texts = {" Net "}; }, QByteArray("Net").leftJustified(32, '\0')},
        {"a text read for another key", accessPointSsid, stationSsid, {}, QByteArray("Net"), {},
         QByteArray("Net").leftJustified(32, '\0')},
        {"a PIN longer than the write", pin, pin, {}, QByteArray("123456"), {}, QByteArray("1234")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        KeyControl control;
        control.items = c.items;
        // The decode result is ignored on purpose. Rows such as the unlisted density 20 depend on
        // the read bytes surviving even when no item shows them.
        DecodeKeyValue(c.read, c.value, control);
        if (c.change)
            c.change(control);
        // Retyping the text already shown counts as no change, as the "-1" row shows. Blanks typed
        // around a text are not written, so " Net " over a read "Net" goes out as "Net".
        EXPECT_EQ(EncodeKeyValue(c.write, control), c.written);
    }

    // A key that did not answer stays as it is until the user fills its control.
    KeyControl ssid;
    ssid.texts = {QString()};
    // Once the key is noted as unanswered, an empty edit counts as kept as read and encoding
    // yields nothing, so no set goes out for that key. Any typed text ends that state and is
    // written zero-padded to 32 bytes.
    NoteKeyUnanswered(stationSsid, ssid);
    EXPECT_TRUE(KeptAsRead(stationSsid, ssid));
    EXPECT_EQ(EncodeKeyValue(stationSsid, ssid), std::nullopt);
    ssid.texts = {"Attic"};
    EXPECT_FALSE(KeptAsRead(stationSsid, ssid));
    EXPECT_EQ(EncodeKeyValue(stationSsid, ssid), QByteArray("Attic").leftJustified(32, '\0'));
}

// Numbers the controls take or the printer sends are scaled and offset in
// 64 bits: no value of an edit or of four reply bytes can overflow.
TEST(KeyFields, NumbersAtTheEdgesOfTheirRanges)
{
    const KeyField printStop{"c", 208, KeyCodec::DotsWord, 2, KeyClassOf::One, 2};
    const KeyField position{"c", 208, KeyCodec::OnesComplementWord, 2, KeyClassOf::One, 2};
    // A signed word takes -32768..32767 as typed. 32768, and 4294967295 (-1 if cut to 32 bits),
    // are refused rather than wrapped.
    const KeyField word{"c", 238, KeyCodec::SignedWord, 2, KeyClassOf::One, 2};
    const struct {
        KeyField field;
        const char *typed;
        std::optional<QByteArray> written;
    } typed[] = {
        {printStop, "4095", bytes({0xF8, 0x7F})},   // 32760 dots
        {printStop, "4096", std::nullopt},          // 32768 dots: past 16 bits
        {printStop, "-4096", bytes({0x00, 0x80})},  // -32768 dots
        {printStop, "-4097", std::nullopt},
        {printStop, "268435455", std::nullopt},
        {printStop, "268435456", std::nullopt},     // x 8 is 2^31
        {printStop, "536870912", std::nullopt},     // x 8 is 2^32, 0 in 32 bits
        {printStop, "536870913", std::nullopt},     // x 8 is 8 in 32 bits
        {printStop, "-536870912", std::nullopt},
        {printStop, "9223372036854775807", std::nullopt},
        {printStop, "-9223372036854775808", std::nullopt},
        {position, "-32768", bytes({0xFF, 0x7F})},  // 65535 - 32768
        {position, "-32769", std::nullopt},
        {position, "32767", bytes({0xFF, 0x7F})},
        {position, "4294967296", std::nullopt},     // 0 in 32 bits
        {word, "-32768", bytes({0x00, 0x80})},
        {word, "32768", std::nullopt},
        {word, "4294967295", std::nullopt},         // -1 in 32 bits
    };
    // Each text is encoded from scratch, with no read record. For example, 4096 mm is 32768 dots,
    // one past the signed 16-bit maximum, so nothing is written.
    for (const auto &t : typed) {
        KeyControl control;
        control.texts = {t.typed};
        EXPECT_EQ(EncodeKeyValue(t.field, control), t.written) << t.typed;
    }

    // Four-byte reads are little-endian. Stored 7 less the offset 5 is item 2; stored 4 gives -1,
    // below the list.
    const KeyField speed{"c", 202, KeyCodec::SpeedOffset, 4, KeyClassOf::One, 4, KeyClassOf::One, {5}};
    const KeyField index{"c", 108, KeyCodec::ItemIndex, 4, KeyClassOf::One, 4};
    const struct {
        KeyField field;
        QByteArray value;
        int index; // -1: no item shows it
    } stored[] = {
        {speed, bytes({7, 0, 0, 0}), 2},
        {speed, bytes({4, 0, 0, 0}), -1},
        {speed, bytes({0, 0, 0, 0x80}), -1},       // 2^31 - 5 would overflow in 32 bits
        {speed, bytes({4, 0, 0, 0x80}), -1},
        {speed, bytes({0xFF, 0xFF, 0xFF, 0xFF}), -1},
        {speed, bytes({5, 0, 0, 1}), -1},          // 2^24: far past the list
        {index, bytes({0xFF, 0xFF, 0xFF, 0xFF}), -1}, // -1 in 32 bits
        {index, bytes({0, 0, 0, 0x80}), -1},
        {index, bytes({5, 0, 0, 0}), 5},
    };
    for (const auto &s : stored) {
        KeyControl control;
        control.items = numbers(0, 5);
        // Decode returns true exactly when an item shows the value. A failed decode leaves the
        // fresh control's index at -1.
        EXPECT_EQ(DecodeKeyValue(s.field, s.value, control), s.index >= 0) << s.value.toHex().toStdString();
        EXPECT_EQ(control.index, s.index) << s.value.toHex().toStdString();
    }
}

// Values no item shows leave the control as it was, and a list with nothing selected or an edit
// the codec cannot parse writes nothing.
TEST(KeyFields, ValuesNoItemShowsAndControlsWithNothingToWrite)
{
    const struct {
        const char *what;
        KeyField field;
        QStringList items;
        QByteArray value;
    } unshown[] = {
        {"number not listed", {"c", 203, KeyCodec::ComboNumber}, numbers(4, 7), bytes({9})},
        {"index past the list", {"c", 108, KeyCodec::ItemIndex}, numbers(0, 5), bytes({6})},
        {"speed below the list", {"c", 202, KeyCodec::SpeedOffset, 1, KeyClassOf::One, 1, KeyClassOf::One, {5}},
         numbers(5, 10), bytes({4})},
        {"name not listed", {"c", 236, KeyCodec::NameValue}, {"1=On", "0=Off"}, bytes({2})},
        {"value not mapped", {"c", 206, KeyCodec::MappedValues, 1, KeyClassOf::One, 1, KeyClassOf::One, {0, 2, 1}},
         {"a", "b", "c"}, bytes({3})},
    };
    for (const auto &c : unshown) {
        SCOPED_TRACE(c.what);
        KeyControl control;
        control.items = c.items;
        // Index 1 is set first, so the check can tell that a failed decode leaves the selection
        // alone.
        control.index = 1;
        EXPECT_FALSE(DecodeKeyValue(c.field, c.value, control));
        EXPECT_EQ(control.index, 1); // unchanged
        control.index = -1;
        EXPECT_FALSE(EncodeKeyValue(c.field, control).has_value()); // nothing selected: nothing written
    }
    // Octets must be plain decimals from 0 to 255 in all four edits. A blank, 256, "1a" or "-1" in
    // any one of them refuses the whole address.
    const struct {
        const char *what;
        KeyField field;
        QStringList texts;
    } unwritten[] = {
        {"a position that is no number", {"c", 208, KeyCodec::SignedWord, 2, KeyClassOf::One, 2}, {"abc"}},
        {"a position past 16 bits", {"c", 208, KeyCodec::OnesComplementWord, 2, KeyClassOf::One, 2}, {"40000"}},
        {"a blank octet", {"c", 101, KeyCodec::Octets, 4, KeyClassOf::One, 4}, {"10", " ", "1", "1"}},
        {"an octet above 255", {"c", 101, KeyCodec::Octets, 4, KeyClassOf::One, 4}, {"10", "256", "1", "1"}},
        {"an octet that is no number", {"c", 101, KeyCodec::Octets, 4, KeyClassOf::One, 4}, {"1a", "0", "1", "1"}},
        {"a negative octet", {"c", 101, KeyCodec::Octets, 4, KeyClassOf::One, 4}, {"-1", "0", "1", "1"}},
    };
    for (const auto &c : unwritten) {
        SCOPED_TRACE(c.what);
        KeyControl control;
        control.texts = c.texts;
        EXPECT_FALSE(EncodeKeyValue(c.field, control).has_value());
    }
}

// Reads go through the emulated printer's key layer, with one fault per row. A silent printer
// gives result 0, a connection closed on the read gives -1, and IsWhole is true only for the rows
// without a fault.
TEST_F(KeyDialogTest, KeyFieldsReadAndWriteThroughTheKeyLayer)
{
    StoreKey(203, "\x08");
    StoreKey(208, "\xFB\xFF");
    StoreKey(101, "\xC0\xA8\x01\x0A");
    StoreKey(104, std::string("PRN\0\0", 5));
    const struct {
        const char *what;
        KeyField field;
        std::optional<emulator::KeyFault> fault;
        int result;
        QByteArray value;
        bool whole;
    } cases[] = {
        {"a byte", {"c", 203, KeyCodec::ItemIndex}, {}, 1, bytes({8}), true},
        {"a word", {"c", 208, KeyCodec::SignedWord, 2}, {}, 2, bytes({0xFB, 0xFF}), true},
        {"a word cut short", {"c", 208, KeyCodec::SignedWord, 2}, emulator::KeyFault::WrongLength, 1, bytes({0xFB}),
         false},
        {"four bytes", {"c", 101, KeyCodec::Octets, 4}, {}, 4, bytes({192, 168, 1, 10}), true},
        {"four bytes cut short", {"c", 101, KeyCodec::Octets, 4}, emulator::KeyFault::WrongLength, 0,
         bytes({192, 168, 1, 0}), false},
        {"a text", {"c", 104, KeyCodec::Text, 12}, {}, 3, "PRN", true},
        {"silence", {"c", 203, KeyCodec::ItemIndex}, emulator::KeyFault::Silent, 0, {}, false},
        {"a connection closed on the read", {"c", 208, KeyCodec::SignedWord, 2}, emulator::KeyFault::DropOnRead, -1,
         {}, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        printer.WithState([&](emulator::EmulatorState &s) {
            // Faults are cleared first, so each row sees only its own, injected for its key alone.
            s.keyFaults.byKey.clear();
            if (c.fault)
                s.keyFaults.byKey[c.field.key] = *c.fault;
        });
        const KeyReply reply = ReadKeyField(c.field);
        EXPECT_EQ(reply.result, c.result);
        EXPECT_EQ(reply.value, c.value);
        EXPECT_EQ(reply.IsWhole(c.field), c.whole);
    }

    // Class bytes as the field says, the default one as the hidden modes stand.
    DebugModes.KeyClassDefault = 0;
    const KeyField coverFeed{"c", 215, KeyCodec::ItemIndex, 1, KeyClassOf::One, 4, KeyClassOf::Default};
    ReadKeyField(coverFeed);
    // The write needs the key port opened first. The port is closed again before the default class
    // goes back to 1.
    ASSERT_TRUE(OpenKeyPort());
    EXPECT_EQ(WriteKeyField(coverFeed, bytes({1, 0, 0, 0})), 0);
    CloseKeyPort();
    DebugModes.KeyClassDefault = 1;
    // Waits up to 5000 ms for the emulator to store key 215 before inspecting the accesses. The
    // getkey is then the second-to-last access, and the single set follows it.
    ASSERT_TRUE(printer.WaitForState([](const emulator::EmulatorState &s) { return s.keys.count(215) != 0; }, 5000));
    const emulator::KeyAccess read = State().keyAccesses.at(State().keyAccesses.size() - 2);
    EXPECT_EQ(read.verb, "getkey");
    EXPECT_EQ(read.keyClass, 1);
    const std::vector<emulator::KeyAccess> sets = SetKeys();
    ASSERT_EQ(sets.size(), 1u);
    EXPECT_EQ(sets[0].keyClass, 0);
    EXPECT_EQ(sets[0].length, 4);
    EXPECT_EQ(sets[0].value, std::string("\x01\0\0\0", 4));
}
