/*
 * Checks the console's helpers without any window. CreateSendByteArray turns a hex page into bytes
 * or refuses it whole. ReplaceConrolCode and GetCode map DPL placeholders through a ControlCodeSet
 * that FindControlCodeSet looks up by name. SetChangeCommand builds the set-change bytes,
 * PageTextToHex and PageHexToText convert a page between modes, and the Fit functions clamp typed
 * numbers.
 */
#include "CodePage.h"
#include "CommandConsole.h"

#include <QString>
#include <gtest/gtest.h>

namespace {
const ControlCodeSet &set(const char *name)
{
    const ControlCodeSet *found = FindControlCodeSet(name);
    EXPECT_NE(found, nullptr) << name;
    // Falling back to the first entry of ControlCodeSets keeps the caller from reading through
    // null, while the EXPECT above has already marked the test failed.
    return found != nullptr ? *found : ControlCodeSets[0];
}

QByteArray bytes(const char *hex)
{
    return QByteArray::fromHex(hex);
}
} // namespace

TEST(CommandConsole, HexPagesBecomeTheirBytesOrAreRefusedWhole)
{
    // Spaces, tabs, line breaks and commas all separate tokens. "0x" is taken only in lower case,
    // and a token of three digits is refused. A lone digit such as "a" becomes the byte 0a.
    // Without a DPL set "<STX>" is an ordinary bad token at index 0; with a set, placeholders also
    // split tokens, so "<STX>4C<CR>" needs no spaces.
    const struct {
        const char *page;
        const char *dplSet; // nullptr: not a DPL printer
        const char *bytes;  // hex; nullptr when refused
        // Counted from 0 over all tokens of the page, and -1 when the page is accepted.
        int badIndex;
        const char *badToken;
    } cases[] = {
        {"0x1B,0x40", nullptr, "1b40", -1, ""},
        {"1B 40\n0D 0A\n", nullptr, "1b400d0a", -1, ""},
        {"1b\t40\r\n,, 0d  ,a", nullptr, "1b400d0a", -1, ""},
        {"  \n ", nullptr, "", -1, ""},
        {"1B 4G 40", nullptr, nullptr, 1, "4G"},
        {"1B 40 123", nullptr, nullptr, 2, "123"},
        {"0x1B 0X40", nullptr, nullptr, 1, "0X40"},
        {"<STX> 4C <CR>", nullptr, nullptr, 0, "<STX>"},
        {"<STX> 4C <CR>", "standard", "024c0d", -1, ""},
        {"<STX>4C<CR>", "standard", "024c0d", -1, ""},
        {"<SOH><ESC><Count By>", "standard", "011b5e", -1, ""},
        {"<STX>4C<CR>", "alternate", "7e4c0d", -1, ""},
        {"<SOH><Count By>", "alternate", "5e40", -1, ""},
        {"<STX>4C<CR>", "alternate-2", "7e4c7c", -1, ""},
    };
    for (const auto &c : cases) {
        const SendByteArray parsed = CreateSendByteArray(c.page, c.dplSet ? &set(c.dplSet) : nullptr);
        EXPECT_EQ(parsed.Ok, c.bytes != nullptr) << c.page;
        EXPECT_EQ(parsed.Bytes, c.bytes ? bytes(c.bytes) : QByteArray()) << c.page; // nothing half-parsed
        EXPECT_EQ(parsed.BadIndex, c.badIndex) << c.page;
        EXPECT_EQ(parsed.BadToken, c.badToken) << c.page;
    }
    // The error text is the fixed prefix followed by the bad index and the bad token, joined by a
    // bar.
    EXPECT_EQ(CommandErrorText(CreateSendByteArray("1B 4G", nullptr)), "Command Error!1|4G");
}

TEST(CommandConsole, TextPlaceholdersTakeTheCodesOfTheSet)
{
    EXPECT_EQ(ReplaceConrolCode("<STX>L<CR>", set("standard")), QString("\x02L\r"));
    EXPECT_EQ(ToAnsi(ReplaceConrolCode("<STX>L<CR>", set("standard"))), bytes("024c0d"));
    // In the alternate set SOH, STX and Count By become the printable characters ^, ~ and @, while
    // CR and ESC keep their usual bytes.
    EXPECT_EQ(ReplaceConrolCode("<SOH><STX><CR><ESC><Count By>", set("alternate")), QString("^~\r\x1B@"));
    EXPECT_EQ(ReplaceConrolCode("a<CR>b<STX>", set("alternate-2")), "a|b~");
    // Placeholders match case-sensitively, so a lower-case name passes through unchanged.
    EXPECT_EQ(ReplaceConrolCode("<stx>", set("standard")), "<stx>");
    // GetCode gives the code as two upper-case hex digits, the same form the hex pages use.
    EXPECT_EQ(GetCode(set("alternate-2"), ControlCodeButton::Cr), "7C");
    EXPECT_EQ(GetCode(set("standard"), ControlCodeButton::Soh), "01");
}

