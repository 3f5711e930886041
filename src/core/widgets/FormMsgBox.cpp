/*
 * Builds a modal message dialog: a frameless, read-only text area above a fixed-height panel that
 * holds OK and Cancel buttons with icons. The title and button texts come from the loaded common
 * words when there are any. Each resize re-centres the two buttons by hand, and each show centres
 * the dialog on the primary screen. UseFormMsgBoxDialog registers a shower that runs the dialog
 * modally with a given text.
 */
#include "FormMsgBox.h"

#include "ConstLangVar.h"
#include "GlobalVar.h"

#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

namespace {
// ButtonGap is the horizontal space between OK and Cancel; PanelHeight is the panel's fixed height
// and is also used to centre the buttons vertically.
constexpr int ButtonGap = 64;
constexpr int PanelHeight = 48;
} // namespace

TfrmFormMsgBox::TfrmFormMsgBox(QWidget *parent) : QDialog(parent)
{
    setObjectName("TfrmFormMsgBox");
    mmoInfo = new QPlainTextEdit(this);
    mmoInfo->setObjectName("mmoInfo");
    mmoInfo->setReadOnly(true);
    mmoInfo->setFrameShape(QFrame::NoFrame);

    pnlB = new QWidget(this);
    pnlB->setObjectName("pnlB");
    pnlB->setFixedHeight(PanelHeight);
    btnOk = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), QString(), pnlB);
    btnOk->setObjectName("btnOk");
    btnCancel = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), QString(), pnlB);
    btnCancel->setObjectName("btnCancel");
    for (QPushButton *button : {btnOk, btnCancel})
        button->setFixedSize(96, 30);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(mmoInfo);
    layout->addWidget(pnlB);

    connect(btnOk, &QPushButton::clicked, this, &TfrmFormMsgBox::btnOkClick);
    connect(btnCancel, &QPushButton::clicked, this, &TfrmFormMsgBox::btnCancelClick);
    resize(420, 260);
    FormCreate();
}

void TfrmFormMsgBox::FormCreate()
{
    // Without loaded common words the default title stays, and the buttons show only their icons
    // because they were created with empty text.
    if (ConstLangVInstance == nullptr)
        return;
    setWindowTitle(ConstLangVInstance->MessageTitleWord);
    btnOk->setText(ConstLangVInstance->OkWord);
    btnCancel->setText(ConstLangVInstance->CancelWord);
}

void TfrmFormMsgBox::FormResize()
{
    // Example at the starting width of 420 with 96-pixel buttons: left = (420 - 192 - 64) / 2 =
    // 82, Cancel goes to 82 + 96 + 64 = 242, and top = (48 - 30) / 2 = 9.
    const int left = (width() - 2 * btnOk->width() - ButtonGap) / 2;
    const int top = (PanelHeight - btnOk->height()) / 2;
    btnOk->move(left, top);
    btnCancel->move(left + btnOk->width() + ButtonGap, top);
}

void TfrmFormMsgBox::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    FormResize();
}

void TfrmFormMsgBox::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Centres on the primary screen's available area each time the dialog is shown, not over the
    // parent.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TfrmFormMsgBox::btnOkClick()
{
    accept();
}

void TfrmFormMsgBox::btnCancelClick()
{
    reject();
}

void UseFormMsgBoxDialog()
{
    SetFormMsgBoxShower([](const QString &text) {
        // A local dialog with no parent; exec blocks until OK or Cancel is pressed, and the result
        // is not used.
        TfrmFormMsgBox form;
        form.mmoInfo->setPlainText(text);
        form.exec();
    });
}
