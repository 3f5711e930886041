#include "KeyDialogFixture.h"
#include "KeyFieldExchange.h"
#include "KeyPackets.h"

#include "HiddenModes.h"

namespace {
QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (int value : values)
        out.append(static_cast<char>(value));
    return out;
}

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
    const struct {
        const char *what;
        KeyField field;
        QStringList items;
        QByteArray value;
        int index;          // shown item (-1: none)
        QStringList texts;  // shown edits
        QByteArray written; // Set without a change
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
        KeyControl control{c.items, -1, {}};
        EXPECT_TRUE(DecodeKeyValue(c.field, c.value, control));
        EXPECT_EQ(control.index, c.index);
        EXPECT_EQ(control.texts, c.texts);
        const std::optional<QByteArray> written = EncodeKeyValue(c.field, control);
        ASSERT_TRUE(written.has_value());
        EXPECT_EQ(*written, c.written);
    }
}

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
        KeyControl control{c.items, 1, {}};
        EXPECT_FALSE(DecodeKeyValue(c.field, c.value, control));
        EXPECT_EQ(control.index, 1); // unchanged
        control.index = -1;
        EXPECT_FALSE(EncodeKeyValue(c.field, control).has_value()); // nothing selected: nothing written
    }
    const struct {
        const char *what;
        KeyField field;
        QStringList texts;
    } unwritten[] = {
        {"a position that is no number", {"c", 208, KeyCodec::SignedWord, 2, KeyClassOf::One, 2}, {"abc"}},
        {"a position past 16 bits", {"c", 208, KeyCodec::OnesComplementWord, 2, KeyClassOf::One, 2}, {"40000"}},
        {"a blank octet", {"c", 101, KeyCodec::Octets, 4, KeyClassOf::One, 4}, {"10", " ", "1", "1"}},
    };
    for (const auto &c : unwritten) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(EncodeKeyValue(c.field, {{}, -1, c.texts}).has_value());
    }
}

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
    ASSERT_TRUE(OpenKeyPort());
    EXPECT_EQ(WriteKeyField(coverFeed, bytes({1, 0, 0, 0})), 0);
    CloseKeyPort();
    DebugModes.KeyClassDefault = 1;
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
