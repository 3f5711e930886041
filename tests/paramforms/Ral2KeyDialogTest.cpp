/*
 * Drives the Ral2 key dialog against the emulated printer that Ral2DialogTest sets up. Opening the
 * dialog reads keys into its controls. Set checks the controls, writes setkeys, and then sends
 * save_param_zone, followed by reset_printer for the models that use it. Each test varies the
 * selected model, the stored keys, key faults, feature flags or the language, and compares the
 * emulator's logs of reads, writes and do-frames, the recorded message boxes and the state of the
 * controls. TestClock and the ScanClock below replace the program's waits, so the sleeps between
 * reads and the timing of a Wi-Fi scan can be checked.
 */
#include "DialogTestHelpers.h"
#include "Ral2DialogFixture.h"

#include "ClippedTexts.h"
#include "DebugLog.h"
#include "KeyPackets.h"
#include "SmallRoutines.h"
#include "TestClock.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

namespace {
// The keys the emulator saw read so far, in the order asked, whatever class byte they carried.
std::vector<int> readKeys(const emulator::EmulatorState &state)
{
    return KeysOf(GetKeys(state));
}

bool contains(const std::vector<int> &keys, int key)
{
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// The text of each recorded box, in the order shown; the box kinds are dropped.
QStringList boxTexts(const ScriptedBoxResponder &responder)
{
    QStringList texts;
    for (const RecordedBox &box : responder.Boxes())
        texts << box.text;
    return texts;
}

// The items of the list from first to last, so whole lists can be compared.
QStringList itemsOf(QComboBox *list)
{
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->itemText(i);
    return items;
}

// The written keys among the given ones, in order.
std::vector<int> writtenAmong(const std::vector<emulator::KeyAccess> &sets, const std::set<int> &keys)
{
    std::vector<int> written;
    // Repeats and the order of the setkeys are kept, so a key written twice shows twice.
    for (int key : KeysOf(sets))
        if (keys.count(key) != 0)
            written.push_back(key);
    return written;
}
} // namespace

// The factory builds the dialog from its id alone, with no parent. Only its type and its object
// name, the class name mapped to that id, are checked.
TEST_F(Ral2DialogTest, TheProgramsFactoryOpensTheKeyDialog)
{
    std::unique_ptr<QDialog> made(ProgramDialogFactory::Make(DialogId::ParaSetRal2, nullptr, {}));
    EXPECT_NE(dynamic_cast<T_frmParaSet_Ral2 *>(made.get()), nullptr);
    EXPECT_EQ(made->objectName(), DialogClassName(DialogId::ParaSetRal2));
}

TEST_F(Ral2DialogTest, ReadsEveryKeyAndSetWritesThemInOrderThenSavesAndRestarts)
{
    // Every read of the rich model in order: key, getkey length and the wait
    // before the reply is read (key 0: getval "wifi_version").
    const struct {
        int key;
        int length;
        int waitMs;
    } reads[] = {
        {104, 12, 50}, {105, 6, 50}, {106, 1, 50}, {206, 1, 50}, {215, 1, 50}, {203, 1, 50}, {202, 1, 50},
        {240, 1, 50},  {120, 1, 50}, {130, 1, 50}, {132, 1, 50}, {0, 0, 100},  {147, 6, 60}, {121, 1, 50},
        {124, 32, 50}, {125, 32, 50}, {129, 4, 60}, {134, 4, 60}, {133, 4, 60}, {236, 1, 50}, {131, 1, 50},
        {100, 1, 50},  {101, 4, 60}, {102, 4, 60}, {103, 4, 60}, {113, 6, 60}, {208, 2, 50}, {416, 1, 50},
        {322, 2, 50},
    };
    // Both class defaults run the full open-and-Set cycle on the same printer. The stored print
    // stop is put back at the end of each round, because Set saves -80 dots into it and the second
    // round must again show -1.
    for (int keyClassDefault : {1, 0}) { // 0: factory mode
        SCOPED_TRACE(keyClassDefault);
        DebugModes.KeyClassDefault = keyClassDefault;
        ClearLogs();
        // A fresh clock for each round, so Sleeps() holds only this round's waits.
        TestClock clock;
        T_frmParaSet_Ral2 *shown = OpenRal2();
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(edit(shown, "txtBTName")->text(), "Printer-01");
        EXPECT_EQ(edit(shown, "txtBTPWD")->text(), "1234");
        EXPECT_TRUE(shown->findChild<QCheckBox *>("chkSimplePairing")->isChecked());
        EXPECT_EQ(combo(shown, "cmbDetectMode")->currentIndex(), 2);
        EXPECT_EQ(combo(shown, "cmbBoxPosition")->currentIndex(), 1);
        EXPECT_EQ(combo(shown, "cmbDensity")->currentText(), "8");
        EXPECT_EQ(combo(shown, "cmbPrintSpeed")->currentText(), "4");
        EXPECT_EQ(combo(shown, "cmbFinetuneHeatingTime")->currentText(), "100");
        EXPECT_EQ(combo(shown, "cmbWifiMode")->currentText(), "STA");
        EXPECT_EQ(combo(shown, "cmbWifiSTA_WifiName")->currentText(), "Office");
        EXPECT_EQ(edit(shown, "txtWPWD")->text(), "secret-pw");
        EXPECT_EQ(edit(shown, "txtWIP4")->text(), "50");
        EXPECT_EQ(edit(shown, "txtWMAC6")->text(), "AB");
        EXPECT_EQ(edit(shown, "txtWifiVersion")->text(), "V1.2.3");
        EXPECT_EQ(combo(shown, "cmbWifiAP_PwdNeeded")->currentText(), "ON");
        EXPECT_EQ(combo(shown, "cmbRepeatPrint")->currentText(), "ON");
        EXPECT_EQ(combo(shown, "cmbDHCP")->currentText(), "OFF");
        EXPECT_TRUE(edit(shown, "txtIP1")->isEnabled());
        EXPECT_EQ(edit(shown, "txtIP4")->text(), "5");
        EXPECT_EQ(edit(shown, "txtMac2")->text(), "1A");
        EXPECT_EQ(edit(shown, "txtPrintToStop")->text(), "-1"); // -12 dots
        EXPECT_EQ(combo(shown, "cmbReleasePaper")->currentText(), "5");
        EXPECT_EQ(combo(shown, "cmbCodepage")->currentText(), "9 : Multilingual : CP_850");
        EXPECT_EQ(edit(shown, "txtTip_ReleasePaper")->text(),
                  LangString("Lang_All_00210024_11") + LangString("Lang_All_00010002_11") +
                      ReplaceFirst(LangString("Lang_All_00210027_11"), "{0}", "5"));

        const std::string d = std::to_string(keyClassDefault);
        std::vector<std::string> expectedReads;
        QList<int> expectedWaits;
        // Key 0 stands for the getval frame. It is no getkey, so it adds no "key class /length"
        // line, but its 100 ms wait is still expected in its place, between the reads of 132 and
        // 147.
        for (const auto &read : reads) {
            if (read.key != 0)
                expectedReads.push_back(std::to_string(read.key) + " " + d + " /" + std::to_string(read.length));
            expectedWaits.append(read.waitMs);
        }
        const emulator::EmulatorState read = State();
        EXPECT_EQ(DescribeReads(read), expectedReads);
        EXPECT_EQ(clock.Sleeps(), expectedWaits);
        // Getkeys are not logged as frames, so the first frame is the getval that brought the
        // Wi-Fi version shown above.
        ASSERT_FALSE(read.frames.empty());
        EXPECT_EQ(read.frames.front().verb, "getval");
        EXPECT_EQ(read.frames.front().words, std::vector<std::string>{"wifi_version"});

        QLineEdit *printStop = edit(shown, "txtPrintToStop");
        // Set turns the shown -10 into -80 dots, sent little-endian as 176 255. At eight dots per
        // shown unit, the stored -12 dots showed as -1.
        printStop->setText("-10");
        ScriptedBoxResponder boxes;
        boxes.AnswerOk();
        const qsizetype waitsBefore = clock.Sleeps().size();
        ClickSetAndWaitForDo(shown, "reset_printer");
        EXPECT_FALSE(shown->isVisible());
        EXPECT_EQ(clock.Sleeps().size(), waitsBefore); // a write waits for nothing
        // The Bluetooth and printing keys keep class 1 in both rounds, while the keys from the
        // Wi-Fi mode onward take the round's class d. The print stop 208 goes out after 202, not
        // in its read position.
        EXPECT_EQ(DescribeSets(SetKeys()),
                  (std::vector<std::string>{
                      "104 1 'Printer-01'/12", "105 1 '1234'/4", "106 1 0", "206 1 1", "203 1 8", "215 1 1 0 0 0",
                      "202 1 4", "208 1 176 255", "240 1 100", "120 " + d + " 2", "130 " + d + " 0",
                      "132 " + d + " 1", "121 " + d + " 3", "124 " + d + " 'Office'/32",
                      "125 " + d + " 'secret-pw'/32", "129 " + d + " 192 168 1 50", "134 " + d + " 255 255 255 0",
                      "133 " + d + " 192 168 1 1", "236 " + d + " 1", "131 " + d + " 1", "100 " + d + " 0",
                      "101 " + d + " 10 0 0 5", "102 " + d + " 255 0 0 0", "103 " + d + " 10 0 0 1",
                      "113 " + d + " 0 26 43 60 77 94", "416 " + d + " 5", "322 " + d + " 9 0"}));
        // The print stop on the wire: key D0 00, two bytes, -80 dots.
        EXPECT_NE(printer.Received().find(std::string("\xD0\x00\x02\xB0\xFF", 5)), std::string::npos);
        const emulator::EmulatorState state = State();
        EXPECT_EQ(DoFrames(state), (std::vector<std::string>{"save_param_zone", "reset_printer"}));
        EXPECT_EQ(state.ral2.savedKeys.at(208), KeyBytes({0xB0, 0xFF})); // saved, not only sent
        ASSERT_EQ(boxes.Boxes().size(), 1);
        EXPECT_EQ(boxes.Boxes()[0].kind, BoxKind::Information);
        EXPECT_EQ(boxes.Boxes()[0].text, CommonText("_ParaSet_OK"));
        // Restores the print stop this round's save changed, so the next round again reads 0xF4
        // 0xFF.
        printer.WithState([](emulator::EmulatorState &s) { s.keys[208] = KeyBytes({0xF4, 0xFF}); });
    }
}

TEST_F(Ral2DialogTest, TheWifiModeChoosesTheKeysReadAndWritten)
{
    // In factory mode, so that the class byte of every Wi-Fi key shows.
    DebugModes.KeyClassDefault = 0;
    // The stored mode picks the key family. Mode 2 reads and writes the STA SSID, password and
    // address keys and shows the scan button; mode 1 uses the AP keys and hides the button. With
    // Wi-Fi DHCP on, the three addresses are still read but not written, and the gateway edit is
    // disabled. The language-row model in AP mode reads 128 followed by 134 and 133, and its Set
    // ends after save_param_zone without a reset.
    const struct {
        const char *model;
        int mode;     // stored key 120
        int wifiDhcp; // stored key 130: 0 OFF, 1 ON
        std::vector<std::string> reads; // after the password-needed key
        std::vector<int> written;       // after the password-needed key
        std::vector<std::string> doFrames;
        bool scanButton;
    } cases[] = {
        {Rich, 2, 0, {"124 0 /32", "125 0 /32", "129 0 /4", "134 0 /4", "133 0 /4"}, {124, 125, 129, 134, 133},
         {"save_param_zone", "reset_printer"}, true},
        {Rich, 2, 1, {"124 0 /32", "125 0 /32", "129 0 /4", "134 0 /4", "133 0 /4"}, {124, 125},
         {"save_param_zone", "reset_printer"}, true},
        {Rich, 1, 0, {"122 0 /32", "123 0 /32", "128 0 /4", "155 0 /4", "154 0 /4"}, {122, 123, 128, 155, 154},
         {"save_param_zone", "reset_printer"}, false},
        {Rich, 1, 1, {"122 0 /32", "123 0 /32", "128 0 /4", "155 0 /4", "154 0 /4"}, {122, 123},
         {"save_param_zone", "reset_printer"}, false},
        {LanguageRow, 1, 0, {"122 0 /32", "123 0 /32", "128 0 /4", "134 0 /4", "133 0 /4"},
         {122, 123, 128, 134, 133}, {"save_param_zone"}, false},
    };
    // Returns up to five items after the first match, or an empty list of the same type when
    // nothing matches; it serves both the read lines and the written keys. With Wi-Fi DHCP on,
    // only two STA keys follow 121, so the comparison below trims the written slice to the
    // expected length.
    const auto afterPasswordNeeded = [](const auto &all, const auto &isIt) {
        const auto at = std::find_if(all.begin(), all.end(), isIt);
        using List = std::decay_t<decltype(all)>;
        return at == all.end() ? List() : List(at + 1, std::min(at + 6, all.end()));
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.model) + " mode " + std::to_string(c.mode) + " DHCP " + std::to_string(c.wifiDhcp));
        // The model is selected before the keys are stored and the logs cleared, so each case's
        // reads come from its own model alone.
        Select(c.model);
        printer.WithState([&](emulator::EmulatorState &s) {
            s.keys[120] = KeyBytes({c.mode});
            s.keys[130] = KeyBytes({c.wifiDhcp});
        });
        ClearLogs();
        T_frmParaSet_Ral2 *shown = OpenRal2();
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(!shown->findChild<QWidget *>("btnWifiSTA_WifiName_Scan")->isHidden(), c.scanButton);
        EXPECT_EQ(edit(shown, "txtWGate4")->isEnabled(), c.wifiDhcp == 0);
        EXPECT_EQ(afterPasswordNeeded(DescribeReads(State()),
                                      [](const std::string &read) { return read.rfind("121 ", 0) == 0; }),
                  c.reads);
        ScriptedBoxResponder boxes;
        boxes.AnswerOk();
        // The wait ends on the last do-frame this model sends: reset_printer, or save_param_zone
        // for the language-row model.
        ClickSetAndWaitForDo(shown, c.doFrames.back());
        const std::vector<emulator::KeyAccess> sets = SetKeys();
        const std::vector<int> written =
            afterPasswordNeeded(KeysOf(sets), [](int key) { return key == 121; });
        EXPECT_EQ(std::vector<int>(written.begin(), written.begin() + std::min(written.size(), c.written.size())),
                  c.written);
        // The three address keys of either mode are all left out exactly when Wi-Fi DHCP is on.
        EXPECT_EQ(writtenAmong(sets, {128, 129, 133, 134, 154, 155}).empty(), c.wifiDhcp == 1);
        // Keys 120 to 155 span both Wi-Fi families, and in factory mode every one of them must
        // carry class 0.
        for (const emulator::KeyAccess &set : sets)
            if (set.key >= 120 && set.key <= 155) {
                EXPECT_EQ(set.keyClass, 0) << set.key;
            }
        EXPECT_EQ(DoFrames(State()), c.doFrames);
        EXPECT_EQ(boxTexts(boxes), QStringList{CommonText("_ParaSet_OK")});
    }
}

