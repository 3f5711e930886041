/*
 * Tests the Jolm parameter dialog against the emulated text-variable printer. Each test picks a
 * model and seeds the printer from JolmPrinter, overriding single entries. It opens the dialog the
 * way the main window does, with the port opened first, then checks which getval reads, setval
 * writes, dpl lines and do commands travel, in what order, and how long each wait lasts. The
 * dialog reads dpi when it is made and the rest after it is shown. Set writes the values back,
 * then sends do save_param and do reset_printer. TestClock records the event-loop pumps and
 * sleeps; boxes records message boxes, which stay empty unless a read fails.
 */
#include "HiddenModes.h"
#include "JolmParamDialog.h"
#include "TestClock.h"
#include "TextVarDialogFixture.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QTimer>

#include <algorithm>
#include <set>

namespace {
// One answer for every variable any tested model reads. Tests override single entries (ppl, speed,
// density, tph_model, control_prefix) before seeding.
const std::map<std::string, std::string> JolmPrinter = {
    {"dpi", "300"},
    {"ppl", "tsc"},
    {"version", "2.10"},
    {"bt_mac", "00:11:22:33:44:55"},
    {"bt_name", "Jolm"},
    {"bt_pwd", "4321"},
    {"media_power_up", "learn"},
    {"sw_ribbon", "off"},
    {"reprint_after_error", "on"},
    {"media_sensor", "gap"},
    {"density", "12"},
    {"eth_dhcp", "on"},
    {"eth_ip", "10.0.0.5"},
    {"eth_mask", "255.0.0.0"},
    {"eth_gateway", "10.0.0.1"},
    {"eth_mac", "AA:BB:CC:DD:EE:FF"},
    {"heat_adj", "-5"},
    {"speed", "4"},
    {"code_page", "1252"},
    {"com_baud", "9600"},
    {"com_wordlength", "8"},
    {"com_stopbits", "1"},
    {"com_parity", "none"},
    {"print_mode", "tear"},
    {"tear_off", "15"},
    {"sensor_select", "reflective"},
    {"platenin_enter_pause", "on"},
    {"print_width", "1227"},
    {"print_height", "354"},
    {"demo_star_y", "59"},
    {"demo_star_x", "-59"},
    {"control_codes", "alternate"},
    {"stickers_times", "3"},
};
} // namespace

struct JolmDialogTest : TextVarDialogTest {
    // The main window opens the port before it makes the dialog, which asks
    // for the resolution at once.
    T_frmParaSet_Jolm *OpenJolm()
    {
        // The constructor reads dpi over this port at once, so the port must be open before the
        // factory makes the dialog.
        EXPECT_EQ(TsplPortOpen(CurrentPrinter.CurrentPort), 0);
        // The cast yields null if the factory returns another class, which callers catch with
        // ASSERT_NE.
        return dynamic_cast<T_frmParaSet_Jolm *>(Open(DialogId::ParaSetJolm));
    }
};

