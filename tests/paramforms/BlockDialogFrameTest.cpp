/*
 * Tests the program's block parameter dialogs against the emulated printer and against their own
 * models. The factory must build each listed class, and the Kz8 paper list must write two bytes.
 * Kz8_Vam7 must keep the network bytes, and read and write faults must end in one error box with
 * nothing written. Edits must be held to their ranges on exit and at Set, and every caption must
 * be worded and fit in both languages. Tests that open a dialog first store a block with
 * StoreBlock, queue an OK answer, go through Open and ClickSet, then read the written block back
 * from the emulator's state.
 */
#include "BlockDialogFixture.h"
#include "ClippedTexts.h"
#include "DialogTestHelpers.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace {
// The thirteen block dialog classes that the factory, exit-check and language tests each walk
// through.
const DialogId BlockDialogIds[] = {
    DialogId::ParaSetMib9, DialogId::ParaSetSak3, DialogId::ParaSetSak3Wavel, DialogId::ParaSetFu9,
    DialogId::ParaSetWob4, DialogId::ParaSetHax6, DialogId::ParaSetCyn1,      DialogId::ParaSetFyx3,
    DialogId::ParaSetQuib, DialogId::ParaSetWob7, DialogId::ParaSetKz8,       DialogId::ParaSetKz8Wavel,
    DialogId::ParaSetKz8Vam7,
};

} // namespace

TEST_F(BlockDialogTest, TheProgramsFactoryOpensEveryBlockDialog)
{
    for (DialogId id : BlockDialogIds) {
        std::unique_ptr<QDialog> made(ProgramDialogFactory::Make(id, nullptr, {}));
        EXPECT_NE(dynamic_cast<BlockParamDialog *>(made.get()), nullptr) << DialogClassName(id).toStdString();
        // The object name must equal DialogClassName, the name the other tests print on failure.
        EXPECT_EQ(made->objectName(), DialogClassName(id));
    }
}

TEST_F(BlockDialogTest, Kz8PaperTypeWritesBothBytes)
{
    // Byte 58 starts at 9, a value no case writes by choice, so a row expecting 9 shows the dialog
    // left the byte alone.
    constexpr int Stored58 = 9;
    // Rows trace the rule: stored 1..3 shows item byte-1, anything else item 0; choosing another
    // item writes item+1 to byte 59 and 1, 0 or 2 to byte 58 for items 0, 1, 2. Row one: 2 shows
    // item 1, and choosing item 2 writes 3 and 2.
    const struct {
        int stored59;
        int shownIndex;
        int chosen;
        int written59;
        int written58;
    } cases[] = {
        {2, 1, 2, 3, 2}, // continuous shown; black mark chosen
        {0, 0, 1, 2, 0}, // outside 1..3: the first item; continuous chosen
        {4, 0, 0, 4, Stored58}, // the item shown chosen again: both bytes go back as read
        {1, 0, 2, 3, 2},
        {3, 2, 0, 1, 1},
    };
    for (const auto &c : cases) {
        StoreBlock([&](std::string &b) {
            b[59] = static_cast<char>(c.stored59);
            b[58] = Stored58;
        });
        // Open replaces the previous case's dialog and waits for the read of the block just
        // stored.
        BlockParamDialog *kz8 = Open(DialogId::ParaSetKz8);
        ASSERT_NE(kz8, nullptr);
        auto *paper = kz8->findChild<QComboBox *>("cmbJudgePaperMode");
        EXPECT_EQ(paper->currentIndex(), c.shownIndex);
        paper->setCurrentIndex(c.chosen);
        // Queued before the click, for the box the Set shows.
        boxes.AnswerOk();
        ClickSet(kz8);
        const std::string written = lastWrite(State());
        EXPECT_EQ(written[59], c.written59);
        EXPECT_EQ(written[58], c.written58);
    }
}

TEST_F(BlockDialogTest, Kz8Vam7NeverTouchesTheNetworkBytes)
{
    StoreBlock();
    const std::string stored = State().paramBlock;
    BlockParamDialog *vam7 = Open(DialogId::ParaSetKz8Vam7);
    ASSERT_NE(vam7, nullptr);
    // Vam7 has no address edit, yet bytes 84-99 (DHCP through gateway in the Kz8 layout) must come
    // back as stored.
    EXPECT_EQ(vam7->findChild<QWidget *>("txtIP1"), nullptr);
    boxes.AnswerOk();
    ClickSet(vam7);
    EXPECT_EQ(lastWrite(State()).substr(84, 16), stored.substr(84, 16));
}

