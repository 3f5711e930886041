/*
 * Tests the message-box helpers in two ways. First they run through a scripted responder that
 * records each box's kind, title and text and replays queued answers. Then they run through the
 * real Qt presenter, driven by timed key presses. The fixture writes a language file with the
 * three box titles and one developer text, then initialises paths, common texts and language
 * strings before any box is shown. The helper structs arm a zero-delay timer that waits for the
 * modal box, records what it shows and closes it with a key, so the blocking call under test can
 * return.
 */
#include "AppPaths.h"
#include "AppStartUp.h"
#include "ConstLangVar.h"
#include "HiddenModes.h"
#include "IniFile.h"
#include "LanguageTexts.h"
#include "MessageBoxes.h"
#include "QtBoxPresenter.h"
#include "ScriptedBoxResponder.h"
#include "TempProgramFolder.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {
class MessageBoxesTest : public ::testing::Test {
protected:
    MessageBoxesTest()
    {
        // The titles Note, Oops and Careful and the developer text with its two {0} markers are
        // what the expectations below look for. The file is written before the three load calls,
        // so they pick these texts up.
        folder.WriteFile("files/UtilityForLabelLanguage.ini",
                         "[LanguageCollect]\r\nList=1033\r\nDefaultLanguageID=1033\r\n[1033]\r\n"
                         "_MSG_Title_Message=Note\r\n_MSG_Title_Error=Oops\r\n_MSG_Title_Warn=Careful\r\n"
                         "Lang_Pos_00010030_11=Dev {0} and {0}\r\n");
        InitAppPaths();
        LoadCommonTexts();
        LoadLanguageStrings();
    }
    TempProgramFolder folder;
    ScriptedBoxResponder boxes;
};
} // namespace

TEST_F(MessageBoxesTest, BoxesCarryTheirKindAndLanguageTitle)
{
    // Answers are consumed one per box, in order. The info and error boxes take the first two OKs,
    // the first question gets the third OK and returns true, and the second question gets the
    // Cancel.
    boxes.AnswerOk(3);
    boxes.AnswerCancel();
    ShowInfoBox("info <b>text</b>");
    ShowErrorBox("error");
    EXPECT_TRUE(AskOkCancel("go?"));
    EXPECT_FALSE(AskOkCancel("go again?"));
    ASSERT_EQ(boxes.Boxes().size(), 4);
    // Both questions carry Careful, the warning title from the file, not the Note title of the
    // info box.
    const struct {
        BoxKind kind;
        const char *title;
        const char *text;
    } expected[] = {{BoxKind::Information, "Note", "info <b>text</b>"},
                    {BoxKind::Error, "Oops", "error"},
                    {BoxKind::Question, "Careful", "go?"},
                    {BoxKind::Question, "Careful", "go again?"}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(boxes.Boxes()[i].kind, expected[i].kind) << i;
        EXPECT_EQ(boxes.Boxes()[i].title, expected[i].title) << i;
        EXPECT_EQ(boxes.Boxes()[i].text, expected[i].text) << i;
    }
}

// A typed answer comes back as is. A cancelled input gives the passed default rather than an empty
// string. Only the first recorded box is inspected.
TEST_F(MessageBoxesTest, AskTextGivesTheDefaultOnCancel)
{
    boxes.AnswerText("typed");
    boxes.AnswerCancel();
    EXPECT_EQ(AskText("Caption", "Prompt", "default"), "typed");
    EXPECT_EQ(AskText("Caption", "Prompt", "default"), "default");
    EXPECT_EQ(boxes.Boxes()[0].kind, BoxKind::TextInput);
    EXPECT_EQ(boxes.Boxes()[0].title, "Caption");
    EXPECT_EQ(boxes.Boxes()[0].text, "Prompt");
}

// DebugModes.DebugMode is not set here, so no notice of kinds 0 to 3 records a box and
// DebugAskText returns its default without asking.
TEST_F(MessageBoxesTest, DeveloperBoxesStaySilentOutsideDeveloperMode)
{
    for (int kind : {0, 1, 2, 3})
        DebugNotice("x", kind);
    EXPECT_EQ(DebugAskText("C", "P", "default"), "default");
    EXPECT_TRUE(boxes.Boxes().isEmpty());
}

TEST_F(MessageBoxesTest, DeveloperBoxesInDeveloperMode)
{
    DebugModes.DebugMode = true;
    boxes.AnswerOk(2);
    boxes.AnswerText("changed");
    // Kind 1 fills only the first {0} of the language text, as "Dev M1 and {0}" shows. Kind 2
    // wraps the text as "Other Prt...(M2)". Kind 3 records no box: only three boxes are recorded,
    // the last being the text input.
    DebugNotice("M1", 1);
    DebugNotice("M2", 2);
    DebugNotice("M3", 3);
    EXPECT_EQ(DebugAskText("C", "P", "default"), "changed");
    ASSERT_EQ(boxes.Boxes().size(), 3);
    EXPECT_EQ(boxes.Boxes()[0].text, "Dev M1 and {0}");
    EXPECT_EQ(boxes.Boxes()[0].title, "Note");
    EXPECT_EQ(boxes.Boxes()[1].text, "Other Prt...(M2)");
    EXPECT_EQ(boxes.Boxes()[2].kind, BoxKind::TextInput);
}

