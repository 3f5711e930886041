/*
 * Builds the over-the-air update packets, checks the printer's replies, and drives one update. The
 * free functions are pure helpers: the packet layout, the reply check, reading the packet size,
 * and choosing how update mode is entered. OtaUpdater uses them in a fixed order: Start opens the
 * port, enters update mode, reads the packet size and opens the port again. SendPacket or SendAll
 * then walk the image from offset 0, and each packet moves the shared offset, index and unit
 * counters forward. Every wait goes through the caller's wait function, and the stop callback is
 * asked after the long waits and before each packet.
 */
#include "OtaUpdate.h"

#include "Checksums.h"
#include "Clock.h"
#include "CodePage.h"
#include "CommandChannel.h"
#include "LinkWrappers.h"
#include "OtaModelLists.h"
#include "PrinterCmd.h"
#include "SmallRoutines.h"
#include "Waits.h"

#include <algorithm>
#include <utility>

namespace {
// Lowest byte first, so 0x00000400 appends 00 04 00 00.
void appendLittleEndian32(QByteArray &bytes, quint32 value)
{
    for (int i = 0; i < 4; ++i)
        bytes.append(static_cast<char>((value >> (8 * i)) & 0xFF));
}

bool inList(const QString &model, const char *list)
{
    return IsInCommaList(model, QString::fromUtf8(list));
}

// The four bytes enterUpdateMode writes for models that take UpdateModeBytes.
const QByteArray UpdateModeBytes("\x1D\x75\x55\xAA", 4);

// The frame of do "ota" is the same for every packet (plain ASCII in any
// code page), so a tick does no more than its packet.
const QByteArray &otaFrame()
{
    // Built once, on the first packet, and reused by every later packet.
    static const QByteArray frame = ToAnsi(CmdBuildDo(PrinterCMD::Ota));
    return frame;
}
} // namespace

// Example: 2500 bytes in 1024-byte units gives (2500 + 1023) / 1024 = 3.
qint64 CeilDiv(qint64 size, qint64 unit)
{
    return (size + unit - 1) / unit;
}

QByteArray BuildOtaPacket(const QByteArray &image, qint64 offset, int packetSize)
{
    // Clamped at 0, so an offset past the end gives an empty packet rather than a negative length.
    // Example: a 2500-byte image at offset 2048 with packetSize 1024 leaves 452 bytes, so the
    // packet carries 452 data bytes after the 29-byte header.
    const qint64 left = std::max<qint64>(image.size() - offset, 0);
    const int length = static_cast<int>(std::clamp<qint64>(left, 0, std::max(packetSize, 0)));
    const QByteArray data = image.mid(offset, length);
    QByteArray packet;
    packet.reserve(OtaPacketHeaderSize + length);
    packet += otaFrame();
    appendLittleEndian32(packet, static_cast<quint32>(offset));
    appendLittleEndian32(packet, static_cast<quint32>(length));
    // The CRC covers only this packet's data, not the frame or the two numbers before it.
    appendLittleEndian32(packet, CalcCrc32(data, 0, length));
    packet += data;
    return packet;
}

OtaReplyVerdict CheckOtaReply(const QByteArray &reply)
{
    // The checks run in this order, so an 8-byte reply with a nonzero status is reported as
    // Refused even if its first three bytes are also wrong.
    if (reply.size() != OtaReplySize)
        return OtaReplyVerdict::WrongLength;
    if (reply.at(7) != 0)
        return OtaReplyVerdict::Refused;
    if (!reply.startsWith("\x1B\x1C\x26"))
        return OtaReplyVerdict::WrongMagic;
    return OtaReplyVerdict::Accepted;
}

