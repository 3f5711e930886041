/*
 * Drives the Mib, Hax4, Ral5 and Dov3 parameter dialogs through the block-dialog fixture. Most
 * tests store a parameter block on the emulated printer, choose a model and its capability lists,
 * open a dialog, edit controls, press Set and compare the last block written byte by byte.
 * Capabilities come from keys in the model-type ini file or the parameter-set list, so they must
 * be written before the dialog opens, and lists a test fills are reset to "," afterwards. The Mib
 * voltage test needs no printer: it builds a BlockDialogModel from the dialog description, spreads
 * a block into its controls and reads back the block it would write.
 */
#include "BlockDialogFixture.h"
#include "ClippedTexts.h"
#include "DialogTestHelpers.h"

#include "HiddenModes.h"
#include "ModelFeatureKeys.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

namespace {
// The dialogs that the construction test and the wording test both loop over.
const DialogId TheseDialogs[] = {DialogId::ParaSetMib, DialogId::ParaSetHax4, DialogId::ParaSetRal5,
                                 DialogId::ParaSetDov3, DialogId::ParaSetDov3Wavel};

constexpr const char *WithEverything = "Model-M201"; // listed in the test's Bluetooth and command-set keys

// Lists every model under the [ParameterSet] key of the model-type file.
void listModels(const TempProgramFolder &folder, const char *key, const QString &models)
{
    // Callers pass comma-framed lists such as ",Model-M201,"; the value replaces whatever the key
    // held before.
    WriteIniValue(folder.FilesDir() + AppPaths.ModelTypeIniName, "ParameterSet", key, models);
}
} // namespace

// Each dialog made by the factory must be a BlockParamDialog whose objectName equals its class
// name; the unique_ptr deletes each dialog before the next one is made.
TEST_F(BlockDialogTest, TheProgramsFactoryOpensTheMibHax4AndMobileDialogs)
{
    for (DialogId id : TheseDialogs) {
        std::unique_ptr<QDialog> made(ProgramDialogFactory::Make(id, nullptr, {}));
        // The class name is streamed so that a failure names the dialog it came from.
        EXPECT_NE(dynamic_cast<BlockParamDialog *>(made.get()), nullptr) << DialogClassName(id).toStdString();
        EXPECT_EQ(made->objectName(), DialogClassName(id));
    }
}

TEST_F(BlockDialogTest, MibHax4AndMobileTextsAreWordedAndFitInBothLanguages)
{
    // Both Bluetooth lists name the selected model, so Hax4 and Ral5 open with their Bluetooth
    // rows and those texts are checked as well.
    listModels(folder, "Hax4_ParameterSetting_WithBT", ",Model-M201,");
    listModels(folder, "Ral5WithBT", ",Model-M201,");
    SelectModel(WithEverything);
    StoreBlock([](std::string &b) { b[55] = 33; });
    for (const char *lcid : {"1033", "2052"}) {
        UseLanguage(lcid);
        for (DialogId id : TheseDialogs) {
            const QString name = DialogClassName(id);
            // Captions are taken from the dialog description, not from the open dialog, so a
            // caption is checked even when its control is hidden.
            const QMap<QString, QString> captions = BlockDialogCaptions(*FindBlockDialog(id));
            for (auto caption = captions.cbegin(); caption != captions.cend(); ++caption)
                EXPECT_FALSE(caption.value().isEmpty()) << lcid << " " << caption.key().toStdString();
            BlockParamDialog *shown = Open(id);
            ASSERT_NE(shown, nullptr);
            for (const QString &text : shownTexts(shown))
                EXPECT_FALSE(IsUnwordedText(text)) << text.toStdString();
            // Joining the clipped texts and comparing them with "" prints every clipped text in
            // the failure message.
            EXPECT_EQ(ClippedTexts(shown).join('\n').toStdString(), "") << lcid << " " << name.toStdString();
            // The picture is named after the class and the language id, so the two languages of
            // one dialog sit side by side.
            SaveDialogPicture(shown, QString(name) + "-" + lcid);
            shown->reject();
        }
    }
}

