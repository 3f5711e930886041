#include "AdvancedSettingsPanel.h"
#include "FormNet.h"
#include "JolmParamDialog.h"
#include "Ral2DialogFixture.h"
#include "TextVarDialogFixture.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

// The address octets of the four address dialogs as a user edits them, with
// the mouse and the keyboard: a letter typed over a selected octet leaves it
// as it was; an octet cleared stays blank when Set is clicked (the click
// takes the focus from the edit first), and Set refuses the partly blank
// address with its box before the port opens; the octet typed again goes out
// in its address.

namespace {
const char *const RefusedAddress = "An address is incomplete or has a part that is not a number from 0 to 255. "
                                   "Nothing was sent to the printer.\n";

// The dialog's window is the active one, as under a user's hand, so clicks
// move the focus.
void Activate(QWidget *dialog)
{
    dialog->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
}

// Brings the page that holds the control to the front by clicking its tab.
void ClickPageOf(QWidget *control)
{
    for (QWidget *page = control; page != nullptr; page = page->parentWidget()) {
        QWidget *stack = page->parentWidget();
        auto *tabs = qobject_cast<QTabWidget *>(stack != nullptr ? stack->parentWidget() : nullptr);
        if (tabs == nullptr || tabs->indexOf(page) < 0)
            continue;
        QTabBar *bar = tabs->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tabs->indexOf(page)).center());
        EXPECT_EQ(tabs->currentWidget(), page);
    }
}

// Clicks into the octet, selects its text and types a letter over it; the
// text it had is returned.
QString TypeALetterOverIt(QLineEdit *octet)
{
    ClickPageOf(octet);
    QTest::mouseClick(octet, Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return octet->hasFocus(); })) << octet->objectName().toStdString();
    const QString before = octet->text();
    QTest::keyClick(octet, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(octet->selectedText(), before);
    QTest::keyClick(octet, 'x');
    return before;
}

// Clears the focused octet with the keyboard.
void Clear(QLineEdit *octet)
{
    QTest::keyClick(octet, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(octet, Qt::Key_Backspace);
    EXPECT_EQ(octet->text(), "");
}

// Clicks into the octet and types the digits at its end.
void TypeInto(QLineEdit *octet, const char *digits)
{
    QTest::mouseClick(octet, Qt::LeftButton);
    octet->end(false);
    QTest::keyClicks(octet, digits);
}

void ClickSetButton(QWidget *dialog)
{
    auto *set = dialog->findChild<QPushButton *>("btnSet");
    ASSERT_NE(set, nullptr);
    QTest::mouseClick(set, Qt::LeftButton);
}
} // namespace

// The text-variable dialogs: the Ethernet dialog on its own and as the
// advanced-settings panel opens it, Quv and Jolm.
struct TextVarOctetsTest : TextVarDialogTest {
    enum class Opener { EthernetDialog, AdvancedPanel, Quv, Jolm };

    // The printer's settings: a fixed address, and what a Quv and a Jolm
    // dialog need besides to offer Set (a density, a whole PIN).
    void StorePrinter()
    {
        SetVariables({
            {"version", "2.10"},
            {"ppl", "tsc"},
            {"dpi", "203"},
            {"bt_mac", "00:11:22:33:44:55"},
            {"bt_name", "Label"},
            {"bt_pwd", "1234"},
            {"density", "8"},
            {"eth_dhcp", "off"},
            {"eth_ip", "10.0.0.5"},
            {"eth_mask", "255.255.255.0"},
            {"eth_gateway", "10.0.0.1"},
        });
    }

    // The eth_ setvals of every connection, "name=value", in order.
    std::vector<std::string> AddressWrites()
    {
        std::vector<std::string> writes;
        for (const std::string &sent : Sent("setval"))
            if (sent.rfind("eth_", 0) == 0)
                writes.push_back(sent);
        return writes;
    }

    // Runs the user's steps in the dialog the opener shows; for the panel,
    // in the Ethernet dialog that its button opens modally.
    void InDialog(Opener opener, const std::function<void(QDialog *)> &steps)
    {
        switch (opener) {
        case Opener::EthernetDialog: {
            TFormNet form;
            form.show();
            Activate(&form);
            steps(&form);
            return;
        }
        case Opener::AdvancedPanel: {
            std::unique_ptr<QDialog> panel(ProgramDialogFactory::Make(DialogId::AdvancedSettings, nullptr, {}));
            ASSERT_NE(dynamic_cast<TfrmAdvancedSettings *>(panel.get()), nullptr);
            panel->show();
            Activate(panel.get());
            QPushButton *button = panel->findChild<QPushButton *>("btnEthernetSetting");
            EXPECT_TRUE(InModalDialogOf(
                "TFormNet", [button] { QTest::mouseClick(button, Qt::LeftButton); },
                [&steps](QDialog *form) {
                    Activate(form);
                    steps(form);
                    form->reject();
                }));
            return;
        }
        case Opener::Quv:
        case Opener::Jolm:
            if (opener == Opener::Jolm) {
                EXPECT_EQ(TsplPortOpen(CurrentPrinter.CurrentPort), 0); // as the main window opens it
            }
            TextVarParamDialog *shown = Open(opener == Opener::Quv ? DialogId::ParaSetQuv : DialogId::ParaSetJolm);
            ASSERT_NE(shown, nullptr);
            Activate(shown);
            steps(shown);
            return;
        }
    }
};

