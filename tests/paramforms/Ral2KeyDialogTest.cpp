#include "DialogTestHelpers.h"
#include "KeyDialogFixture.h"

#include "ClippedTexts.h"
#include "CoreServices.h"
#include "DevNewPrt.h"
#include "HiddenModes.h"
#include "KeyPackets.h"
#include "Ral2Handler.h"
#include "Ral2KeyDialog.h"
#include "SmallRoutines.h"
#include "TarqVar.h"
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

#include <set>

namespace {
// Placeholder models (PlaceholderRal2Models.cpp): the Wi-Fi, scan, Ethernet,
// MAC, reprint, heat fine-tune and cover-close model; the language-row model
// (Wi-Fi, no speed row, no anti-stick or code-page row); an Ethernet model
// without Wi-Fi; a model in no list.
constexpr const char *Rich = "Model-R160";
constexpr const char *LanguageRow = "Model-R110";
constexpr const char *EthernetOnly = "Model-R164";
constexpr const char *Plain = "Model-R300";

const std::set<int> TextKeys = {104, 105, 122, 123, 124, 125};

std::string bytes(std::initializer_list<int> values)
{
    std::string text;
    for (int value : values)
        text += static_cast<char>(value);
    return text;
}

// A key access as "key class value": text keys as their text and declared
// length, other values as decimal bytes.
std::string describe(const emulator::KeyAccess &access)
{
    std::string line = std::to_string(access.key) + " " + std::to_string(access.keyClass);
    if (access.verb == "getkey")
        return line;
    if (TextKeys.count(access.key) != 0)
        return line + " '" + std::string(access.value.c_str()) + "'/" + std::to_string(access.value.size());
    for (char byte : access.value)
        line += " " + std::to_string(static_cast<unsigned char>(byte));
    return line;
}

std::vector<std::string> describeAll(const std::vector<emulator::KeyAccess> &accesses)
{
    std::vector<std::string> lines;
    for (const emulator::KeyAccess &access : accesses)
        lines.push_back(describe(access));
    return lines;
}

std::vector<int> keysOf(const std::vector<emulator::KeyAccess> &accesses)
{
    std::vector<int> keys;
    for (const emulator::KeyAccess &access : accesses)
        keys.push_back(access.key);
    return keys;
}

std::vector<int> readKeys(const emulator::EmulatorState &state)
{
    std::vector<emulator::KeyAccess> reads;
    for (const emulator::KeyAccess &access : state.keyAccesses)
        if (access.verb == "getkey")
            reads.push_back(access);
    return keysOf(reads);
}

bool contains(const std::vector<int> &keys, int key)
{
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// The do frames, in order.
std::vector<std::string> doFrames(const emulator::EmulatorState &state)
{
    std::vector<std::string> names;
    for (const emulator::TextFrame &frame : state.frames)
        if (frame.verb == "do" && !frame.words.empty())
            names.push_back(frame.words.front());
    return names;
}

QStringList boxTexts(const ScriptedBoxResponder &responder)
{
    QStringList texts;
    for (const RecordedBox &box : responder.Boxes())
        texts << box.text;
    return texts;
}

QStringList itemsOf(QComboBox *list)
{
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->itemText(i);
    return items;
}

struct Ral2DialogTest : KeyDialogTest {
    Ral2DialogTest()
    {
        emulator::AddRal2Printer(printer);
        // The scan reads until bytes come; a short wait for the first byte
        // keeps its polling brief.
        WriteIniValue(folder.FilesDir() + "Option.ini", "PrinterLink", "ReadIdleMs", "2");
        WriteIniValue(folder.FilesDir() + AppPaths.ModelTypeIniName, "ParameterSet", "Ral2_WithBT",
                      QString(",") + Rich + ",");
        InstallPrinterLinkServices();
        CreateTarqVar();
        ModelFeatureFlags.AntiStickSettable = 1;
        ModelFeatureFlags.Perm0142020002 = 1;
        printer.WithState([](emulator::EmulatorState &s) {
            s.ral2.textKeys = {TextKeys.begin(), TextKeys.end()};
            s.keys = {
                {104, "Printer-01"}, {105, "1234"}, {106, bytes({0})}, {206, bytes({1})}, {215, bytes({1})},
                {203, bytes({8})}, {202, bytes({4})}, {240, bytes({100})}, {120, bytes({2})}, {130, bytes({0})},
                {132, bytes({1})}, {147, bytes({0x10, 0x20, 0x30, 0x40, 0x50, 0xAB})}, {121, bytes({3})},
                {124, "Office"}, {125, "secret-pw"}, {129, bytes({192, 168, 1, 50})},
                {134, bytes({255, 255, 255, 0})}, {133, bytes({192, 168, 1, 1})}, {122, "Printer-AP"},
                {123, "ap-secret"}, {128, bytes({192, 168, 4, 1})}, {155, bytes({255, 255, 0, 0})},
                {154, bytes({192, 168, 4, 254})}, {236, bytes({1})}, {312, bytes({7})}, {300, bytes({1})},
                {131, bytes({1})}, {100, bytes({0})}, {101, bytes({10, 0, 0, 5})}, {102, bytes({255, 0, 0, 0})},
                {103, bytes({10, 0, 0, 1})}, {113, bytes({0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E})},
                {208, bytes({0xF4, 0xFF})}, {416, bytes({5})}, {322, bytes({9, 0})},
            };
            s.variables["wifi_version"] = "V1.2.3";
        });
        Select(Rich);
    }

    ~Ral2DialogTest() override
    {
        DebugModes.KeyClassDefault = 1;
        FreeTarqVar();
    }

    // The selected printer, with the port object bound as a selection binds it.
    void Select(const QString &shown, const QString &base = QString())
    {
        CurrentPrinter.CurrentDisplayName = shown;
        CurrentPrinter.CurrentModel = base.isEmpty() ? shown : base;
        TDevNewPrt *port = TarqPrinter();
        port->SetProtocol(CurrentPrinter.CurrentProtocolType);
        port->PortString = CurrentPrinter.CurrentPort;
        port->PortObject()->SetHandle(GetPrinterHandle());
    }

    void ClearLogs()
    {
        printer.WithState([](emulator::EmulatorState &s) {
            s.keyAccesses.clear();
            s.frames.clear();
        });
    }

    // The program's own dialog, shown, with its read done.
    T_frmParaSet_Ral2 *OpenRal2()
    {
        dialog.reset(ProgramDialogFactory::Make(DialogId::ParaSetRal2, nullptr, {}));
        auto *shown = dynamic_cast<T_frmParaSet_Ral2 *>(dialog.get());
        EXPECT_NE(shown, nullptr);
        if (shown == nullptr)
            return nullptr;
        shown->show();
        EXPECT_TRUE(WaitUntil([&] { return !shown->Busy(); }));
        return shown;
    }

    // Clicks Set and waits until the printer has the last do command of a write.
    void ClickSet(T_frmParaSet_Ral2 *shown, const std::string &lastDo)
    {
        shown->findChild<QAbstractButton *>("btnSet")->click();
        EXPECT_TRUE(printer.WaitForState(
            [&](const emulator::EmulatorState &s) {
                const std::vector<std::string> names = doFrames(s);
                return !names.empty() && names.back() == lastDo;
            },
            5000));
    }

    int ConnectionCount() { return static_cast<int>(printer.Connections().size()); }
};
} // namespace

TEST_F(Ral2DialogTest, TheProgramsFactoryOpensTheKeyDialog)
{
    std::unique_ptr<QDialog> made(ProgramDialogFactory::Make(DialogId::ParaSetRal2, nullptr, {}));
    EXPECT_NE(dynamic_cast<T_frmParaSet_Ral2 *>(made.get()), nullptr);
    EXPECT_EQ(made->objectName(), DialogClassName(DialogId::ParaSetRal2));
}

TEST_F(Ral2DialogTest, ReadsEveryKeyAndSetWritesThemInOrderThenSavesAndRestarts)
{
    for (int keyClassDefault : {1, 0}) { // 0: factory mode
        SCOPED_TRACE(keyClassDefault);
        DebugModes.KeyClassDefault = keyClassDefault;
        ClearLogs();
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

        std::vector<std::string> reads;
        for (const emulator::KeyAccess &access : State().keyAccesses)
            reads.push_back(describe(access));
        const std::string d = std::to_string(keyClassDefault);
        std::vector<std::string> expectedReads;
        for (int key : {104, 105, 106, 206, 215, 203, 202, 240, 120, 130, 132, 147, 121, 124, 125, 129, 134, 133,
                        236, 131, 100, 101, 102, 103, 113, 208, 416, 322})
            expectedReads.push_back(std::to_string(key) + " " + d);
        EXPECT_EQ(reads, expectedReads);

        QLineEdit *printStop = edit(shown, "txtPrintToStop");
        printStop->setText("-10");
        ScriptedBoxResponder boxes;
        boxes.AnswerOk();
        ClickSet(shown, "reset_printer");
        EXPECT_FALSE(shown->isVisible());
        std::vector<emulator::KeyAccess> sets = SetKeys();
        EXPECT_EQ(describeAll(sets),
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
        EXPECT_EQ(doFrames(state), (std::vector<std::string>{"save_param_zone", "reset_printer"}));
        EXPECT_EQ(state.ral2.savedKeys.at(208), bytes({0xB0, 0xFF})); // saved, not only sent
        ASSERT_EQ(boxes.Boxes().size(), 1);
        EXPECT_EQ(boxes.Boxes()[0].kind, BoxKind::Information);
        EXPECT_EQ(boxes.Boxes()[0].text, CommonText("_ParaSet_OK"));
        printer.WithState([](emulator::EmulatorState &s) { s.keys[208] = bytes({0xF4, 0xFF}); });
    }
}

TEST_F(Ral2DialogTest, TheWifiModeChoosesTheKeysReadAndWritten)
{
    const struct {
        const char *model;
        int mode;
        std::vector<int> keys; // after the password-needed key, read and written alike
        std::vector<std::string> doFrames;
        bool scanButton;
    } cases[] = {
        {Rich, 2, {124, 125, 129, 134, 133}, {"save_param_zone", "reset_printer"}, true},
        {Rich, 1, {122, 123, 128, 155, 154}, {"save_param_zone", "reset_printer"}, false},
        {LanguageRow, 1, {122, 123, 128, 134, 133}, {"save_param_zone"}, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.model) + " mode " + std::to_string(c.mode));
        Select(c.model);
        printer.WithState([&](emulator::EmulatorState &s) { s.keys[120] = bytes({c.mode}); });
        ClearLogs();
        T_frmParaSet_Ral2 *shown = OpenRal2();
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(!shown->findChild<QWidget *>("btnWifiSTA_WifiName_Scan")->isHidden(), c.scanButton);
        const auto after = [](std::vector<int> keys) {
            const auto at = std::find(keys.begin(), keys.end(), 121);
            return std::vector<int>(at == keys.end() ? keys.end() : at + 1,
                                    at == keys.end() ? keys.end() : at + 1 + 5);
        };
        EXPECT_EQ(after(readKeys(State())), c.keys);
        ScriptedBoxResponder boxes;
        boxes.AnswerOk();
        ClickSet(shown, c.doFrames.back());
        EXPECT_EQ(after(keysOf(SetKeys())), c.keys);
        EXPECT_EQ(doFrames(State()), c.doFrames);
        EXPECT_EQ(boxTexts(boxes), QStringList{CommonText("_ParaSet_OK")});
    }
}

TEST_F(Ral2DialogTest, AReadErrorSkipsTheGuardedKeysAndDisablesSet)
{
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
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (contains(readKeys(State()), 206))
            printer.RefuseConnections(true);
    });
    watch.start(0);
    shown = OpenRal2();
    watch.stop();
    printer.RefuseConnections(false);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(readKeys(State()), (std::vector<int>{104, 105, 106, 206}));
    ASSERT_EQ(later.Boxes().size(), 1);
    EXPECT_TRUE(later.Boxes()[0].text.startsWith(CommonText("_Err_OpenPort") + ":"));
    EXPECT_FALSE(shown->findChild<QWidget *>("btnSet")->isEnabled());
}

