/*
 * Drives the parameter dialogs that read the printer's 256-byte parameter block from the emulated
 * printer, spread its bytes over controls and, on Set, write the block back. Each test seeds the
 * block with StoreBlock, opens a dialog and acts as the user. It then compares the last block
 * written with the one stored, because what no control changed must go back as read. Model
 * selection and feature flags decide which groups are shown, greyed out or hidden. The later tests
 * cover a slow printer, the Bluetooth PIN's length check and input filters, and keeping the PIN
 * out of the debug log.
 */
#include "BlockDialogFixture.h"
#include "DialogTestHelpers.h"
#include "HiddenModes.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QDirIterator>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

namespace {
constexpr const char *WithBluetooth = "Model-L101BT"; // listed under Ral5WithBT
constexpr const char *WithoutBluetooth = "Model-L101";

// Overwrites text.size() bytes starting at at, so the block keeps its length. The caller keeps at
// plus that size inside the block.
void putText(std::string &block, std::size_t at, const std::string &text)
{
    block.replace(at, text.size(), text);
}

// Selecting an item from code does not emit activated, so the signal is sent by hand to run the
// dialog's handler as a user's choice would. A text the list lacks fails the test here.
void chooseText(QComboBox *list, const QString &text)
{
    const int index = list->findText(text);
    ASSERT_GE(index, 0) << text.toStdString();
    list->setCurrentIndex(index);
    emit list->activated(index);
}
} // namespace

// Byte 84 selects the DHCP item. On Mib9, item 0 enables the address edits; on Sak3 the items are
// labelled the other way, so 0 disables them.
TEST_F(BlockDialogTest, TheDhcpItemDecidesWhichAddressEditsServe)
{
    const struct {
        DialogId id;
        int stored;
        bool editsServe;
    } cases[] = {
        {DialogId::ParaSetMib9, 0, true},  // static address
        {DialogId::ParaSetMib9, 1, false}, // DHCP
        {DialogId::ParaSetSak3, 0, false}, // "ON"
        {DialogId::ParaSetSak3, 1, true},  // "OFF"
        {DialogId::ParaSetKz8, 0, true},
    };
    for (const auto &c : cases) {
        StoreBlock([&](std::string &b) { b[84] = static_cast<char>(c.stored); });
        BlockParamDialog *shown = Open(c.id);
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(edit(shown, "txtIP1")->isEnabled(), c.editsServe) << DialogClassName(c.id).toStdString();
        // The user's choice of the other item turns the edits the other way.
        QComboBox *dhcp = combo(shown, "cmbDHCP");
        // Choosing 1 - stored flips between items 0 and 1. For example, Mib9 stored 1 (DHCP) goes
        // to 0 and enables the gateway edit.
        dhcp->setCurrentIndex(1 - c.stored);
        emit dhcp->activated(1 - c.stored);
        EXPECT_EQ(edit(shown, "txtGateway4")->isEnabled(), !c.editsServe);
        shown->reject();
    }
}

