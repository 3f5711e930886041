/*
 * The printer side of the RFID dialog. Each public operation opens the command channel, drains
 * pending input, writes its frames, waits or polls for a reply, drains again and closes the
 * channel. The raw reply is classified into a verdict by ClassifyRfidReply, and outcomeOf maps
 * that verdict to a message key and box kind, with the received data attached. A failed channel
 * open returns a default-constructed outcome. Every read stores its link code in the shared
 * LastLinkResult.
 */
#include "RfidTagExchange.h"

#include "Clock.h"
#include "CommandChannel.h"
#include "LinkWrappers.h"
#include "PrinterCmd.h"
#include "Waits.h"

#include <QRegularExpression>

namespace {
// Drains and polls read up to 512 bytes at once.
constexpr int ReplyBufferSize = 512;
// Six bytes is the size of a full write reply, such as "ok\0ok\0" or "NG\0NG\0".
constexpr int WriteReplySize = 6;
constexpr int PollStepMs = 50;
constexpr int ReadWaitMs = 1000;
constexpr int ReadPollMs = 5000;
constexpr int WriteWaitMs = 3000;
constexpr int WriteReadPollMs = 6000;
constexpr int ParameterWaitMs = 200;
constexpr int ParameterReplyWaitMs = 50;

QByteArray readUpTo(int size)
{
    QByteArray buffer(size, '\0');
    int count = 0;
    // The link code is stored in the shared LastLinkResult, so later code can see why a read came
    // back empty.
    LastLinkResult = CmdReadDataEOF(buffer.data(), 0, size, 0, 0, count);
    // Only the count bytes actually received are kept. A nonzero code gives an empty array, even
    // if some bytes arrived.
    return LastLinkResult == 0 ? buffer.left(count) : QByteArray();
}

// Drops what the printer sent unasked.
void drain()
{
    CmdEmptyHook();
    // One read of up to 512 bytes is discarded, so the next read sees only the reply to what is
    // sent next.
    readUpTo(ReplyBufferSize);
}

// Reads every PollStepMs until something comes or the time is up.
QByteArray pollReply(int timeoutMs)
{
    Clock &clock = CurrentClock();
    const quint32 start = clock.tickCount();
    while (true) {
        const QByteArray reply = readUpTo(ReplyBufferSize);
        // The poll ends on the first non-empty read or once the time is up. For example, 5000 ms
        // in 50 ms steps allows roughly a hundred reads, and a timeout returns the last, empty
        // read.
        if (!reply.isEmpty() || TickDiff(start, clock.tickCount()) >= static_cast<quint32>(timeoutMs))
            return reply;
        WaitWithMessages(PollStepMs);
    }
}

bool writeAll(const QList<QByteArray> &writes)
{
    for (const QByteArray &bytes : writes)
        if (LinkWriteBytes(bytes) != 0)
            return false;
    return true;
}

// The label the CPCL model prints the tag with.
const QList<QByteArray> CpclFrameLines = {"! 0 200 200 240 1\r\n", "PRINT\r\n"};

QString nonZeroText(const QByteArray &reply)
{
    return CmdBytesToText(reply, 0, static_cast<int>(reply.size()));
}

bool isNgZero(const QByteArray &reply)
{
    // This matches exactly three bytes: "NG" in either case followed by a zero byte.
    return reply.size() == 3 && reply.left(2).toUpper() == "NG" && reply.at(2) == '\0';
}

RfidOutcome box(RfidOutcome::Box kind, const char *key)
{
    RfidOutcome outcome;
    outcome.Kind = kind;
    outcome.TextKey = QString::fromLatin1(key);
    return outcome;
}

const char *failureKey(RfidOperation operation)
{
    return operation == RfidOperation::Read ? "Lang00010002" : "Lang00010004";
}

RfidOutcome outcomeOf(RfidOperation operation, const QByteArray &reply, const QString &hex)
{
    const RfidVerdict verdict = ClassifyRfidReply(operation, reply, hex);
    const bool read = operation == RfidOperation::Read;
    RfidOutcome outcome;
    switch (verdict) {
    case RfidVerdict::Failed:
        // A failure returns at once without data. A failed read shows an error box; a failed write
        // or write-and-read shows an information box.
        return box(read ? RfidOutcome::Box::Error : RfidOutcome::Box::Information, failureKey(operation));
    case RfidVerdict::Data:
        outcome = box(RfidOutcome::Box::Information, "Lang00010003");
        break;
    case RfidVerdict::Succeeded:
        outcome = box(RfidOutcome::Box::Information, "Lang00010005");
        break;
    case RfidVerdict::StillWorking:
        outcome = box(RfidOutcome::Box::Information, "Lang00010006");
        break;
    }
    // Every verdict except Failed carries the reply text. It reaches the read box only when the
    // operation reads.
    outcome.ShowsData = operation != RfidOperation::Write;
    outcome.Data = nonZeroText(reply);
    return outcome;
}

// The reply of an operation after its frames: waits, then one read or a poll.
QByteArray awaitReply(RfidOperation operation, bool cpclModel)
{
    switch (operation) {
    case RfidOperation::Read:
        // A read waits 1 s and then polls for up to 5 s.
        WaitWithMessages(ReadWaitMs);
        return pollReply(ReadPollMs);
    case RfidOperation::Write:
        WaitWithMessages(WriteWaitMs);
        // A write waits 3 s and then reads the 6-byte reply once, without polling.
        return readUpTo(WriteReplySize);
    case RfidOperation::WriteAndRead:
        WaitWithMessages(WriteWaitMs);
        if (cpclModel)
            writeAll(CpclFrameLines);
        return pollReply(WriteReadPollMs);
    }
    return QByteArray();
}
} // namespace