TEST_F(Ral2DialogTest, EachRowModelWritesItsKeysWithTheirClassBytes)
{
    // In factory mode: the printing keys go out with class 1, the command
    // set, the printer language and the Wi-Fi keys with class 0.
    DebugModes.KeyClassDefault = 0;
    // The command-set-row model reads only the four keys listed, with no Bluetooth or Wi-Fi key,
    // and writes 312 last with class 0. The language-row model writes 300 after its Wi-Fi keys.
    // Nothing is edited, so the print stop goes back out as the stored 244 255.
    const struct {
        const char *model;
        std::vector<std::string> reads;
        std::vector<std::string> writes;
        std::vector<std::string> doFrames;
    } cases[] = {
        {CommandSetRow,
         {"206 0 /1", "203 0 /1", "312 0 /1", "208 0 /2"},
         {"206 1 1", "203 1 8", "208 1 244 255", "312 0 7"},
         {"save_param_zone", "reset_printer"}},
        {LanguageRow,
         {"206 0 /1", "203 0 /1", "120 0 /1", "130 0 /1", "132 0 /1", "147 0 /6", "121 0 /1", "124 0 /32",
          "125 0 /32", "129 0 /4", "134 0 /4", "133 0 /4", "300 0 /1", "208 0 /2"},
         {"206 1 1", "203 1 8", "208 1 244 255", "120 0 2", "130 0 0", "132 0 1", "121 0 3",
          "124 0 'Office'/32", "125 0 'secret-pw'/32", "129 0 192 168 1 50", "134 0 255 255 255 0",
          "133 0 192 168 1 1", "300 0 1"},
         {"save_param_zone"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.model);
        Select(c.model);
        ClearLogs();
        T_frmParaSet_Ral2 *shown = OpenRal2();
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(DescribeReads(State()), c.reads);
        // No local responder is made here; the shared one answers the final OK box of each case.
        boxes.AnswerOk();
        ClickSetAndWaitForDo(shown, c.doFrames.back());
        EXPECT_EQ(DescribeSets(SetKeys()), c.writes);
        EXPECT_EQ(DoFrames(State()), c.doFrames);
    }
}

TEST_F(Ral2DialogTest, AReadErrorSkipsTheGuardedKeysAndDisablesSet)
{
    // Dropping the link on the reply to 206 skips the twelve keys the read guards, yet the Wi-Fi
    // keys up to 236 are still asked. One read-data box is shown, Set stays disabled and Close
    // stays enabled, so the dialog can only be left.
    SetKeyFault(206, emulator::KeyFault::DropOnRead);
    boxes.AnswerOk();
    T_frmParaSet_Ral2 *shown = OpenRal2();
    ASSERT_NE(shown, nullptr);
    const std::vector<int> reads = readKeys(State());
    for (int skipped : {203, 202, 240, 131, 100, 101, 102, 103, 113, 208, 416, 322})
        EXPECT_FALSE(contains(reads, skipped)) << skipped;
    EXPECT_EQ(reads, (std::vector<int>{104, 105, 106, 206, 215, 120, 130, 132, 147, 121, 124, 125, 129, 134, 133, 236}));
    EXPECT_EQ(boxTexts(boxes), QStringList{CommonText("_Err_ReadData")});
    EXPECT_TRUE(shown->isVisible());
    EXPECT_FALSE(shown->findChild<QWidget *>("btnSet")->isEnabled());
    EXPECT_TRUE(shown->findChild<QWidget *>("btnClose")->isEnabled());
}

TEST_F(Ral2DialogTest, APrinterThatCannotBeReachedShowsOneBoxAndNoSet)
{
    // With every connection refused, the dialog still opens. It shows one error box whose text is
    // the open-port message, a colon, and then further detail.
    printer.RefuseConnections(true);
    boxes.AnswerOk();
    T_frmParaSet_Ral2 *shown = OpenRal2();
    ASSERT_NE(shown, nullptr);
    ASSERT_EQ(boxes.Boxes().size(), 1);
    EXPECT_EQ(boxes.Boxes()[0].kind, BoxKind::Error);
    EXPECT_TRUE(boxes.Boxes()[0].text.startsWith(CommonText("_Err_OpenPort") + ":"));
    EXPECT_FALSE(shown->findChild<QWidget *>("btnSet")->isEnabled());
    printer.RefuseConnections(false);

    // The printer goes away after the paper type: the first open that fails
    // ends the read, with its box the only one.
    ClearLogs();
    ScriptedBoxResponder later;
    later.AnswerOk();
    QTimer watch; // runs between two keys, while the window paints
    // A zero-interval timer fires on each pass of the event loop the read runs while painting.
    // Once 206 is among the reads, it refuses connections, so the open for the next key fails.
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (contains(readKeys(State()), 206))
            printer.RefuseConnections(true);
    });
    watch.start(0);
    shown = OpenRal2();
    watch.stop();
    printer.RefuseConnections(false);
    ASSERT_NE(shown, nullptr);
    // Reading stops at the key after which the link went away. No later key is asked, and the
    // single open-port box is the only one shown.
    EXPECT_EQ(readKeys(State()), (std::vector<int>{104, 105, 106, 206}));
    ASSERT_EQ(later.Boxes().size(), 1);
    EXPECT_TRUE(later.Boxes()[0].text.startsWith(CommonText("_Err_OpenPort") + ":"));
    EXPECT_FALSE(shown->findChild<QWidget *>("btnSet")->isEnabled());
}

