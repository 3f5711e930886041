/*
 * Tests the Ethernet settings dialog TFormNet against the emulated text-variable printer. Each
 * test seeds the printer's variables and builds the dialog, which reads eth_dhcp, eth_ip, eth_mask
 * and eth_gateway over one connection when it is made. The test then checks the octet edits,
 * whether Set is enabled, and the exact frames the printer received. TestClock records the
 * event-loop waits and sleeps the dialog asks for, so the tests can show that each read waits and
 * Set waits for nothing. The helpers build the expected getval/setval frames and read or type the
 * four octet edits of an address.
 */
#include "ClippedTexts.h"
#include "FormNet.h"
#include "FormNetSettings.h"
#include "TestClock.h"
#include "TextVarDialogFixture.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {
// The fixture selects this model before every test; AnotherModelExchangesNothing switches to a
// different one, with which the dialog exchanges nothing.
const QString EthernetModel = "Model-E101";

// A printer with DHCP off and three whole addresses. Tests seed this first and then override
// single entries with a second SetVariables call, as the first test does for eth_gateway.
const std::map<std::string, std::string> FixedAddressPrinter = {
    {"eth_dhcp", "off"},
    {"eth_ip", "10.0.0.1"},
    {"eth_mask", "255.255.255.0"},
    {"eth_gateway", "192.168.0.1"},
};

// The explicit length keeps all seven bytes of the literal, so the expected frames match the
// printer's received bytes byte for byte.
const std::string Prefix("\x1B\x1C& V1 ", 7);

std::string getval(const std::string &name)
{
    // The name is double-quoted and the frame ends in CRLF, so getval("eth_ip") is Prefix + getval
    // "eth_ip" followed by \r\n.
    return Prefix + "getval \"" + name + "\"\r\n";
}

std::string setval(const std::string &name, const std::string &value)
{
    // The value is quoted too; the addresses the dialog writes end in a dot, as in
    // setval("eth_ip", "10.0.0.1.").
    return Prefix + "setval \"" + name + "\" \"" + value + "\"\r\n";
}

// The four octet edits' texts in order, so a whole address compares as one list such as {"10",
// "0", "0", "1"}.
QStringList texts(const QList<QLineEdit *> &edits)
{
    QStringList shown;
    for (const QLineEdit *edit : edits)
        shown << edit->text();
    return shown;
}

// Types through keystrokes so the edits' validators apply. octets needs at least as many entries
// as edits, or at() goes out of range.
void type(const QList<QLineEdit *> &edits, const QStringList &octets)
{
    for (int i = 0; i < edits.size(); ++i) {
        // Clearing first makes the typed octet the whole text instead of being appended to what
        // the read filled in.
        edits.at(i)->clear();
        QTest::keyClicks(edits.at(i), octets.at(i));
    }
}

struct EthernetDialogTest : TextVarDialogTest {
    EthernetDialogTest() { SelectModel(EthernetModel); }

    // What each connection received, once all are closed.
    std::vector<std::string> PerConnection(std::size_t connections)
    {
        // Waiting for that many closed connections keeps a connection still in progress out of the
        // logs read below.
        EXPECT_TRUE(WaitForClosedConnections(connections));
        std::vector<std::string> received;
        for (const auto &log : printer.Connections())
            received.push_back(log.received);
        return received;
    }
};
} // namespace

TEST_F(EthernetDialogTest, ReadsTheFourVariablesWhenCreatedAndFillsOnlyWholeAddresses)
{
    SetVariables(FixedAddressPrinter);
    SetVariables({{"eth_gateway", "1.2.3"}}); // 5 characters: the edits stay as they were
    TestClock clock(100);
    TFormNet form;
    EXPECT_EQ(form.cmbDHCP->currentText(), "OFF");
    EXPECT_EQ(texts(form.txtIP), (QStringList{"10", "0", "0", "1"}));
    EXPECT_EQ(texts(form.txtSubnet), (QStringList{"255", "255", "255", "0"}));
    // The answered gateway "1.2.3" has only three parts, so the gateway edits keep their blank
    // start instead of being partly filled.
    EXPECT_EQ(texts(form.txtGateway), (QStringList{"", "", "", ""}));
    EXPECT_TRUE(form.txtIP.at(0)->isEnabled());
    EXPECT_TRUE(form.btnSet->isEnabled());
    // All four reads travel in one connection, concatenated in the order dhcp, ip, mask, gateway.
    EXPECT_EQ(PerConnection(1), (std::vector<std::string>{getval("eth_dhcp") + getval("eth_ip") +
                                                          getval("eth_mask") + getval("eth_gateway")}));
    // Each answer is awaited 100 ms in the event loop, until more than 100 ms have passed.
    EXPECT_EQ(clock.Pumps(), (QList<int>{100 + 1, 100 + 1, 100 + 1, 100 + 1}));
    // No sleeps: the reads wait only in the event loop.
    EXPECT_EQ(clock.Sleeps(), QList<int>());
    EXPECT_TRUE(boxes.Boxes().isEmpty());
}