TEST_F(TextVarOctetsTest, ABlankOctetIsRefusedAtSetAndALetterLeavesAnOctetAsItWas)
{
    const struct {
        const char *what;
        Opener opener;
        const char *model;
        const char *octet;
        const char *refused; // the caption the box names
        std::vector<std::string> written; // the addresses Set writes once "7" is typed into the octet
    } cases[] = {
        {"the Ethernet dialog, IP", Opener::EthernetDialog, "Model-E101", "txtIP4", "IP address:",
         {"eth_dhcp=off", "eth_ip=10.0.0.7.", "eth_mask=255.255.255.0.", "eth_gateway=10.0.0.1."}},
        {"the Ethernet dialog, mask", Opener::EthernetDialog, "Model-E101", "txtSubnet2", "Subnet mask:",
         {"eth_dhcp=off", "eth_ip=10.0.0.5.", "eth_mask=255.7.255.0.", "eth_gateway=10.0.0.1."}},
        {"the panel's Ethernet dialog, gateway", Opener::AdvancedPanel, "Model-E101", "txtGateway1",
         "Default gateway:",
         {"eth_dhcp=off", "eth_ip=10.0.0.5.", "eth_mask=255.255.255.0.", "eth_gateway=7.0.0.1."}},
        {"Quv, IP", Opener::Quv, "Model-Q200", "txtIP1", "IP address:",
         {"eth_dhcp=off", "eth_ip=7.0.0.5.", "eth_mask=255.255.255.0.", "eth_gateway=10.0.0.1."}},
        {"Jolm, mask", Opener::Jolm, "Model-J200", "txtSubnet4", "Subnet mask:",
         {"eth_dhcp=off", "eth_ip=10.0.0.5.", "eth_mask=255.255.255.7.", "eth_gateway=10.0.0.1."}},
        {"Jolm, gateway", Opener::Jolm, "Model-J200", "txtGateway3", "Default gateway:",
         {"eth_dhcp=off", "eth_ip=10.0.0.5.", "eth_mask=255.255.255.0.", "eth_gateway=10.0.7.1."}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        SelectModel(c.model);
        StorePrinter();
        InDialog(c.opener, [&](QDialog *shown) {
            QLineEdit *octet = edit(shown, c.octet);
            ASSERT_NE(octet, nullptr);
            const QString before = TypeALetterOverIt(octet);
            EXPECT_EQ(octet->text(), before);
            EXPECT_EQ(octet->selectedText(), before);

            Clear(octet);
            const std::size_t received = printer.Received().size();
            const std::size_t connections = printer.Connections().size();
            ScriptedBoxResponder refused;
            refused.AnswerOk();
            ClickSetButton(shown);
            ASSERT_EQ(refused.Boxes().size(), 1);
            EXPECT_EQ(refused.Boxes().front().kind, BoxKind::Error);
            EXPECT_EQ(refused.Boxes().front().text.toStdString(), std::string(RefusedAddress) + c.refused);
            EXPECT_EQ(octet->text(), "");
            EXPECT_TRUE(shown->isVisible());
            EXPECT_EQ(printer.Connections().size(), connections);
            EXPECT_EQ(printer.Received().size(), received);

            TypeInto(octet, "7");
            ClearExchanges();
            ClickSetButton(shown);
            EXPECT_TRUE(WaitUntil([&] { return AddressWrites().size() >= c.written.size(); }));
            EXPECT_EQ(AddressWrites(), c.written);
        });
    }
}

// The Ral2 key dialog: the Ethernet addresses and the Wi-Fi addresses of the
// station and the access point, each under its own key.
struct Ral2OctetsTest : Ral2DialogTest {};

TEST_F(Ral2OctetsTest, ABlankOctetIsRefusedAtSetAndALetterLeavesAnOctetAsItWas)
{
    constexpr int Station = 2;
    constexpr int AccessPoint = 1;
    const struct {
        const char *octet;
        int wifiMode; // stored key 120
        int key;
        const char *refused;
        std::string written; // the key's bytes once "7" is typed into the octet
    } cases[] = {
        {"txtIP4", Station, 101, "Ethernet, IP address", KeyBytes({10, 0, 0, 7})},
        {"txtSubnet2", Station, 102, "Ethernet, Subnet mask", KeyBytes({255, 7, 0, 0})},
        {"txtGateway1", Station, 103, "Ethernet, Default gateway", KeyBytes({7, 0, 0, 1})},
        {"txtWIP3", Station, 129, "Wi-Fi, IP address", KeyBytes({192, 168, 7, 50})},
        {"txtWSN4", Station, 134, "Wi-Fi, Subnet mask", KeyBytes({255, 255, 255, 7})},
        {"txtWGate2", Station, 133, "Wi-Fi, Default gateway", KeyBytes({192, 7, 1, 1})},
        {"txtWIP1", AccessPoint, 128, "Wi-Fi, IP address", KeyBytes({7, 168, 4, 1})},
        {"txtWSN3", AccessPoint, 155, "Wi-Fi, Subnet mask", KeyBytes({255, 255, 7, 0})},
        {"txtWGate4", AccessPoint, 154, "Wi-Fi, Default gateway", KeyBytes({192, 168, 4, 7})},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.octet);
        StoreKey(120, KeyBytes({c.wifiMode}));
        T_frmParaSet_Ral2 *shown = OpenRal2();
        ASSERT_NE(shown, nullptr);
        Activate(shown);
        QLineEdit *octet = edit(shown, c.octet);
        ASSERT_NE(octet, nullptr);
        const QString before = TypeALetterOverIt(octet);
        EXPECT_EQ(octet->text(), before);
        EXPECT_EQ(octet->selectedText(), before);

        Clear(octet);
        const std::size_t received = printer.Received().size();
        const int connections = ConnectionCount();
        ScriptedBoxResponder refused;
        refused.AnswerOk();
        ClickSetButton(shown);
        ASSERT_EQ(refused.Boxes().size(), 1);
        EXPECT_EQ(refused.Boxes().front().kind, BoxKind::Error);
        EXPECT_EQ(refused.Boxes().front().text.toStdString(),
                  std::string(c.refused) +
                      ": each of the four boxes must hold a number from 0 to 255. Nothing was sent.");
        EXPECT_EQ(octet->text(), "");
        EXPECT_TRUE(shown->isVisible());
        EXPECT_EQ(ConnectionCount(), connections);
        EXPECT_EQ(printer.Received().size(), received);

        TypeInto(octet, "7");
        ClearLogs();
        ScriptedBoxResponder written;
        written.AnswerOk();
        ClickSetButton(shown);
        const std::vector<std::string> saveAndRestart = {"save_param_zone", "reset_printer"};
        EXPECT_TRUE(printer.WaitForState(
            [&](const emulator::EmulatorState &s) { return DoFrames(s) == saveAndRestart; }, 5000));
        std::optional<std::string> bytes;
        for (const emulator::KeyAccess &set : SetKeys())
            if (set.key == c.key)
                bytes = set.value;
        EXPECT_EQ(bytes, c.written);
    }
}

