/*
 * Sends a firmware package over a PackageLink one step at a time and runs the stepping loop. Each
 * Step call does one thing, chosen by state: a header write with its status read, a payload piece
 * write, a switch back to header mode, or one final-status read once the whole package is out.
 * position_, payloadEnd_ and headerNext_ carry the current record from one call to the next.
 * RunPackageSender supplies the waits and stop checks between steps.
 */
#include "PackageSender.h"

#include "FirmwarePackage.h"
#include "LinkWrappers.h"

#include <algorithm>
#include <utility>

namespace {
PackageStep next(int delayMs)
{
    return {PackageStepKind::Next, delayMs, PackageFailure::None, 0, 0};
}

PackageStep failed(PackageFailure failure, int status = 0, int result = 0)
{
    return {PackageStepKind::Failed, 0, failure, status, result};
}

PackageStep succeeded()
{
    return {PackageStepKind::Succeeded, 0, PackageFailure::None, 0, 0};
}
} // namespace

PackageSender::PackageSender(const QByteArray &package, PackageLink &link, std::function<void(int)> wait)
    : package_(package), link_(link), wait_(std::move(wait))
{
}

PackageStep PackageSender::Step()
{
    // Once final reads have begun, every later step keeps polling, whatever the position.
    if (finalReads_ > 0 || position_ >= package_.size())
        return readFinalStatus();
    if (headerNext_)
        return sendHeader();
    return sendPiece();
}

PackageStep PackageSender::sendHeader()
{
    const qint64 size = package_.size();
    // The header, and the payload length it names, must both fit inside the package before
    // anything is written; a cut-off record fails as Damaged.
    if (position_ + PackageHeaderSize > size)
        return failed(PackageFailure::Damaged);
    const QByteArray header = package_.mid(position_, PackageHeaderSize);
    payloadEnd_ = position_ + PackageHeaderSize + qint64(PackagePayloadLength(header));
    if (payloadEnd_ > size)
        return failed(PackageFailure::Damaged);
    // The position moves past the header before the write, so the next step starts on this
    // record's payload.
    position_ += PackageHeaderSize;
    headerNext_ = false;

    const int result = link_.Write(header.constData(), PackageHeaderSize);
    if (result != 0)
        return failed(PackageFailure::WriteFailed, 0, result);
    // The status byte is read only after this 100 ms wait.
    wait_(HeaderStatusWaitMs);
    char status = 0;
    int count = 0;
    link_.ReadHeaderStatus(status, count);
    if (count < 1)
        return failed(PackageFailure::NoStatus);
    if (status != 0)
        return failed(PackageFailure::HeaderStatus, static_cast<uchar>(status));
    ++piecesSent_;
    return next(TickMs);
}

PackageStep PackageSender::sendPiece()
{
    // A step that writes nothing: the record's payload is done, and the next step sends a header.
    // A 2500-byte payload takes pieces of 1024, 1024 and 452 bytes, then this step.
    if (position_ >= payloadEnd_) {
        headerNext_ = true;
        return next(TickMs);
    }
    const int length = static_cast<int>(std::min<qint64>(PackagePieceSize, payloadEnd_ - position_));
    const int result = link_.Write(package_.constData() + position_, length);
    if (result != 0)
        return failed(PackageFailure::WriteFailed, 0, result);
    position_ += length;
    ++piecesSent_;
    ++payloadPiecesSent_;
    return next(TickMs);
}

PackageStep PackageSender::readFinalStatus()
{
    char status = 0;
    int count = 0;
    link_.ReadFinalStatus(status, count);
    ++finalReads_;
    if (count > 0)
        return status == 0 ? succeeded() : failed(PackageFailure::FinalStatus, static_cast<uchar>(status));
    if (finalReads_ >= FinalStatusReads)
        return failed(PackageFailure::NoStatus);
    return next(FinalStatusPauseMs);
}

PackageStep RunPackageSender(PackageSender &sender, const std::function<void(int)> &wait,
                             const std::function<bool()> &stopRequested, const std::function<void()> &afterStep)
{
    // The first header is due one tick after the start, as every later step
    // one tick after the one before.
    int delayMs = PackageSender::TickMs;
    for (;;) {
        wait(delayMs);
        // The stop is checked after each wait and before the step, so no step starts once a stop
        // is seen.
        if (stopRequested && stopRequested())
            return {PackageStepKind::Stopped, 0, PackageFailure::None, 0, 0};
        const PackageStep step = sender.Step();
        if (afterStep)
            afterStep();
        if (step.Kind != PackageStepKind::Next)
            return step;
        delayMs = step.NextDelayMs;
    }
}

int GlobalTsplPackageLink::Write(const char *bytes, int length)
{
    // The write's result is stored in LastLinkResult as well as returned.
    LastLinkResult = TsplWriteData(bytes, length);
    return LastLinkResult;
}

int GlobalTsplPackageLink::ReadHeaderStatus(char &status, int &count)
{
    return TsplReadDataRetry(&status, 1, count, 150, 5);
}

int GlobalTsplPackageLink::ReadFinalStatus(char &status, int &count)
{
    return TsplReadData(&status, 1, count);
}