RfidVerdict ClassifyRfidReply(RfidOperation operation, const QByteArray &reply, const QString &writtenHex)
{
    switch (operation) {
    case RfidOperation::Read:
        if (reply.isEmpty() || isNgZero(reply) || reply == "error")
            return RfidVerdict::Failed;
        return RfidVerdict::Data;
    case RfidOperation::Write:
        // A full write reply counts as success in any letter case, but as failure only when it is
        // exactly upper-case "NG\0NG\0".
        if (reply.size() == WriteReplySize && reply.toLower() == QByteArray("ok\0ok\0", 6))
            return RfidVerdict::Succeeded;
        if (reply.size() == WriteReplySize && reply == QByteArray("NG\0NG\0", 6))
            return RfidVerdict::Failed;
        // A partial reply of 2 to 5 bytes is judged by its first two letters, matched
        // case-sensitively. Anything else, including an empty reply, counts as still working.
        if (reply.size() >= 2 && reply.size() < WriteReplySize && reply.startsWith("ok"))
            return RfidVerdict::Succeeded;
        if (reply.size() >= 2 && reply.size() < WriteReplySize && reply.startsWith("NG"))
            return RfidVerdict::Failed;
        return RfidVerdict::StillWorking;
    case RfidOperation::WriteAndRead:
        if (reply == "error" || isNgZero(reply))
            return RfidVerdict::Failed;
        // Write-and-read succeeds only when the read-back text equals the written hex, ignoring
        // case. For example, "abcd" matches "ABCD". An empty writtenHex never succeeds.
        if (!writtenHex.isEmpty() && nonZeroText(reply).compare(writtenHex, Qt::CaseInsensitive) == 0)
            return RfidVerdict::Succeeded;
        return RfidVerdict::StillWorking;
    }
    return RfidVerdict::StillWorking;
}

QList<QByteArray> RfidTagFrames(RfidOperation operation, int readLength, const QString &hex, bool cpclModel)
{
    const QString length = QString::number(readLength);
    const QByteArray read = CmdBuildSetVal(PrinterCMD::RfidWr, "r,h,2,1," + length);
    // Both frames are built for every operation, and the switch chooses which to send.
    const QByteArray write = CmdBuildSetVal(PrinterCMD::RfidWr, "w,h,2,1," + hex);
    switch (operation) {
    case RfidOperation::Read:
        return {read};
    case RfidOperation::Write:
        return {write};
    case RfidOperation::WriteAndRead:
        if (cpclModel)
            return {write, read};
        // Other models do write-and-read in one frame. For example, readLength 12 and hex "ABCD"
        // give the parameter "s,h,2,1,12,ABCD".
        return {CmdBuildSetVal(PrinterCMD::RfidWr, "s,h,2,1," + length + "," + hex)};
    }
    return {};
}

