/*
 * Tests the Quv dialog, which reads and writes named printer variables as getval and setval text
 * exchanges instead of a block. Each test loads the emulated printer with variable answers,
 * selects a model and opens the dialog. It then checks what the dialog shows, which variables are
 * read and written and in what order, how the edits filter typed and pasted input, and how read
 * errors and a hidden language group change the form. A TestClock records the waits in the event
 * loop, so the pacing of the reads can be checked.
 */
#include "QuvParamDialog.h"
#include "TestClock.h"
#include "TextVarDialogFixture.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

namespace {
// These are the printer's answers to every variable the dialog reads. Tests copy the map and
// override single entries.
const std::map<std::string, std::string> KnownPrinter = {
    {"version", "1.00.07"},
    {"ppl", "tsc"},
    {"bt_mac", "00:11:22:33:44:55"},
    {"bt_name", "LabelOne"},
    {"bt_pwd", "1234"},
    {"sw_ribbon", "on"},
    {"media_power_up", "calibation"},
    {"reprint_after_error", "on"},
    {"media_sensor", "black mark"},
    {"density", "9"},
    {"eth_dhcp", "off"},
    {"eth_ip", "192.168.0.33"},
    {"eth_mask", "255.255.255.0"},
    {"eth_gateway", "192.168.0.1"},
    {"heat_adj", "10"},
    {"speed", "3"},
    {"code_page", "850"},
    {"com_baud", "38400"},
    {"com_wordlength", "8"},
    {"com_parity", "odd"},
    {"com_stopbits", "1"},
    {"print_mode", "peel"},
    {"tear_off", "15"},
    {"sensor_select", "transmissive"},
    {"platenin_locat", "off"},
};

// Returns n from the checked radio button named "<group>_Item<n>"; the 5 skips "_Item", so
// "gpbPrintType_Item1" gives 1. Returns -1 when no button of the group is checked.
int radioIndex(QWidget *dialog, const char *group)
{
    for (auto *button : dialog->findChildren<QRadioButton *>())
        if (button->isChecked() && button->objectName().startsWith(QString(group) + "_Item"))
            return button->objectName().mid(QString(group).size() + 5).toInt();
    return -1;
}
} // namespace

TEST_F(TextVarDialogTest, QuvShowsAKnownPrinter)
{
    SelectModel("Model-Q103"); // ribbon choice, Bluetooth
    SetVariables(KnownPrinter);
    TextVarParamDialog *quv = Open(DialogId::ParaSetQuv);
    ASSERT_NE(quv, nullptr);
    // The object name matches the form name "T_frmParaSet_Quv".
    EXPECT_EQ(quv->objectName(), "T_frmParaSet_Quv");
    EXPECT_EQ(quv->findChild<QLineEdit *>("txtBTName")->text(), "LabelOne");
    EXPECT_EQ(quv->findChild<QLineEdit *>("txtIP4")->text(), "33");
    EXPECT_EQ(quv->findChild<QComboBox *>("cmbDensity")->currentText(), "9");
    // The code_page answer "850" is shown as "Latin 1(850)" and parity "odd" as "ODD".
    EXPECT_EQ(quv->findChild<QComboBox *>("cmbCodepage")->currentText(), "Latin 1(850)");
    EXPECT_EQ(quv->findChild<QComboBox *>("cmbParity")->currentText(), "ODD");
    // print_mode "peel" selects the second print-type option.
    EXPECT_EQ(radioIndex(quv, "gpbPrintType"), 1);
    EXPECT_EQ(radioIndex(quv, "g5"), 0);
    EXPECT_TRUE(quv->findChild<QLineEdit *>("txtIP1")->isEnabled()); // DHCP off
    EXPECT_TRUE(boxes.Boxes().isEmpty());
}

