#include "ThreadTransferDialog.h"

#include "CommandChannel.h"

ThreadTransferDialog::ThreadTransferDialog(QWidget *parent) : QDialog(parent)
{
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
    if (busy_ && !download_.IsRunning())
        return;
    if (download_.IsRunning()) {
        download_.Cancel();
        download_.WaitForEnd();
    }
    FormClose();
    CmdSessionFlag = 0;
    QDialog::done(result);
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
