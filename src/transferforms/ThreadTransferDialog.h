#pragma once

#include "BlockSenders.h"
#include "TransferWidgets.h"

#include <QDialog>

// A dialog whose downloads go through the thread sender and whose other
// exchanges run on the user-interface thread inside a keep-open session: the
// file and font managers.
class ThreadTransferDialog : public QDialog {
public:
    // Whether a transfer's sender is still running.
    bool IsSending() const { return download_.IsRunning(); }

protected:
    explicit ThreadTransferDialog(QWidget *parent);

    // The first show runs FormShow.
    void showEvent(QShowEvent *event) override;
    // A running transfer is cancelled and its worker waited for first; a
    // close asked during a short exchange is dropped (the exchange ends by
    // itself). Closing clears the session flag: a flag left set would make
    // the next dialog's session skip its open.
    void done(int result) override;
    virtual void FormShow() = 0;
    // What closing does besides.
    virtual void FormClose() {}

    // While an action or a transfer uses the port, every control that would
    // start another exchange is disabled.
    virtual void updatePortControls() = 0;
    void setBusy(bool busy);
    // Neither an action nor a transfer uses the port.
    bool IsFree() const { return !busy_ && !download_.IsRunning(); }
    // Busy for the life of the scope.
    TransferWidgets::BusyScope busyScope();

    ThreadDownload download_;

private:
    bool shown_ = false;
    bool busy_ = false;
};
