#include "QuvParamDialog.h"
#include "TextVarDialogFixture.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

namespace {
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

int radioIndex(QWidget *dialog, const char *group)
{
    for (auto *button : dialog->findChildren<QRadioButton *>())
        if (button->isChecked() && button->objectName().startsWith(QString(group) + "_Item"))
            return button->objectName().mid(QString(group).size() + 5).toInt();
    return -1;
}
} // namespace

TEST_F(TextVarDialogTest, QuvReadsAKnownPrinterAndWritesItBackInOrder)
{
    SelectModel("Model-Q103"); // ribbon choice, Bluetooth
    SetVariables(KnownPrinter);
    TextVarParamDialog *quv = Open(DialogId::ParaSetQuv);
    ASSERT_NE(quv, nullptr);
    EXPECT_EQ(quv->objectName(), "T_frmParaSet_Quv");
    EXPECT_EQ(quv->findChild<QLineEdit *>("txtBTName")->text(), "LabelOne");
    EXPECT_EQ(quv->findChild<QLineEdit *>("txtIP4")->text(), "33");
    EXPECT_EQ(quv->findChild<QComboBox *>("cmbDensity")->currentText(), "9");
    EXPECT_EQ(quv->findChild<QComboBox *>("cmbCodepage")->currentText(), "Latin 1(850)");
    EXPECT_EQ(quv->findChild<QComboBox *>("cmbParity")->currentText(), "ODD");
    EXPECT_EQ(radioIndex(quv, "gpbPrintType"), 1);
    EXPECT_EQ(radioIndex(quv, "g5"), 0);
    EXPECT_TRUE(quv->findChild<QLineEdit *>("txtIP1")->isEnabled()); // DHCP off

    quv->findChild<QLineEdit *>("txtBTName")->setText("MyLabel");
    ClearExchanges();
    ClickSet(quv);
    const std::vector<std::string> expected = {
        "bt_name=MyLabel",           "bt_pwd=1234",
        "media_power_up=calibation", "reprint_after_error=on",
        "code_page=850",             "media_sensor=black mark",
        "density=9",                 "eth_dhcp=off",
        "sw_ribbon=on",              "eth_ip=192.168.0.33.",
        "eth_mask=255.255.255.0.",   "eth_gateway=192.168.0.1.",
        "heat_adj=10",               "speed=3",
        "ppl=tsc",                   "com_baud=38400",
        "com_wordlength=8",          "com_parity=odd",
        "com_stopbits=1",            "sensor_select=transmissive",
        "platenin_locat=off",        "print_mode=peel",
        "tear_off=15",
    };
    EXPECT_EQ(Sent("setval"), expected);
    // The restart goes on a connection of its own, after the settings.
    const std::vector<Exchange> exchanges = Exchanges();
    ASSERT_FALSE(exchanges.empty());
    EXPECT_EQ(exchanges.back().verb, "do");
    EXPECT_EQ(exchanges.back().name, "reset_printer");
    EXPECT_NE(exchanges.back().connection, exchanges.front().connection);
    EXPECT_TRUE(boxes.Boxes().isEmpty());
}

TEST_F(TextVarDialogTest, QuvSendsNoAddressWithDhcpOnOrABlankOctet)
{
    auto variables = KnownPrinter;
    for (const bool dhcpOn : {true, false}) {
        variables["eth_dhcp"] = dhcpOn ? "on" : "off";
        SetVariables(variables);
        TextVarParamDialog *quv = Open(DialogId::ParaSetQuv);
        ASSERT_NE(quv, nullptr);
        EXPECT_EQ(quv->findChild<QLineEdit *>("txtIP1")->isEnabled(), !dhcpOn);
        quv->findChild<QLineEdit *>("txtSubnet2")->setText("");
        ClearExchanges();
        ClickSet(quv);
        std::vector<std::string> addresses;
        for (const std::string &sent : Sent("setval"))
            if (sent.rfind("eth_", 0) == 0)
                addresses.push_back(sent);
        if (dhcpOn)
            EXPECT_EQ(addresses, std::vector<std::string>{"eth_dhcp=on"});
        else
            EXPECT_EQ(addresses, (std::vector<std::string>{"eth_dhcp=off", "eth_ip=192.168.0.33.",
                                                           "eth_gateway=192.168.0.1."}));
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
        const int connections = static_cast<int>(printer.Connections().size());
        boxes.AnswerOk();
        quv->findChild<QAbstractButton *>("btnSet")->click();
        ASSERT_FALSE(boxes.Boxes().isEmpty());
        EXPECT_EQ(boxes.Boxes().last().kind, BoxKind::Error);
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
    QTest::keyClicks(pin, "12a4");
    EXPECT_EQ(pin->text(), "124");
    auto *name = quv->findChild<QLineEdit *>("txtBTName");
    name->setText("Lab");
    name->end(false);
    name->insert("el\"x"); // a quote would end the frame's value
    name->insert("el\r\n");
    EXPECT_EQ(name->text(), "Lab");
    name->insert("el");
    EXPECT_EQ(name->text(), "Label");
    auto *tearOff = quv->findChild<QLineEdit *>("txtTearOff");
    tearOff->setText("150");
    tearOff->setFocus();
    QMetaObject::invokeMethod(tearOff, "editingFinished");
    EXPECT_EQ(tearOff->text(), "120");
}

TEST_F(TextVarDialogTest, AnEmptyOrWrongDensityAnswerIsAReadError)
{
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
