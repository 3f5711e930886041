#include "TypedText.h"

#include <QLineEdit>

void KeepTypedText(QLineEdit *edit, KeyFilter filter, int maxLength, QString &accepted)
{
    QString text = FilterText(filter, edit->text());
    if (maxLength > 0 && text.size() > maxLength && text.size() > accepted.size())
        text = accepted;
    if (text != edit->text()) {
        const int cursor = edit->cursorPosition() - static_cast<int>(edit->text().size() - text.size());
        edit->setText(text);
        edit->setCursorPosition(qBound(0, cursor, static_cast<int>(text.size())));
    }
    accepted = text;
}