TEST_F(Ral2DialogTest, TheSpeedRangeFromTheListsOrThePrinter)
{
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
        {"empty SSID", "cmbWifiSTA_WifiName", " ", UiText("lblWName") + UiText("notEmpty")},
        {"SSID outside the code page", "cmbWifiSTA_WifiName", QString::fromUtf8("办公室"),
         ReplaceFirst(UiText("FormParaSet_Ral2_msgNotInCodePage"), "{0}", "SSID")},
        {"password outside the code page", "txtWPWD", QString::fromUtf8("密码1234"),
         ReplaceFirst(UiText("FormParaSet_Ral2_msgNotInCodePage"), "{0}", "Password")},
    };
    T_frmParaSet_Ral2 *shown = OpenRal2();
    ASSERT_NE(shown, nullptr);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        if (auto *edit = shown->findChild<QLineEdit *>(c.control))
            edit->setText(c.text);
        else
            combo(shown, c.control)->setEditText(c.text);
        const int connections = ConnectionCount();
        const std::size_t received = printer.Received().size();
        ScriptedBoxResponder refused;
        refused.AnswerOk();
        shown->findChild<QAbstractButton *>("btnSet")->click();
        ASSERT_EQ(refused.Boxes().size(), 1);
        EXPECT_EQ(refused.Boxes()[0].kind, BoxKind::Error);
        if (!c.box.isEmpty())
            EXPECT_EQ(refused.Boxes()[0].text, c.box);
        EXPECT_TRUE(shown->isVisible());
        EXPECT_EQ(ConnectionCount(), connections);
        EXPECT_EQ(printer.Received().size(), received);
        // Back to what the printer gave, for the next case.
        edit(shown, "txtBTPWD")->setText("1234");
        edit(shown, "txtPrintToStop")->setText("-1");
        edit(shown, "txtWPWD")->setText("secret-pw");
        combo(shown, "cmbWifiSTA_WifiName")->setEditText("Office");
    }
    EXPECT_TRUE(SetKeys().empty());
}

