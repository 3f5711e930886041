/*
 * Shows the printer's status conditions in a read-only box, one translated line per condition. On
 * the first show the form sets its texts and font, then starts a first read once the event loop
 * runs again; Refresh repeats that same read. Each read opens the TSPL port, fetches the status
 * with ReadPrinterStatus, turns the set bits into language keys with SetStatusKeys and closes the
 * port. While a read runs, busy_ disables both buttons and makes reject ignore the close.
 */
#include "PrinterStatusDialog.h"

#include "AppPaths.h"
#include "CurrentPrinter.h"
#include "DialogControls.h"
#include "LanguageFont.h"
#include "LanguageTexts.h"
#include "LinkFailure.h"
#include "LinkWrappers.h"
#include "MessageBoxes.h"
#include "PrinterStatusReply.h"
#include "TestPrintDialogParts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

T_frmPrinterStatus::T_frmPrinterStatus(QWidget *parent) : QDialog(parent)
{
    setObjectName("T_frmPrinterStatus");
    setWindowFlag(Qt::WindowStaysOnTopHint);
    lblPrinterStatus = MakeLabel(this, "lblPrinterStatus");
    RichEdit1 = MakeNamed<QPlainTextEdit>(this, "RichEdit1");
    RichEdit1->setReadOnly(true);
    btnRefresh = MakeNamed<QPushButton>(this, "btnRefresh");
    btnClose = MakeNamed<QPushButton>(this, "btnClose");

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblPrinterStatus);
    layout->addWidget(RichEdit1, 1);
    layout->addLayout(RightAlignedRow({btnRefresh, btnClose}));
    setMinimumSize(360, 300);

    connect(btnRefresh, &QPushButton::clicked, this, &T_frmPrinterStatus::btnRefreshClick);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
}

void T_frmPrinterStatus::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Qt sends a show event every time the dialog is shown again, so shown_ keeps the texts, the
    // font and the first read to the first show only.
    if (shown_)
        return;
    shown_ = true;
    raise();
    activateWindow();
    LoadWindowIcon(this);
    InitLanguage();
    ApplyLanguageFont(this);
    // The first read runs once the form has painted.
    QTimer::singleShot(0, this, [this] { FormShow(); });
}

void T_frmPrinterStatus::InitLanguage()
{
    setWindowTitle(UiText("FormPrinterStatus_Caption"));
    lblPrinterStatus->setText(UiText("FormPrinterStatus_lblPrinterStatus"));
    btnRefresh->setText(UiText("FormPrinterStatus_btnRefresh"));
    btnClose->setText(CommonText("_Close"));
}

void T_frmPrinterStatus::FormShow()
{
    // The first read takes the Refresh path, so it behaves exactly like a click. firstReadEnded_
    // is set after it returns, even when the port failed to open.
    btnRefreshClick();
    firstReadEnded_ = true;
}

void T_frmPrinterStatus::setBusy(bool busy)
{
    busy_ = busy;
    btnRefresh->setEnabled(!busy);
    btnClose->setEnabled(!busy);
}

void T_frmPrinterStatus::btnRefreshClick()
{
    const int opened = TsplPortOpen(CurrentPrinter.CurrentPort);
    // Codes 0 and 5 both count as an open port. Any other code shows the open-port error and
    // returns before the form is marked busy, so the dialog can still close.
    if (opened != 0 && opened != 5) {
        ShowErrorBox(LinkFailureTextOf("_Err_OpenPort", opened));
        return;
    }
    setBusy(true);
    RichEdit1->clear();
    const QByteArray reply = ReadPrinterStatus();
    // A short or empty reply, from a read error or a failed channel open, shows the read-data
    // error instead of a partial list.
    if (reply.size() == PrinterStatusReplySize) {
        for (const QString &key : SetStatusKeys(reply))
            RichEdit1->appendPlainText(UiText(key));
    } else {
        RichEdit1->setPlainText(CommonText("_Err_ReadData"));
    }
    // The port is closed on both paths, before the buttons are enabled again.
    TsplPortClose();
    setBusy(false);
}

void T_frmPrinterStatus::reject()
{
    if (busy_)
        return; // closing waits for the printer exchange
    QDialog::reject();
}
