/*
 * Sends block packets in one of two ways: from a worker thread (RunThreadSender inside TDLThread,
 * watched by ThreadDownload) or from two timers on the user-interface thread (TimerBlockSender).
 * The two sides of a thread transfer share one DownloadState. The worker advances PacketsSent and
 * sets CancelFlag on errors, while ThreadDownload polls PacketsSent every 20 ms and writes
 * CancelFlag on a cancel. The worker's end arrives as a queued finished signal; the outcome and
 * the last link result are collected there, and the box or session handling runs.
 */
#include "BlockSenders.h"

#include "Clock.h"
#include "CommandChannel.h"
#include "LanguageTexts.h"
#include "LinkWrappers.h"
#include "MessageBoxes.h"
#include "PrinterCmd.h"
#include "Waits.h"

#include <QLabel>
#include <QProgressBar>

namespace {
constexpr int AckTries = 5;
constexpr int AckPauseMs = 150;
constexpr int PreambleWaitMs = 100;
constexpr int PreambleTries = 2;
constexpr int PreamblePauseMs = 100;
constexpr int ProgressPeriodMs = 20;
constexpr int TimerTickMs = 10;
constexpr int TimerFirstAckWaitMs = 1000;
constexpr int TimerAckWaitMs = 30;
} // namespace

int WriteBlockPacket(const QByteArray &packet)
{
    return TsplWriteData(packet.constData(), static_cast<int>(packet.size()));
}

AckCheck ReadPacketAck(const QByteArray &packet, int pauseMs, int &readResult)
{
    QByteArray ack(PacketAckSize, '\0');
    int count = 0;
    // The ack is cut to the bytes actually read, so a short read fails CheckPacketAck's size test
    // as IoError.
    readResult = TsplReadDataRetry(ack.data(), PacketAckSize, count, pauseMs, AckTries);
    ack.truncate(count);
    return CheckPacketAck(packet, ack);
}

bool SendFilePreamble(const QString &listWord, const QString &value)
{
    // Both the command's result and the link result it left must be 0 before the answer is read.
    if (CmdDoArgValue(PrinterCMD::Download, listWord, value) != 0 || LastLinkResult != 0)
        return false;
    return ReadPreambleAnswer();
}

bool ReadPreambleAnswer()
{
    WaitWithMessages(PreambleWaitMs);
    char answer[2] = {};
    int count = 0;
    // Stores the read result in LastLinkResult for the caller's error handling.
    LastLinkResult = TsplReadDataRetry(answer, 2, count, PreamblePauseMs, PreambleTries);
    return count == 2 && answer[0] == 'O' && answer[1] == 'K';
}

SendOutcome RunThreadSender(DownloadState &state, const ThreadSenderTiming &timing, int &lastLinkResult)
{
    while (state.PacketsSent.load() < state.PacketCount) {
        if (state.Cancelled()) {
            CmdClosePort();
            return SendOutcome::Cancelled;
        }
        // PacketsSent is atomic because ThreadDownload reads it for progress. It grows after a
        // successful write, before the ack is read.
        const int index = state.PacketsSent.load();
        const QByteArray packet =
            state.RawSlices ? state.DownloadBuffer.mid(qsizetype(index) * state.PacketSize, state.PacketSize)
                            : BuildBlockPacket(state.DownloadBuffer, index, state.PacketSize, ThreadSenderPadding);
        lastLinkResult = WriteBlockPacket(packet);
        if (lastLinkResult != 0) {
            // Writes -1, the same value Cancel writes, so the progress display stops updating too.
            state.CancelFlag = -1;
            return SendOutcome::IoError;
        }
        ++state.PacketsSent;
        if (state.RawSlices)
            continue; // a slice has no ack
        SleepMs(timing.AckWaitMs);
        const AckCheck check = ReadPacketAck(packet, timing.AckPauseMs, lastLinkResult);
        if (check != AckCheck::Accepted) {
            state.CancelFlag = -1;
            return check == AckCheck::ChecksumError ? SendOutcome::ChecksumError : SendOutcome::IoError;
        }
    }
    if (timing.EndWaitMs > 0)
        SleepMs(timing.EndWaitMs);
    return SendOutcome::Done;
}

TDLThread::TDLThread(std::shared_ptr<DownloadState> state, ThreadSenderTiming timing)
    : state_(std::move(state)), timing_(timing)
{
}

void TDLThread::run()
{
    outcome_ = RunThreadSender(*state_, timing_, lastLinkResult_);
}

ThreadDownload::ThreadDownload(QObject *parent) : QObject(parent)
{
    progressTimer_.setInterval(ProgressPeriodMs);
    connect(&progressTimer_, &QTimer::timeout, this, [this] { showProgress(); });
}

ThreadDownload::~ThreadDownload()
{
    // A running worker is cancelled and joined, so the thread object is not destroyed while run is
    // still executing.
    if (worker_) {
        Cancel();
        worker_->wait();
    }
}