std::optional<int> OtaPacketSize(const QByteArray &answer, int count)
{
    if (count != 4 || answer.size() < 4)
        return std::nullopt;
    quint32 value = 0;
    // Reads bytes 3 down to 0, so byte 0 ends up lowest: 00 04 00 00 gives 1024. The value is then
    // taken as signed, so a set top bit counts as not above 0.
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | static_cast<uchar>(answer.at(i));
    const qint32 size = static_cast<qint32>(value);
    if (size <= 0)
        return std::nullopt;
    return size;
}

OtaModeEntry ChooseOtaModeEntry(const QString &baseModel, int mode, bool binType1)
{
    // The WiFi case applies only to mode 1 and models in the WiFi list. Otherwise, a model in the
    // no-mode list gets None even when binType1 is set, other binType1 models get EnterOta, and
    // all remaining models get the mode bytes.
    if (mode == 1 && inList(baseModel, OtaModelLists.OtaWifiModels))
        return OtaModeEntry::WifiEnterOta;
    const bool needsNoCommand = inList(baseModel, OtaModelLists.OtaNoModeModels);
    if (binType1 && !needsNoCommand)
        return OtaModeEntry::EnterOta;
    return needsNoCommand ? OtaModeEntry::None : OtaModeEntry::UpdateModeBytes;
}

int OtaModeBytesWaitMs(const QString &baseModel)
{
    return inList(baseModel, OtaModelLists.OtaLongWaitModels) ? OtaUpdater::LongModeBytesWaitMs
                                                              : OtaUpdater::ModeBytesWaitMs;
}

OtaUpdater::OtaUpdater(const QByteArray &image, const QString &portString, OtaModeEntry entry, int modeBytesWaitMs,
                       std::function<void(int)> wait, std::function<bool()> stopRequested)
    : image_(image), port_(portString), entry_(entry), modeBytesWaitMs_(modeBytesWaitMs), wait_(std::move(wait)),
      stopRequested_(std::move(stopRequested))
{
}

OtaOutcome OtaUpdater::Start()
{
    // 5 fails here too: the wrapper has closed and opened once more already.
    const int opened = TsplPortOpen(port_);
    if (opened != 0)
        return {OtaFailure::OpenPort, opened};
    if (const OtaOutcome entered = enterUpdateMode(); !entered.Ok())
        return entered;

    QByteArray answer;
    // Sent over the command channel while the port opened above is still in use; only an exactly
    // 4-byte answer gives a size.
    const int count = CmdGetValBytes(PrinterCMD::PackLength, answer, 4);
    const std::optional<int> size = OtaPacketSize(answer, count);
    if (!size)
        return {OtaFailure::PacketSize};
    packetSize_ = *size;

    // The packets go over a new open of the port, separate from the open used for the mode entry
    // and the size query.
    const int reopened = TsplPortOpen(port_);
    if (reopened != 0)
        return {OtaFailure::Reopen, reopened};
    // Reset here so every Start begins at offset 0. Done compares packetIndex_ with packetCount_,
    // so an empty image would count as Done at once.
    packetIndex_ = 0;
    offset_ = 0;
    unitsSent_ = 0;
    packetCount_ = CeilDiv(image_.size(), packetSize_);
    return {};
}

OtaOutcome OtaUpdater::enterUpdateMode()
{
    switch (entry_) {
    case OtaModeEntry::WifiEnterOta:
        CmdDoOpen(PrinterCMD::WifiEnterOta);
        return {};
    case OtaModeEntry::EnterOta:
        CmdDoEx(PrinterCMD::EnterOta, false);
        // EnterOta restarts the printer, so this case succeeds only if the port reopens within the
        // reconnect limit.
        return reconnectAfterRestart();
    case OtaModeEntry::UpdateModeBytes: {
        const int written = TsplWriteData(UpdateModeBytes.constData(), static_cast<int>(UpdateModeBytes.size()));
        if (written != 0)
            return {OtaFailure::EnterMode, written};
        // A fixed wait (5 or 10 s, from OtaModeBytesWaitMs) before the port is reopened.
        wait_(modeBytesWaitMs_);
        if (stopped())
            return {OtaFailure::Stopped};
        const int opened = TsplPortOpen(port_);
        if (opened != 0)
            return {OtaFailure::EnterMode, opened};
        return {};
    }
    case OtaModeEntry::None:
        break;
    }
    return {};
}