// An address is written only when its four edits hold octets of 0 to 255:
// one with a blank part, or a part the printer answered that is no such
// octet, is left out without a box, and the rest still goes out.
TEST_F(EthernetDialogTest, SetWritesByTheDhcpChoiceAndLeavesOutAnAddressThatIsNotWhole)
{
    // Each case lists the setval frames as Sent reports them (name=value). With ON the IP address
    // is never written, and any address with a blank edit or a read answer that is not four octets
    // is left out while the rest still goes.
    const struct {
        const char *what;
        std::map<std::string, std::string> answers;
        const char *dhcp;
        QStringList typedIp; // typed into the IP edits (usable with "OFF" only); empty: as read
        std::vector<std::string> sent;
    } cases[] = {
        {"ON: no IP address", {}, "ON", {}, {"eth_dhcp=on", "eth_mask=255.255.255.0.", "eth_gateway=192.168.0.1."}},
        {"OFF: every address", {}, "OFF", {"192", "168", "0", "33"},
         {"eth_dhcp=off", "eth_ip=192.168.0.33.", "eth_mask=255.255.255.0.", "eth_gateway=192.168.0.1."}},
        {"OFF, the IP address emptied", {}, "OFF", {"", "", "", ""},
         {"eth_dhcp=off", "eth_mask=255.255.255.0.", "eth_gateway=192.168.0.1."}},
        {"ON, no mask answered", {{"eth_mask", ""}}, "ON", {}, {"eth_dhcp=on", "eth_gateway=192.168.0.1."}},
        {"OFF, one IP part emptied", {}, "OFF", {"192", "", "0", "33"},
         {"eth_dhcp=off", "eth_mask=255.255.255.0.", "eth_gateway=192.168.0.1."}},
        {"ON, a mask of three parts", {{"eth_mask", "255.255.0"}}, "ON", {},
         {"eth_dhcp=on", "eth_gateway=192.168.0.1."}},
        {"ON, a gateway of three parts", {{"eth_gateway", "10.1.25"}}, "ON", {},
         {"eth_dhcp=on", "eth_mask=255.255.255.0."}},
        {"ON, a gateway part above 255", {{"eth_gateway", "10.0.0.999"}}, "ON", {},
         {"eth_dhcp=on", "eth_mask=255.255.255.0."}},
        {"OFF, a letter in the address", {{"eth_ip", "10.0.ab.1"}}, "OFF", {},
         {"eth_dhcp=off", "eth_mask=255.255.255.0.", "eth_gateway=192.168.0.1."}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        SetVariables(FixedAddressPrinter);
        SetVariables(c.answers);
        TestClock clock(100);
        TFormNet form;
        form.show();
        form.cmbDHCP->setCurrentText(c.dhcp);
        // The change handler is called directly so the address edits' enabled state follows the
        // chosen word before Set is clicked.
        form.cmbDHCPChange();
        EXPECT_EQ(form.txtSubnet.at(0)->isEnabled(), QString(c.dhcp) == "OFF");
        if (!c.typedIp.isEmpty())
            type(form.txtIP, c.typedIp);
        // Counts the connections so far (the read's), so the Set's connection can be awaited as
        // one more.
        const std::size_t connections = PerConnection(1).size();
        // Sent then reports only the frames of this Set.
        ClearExchanges();
        form.btnSet->click();
        PerConnection(connections + 1);
        EXPECT_EQ(Sent("setval"), c.sent);
        EXPECT_TRUE(form.isVisible()); // the dialog stays open
        EXPECT_TRUE(form.btnSet->isEnabled());
        EXPECT_EQ(clock.Pumps().size(), 4); // the read's; Set waits for nothing
        EXPECT_EQ(clock.Sleeps(), QList<int>());
    }
    EXPECT_TRUE(boxes.Boxes().isEmpty());
}

// The read uses the first connection; all four setval frames share the second, each address ending
// in a dot.
TEST_F(EthernetDialogTest, SetSendsTheFramesInOneConnectionWithTheAddressesEndingInADot)
{
    SetVariables(FixedAddressPrinter);
    TFormNet form;
    form.show();
    form.btnSet->click();
    const std::vector<std::string> received = PerConnection(2);
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received.at(1), setval("eth_dhcp", "off") + setval("eth_ip", "10.0.0.1.") +
                                  setval("eth_mask", "255.255.255.0.") + setval("eth_gateway", "192.168.0.1."));
}

