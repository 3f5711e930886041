#include "QtBoxPresenter.h"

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
    case BoxKind::Information:
    case BoxKind::TextInput: break;
    }
    return QMessageBox::Information;
}

BoxReply askText(const BoxRequest &request)
{
    QInputDialog dialog(QApplication::activeWindow());
    dialog.setWindowTitle(request.title);
    dialog.setLabelText(request.text);
    dialog.setTextValue(request.defaultText);
    if (auto *label = dialog.findChild<QLabel *>())
        label->setTextFormat(Qt::PlainText);
    const bool accepted = dialog.exec() == QDialog::Accepted;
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
        box.setDefaultButton(QMessageBox::Cancel);
        box.setEscapeButton(QMessageBox::Cancel);
        box.setWindowFlag(Qt::WindowStaysOnTopHint);
    } else {
        box.setStandardButtons(QMessageBox::Ok);
    }
    return {box.exec() == QMessageBox::Ok, QString()};
}