TEST_F(BlockDialogTest, Fu9BluetoothLidAndCommandSet)
{
    const struct {
        const char *what;
        const char *model;
        const char *shownName;
        std::function<void(std::string &)> stored;
        std::function<void(QWidget *)> userChanges;
        std::function<void(std::string &)> written; // applied to the stored block
    } cases[] = {
        {"without Bluetooth bytes 9-31 go back", WithoutBluetooth, WithoutBluetooth,
         [](std::string &b) { putText(b, 9, "NAME-FROM-PRNTR!4321"); },
         [](QWidget *d) { EXPECT_TRUE(d->findChild<QGroupBox *>("gpbBT")->isHidden()); }, {}},
        {"with Bluetooth a full name stays out of the PIN", WithBluetooth, WithBluetooth,
         [](std::string &b) {
             // Twenty characters from byte 9 reach byte 28. The name edit shows bytes 9..24 and
             // the PIN edit bytes 25..28, so typing "98" writes 98 and two zeros from byte 25.
             putText(b, 9, "ABCDEFGHIJKLMNOP1234");
             b[31] = 1;
         },
         [](QWidget *d) {
             EXPECT_EQ(edit(d, "txtBTName")->text(), "ABCDEFGHIJKLMNOP");
             EXPECT_EQ(edit(d, "txtBTPWD")->text(), "1234");
             edit(d, "txtBTPWD")->setText("98");
         },
         [](std::string &b) { putText(b, 25, std::string("98\0\0", 4)); }},
        {"lid flag 0 shows Enable, Disable writes 1", "Pilv3", "Pilv3", [](std::string &b) { b[133] = 0; },
         [](QWidget *d) {
             // Flag byte 133 at 0 checks the group's item 1, and checking item 0 instead writes 1.
             EXPECT_TRUE(item(d, "gupBoxLidAction", 1)->isChecked());
             item(d, "gupBoxLidAction", 0)->setChecked(true);
         },
         [](std::string &b) { b[133] = 1; }},
        {"no lid setting: byte 133 goes back", WithoutBluetooth, WithoutBluetooth, [](std::string &b) { b[133] = 9; },
         [](QWidget *d) { EXPECT_TRUE(d->findChild<QGroupBox *>("gupBoxLidAction")->isHidden()); }, {}},
        {"Gorm5 shows TSPL and writes EPL as 0", "Model-L102", "Gorm5", [](std::string &b) { b[61] = 1; },
         [](QWidget *d) {
             EXPECT_EQ(combo(d, "cmbProtocolType")->currentText(), "TSPL");
             chooseText(combo(d, "cmbProtocolType"), "EPL");
         },
         [](std::string &b) { b[61] = 0; }},
        {"Gorm5 with a byte that names no command set", "Model-L102", "Gorm5", [](std::string &b) { b[61] = 7; },
         [](QWidget *d) { EXPECT_EQ(combo(d, "cmbProtocolType")->currentIndex(), -1); }, {}},
        {"the printer's own command sets", "Model-L103", "Model-L103", [](std::string &b) { b[61] = 1; },
         [](QWidget *d) {
             EXPECT_EQ(combo(d, "cmbProtocolType")->currentText(), "TSPL");
             EXPECT_EQ(edit(d, "txtSupport_ProtocolType")->text(), LangString("Lang_Pos_00010004_11"));
             chooseText(combo(d, "cmbProtocolType"), "ESC/POS");
         },
         [](std::string &b) { b[61] = 0; }},
        {"no command set offered: greyed out, byte 61 goes back", "Model-L102", "Model-L102",
         [](std::string &b) { b[61] = 1; },
         [](QWidget *d) {
             EXPECT_FALSE(combo(d, "cmbProtocolType")->isEnabled());
             EXPECT_EQ(combo(d, "cmbProtocolType")->currentIndex(), -1);
             EXPECT_EQ(edit(d, "txtSupport_ProtocolType")->text(), LangString("Lang_Pos_00010003_11"));
         },
         {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        CurrentPrinter.CurrentModel = c.model;
        CurrentPrinter.CurrentDisplayName = c.shownName;
        // Model-L103 stands for a printer whose command library offers the choice.
        InitModelFeatureFlags();
        // Only Model-L103 gets both feature flags. Model-L102 shown as Gorm5 still lists TSPL and
        // EPL, with byte 61 of 1 showing TSPL; shown under its own name it offers no list and
        // stays greyed out.
        const bool offersChoice = std::string(c.model) == "Model-L103";
        ModelFeatureFlags.Perm0142030002 = offersChoice ? 1 : 0;
        ModelFeatureFlags.ProtocolTypeChoiceFlag = offersChoice ? 1 : 0;
        StoreBlock([&](std::string &b) {
            b[34] = 3; // values every control shows as they are
            b[55] = 16;
            b[58] = 1;
            putWord(b, 130, 0);
            b[132] = 2;
            c.stored(b);
        });
        // The block is copied after seeding and before the dialog opens, as the reference for what
        // must go back.
        const std::string stored = State().paramBlock;
        BlockParamDialog *fu9 = Open(DialogId::ParaSetFu9);
        ASSERT_NE(fu9, nullptr);
        c.userChanges(fu9);
        boxes.AnswerOk();
        ClickSet(fu9);
        std::string expected = stored; // what nobody changed goes back as read
        if (c.written)
            c.written(expected);
        const std::string written = lastWrite(State());
        // A written block must be exactly 256 bytes. Bytes 0, 254 and 255 are left out of the
        // comparison.
        ASSERT_EQ(written.size(), 256u);
        for (std::size_t i = 1; i < 254; ++i)
            EXPECT_EQ(static_cast<int>(static_cast<unsigned char>(written[i])),
                      static_cast<int>(static_cast<unsigned char>(expected[i])))
                << "byte " << i;
    }
}

// A 120 ms reply delay keeps the block read running across several 20 ms ticks. Each tick during
// the read checks that Set and Close are disabled and that reject leaves the window open.
TEST_F(BlockDialogTest, TheWindowPaintsWhileThePrinterWorksAndSetAndCloseWait)
{
    StoreBlock();
    emulator::ReplyFaults slow;
    slow.replyDelayMs = 120;
    printer.SetReplyFaults(slow);
    // Made and shown here, so the timer set up below ticks while the read is still running.
    dialog.reset(ProgramDialogFactory::Make(DialogId::ParaSetCyn1, nullptr, {}));
    auto *cyn1 = static_cast<BlockParamDialog *>(dialog.get());
    int busyTicks = 0;
    QTimer ticks;
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        if (!cyn1->Busy())
            return;
        ++busyTicks;
        EXPECT_FALSE(cyn1->findChild<QAbstractButton *>("btnSet")->isEnabled());
        EXPECT_FALSE(cyn1->findChild<QAbstractButton *>("btnClose")->isEnabled());
        cyn1->reject(); // closing waits for the exchange
        EXPECT_TRUE(cyn1->isVisible());
    });
    ticks.start(20);
    cyn1->show();
    // Polls until the model holds the block, after which both buttons must be enabled again.
    ASSERT_TRUE(WaitUntil([&] { return !cyn1->Model().block.isEmpty(); }));
    EXPECT_GT(busyTicks, 0); // events ran while the block was read
    EXPECT_TRUE(cyn1->findChild<QAbstractButton *>("btnSet")->isEnabled());
    EXPECT_TRUE(cyn1->findChild<QAbstractButton *>("btnClose")->isEnabled());
}

