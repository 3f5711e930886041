/*
 * Tests for the firmware update method chooser dialog and the program's dialog factory. They run
 * against a temporary program folder that holds the shipped files and loaded language texts. Each
 * test builds a ChooserProgram first, so paths and text tables are ready before any dialog is
 * made. The tests check four things: how a preset code picks and may lock the combo box, how Ok
 * checks the chosen caption and hands back a code through TakeOutcome, that the factory builds the
 * real dialog classes, and that the English and Chinese texts are present and unclipped.
 */
#include "AppPaths.h"
#include "AppStartUp.h"
#include "ClippedTexts.h"
#include "DialogFactory.h"
#include "FormDownFirmwareSelType.h"
#include "FirmwareHandOver.h"
#include "FirmwarePackage.h"
#include "FormGDL.h"
#include "IniFile.h"
#include "LanguageTexts.h"
#include "ScriptedBoxResponder.h"
#include "TempProgramFolder.h"
#include "TransferFormDialogs.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include <memory>

namespace {
struct ChooserProgram {
    // The UI language is set after InitAppPaths and before the strings load, so the texts come
    // from the chosen section; it defaults to 1033.
    explicit ChooserProgram(const char *lcid = "1033")
    {
        folder.CopyShippedFiles();
        InitAppPaths();
        AppPaths.UiLcid = lcid;
        LoadLanguageStrings();
        LoadCommonTexts();
    }
    TempProgramFolder folder;
};

// These are the English captions, so tests comparing against them use the default language.
const QString DfuCaption = "Update in DFU mode";
const QString BinCaption = "Update from a BIN file";
const QString PlainNote = "Choose how the firmware is updated.";
} // namespace

TEST(MethodChooser, APresetSelectsTheMethodAndMayLockIt)
{
    ChooserProgram program;
    // Each row gives a preset code, a lock flag and the expected combo text, enabled state and
    // note; "USB 01" matches no caption, so the combo stays empty and enabled despite lock, yet
    // PresetCode still returns it.
    const struct {
        const char *what;
        QString code;
        bool lock;
        QString shown;
        bool enabled;
        QString note;
    } cases[] = {
        {"BIN locked", "BIN 01", true, BinCaption, false, "This printer is updated by: " + BinCaption},
        {"DFU unlocked", "DFU 01", false, DfuCaption, true, "This printer is updated by: " + DfuCaption},
        {"a code that is no method", "USB 01", true, "", true, PlainNote},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        TfrmDownFirmwareSelType chooser;
        // Before any preset, the note shows only the plain prompt.
        EXPECT_EQ(chooser.edtSupport_DFirmwareType->text(), PlainNote);
        chooser.PresetMethod(c.code, c.lock);
        EXPECT_EQ(chooser.cmbDownFirmwareType->currentText(), c.shown);
        EXPECT_EQ(chooser.cmbDownFirmwareType->isEnabled(), c.enabled);
        EXPECT_EQ(chooser.edtSupport_DFirmwareType->text(), c.note);
        EXPECT_EQ(chooser.PresetCode(), c.code);
        EXPECT_TRUE(chooser.edtSupport_DFirmwareType->isReadOnly());
        EXPECT_TRUE(chooser.edtLbl_DFirmwareType->isReadOnly());
    }
}

