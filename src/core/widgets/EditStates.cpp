/*
 * Switches a line edit between read-only and writable and gives its text area a matching
 * background colour.
 */
#include "EditStates.h"

#include <QApplication>
#include <QLineEdit>

namespace {
void setBackground(QLineEdit *edit, QPalette::ColorRole role)
{
    QPalette palette = edit->palette();
    // The colour comes from the application palette for the edit, not from the edit's own palette,
    // so switching back gives the style's Base colour again.
    palette.setColor(QPalette::Base, QApplication::palette(edit).color(role));
    edit->setPalette(palette);
}
} // namespace

void SetEditReadOnly(QLineEdit *edit)
{
    setBackground(edit, QPalette::Button);
    edit->setReadOnly(true);
}

void SetEditWritable(QLineEdit *edit)
{
    setBackground(edit, QPalette::Base);
    edit->setReadOnly(false);
}
