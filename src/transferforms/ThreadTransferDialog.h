#pragma once

#include "BlockSenders.h"
#include "TransferWidgets.h"

#include <QDialog>

#include <memory>
#include <optional>

class QLabel;
class QProgressBar;
class QPushButton;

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
    // A close during a transfer cancels it and completes once the sender's
    // end has been handled (the sender may still use the session); a further
    // close meanwhile only waits for the same end. A close asked during a
    // short exchange is dropped (the exchange ends by itself). Closing clears
    // the session flag: a flag left set would make the next dialog's session
    // skip its open.
    void done(int result) override;
    virtual void FormShow() = 0;
    // What closing does besides.
    virtual void FormClose() {}
    // Every packet was acknowledged: the dialog's end-of-transfer refresh,
    // run with every control that starts an exchange disabled.
    virtual void transferAllSent() = 0;

    // While an action or a transfer uses the port, every control that would
    // start another exchange is disabled.
    virtual void updatePortControls() = 0;
    void setBusy(bool busy);
    // Neither an action nor a transfer uses the port.
    bool IsFree() const { return !busy_ && !download_.IsRunning(); }
    // Busy for the life of the scope.
    TransferWidgets::BusyScope busyScope();

    // The download button (its caption is the download or the cancel text)
    // and the progress display, named by the dialog once it has built them.
    struct TransferControls {
        QPushButton *Download;
        QProgressBar *Progress;
        QLabel *Info;  // "Download:"
        QLabel *Count; // KB sent
        QLabel *Total; // " KB / {1} KB"
    };
    void setTransferControls(const TransferControls &controls);
    void setDownloadCaption(bool cancel);
    bool showsCancelCaption() const;
    void showProgress(bool visible);
    // A click on the download button: true when it is taken by a transfer:
    // the cancel text cancels it, and while a sender still ends (the button
    // is disabled then) nothing new starts. False when a download may start.
    bool cancelClicked();
    // Starts a filled transfer with the progress display.
    void startTransfer(const std::shared_ptr<DownloadState> &state, const ThreadSenderTiming &timing);
    // A download that ends before its sender started: the session closed,
    // the download caption back, not busy.
    void downloadFailed();

    ThreadDownload download_;

private:
    void senderEnded();
    void finishClose(int result);

    TransferControls controls_{};
    bool shown_ = false;
    bool busy_ = false;
    std::optional<int> pendingClose_; // the result of a close that waits for the sender's end
};