TEST_F(Ral2DialogTest, APrinterThatAnswersNoKeySaysReadingFailedAndKeepsSetDisabled)
{
    printer.WithState([](emulator::EmulatorState &s) { s.keys.clear(); }); // no key has an answer
    boxes.AnswerOk();
    T_frmParaSet_Ral2 *shown = OpenRal2();
    ASSERT_NE(shown, nullptr);
    // Every key was asked; without a Wi-Fi mode none of its SSID, password and addresses.
    EXPECT_EQ(readKeys(State()), (std::vector<int>{104, 105, 106, 206, 215, 203, 202, 240, 120, 130, 132, 147, 121,
                                                   236, 131, 100, 101, 102, 103, 113, 208, 416, 322}));
    EXPECT_EQ(boxTexts(boxes), QStringList{CommonText("_Err_ReadData")});
    EXPECT_FALSE(shown->findChild<QWidget *>("btnSet")->isEnabled());
    EXPECT_TRUE(shown->findChild<QWidget *>("btnClose")->isEnabled());
    // With no answers, the density list stays unselected and the SSID empty, rather than showing
    // defaults.
    EXPECT_EQ(combo(shown, "cmbDensity")->currentIndex(), -1);
    EXPECT_EQ(combo(shown, "cmbWifiSTA_WifiName")->currentText(), "");

    // One key that answers is a printer that reads.
    StoreKey(203, KeyBytes({8}));
    ScriptedBoxResponder oneKey;
    oneKey.AnswerOk();
    shown = OpenRal2();
    ASSERT_NE(shown, nullptr);
    // With one answer the read counts as done. Instead of the read-data error, the box shows one
    // language string filled into the {0} of another, and Set is enabled.
    EXPECT_EQ(boxTexts(oneKey), QStringList{ReplaceFirst(LangString("Lang_All_00010011_11"), "{0}",
                                                         LangString("Lang_All_00210024_11"))});
    EXPECT_TRUE(shown->findChild<QWidget *>("btnSet")->isEnabled());
}

