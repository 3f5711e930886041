/*
 * Checks that the program's dialog factory builds both text-variable dialogs, and that in two
 * languages each dialog's texts all carry words and none is clipped on any visible page. A picture
 * of each page is saved along the way.
 */
#include "ClippedTexts.h"
#include "JolmParamDialog.h"
#include "QuvParamDialog.h"
#include "DialogTestHelpers.h"
#include "TextVarDialogFixture.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>

TEST_F(TextVarDialogTest, TheProgramsFactoryMakesBothTextVariableDialogs)
{
    // The factory is called with a null parent and empty arguments; dynamic_cast yields null
    // unless the dialog has the expected class.
    EXPECT_NE(dynamic_cast<T_frmParaSet_Quv *>(ProgramDialogFactory::Make(DialogId::ParaSetQuv, nullptr, {})), nullptr);
    EXPECT_NE(dynamic_cast<T_frmParaSet_Jolm *>(ProgramDialogFactory::Make(DialogId::ParaSetJolm, nullptr, {})),
              nullptr);
}

TEST_F(TextVarDialogTest, EveryTextIsWordedAndFitsInBothLanguages)
{
    ModelFeatureFlags.Perm9902010002 = 1; // every page shown
    ModelFeatureFlags.Perm0135000001 = 1;
    SetVariables({{"dpi", "203"}, {"ppl", "dpl"}, {"density", "3"}, {"stickers_times", "5"}});
    const struct {
        DialogId id;
        const char *model;
    } dialogs[] = {{DialogId::ParaSetQuv, "Model-Q103"}, {DialogId::ParaSetJolm, "Vesk2"}};
    // Languages form the outer loop, so each dialog is opened afresh under each language.
    for (const char *lcid : {"1033", "2052"}) {
        UseLanguage(lcid);
        for (const auto &d : dialogs) {
            SelectModel(d.model);
            // The port must open (0) before Open so that the dialog can read the printer's
            // variables.
            EXPECT_EQ(TsplPortOpen(CurrentPrinter.CurrentPort), 0);
            TextVarParamDialog *shown = Open(d.id);
            ASSERT_NE(shown, nullptr);
            for (const QString &text : shownTexts(shown))
                EXPECT_FALSE(IsUnwordedText(text))
                    << lcid << " " << text.toStdString();
            auto *pages = shown->findChild<QTabWidget *>("pagecA");
            for (int page = 0; page < pages->count(); ++page) {
                // Hidden tabs are skipped, so only pages a user can reach are checked.
                if (!pages->isTabVisible(page))
                    continue;
                // The page is made current so that ClippedTexts and the picture cover that page's
                // controls.
                pages->setCurrentIndex(page);
                EXPECT_FALSE(pages->tabText(page).isEmpty()) << lcid << " page " << page;
                EXPECT_EQ(ClippedTexts(shown).join('\n').toStdString(), "")
                    << lcid << " " << shown->objectName().toStdString() << " page " << page;
                // For an object name N, language 2052 and page 1, the picture is named
                // N-2052-page1.
                SaveDialogPicture(shown, QString("%1-%2-page%3").arg(shown->objectName(), lcid).arg(page));
            }
            // Each dialog is closed without Set before the next one opens.
            shown->reject();
        }
    }
}
