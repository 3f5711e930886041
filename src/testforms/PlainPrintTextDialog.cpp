/*
 * Builds a small dialog with a text box and print and close buttons. Print opens the current port,
 * writes the typed text as ANSI bytes followed by five CR LF pairs, and closes the port again.
 */
#include "PlainPrintTextDialog.h"

#include "CodePage.h"
#include "CommandChannel.h"
#include "CurrentPrinter.h"
#include "LanguageFont.h"
#include "LanguageTexts.h"
#include "LinkFailure.h"
#include "LinkWrappers.h"
#include "MessageBoxes.h"
#include "TestPrintDialogParts.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

const std::array<const char *, 4> TForm25::TextKeys = {"FormMain_Label_btnPrintText", "FormPrintTextLabel_lblContent",
                                                       "FormTempletManage_btnPrint", "Lang00010023"};

TForm25::TForm25(QWidget *parent) : QDialog(parent)
{
    setObjectName("TForm25");
    lblContent = MakeLabel(this, "lblContent");
    txtPrintText = new QPlainTextEdit(this);
    txtPrintText->setObjectName("txtPrintText");
    btnPrint = new QPushButton(this);
    btnPrint->setObjectName("btnPrint");
    btnClose = new QPushButton(this);
    btnClose->setObjectName("btnClose");

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblContent);
    layout->addWidget(txtPrintText, 1);
    layout->addLayout(RightAlignedRow({btnPrint, btnClose}));
    // Only a starting size: the vertical layout gives the text box all the extra height.
    resize(400, 300);

    setWindowTitle(UiText("FormMain_Label_btnPrintText"));
    lblContent->setText(UiText("FormPrintTextLabel_lblContent"));
    btnPrint->setText(UiText("FormTempletManage_btnPrint"));
    btnClose->setText(UiText("Lang00010023"));

    connect(btnPrint, &QPushButton::clicked, this, &TForm25::btnPrintClick);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
}

void TForm25::showEvent(QShowEvent *event)
{
    // The language font is applied before the base show, so the first paint uses it.
    ApplyLanguageFont(this);
    QDialog::showEvent(event);
}

void TForm25::btnPrintClick()
{
    // The guard lives until the method returns, on every return path.
    const ExchangeGuard guard(btnPrint);
    const int opened = LinkPortOpen(CurrentPrinter.CurrentPort);
    // Results 0 and 5 both let the print go on; any other result is shown as an open failure and
    // nothing is written.
    if (opened != 0 && opened != 5) {
        ShowErrorBox(LinkFailureTextOf("_Err_OpenPort", opened));
        return;
    }
    CmdDrainInput();
    // Example: typed "AB" is sent as "AB" followed by ten bytes, \r\n five times, all in one
    // write.
    const int written = LinkWriteBytes(ToAnsi(TypedText(txtPrintText) + QString("\r\n").repeated(5)));
    if (written != 0)
        ShowErrorBox(LinkFailureTextOf("_Err_WriteData", written));
    // Closed also after a failed write, so the next print can open it again.
    LinkPortClose();
}