// A key whose answer does not come before the dialog reads it (a printer
// answering after the 50 ms the dialog waits, or not at all) shows nothing.
// Set leaves such a key as it is unless the user fills its control: an SSID
// that did not come is neither refused as empty nor written empty, and the
// password, Bluetooth name and simple pairing keep their values.
TEST_F(Ral2DialogTest, AKeyThatDidNotAnswerIsLeftAsItIsUnlessTheUserSetsIt)
{
    for (int key : {104, 106, 124, 125})
        SetKeyFault(key, emulator::KeyFault::Silent);
    T_frmParaSet_Ral2 *shown = OpenRal2();
    ASSERT_NE(shown, nullptr);
    // Silent keys are asked but get no reply, so their controls stay empty; 124 is still among the
    // reads.
    EXPECT_TRUE(contains(readKeys(State()), 124));
    EXPECT_EQ(combo(shown, "cmbWifiSTA_WifiName")->currentText(), "");
    EXPECT_EQ(edit(shown, "txtWPWD")->text(), "");
    // Unlike a dropped link or a printer that answers nothing, missing answers leave Set enabled.
    EXPECT_TRUE(shown->findChild<QWidget *>("btnSet")->isEnabled());
    boxes.AnswerOk();
    ClickSetAndWaitForDo(shown, "reset_printer");
    EXPECT_EQ(boxTexts(boxes), QStringList{CommonText("_ParaSet_OK")});
    const std::vector<int> written = KeysOf(SetKeys());
    // None of the four silent keys goes out, while the keys that answered are written as usual.
    for (int key : {104, 106, 124, 125})
        EXPECT_FALSE(contains(written, key)) << key;
    for (int key : {105, 206, 120, 121, 129, 208})
        EXPECT_TRUE(contains(written, key)) << key;
    const emulator::EmulatorState state = State();
    // The saved zone keeps the SSID and password the printer had before, because Set did not
    // overwrite them.
    EXPECT_EQ(state.ral2.savedKeys.at(124), "Office");
    EXPECT_EQ(state.ral2.savedKeys.at(125), "secret-pw");

    // What the user fills in goes out.
    ClearLogs();
    shown = OpenRal2();
    ASSERT_NE(shown, nullptr);
    // Filling the SSID and checking simple pairing makes 124 and 106 go out. The checked box is
    // written as 0, the stored value that showed checked on opening, and the still-empty password
    // stays unwritten.
    combo(shown, "cmbWifiSTA_WifiName")->setEditText("Attic");
    shown->findChild<QCheckBox *>("chkSimplePairing")->setChecked(true);
    boxes.AnswerOk();
    ClickSetAndWaitForDo(shown, "reset_printer");
    std::vector<std::string> sets;
    for (const emulator::KeyAccess &set : SetKeys())
        if (set.key == 106 || set.key == 124 || set.key == 125)
            sets.push_back(DescribeSet(set));
    EXPECT_EQ(sets, (std::vector<std::string>{"106 1 0", "124 1 'Attic'/32"}));
}

TEST_F(Ral2DialogTest, TheSpeedRangeFromTheListsOrThePrinter)
{
    // Plain takes its range from the printer only when the capability flag is on and the maximum
    // is a number no smaller than the minimum. A maximum that is no number, empty or below the
    // minimum, or the flag off, gives the default 4 to 7. The named models show how the model
    // lists replace that default or leave it.
    const struct {
        const char *model;
        int capability;
        const char *maxSpeed;
        const char *minSpeed;
        QStringList items;
    } cases[] = {
        {Plain, 1, "8", "2", {"2", "3", "4", "5", "6", "7", "8"}},
        {Plain, 1, "x", "2", {"4", "5", "6", "7"}},
        {Plain, 1, "3", "5", {"4", "5", "6", "7"}},
        {Plain, 1, "", "2", {"4", "5", "6", "7"}},
        {Plain, 0, "8", "2", {"4", "5", "6", "7"}},
        {"Model-R236", 1, "8", "2", {"4", "5", "6"}},         // maximum 6: the printer is not asked
        {"Model-R201", 0, "8", "2", {"4", "5", "6", "7"}},    // a minimum alone does not fix the range
        {"Model-R262", 0, "8", "2", {"4", "5"}},
        {"Model-R143", 0, "8", "2", {"2", "3", "4", "5", "6"}}, // the list of the show
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.model) + " " + c.maxSpeed + " " + c.minSpeed);
        Select(c.model);
        // Set on every case because the flag outlives each dialog; the printer's max_speed and
        // min_speed variables change with it.
        ModelFeatureFlags.Perm0123000053 = c.capability;
        printer.WithState([&](emulator::EmulatorState &s) {
            s.variables["max_speed"] = c.maxSpeed;
            s.variables["min_speed"] = c.minSpeed;
        });
        T_frmParaSet_Ral2 *shown = OpenRal2();
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(itemsOf(combo(shown, "cmbPrintSpeed")), c.items);
    }
}