namespace {
// Presses a key on the modal box once it is up, and reports what it saw.
struct ModalKeyPress {
    Qt::Key key;
    QString text;
    // These defaults differ from what the presenter is expected to set, so a box that was never
    // read fails the checks.
    Qt::TextFormat format = Qt::AutoText;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    bool onTop = false;

    // The timer fires before the blocking call has opened its box, so the lambda re-posts itself
    // each event-loop turn until a QMessageBox is the active modal widget. It reads the text,
    // format, default button and stay-on-top flag before sending the key, because the key closes
    // the box.
    void arm()
    {
        QTimer::singleShot(0, [this] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (box == nullptr) {
                arm();
                return;
            }
            text = box->text();
            format = box->textFormat();
            defaultButton = box->standardButton(box->defaultButton());
            onTop = box->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
            QTest::keyClick(box, key);
        });
    }
};
} // namespace

// Escape answers as Cancel. The text is shown as plain text, so the markup stays literal, Cancel
// is the default button and the box stays on top. Return then takes that default, so the second
// question is false too.
TEST(QtBoxPresenter, AskOkCancelAnsweredWithEscapeIsCancel)
{
    QtBoxPresenter presenter;
    SetBoxPresenter(&presenter);
    ModalKeyPress press{Qt::Key_Escape, {}};
    press.arm();
    EXPECT_FALSE(AskOkCancel("<b>not bold</b>"));
    EXPECT_EQ(press.text, "<b>not bold</b>");
    EXPECT_EQ(press.format, Qt::PlainText);
    EXPECT_EQ(press.defaultButton, QMessageBox::Cancel);
    EXPECT_TRUE(press.onTop);

    ModalKeyPress enter{Qt::Key_Return, {}};
    enter.arm();
    EXPECT_FALSE(AskOkCancel("Enter takes the default, Cancel"));
    // Clears the global presenter, which still points at the local one that is destroyed when the
    // test ends.
    SetBoxPresenter(nullptr);
}

namespace {
// The captions of the buttons of the modal box or text input once it is up;
// then closes it with Escape.
struct ModalButtonCaptions {
    QStringList captions;

    void arm()
    {
        // Any modal widget counts, not only QMessageBox, so the same helper also reads the
        // text-input dialog.
        QTimer::singleShot(0, [this] {
            QWidget *modal = QApplication::activeModalWidget();
            if (modal == nullptr) {
                arm();
                return;
            }
            // Only visible buttons are collected, so hidden buttons of the dialog are left out.
            // Sorting makes the comparison independent of button order.
            for (const QAbstractButton *button : modal->findChildren<QAbstractButton *>())
                if (button->isVisible())
                    captions << button->text();
            captions.sort();
            QTest::keyClick(modal, Qt::Key_Escape);
        });
    }
};
} // namespace

// Every language id listed in the shipped file must define _OK and _Cancel. Then, for each of two
// language switches, the info box must show a single OK button, and both the question and the text
// input must show OK and Cancel in that language.
TEST(QtBoxPresenter, TheButtonsAreWordedInTheLanguageOfTheProgram)
{
    TempProgramFolder folder;
    folder.CopyShippedFiles();
    const QString languageFile = folder.FilesDir() + "UtilityForLabelLanguage.ini";
    for (const QString &section : ReadIniString(languageFile, "LanguageCollect", "List").split(',')) {
        EXPECT_FALSE(ReadIniString(languageFile, section, "_OK").isEmpty()) << section.toStdString();
        EXPECT_FALSE(ReadIniString(languageFile, section, "_Cancel").isEmpty()) << section.toStdString();
    }

    const struct {
        const char *languageSwitch;
        QString ok;
        QString cancel;
    } languages[] = {
        {"-EN", "OK", "Cancel"},
        {"-CN", QString::fromUtf8("确定"), QString::fromUtf8("取消")},
    };
    QtBoxPresenter presenter;
    SetBoxPresenter(&presenter);
    for (const auto &language : languages) {
        SCOPED_TRACE(language.languageSwitch);
        // Each pass sets the language from argv-like arguments and frees it with FreeConstLangV at
        // its end, before the next language is created.
        CreateConstLangV({"program", language.languageSwitch});
        ModalButtonCaptions info;
        info.arm();
        ShowInfoBox("text");
        EXPECT_EQ(info.captions, QStringList{language.ok});

        ModalButtonCaptions question;
        question.arm();
        EXPECT_FALSE(AskOkCancel("go?"));
        QStringList both{language.ok, language.cancel};
        both.sort();
        EXPECT_EQ(question.captions, both);

        ModalButtonCaptions input;
        input.arm();
        // Escape cancels the input, so AskText returns its default.
        EXPECT_EQ(AskText("Caption", "Prompt", "default"), "default");
        EXPECT_EQ(input.captions, both);
        FreeConstLangV();
    }
    SetBoxPresenter(nullptr);
}