TEST(MethodChooser, OkTakesOnlyAMethodCaptionAndHandsTheCodeBack)
{
    ChooserProgram program;
    {
        TfrmDownFirmwareSelType chooser;
        chooser.show();
        // Free text that is no method caption must make Ok refuse with an information box and keep
        // the dialog open.
        chooser.cmbDownFirmwareType->setEditText("by carrier pigeon");
        // The responder must exist before the click, so the message box gets its scripted answer.
        ScriptedBoxResponder boxes;
        boxes.AnswerOk();
        chooser.btnOk->click();
        ASSERT_EQ(boxes.Boxes().size(), 1);
        EXPECT_EQ(boxes.Boxes()[0].kind, BoxKind::Information);
        EXPECT_EQ(boxes.Boxes()[0].text, "Please choose: Update method.");
        EXPECT_TRUE(chooser.isVisible());
        EXPECT_FALSE(chooser.Chosen());

        // Picking a real caption lets Ok accept and hide the dialog, and the outcome carries the
        // code "BIN 01", not the caption.
        chooser.cmbDownFirmwareType->setCurrentText(BinCaption);
        chooser.btnOk->click();
        EXPECT_FALSE(chooser.isVisible());
        EXPECT_EQ(chooser.result(), QDialog::Accepted);
        DialogOutcome outcome;
        chooser.TakeOutcome(outcome);
        EXPECT_EQ(outcome.ChosenMethod, "BIN 01");
    }
    TfrmDownFirmwareSelType chooser;
    chooser.show();
    chooser.PresetMethod("DFU 01", false);
    chooser.btnCancel->click();
    EXPECT_EQ(chooser.result(), QDialog::Rejected);
    // The outcome starts as "stale" to show that Cancel clears ChosenMethod rather than leaving
    // the old value.
    DialogOutcome outcome{"stale"};
    chooser.TakeOutcome(outcome);
    EXPECT_EQ(outcome.ChosenMethod, "");
}

TEST(FirmwareDialogs, TheProgramsFactoryMakesTheRealDialogsWithThePreset)
{
    ChooserProgram program;
    RegisterTransferFormDialogs();
    DialogSetup setup;
    setup.PresetMethod = "BIN 01";
    std::unique_ptr<QDialog> chooser(ProgramDialogFactory::Make(DialogId::DownFirmwareSelType, nullptr, setup));
    auto *made = dynamic_cast<TfrmDownFirmwareSelType *>(chooser.get());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->cmbDownFirmwareType->currentText(), BinCaption);
    // A preset passed through the factory setup selects the method but leaves the combo enabled.
    EXPECT_TRUE(made->cmbDownFirmwareType->isEnabled());

    // Only the type of the package dialog is checked, made with an empty setup.
    std::unique_ptr<QDialog> package(ProgramDialogFactory::Make(DialogId::PackageDownload, nullptr, {}));
    EXPECT_NE(dynamic_cast<TfrmGDL *>(package.get()), nullptr);
}

TEST(MethodChooser, NoTextIsClippedInEitherLanguage)
{
    for (const char *lcid : {"1033", "2052"}) {
        SCOPED_TRACE(lcid);
        ChooserProgram program(lcid);
        for (const QString &code : {QString(), QString("DFU 01"), QString("BIN 01")}) {
            TfrmDownFirmwareSelType chooser;
            chooser.PresetMethod(code, false);
            chooser.show();
            // Joining the clipped texts into one string makes any failure print every text that
            // does not fit.
            EXPECT_EQ(ClippedTexts(&chooser).join("\n").toStdString(), "");
            for (const QString &text : {chooser.windowTitle(), chooser.btnOk->text(), chooser.btnCancel->text(),
                                        chooser.edtLbl_DFirmwareType->text(), chooser.edtSupport_DFirmwareType->text()}) {
                EXPECT_FALSE(text.isEmpty());
                // The streamed text names the offending string when it starts with "Text ".
                EXPECT_FALSE(text.startsWith("Text ")) << text.toStdString();
            }
        }
    }
}

TEST(FirmwareDialogs, EnglishAndChineseHoldEveryKeyTheyRead)
{
    QStringList keys;
    for (const char *key : PackageDialogTextKeys)
        keys << key;
    for (const char *key : PackageStatusTextKeys)
        keys << key;
    for (const char *key : FirmwareHandOverTextKeys)
        keys << key;
    // This reads the shipped ini file directly, so every key from the three lists must be
    // non-empty in both sections.
    const QString path = QString(TARQ_SHIPPED_FILES_DIR) + "/UtilityForLabelLanguage.ini";
    for (const char *section : {"1033", "2052"})
        for (const QString &key : keys)
            EXPECT_FALSE(ReadIniString(path, section, key).isEmpty()) << section << " " << key.toStdString();
}