TEST_F(Ral2DialogTest, ARefusedSetSendsNothingAndOpensNoPort)
{
    const struct {
        const char *what;
        const char *control;
        QString text;
        QString box;
    } cases[] = {
        {"PIN of 3", "txtBTPWD", "123", CommonText("_Err_BTPWD_Len")},
        {"print stop above 10", "txtPrintToStop", "11",
         ReplaceFirst(ReplaceFirst(ReplaceFirst(LangString("Lang_All_00010021_11"), "{0}",
                                                LangString("Lang_All_00210106_13")),
                                   "{1}", "-10"),
                      "{2}", "10")},
        {"print stop no number", "txtPrintToStop", "-", QString()},
        {"empty SSID", "cmbWifiSTA_WifiName", " ", "SSID must not be empty."},
        {"SSID outside the code page", "cmbWifiSTA_WifiName", QString::fromUtf8("办公室"),
         ReplaceFirst(UiText("FormParaSet_Ral2_msgNotInCodePage"), "{0}", "SSID")},
        {"password outside the code page", "txtWPWD", QString::fromUtf8("密码1234"),
         ReplaceFirst(UiText("FormParaSet_Ral2_msgNotInCodePage"), "{0}", "Password")},
    };
    T_frmParaSet_Ral2 *shown = OpenRal2();
    ASSERT_NE(shown, nullptr);
    const auto setText = [&](const char *control, const QString &text) {
        if (auto *edit = shown->findChild<QLineEdit *>(control))
            edit->setText(text);
        else
            combo(shown, control)->setEditText(text);
    };
    // Each case makes one control wrong, clicks Set, and then restores the control, so only one
    // control is ever wrong at a time.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // The SSID is an editable list and the rest are line edits, so the prior text is read from
        // whichever the name refers to.
        const QString before = c.control == QStringLiteral("cmbWifiSTA_WifiName")
                                   ? combo(shown, c.control)->currentText()
                                   : edit(shown, c.control)->text();
        setText(c.control, c.text);
        const int connections = ConnectionCount();
        // Connections and received bytes are counted before the click, so any port opened or byte
        // sent by a refused Set would show.
        const std::size_t received = printer.Received().size();
        ScriptedBoxResponder refused;
        refused.AnswerOk();
        shown->findChild<QAbstractButton *>("btnSet")->click();
        ASSERT_EQ(refused.Boxes().size(), 1);
        EXPECT_EQ(refused.Boxes()[0].kind, BoxKind::Error);
        // An empty expected text, as for a lone minus sign, checks only that an error box came.
        if (!c.box.isEmpty()) {
            EXPECT_EQ(refused.Boxes()[0].text, c.box);
        }
        EXPECT_TRUE(shown->isVisible());
        EXPECT_EQ(ConnectionCount(), connections);
        EXPECT_EQ(printer.Received().size(), received);
        setText(c.control, before); // back to what the printer gave, for the next case
    }
    // Across all refused cases, not one setkey was logged.
    EXPECT_TRUE(SetKeys().empty());

    // The message keeps its blank in every language that has one.
    UseLanguage("2052");
    shown = OpenRal2();
    ASSERT_NE(shown, nullptr);
    combo(shown, "cmbWifiSTA_WifiName")->setEditText("");
    ScriptedBoxResponder chinese;
    chinese.AnswerOk();
    shown->findChild<QAbstractButton *>("btnSet")->click();
    // The box text follows the chosen language, here 2052.
    EXPECT_EQ(boxTexts(chinese), QStringList{QString::fromUtf8("SSID不能为空。")});
}

TEST_F(KeyDialogTest, APinOfFiveCharactersIsRefusedBeforeThePortOpens)
{
    // Uses the base fixture without the Ral2 dialog. The test writes the model list itself and
    // calls the settings object directly, with control texts filled in place of widgets.
    WriteIniValue(folder.FilesDir() + AppPaths.ModelTypeIniName, "ParameterSet", "Ral2_WithBT", ",Model-R160,");
    SelectModel(Rich);
    Ral2KeySettings settings;
    settings.FormShow();
    ASSERT_TRUE(settings.bluetooth);
    settings.controls["txtBTPWD"].texts = {"12345"};
    settings.controls["txtPrintToStop"].texts = {"0"};
    settings.controls["cmbWifiSTA_WifiName"].texts = {"Office"};
    boxes.AnswerOk();
    // The five-digit PIN refuses the write with the PIN-length box before any connection is
    // opened.
    EXPECT_EQ(settings.ReplacePrintSetting(), Ral2KeySettings::WriteResult::Refused);
    EXPECT_EQ(boxTexts(boxes), QStringList{CommonText("_Err_BTPWD_Len")});
    EXPECT_TRUE(printer.Connections().empty());
}

// An address goes out only when its four edits hold octets of 0 to 255; one
// that does not is left out without a box, and the rest still goes out.
TEST_F(Ral2DialogTest, AddressesGoOutOnlyWithoutDhcpAndWhenWhole)
{
    const std::set<int> addressKeys = {101, 102, 103, 113, 129, 133, 134};
    const struct {
        const char *what;
        const char *model;
        int dhcp;     // stored key 100: 1 ON, 0 OFF
        int wifiDhcp; // stored key 130: 0 OFF, 1 ON
        std::function<void(QWidget *)> edit;
        std::vector<int> keys; // address and MAC keys written
    } cases[] = {
        {"DHCP on", "Model-R169", 1, 0, [](QWidget *) {}, std::vector<int>{}},
        {"DHCP on, MAC model", EthernetOnly, 1, 0, [](QWidget *) {}, std::vector<int>{113}}, // the MAC goes whatever the DHCP
        {"all addresses", EthernetOnly, 0, 0, [](QWidget *) {}, std::vector<int>{101, 102, 103, 113}},
        {"one blank octet", EthernetOnly, 0, 0, [](QWidget *d) { edit(d, "txtIP3")->setText(" "); },
         std::vector<int>{102, 103, 113}},
        {"one blank octet, DHCP on", EthernetOnly, 1, 0, [](QWidget *d) { edit(d, "txtIP3")->setText(" "); },
         std::vector<int>{113}},
        {"a blank address", EthernetOnly, 0, 0,
         [](QWidget *d) {
             for (const char *octet : {"txtSubnet1", "txtSubnet2", "txtSubnet3", "txtSubnet4"})
                 edit(d, octet)->clear();
         },
         std::vector<int>{101, 103, 113}},
        {"one blank MAC byte", EthernetOnly, 0, 0, [](QWidget *d) { edit(d, "txtMac6")->clear(); },
         std::vector<int>{101, 102, 103}},
        {"no MAC written", "Model-R169", 0, 0, [](QWidget *) {}, std::vector<int>{101, 102, 103}},
        {"Wi-Fi, one blank octet", Rich, 1, 0, [](QWidget *d) { edit(d, "txtWIP1")->clear(); },
         std::vector<int>{134, 133, 113}},
        {"Wi-Fi, a mask octet above 255", Rich, 1, 0, [](QWidget *d) { edit(d, "txtWSN4")->setText("256"); },
         std::vector<int>{129, 133, 113}},
        {"Wi-Fi, a gateway octet that is no number", Rich, 1, 0,
         [](QWidget *d) { edit(d, "txtWGate1")->setText("1a"); },
         std::vector<int>{129, 134, 113}},
        {"Wi-Fi, one blank octet, Wi-Fi DHCP on", Rich, 1, 1, [](QWidget *d) { edit(d, "txtWIP1")->clear(); },
         std::vector<int>{113}},
    };
    // Stored 100 and 130 are set before the logs are cleared, and the case's edit then spoils one
    // address before Set. Model-R169 never writes 113, while EthernetOnly and Rich always do. Rich
    // with Ethernet DHCP on still writes its Wi-Fi addresses, because only Wi-Fi DHCP governs
    // those.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        Select(c.model);
        printer.WithState([&](emulator::EmulatorState &s) {
            s.keys[100] = KeyBytes({c.dhcp});
            s.keys[130] = KeyBytes({c.wifiDhcp});
        });
        ClearLogs();
        T_frmParaSet_Ral2 *shown = OpenRal2();
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(edit(shown, "txtGateway2")->isEnabled(), c.dhcp == 0);
        c.edit(shown);
        ScriptedBoxResponder boxes;
        boxes.AnswerOk();
        ClickSetAndWaitForDo(shown, "reset_printer");
        // Compared in the order written: the Wi-Fi addresses as 129, 134, 133, then the Ethernet
        // ones, then the MAC.
        EXPECT_EQ(writtenAmong(SetKeys(), addressKeys), c.keys);
        EXPECT_EQ(boxTexts(boxes), QStringList{CommonText("_ParaSet_OK")});
    }
}

