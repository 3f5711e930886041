/*
 * Shows a BoxRequest as a Qt dialog and returns the reply. Text input goes through an input
 * dialog; every other kind goes through a message box whose icon depends on the kind. Both kinds
 * are parented to the active window, show their text as plain text, and take the OK and Cancel
 * words from the common words when those are loaded.
 */
#include "QtBoxPresenter.h"

#include "ConstLangVar.h"

#include <QAbstractButton>
#include <QApplication>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>

namespace {
QMessageBox::Icon iconOf(BoxKind kind)
{
    switch (kind) {
    case BoxKind::Error: return QMessageBox::Critical;
    case BoxKind::Warning: return QMessageBox::Warning;
    case BoxKind::Question: return QMessageBox::Question;
    // Information, TextInput and any value outside the enum all fall through to the information
    // icon.
    case BoxKind::Information:
    case BoxKind::TextInput: break;
    }
    return QMessageBox::Information;
}

// The word of a box button in the language of the program's common words;
// Qt's own word while those are not loaded or the language lacks it.
QString buttonWord(QString TConstLangV::*word, const QString &qtWord)
{
    if (ConstLangVInstance == nullptr || (ConstLangVInstance->*word).isEmpty())
        return qtWord;
    return ConstLangVInstance->*word;
}

void wordButton(QMessageBox &box, QMessageBox::StandardButton which, QString TConstLangV::*word)
{
    // button() finds only the buttons the box was given, so Cancel in an OK-only box is skipped.
    if (QAbstractButton *button = box.button(which))
        button->setText(buttonWord(word, button->text()));
}

BoxReply askText(const BoxRequest &request)
{
    QInputDialog dialog(QApplication::activeWindow());
    dialog.setWindowTitle(request.title);
    dialog.setLabelText(request.text);
    dialog.setTextValue(request.defaultText);
    dialog.setOkButtonText(buttonWord(&TConstLangV::OkWord, dialog.okButtonText()));
    dialog.setCancelButtonText(buttonWord(&TConstLangV::CancelWord, dialog.cancelButtonText()));
    if (auto *label = dialog.findChild<QLabel *>())
        label->setTextFormat(Qt::PlainText);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    // On cancel, the reply carries back the default text rather than what was typed.
    return {accepted, accepted ? dialog.textValue() : request.defaultText};
}
} // namespace

BoxReply QtBoxPresenter::Present(const BoxRequest &request)
{
    if (request.kind == BoxKind::TextInput)
        return askText(request);
    QMessageBox box(iconOf(request.kind), request.title, request.text, QMessageBox::NoButton,
                    QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    if (request.kind == BoxKind::Question) {
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        // Return and Escape both choose Cancel, so confirming needs a deliberate OK; question
        // boxes also stay above other windows.
        box.setDefaultButton(QMessageBox::Cancel);
        box.setEscapeButton(QMessageBox::Cancel);
        box.setWindowFlag(Qt::WindowStaysOnTopHint);
    } else {
        box.setStandardButtons(QMessageBox::Ok);
    }
    wordButton(box, QMessageBox::Ok, &TConstLangV::OkWord);
    wordButton(box, QMessageBox::Cancel, &TConstLangV::CancelWord);
    // Only the OK button counts as accepted, and message boxes return no text.
    return {box.exec() == QMessageBox::Ok, QString()};
}