// Hax4's name edit takes nine characters and its note says so; the
// language-mode row does not read as a second code-page row.
TEST_F(BlockDialogTest, Hax4NotesTheNameLengthItTakesAndNamesTheEncodingRow)
{
    listModels(folder, "Hax4_ParameterSetting_WithBT", ",Model-M201,");
    SelectModel(WithEverything);
    StoreBlock();
    // Each row pairs a language id with the expected note under the name edit and the expected
    // caption of the encoding row.
    const struct {
        const char *lcid;
        const char *note;
        const char *encodingRow;
    } languages[] = {{"1033", "(up to 9 characters)", "Character encoding:"}, {"2052", "（最多 9 个字符）", "字符编码："}};
    for (const auto &language : languages) {
        UseLanguage(language.lcid);
        BlockParamDialog *hax4 = Open(DialogId::ParaSetHax4);
        ASSERT_NE(hax4, nullptr);
        EXPECT_EQ(hax4->findChild<QLabel *>("lblBTNameLen")->text(), QString::fromUtf8(language.note));
        EXPECT_EQ(hax4->findChild<QLabel *>("Label1")->text(), QString::fromUtf8(language.encodingRow));
        // The encoding row's caption must differ from the code-page caption in each language.
        EXPECT_NE(hax4->findChild<QLabel *>("Label1")->text(), hax4->findChild<QLabel *>("lblCodepage")->text());
        QLineEdit *name = edit(hax4, "txtBTName");
        name->clear();
        // Eleven letters are typed but only the first nine stay, which matches the "9 characters"
        // note.
        QTest::keyClicks(name, "ABCDEFGHIJK");
        EXPECT_EQ(name->text(), "ABCDEFGHI");
        hax4->reject();
    }
    // English is restored so that later tests do not open dialogs with the Chinese texts.
    UseLanguage("1033");
}

TEST_F(BlockDialogTest, MibVoltageLengthsAndAmplitude)
{
    const BlockDialogDescription &mib = *FindBlockDialog(DialogId::ParaSetMib);
    // Prepare is called before Spread, which fills each control's text from the block.
    BlockDialogModel model(mib);
    model.Prepare();
    QByteArray block(256, '\0');
    block[0] = 'x';
    // Bytes 62-63 hold a little-endian 16-bit count: 1000 is 0x03E8, so byte 62 gets 0xE8 and byte
    // 63 gets 0x03.
    block[62] = static_cast<char>(1000 & 0xFF); // 0.806 V
    block[63] = static_cast<char>(1000 >> 8);
    model.Spread(block);
    // At 3.3 V per 4096 counts, 1000 counts is 0.806 V, shown with one decimal.
    EXPECT_EQ(model.controls["txtVoltageBetweenLabelGap"].value.text, "0.8");
    // Unchanged, the count goes back as read, not as "0.8" would give it (993).
    EXPECT_EQ(model.BlockToWrite().mid(62, 2), QByteArray("\xE8\x03", 2));

    // Each case types a text, leaves the edit and checks both the text left and the field written.
    // Voltages map 3.3 V to 4096 counts, so 1.65 gives 2048; anything above 3.3 is held to 3.3,
    // and a negative, non-numeric or empty text is held to 0. Length fields are held to their
    // range (20 in the label maximum leaves 38, 999 in the mark maximum leaves 400) and are
    // written as eight times the shown value, so 38 gives 304. The valley rate is one byte and is
    // held to 100.
    const struct {
        const char *edit;
        const char *typed;
        const char *left;
        int offset;
        int written; // the 16-bit field, or -1 for a one-byte field
    } cases[] = {
        {"txtVoltageBetweenLabelGap", "1.65", "1.65", 62, 2048},
        {"txtVoltageBetweenLabelGap", "5", "3.3", 62, 4096},
        {"txtVoltageBetweenLabelGap", "-1", "0", 62, 0},
        {"txtVoltageBetweenLabelGap", "abc", "0", 62, 0},
        {"txtVoltageBetweenLabelGap", "", "0", 62, 0},
        {"txtLabelMaxLength", "20", "38", 70, 38 * 8},
        {"txtMarkMaxLength", "999", "400", 68, 400 * 8},
        {"txtLabelMinLength", "100", "100", 64, 100 * 8},
        {"txtValleyThresholdRate", "150", "100", 66, -1},
    };
    // Read the same way under a locale whose decimal separator is a comma.
    for (const QLocale &locale : {QLocale(QLocale::English), QLocale(QLocale::German)}) {
        // Under German the decimal separator is a comma, yet "1.65" must still read as 1.65.
        QLocale::setDefault(locale);
        for (const auto &c : cases) {
            // The trace names the edit, the typed text and the locale, because every case runs
            // once under each locale.
            SCOPED_TRACE(std::string(c.edit) + " " + c.typed + " " + locale.name().toStdString());
            model.controls[c.edit].value.text = c.typed;
            model.LeaveEdit(c.edit);
            EXPECT_EQ(model.controls[c.edit].value.text, c.left);
            const QByteArray written = model.BlockToWrite();
            // The byte is cast through unsigned char so that values above 127 do not turn
            // negative.
            const int low = static_cast<unsigned char>(written[c.offset]);
            if (c.written < 0) {
                // A one-byte field checks only the byte at its offset; 150 is held to 100 here.
                EXPECT_EQ(low, 100);
            } else {
                // The two bytes are combined little-endian, low byte first, into the 16-bit value
                // expected.
                EXPECT_EQ(low | static_cast<unsigned char>(written[c.offset + 1]) << 8, c.written);
            }
        }
    }
    // The default locale is reset so that later tests parse numbers under English again.
    QLocale::setDefault(QLocale(QLocale::English));
}