TEST_F(JolmDialogTest, Vesk2InDplWritesLengthsInDotsAndTheTearOffAsADplLine)
{
    SelectModel("Vesk2");
    auto variables = JolmPrinter;
    variables["ppl"] = "dpl";
    SetVariables(variables);
    TestClock clock(100);
    T_frmParaSet_Jolm *jolm = OpenJolm();
    ASSERT_NE(jolm, nullptr);
    const int readWaits = static_cast<int>(clock.Pumps().size());
    // Lengths show in millimetres from the stored dots at the 300 dpi read: 1227 dots is 103.9 mm,
    // shown as 104; 354 dots is 29.97 mm, shown as 30; -59 dots shows as -5.
    EXPECT_EQ(jolm->findChild<QLineEdit *>("txtZPrintWidth")->text(), "104");
    EXPECT_EQ(jolm->findChild<QLineEdit *>("txtZPrintHeight")->text(), "30");
    EXPECT_EQ(jolm->findChild<QLineEdit *>("txtDColumnOffset")->text(), "-5");
    EXPECT_EQ(jolm->findChild<QComboBox *>("cmbProtocol")->currentText(), "DPL");
    EXPECT_EQ(jolm->findChild<QLabel *>("Label3")->text(), "(-240~240)dots");
    EXPECT_TRUE(jolm->findChild<QWidget *>("btnSave")->isVisibleTo(jolm));

    jolm->findChild<QLineEdit *>("txtDRowOffset")->setText("20"); // held to 15 mm
    ClearExchanges();
    ClickSet(jolm);
    const std::vector<std::string> setvals = Sent("setval");
    EXPECT_TRUE(contains(setvals, "ppl=dpl"));
    EXPECT_TRUE(contains(setvals, "print_width=1227"));
    EXPECT_TRUE(contains(setvals, "print_height=354"));
    // 20 held to 15 mm, at 300 dpi, is 15 * 300 / 25.4 = 177.2 dots, written as 177.
    EXPECT_TRUE(contains(setvals, "demo_star_y=177"));
    EXPECT_TRUE(contains(setvals, "demo_star_x=-59"));
    EXPECT_TRUE(contains(setvals, "media_power_up=learn"));
    // No tear_off setval goes for this model; the tear-off travels in the single dpl frame checked
    // next.
    EXPECT_FALSE(std::any_of(setvals.begin(), setvals.end(), [](const std::string &s) { return s.rfind("tear_off", 0) == 0; }));
    EXPECT_EQ(Sent("dpl"), std::vector<std::string>{"=~KcPJ+15"});

    // In order: the lengths, the logic area on a connection of its own, the
    // offsets, ..., the DPL line; then save, and the restart.
    std::vector<std::string> order;
    // Keeps only the do and dpl frames plus two marker setvals, so the order check ignores the
    // other writes between them.
    for (const Exchange &exchange : Exchanges())
        if (exchange.verb == "do" || exchange.verb == "dpl" || exchange.name == "print_height" ||
            exchange.name == "demo_star_y")
            order.push_back(exchange.verb + " " + exchange.name);
    EXPECT_EQ(order, (std::vector<std::string>{"setval print_height", "do demo_logic_area", "setval demo_star_y",
                                               "dpl ", "do save_param", "do reset_printer"}));
    // The DPL answer is awaited 100 ms, the saving in the printer 1000 ms (in
    // the event loop, until more than that has passed).
    EXPECT_EQ(clock.Pumps().mid(readWaits), (QList<int>{100 + 1, 1000 + 1}));
    EXPECT_TRUE(boxes.Boxes().isEmpty());
}