TEST(CommandConsole, SetsAreKnownByTheirExactNames)
{
    EXPECT_EQ(FindControlCodeSet("alternate-2")->SetChangeByte, '2');
    EXPECT_EQ(FindControlCodeSet("alternate")->SetChangeByte, '1');
    EXPECT_EQ(FindControlCodeSet("standard")->SetChangeByte, 'S');
    // Names must match exactly: a different case, a missing hyphen or a trailing space finds
    // nothing.
    for (const char *unknown : {"", "Standard", "alternate2", "standard "})
        EXPECT_EQ(FindControlCodeSet(unknown), nullptr) << unknown;
}

TEST(CommandConsole, SetChangeStartsWithTheStxOfTheSetInForce)
{
    // The first byte is the STX of the set in force (02 for standard, 7e for both alternates). The
    // last byte is the SetChangeByte of the new set: '1' is 31, 'S' is 53 and '2' is 32. With no
    // set in force the first byte is 00.
    EXPECT_EQ(SetChangeCommand(&set("standard"), set("alternate")), bytes("024b63434331"));
    EXPECT_EQ(SetChangeCommand(&set("alternate"), set("standard")), bytes("7e4b63434353"));
    EXPECT_EQ(SetChangeCommand(&set("alternate-2"), set("alternate")), bytes("7e4b63434331"));
    EXPECT_EQ(SetChangeCommand(nullptr, set("alternate-2")), bytes("004b63434332"));
}

TEST(CommandConsole, PagesSwitchBetweenTextAndHexWithoutNulCharacters)
{
    // Each byte becomes two upper-case digits and a space, including a trailing space after the
    // last one.
    EXPECT_EQ(PageTextToHex("AB\r\nC"), "41 42 0D 0A 43 ");
    const struct {
        const char *hex;
        QString text;
    } cases[] = {
        {"41 42 0D 0A 43 ", "AB\r\nC"},
        {"  41   42  ", "AB"},
        {"41\n42\t43,44", "ABCD"},
        {"4G 0x41", "@A"}, // characters that are no hex digits count as 0
        {"", ""},
        {"00", QString(QChar(0))}, // a NUL the user wrote stays
    };
    for (const auto &c : cases)
        EXPECT_EQ(PageHexToText(c.hex), c.text) << c.hex;

    // Saving and restoring the ANSI code page keeps the change from reaching later tests. Only
    // EXPECTs lie between the save and the restore, so the restore always runs.
    const int saved = AnsiCodePage();
    SetAnsiCodePage(936);
    const QString chinese = QString::fromUtf8("打印机 OK");
    // Under code page 936 each of the three Chinese characters becomes two bytes and each ASCII
    // character one byte. The round trip gives the same text back.
    EXPECT_EQ(PageTextToHex(chinese), "B4 F2 D3 A1 BB FA 20 4F 4B ");
    EXPECT_EQ(PageHexToText(PageTextToHex(chinese)), chinese);
    SetAnsiCodePage(saved);
}

TEST(CommandConsole, NumberBoxesAreFittedWhenLeft)
{
    // FitLoopInterval raises anything under 100, an empty box included, to 100 and shows no upper
    // bound here. FitReadLength keeps values within 1 to 256, so 0 and empty become 1 and 300
    // becomes 256.
    const struct {
        const char *typed;
        const char *interval;
        const char *readLength;
    } cases[] = {
        {"50", "100", "50"}, {"300", "300", "256"}, {"", "100", "1"},     {"0", "100", "1"},
        {"100", "100", "100"}, {"256", "256", "256"}, {"999999", "999999", "256"}, {"12", "100", "12"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(FitLoopInterval(c.typed), c.interval) << c.typed;
        EXPECT_EQ(FitReadLength(c.typed), c.readLength) << c.typed;
    }
}
