#pragma once

#include "BlockPacket.h"
#include "DownloadState.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QThread>
#include <QTimer>

#include <functional>
#include <memory>

class QLabel;
class QProgressBar;

// Sending block packets. Packets, acks and the preamble's answer go over the
// TSPL link wrappers (the global TSPL object), whatever the protocol type;
// the preamble itself goes through the command channel.

// Writes a packet in one write; the link's result (0 when every byte left).
int WriteBlockPacket(const QByteArray &packet);
// Reads the packet's ack (12 bytes, up to 5 reads `pauseMs` apart) and
// checks it; readResult receives the last read's result.
AckCheck ReadPacketAck(const QByteArray &packet, int pauseMs, int &readResult);

// The preamble of a file download: do "download" <list word> "<value>" on the
// session's port, then its answer. True only when exactly "OK" came.
bool SendFilePreamble(const QString &listWord, const QString &value);
// The answer to a preamble already sent: 100 ms (the window keeps painting),
// then 2 bytes, 2 reads 100 ms apart; true only for exactly "OK".
bool ReadPreambleAnswer();

enum class SendOutcome { Done, Cancelled, IoError, ChecksumError };

// The thread sender's pacing: the file manager's, or the font manager's.
struct ThreadSenderTiming {
    int AckWaitMs = 200;   // before each ack read
    int AckPauseMs = 150;  // between the ack's reads
    int EndWaitMs = 1000;  // after the last packet
};
inline constexpr ThreadSenderTiming FontManagerTiming{200, 300, 2000};
// Slices have no acks; the list query after them has its own wait.
inline constexpr ThreadSenderTiming SliceTiming{0, 0, 0};

// The thread sender's loop, on the calling thread (pads with 00): one packet
// (or one plain slice, see DownloadState::RawSlices) per cycle until
// PacketsSent reaches PacketCount, the cancel token checked
// before each; a cancel closes the port and destroys the printer object. Any
// error sets CancelFlag. Waits go through the clock seam; nothing here
// touches a widget. lastLinkResult receives the result of the last library
// call.
SendOutcome RunThreadSender(DownloadState &state, const ThreadSenderTiming &timing, int &lastLinkResult);

// The worker thread of one transfer.
class TDLThread : public QThread {
public:
    TDLThread(std::shared_ptr<DownloadState> state, ThreadSenderTiming timing);
    SendOutcome Outcome() const { return outcome_; }
    int LastLinkResult() const { return lastLinkResult_; }

protected:
    void run() override;

private:
    std::shared_ptr<DownloadState> state_;
    ThreadSenderTiming timing_;
    SendOutcome outcome_ = SendOutcome::Cancelled;
    int lastLinkResult_ = 0;
};

// The user-interface side of a thread transfer, shared by the file and font
// managers: starts the sender, shows the progress every 20 ms, and when the
// worker has ended reports an error (box, session closed) or a cancel (the
// session flag cleared, so the next session opens the port again). Every
// change of the window happens here, on the user-interface thread; the
// worker never waits for it, and nothing here waits for the worker in a loop
// of its own: the end arrives as an event.
class ThreadDownload : public QObject {
public:
    explicit ThreadDownload(QObject *parent = nullptr);
    // Cancels a running transfer and waits for its worker.
    ~ThreadDownload() override;

    // Starts a transfer of a filled state. The progress bar's maximum and the
    // labels are the dialog's; this sets the position and the count text.
    void Start(std::shared_ptr<DownloadState> state, const ThreadSenderTiming &timing, QProgressBar *progressBar,
               QLabel *countLabel);
    void Cancel();
    // From Start until the worker's end has been handled (OnEnded has run):
    // also while a cancelled worker ends and while OnAllSent refreshes.
    bool IsRunning() const { return phase_ != Phase::Idle; }
    // The worker still sends and nobody has cancelled it.
    bool IsCancellable() const;

    // Every packet was acknowledged: the dialog's end-of-transfer refresh.
    std::function<void()> OnAllSent;
    // The worker has ended, whatever the outcome (after OnAllSent or the box).
    std::function<void(SendOutcome)> OnEnded;

private:
    enum class Phase { Idle, Sending, Ending };
    void showProgress();
    void workerFinished();

    std::unique_ptr<TDLThread> worker_;
    std::shared_ptr<DownloadState> state_;
    Phase phase_ = Phase::Idle;
    QTimer progressTimer_;
    QPointer<QProgressBar> progressBar_;
    QPointer<QLabel> countLabel_;
};

// The timer sender (pads with FF): one packet per tick of a 10 ms timer on
// the user-interface thread, 1000 ms after packet 0 and 30 ms after the
// others before the ack is read; ceil(size / P) packets. The ack wait is a
// timer too, so the window keeps painting; both are armed through the clock.
class TimerBlockSender : public QObject {
public:
    explicit TimerBlockSender(QObject *parent = nullptr);

    // Starts sending on the port the preamble used.
    void Start(const QByteArray &data, int packetSize = BlockPacketSize);
    // Stops the timers and closes the TSPL port.
    void Cancel();
    bool IsRunning() const { return running_; }
    int PacketIndex() const { return index_; }
    int PacketCount() const { return count_; }

    // A packet left; `index` packets have been written.
    std::function<void(int index)> OnPacketSent;
    // Every packet was acknowledged; the TSPL port is closed.
    std::function<void()> OnFinished;
    // An error stopped the transfer; the port stays open until a cancel.
    std::function<void(SendOutcome)> OnFailed;

private:
    void tick();
    void checkAck();
    void fail(SendOutcome outcome);

    QTimer tickTimer_;
    QTimer ackTimer_;
    QByteArray data_;
    QByteArray packet_;
    int packetSize_ = BlockPacketSize;
    int index_ = 0;
    int count_ = 0;
    bool running_ = false;
};

// Language keys the senders read.
inline constexpr const char *SenderIoErrorKey = "FormGDL_ErrIO";