// Every variable read and written, in order, for a model with the network
// and serial variables and for the one without; the resolution is read when
// the dialog is made (100 ms), every other getval waits 100 ms in the event
// loop, and Set waits 1000 ms after do "save_param" (waits in the event loop
// end once more than their time has passed: 101 and 1001 asked of the clock).
TEST_F(JolmDialogTest, JolmReadsAndWritesWhatTheModelHasInItsOrder)
{
    using Names = std::vector<std::string>;
    // For each model, reads lists every getval in order and writes lists every write as Writes
    // reports it; ppl is read three times, and the model without network and serial port has none
    // of the eth_ or com_ variables.
    const struct {
        const char *model;
        Names reads;
        Names writes;
    } cases[] = {
        {"Model-J200",
         {"dpi", "ppl", "ppl", "version", "bt_mac", "bt_name", "bt_pwd", "media_power_up", "sw_ribbon",
          "reprint_after_error", "media_sensor", "density", "eth_dhcp", "eth_ip", "eth_mask", "eth_gateway",
          "heat_adj", "speed", "ppl", "code_page", "com_baud", "com_wordlength", "com_stopbits", "com_parity",
          "print_mode", "tear_off", "sensor_select", "platenin_enter_pause"},
         {"ppl=tsc", "bt_name=Jolm", "bt_pwd=4321", "media_power_up=learn", "sw_ribbon=off",
          "reprint_after_error=on", "code_page=1252", "media_sensor=gap", "density=12", "do demo_logic_area",
          "eth_dhcp=on", "heat_adj=-5", "speed=3", "com_baud=9600", "com_wordlength=8", "com_stopbits=1",
          "com_parity=none", "sensor_select=reflective", "platenin_enter_pause=on", "print_mode=tear",
          "tear_off=15", "do save_param", "do reset_printer"}},
        {"Jolm3", // no network and no serial port
         {"dpi", "ppl", "ppl", "version", "bt_mac", "bt_name", "bt_pwd", "media_power_up", "sw_ribbon",
          "reprint_after_error", "media_sensor", "density", "heat_adj", "speed", "ppl", "code_page", "print_mode",
          "tear_off", "sensor_select", "platenin_enter_pause"},
         {"ppl=tsc", "bt_name=Jolm", "bt_pwd=4321", "media_power_up=learn", "sw_ribbon=off",
          "reprint_after_error=on", "code_page=1252", "media_sensor=gap", "density=12", "do demo_logic_area",
          "heat_adj=-5", "speed=3", "sensor_select=reflective", "platenin_enter_pause=on", "print_mode=tear",
          "tear_off=15", "do save_param", "do reset_printer"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.model);
        SelectModel(c.model);
        SetVariables(JolmPrinter);
        // Replaces speed 4 from JolmPrinter, so the value read is written back unchanged as
        // speed=3.
        SetVariables({{"speed", "3"}}); // within the 2 ... 3 of these models
        ClearExchanges();
        TestClock clock(100);
        T_frmParaSet_Jolm *jolm = OpenJolm();
        ASSERT_NE(jolm, nullptr);
        EXPECT_EQ(Sent("getval"), c.reads);
        // The one 100 ms sleep is the dpi read in the constructor; it does not appear among the
        // pumps.
        EXPECT_EQ(clock.Sleeps(), QList<int>{100});
        // One 101 ms pump for each getval but dpi: Model-J200's 28 reads give 27 pumps, Jolm3's 20
        // give 19.
        const QList<int> readWaits(static_cast<int>(c.reads.size()) - 1, 100 + 1);
        EXPECT_EQ(clock.Pumps(), readWaits);

        ClearExchanges();
        ClickSet(jolm);
        // Of the network variables only eth_dhcp is written here, and do demo_logic_area falls
        // between density and the rest.
        EXPECT_EQ(Writes(), c.writes);
        // Set reads nothing back from the printer.
        EXPECT_EQ(Sent("getval"), Names());
        // Set adds exactly one pump, the 1001 ms wait after do save_param.
        EXPECT_EQ(clock.Pumps(), readWaits + QList<int>{1000 + 1});
        EXPECT_EQ(clock.Sleeps(), QList<int>{100});
    }
    EXPECT_TRUE(boxes.Boxes().isEmpty());
}

// Timer A reads 10 ms after the show, timer B clears the status line 5000 ms
// after a read, and tmA brings the dialog to the front 50 ms after the show
// (2000 ms in developer mode).
TEST_F(JolmDialogTest, ItsTimersHaveTheirIntervals)
{
    SetVariables(JolmPrinter);
    // The destructor restores normal mode even when an ASSERT leaves the test early, so later
    // tests never run in developer mode.
    struct NormalModeAfter {
        ~NormalModeAfter() { DebugModes.DebugMode = false; }
    } normalModeAfter;
    for (const bool developer : {false, true}) {
        SCOPED_TRACE(developer ? "developer mode" : "normal");
        DebugModes.DebugMode = developer;
        ClearExchanges();
        EXPECT_EQ(TsplPortOpen(CurrentPrinter.CurrentPort), 0);
        // Made through the factory directly rather than through OpenJolm, so the timers can be
        // checked before the dialog is shown.
        dialog.reset(ProgramDialogFactory::Make(DialogId::ParaSetJolm, nullptr, {}));
        auto *jolm = dynamic_cast<T_frmParaSet_Jolm *>(dialog.get());
        ASSERT_NE(jolm, nullptr);
        auto *read = jolm->findChild<QTimer *>("TimerA");
        auto *clear = jolm->findChild<QTimer *>("TimerB");
        auto *front = jolm->findChild<QTimer *>("tmA");
        ASSERT_TRUE(read && clear && front);
        EXPECT_EQ(read->interval(), 10);
        EXPECT_EQ(clear->interval(), 5000);
        for (QTimer *timer : {read, clear, front}) {
            EXPECT_TRUE(timer->isSingleShot());
            EXPECT_FALSE(timer->isActive());
        }
        EXPECT_EQ(Sent("getval"), std::vector<std::string>{"dpi"}); // nothing more before the show

        jolm->show();
        EXPECT_TRUE(read->isActive());
        // tmA's interval is checked only after show, where it follows the debug mode: 2000 ms in
        // developer mode, 50 ms otherwise.
        EXPECT_EQ(front->interval(), developer ? 2000 : 50);
        EXPECT_TRUE(WaitUntil([&] { return jolm->ReadEnded(); }));
        // The status bar's first QLabel child is the status line that TimerB clears.
        auto *status = jolm->findChild<QStatusBar *>("StatusBarA")->findChild<QLabel *>();
        EXPECT_EQ(status->text(), "Reading finished.");
        EXPECT_TRUE(clear->isActive());
        clear->start(1); // its handler, at once
        EXPECT_TRUE(WaitUntil([&] { return status->text().isEmpty(); }));
        jolm->reject();
    }
}

TEST_F(JolmDialogTest, HeadTypeAndControlPrefixTravelAsThePrinterKeepsThem)
{
    AppPaths.OemCo = "Label_QuilletPruvin";
    // Each case stores a raw value, expects it to show as a combo item, picks another item and
    // expects its stored form in the setval. "\n\r" and "\r\n" show as different items, and
    // choosing item 1 sends "\n\r".
    const struct {
        const char *model;
        const char *variable;
        const char *stored;
        const char *combo;
        int shownItem;
        int chosenItem;
        const char *sent;
    } cases[] = {
        {"Model-J107", "tph_model", "1", "cmbHeadType", 1, 0, "tph_model=85"},
        {"Model-J101", "control_prefix", "\n\r", "cmbZPLControlCode", 1, 1, "control_prefix=\n\r"},
        {"Model-J101", "control_prefix", "\r\n", "cmbZPLControlCode", 0, 1, "control_prefix=\n\r"},
    };
    for (const auto &c : cases) {
        SelectModel(c.model);
        auto variables = JolmPrinter;
        variables[c.variable] = c.stored;
        SetVariables(variables);
        T_frmParaSet_Jolm *jolm = OpenJolm();
        ASSERT_NE(jolm, nullptr);
        auto *combo = jolm->findChild<QComboBox *>(c.combo);
        EXPECT_EQ(combo->currentIndex(), c.shownItem) << c.model;
        combo->setCurrentIndex(c.chosenItem);
        ClearExchanges();
        // Clearing the printer's log leaves only the last case's Set in Received, which the check
        // after the loop searches.
        printer.ClearLogs();
        ClickSet(jolm);
        EXPECT_TRUE(contains(Sent("setval"), c.sent)) << c.model;
    }
    // The prefix goes as its two raw bytes inside the quotes, and nothing else carries a line end.
    EXPECT_NE(printer.Received().find("setval \"control_prefix\" \"\n\r\"\r\n"), std::string::npos);
}

TEST_F(JolmDialogTest, TheModelDecidesWhichVariablesAreExchanged)
{
    AppPaths.OemCo = "Label_Quillet";
    const std::set<std::string> net = {"eth_dhcp", "eth_ip", "eth_mask", "eth_gateway",
                                       "com_baud", "com_wordlength", "com_stopbits", "com_parity"};
    // shown is the name the model is selected under and base the model it is built on; Model-J104
    // is shown over base Model-J119.
    const struct {
        const char *shown;
        const char *base;
        std::set<std::string> read;     // read by this model
        std::set<std::string> notRead;  // not read by this model
    } cases[] = {
        {"Jolm3", "Jolm3", {"density"}, net},
        {"Model-J106", "Model-J106", {"demo_star_x", "eth_ip"}, {"print_width", "eth_mac", "control_prefix"}},
        {"Model-J112", "Model-J112", {"eth_mac"}, {"demo_star_x", "stickers_times"}},
        {"Model-J104", "Model-J119", {"demo_star_x", "stickers_times"}, {"tph_model", "control_codes"}},
        {"Vesk2", "Vesk2", {"print_width", "print_height", "demo_star_y"}, {"control_codes", "eth_mac"}},
    };
    for (const auto &c : cases) {
        SelectModel(c.base, c.shown);
        SetVariables(JolmPrinter);
        ClearExchanges();
        T_frmParaSet_Jolm *jolm = OpenJolm();
        ASSERT_NE(jolm, nullptr);
        // Only presence and absence are checked here; the order of reads is covered by
        // JolmReadsAndWritesWhatTheModelHasInItsOrder.
        const std::vector<std::string> read = Sent("getval");
        for (const std::string &name : c.read)
            EXPECT_TRUE(contains(read, name)) << c.shown << " " << name;
        for (const std::string &name : c.notRead)
            EXPECT_FALSE(contains(read, name)) << c.shown << " " << name;
        // Rejecting closes this case's dialog before the next case opens another.
        jolm->reject();
    }
}

TEST_F(JolmDialogTest, ReadErrorLeavesSetOffAndThePortClosed)
{
    auto variables = JolmPrinter;
    // An empty density answer is the read error this test provokes.
    variables["density"] = "";
    SetVariables(variables);
    // One OK is queued for the error box shown while OpenJolm reads, so it does not block the
    // test.
    boxes.AnswerOk();
    T_frmParaSet_Jolm *jolm = OpenJolm();
    ASSERT_NE(jolm, nullptr);
    ASSERT_EQ(boxes.Boxes().size(), 1);
    EXPECT_EQ(boxes.Boxes().front().text, CommonText("_Err_ReadData"));
    EXPECT_FALSE(jolm->findChild<QWidget *>("btnSet")->isEnabled());
    EXPECT_TRUE(jolm->findChild<QWidget *>("btnClose")->isEnabled());
    // Polls until no logged connection is still open, so the port is known to be closed after the
    // failed read.
    EXPECT_TRUE(WaitUntil([&] {
        const std::vector<emulator::ConnectionLog> logs = printer.Connections();
        return std::none_of(logs.begin(), logs.end(), [](const emulator::ConnectionLog &log) { return log.open; });
    }));
}