OtaOutcome OtaUpdater::reconnectAfterRestart()
{
    // The printer restarts into update mode and drops the connection; it is
    // reached again once it takes connections.
    const quint32 commandTick = CurrentClock().tickCount();
    // Each pass waits 1 s, checks for a stop, then closes and reopens the port. It gives up with
    // the last open result once TickDiff from the command's tick to now exceeds 15000 ms.
    for (;;) {
        wait_(ReconnectPauseMs);
        if (stopped())
            return {OtaFailure::Stopped};
        TsplPortClose();
        const int opened = TsplPortOpen(port_);
        if (opened == 0)
            return {};
        if (TickDiff(commandTick, CurrentClock().tickCount()) > static_cast<quint32>(ReconnectLimitMs))
            return {OtaFailure::EnterMode, opened};
    }
}

OtaOutcome OtaUpdater::SendPacket()
{
    const QByteArray packet = BuildOtaPacket(image_, offset_, packetSize_);
    // What the packet holds beyond the header, that is the smaller of packetSize and the bytes
    // left.
    const int length = static_cast<int>(packet.size()) - OtaPacketHeaderSize;
    // Progress is counted in 1024-byte units per packet, so a 452-byte last packet adds 1.
    unitsSent_ += CeilDiv(length, OtaUnitSize);
    const int written = TsplWriteData(packet.constData(), static_cast<int>(packet.size()));
    if (written != 0)
        return {OtaFailure::WriteFailed, written};
    // The index moves before the reply is read, so Done is already true for the last packet and
    // readReply gets the long wait.
    offset_ += length;
    ++packetIndex_;
    wait_(ReplyWaitMs);

    const OtaReplyVerdict verdict = CheckOtaReply(readReply(Done()));
    if (verdict != OtaReplyVerdict::Accepted)
        return {OtaFailure::BadReply, 0, verdict};
    // The port is closed only after the last reply is accepted; any failure returns with the port
    // still open.
    if (Done())
        TsplPortClose();
    return {};
}

OtaOutcome OtaUpdater::SendAll(const std::function<void()> &afterPacket)
{
    while (!Done()) {
        // If a stop is already requested, the tick wait is skipped and the next check ends the
        // loop without sending.
        if (!stopped())
            wait_(TickMs);
        if (stopped())
            return {OtaFailure::Stopped};
        const OtaOutcome sent = SendPacket();
        // Runs after every packet, whether it failed or not, before the outcome is returned.
        if (afterPacket)
            afterPacket();
        if (!sent.Ok())
            return sent;
    }
    return {};
}

QByteArray OtaUpdater::readReply(bool last)
{
    QByteArray reply(OtaReplySize, '\0');
    int received = 0;
    // The printer answers the last packet once it has checked the whole
    // image, so that reply is waited for much longer.
    const int passes = last ? LastReplyPasses : 1;
    // A last reply gets up to 30 passes 500 ms apart; every other reply gets one pass. Each pass
    // is a read retried 5 times, 150 ms apart, and bytes accumulate across passes until 8 have
    // arrived.
    for (int pass = 0; pass < passes && received < OtaReplySize; ++pass) {
        if (pass > 0)
            wait_(LastReplyPassPauseMs);
        int count = 0;
        TsplReadDataRetry(reply.data() + received, OtaReplySize - received, count, ReplyTryPauseMs, ReplyTries);
        // Clamped so a count outside 0 to the remaining space cannot move received past the
        // buffer.
        received += std::clamp(count, 0, OtaReplySize - received);
    }
    // A short reply keeps its real length, so CheckOtaReply reports WrongLength.
    reply.truncate(received);
    return reply;
}
