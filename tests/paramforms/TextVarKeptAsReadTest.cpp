#include "AppPaths.h"
#include "TextVarDialogFixture.h"

#include <set>

namespace {
// Texts a printer may hold that the dialogs' controls cannot show: numbers
// outside their lists or ranges, words outside their tables, a code page no
// list names, a name and a PIN longer than their edits.
const std::map<std::string, std::string> HeldTexts = {
    {"dpi", "300"},
    {"version", "1.00.07"},
    {"ppl", "esc"},
    {"bt_mac", "00:11:22:33:44:55"},
    {"bt_name", "LongLabelName01"},
    {"bt_pwd", "12345"},
    {"sw_ribbon", "auto"},
    {"media_power_up", "feed"},
    {"reprint_after_error", "maybe"},
    {"media_sensor", "fold"},
    {"density", "23"},
    {"eth_dhcp", "off"},
    {"eth_ip", "192.168.0.33"},
    {"eth_mask", "255.255.255.0"},
    {"eth_gateway", "192.168.0.1"},
    {"eth_mac", "AA:BB:CC:DD:EE:FF"},
    {"heat_adj", "7"},
    {"speed", "9"},
    {"code_page", "9999"},
    {"com_baud", "4800"},
    {"com_wordlength", "9"},
    {"com_parity", "mark"},
    {"com_stopbits", "3"},
    {"print_mode", "rewind"},
    {"tear_off", "-130"},
    {"sensor_select", "both"},
    {"platenin_locat", "half"},
    {"stickers_times", "200"},
    {"tph_model", "99"},
    {"control_prefix", "\r\r"},
};

// Variables the dialogs read and never write, and those written only when
// their answer names an item.
const std::set<std::string> NotWrittenBack = {"dpi",           "version",   "bt_mac",        "eth_mac",
                                              "control_codes", "tph_model", "control_prefix"};
} // namespace

// A Set without edits gives back every variable it read as the printer held
// it, on every model path of both dialogs, wherever the control cannot show
// the text; no list, range or first item replaces it. A held text that no
// frame can carry is not given back: the control's value goes instead.
TEST_F(TextVarDialogTest, SetWithoutEditsGivesBackWhatThePrinterHeld)
{
    AppPaths.OemCo = "Label_QuilletPruvin"; // the head-type row
    ModelFeatureFlags.Perm0135000001 = 1;   // the anti-stick row
    const struct {
        DialogId id;
        const char *model;
        std::map<std::string, std::string> held;    // over HeldTexts
        std::map<std::string, std::string> written = {}; // what Set writes where it is not what was held
    } cases[] = {
        {DialogId::ParaSetQuv, "Model-Q103", {}},                        // Bluetooth, ribbon choice
        {DialogId::ParaSetQuv, "Model-Q101", {{"tear_off", "1-2"}}},     // no Bluetooth; no whole number
        {DialogId::ParaSetQuv, "Quv1", {}},                              // no ribbon choice
        {DialogId::ParaSetJolm, "Model-J200", {{"bt_pwd", "12"}}},       // a PIN Set refuses when typed
        {DialogId::ParaSetJolm, "Jolm3", {}},                            // no network or serial variables
        {DialogId::ParaSetJolm, "Vesk2",                                 // lengths of no whole millimetres
         {{"ppl", "zpl"}, {"print_width", "1230"}, {"print_height", "355"}, {"demo_star_y", "60"},
          {"demo_star_x", "-61"}}},
        {DialogId::ParaSetJolm, "Model-J106", {{"demo_star_x", "300"}}}, // beyond the second column offset
        {DialogId::ParaSetJolm, "Model-J107", {}},                       // a head type no item names
        {DialogId::ParaSetJolm, "Model-J101", {}},                       // a control prefix no item names
        {DialogId::ParaSetQuv, "Model-Q103", {{"heat_adj", "7\""}}, {{"heat_adj", "-50"}}}, // the list's first item
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.model);
        SelectModel(c.model);
        printer.WithState([](emulator::EmulatorState &state) { state.variables.clear(); });
        SetVariables(HeldTexts);
        SetVariables(c.held);
        std::map<std::string, std::string> before;
        printer.WithState([&](emulator::EmulatorState &state) { before = state.variables; });
        ClearExchanges();
        TextVarParamDialog *shown = OpenAfterPort(c.id);
        ASSERT_NE(shown, nullptr);
        const std::vector<std::string> asked = Sent("getval");
        const std::set<std::string> read(asked.begin(), asked.end());

        ClearExchanges();
        ClickSet(shown);
        std::map<std::string, std::string> after;
        printer.WithState([&](emulator::EmulatorState &state) { after = state.variables; });
        std::set<std::string> expected;
        for (const std::string &name : read)
            if (!NotWrittenBack.contains(name))
                expected.insert(name);
        std::set<std::string> written;
        for (const Exchange &exchange : Exchanges()) {
            if (exchange.verb != "setval" || !read.contains(exchange.name))
                continue; // the Quv name of a model without Bluetooth goes empty, unread
            written.insert(exchange.name);
            const auto other = c.written.find(exchange.name);
            EXPECT_EQ(after[exchange.name], other != c.written.end() ? other->second : before[exchange.name])
                << exchange.name;
        }
        EXPECT_EQ(written, expected);
    }
    EXPECT_TRUE(boxes.Boxes().isEmpty());
}