// A three-digit PIN is refused with the length error box before anything is sent, so the printer's
// received data holds no ZZZCW. A four-digit PIN then writes bytes 20..23, the name fills 16
// zero-padded bytes from 199, and the reset follows once the block is taken.
TEST_F(BlockDialogTest, Fyx3ChecksThePinThenWritesAndRestarts)
{
    SelectModel(WithBluetooth);
    StoreBlock([](std::string &b) { putText(b, 20, "4321"); });
    BlockParamDialog *fyx3 = Open(DialogId::ParaSetFyx3);
    ASSERT_NE(fyx3, nullptr);
    QLineEdit *pin = edit(fyx3, "txtBTPWD");
    pin->setText("123");
    boxes.AnswerOk();
    fyx3->findChild<QAbstractButton *>("btnSet")->click();
    ASSERT_EQ(boxes.Boxes().size(), 1);
    EXPECT_EQ(boxes.Boxes()[0].kind, BoxKind::Error);
    EXPECT_EQ(boxes.Boxes()[0].text, CommonText("_Err_BTPWD_Len"));
    EXPECT_TRUE(fyx3->isVisible()); // open for correction
    EXPECT_EQ(printer.Received().find("ZZZCW"), std::string::npos);

    pin->setText("5678");
    edit(fyx3, "txtBTName")->setText("ABC");
    boxes.AnswerOk();
    ClickSet(fyx3, 2);
    const emulator::EmulatorState state = State();
    EXPECT_EQ(state.blockExchange.events, (std::vector<std::string>{"block taken", "reset_printer"}));
    const std::string written = lastWrite(state);
    EXPECT_EQ(written.substr(20, 4), "5678");
    EXPECT_EQ(written.substr(199, 16), std::string("ABC") + std::string(13, '\0'));
    ASSERT_EQ(boxes.Boxes().size(), 2);
    EXPECT_EQ(boxes.Boxes()[1].text, CommonText("_ParaSet_OK"));
}

TEST_F(BlockDialogTest, ThePinNeverReachesTheDebugLog)
{
    // Developer mode is the one mode that writes the log; the start-up step
    // writes its first lines, so the files searched below are the live log.
    struct DeveloperMode {
        DeveloperMode() { DebugModes.DebugMode = true; }
        ~DeveloperMode() { DebugModes.DebugMode = true; }
    } developer;
    InitAppPaths();
    SelectModel(WithBluetooth);
    StoreBlock([](std::string &b) { putText(b, 20, "4321"); });
    BlockParamDialog *fyx3 = Open(DialogId::ParaSetFyx3);
    ASSERT_NE(fyx3, nullptr);
    edit(fyx3, "txtBTPWD")->setText("5678");
    boxes.AnswerOk();
    ClickSet(fyx3, 2);
    EXPECT_EQ(lastWrite(State()).substr(20, 4), "5678");

    int logLines = 0;
    // Every file under the marker folder is searched for the old and new PIN, both as text and as
    // the hex of their ASCII bytes, with and without spaces.
    QDirIterator files(folder.MarkerDir(), QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QByteArray text = ReadWholeFile(files.next());
        // Exactly one start-up line must be found, which proves the search covered the live log.
        logLines += static_cast<int>(text.count("ToolType:Label\n"));
        for (const char *pin : {"5678", "4321", "35363738", "35 36 37 38", "34333231", "34 33 32 31"})
            EXPECT_FALSE(text.contains(pin)) << files.filePath().toStdString() << " holds " << pin;
    }
    EXPECT_EQ(logLines, 1) << "the debug log was not written where it was searched";
}

