/*
 * Applies the language's interface font from UiFont to a form and to those of its descendant
 * widgets whose kind is chosen. The size and character set are parsed from text once, and then
 * each widget gets a copy of its own font with the family replaced.
 */
#include "LanguageFont.h"

#include "LanguageTexts.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTextEdit>

namespace {
// The kinds of widget that take the language font.
bool takesLanguageFont(const QWidget *widget)
{
    // The last test matches a plain QFrame only, by exact meta-object, so QFrame subclasses that
    // are not listed above are skipped.
    return qobject_cast<const QLabel *>(widget) || qobject_cast<const QAbstractButton *>(widget) ||
           qobject_cast<const QLineEdit *>(widget) || qobject_cast<const QTextEdit *>(widget) ||
           qobject_cast<const QPlainTextEdit *>(widget) || qobject_cast<const QTabWidget *>(widget) ||
           qobject_cast<const QComboBox *>(widget) || qobject_cast<const QGroupBox *>(widget) ||
           qobject_cast<const QAbstractItemView *>(widget) ||
           widget->metaObject() == &QFrame::staticMetaObject;
}

void applyFont(QWidget *widget, int pointSize, bool hasCharset, int charset)
{
    QFont font = widget->font();
    font.setFamily(UiFont.UiFontName);
    // A size of 0 or less keeps the widget's point size; this includes the 0 used when the size
    // text is not a number.
    if (pointSize > 0)
        font.setPointSize(pointSize);
    widget->setFont(font);
    if (hasCharset)
        widget->setProperty("fontCharset", charset);
}
} // namespace

void ApplyLanguageFont(QWidget *form)
{
    if (form == nullptr)
        return;
    bool sizeIsNumber = false;
    const int pointSize = UiFont.UiFontSize.trimmed().toInt(&sizeIsNumber);
    bool hasCharset = false;
    const int charset = UiFont.UiFontCharset.trimmed().toInt(&hasCharset);
    const int size = sizeIsNumber ? pointSize : 0;

    applyFont(form, size, hasCharset, charset);
    // findChildren searches recursively, so nested widgets are covered as well; the form itself
    // was handled just above.
    for (QWidget *widget : form->findChildren<QWidget *>()) {
        if (!takesLanguageFont(widget))
            continue;
        applyFont(widget, size, hasCharset, charset);
        // Labels are resized to fit their text as measured in the new font.
        if (auto *label = qobject_cast<QLabel *>(widget))
            label->adjustSize();
    }
}