TEST_F(KeyDialogTest, APinOfFiveCharactersIsRefusedBeforeThePortOpens)
{
    WriteIniValue(folder.FilesDir() + AppPaths.ModelTypeIniName, "ParameterSet", "Ral2_WithBT", ",Model-R160,");
    SelectModel(Rich);
    Ral2KeySettings settings;
    settings.FormShow();
    ASSERT_TRUE(settings.bluetooth);
    settings.controls["txtBTPWD"].texts = {"12345"};
    settings.controls["txtPrintToStop"].texts = {"0"};
    settings.controls["cmbWifiSTA_WifiName"].texts = {"Office"};
    boxes.AnswerOk();
    EXPECT_EQ(settings.ReplacePrintSetting(), Ral2KeySettings::WriteResult::Refused);
    EXPECT_EQ(boxTexts(boxes), QStringList{CommonText("_Err_BTPWD_Len")});
    EXPECT_TRUE(printer.Connections().empty());
}

TEST_F(Ral2DialogTest, EthernetAddressesGoOutOnlyWithoutDhcpAndWhenWhole)
{
    const struct {
        const char *what;
        const char *model;
        int dhcp; // stored key 100
        std::function<void(QWidget *)> edit;
        std::vector<int> keys;
    } cases[] = {
        {"DHCP on", "Model-R169", 1, [](QWidget *) {}, {131, 100}},
        {"DHCP on, MAC model", EthernetOnly, 1, [](QWidget *) {}, {131, 100, 113}}, // the MAC goes whatever the DHCP
        {"all addresses", EthernetOnly, 0, [](QWidget *) {}, {131, 100, 101, 102, 103, 113}},
        {"one blank octet", EthernetOnly, 0, [](QWidget *d) { edit(d, "txtIP3")->setText(" "); },
         {131, 100, 102, 103, 113}},
        {"one blank MAC byte", EthernetOnly, 0, [](QWidget *d) { edit(d, "txtMac6")->clear(); },
         {131, 100, 101, 102, 103}},
        {"no MAC written", "Model-R169", 0, [](QWidget *) {}, {131, 100, 101, 102, 103}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        Select(c.model);
        printer.WithState([&](emulator::EmulatorState &s) { s.keys[100] = bytes({c.dhcp}); });
        ClearLogs();
        T_frmParaSet_Ral2 *shown = OpenRal2();
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(edit(shown, "txtGateway2")->isEnabled(), c.dhcp == 0);
        c.edit(shown);
        ScriptedBoxResponder boxes;
        boxes.AnswerOk();
        ClickSet(shown, "reset_printer");
        std::vector<int> ethernet;
        for (int key : keysOf(SetKeys()))
            if (key == 131 || key == 100 || (key >= 101 && key <= 103) || key == 113)
                ethernet.push_back(key);
        EXPECT_EQ(ethernet, c.keys);
    }
}

TEST_F(Ral2DialogTest, AddressesThatDidNotComeWholeStayBlankAndUnwritten)
{
    Select(EthernetOnly);
    SetKeyFault(102, emulator::KeyFault::WrongLength);
    SetKeyFault(113, emulator::KeyFault::Silent);
    T_frmParaSet_Ral2 *shown = OpenRal2();
    ASSERT_NE(shown, nullptr);
    for (const char *blank : {"txtSubnet1", "txtSubnet4", "txtMac1"})
        EXPECT_EQ(edit(shown, blank)->text(), "") << blank;
    EXPECT_EQ(edit(shown, "txtIP1")->text(), "10");
    boxes.AnswerOk();
    ClickSet(shown, "reset_printer");
    const std::vector<int> written = keysOf(SetKeys());
    EXPECT_FALSE(contains(written, 102));
    EXPECT_FALSE(contains(written, 113));
    EXPECT_TRUE(contains(written, 101));
}

TEST_F(Ral2DialogTest, AValueNoItemShowsLeavesItsKeyUnwritten)
{
    printer.WithState([](emulator::EmulatorState &s) {
        for (int key : {206, 215, 120, 130, 131, 132})
            s.keys[key] = bytes({9});
    });
    T_frmParaSet_Ral2 *shown = OpenRal2();
    ASSERT_NE(shown, nullptr);
    for (const char *list : {"cmbDetectMode", "cmbBoxPosition", "cmbWifiMode", "cmbWifiDhcp", "cmbNetSwitch", "cmbWSwitch"})
        EXPECT_EQ(combo(shown, list)->currentIndex(), -1) << list;
    combo(shown, "cmbWifiSTA_WifiName")->setEditText("Office");
    boxes.AnswerOk();
    ClickSet(shown, "reset_printer");
    const std::vector<int> written = keysOf(SetKeys());
    for (int key : {206, 215, 120, 130, 131, 132, 122, 124})
        EXPECT_FALSE(contains(written, key)) << key;
    EXPECT_TRUE(contains(written, 203));
    EXPECT_TRUE(contains(written, 121));
}

TEST_F(Ral2DialogTest, AFailedWriteIsToldAndTheDialogStaysOpen)
{
    // The printer drops the link on the density: the keys after it fail.
    SetKeyFault(203, emulator::KeyFault::DropOnWrite);
    T_frmParaSet_Ral2 *shown = OpenRal2();
    ASSERT_NE(shown, nullptr);
    boxes.AnswerOk(2);
    ClickSet(shown, "reset_printer");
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
    T_frmParaSet_Ral2 *OpenWithTypedSsid()
    {
        T_frmParaSet_Ral2 *shown = OpenRal2();
        if (shown != nullptr)
            combo(shown, "cmbWifiSTA_WifiName")->setEditText("Typed-net");
        return shown;
    }

    void Scan(T_frmParaSet_Ral2 *shown, ScanClock &clock)
    {
        shown->findChild<QAbstractButton *>("btnWifiSTA_WifiName_Scan")->click();
        clock.duringScan = nullptr;
    }

    bool AnswerSent(const std::string &answer)
    {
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
    EXPECT_EQ(clock.Pumps().value(0) / 1000, 3);
    EXPECT_GE(clock.tickCount(), 4000u);
    QComboBox *ssid = combo(shown, "cmbWifiSTA_WifiName");
    EXPECT_EQ(itemsOf(ssid), (QStringList{"Attic", QString::fromUtf8("café"), "Office", "Typed-net"}));
    EXPECT_EQ(ssid->currentText(), "Typed-net");
    EXPECT_EQ(ssid->currentIndex(), 3);
    EXPECT_TRUE(boxes.Boxes().isEmpty());
    EXPECT_FALSE(shown->Busy());
    EXPECT_TRUE(shown->findChild<QWidget *>("PagecA")->isEnabled());
    EXPECT_EQ(doFrames(State()), std::vector<std::string>{"wifi_scan"});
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
                QCoreApplication::processEvents();
                for (const QString &text : shownTexts(shown)) {
                    EXPECT_FALSE(IsUnwordedText(text)) << text.toStdString();
                    EXPECT_FALSE(text.contains("{0}")) << text.toStdString();
                }
                for (auto *label : shown->findChildren<QLabel *>())
                    if (label->isVisible())
                        EXPECT_FALSE(label->text().isEmpty()) << label->objectName().toStdString();
                EXPECT_EQ(ClippedTexts(shown).join('\n').toStdString(), "") << lcid << " " << model << " " << page;
                SaveDialogPicture(shown, QString("T_frmParaSet_Ral2-") + model + "-" + QString::number(page) + "-" + lcid);
            }
            shown->reject();
        }
    }
}