// Without a Bluetooth model, the PIN edit stays visible but disabled. The name at 199..214, the
// PIN at 20..23 and byte 162 go back as stored.
TEST_F(BlockDialogTest, Fyx3WithoutBluetoothGreysTheFieldsOutAndSkipsThePin)
{
    StoreBlock([](std::string &b) { putText(b, 199, "OLDNAME"); });
    BlockParamDialog *fyx3 = Open(DialogId::ParaSetFyx3);
    ASSERT_NE(fyx3, nullptr);
    EXPECT_FALSE(edit(fyx3, "txtBTPWD")->isEnabled());
    EXPECT_TRUE(edit(fyx3, "txtBTPWD")->isVisible());
    const std::string stored = State().paramBlock;
    boxes.AnswerOk();
    ClickSet(fyx3);
    const std::string written = lastWrite(State());
    EXPECT_EQ(written.substr(199, 16), stored.substr(199, 16));
    EXPECT_EQ(written.substr(20, 4), stored.substr(20, 4));
    EXPECT_EQ(written[162], stored[162]);
}

TEST_F(BlockDialogTest, NameAndPinTakeOnlyWhatTheirFiltersPass)
{
    SelectModel(WithBluetooth);
    StoreBlock([](std::string &b) { putText(b, 199, "SIXTEEN-CHARS-XY"); });
    BlockParamDialog *fyx3 = Open(DialogId::ParaSetFyx3);
    ASSERT_NE(fyx3, nullptr);
    QLineEdit *name = edit(fyx3, "txtBTName");
    EXPECT_EQ(name->text(), "SIXTEEN-CHARS-XY"); // the limit is for typing, not for the printer's value
    name->clear();
    // Typed text passes the name filter, which drops the space.
    QTest::keyClicks(name, "My Printer");
    EXPECT_EQ(name->text(), "MyPrinter");
    name->insert("1234567"); // pasted: cut to the limit of ten
    EXPECT_EQ(name->text(), "MyPrinter");

    QLineEdit *pin = edit(fyx3, "txtBTPWD");
    pin->clear();
    // The PIN filter keeps only digits, so "1a2b3" becomes "123", and typing "45" stops at four
    // digits.
    pin->insert("1a2b3");
    EXPECT_EQ(pin->text(), "123");
    QTest::keyClicks(pin, "45");
    EXPECT_EQ(pin->text(), "1234");
    fyx3->reject();
}

// For these models each dialog greys out one control, and bytes 55 and 56, seeded as 16 and 3, go
// back unchanged. On Model-L102, Sak3's print type group stays enabled.
TEST_F(BlockDialogTest, LanguageRulesOfSak3AndWob7)
{
    const struct {
        DialogId id;
        const char *model;
        const char *greyed;
    } cases[] = {
        {DialogId::ParaSetSak3, "Trem2", "gpbPrintType"},
        {DialogId::ParaSetSak3Wavel, "Trem2", "gpbPrintType"},
        {DialogId::ParaSetWob7, "Holt9", "cmbCodepage"},
    };
    for (const auto &c : cases) {
        SelectModel(c.model);
        StoreBlock([](std::string &b) {
            b[55] = 16;
            b[56] = 3;
        });
        const std::string stored = State().paramBlock;
        BlockParamDialog *shown = Open(c.id);
        ASSERT_NE(shown, nullptr);
        EXPECT_FALSE(shown->findChild<QWidget *>(c.greyed)->isEnabled()) << c.greyed;
        boxes.AnswerOk();
        ClickSet(shown);
        const std::string written = lastWrite(State());
        EXPECT_EQ(written.substr(55, 2), stored.substr(55, 2));
    }
    SelectModel("Model-L102");
    StoreBlock();
    BlockParamDialog *sak3 = Open(DialogId::ParaSetSak3);
    ASSERT_NE(sak3, nullptr);
    EXPECT_TRUE(sak3->findChild<QWidget *>("gpbPrintType")->isEnabled());
    sak3->reject();
}

TEST_F(BlockDialogTest, OnlyChineseModelsHideTheLanguageGroup)
{
    // Listing Model-L101 as only Chinese hides Kz8's language group. The list is reset to "," at
    // the end so later tests see no model in it.
    SetParamSetList("OnlyChinese", ",Model-L101,");
    StoreBlock([](std::string &b) { b[55] = 45; });
    const std::string stored = State().paramBlock;
    BlockParamDialog *kz8 = Open(DialogId::ParaSetKz8);
    ASSERT_NE(kz8, nullptr);
    EXPECT_TRUE(kz8->findChild<QGroupBox *>("gpbLanguage")->isHidden());
    boxes.AnswerOk();
    ClickSet(kz8);
    EXPECT_EQ(lastWrite(State())[55], stored[55]); // still spread and written back
    SetParamSetList("OnlyChinese", ",");
}