TEST_F(BlockDialogTest, MibAsksThePrinterItsProtocolAndKeepsTheAnswer)
{
    // Model-L101 is put on the two-protocol list so that Mib asks the printer which protocol it
    // speaks.
    SetParamSetList("HaveTwoProtocol", ",Model-L101,");
    const struct {
        int answer;
        std::string readCommand;
        std::string writeCommand;
    } cases[] = {
        {0, "\x12" "b", "\x12" "c"},
        {1, "ZZZCR\n", "ZZZCW "},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.answer);
        // The emulator's protocol byte is the answer Mib is expected to adopt.
        printer.WithState([&](emulator::EmulatorState &s) { s.protocolByte = c.answer; });
        StoreBlock();
        printer.ClearLogs();
        // Setting 3 before the dialog opens shows that Open replaces the value with the printer's
        // answer.
        CurrentPrinter.CurrentProtocolType = 3;
        ASSERT_EQ(TsplPortOpen(CurrentPrinter.CurrentPort), 0); // as the main window leaves it
        BlockParamDialog *mib = Open(DialogId::ParaSetMib);
        ASSERT_NE(mib, nullptr);
        EXPECT_EQ(CurrentPrinter.CurrentProtocolType, c.answer);
        boxes.AnswerOk();
        ClickSet(mib);
        EXPECT_EQ(CurrentPrinter.CurrentProtocolType, c.answer); // it outlives the dialog
        const std::string received = printer.Received();
        const std::string written = lastWrite(State());
        ASSERT_EQ(written.size(), 256u);
        // The printer must receive a fixed prefix, then the read command and the write command of
        // the answered protocol, then the 256-byte block, in that order and with nothing else.
        EXPECT_EQ(received, std::string("\x1B\x1B\x08") + c.readCommand + c.writeCommand + written);
    }
    // Writing "," leaves no model on the list for later tests.
    SetParamSetList("HaveTwoProtocol", ",");
}

TEST_F(BlockDialogTest, MibPaperTypeWritesTheSensorByteToo)
{
    const struct {
        int chosen;
        int written59;
        int written58;
    } cases[] = {{0, 0, 0}, {2, 2, 0}, {3, 3, 2}, // auto, receipt, black mark
                 {1, 1, 9}};                      // label, as shown: both bytes go back as read
    for (const auto &c : cases) {
        // The block is stored again for each case, so every case starts from 58 = 9 and 59 = 1.
        StoreBlock([](std::string &b) {
            b[58] = 9;
            b[59] = 1;
        });
        BlockParamDialog *mib = Open(DialogId::ParaSetMib);
        ASSERT_NE(mib, nullptr);
        combo(mib, "cmbJudgePaperMode")->setCurrentIndex(c.chosen);
        boxes.AnswerOk();
        ClickSet(mib);
        const std::string written = lastWrite(State());
        EXPECT_EQ(written[59], c.written59) << c.chosen;
        EXPECT_EQ(written[58], c.written58) << c.chosen;
    }
}