TEST_F(Ral2DialogTest, AddressesThatDidNotComeWholeStayBlankAndUnwritten)
{
    Select(EthernetOnly);
    // A reply of the wrong length for 102 and no reply for 113 leave all their edits blank, while
    // 101 still shows.
    SetKeyFault(102, emulator::KeyFault::WrongLength);
    SetKeyFault(113, emulator::KeyFault::Silent);
    T_frmParaSet_Ral2 *shown = OpenRal2();
    ASSERT_NE(shown, nullptr);
    for (const char *blank : {"txtSubnet1", "txtSubnet4", "txtMac1"})
        EXPECT_EQ(edit(shown, blank)->text(), "") << blank;
    EXPECT_EQ(edit(shown, "txtIP1")->text(), "10");
    boxes.AnswerOk();
    ClickSetAndWaitForDo(shown, "reset_printer");
    // Set writes 101 but neither key whose edits stayed blank.
    const std::vector<int> written = KeysOf(SetKeys());
    EXPECT_FALSE(contains(written, 102));
    EXPECT_FALSE(contains(written, 113));
    EXPECT_TRUE(contains(written, 101));
}

TEST_F(Ral2DialogTest, AFailedWriteIsToldAndTheDialogStaysOpen)
{
    // The printer drops the link on the density: the keys after it fail.
    SetKeyFault(203, emulator::KeyFault::DropOnWrite);
    T_frmParaSet_Ral2 *shown = OpenRal2();
    ASSERT_NE(shown, nullptr);
    // Two boxes are answered: the write failure, which names a language string, and then the
    // general set error. The dialog stays open.
    boxes.AnswerOk(2);
    ClickSetAndWaitForDo(shown, "reset_printer");
    EXPECT_EQ(boxTexts(boxes), (QStringList{ReplaceFirst(LangString("Lang_All_00010013_11"), "{0}",
                                                         LangString("Lang_All_00210024_11")),
                                            CommonText("_Err_ParaSet")}));
    EXPECT_TRUE(shown->isVisible());
}

// The program's clock during a scan: once the program has waited
// answerAfterMs, it waits (handling events) until the printer's answer has
// left, so the answer comes after that time whatever the machine's speed.
class ScanClock : public TestClock {
public:
    std::function<void()> duringScan; // on every wait of the scan
    std::function<void()> release;    // once, when answerAfterMs have passed
    int answerAfterMs = 0;

    void pumpEvents(int ms) override
    {
        // Each wait first advances the fake clock as TestClock does, then runs the per-wait check.
        // The release runs once, on the first wait at or past answerAfterMs, and is then cleared.
        // It blocks in real time until the emulator has sent its answer, so the program's next
        // read finds it.
        TestClock::pumpEvents(ms);
        if (duringScan)
            duringScan();
        if (release && tickCount() >= static_cast<quint32>(answerAfterMs)) {
            release();
            release = nullptr;
        }
    }
};

struct Ral2ScanTest : Ral2DialogTest {
    // Types an SSID that no scan returns, so each scan test can check that the typed name
    // survives.
    T_frmParaSet_Ral2 *OpenWithTypedSsid()
    {
        T_frmParaSet_Ral2 *shown = OpenRal2();
        if (shown != nullptr)
            combo(shown, "cmbWifiSTA_WifiName")->setEditText("Typed-net");
        return shown;
    }

    void Scan(T_frmParaSet_Ral2 *shown, ScanClock &clock)
    {
        // The click returns only after the scan has ended. The per-wait check is then cleared so
        // that later waits do not run it.
        shown->findChild<QAbstractButton *>("btnWifiSTA_WifiName_Scan")->click();
        clock.duringScan = nullptr;
    }

    bool AnswerSent(const std::string &answer)
    {
        // Polls the emulator's connection logs for up to 10000 ms until some connection's sent
        // bytes contain the answer.
        return printer.WaitForLogs(
            [&](const std::vector<emulator::ConnectionLog> &logs) {
                for (const emulator::ConnectionLog &log : logs)
                    if (log.sent.find(answer) != std::string::npos)
                        return true;
                return false;
            },
            10000);
    }
};

TEST_F(Ral2ScanTest, AnAnswerAfterFourSecondsFillsTheSortedListAndKeepsTheTypedSsid)
{
    const std::string answer = "[SSID]:Office [AUTH]:WPA2 [RSSI]:-40\r\n"
                               "[SSID]:caf\xC3\xA9 [AUTH]:WPA [RSSI]:-70\r\n"
                               "[SSID]: [AUTH]:OPEN [RSSI]:-50\r\n"
                               "[SSID]:Attic [AUTH]:WPA2 [RSSI]:-80\r\n"
                               "[SSID]:Office [AUTH]:WPA2 [RSSI]:-60\r\n";
    T_frmParaSet_Ral2 *shown = OpenWithTypedSsid();
    ASSERT_NE(shown, nullptr);
    // The answer leaves once the printer has had the frame for 1.5 s of
    // real time; the clock below makes the program wait for it at 4 s.
    printer.WithState([&](emulator::EmulatorState &s) {
        s.ral2.wifiScanAnswer = answer;
        s.ral2.wifiScanIdleMs = 1500;
    });
    ClearLogs();
    ScanClock clock;
    clock.answerAfterMs = 4000;
    int busyWaits = 0;
    // Every wait of the scan checks that the dialog is busy with its tabs and Set disabled, and
    // that a reject is held off while the scan runs.
    clock.duringScan = [&] {
        ++busyWaits;
        EXPECT_TRUE(shown->Busy());
        EXPECT_FALSE(shown->findChild<QWidget *>("PagecA")->isEnabled());
        EXPECT_FALSE(shown->findChild<QWidget *>("btnSet")->isEnabled());
        shown->reject(); // closing waits for the scan
        EXPECT_TRUE(shown->isVisible());
    };
    clock.release = [&] { EXPECT_TRUE(AnswerSent(answer)); };
    Scan(shown, clock);
    EXPECT_GT(busyWaits, 0);
    // The first wait lies between 3000 and 3999 ms, and the clock passes 4000 ms before the answer
    // is taken.
    EXPECT_EQ(clock.Pumps().value(0) / 1000, 3);
    EXPECT_GE(clock.tickCount(), 4000u);
    QComboBox *ssid = combo(shown, "cmbWifiSTA_WifiName");
    // The blank SSID is dropped, Office appears once, and the found names are sorted without
    // regard to case. The typed name is added last and stays selected at index 3.
    EXPECT_EQ(itemsOf(ssid), (QStringList{"Attic", QString::fromUtf8("café"), "Office", "Typed-net"}));
    EXPECT_EQ(ssid->currentText(), "Typed-net");
    EXPECT_EQ(ssid->currentIndex(), 3);
    EXPECT_TRUE(boxes.Boxes().isEmpty());
    EXPECT_FALSE(shown->Busy());
    EXPECT_TRUE(shown->findChild<QWidget *>("PagecA")->isEnabled());
    EXPECT_EQ(DoFrames(State()), std::vector<std::string>{"wifi_scan"});
    EXPECT_TRUE(SetKeys().empty()); // nothing is written before Set
}

