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

#include <set>

// The address octets of the four address dialogs as a user edits them, with
// the mouse and the keyboard: a letter typed over a selected octet leaves it
// as it was; an octet cleared stays blank when Set is clicked (the click
// takes the focus from the edit first), and Set leaves out only that address,
// without a box, while everything else it writes still goes out.

namespace {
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

// A letter typed over the octet leaves it as it was; then the user clears it.
void TypeALetterThenClear(QLineEdit *octet)
{
    const QString before = TypeALetterOverIt(octet);
    EXPECT_EQ(octet->text(), before);
    EXPECT_EQ(octet->selectedText(), before);
    Clear(octet);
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

TEST_F(TextVarOctetsTest, ABlankOctetLeavesOutOnlyItsAddressAndALetterLeavesAnOctetAsItWas)
{
    const struct {
        const char *what;
        Opener opener;
        const char *model;
        std::map<std::string, std::string> answers; // besides StorePrinter's
        const char *octet; // typed over, then cleared; nullptr: left as the read filled it
        const char *blank; // the octet that is blank when Set is clicked
        bool blankEnabled;
        std::vector<std::string> written; // the eth_ setvals of Set, in order
    } cases[] = {
        {"the Ethernet dialog, IP", Opener::EthernetDialog, "Model-E101", {}, "txtIP4", "txtIP4", true,
         {"eth_dhcp=off", "eth_mask=255.255.255.0.", "eth_gateway=10.0.0.1."}},
        {"the Ethernet dialog, mask", Opener::EthernetDialog, "Model-E101", {}, "txtSubnet2", "txtSubnet2", true,
         {"eth_dhcp=off", "eth_ip=10.0.0.5.", "eth_gateway=10.0.0.1."}},
        {"the panel's Ethernet dialog, gateway", Opener::AdvancedPanel, "Model-E101", {}, "txtGateway1",
         "txtGateway1", true, {"eth_dhcp=off", "eth_ip=10.0.0.5.", "eth_mask=255.255.255.0."}},
        {"the panel's Ethernet dialog, IP", Opener::AdvancedPanel, "Model-E101", {}, "txtIP3", "txtIP3", true,
         {"eth_dhcp=off", "eth_mask=255.255.255.0.", "eth_gateway=10.0.0.1."}},
        {"the panel's Ethernet dialog, DHCP on and a gateway of three parts", Opener::AdvancedPanel, "Model-E101",
         {{"eth_dhcp", "on"}, {"eth_gateway", "10.1.25"}}, nullptr, "txtGateway4", false,
         {"eth_dhcp=on", "eth_mask=255.255.255.0."}},
        {"Quv, IP", Opener::Quv, "Model-Q200", {}, "txtIP1", "txtIP1", true,
         {"eth_dhcp=off", "eth_mask=255.255.255.0.", "eth_gateway=10.0.0.1."}},
        {"Quv, DHCP on and a gateway of three parts", Opener::Quv, "Model-Q200",
         {{"eth_dhcp", "on"}, {"eth_gateway", "10.1.25"}}, nullptr, "txtGateway4", false, {"eth_dhcp=on"}},
        {"Jolm, mask", Opener::Jolm, "Model-J200", {}, "txtSubnet4", "txtSubnet4", true,
         {"eth_dhcp=off", "eth_ip=10.0.0.5.", "eth_gateway=10.0.0.1."}},
        {"Jolm, gateway", Opener::Jolm, "Model-J200", {}, "txtGateway3", "txtGateway3", true,
         {"eth_dhcp=off", "eth_ip=10.0.0.5.", "eth_mask=255.255.255.0."}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        SelectModel(c.model);
        StorePrinter();
        SetVariables(c.answers);
        InDialog(c.opener, [&](QDialog *shown) {
            if (c.octet != nullptr) {
                QLineEdit *octet = edit(shown, c.octet);
                ASSERT_NE(octet, nullptr);
                TypeALetterThenClear(octet);
            }
            QLineEdit *blank = edit(shown, c.blank);
            ASSERT_NE(blank, nullptr);
            EXPECT_EQ(blank->text(), "");
            EXPECT_EQ(blank->isEnabled(), c.blankEnabled);

            ClearExchanges();
            const std::size_t connections = printer.Connections().size();
            ScriptedBoxResponder shownBoxes;
            ClickSetButton(shown);
            if (c.opener == Opener::Quv || c.opener == Opener::Jolm) {
                EXPECT_TRUE(WaitUntil([&] { return contains(Sent("do"), "reset_printer"); }));
            } else {
                EXPECT_TRUE(WaitForClosedConnections(connections + 1));
            }
            EXPECT_EQ(AddressWrites(), c.written);
            EXPECT_TRUE(shownBoxes.Boxes().isEmpty());
            EXPECT_EQ(blank->text(), ""); // never sent, nor shown, as 0
        });
    }
}

// The Ral2 key dialog: the Ethernet addresses and the Wi-Fi addresses of the
// station and the access point, each under its own key.
struct Ral2OctetsTest : Ral2DialogTest {};

TEST_F(Ral2OctetsTest, ABlankOctetLeavesOutOnlyItsAddressAndALetterLeavesAnOctetAsItWas)
{
    constexpr int Station = 2;
    constexpr int AccessPoint = 1;
    const struct {
        const char *octet;
        int wifiMode; // stored key 120
        std::vector<int> written; // the address keys Set writes, in order
    } cases[] = {
        {"txtIP4", Station, {129, 134, 133, 102, 103}},
        {"txtSubnet2", Station, {129, 134, 133, 101, 103}},
        {"txtGateway1", Station, {129, 134, 133, 101, 102}},
        {"txtWIP3", Station, {134, 133, 101, 102, 103}},
        {"txtWSN4", Station, {129, 133, 101, 102, 103}},
        {"txtWGate2", Station, {129, 134, 101, 102, 103}},
        {"txtWIP1", AccessPoint, {155, 154, 101, 102, 103}},
        {"txtWSN3", AccessPoint, {128, 154, 101, 102, 103}},
        {"txtWGate4", AccessPoint, {128, 155, 101, 102, 103}},
    };
    const std::set<int> addressKeys = {101, 102, 103, 128, 129, 133, 134, 154, 155};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.octet);
        StoreKey(120, KeyBytes({c.wifiMode}));
        T_frmParaSet_Ral2 *shown = OpenRal2();
        ASSERT_NE(shown, nullptr);
        Activate(shown);
        QLineEdit *octet = edit(shown, c.octet);
        ASSERT_NE(octet, nullptr);
        TypeALetterThenClear(octet);
        ClearLogs();
        ScriptedBoxResponder written;
        written.AnswerOk();
        ClickSetButton(shown);
        const std::vector<std::string> saveAndRestart = {"save_param_zone", "reset_printer"};
        EXPECT_TRUE(printer.WaitForState(
            [&](const emulator::EmulatorState &s) { return DoFrames(s) == saveAndRestart; }, 5000));
        std::vector<int> keys;
        for (const emulator::KeyAccess &set : SetKeys())
            if (addressKeys.count(set.key) != 0)
                keys.push_back(set.key);
        EXPECT_EQ(keys, c.written);
        ASSERT_EQ(written.Boxes().size(), 1);
        EXPECT_EQ(written.Boxes().front().kind, BoxKind::Information);
        EXPECT_EQ(written.Boxes().front().text, "The parameters are set.");
        EXPECT_EQ(octet->text(), "");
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