// Every variable read and written, in order, for a model with Bluetooth and
// the ribbon choice and for one without each; each getval waits 100 ms in the
// event loop (until more than 100 ms have passed: 101 asked of the clock),
// and Set waits for nothing.
TEST_F(TextVarDialogTest, QuvReadsAndWritesWhatTheModelHasInItsOrder)
{
    using Names = std::vector<std::string>;
    // Each case lists the getval names expected in order and the setval writes expected in order.
    // "ppl" is read twice. Addresses are written with a trailing dot, as in eth_ip=192.168.0.33.,
    // and the list ends with the reset command.
    const struct {
        const char *model;
        const char *typedName; // typed into txtBTName before Set; nullptr: as read
        Names reads;
        Names writes;
    } cases[] = {
        {"Model-Q103", "MyLabel",
         {"version", "ppl", "bt_mac", "bt_name", "bt_pwd", "sw_ribbon", "media_power_up", "reprint_after_error",
          "media_sensor", "density", "eth_dhcp", "eth_ip", "eth_mask", "eth_gateway", "heat_adj", "speed", "ppl",
          "code_page", "com_baud", "com_wordlength", "com_parity", "com_stopbits", "print_mode", "tear_off",
          "sensor_select", "platenin_locat"},
         {"bt_name=MyLabel", "bt_pwd=1234", "media_power_up=calibation", "reprint_after_error=on", "code_page=850",
          "media_sensor=black mark", "density=9", "eth_dhcp=off", "sw_ribbon=on", "eth_ip=192.168.0.33.",
          "eth_mask=255.255.255.0.", "eth_gateway=192.168.0.1.", "heat_adj=10", "speed=3", "ppl=tsc",
          "com_baud=38400", "com_wordlength=8", "com_parity=odd", "com_stopbits=1", "sensor_select=transmissive",
          "platenin_locat=off", "print_mode=peel", "tear_off=15", "do reset_printer"}},
        {"Model-Q101", nullptr, // no Bluetooth: the name goes empty, no PIN
         {"version", "ppl", "sw_ribbon", "media_power_up", "reprint_after_error", "media_sensor", "density",
          "eth_dhcp", "eth_ip", "eth_mask", "eth_gateway", "heat_adj", "speed", "ppl", "code_page", "com_baud",
          "com_wordlength", "com_parity", "com_stopbits", "print_mode", "tear_off", "sensor_select",
          "platenin_locat"},
         {"bt_name=", "media_power_up=calibation", "reprint_after_error=on", "code_page=850",
          "media_sensor=black mark", "density=9", "eth_dhcp=off", "sw_ribbon=on", "eth_ip=192.168.0.33.",
          "eth_mask=255.255.255.0.", "eth_gateway=192.168.0.1.", "heat_adj=10", "speed=3", "ppl=tsc",
          "com_baud=38400", "com_wordlength=8", "com_parity=odd", "com_stopbits=1", "sensor_select=transmissive",
          "platenin_locat=off", "print_mode=peel", "tear_off=15", "do reset_printer"}},
        {"Model-Q200", nullptr, // no ribbon choice
         {"version", "ppl", "bt_mac", "bt_name", "bt_pwd", "media_power_up", "reprint_after_error", "media_sensor",
          "density", "eth_dhcp", "eth_ip", "eth_mask", "eth_gateway", "heat_adj", "speed", "ppl", "code_page",
          "com_baud", "com_wordlength", "com_parity", "com_stopbits", "print_mode", "tear_off", "sensor_select",
          "platenin_locat"},
         {"bt_name=LabelOne", "bt_pwd=1234", "media_power_up=calibation", "reprint_after_error=on",
          "code_page=850", "media_sensor=black mark", "density=9", "eth_dhcp=off", "eth_ip=192.168.0.33.",
          "eth_mask=255.255.255.0.", "eth_gateway=192.168.0.1.", "heat_adj=10", "speed=3", "ppl=tsc",
          "com_baud=38400", "com_wordlength=8", "com_parity=odd", "com_stopbits=1", "sensor_select=transmissive",
          "platenin_locat=off", "print_mode=peel", "tear_off=15", "do reset_printer"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.model);
        SelectModel(c.model);
        SetVariables(KnownPrinter);
        ClearExchanges();
        TestClock clock(100);
        TextVarParamDialog *quv = Open(DialogId::ParaSetQuv);
        ASSERT_NE(quv, nullptr);
        EXPECT_EQ(Sent("getval"), c.reads);
        // There is one event-loop wait per variable read.
        EXPECT_EQ(clock.Pumps(), QList<int>(static_cast<int>(c.reads.size()), 100 + 1));
        EXPECT_EQ(clock.Sleeps(), QList<int>());

        if (c.typedName != nullptr)
            quv->findChild<QLineEdit *>("txtBTName")->setText(c.typedName);
        ClearExchanges();
        ClickSet(quv);
        EXPECT_EQ(Writes(), c.writes);
        EXPECT_EQ(Sent("getval"), Names());
        // Set adds no waits: the pump count still equals the number of reads.
        EXPECT_EQ(clock.Pumps().size(), static_cast<int>(c.reads.size()));
        EXPECT_EQ(clock.Sleeps(), QList<int>());
        // The restart goes on a connection of its own, after the settings.
        const std::vector<Exchange> exchanges = Exchanges();
        ASSERT_FALSE(exchanges.empty());
        EXPECT_NE(exchanges.back().connection, exchanges.front().connection);
    }
    EXPECT_TRUE(boxes.Boxes().isEmpty());
}

// A value the printer holds in the code page the program writes in shows as
// its text and goes back as the same bytes.
TEST_F(TextVarDialogTest, QuvShowsANonAsciiNameAndWritesItBackUnchanged)
{
    // 65001 is the UTF-8 code page, so the printer's UTF-8 bytes decode to "Labél" in the edit.
    SetAnsiCodePage(65001);
    SelectModel("Model-Q103");
    auto variables = KnownPrinter;
    variables["bt_name"] = "Lab\xC3\xA9l"; // "Labél" in UTF-8
    SetVariables(variables);
    TextVarParamDialog *quv = Open(DialogId::ParaSetQuv);
    ASSERT_NE(quv, nullptr);
    EXPECT_EQ(quv->findChild<QLineEdit *>("txtBTName")->text(), QString::fromUtf8("Lab\xC3\xA9l"));
    ClearExchanges();
    ClickSet(quv);
    // bt_name is the first write, and its bytes equal the UTF-8 bytes that were read.
    EXPECT_EQ(Writes().front(), "bt_name=Lab\xC3\xA9l");
}

// Addresses are written with DHCP "OFF" only; one whose edits are not four
// octets of 0 to 255 (all or partly empty, a letter, a part above 255) is
// left out without a box, and everything else Set writes still goes out.
TEST_F(TextVarDialogTest, QuvWritesOnlyWholeAddresses)
{
    // Each case overrides some answers and lists the eth_ writes Set must send, in order. With
    // DHCP on only eth_dhcp is written; with DHCP off each malformed address is dropped and the
    // others are kept.
    const struct {
        const char *what;
        std::map<std::string, std::string> answers;
        std::vector<std::string> addresses; // the eth_ writes
    } cases[] = {
        {"DHCP on, a partly empty mask", {{"eth_dhcp", "on"}, {"eth_mask", "255.255.0"}}, {"eth_dhcp=on"}},
        {"DHCP off, no mask", {{"eth_mask", ""}}, {"eth_dhcp=off", "eth_ip=192.168.0.33.", "eth_gateway=192.168.0.1."}},
        {"DHCP off, a partly empty mask", {{"eth_mask", "255.255.0"}},
         {"eth_dhcp=off", "eth_ip=192.168.0.33.", "eth_gateway=192.168.0.1."}},
        {"DHCP off, a letter in the address", {{"eth_ip", "192.168.ab.33"}},
         {"eth_dhcp=off", "eth_mask=255.255.255.0.", "eth_gateway=192.168.0.1."}},
        {"DHCP off, a gateway part above 255", {{"eth_gateway", "10.0.0.256"}},
         {"eth_dhcp=off", "eth_ip=192.168.0.33.", "eth_mask=255.255.255.0."}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        auto variables = KnownPrinter;
        for (const auto &[name, value] : c.answers)
            variables[name] = value;
        // Clearing the emulator's variables keeps a previous case's answers from carrying over.
        printer.WithState([](emulator::EmulatorState &state) { state.variables.clear(); });
        SetVariables(variables);
        TextVarParamDialog *quv = Open(DialogId::ParaSetQuv);
        ASSERT_NE(quv, nullptr);
        ClearExchanges();
        ClickSet(quv);
        std::vector<std::string> addresses;
        // Only the setval requests that begin with "eth_" are kept for comparison.
        for (const std::string &sent : Sent("setval"))
            if (sent.rfind("eth_", 0) == 0)
                addresses.push_back(sent);
        EXPECT_EQ(addresses, c.addresses);
        // tear_off is still written, so a dropped address does not stop the rest of Set.
        EXPECT_TRUE(contains(Sent("setval"), "tear_off=" + variables.at("tear_off"))); // the rest still goes out
        EXPECT_TRUE(boxes.Boxes().isEmpty());
    }
}

TEST_F(TextVarDialogTest, QuvRefusesAShortPinOrABadNumberBeforeOpeningThePort)
{
    SetVariables(KnownPrinter);
    const struct {
        const char *edit;
        const char *text;
        const char *boxKey;
    } cases[] = {
        {"txtBTPWD", "123", "_Err_BTPWD_Len"},
        {"txtTearOff", "-", "FormParaSet_TextVar_ErrNumber"},
        {"txtTearOff", "1-2", "FormParaSet_TextVar_ErrNumber"},
    };
    for (const auto &c : cases) {
        TextVarParamDialog *quv = Open(DialogId::ParaSetQuv);
        ASSERT_NE(quv, nullptr);
        quv->findChild<QLineEdit *>(c.edit)->setText(c.text);
        // The connection count is taken before Set, to show that a refused Set opens no
        // connection.
        const int connections = static_cast<int>(printer.Connections().size());
        boxes.AnswerOk();
        quv->findChild<QAbstractButton *>("btnSet")->click();
        ASSERT_FALSE(boxes.Boxes().isEmpty());
        EXPECT_EQ(boxes.Boxes().last().kind, BoxKind::Error);
        // Keys that start with '_' are common texts; the others are dialog texts.
        const QString expected = QString(c.boxKey).startsWith('_') ? CommonText(c.boxKey) : UiText(c.boxKey);
        EXPECT_EQ(boxes.Boxes().last().text, expected) << c.edit << " " << c.text;
        EXPECT_TRUE(quv->isVisible());
        EXPECT_EQ(static_cast<int>(printer.Connections().size()), connections);
        quv->reject();
    }
}

TEST_F(TextVarDialogTest, EditsTakeOnlyWhatTheirFiltersPassTypedOrPasted)
{
    SetVariables(KnownPrinter);
    TextVarParamDialog *quv = Open(DialogId::ParaSetQuv);
    ASSERT_NE(quv, nullptr);
    auto *pin = quv->findChild<QLineEdit *>("txtBTPWD");
    pin->clear();
    // The PIN edit drops the letter and keeps "124".
    QTest::keyClicks(pin, "12a4");
    EXPECT_EQ(pin->text(), "124");
    auto *name = quv->findChild<QLineEdit *>("txtBTName");
    name->setText("Lab");
    name->end(false);
    name->insert("el\"x"); // a quote would end the frame's value
    // A CR LF is refused whole, just like the quote, so the name stays "Lab".
    name->insert("el\r\n");
    EXPECT_EQ(name->text(), "Lab");
    name->insert("el");
    EXPECT_EQ(name->text(), "Label");
    auto *tearOff = quv->findChild<QLineEdit *>("txtTearOff");
    tearOff->setText("150");
    tearOff->setFocus();
    // Calling editingFinished clamps the tear-off: 150 becomes 120.
    QMetaObject::invokeMethod(tearOff, "editingFinished");
    EXPECT_EQ(tearOff->text(), "120");

    // An octet takes digits, three at most, and holds 0 ... 255 when left.
    auto *octet = quv->findChild<QLineEdit *>("txtGateway4");
    octet->clear();
    // Only digits are kept, three at most, so the octet reads "999".
    QTest::keyClicks(octet, "a9-9x.99");
    EXPECT_EQ(octet->text(), "999");
    QMetaObject::invokeMethod(octet, "editingFinished");
    // Leaving the edit holds the octet to 255.
    EXPECT_EQ(octet->text(), "255");
    octet->clear();
    octet->insert("1\"2"); // pasted: refused whole
    EXPECT_EQ(octet->text(), "");
    QMetaObject::invokeMethod(octet, "editingFinished");
    EXPECT_EQ(octet->text(), ""); // a blank octet stays blank
}

TEST_F(TextVarDialogTest, AnEmptyOrWrongDensityAnswerIsAReadError)
{
    // Both an empty density answer and a non-numeric one count as a read error.
    for (const char *density : {"", "dark"}) {
        auto variables = KnownPrinter;
        variables["density"] = density;
        SetVariables(variables);
        boxes.AnswerOk();
        TextVarParamDialog *quv = Open(DialogId::ParaSetQuv);
        ASSERT_NE(quv, nullptr);
        ASSERT_FALSE(boxes.Boxes().isEmpty());
        EXPECT_EQ(boxes.Boxes().last().text, CommonText("_Err_ReadData"));
        EXPECT_FALSE(quv->findChild<QAbstractButton *>("btnSet")->isEnabled());
        EXPECT_TRUE(quv->findChild<QAbstractButton *>("btnClose")->isEnabled());
        // Nothing after the density was asked, and the port is closed.
        EXPECT_EQ(Sent("getval").back(), "density");
        // The check waits until every logged connection is closed.
        EXPECT_TRUE(WaitUntil([&] {
            for (const emulator::ConnectionLog &log : printer.Connections())
                if (log.open)
                    return false;
            return true;
        }));
        quv->reject();
        ClearExchanges();
    }
}

// A model of the model-type file's "OnlyChinese" list has no language group:
// the form is lower by at least the group's height and both buttons move up
// by as much; the code page is still read and written.
TEST_F(TextVarDialogTest, QuvWithoutItsLanguageGroupIsLowerWithTheButtonsMovedUp)
{
    // Model-Q200 is put on the OnlyChinese list of the label model-type file, so its form hides
    // the language group.
    WriteIniValue(folder.FilesDir() + "PrinterTypeList_Label.ini", "ParameterSet", "OnlyChinese", ",Model-Q200,");
    SetVariables(KnownPrinter);
    struct Form {
        int height;
        QPoint set;
        QPoint close;
        int language; // the group's height; 0 when hidden
    };
    std::map<std::string, Form> forms;
    for (const char *model : {"Model-Q201", "Model-Q200"}) {
        SelectModel(model);
        ClearExchanges();
        TextVarParamDialog *quv = Open(DialogId::ParaSetQuv);
        ASSERT_NE(quv, nullptr);
        auto *language = quv->findChild<QWidget *>("gpbLanguage");
        forms[model] = {quv->height(), quv->findChild<QWidget *>("btnSet")->pos(),
                        quv->findChild<QWidget *>("btnClose")->pos(),
                        language->isVisibleTo(quv) ? language->height() : 0};
        ClickSet(quv);
        // The code page is written even without the language group.
        EXPECT_TRUE(contains(Sent("setval"), "code_page=850")) << model;
    }
    const Form &full = forms["Model-Q201"];
    const Form &lower = forms["Model-Q200"];
    EXPECT_EQ(lower.language, 0);
    const int less = full.height - lower.height;
    // The form shrinks by at least the height of the hidden group.
    EXPECT_GE(less, full.language);
    // Both buttons move up by exactly the amount the form shrank.
    EXPECT_EQ(full.set - lower.set, QPoint(0, less));
    EXPECT_EQ(full.close - lower.close, QPoint(0, less));
}