RfidOutcome RunRfidTagOperation(RfidOperation operation, int readLength, const QString &hex, bool cpclModel)
{
    if (!CmdOpenPort())
        return {};
    drain();
    QList<QByteArray> writes;
    // Only models that are not CPCL get the clear command before the RFID frames.
    if (!cpclModel)
        writes.append(CmdCls());
    writes.append(RfidTagFrames(operation, readLength, hex, cpclModel));
    // Read and Write on CPCL models send the print label with the frames. Write-and-read sends it
    // later, in awaitReply.
    if (cpclModel && operation != RfidOperation::WriteAndRead)
        writes.append(CpclFrameLines);
    RfidOutcome outcome;
    // The RFID print command is sent before the frames, and a failure there or in any frame skips
    // waiting for a reply.
    if (CmdDoEx(PrinterCMD::RfidPrint, false) != 0 || !writeAll(writes)) {
        outcome = box(RfidOutcome::Box::Error, failureKey(operation));
    } else {
        outcome = outcomeOf(operation, awaitReply(operation, cpclModel), hex);
        // Input that arrives after the reply is dropped, so it does not leak into the next
        // exchange.
        drain();
    }
    CmdClosePort();
    return outcome;
}

bool ReadRfidParameters(bool cpclModel, RfidParameters &parameters)
{
    if (!CmdOpenPort())
        return false;
    drain();
    CmdGetValWait(PrinterCMD::RfidPowerLevel, ParameterWaitMs, parameters.Power);
    CmdGetValWait(PrinterCMD::RfidRssiLevel, ParameterWaitMs, parameters.Rssi);
    if (cpclModel)
        CmdGetValWait(PrinterCMD::RfidVersion, ParameterWaitMs, parameters.Version);
    CmdClosePort();
    // The result is true once the port opened, whatever the individual queries returned.
    return true;
}

RfidOutcome WriteRfidParameter(const QString &name, const QString &value)
{
    if (!CmdOpenPort())
        return {};
    drain();
    RfidOutcome outcome;
    // The value is trimmed before the setval frame is built.
    if (LinkWriteBytes(CmdBuildSetValEx(name, value.trimmed(), false)) != 0) {
        outcome = box(RfidOutcome::Box::Error, "Lang00010008");
    } else {
        WaitWithMessages(ParameterReplyWaitMs);
        // Success requires the reply text to be exactly "ok", in any case. An empty or different
        // reply shows the not-set message.
        const bool ok = nonZeroText(readUpTo(ReplyBufferSize)).compare("ok", Qt::CaseInsensitive) == 0;
        outcome = box(RfidOutcome::Box::Information, ok ? "Lang00010005" : "Lang00010009");
    }
    CmdClosePort();
    return outcome;
}

RfidOutcome CalibrateRfid()
{
    if (!CmdOpenPort())
        return {};
    drain();
    // This only reports whether the command could be sent; no reply is read.
    const bool sent = CmdDoEx(PrinterCMD::RfidCalibrate, false) == 0;
    CmdClosePort();
    return box(sent ? RfidOutcome::Box::Information : RfidOutcome::Box::Error, sent ? "Lang00010010" : "Lang00010008");
}

bool IsNumberInRange(const QString &text, int minimum, int maximum)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    // The text is trimmed first, and both ends of the range are included. For example, " 150 "
    // passes for 0 to 150, while "151" and "" fail.
    return ok && value >= minimum && value <= maximum;
}

bool IsWritableHex(const QString &text)
{
    // The text must be one or more pairs of hex digits. "ABC" and "" fail; "0aFF" passes.
    static const QRegularExpression hex("^([0-9A-Fa-f]{2})+$");
    return hex.match(text).hasMatch();
}