// The block dialogs' octets, written in the parameter block: a letter typed
// over a selected octet leaves it, and so its byte, as it was.
struct BlockOctetsTest : BlockDialogTest {};

TEST_F(BlockOctetsTest, ALetterLeavesAnOctetAsItWas)
{
    constexpr int DhcpByte = 84;
    constexpr char Octet = static_cast<char>(168);
    const struct {
        DialogId id;
        const char *model;
        const char *octet;
        int offset;
    } cases[] = {
        {DialogId::ParaSetMib9, "Mib9", "txtIP2", 89},
        {DialogId::ParaSetKz8, "Kz8", "txtGateway4", 99},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.model);
        SelectModel(c.model);
        StoreBlock([&](std::string &block) {
            block[DhcpByte] = 0; // fixed addresses: the octets are usable
            block[static_cast<std::size_t>(c.offset)] = Octet;
        });
        BlockParamDialog *shown = Open(c.id);
        ASSERT_NE(shown, nullptr);
        Activate(shown);
        QLineEdit *octet = edit(shown, c.octet);
        ASSERT_NE(octet, nullptr);
        EXPECT_EQ(TypeALetterOverIt(octet), "168");
        EXPECT_EQ(octet->text(), "168");
        EXPECT_EQ(octet->selectedText(), "168");

        printer.WithState([](emulator::EmulatorState &state) { state.blockExchange.writes.clear(); });
        boxes.AnswerOk();
        ClickSetButton(shown);
        ASSERT_TRUE(WaitUntil([&] { return !State().blockExchange.writes.empty(); }));
        const emulator::BlockWriteRecord written = State().blockExchange.writes.back();
        EXPECT_TRUE(written.Taken());
        ASSERT_GT(written.block.size(), static_cast<std::size_t>(c.offset));
        EXPECT_EQ(written.block[static_cast<std::size_t>(c.offset)], Octet);
    }
}
