/*
 * Tests the key-field codec and the edits applied on leaving a field. The print-stop field turns
 * stored dot counts into millimetres for display and typed millimetres back into dots. A text
 * field must read back unchanged through the ANSI code page.
 */
#include "BlockFieldCodec.h"
#include "CodePage.h"
#include "KeyFields.h"
#include "Ral2KeySettings.h"

#include <gtest/gtest.h>

TEST(Ral2KeyFields, ThePrintStopIsMillimetresOnScreenAndDotsOnTheWire)
{
    // 8 dots make a millimetre (5000 becomes 40000). Reading drops the fraction toward zero, so 15
    // dots (1.875) shows 1 and -12 dots (-1.5) shows -1.
    const KeyField field = {"txtPrintToStop", 208, KeyCodec::DotsWord, 2, KeyClassOf::Default, 2, KeyClassOf::One};
    const struct {
        QByteArray stored;
        const char *shown;
    } reads[] = {
        {QByteArray("\xF4\xFF", 2), "-1"}, // -12 dots
        {QByteArray("\x0F\x00", 2), "1"},  // 15 dots
        {QByteArray("\xB0\xFF", 2), "-10"},
        {QByteArray("\x00\x00", 2), "0"},
    };
    for (const auto &r : reads) {
        KeyControl control;
        ASSERT_TRUE(DecodeKeyValue(field, r.stored, control));
        EXPECT_EQ(control.texts.value(0), r.shown);
    }
    const struct {
        const char *typed;
        std::optional<QByteArray> written;
    } writes[] = {
        {"-10", QByteArray("\xB0\xFF", 2)},
        {"10", QByteArray("\x50\x00", 2)},
        {" 3 ", QByteArray("\x18\x00", 2)},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"5000", std::nullopt}, // 40000 dots: no 16-bit number
    };
    // Typed text is trimmed before scaling, so " 3 " gives 24 dots. Empty text, a bare minus, or a
    // value outside the signed 16-bit range yields no bytes.
    for (const auto &w : writes) {
        KeyControl control;
        control.texts = {w.typed};
        EXPECT_EQ(EncodeKeyValue(field, control), w.written) << w.typed;
    }
}

TEST(Ral2KeyFields, ThePrintStopAndAddressEditsWhenLeft)
{
    const struct {
        const char *typed;
        const char *left;
    } stops[] = {{"", "0"}, {"-", "0"}, {"11", "10"}, {"-25", "-10"}, {"-7", "-7"}};
    for (const auto &s : stops)
        EXPECT_EQ(Ral2KeySettings::PrintToStopAfterExit(s.typed), s.left) << s.typed;
    EXPECT_EQ(OctetAfterExit(" "), ""); // a blank octet is no 0: its address is refused or left alone
    EXPECT_EQ(OctetAfterExit("192"), "192");
}

TEST(Ral2KeyFields, ATextReadsBackAsItWasWrittenInTheCodePage)
{
    const KeyField field = {"cmbWifiSTA_WifiName", 124, KeyCodec::Text, 32, KeyClassOf::Default, 32, KeyClassOf::Default};
    // The global code page is restored at the end, so later tests see the original.
    const int before = AnsiCodePage();
    for (const auto &[codePage, text] : {std::pair{1252, QString::fromUtf8("Café")}, std::pair{936, QString::fromUtf8("办公室")}}) {
        SetAnsiCodePage(codePage);
        KeyControl written;
        written.texts = {text};
        const std::optional<QByteArray> bytes = EncodeKeyValue(field, written);
        ASSERT_TRUE(bytes.has_value());
        // Encoding fills the field's whole 32-byte width, whatever the text's length.
        EXPECT_EQ(bytes->size(), 32);
        KeyControl read;
        ASSERT_TRUE(DecodeKeyValue(field, *bytes, read));
        EXPECT_EQ(read.texts.value(0), text) << codePage;
    }
    SetAnsiCodePage(before);
}