TEST_F(BlockDialogTest, Hax4NameThenPinBluetoothAndCommandSet)
{
    listModels(folder, "Hax4_ParameterSetting_WithBT", ",Model-M201,");
    listModels(folder, "Hax4_ParameterSetting_WithProtocol", ",Model-M201,");
    // The 16-byte area holds a 10-byte name, a 4-digit PIN and two trailing bytes that show
    // whether unchanged bytes survive.
    const std::string storedArea = std::string("OLDNAMEXYZ") + "9876" + std::string("\x05\x06", 2);

    // With Bluetooth: the name is read from bytes 10-19 only; Set writes the
    // name area, then the PIN into it, and restarts the printer.
    SelectModel(WithEverything);
    StoreBlock([&](std::string &b) {
        // Bytes 10-25 get the area and byte 61, the command set, gets 0.
        b.replace(10, 16, storedArea);
        b[61] = 0;
    });
    BlockParamDialog *hax4 = Open(DialogId::ParaSetHax4);
    ASSERT_NE(hax4, nullptr);
    EXPECT_EQ(edit(hax4, "txtBTName")->text(), "OLDNAMEXYZ");
    EXPECT_EQ(edit(hax4, "txtBTPWD")->text(), "9876");
    EXPECT_TRUE(combo(hax4, "cmbProtocolType")->isEnabled());
    // A two-digit PIN is refused with the PIN-length box; the dialog stays open and nothing is
    // written.
    edit(hax4, "txtBTPWD")->setText("12");
    boxes.AnswerOk();
    hax4->findChild<QAbstractButton *>("btnSet")->click();
    ASSERT_EQ(boxes.Boxes().size(), 1);
    EXPECT_EQ(boxes.Boxes()[0].text, CommonText("_Err_BTPWD_Len"));
    EXPECT_TRUE(hax4->isVisible());
    EXPECT_TRUE(State().blockExchange.writes.empty());

    edit(hax4, "txtBTName")->setText("ABCDEFGHI");
    edit(hax4, "txtBTPWD")->setText("1234");
    // A heat adjustment of -10 is written to bytes 90-91 as 0xFFF6, low byte first.
    combo(hax4, "cmbHeatAdj")->setCurrentText("-10");
    combo(hax4, "cmbProtocolType")->setCurrentIndex(1);
    boxes.AnswerOk();
    ClickSet(hax4, 2);
    emulator::EmulatorState state = State();
    EXPECT_EQ(state.blockExchange.events, (std::vector<std::string>{"block taken", "reset_printer"}));
    std::string written = lastWrite(state);
    // The nine-letter name is followed by one NUL to fill its ten bytes, then the PIN, then two
    // NULs, so both trailing bytes are cleared.
    EXPECT_EQ(written.substr(10, 16), std::string("ABCDEFGHI\0" "1234\0\0", 16));
    EXPECT_EQ(written.substr(90, 2), "\xF6\xFF");
    // Command-set index 1 is written to byte 61.
    EXPECT_EQ(written[61], 1);
    EXPECT_EQ(boxes.Boxes().back().text, CommonText("_ParaSet_OK"));

    // Without Bluetooth and without the command-set choice: an empty PIN
    // passes, the name area and the command set go back as read.
    for (int commandSet : {1, 7}) {
        SelectModel("Model-L101");
        StoreBlock([&](std::string &b) {
            b.replace(10, 16, storedArea);
            b[61] = static_cast<char>(commandSet);
        });
        const std::string stored = State().paramBlock;
        hax4 = Open(DialogId::ParaSetHax4);
        ASSERT_NE(hax4, nullptr);
        // For a model without Bluetooth the name, PIN and command-set controls are disabled.
        EXPECT_FALSE(edit(hax4, "txtBTName")->isEnabled());
        EXPECT_FALSE(edit(hax4, "txtBTPWD")->isEnabled());
        EXPECT_FALSE(combo(hax4, "cmbProtocolType")->isEnabled());
        edit(hax4, "txtBTPWD")->clear();
        boxes.AnswerOk();
        ClickSet(hax4, 2);
        written = lastWrite(State());
        EXPECT_EQ(written.substr(10, 16), storedArea);
        EXPECT_EQ(written[61], commandSet);
    }

    // One of the two changed: the name's write clears the area, then the PIN
    // left as it was goes back over bytes 20-23; a PIN changed alone leaves
    // the rest of the area as read.
    const struct {
        const char *name;
        const char *pin;
        std::string area;
    } alone[] = {
        {"NEW", nullptr, std::string("NEW\0\0\0\0\0\0\0" "9876" "\0\0", 16)},
        {nullptr, "1234", std::string("OLDNAMEXYZ" "1234" "\x05\x06", 16)},
    };
    SelectModel(WithEverything);
    for (const auto &c : alone) {
        // Each case restores the original area before opening the dialog.
        StoreBlock([&](std::string &b) { b.replace(10, 16, storedArea); });
        hax4 = Open(DialogId::ParaSetHax4);
        ASSERT_NE(hax4, nullptr);
        if (c.name != nullptr)
            edit(hax4, "txtBTName")->setText(c.name);
        if (c.pin != nullptr)
            edit(hax4, "txtBTPWD")->setText(c.pin);
        boxes.AnswerOk();
        ClickSet(hax4, 2);
        EXPECT_EQ(lastWrite(State()).substr(10, 16), c.area);
    }
}