TEST_F(BlockDialogTest, FailuresShowTheirTextCloseAndWriteNothing)
{
    // reachesSet marks the fault that only shows at Set; the read faults close the dialog right
    // after opening.
    const struct {
        const char *what;
        std::function<void(emulator::PrinterEmulator &)> fault;
        bool reachesSet;
        const char *textKey;
    } cases[] = {
        {"first byte not x",
         [](emulator::PrinterEmulator &p) {
             p.WithState([](emulator::EmulatorState &s) { s.paramBlock[0] = 'y'; });
         },
         false, "_Err_ReadData"},
        {"wrong sum", [](emulator::PrinterEmulator &p) {
             p.WithState([](emulator::EmulatorState &s) { s.blockWrongSum = true; });
         },
         false, "_Err_CheckSum"},
        {"link dropped after the write command",
         [](emulator::PrinterEmulator &p) {
             p.WithState([](emulator::EmulatorState &s) { s.blockExchange.dropAfterWriteCommand = true; });
         },
         true, "_Err_ParaSet"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // StoreBlock puts 'x' back at byte 0, and the sum flag is cleared, so each case meets only
        // its own fault.
        StoreBlock();
        printer.WithState([](emulator::EmulatorState &s) { s.blockWrongSum = false; });
        c.fault(printer);
        // This case's own responder, which must record exactly one box.
        ScriptedBoxResponder shown;
        shown.AnswerOk();
        dialog.reset(ProgramDialogFactory::Make(DialogId::ParaSetWob4, nullptr, {}));
        dialog->show();
        if (c.reachesSet) {
            // Set is enabled once the read is done, so the click follows a finished read.
            ASSERT_TRUE(WaitUntil([&] { return dialog->findChild<QAbstractButton *>("btnSet")->isEnabled(); }));
            dialog->findChild<QAbstractButton *>("btnSet")->click();
        }
        EXPECT_TRUE(WaitUntil([&] { return !dialog->isVisible(); }));
        ASSERT_EQ(shown.Boxes().size(), 1);
        EXPECT_EQ(shown.Boxes()[0].kind, BoxKind::Error);
        EXPECT_EQ(shown.Boxes()[0].text, CommonText(c.textKey));
        const emulator::EmulatorState state = State();
        EXPECT_TRUE(state.blockExchange.writes.empty());
        // Byte 0 is 'x' when the fault was at Set or in the sum, and 'y' when it was the first
        // byte; for _Err_CheckSum the bool 1 turns 'y' into 'x'.
        EXPECT_EQ(state.paramBlock[0], c.reachesSet ? 'x' : 'y' - (c.textKey == std::string("_Err_CheckSum")));
        // Clearing the exchange log also clears dropAfterWriteCommand for the next case.
        printer.WithState([](emulator::EmulatorState &s) { s.blockExchange = {}; });
    }
}

TEST_F(BlockDialogTest, ExitChecksOfEveryDialog)
{
    // Rows trace the ranges: Mib9 lengths clamp to 38-400 (600 to 400, 20 to 38) while its label
    // minimum is unbounded; other lengths top out at 500, octets at 255, and an empty edit becomes
    // 0.
    const struct {
        DialogId id;
        const char *edit;
        const char *typed;
        const char *left;
    } cases[] = {
        {DialogId::ParaSetMib9, "txtMarkMaxLength", "600", "400"},
        {DialogId::ParaSetMib9, "txtLabelMaxLength", "20", "38"},
        {DialogId::ParaSetMib9, "txtLabelMinLength", "600", "600"},
        {DialogId::ParaSetMib9, "txtIP1", "300", "255"},
        {DialogId::ParaSetSak3, "txtLabelMinLength", "600", "500"},
        {DialogId::ParaSetHax6, "txtMarkMaxLength", "600", "500"},
        {DialogId::ParaSetQuib, "txtLabelMaxLength", "501", "500"},
        {DialogId::ParaSetKz8, "txtLabelMaxLength", "999", "500"},
        {DialogId::ParaSetKz8Vam7, "txtLabelMaxLength", "", "0"},
        {DialogId::ParaSetKz8Wavel, "txtGateway4", "256", "255"},
    };
    for (const auto &c : cases) {
        // The dialog's model alone, checked without any widget.
        BlockDialogModel model(*FindBlockDialog(c.id));
        model.Prepare();
        model.controls[c.edit].value.text = c.typed;
        model.LeaveEdit(c.edit);
        EXPECT_EQ(model.controls[c.edit].value.text, c.left) << DialogClassName(c.id).toStdString() << " " << c.edit;
    }
    // Every dialog holds the anti-stick time to 0-255 and makes an empty edit "0".
    for (DialogId id : BlockDialogIds) {
        BlockDialogModel model(*FindBlockDialog(id));
        model.Prepare();
        model.controls["txtStopPrint"].value.text = "300";
        model.LeaveEdit("txtStopPrint");
        EXPECT_EQ(model.controls["txtStopPrint"].value.text, "255") << DialogClassName(id).toStdString();
        model.controls["txtStopPrint"].value.text = "";
        // CheckAllEdits also turns an empty edit into "0".
        model.CheckAllEdits();
        EXPECT_EQ(model.controls["txtStopPrint"].value.text, "0");
    }
    // Leaving an address edit keeps the anti-stick time in its range too.
    BlockDialogModel kz8(*FindBlockDialog(DialogId::ParaSetKz8));
    kz8.Prepare();
    kz8.controls["txtStopPrint"].value.text = "999";
    // Leaving txtIP2 checks txtStopPrint too, clamping 999 to 255.
    kz8.LeaveEdit("txtIP2");
    EXPECT_EQ(kz8.controls["txtStopPrint"].value.text, "255");
}

TEST_F(BlockDialogTest, SetAppliesEveryExitCheckBeforeWriting)
{
    StoreBlock();
    BlockParamDialog *quib = Open(DialogId::ParaSetQuib);
    ASSERT_NE(quib, nullptr);
    quib->findChild<QLineEdit *>("txtStopPrint")->setText("999");
    quib->findChild<QLineEdit *>("txtLabelMaxLength")->setText("");
    boxes.AnswerOk();
    ClickSet(quib);
    const std::string written = lastWrite(State());
    // Byte 114 is txtStopPrint in the label layout, so 999 is written as 255; bytes 70-71 hold the
    // label maximum, whose empty text became 0.
    EXPECT_EQ(static_cast<unsigned char>(written[114]), 255);
    EXPECT_EQ(written.substr(70, 2), std::string(2, '\0'));
}

TEST_F(BlockDialogTest, EveryTextIsWordedAndFitsInBothLanguages)
{
    // Byte 55 is the code-page byte of the label layout.
    StoreBlock([](std::string &b) { b[55] = 33; });
    // 1033 and 2052 are the Windows locale ids for US English and Simplified Chinese.
    for (const char *lcid : {"1033", "2052"}) {
        UseLanguage(lcid);
        for (DialogId id : BlockDialogIds) {
            const BlockDialogDescription &description = *FindBlockDialog(id);
            const QMap<QString, QString> captions = BlockDialogCaptions(description);
            for (auto caption = captions.cbegin(); caption != captions.cend(); ++caption) {
                EXPECT_FALSE(caption.value().isEmpty()) << lcid << " " << caption.key().toStdString();
                // A caption containing "Text " or its Chinese form counts as unworded.
                EXPECT_FALSE(caption.value().contains("Text ") || caption.value().contains("文本 "))
                    << lcid << " " << caption.key().toStdString();
            }
            // Bluetooth and the lid setting shown, so every control is on screen.
            SelectModel(id == DialogId::ParaSetFu9 ? "Pilv3" : "Model-L101BT");
            BlockParamDialog *shown = Open(id);
            ASSERT_NE(shown, nullptr);
            for (const QString &text : shownTexts(shown))
                EXPECT_FALSE(IsUnwordedText(text)) << text.toStdString();
            // ClippedTexts lists each text that does not fit its widget; joined, the list must be
            // empty.
            EXPECT_EQ(ClippedTexts(shown).join('\n').toStdString(), "") << lcid << " " << DialogClassName(id).toStdString();
            // Closes the dialog before the next Open replaces it.
            shown->reject();
        }
    }
}
