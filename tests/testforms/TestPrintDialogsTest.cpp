/*
 * Checks the five test-print dialogs as a set. The program's factory must build each of them, and
 * the shipped language file must hold a worded text for every key they show in both 1033 and 2052.
 * None of the dialogs may clip its texts when shown. allTextKeys gathers the keys from each dialog
 * class's TextKeys list plus common texts and strings the dialogs share. A last test pins the
 * sizes of the model lists in TestPrintModelLists.
 */
#include "ClippedTexts.h"
#include "PlainPrintTextDialog.h"
#include "PrintTextDialog.h"
#include "PrintTextLabelDialogs.h"
#include "RfidSetDialog.h"
#include "TestPrintFixture.h"
#include "TestPrintModelLists.h"

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QPixmap>

#include <span>

namespace {
// The dialogs every test here loops over, each made with a paper width of 48.
const DialogId TestPrintDialogs[] = {DialogId::PrintTextLabel, DialogId::PrintTextLabelCpclRal2bt,
                                     DialogId::PrintText, DialogId::PrintTextForm25, DialogId::RfidSet};

QStringList allTextKeys()
{
    QStringList keys;
    // Takes any class's TextKeys array as a span, so one lambda serves all four lists.
    const auto add = [&](std::span<const char *const> list) {
        for (const char *key : list)
            keys << key;
    };
    add(TPrintTextLabelBase::TextKeys);
    add(T_frmPrintText::TextKeys);
    add(TForm25::TextKeys);
    add(TfrmRfidSet::TextKeys);
    // Common texts and LangStrings the print dialogs show.
    keys << "_Print" << "_Close" << "_Err_OpenPort" << "_Err_WriteData" << "_Err_ReadData" << "_Err_ImportNull"
         << "Lang_All_00210325_11" << "Lang_All_00210326_11" << "Lang_All_00210331_11" << "Lang_All_00010011_11";
    return keys;
}

} // namespace

TEST(TestPrintDialogs, TheProgramsFactoryMakesTheRealDialogs)
{
    TestPrintFixture program;
    for (DialogId id : TestPrintDialogs) {
        std::unique_ptr<QDialog> dialog(ProgramDialogFactory::Make(id, nullptr, WithPaperWidth("48")));
        EXPECT_EQ(dialog->objectName(), DialogClassName(id));
        // No dialog may contain a child label with that object name.
        EXPECT_EQ(dialog->findChild<QLabel *>("lblNotBuiltYet"), nullptr) << DialogClassName(id).toStdString();
    }
}

TEST(TestPrintDialogs, EnglishAndChineseHoldEveryTextTheyShow)
{
    const QString path = QString(TARQ_SHIPPED_FILES_DIR) + "/UtilityForLabelLanguage.ini";
    for (const char *section : {"1033", "2052"}) {
        for (const QString &key : allTextKeys()) {
            const QString text = ReadIniString(path, section, key);
            EXPECT_FALSE(text.isEmpty()) << section << " " << key.toStdString();
            // Besides being present, no text may be one that IsUnwordedText flags.
            EXPECT_FALSE(IsUnwordedText(text))
                << section << " " << key.toStdString();
        }
        // The language combo's captions and codes are parallel comma lists, so their counts must
        // match in each language.
        const int items = ReadIniString(path, section, "FormPrintText_cmbLanguage_Item").split(',').size();
        EXPECT_EQ(items, ReadIniString(path, section, "FormPrintText_cmbLanguage_ItemCode").split(',').size());
    }
}

TEST(TestPrintDialogs, NoTextIsClippedInEitherLanguage)
{
    for (const char *language : {"1033", "2052"}) {
        TestPrintFixture program(language);
        // Models that show every row and control of the dialogs.
        program.Select("Model-M201");
        for (DialogId id : TestPrintDialogs) {
            std::unique_ptr<QDialog> dialog(ProgramDialogFactory::Make(id, nullptr, WithPaperWidth("48")));
            dialog->show();
            // adjustSize lets the layout reach its natural size before clipped texts are looked
            // for.
            dialog->adjustSize();
            EXPECT_EQ(ClippedTexts(dialog.get()).join('|').toStdString(), "")
                << language << " " << DialogClassName(id).toStdString();
            SaveDialogPicture(dialog.get(), dialog->objectName() + "-" + language);
        }
    }
}

TEST(TestPrintDialogs, PlaceholderListsKeepTheirSizes)
{
    const TestPrintModelListsData &L = TestPrintModelLists;
    const struct {
        const char *list;
        int size;
    } lists[] = {
        {L.LabelTextFont2Models, 14}, {L.LabelTextFont2ShownModels, 1}, {L.LabelTextFont9Models, 2},
        {L.WideLabelModels, 8},       {L.TallLabelModels, 6},          {L.CpclCountryModels, 14},
        {L.PrintTextJolm1Models, 5},  {L.PrintTextCpclFeedModels, 1},  {L.PrintTextKeyModels, 16},
        {L.PrintTextPlainModels, 2},  {L.PrintTextZplKeyModels, 5},
    };
    for (const auto &entry : lists) {
        const QString list = QString::fromUtf8(entry.list);
        // Every list must start and end with a comma. Empty parts are skipped and duplicates
        // removed before counting, so the size is the number of distinct models.
        EXPECT_TRUE(list.startsWith(',') && list.endsWith(',')) << entry.list;
        QStringList models = list.split(',', Qt::SkipEmptyParts);
        models.removeDuplicates();
        EXPECT_EQ(models.size(), entry.size) << entry.list;
    }
    // The two lists must be the very same text, not merely the same size.
    EXPECT_STREQ(L.CpclCountryModels, L.LabelTextFont2Models);
}