TEST_F(BlockDialogTest, Ral5RowsFollowThePrinter)
{
    // Each case sets the model, its shown name and debug mode, and lists the rows expected to be
    // hidden; every other checked row must be visible.
    const struct {
        const char *what;
        const char *model;
        const char *shownName;
        bool debugMode;
        QStringList hiddenRows;
    } cases[] = {
        {"without Bluetooth the rows move up", "Model-L101", "Model-L101", false, {"gpbBT"}},
        {"by its shown name a model has Bluetooth", "Model-L101", "Lom6BT", false, {}},
        {"in debug mode the rows keep their places", "Model-L101", "Model-L101", true, {}},
        {"Korrin Yul8", WithEverything, "Korrin Yul8", false,
         {"cmbCodepage", "txtVOrigin", "txtHOrigin", "txtStopPrint", "gpbReprintWhenError", "gpbPrintReprint"}},
    };
    listModels(folder, "Ral5WithBT", ",Model-M201,");
    BuildRfidModelLists("Label"); // with the Bluetooth models known by their shown names
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        CurrentPrinter.CurrentModel = c.model;
        CurrentPrinter.CurrentDisplayName = c.shownName;
        // Debug mode keeps the Bluetooth row visible even for a model without Bluetooth.
        DebugModes.DebugMode = c.debugMode;
        StoreBlock([](std::string &b) {
            b[60] = 1;
            // Bytes 215-236 hold the Bluetooth name padded to 16 bytes, the PIN "4321" and two
            // more bytes.
            b.replace(215, 22, std::string("PRINTERNAME\0\0\0\0\0" "4321\0\1", 22));
        });
        BlockParamDialog *ral5 = Open(DialogId::ParaSetRal5);
        ASSERT_NE(ral5, nullptr);
        const QWidget *bluetooth = ral5->findChild<QWidget *>("gpbBT");
        // Each listed control must be visible exactly when it is absent from the case's hidden
        // rows.
        for (const char *row : {"gpbBT", "cmbDensity", "cmbCodepage", "txtVOrigin", "txtHOrigin", "txtStopPrint",
                                "gpbReprintWhenError", "gpbPrintReprint", "btnSet"})
            EXPECT_EQ(ral5->findChild<QWidget *>(row)->isVisible(), !c.hiddenRows.contains(row)) << row;
        // The density combo's parent is its row, and the row's y shows whether it moved up.
        const QWidget *densityRow = combo(ral5, "cmbDensity")->parentWidget();
        if (c.hiddenRows.contains("gpbBT")) {
            // With Bluetooth hidden, the density row takes the Bluetooth group's place.
            EXPECT_EQ(densityRow->y(), bluetooth->y()); // in its place
        } else {
            EXPECT_GT(densityRow->y(), bluetooth->y() + bluetooth->height());
        }
        // Without Bluetooth its controls are greyed out once the block was read.
        const bool hasBluetooth = QString(c.shownName) == "Lom6BT" || QString(c.model) == WithEverything;
        EXPECT_EQ(edit(ral5, "txtBTName")->isEnabled(), hasBluetooth);
        EXPECT_EQ(edit(ral5, "txtBTName")->text(), hasBluetooth ? "PRINTERNAME" : "");
        ral5->reject();
    }
    // Debug mode is reset so that later tests see the normal layout.
    DebugModes.DebugMode = false;
}

