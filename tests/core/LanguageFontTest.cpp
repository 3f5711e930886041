/*
 * Checks that ApplyLanguageFont gives the dialog and the listed widget kinds under it the family,
 * point size and charset held in UiFont, storing the charset as a fontCharset property, while a
 * spin box keeps its own font. A size that is not a number leaves each widget's point size as it
 * was, and an empty charset sets no property.
 */
#include "LanguageFont.h"
#include "LanguageTexts.h"
#include "TempProgramFolder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <gtest/gtest.h>

namespace {
struct Form {
    QDialog dialog;
    // Each widget is created with a parent, so the dialog owns it and deletes it when the Form
    // goes.
    QGroupBox *group = new QGroupBox("group", &dialog);
    QLabel *label = new QLabel("a label with some text", group);
    QPushButton *button = new QPushButton("button", &dialog);
    QComboBox *combo = new QComboBox(group);
    QCheckBox *check = new QCheckBox("check", group);
    QSpinBox *spin = new QSpinBox(&dialog);

    // The spin box starts with a font of its own so the test can see that it stays unchanged.
    Form() { spin->setFont(QFont("DejaVu Sans Mono", 15)); }
};
} // namespace

TEST(LanguageFont, ListedKindsTakeTheLanguageFont)
{
    TempProgramFolder folder;
    UiFont = {"DejaVu Serif", "9", "134"};
    Form form;
    ApplyLanguageFont(&form.dialog);
    for (QWidget *widget : std::initializer_list<QWidget *>{&form.dialog, form.group, form.label, form.button,
                                                             form.combo, form.check}) {
        EXPECT_EQ(widget->font().family(), "DejaVu Serif") << widget->metaObject()->className();
        EXPECT_EQ(widget->font().pointSize(), 9) << widget->metaObject()->className();
        EXPECT_EQ(widget->property("fontCharset").toInt(), 134) << widget->metaObject()->className();
    }
    EXPECT_EQ(form.spin->font().family(), "DejaVu Sans Mono");
    EXPECT_EQ(form.spin->font().pointSize(), 15);
    EXPECT_FALSE(form.spin->property("fontCharset").isValid());
    // After the font change the label is resized to its new size hint.
    EXPECT_EQ(form.label->size(), form.label->sizeHint());
}

TEST(LanguageFont, SizeThatIsNoNumberKeepsTheSize)
{
    TempProgramFolder folder;
    UiFont = {"DejaVu Serif", "big", ""};
    Form form;
    const int before = form.button->font().pointSize();
    ApplyLanguageFont(&form.dialog);
    EXPECT_EQ(form.button->font().family(), "DejaVu Serif");
    EXPECT_EQ(form.button->font().pointSize(), before);
    EXPECT_FALSE(form.button->property("fontCharset").isValid());
}
