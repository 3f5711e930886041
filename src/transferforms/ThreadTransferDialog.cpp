/*
 * Shared behaviour of the dialogs that use the thread sender: setup on first show, the
 * download/cancel button, the progress display, and a close that waits for a running sender. busy_
 * covers exchanges on the user-interface thread and download_ covers the thread transfer; each
 * change to either ends in updatePortControls. A close asked during a transfer is kept in
 * pendingClose_ and completed from senderEnded.
 */
#include "ThreadTransferDialog.h"

#include "CommandChannel.h"
#include "LanguageTexts.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

ThreadTransferDialog::ThreadTransferDialog(QWidget *parent) : QDialog(parent)
{
    download_.OnAllSent = [this] {
        updatePortControls(); // the cancel button too: the transfer is over
        transferAllSent();
    };
    // Every sender end, whatever its outcome, clears busy and completes any close that was
    // waiting.
    download_.OnEnded = [this](SendOutcome) { senderEnded(); };
}

void ThreadTransferDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (shown_)
        return;
    shown_ = true;
    FormShow();
}

void ThreadTransferDialog::done(int result)
{
    if (download_.IsRunning()) {
        download_.Cancel();
        // A later close while the sender still runs replaces the kept result.
        pendingClose_ = result;
        updatePortControls();
        return;
    }
    if (busy_)
        return;
    finishClose(result);
}

void ThreadTransferDialog::finishClose(int result)
{
    FormClose();
    CmdSessionFlag = 0;
    QDialog::done(result);
}

void ThreadTransferDialog::senderEnded()
{
    setBusy(false);
    if (!pendingClose_)
        return;
    const int result = *pendingClose_;
    pendingClose_.reset();
    finishClose(result);
}

void ThreadTransferDialog::setBusy(bool busy)
{
    busy_ = busy;
    updatePortControls();
}

TransferWidgets::BusyScope ThreadTransferDialog::busyScope()
{
    return TransferWidgets::BusyScope([this](bool on) { setBusy(on); });
}

void ThreadTransferDialog::setTransferControls(const TransferControls &controls)
{
    controls_ = controls;
    showProgress(false);
}

void ThreadTransferDialog::setDownloadCaption(bool cancel)
{
    controls_.Download->setText(UiText(cancel ? "msgCC" : "msgDL"));
}

bool ThreadTransferDialog::showsCancelCaption() const
{
    // Whether the button means cancel is decided by its caption text alone.
    return controls_.Download->text() == UiText("msgCC");
}

void ThreadTransferDialog::showProgress(bool visible)
{
    TransferWidgets::SetVisible({controls_.Progress, controls_.Info, controls_.Count, controls_.Total}, visible);
}

bool ThreadTransferDialog::cancelClicked()
{
    if (showsCancelCaption()) {
        download_.Cancel();
        setDownloadCaption(false);
        showProgress(false);
        updatePortControls(); // disabled until the cancelled sender has ended
        return true;
    }
    // Not showing cancel but still running means a cancelled sender has not ended yet, so the
    // click is taken and nothing new starts.
    return download_.IsRunning();
}

void ThreadTransferDialog::startTransfer(const std::shared_ptr<DownloadState> &state, const ThreadSenderTiming &timing)
{
    // Example: 50 packets of 4 KB give a progress maximum of 200, and "{1}" in the total text
    // becomes 200.
    const int total = state->PacketCount * state->KbPerPacket;
    controls_.Progress->setMaximum(total);
    controls_.Progress->setValue(0);
    controls_.Count->setText("0");
    controls_.Total->setText(UiText("FormDLF_DLI2").replace("{1}", QString::number(total)));
    showProgress(true);
    download_.Start(state, timing, controls_.Progress, controls_.Count);
    updatePortControls();
}

void ThreadTransferDialog::downloadFailed()
{
    CmdCloseSession();
    setDownloadCaption(false);
    setBusy(false);
}