TEST_F(Ral2DialogTest, TheWindowPaintsWhileItReadsAndCloseWaits)
{
    dialog.reset(ProgramDialogFactory::Make(DialogId::ParaSetRal2, nullptr, {}));
    auto *shown = static_cast<T_frmParaSet_Ral2 *>(dialog.get());
    int busyTicks = 0;
    QTimer ticks;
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
        EXPECT_EQ(shown->findChild<QTabWidget *>("PagecA")->isTabVisible(2), c.bluetooth);
        EXPECT_EQ(!combo(shown, "cmbCodepage")->isHidden(), c.codePage);
        const bool antiStickRow = !combo(shown, "cmbReleasePaper")->isHidden();
        if (antiStickRow)
            EXPECT_EQ(combo(shown, "cmbReleasePaper")->isEnabled(), c.antiStick);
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
        ClickSet(shown, "reset_printer");
        const std::vector<int> written = keysOf(SetKeys());
        EXPECT_EQ(contains(written, 416), c.antiStick);
        EXPECT_EQ(contains(written, 322), c.codePage);
        EXPECT_EQ(contains(written, 105), c.bluetooth);
    }
}

TEST_F(Ral2DialogTest, NumberEditsTakeDigitsAndTheDhcpAndModeListsSwitchTheirControls)
{
    T_frmParaSet_Ral2 *shown = OpenRal2();
    ASSERT_NE(shown, nullptr);
    const struct {
        const char *edit;
        const char *typed;
        const char *kept;
    } typing[] = {{"txtPrintToStop", "-5x", "-5"}, {"txtIP1", "2a5", "25"}, {"txtWIP2", "1.0.0", "100"}};
    for (const auto &t : typing) {
        QLineEdit *field = edit(shown, t.edit);
        field->clear();
        QTest::keyClicks(field, t.typed);
        EXPECT_EQ(field->text(), t.kept) << t.edit;
    }
    const auto choose = [&](const char *list, int index) {
        combo(shown, list)->setCurrentIndex(index);
        emit combo(shown, list)->activated(index);
    };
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
    T_frmParaSet_Ral2 *shown = OpenRal2();
    ASSERT_NE(shown, nullptr);
    edit(shown, "txtBTPWD")->setText("9876");
    edit(shown, "txtWPWD")->setText("Pa55word!");
    boxes.AnswerOk();
    ClickSet(shown, "reset_printer");
    DebugModes.DebugMode = false;
    EXPECT_NE(printer.Received().find("Pa55word!"), std::string::npos); // it went to the printer

    QDirIterator files(folder.MarkerDir(), QDir::Files, QDirIterator::Subdirectories);
    int logFiles = 0;
    while (files.hasNext()) {
        const QByteArray content = ReadWholeFile(files.next());
        ++logFiles;
        for (const char *secret : {"9876", "Pa55word!", "secret-pw", "1234"})
            EXPECT_FALSE(content.contains(secret)) << secret;
    }
    EXPECT_GE(logFiles, 1);
}