// DHCP shows ON and Set stays disabled whenever eth_dhcp is missing or an unknown word, or when
// the port cannot be opened. Only the refused port shows a box.
TEST_F(EthernetDialogTest, AnIncompleteReadLeavesSetDisabled)
{
    const struct {
        const char *what;
        std::map<std::string, std::string> variables;
        bool refuse;
        QStringList boxes;
    } cases[] = {
        {"no DHCP answer", {{"eth_ip", "10.0.0.1"}}, false, {}},
        {"an unknown DHCP word", {{"eth_dhcp", "auto"}}, false, {}},
        {"the port refused", {}, true, {"Could not open the port:"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // With every variable cleared, only the case's variables are answered; the first case has
        // no eth_dhcp at all.
        printer.WithState([](emulator::EmulatorState &state) { state.variables.clear(); });
        SetVariables(c.variables);
        printer.RefuseConnections(c.refuse);
        ScriptedBoxResponder shown;
        // Queues one OK per expected box, so a box shown while the dialog is being built does not
        // block the test.
        shown.AnswerOk(static_cast<int>(c.boxes.size()));
        TFormNet form;
        form.show();
        EXPECT_EQ(form.cmbDHCP->currentText(), "ON");
        EXPECT_FALSE(form.btnSet->isEnabled());
        EXPECT_TRUE(form.btnClose->isEnabled());
        ASSERT_EQ(shown.Boxes().size(), c.boxes.size());
        for (int i = 0; i < c.boxes.size(); ++i)
            EXPECT_TRUE(shown.Boxes().at(i).text.startsWith(c.boxes.at(i))) << shown.Boxes().at(i).text.toStdString();
        // Restored so the next case, and the fixture afterwards, can connect again.
        printer.RefuseConnections(false);
    }
}

TEST_F(EthernetDialogTest, AnotherModelExchangesNothing)
{
    SetVariables(FixedAddressPrinter);
    SelectModel("Model-Q200");
    TFormNet form;
    form.show();
    // The single logged connection received nothing, so the edits stay blank and the disabled Set
    // sends nothing when clicked.
    EXPECT_EQ(texts(form.txtIP), (QStringList{"", "", "", ""}));
    EXPECT_FALSE(form.btnSet->isEnabled());
    form.btnSet->click();
    EXPECT_EQ(PerConnection(1), (std::vector<std::string>{""}));
}

// Octets take digits only, three at most, and hold 0 ... 255 when left: what
// a user types can neither end a frame nor go out as a part that is no octet
// ("ab" or "999" once went out as typed). A blank octet stays blank.
TEST_F(EthernetDialogTest, TheOctetsTakeDigitsAndHoldZeroTo255WhenLeft)
{
    SetVariables(FixedAddressPrinter);
    TFormNet form;
    form.show();
    QLineEdit *octet = form.txtIP.at(0);
    octet->clear();
    // The double quote is refused, since it would end the quoted value in a setval frame; "12"
    // remains.
    QTest::keyClicks(octet, "1\"2");
    EXPECT_EQ(octet->text(), "12");
    octet->clear();
    // insert() goes through the validator like a paste; "3\n", "\r" and "7-" are each refused
    // whole, leaving the edit empty.
    octet->insert("3\n"); // pasted
    octet->insert("\r");
    octet->insert("7-");
    EXPECT_EQ(octet->text(), "");
    QTest::keyClicks(octet, "a 9x");
    EXPECT_EQ(octet->text(), "9");

    QLineEdit *mask = form.txtSubnet.at(0);
    mask->clear();
    QTest::keyClicks(mask, "ab");
    EXPECT_EQ(mask->text(), "");
    // editingFinished is invoked by name so the edit's leave handling runs without moving focus.
    QMetaObject::invokeMethod(mask, "editingFinished");
    EXPECT_EQ(mask->text(), ""); // a blank octet stays blank: no 0 the user did not type
    QTest::keyClicks(mask, "0");
    QLineEdit *gateway = form.txtGateway.at(3);
    gateway->clear();
    // Only three digits are taken, so 9999 becomes 999, which is held to 255 when the edit is
    // left.
    QTest::keyClicks(gateway, "9999");
    EXPECT_EQ(gateway->text(), "999");
    QMetaObject::invokeMethod(gateway, "editingFinished");
    EXPECT_EQ(gateway->text(), "255");

    form.btnSet->click();
    // Traced: IP part 0 typed as 9 gives 9.0.0.1.; mask part 0 retyped as 0 gives 0.255.255.0.;
    // gateway part 3 held to 255 gives 192.168.0.255.; DHCP stays off as read.
    EXPECT_EQ(PerConnection(2).at(1), setval("eth_dhcp", "off") + setval("eth_ip", "9.0.0.1.") +
                                          setval("eth_mask", "0.255.255.0.") +
                                          setval("eth_gateway", "192.168.0.255."));
    EXPECT_TRUE(boxes.Boxes().isEmpty());
}

TEST_F(EthernetDialogTest, NothingIsClippedInEitherLanguage)
{
    SetVariables(FixedAddressPrinter);
    // For each language the dialog needs a title and a translated gateway label, not one starting
    // "Text ". No text may be clipped, and a picture of the dialog is saved.
    for (const char *lcid : {"1033", "2052"}) {
        UseLanguage(lcid);
        TFormNet form;
        form.show();
        EXPECT_FALSE(form.windowTitle().isEmpty());
        EXPECT_FALSE(form.lblDefautGateway->text().startsWith("Text "));
        EXPECT_EQ(ClippedTexts(&form).join('\n').toStdString(), "") << lcid;
        SaveDialogPicture(&form, QString("TFormNet-") + lcid);
    }
}
