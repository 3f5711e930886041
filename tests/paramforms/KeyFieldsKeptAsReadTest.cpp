#include "DialogTestHelpers.h"
#include "Ral2DialogFixture.h"

#include "Dov3EKeyDialog.h"

#include <QCheckBox>
#include <QComboBox>

#include <map>

namespace {
// A text key's value as the printer keeps it: the text, zero bytes to its length.
std::string textKey(const std::string &text, std::size_t length)
{
    std::string value = text;
    value.resize(length, '\0');
    return value;
}

struct KeyDialogsTest : Ral2DialogTest {};
} // namespace

// A Set without edits gives every key back byte for byte, also where a
// control cannot show the stored value exactly: a number its list lacks, a
// position its unit rounds, a value outside the range a user may type, a
// check box for a byte other than 0 and 1, a text the code page cannot show,
// a text longer than its edit takes by typing.
TEST_F(KeyDialogsTest, ASetWithoutEditsGivesEveryKeyBackByteForByte)
{
    enum class Dialog { Ral2, Dov3E };
    const struct {
        const char *what;
        Dialog dialog;
        const char *model;
        std::map<int, std::string> keys; // each at the length it is written with
        std::vector<const char *> unshown; // lists that show no item for their value
        QString done;                      // the closing box
        const char *lastDo;
    } cases[] = {
        {"Ral2, the rich model",
         Dialog::Ral2,
         Rich,
         {{104, "Printer-0123"},
          {105, "1234"},
          {106, KeyBytes({3})},
          {206, KeyBytes({3})},
          {215, KeyBytes({5, 0, 0, 0})},
          {203, KeyBytes({20})},
          {202, KeyBytes({9})},
          {208, KeyBytes({0xF4, 0xFF})}, // -12 dots: "-1" mm
          {240, KeyBytes({3})},
          {120, KeyBytes({2})},
          {130, KeyBytes({0})},
          {132, KeyBytes({7})},
          {121, KeyBytes({1})},
          {124, textKey("Net\x81", 32)}, // 81: no character of code page 1252
          {125, textKey("secret-pw", 32)},
          {129, KeyBytes({192, 168, 1, 50})},
          {134, KeyBytes({255, 255, 255, 0})},
          {133, KeyBytes({192, 168, 1, 1})},
          {236, KeyBytes({2})},
          {131, KeyBytes({3})},
          {100, KeyBytes({0})},
          {101, KeyBytes({10, 0, 0, 5})},
          {102, KeyBytes({255, 0, 0, 0})},
          {103, KeyBytes({10, 0, 0, 1})},
          {113, KeyBytes({0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E})},
          {416, KeyBytes({200})},
          {322, KeyBytes({0xE7, 0x03})}}, // code page 999
         {"cmbDetectMode", "cmbBoxPosition", "cmbDensity", "cmbPrintSpeed", "cmbFinetuneHeatingTime", "cmbWSwitch",
          "cmbWifiAP_PwdNeeded", "cmbRepeatPrint", "cmbNetSwitch", "cmbReleasePaper", "cmbCodepage"},
         CommonText("_ParaSet_OK"),
         "reset_printer"},
        {"Ral2, the command-set model",
         Dialog::Ral2,
         CommandSetRow,
         {{206, KeyBytes({1})},
          {203, KeyBytes({8})},          // items 0..3
          {208, KeyBytes({0x64, 0x00})}, // 100 dots: "12" mm, outside -10..10
          {312, KeyBytes({5})}},         // CPCL: the list offers TSPL and ESC
         {"cmbDensity", "cmbProtocol"},
         CommonText("_ParaSet_OK"),
         "reset_printer"},
        {"Ral2, the language-row model as an access point",
         Dialog::Ral2,
         LanguageRow,
         {{206, KeyBytes({0})},
          {203, KeyBytes({0})}, // items 1..4
          {208, KeyBytes({0x07, 0x00})}, // 7 dots: "0" mm
          {120, KeyBytes({1})},
          {130, KeyBytes({0})},
          {132, KeyBytes({1})},
          {121, KeyBytes({0})},
          {122, textKey("Printer-AP", 32)},
          {123, textKey("ap-secret", 32)},
          {128, KeyBytes({192, 168, 4, 1})},
          {134, KeyBytes({255, 255, 0, 0})},
          {133, KeyBytes({192, 168, 4, 254})},
          {300, KeyBytes({5})}},
         {"cmbDensity", "cmbLanague"},
         CommonText("_ParaSet_OK"),
         "save_param_zone"},
        {"Dov3E, the C model",
         Dialog::Dov3E,
         "Dov3EC",
         {{203, KeyBytes({20})},
          {202, KeyBytes({4})},
          {108, KeyBytes({6})},
          {404, KeyBytes({4})},
          {414, KeyBytes({9})},
          {208, KeyBytes({0x96, 0x00})}, // 150: outside -99..99
          {236, KeyBytes({2})},
          {213, KeyBytes({2})},
          {206, KeyBytes({3})},
          {416, KeyBytes({200})},
          {238, KeyBytes({5, 0})}}, // below the learn length's 8
         {"cmbDensity", "cmbPrintSpeed", "cmbBaudRate", "cmbBuzzerSound", "cmbBackLight", "cmbRePrintSwitch",
          "cmbCutters", "cmbPaperMode", "cmbReleasePaper"},
         UiText("msgSRP"),
         "reset_printer"},
        {"Dov3E, the third model",
         Dialog::Dov3E,
         "Model-L613",
         {{203, KeyBytes({16})},
          {202, KeyBytes({11})},
          {108, KeyBytes({2})},
          {404, KeyBytes({1})},
          {414, KeyBytes({3})},
          {208, KeyBytes({0xFF, 0xFF})}}, // one's complement -0: "0"
         {"cmbDensity", "cmbPrintSpeed"},
         UiText("msgSRP"),
         "reset_printer"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        Select(c.model);
        printer.WithState([&](emulator::EmulatorState &s) {
            s.keys = c.keys;
            s.keys[147] = KeyBytes({0x10, 0x20, 0x30, 0x40, 0x50, 0xAB}); // read only
            s.keyAccesses.clear();
            s.frames.clear();
        });
        QDialog *shown = c.dialog == Dialog::Ral2
                             ? static_cast<QDialog *>(OpenKeyDialog<T_frmParaSet_Ral2>(DialogId::ParaSetRal2))
                             : static_cast<QDialog *>(OpenKeyDialog<T_frmParaSet_Dov3E>(DialogId::ParaSetDov3E));
        ASSERT_NE(shown, nullptr);
        for (const char *list : c.unshown)
            EXPECT_EQ(combo(shown, list)->currentIndex(), -1) << list;
        ScriptedBoxResponder done;
        done.AnswerOk();
        ClickSetAndWaitForDo(shown, c.lastDo);
        ASSERT_EQ(done.Boxes().size(), 1);
        EXPECT_EQ(done.Boxes()[0].text, c.done);

        // Every key went out with the bytes it was read from, and the printer
        // keeps what it had.
        std::map<int, std::string> written;
        for (const emulator::KeyAccess &set : SetKeys())
            written[set.key] = set.value;
        const emulator::EmulatorState state = State();
        for (const auto &[key, value] : c.keys) {
            EXPECT_EQ(written.count(key), 1u) << key;
            EXPECT_EQ(written[key], value) << key;
            EXPECT_EQ(state.keys.at(key), value) << key;
        }
        EXPECT_EQ(written.size(), c.keys.size());
    }
}