TEST_F(BlockDialogTest, Ral5WritesHiddenRowsAndGivesBackWhatItLeavesOut)
{
    // Korrin Yul8: the code page, positions and anti-stick are written from
    // their hidden controls; the two reprint bytes go back as read. Without
    // Bluetooth bytes 215-236 go back too, and the print stop on the tab
    // never shown comes back as read, out of its range or not.
    SelectModel("Model-L101");
    // The shown name is set after the model is selected, and it decides which rows are hidden.
    CurrentPrinter.CurrentDisplayName = "Korrin Yul8";
    StoreBlock([](std::string &b) {
        // Bytes 57, 60 and 78 are given 2.
        for (std::size_t list : {57u, 60u, 78u})
            b[list] = 2;
        b[58] = 45;
        b[84] = 5;
        b[85] = 0;
        // Byte 8 holds 150 and appears in txtPrintToStop as "150", as the check below shows.
        b[8] = static_cast<char>(150);
        b[14] = 95;
        b[76] = 5;
        b[80] = 7;
        b.replace(215, 22, std::string("PRINTERNAME\0\0\0\0\0" "4321\0\1", 22));
    });
    const std::string stored = State().paramBlock;
    BlockParamDialog *ral5 = Open(DialogId::ParaSetRal5);
    ASSERT_NE(ral5, nullptr);
    EXPECT_EQ(edit(ral5, "txtPrintToStop")->text(), "150");
    edit(ral5, "txtHOrigin")->setText("95"); // typed: held to 0-89
    edit(ral5, "txtStopPrint")->setText("33");
    combo(ral5, "cmbCodepage")->setCurrentText("WPC1252");
    boxes.AnswerOk();
    ClickSet(ral5);
    const std::string written = lastWrite(State());
    // The expected block is the stored one with three changes: byte 12 held to 89, byte 82 set to
    // 33 for the print stop, and byte 58 set to 16 for WPC1252.
    std::string expected = stored;
    expected[12] = 89;
    expected[82] = 33;
    expected[58] = 16;
    EXPECT_EQ(edit(ral5, "txtHOrigin")->text(), "89");
    // Bytes 1 through 253 are compared one at a time, so a failure names the exact byte.
    for (std::size_t i = 1; i < 254; ++i)
        EXPECT_EQ(static_cast<int>(static_cast<unsigned char>(written[i])),
                  static_cast<int>(static_cast<unsigned char>(expected[i])))
            << "byte " << i;
}

TEST_F(BlockDialogTest, Ral5ReprintRuleFollowsThePaperType)
{
    // With byte 60 at 0 both reprint groups open disabled.
    StoreBlock([](std::string &b) { b[60] = 0; });
    BlockParamDialog *ral5 = Open(DialogId::ParaSetRal5);
    ASSERT_NE(ral5, nullptr);
    QWidget *reprint = ral5->findChild<QWidget *>("gpbReprintWhenError");
    QWidget *notice = ral5->findChild<QWidget *>("gpbPrintReprint");
    EXPECT_FALSE(reprint->isEnabled());
    EXPECT_FALSE(notice->isEnabled());
    QComboBox *paper = combo(ral5, "cmbDetectMode");
    paper->setCurrentIndex(2);
    // setCurrentIndex does not emit activated, so the signal is emitted by hand, as a user's
    // choice would emit it.
    emit paper->activated(2);
    EXPECT_TRUE(reprint->isEnabled());
    EXPECT_TRUE(notice->isEnabled());
    item(ral5, "gpbReprintWhenError", 0)->setChecked(true);
    ral5->reject();

    // The models that cannot reprint keep both greyed out; nobody can change
    // them, so their bytes go back as read, also a 3 that shows as "Enable".
    listModels(folder, "ReprintDisenable", ",Model-L101,");
    StoreBlock([](std::string &b) {
        b[60] = 2;
        b[76] = 3;
    });
    ral5 = Open(DialogId::ParaSetRal5);
    ASSERT_NE(ral5, nullptr);
    EXPECT_FALSE(ral5->findChild<QWidget *>("gpbReprintWhenError")->isEnabled());
    // A stored 3 shows the second option checked.
    EXPECT_TRUE(item(ral5, "gpbReprintWhenError", 1)->isChecked());
    boxes.AnswerOk();
    ClickSet(ral5);
    // Set writes byte 76 back as 3, not as the index of the checked option.
    EXPECT_EQ(lastWrite(State())[76], 3);
}