TEST_F(Ral2ScanTest, NoAnswerOrAShortOneLeavesTheListWithoutABox)
{
    const struct {
        const char *what;
        std::string answer;
        int idleMs;
    } cases[] = {
        {"no answer", "", -1},
        {"five bytes", "[SS\r\n", 0},
    };
    // No case changes the list or shows a box: with no answer the polling runs well past 9000 ms,
    // and the five-byte answer holds no SSID line. The typed SSID stays as the edit text although
    // the list has no items.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        T_frmParaSet_Ral2 *shown = OpenWithTypedSsid();
        ASSERT_NE(shown, nullptr);
        printer.WithState([&](emulator::EmulatorState &s) {
            s.ral2.wifiScanAnswer = c.answer;
            s.ral2.wifiScanIdleMs = c.idleMs;
        });
        ScanClock clock;
        Scan(shown, clock);
        QComboBox *ssid = combo(shown, "cmbWifiSTA_WifiName");
        EXPECT_EQ(ssid->count(), 0);
        EXPECT_EQ(ssid->currentText(), "Typed-net");
        EXPECT_TRUE(boxes.Boxes().isEmpty());
        if (c.idleMs < 0) {
            EXPECT_GT(clock.tickCount(), 9000u); // 3000 ms, then more than 6000 ms of polling
        }
        EXPECT_FALSE(shown->Busy());
    }
}

TEST_F(Ral2DialogTest, EveryTextIsWordedAndFitsInBothLanguages)
{
    // In each language, for the rich, language-row and plain models, every visible tab is brought
    // up and checked. No text may be left unworded or with an unfilled {0}, no visible label may
    // be empty, and no text may be clipped. A picture of each tab is saved.
    for (const char *lcid : {"1033", "2052"}) {
        UseLanguage(lcid);
        for (const char *model : {Rich, LanguageRow, Plain}) {
            Select(model);
            T_frmParaSet_Ral2 *shown = OpenRal2();
            ASSERT_NE(shown, nullptr);
            auto *pages = shown->findChild<QTabWidget *>("PagecA");
            for (int page = 0; page < pages->count(); ++page) {
                if (!pages->isTabVisible(page))
                    continue;
                pages->setCurrentIndex(page);
                // The tab switch needs one event pass before the shown texts and their sizes are
                // read.
                QCoreApplication::processEvents();
                for (const QString &text : shownTexts(shown)) {
                    EXPECT_FALSE(IsUnwordedText(text)) << text.toStdString();
                    EXPECT_FALSE(text.contains("{0}")) << text.toStdString();
                }
                for (auto *label : shown->findChildren<QLabel *>())
                    if (label->isVisible()) {
                        EXPECT_FALSE(label->text().isEmpty()) << label->objectName().toStdString();
                    }
                EXPECT_EQ(ClippedTexts(shown).join('\n').toStdString(), "") << lcid << " " << model << " " << page;
                SaveDialogPicture(shown, QString("T_frmParaSet_Ral2-") + model + "-" + QString::number(page) + "-" + lcid);
            }
            shown->reject();
        }
    }
}

TEST_F(Ral2DialogTest, TheWindowPaintsWhileItReadsAndCloseWaits)
{
    // The dialog is made and shown directly, not through OpenRal2, so the test's own 5 ms timer
    // runs while the dialog reads its keys in the event loop.
    dialog.reset(ProgramDialogFactory::Make(DialogId::ParaSetRal2, nullptr, {}));
    auto *shown = static_cast<T_frmParaSet_Ral2 *>(dialog.get());
    int busyTicks = 0;
    QTimer ticks;
    // On each tick while busy, Set and the tabs must be disabled, and a reject must not close the
    // window.
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        if (!shown->Busy())
            return;
        ++busyTicks;
        EXPECT_FALSE(shown->findChild<QWidget *>("btnSet")->isEnabled());
        EXPECT_FALSE(shown->findChild<QWidget *>("PagecA")->isEnabled());
        shown->reject();
        EXPECT_TRUE(shown->isVisible());
    });
    ticks.start(5);
    shown->show();
    // 28 is the number of getkeys the rich model makes, as in the table of the first Set test.
    // Once reading is done, Set is enabled.
    ASSERT_TRUE(WaitUntil([&] { return readKeys(State()).size() >= 28 && !shown->Busy(); }));
    EXPECT_GT(busyTicks, 0);
    EXPECT_TRUE(shown->findChild<QWidget *>("btnSet")->isEnabled());
}