void ThreadDownload::Start(std::shared_ptr<DownloadState> state, const ThreadSenderTiming &timing,
                           QProgressBar *progressBar, QLabel *countLabel)
{
    state_ = std::move(state);
    // Cleared before the worker starts, so a cancel left over from an earlier transfer does not
    // stop this one at once.
    state_->CancelFlag = 0;
    progressBar_ = progressBar;
    countLabel_ = countLabel;
    worker_ = std::make_unique<TDLThread>(state_, timing);
    // Queued, so workerFinished runs on this object's thread rather than on the worker thread that
    // emits finished.
    connect(worker_.get(), &QThread::finished, this, [this] { workerFinished(); }, Qt::QueuedConnection);
    phase_ = Phase::Sending;
    progressTimer_.start();
    worker_->start();
}

void ThreadDownload::Cancel()
{
    if (state_)
        state_->CancelFlag = -1;
}

bool ThreadDownload::IsCancellable() const
{
    return phase_ == Phase::Sending && !state_->Cancelled();
}

void ThreadDownload::showProgress()
{
    if (!state_)
        return;
    const int sent = state_->PacketsSent.load();
    // The timer stops once every packet is sent or the transfer is cancelled; a cancelled transfer
    // keeps its last shown value.
    const bool over = sent >= state_->PacketCount || state_->Cancelled();
    if (over)
        progressTimer_.stop();
    if (state_->Cancelled())
        return;
    // Example: 3 packets sent with KbPerPacket 1 show 3.
    const int shown = sent * state_->KbPerPacket;
    if (progressBar_)
        progressBar_->setValue(shown);
    if (countLabel_)
        countLabel_->setText(QString::number(shown));
}

void ThreadDownload::workerFinished()
{
    // wait makes sure run has returned before the outcome is read and the thread object is freed.
    worker_->wait();
    const SendOutcome outcome = worker_->Outcome();
    LastLinkResult = worker_->LastLinkResult();
    worker_.reset();
    progressTimer_.stop();
    // The refresh and the boxes below let events through; until OnEnded the
    // transfer still counts as running, so nothing new starts meanwhile.
    phase_ = Phase::Ending;
    switch (outcome) {
    case SendOutcome::Done:
        // The progress timer was just stopped, so the final count is shown here, before the
        // dialog's refresh.
        showProgress();
        if (OnAllSent)
            OnAllSent();
        break;
    case SendOutcome::Cancelled:
        CmdSessionFlag = 0; // the worker closed the port
        break;
    case SendOutcome::IoError:
    case SendOutcome::ChecksumError:
        ShowErrorBox(outcome == SendOutcome::IoError ? UiText(SenderIoErrorKey) : CommonText("_Err_CheckSum"));
        CmdCloseSession();
        break;
    }
    phase_ = Phase::Idle;
    if (OnEnded)
        OnEnded(outcome);
}

TimerBlockSender::TimerBlockSender(QObject *parent) : QObject(parent)
{
    connect(&tickTimer_, &QTimer::timeout, this, [this] { tick(); });
    connect(&ackTimer_, &QTimer::timeout, this, [this] { checkAck(); });
}

void TimerBlockSender::Start(const QByteArray &data, int packetSize)
{
    data_ = data;
    packetSize_ = packetSize;
    index_ = 0;
    // Example: 2500 bytes with packetSize 1024 give 3 packets.
    count_ = TimerPacketCount(static_cast<int>(data.size()), packetSize);
    running_ = true;
    CurrentClock().armTimer(tickTimer_, TimerTickMs);
}

void TimerBlockSender::Cancel()
{
    tickTimer_.stop();
    ackTimer_.stop();
    running_ = false;
    TsplPortClose();
}

void TimerBlockSender::tick()
{
    // Kept in packet_ so that checkAck can compare the ack's echo against it.
    packet_ = BuildBlockPacket(data_, index_, packetSize_, TimerSenderPadding);
    LastLinkResult = WriteBlockPacket(packet_);
    if (LastLinkResult != 0) {
        fail(SendOutcome::IoError);
        return;
    }
    ++index_;
    if (OnPacketSent)
        OnPacketSent(index_);
    // index_ is 1 right after packet 0, so only the first packet gets the 1000 ms wait.
    CurrentClock().armTimer(ackTimer_, index_ == 1 ? TimerFirstAckWaitMs : TimerAckWaitMs);
}

void TimerBlockSender::checkAck()
{
    const AckCheck check = ReadPacketAck(packet_, AckPauseMs, LastLinkResult);
    if (check != AckCheck::Accepted) {
        fail(check == AckCheck::ChecksumError ? SendOutcome::ChecksumError : SendOutcome::IoError);
        return;
    }
    // The next tick is armed only after this ack passed, so one packet at a time is in flight.
    if (index_ < count_) {
        CurrentClock().armTimer(tickTimer_, TimerTickMs);
        return;
    }
    running_ = false;
    TsplPortClose();
    if (OnFinished)
        OnFinished();
}

// Only running_ is cleared; neither timer is stopped here.
void TimerBlockSender::fail(SendOutcome outcome)
{
    running_ = false;
    if (OnFailed)
        OnFailed(outcome);
}