TEST_F(BlockDialogTest, Ral5StaysOpenAfterAFailedReadWithSetGreyedOut)
{
    // A first byte of 'y' makes the dialog's read fail.
    StoreBlock([](std::string &b) { b[0] = 'y'; });
    // The OK answer is queued before the dialog is shown, because the error box comes up during
    // the read.
    boxes.AnswerOk();
    // The dialog is made directly rather than with Open, so the test itself waits for the error
    // box.
    dialog.reset(ProgramDialogFactory::Make(DialogId::ParaSetRal5, nullptr, {}));
    dialog->show();
    ASSERT_TRUE(WaitUntil([&] { return !boxes.Boxes().isEmpty(); }));
    EXPECT_EQ(boxes.Boxes()[0].kind, BoxKind::Error);
    EXPECT_EQ(boxes.Boxes()[0].text, CommonText("_Err_ReadData"));
    // The dialog must still be visible after 400 ms.
    EXPECT_FALSE(WaitUntil([&] { return !dialog->isVisible(); }, 400));
    EXPECT_FALSE(dialog->findChild<QAbstractButton *>("btnSet")->isEnabled());
    EXPECT_TRUE(dialog->findChild<QAbstractButton *>("btnClose")->isEnabled());
    dialog->findChild<QAbstractButton *>("btnClose")->click();
    EXPECT_FALSE(dialog->isVisible());
    // Closing after a failed read sends no block.
    EXPECT_TRUE(State().blockExchange.writes.empty());
}

TEST_F(BlockDialogTest, Dov3DensityCodePageAndCaptions)
{
    StoreBlock([](std::string &b) { b[57] = 5; });
    BlockParamDialog *dov3 = Open(DialogId::ParaSetDov3);
    ASSERT_NE(dov3, nullptr);
    EXPECT_EQ(dov3->windowTitle(), UiText("Tarq_ParaSet"));
    EXPECT_EQ(combo(dov3, "cmbDensity")->currentIndex(), 5);
    // Index 5 is selected even though that entry has no text.
    EXPECT_EQ(combo(dov3, "cmbDensity")->currentText(), "");
    boxes.AnswerOk();
    ClickSet(dov3);
    EXPECT_EQ(lastWrite(State())[57], 5);

    // The printers that speak Chinese only keep their code page, even one the
    // list does not name.
    SetParamSetList("OnlyChinese", ",Model-L101,");
    for (DialogId id : {DialogId::ParaSetDov3, DialogId::ParaSetDov3Wavel}) {
        // 99 matches no entry in the code-page list, yet it is written back unchanged.
        StoreBlock([](std::string &b) { b[58] = 99; });
        BlockParamDialog *shown = Open(id);
        ASSERT_NE(shown, nullptr);
        EXPECT_FALSE(combo(shown, "cmbCodepage")->isEnabled());
        EXPECT_FALSE(shown->findChild<QWidget *>("lblCodepage")->isEnabled());
        // The code page stays visible but disabled, together with its label.
        EXPECT_TRUE(combo(shown, "cmbCodepage")->isVisible());
        boxes.AnswerOk();
        ClickSet(shown);
        EXPECT_EQ(lastWrite(State())[58], 99);
    }
    SetParamSetList("OnlyChinese", ",");
}