TEST_F(Ral2DialogTest, RowsAndKeysFollowTheModelAndItsCapabilities)
{
    const struct {
        const char *shown;
        const char *base;
        int antiStickFlag;
        int codePageCapability;
        bool antiStick; // the list can be changed and 416 is read and written
        bool codePage;  // the row is shown and 322 is read and written
        bool bluetooth;
    } cases[] = {
        {Plain, Plain, 1, 1, true, true, false},
        {Plain, Plain, 0, 0, false, false, false},
        {Plain, "Model-R181", 0, 0, true, false, false},    // anti-stick without the flag
        {Plain, "Model-R184", 0, 0, false, true, true},     // Bluetooth, code page without the capability
        {Plain, "Model-R191", 1, 1, true, false, false},    // no code-page row
        {"Model-R130", Plain, 1, 1, false, false, false},   // no anti-stick or code-page row
        {"Model-R189", Plain, 1, 1, true, true, true},      // Bluetooth by the shown name
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.shown) + " " + c.base);
        Select(c.shown, c.base);
        ModelFeatureFlags.AntiStickSettable = c.antiStickFlag;
        ModelFeatureFlags.Perm0142020002 = c.codePageCapability;
        ClearLogs();
        T_frmParaSet_Ral2 *shown = OpenRal2();
        ASSERT_NE(shown, nullptr);
        const std::vector<int> reads = readKeys(State());
        EXPECT_EQ(contains(reads, 416), c.antiStick);
        EXPECT_EQ(contains(reads, 322), c.codePage);
        EXPECT_EQ(contains(reads, 104), c.bluetooth);
        // Tab 2 is the Bluetooth page; it shows exactly when the Bluetooth keys are read.
        EXPECT_EQ(shown->findChild<QTabWidget *>("PagecA")->isTabVisible(2), c.bluetooth);
        EXPECT_EQ(!combo(shown, "cmbCodepage")->isHidden(), c.codePage);
        const bool antiStickRow = !combo(shown, "cmbReleasePaper")->isHidden();
        // A shown anti-stick row that cannot be set has its list disabled and the support note
        // shown; in every other case the note is hidden.
        if (antiStickRow) {
            EXPECT_EQ(combo(shown, "cmbReleasePaper")->isEnabled(), c.antiStick);
        }
        if (antiStickRow && !c.antiStick) {
            EXPECT_FALSE(edit(shown, "txtSupport_ReleasePaper")->isHidden());
            EXPECT_EQ(edit(shown, "txtSupport_ReleasePaper")->text(), LangString("Lang_Pos_00010003_11"));
        } else {
            EXPECT_TRUE(edit(shown, "txtSupport_ReleasePaper")->isHidden());
        }
        if (c.bluetooth)
            edit(shown, "txtBTPWD")->setText("4321");
        ScriptedBoxResponder boxes;
        boxes.AnswerOk();
        ClickSetAndWaitForDo(shown, "reset_printer");
        const std::vector<int> written = KeysOf(SetKeys());
        // 416 and 322 go out exactly when they were read, and 105 only for the Bluetooth models.
        EXPECT_EQ(contains(written, 416), c.antiStick);
        EXPECT_EQ(contains(written, 322), c.codePage);
        EXPECT_EQ(contains(written, 105), c.bluetooth);
    }
}

TEST_F(Ral2DialogTest, EditsTakeWhatTheirFiltersPassAndTheDhcpAndModeListsSwitchTheirControls)
{
    StoreKey(104, "Printer-0123");              // longer than the name edit takes by typing
    StoreKey(208, KeyBytes({0x64, 0x00}));      // 100 dots: 12 mm, outside what may be typed
    T_frmParaSet_Ral2 *shown = OpenRal2();
    ASSERT_NE(shown, nullptr);
    // A value from the printer shows whole, and leaving its edit keeps it.
    EXPECT_EQ(edit(shown, "txtBTName")->text(), "Printer-0123");
    QLineEdit *printStop = edit(shown, "txtPrintToStop");
    // 100 dots at eight per shown unit is 12.5, shown as 12.
    EXPECT_EQ(printStop->text(), "12");
    emit printStop->editingFinished();
    EXPECT_EQ(printStop->text(), "12");

    const struct {
        const char *edit;
        const char *typed;
        const char *kept;
    } typing[] = {
        {"txtPrintToStop", "-5x", "-5"}, {"txtIP1", "2a5", "25"},         {"txtIP2", "-7", "7"},
        {"txtWIP2", "1.0.0", "100"},     {"txtWSN3", "2555", "255"},      {"txtBTName", "ABCDEFGHIJK", "ABCDEFGHIJ"},
        {"txtBTPWD", "12345", "1234"},
    };
    // Each edit filters keystrokes. The print stop takes a sign and digits, an octet takes up to
    // three digits, the name ten characters and the PIN four. A rejected key is dropped and later
    // keys still go in, so 1.0.0 gives 100.
    for (const auto &t : typing) {
        QLineEdit *field = edit(shown, t.edit);
        field->clear();
        QTest::keyClicks(field, t.typed);
        EXPECT_EQ(field->text(), t.kept) << t.edit;
    }
    const struct {
        const char *edit;
        const char *text;
        const char *left;
    } leaving[] = {
        {"txtPrintToStop", "13", "10"}, {"txtPrintToStop", "", "0"}, {"txtIP1", "999", "255"},
        {"txtIP4", "", ""},             {"txtWIP3", "300", "255"},   {"txtWGate2", " ", ""},
        {"txtWSN1", "7", "7"},
    };
    // Leaving an edit turns an octet above 255 into 255 and a blank or spaces-only octet into
    // empty text; a print stop above 10 becomes 10, and an empty one becomes 0.
    for (const auto &l : leaving) {
        QLineEdit *field = edit(shown, l.edit);
        field->setText(l.text);
        emit field->editingFinished();
        EXPECT_EQ(field->text(), l.left) << l.edit << " " << l.text;
    }

    // setCurrentIndex alone does not emit activated, which Qt sends only for a user's choice, so
    // the lambda emits it to run the dialog's handler.
    const auto choose = [&](const char *list, int index) {
        combo(shown, list)->setCurrentIndex(index);
        emit combo(shown, list)->activated(index);
    };
    // Ethernet DHCP ON disables the gateway edits and OFF enables them again. Wi-Fi DHCP ON
    // disables the Wi-Fi mask. AP mode hides the scan button, and index 1 shows it again.
    choose("cmbDHCP", 0); // "ON"
    EXPECT_FALSE(edit(shown, "txtGateway4")->isEnabled());
    choose("cmbDHCP", 1);
    EXPECT_TRUE(edit(shown, "txtGateway4")->isEnabled());
    choose("cmbWifiDhcp", 1); // "ON"
    EXPECT_FALSE(edit(shown, "txtWSN1")->isEnabled());
    choose("cmbWifiMode", 0); // "AP"
    EXPECT_TRUE(shown->findChild<QWidget *>("btnWifiSTA_WifiName_Scan")->isHidden());
    choose("cmbWifiMode", 1);
    EXPECT_FALSE(shown->findChild<QWidget *>("btnWifiSTA_WifiName_Scan")->isHidden());
}

TEST_F(Ral2DialogTest, ThePinAndPasswordsNeverReachTheDebugLog)
{
    DebugModes.DebugMode = true; // the debug log is written
    // The log must lie under the marker folder, so the file search below covers it.
    EXPECT_TRUE(GetDebugLogFile().startsWith(folder.MarkerDir())) << GetDebugLogFile().toStdString();
    T_frmParaSet_Ral2 *shown = OpenRal2();
    ASSERT_NE(shown, nullptr);
    edit(shown, "txtBTPWD")->setText("9876");
    edit(shown, "txtWPWD")->setText("Pa55word!");
    boxes.AnswerOk();
    ClickSetAndWaitForDo(shown, "reset_printer");
    DebugModes.DebugMode = false;
    EXPECT_NE(printer.Received().find("Pa55word!"), std::string::npos); // it went to the printer
    QDirIterator files(folder.MarkerDir(), QDir::Files, QDirIterator::Subdirectories);
    bool logged = false;
    while (files.hasNext()) {
        const QByteArray content = ReadWholeFile(files.next());
        // Searches for the newly typed PIN and password as well as the stored password and PIN
        // from the fixture.
        for (const char *secret : {"9876", "Pa55word!", "secret-pw", "1234"})
            EXPECT_FALSE(content.contains(secret)) << secret;
        logged = logged || content.contains("cmbDensity,Top:");
    }
    EXPECT_TRUE(logged); // the dialog did write to the log: the rows it laid out
}
