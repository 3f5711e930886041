/*
 * Holds a line edit's text to a key filter in two steps. An event filter object owned by the edit
 * swallows any key press whose printable characters the filter would all drop. KeepTypedText,
 * called after each change, filters whatever got in anyway, such as pasted text, and enforces the
 * length limit against the last accepted text. The caller has to keep accepted from one call to
 * the next.
 */
#include "TypedText.h"

#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>

namespace {
class RefusedKeyDropper : public QObject {
public:
    RefusedKeyDropper(KeyFilter filter, QObject *parent) : QObject(parent), filter_(filter) {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Returning true consumes the key press, so the edit never sees it; every other event goes
        // on to the default handling.
        if (event->type() == QEvent::KeyPress && refused(*static_cast<QKeyEvent *>(event)))
            return true;
        return QObject::eventFilter(watched, event);
    }

private:
    // A key that would put in only characters the filter drops; a shortcut
    // (Ctrl+A, Ctrl+V) is no typed character.
    bool refused(const QKeyEvent &key) const
    {
        if (key.modifiers() & (Qt::ControlModifier | Qt::MetaModifier))
            return false;
        const QString typed = key.text();
        // A key is refused only when every character is printable and dropped. Text with one
        // allowed character passes and is cleaned later, and non-printable text such as
        // backspace's passes too.
        return !typed.isEmpty() && std::all_of(typed.begin(), typed.end(), [this](QChar character) {
            return character.isPrint() && !KeyPasses(filter_, character);
        });
    }

    KeyFilter filter_;
};
} // namespace

void KeepTypedText(QLineEdit *edit, KeyFilter filter, int maxLength, QString &accepted)
{
    QString text = FilterText(filter, edit->text());
    // The text rolls back only when it is over the limit and longer than the last accepted text,
    // so deleting from an over-long text is still allowed.
    if (maxLength > 0 && text.size() > maxLength && text.size() > accepted.size())
        text = accepted;
    if (text != edit->text()) {
        // The cursor moves left by the number of characters removed. With "a1b" and the cursor at
        // 3, a filter that keeps only digits leaves "1" and the cursor at 3 - 2 = 1.
        const int cursor = edit->cursorPosition() - static_cast<int>(edit->text().size() - text.size());
        edit->setText(text);
        edit->setCursorPosition(qBound(0, cursor, static_cast<int>(text.size())));
    }
    accepted = text;
}

void DropRefusedKeys(QLineEdit *edit, KeyFilter filter)
{
    // The dropper is parented to the edit, so it is deleted along with it.
    edit->installEventFilter(new RefusedKeyDropper(filter, edit));
}
