/*
 * Builds text command frames and exchanges them with the current printer through the link layer. A
 * frame holds a prefix, a verb (do, getval or setval), a name, an optional argument and an
 * optional quoted value, ended by CR LF. Any part that could break out of its frame is refused
 * with an error box. Some senders open the current port themselves and may close it again. Others
 * write to, wait on and read from a port or session that is already open. The builders only return
 * frame bytes. CmdSessionFlag marks a kept session, and LastLinkResult and LastDoReplyCount record
 * the last outcomes for callers.
 */
#include "CommandChannel.h"

#include "AppPaths.h"
#include "CodePage.h"
#include "CurrentPrinter.h"
#include "LanguageTexts.h"
#include "LinkWrappers.h"
#include "MessageBoxes.h"
#include "PortString.h"
#include "PrinterCmd.h"
#include "SmallRoutines.h"
#include "Waits.h"

#include <QElapsedTimer>

#include <algorithm>
#include <optional>

// Set to 1 by CmdOpenSession when it opens the port, and back to 0 by CmdOpenSession on failure or
// by CmdCloseSession.
int CmdSessionFlag = 0;
// Byte count of the reply read by the last CmdDoInt or CmdDoText whose name was accepted.
int LastDoReplyCount = 0;

namespace {
// Each reply is read in one call after a fixed wait, with no polling: up to 128 bytes for a do
// reply and up to 512 for a text reply.
constexpr int DoReplySize = 128;
constexpr int TextReplySize = 512;
constexpr int ReplyWaitMs = 100;
constexpr int BytesReplyWaitMs = 50;

// The parts of one frame; what is absent is not written.
struct FrameParts {
    QString verb;
    QString name;
    std::optional<QString> argument; // written as the caller built it
    std::optional<QString> value;    // written in double quotes
};

bool isSafe(const FrameParts &parts)
{
    // The name and the argument may be wrapped in one pair of double quotes. The value may hold no
    // quote at all, because frameText adds its own quotes around it.
    return IsFrameTextSafe(parts.name, true) && (!parts.argument || IsFrameTextSafe(*parts.argument, true)) &&
           (!parts.value || IsFrameTextSafe(*parts.value, false));
}

QString frameText(const FrameParts &parts)
{
    // Example: verb "setval", name "x" and value "1" give the prefix, then setval x "1", then CR
    // LF.
    QString text = QString::fromLatin1(PrinterCMD::CommandPrefix) + parts.verb + " " + parts.name;
    if (parts.argument)
        text += " " + *parts.argument;
    if (parts.value)
        text += " \"" + *parts.value + "\"";
    return text + PrinterCMD::CrLf;
}

// The frame as bytes, or nothing (after the refusal box) when a part would
// break out of it.
std::optional<QByteArray> checkedFrame(const FrameParts &parts)
{
    if (!isSafe(parts)) {
        // A refusal sets LastLinkResult as a link failure would, so callers that only look at
        // LastLinkResult also see it.
        LastLinkResult = LinkCode::BadArgument;
        ShowFrameTextRefused(parts.name);
        return std::nullopt;
    }
    return ToAnsi(frameText(parts));
}

bool isNetworkPort(const QString &portString)
{
    const std::optional<PortSpec> port = ParsePortString(portString);
    return port && port->kind == PortKind::Net;
}

void showOpenPortBox(int code)
{
    ShowErrorBox(CommonText("_Err_OpenPort") + ":" + QString::number(code));
}

// One write of the whole frame: 0, or -1 when it failed.
int writeBytes(const QByteArray &bytes)
{
    // Any nonzero link code becomes -1; LastLinkResult is not set here.
    return LinkWriteBytes(bytes) == 0 ? 0 : -1;
}

QString replyText(const QByteArray &reply)
{
    return CmdBytesToText(reply, 0, static_cast<int>(reply.size()));
}

// A do frame on the open port, the wait, one read of a do reply.
std::optional<QByteArray> doExchange(const QString &name)
{
    // A refused name returns before any write, so LastDoReplyCount keeps its earlier value.
    const std::optional<QByteArray> frame = checkedFrame({"do", name, {}, {}});
    if (!frame)
        return std::nullopt;
    writeBytes(*frame);
    SleepMs(ReplyWaitMs);
    int result = 0;
    // The read's result code is not kept; only the bytes returned count.
    const QByteArray reply = LinkReadBytes(DoReplySize, result);
    LastDoReplyCount = static_cast<int>(reply.size());
    return reply;
}

// A do frame of the given parts on a port opened here; closed afterwards when asked.
int oneShotDo(const FrameParts &parts, bool close)
{
    // Returns -1 for a refused frame, and 0 when the port did not open (after the error box);
    // otherwise it returns the write's 0 or -1.
    const std::optional<QByteArray> frame = checkedFrame(parts);
    if (!frame)
        return -1;
    if (!CmdOpenPort())
        return 0;
    const int result = writeBytes(*frame);
    // Without close, the port stays open for the caller's next exchange; CmdDoOpen, CmdDoValue and
    // CmdDoArgValue pass false.
    if (close)
        CmdClosePort();
    return result;
}
} // namespace

QString LowerAsciiLetters(const QString &text)
{
    QString lowered = text;
    // Only A to Z change, so other letters keep their case, unlike with QString::toLower.
    for (QChar &c : lowered)
        if (c >= 'A' && c <= 'Z')
            c = QChar(c.unicode() + ('a' - 'A'));
    return lowered;
}

bool IsFrameTextSafe(const QString &text, bool quotesAllowedAround)
{
    // The test runs on the bytes as converted for sending, the same ToAnsi conversion the frame
    // uses.
    QByteArray bytes = ToAnsi(text);
    // One pair of outer quotes is stripped before the test. "\"a b\"" passes when quotes are
    // allowed around, "\"a\"b\"" fails on its inner quote, and a lone quote fails because it is
    // shorter than two bytes.
    if (quotesAllowedAround && bytes.size() >= 2 && bytes.startsWith('"') && bytes.endsWith('"'))
        bytes = bytes.mid(1, bytes.size() - 2);
    return !bytes.contains('"') && !bytes.contains('\r') && !bytes.contains('\n');
}

void ShowFrameTextRefused(const QString &name)
{
    QString text = ReadLanguageText(AppPaths.LanguageIniName, AppPaths.UiLcid, CommandChannelTextKeys[0]);
    // The name is added to the message only when it is itself frame-safe and not empty.
    if (IsFrameTextSafe(name, true) && !name.isEmpty())
        text += ":" + name;
    ShowErrorBox(text);
}

bool CmdOpenPort()
{
    LastLinkResult = LinkPortOpen(CurrentPrinter.CurrentPort);
    // OtherPortOpen also counts as opened here.
    if (LastLinkResult == 0 || LastLinkResult == LinkCode::OtherPortOpen)
        return true;
    showOpenPortBox(LastLinkResult);
    return false;
}

void CmdClosePort()
{
    LinkPortClose();
    LinkPrinterDestroy();
}

bool CmdOpenSession()
{
    // A network printer that was switched off or restarted has closed the
    // kept connection; bytes written to it would be lost without an error.
    // The link's open of the port it holds keeps a live connection and makes
    // a new one for a closed one. Serial, USB and parallel ports have no peer
    // that closes: their session is used as it is.
    if (CmdSessionFlag != 0 && !isNetworkPort(CurrentPrinter.CurrentPort))
        return true;
    // Unlike CmdOpenPort, OtherPortOpen is not accepted here; a session is kept only after a
    // result of 0.
    LastLinkResult = LinkPortOpen(CurrentPrinter.CurrentPort);
    if (LastLinkResult == 0) {
        CmdSessionFlag = 1;
        return true;
    }
    CmdSessionFlag = 0; // a kept session whose connection could not be made again holds no port
    showOpenPortBox(LastLinkResult);
    return false;
}

void CmdCloseSession()
{
    // Without a session there is nothing to close. Unlike CmdClosePort, this does not call
    // LinkPrinterDestroy.
    if (CmdSessionFlag == 0)
        return;
    LinkPortClose();
    CmdSessionFlag = 0;
}

int CmdDo(const QString &name)
{
    return oneShotDo({"do", name, {}, {}}, true);
}

int CmdDoOpen(const QString &name)
{
    return oneShotDo({"do", name, {}, {}}, false);
}

int CmdDoEx(const QString &name, bool openAndClose)
{
    // Unlike oneShotDo, a failed open returns -1. Without openAndClose, the frame goes to whatever
    // port is already open.
    const std::optional<QByteArray> frame = checkedFrame({"do", name, {}, {}});
    if (!frame)
        return -1;
    if (openAndClose && !CmdOpenPort())
        return -1;
    const int result = writeBytes(*frame);
    if (openAndClose)
        CmdClosePort();
    return result;
}

int CmdDoWithData(const QString &name, const QByteArray &data)
{
    const std::optional<QByteArray> frame = checkedFrame({"do", name, {}, {}});
    if (!frame)
        return -1;
    if (!CmdOpenPort())
        return 0;
    // The data is written right after the frame, even when the frame write failed; the result is 0
    // only when both writes succeeded.
    const int frameResult = writeBytes(*frame);
    const int dataResult = writeBytes(data);
    CmdClosePort();
    return frameResult == 0 && dataResult == 0 ? 0 : -1;
}

int CmdDoValue(const QString &name, const QString &value)
{
    return oneShotDo({"do", name, {}, value}, false);
}

int CmdDoArgValue(const QString &name, const QString &argument, const QString &value)
{
    return oneShotDo({"do", name, argument, value}, false);
}

int CmdDoInt(const QString &name)
{
    const std::optional<QByteArray> reply = doExchange(name);
    // A refused name or an empty reply gives -1, and so does a reply of FF FF FF FF.
    if (!reply || reply->isEmpty())
        return -1;
    quint32 value = 0;
    // The first four bytes at most are read, least significant first: a reply of 01 02 gives
    // 0x0201 = 513, and missing high bytes stay 0.
    for (int i = 0; i < 4 && i < reply->size(); ++i)
        value |= quint32(static_cast<uchar>(reply->at(i))) << (8 * i);
    return static_cast<qint32>(value);
}

void CmdDoText(const QString &name, QString &text)
{
    const std::optional<QByteArray> reply = doExchange(name);
    text = reply ? replyText(*reply) : QString();
}

namespace {
// Sends getval for a name (an empty name sends nothing and only reads);
// false when the name was refused.
bool sendGetValFrame(const QString &name)
{
    // Lets a caller read the reply to something already sent, without writing a new frame.
    if (name.isEmpty())
        return true;
    const std::optional<QByteArray> frame = checkedFrame({"getval", name, {}, {}});
    if (!frame)
        return false;
    writeBytes(*frame);
    return true;
}
} // namespace

namespace {
void getValReply(const QString &name, QString &text, const std::function<void(int)> &wait)
{
    // text is cleared first, so a refused name leaves it empty.
    text.clear();
    if (!sendGetValFrame(name))
        return;
    wait(ReplyWaitMs);
    int result = 0;
    // CmdAnswerText removes zero bytes before converting, so padding in the read does not reach
    // the text.
    text = CmdAnswerText(LinkReadBytes(TextReplySize, result));
}
} // namespace

void CmdGetVal(const QString &name, QString &text)
{
    getValReply(name, text, SleepMs);
}

void CmdGetValPainting(const QString &name, QString &text)
{
    getValReply(name, text, WaitWithMessages);
}

void CmdGetValWait(const QString &name, int waitMs, QString &text)
{
    text.clear();
    if (!sendGetValFrame(name))
        return;
    SleepMs(waitMs);
    // Reads into a zeroed 512-byte buffer. count is clamped to the buffer before use, and text is
    // set only when the read returned 0.
    QByteArray buffer(TextReplySize, '\0');
    int count = 0;
    LastLinkResult = LinkReadDataEOF(buffer.data(), 0, TextReplySize, 0, 0, count);
    if (LastLinkResult == 0)
        text = CmdAnswerText(buffer.left(std::clamp(count, 0, TextReplySize)));
}

int CmdSetVal(const QString &name, const QString &value)
{
    const std::optional<QByteArray> frame = checkedFrame({"setval", name, {}, value});
    // Writes to the port that is already open; nothing is opened here.
    return frame ? writeBytes(*frame) : -1;
}

int CmdSetValLower(const QString &name, const QString &value)
{
    return CmdSetVal(name, LowerAsciiLetters(value));
}

int CmdSetValLineEnd(const QString &name, const QString &pair)
{
    // The pair must be exactly CR LF or LF CR. Such a value would fail isSafe because it holds
    // line breaks, so it is checked here and the frame is built without isSafe.
    const bool lineEnd = pair == "\r\n" || pair == "\n\r";
    if (!lineEnd || !IsFrameTextSafe(name, true)) {
        LastLinkResult = LinkCode::BadArgument;
        ShowFrameTextRefused(name);
        return -1;
    }
    // frameText puts the two raw characters inside the value's quotes.
    return writeBytes(ToAnsi(frameText({"setval", name, {}, pair})));
}

void CmdSendLineWait(const QString &text, int waitMs, QString &reply)
{
    // An empty text writes nothing, so the call only waits and reads.
    if (!text.isEmpty())
        writeBytes(ToAnsi(text) + PrinterCMD::CrLf);
    SleepMs(waitMs);
    int result = 0;
    reply = replyText(LinkReadBytes(TextReplySize, result));
}

void CmdSendLine(const QString &text, QString &reply)
{
    CmdSendLineWait(text, ReplyWaitMs, reply);
}

void CmdDrainInput()
{
    // Reads one byte at a time until a read fails or returns nothing, or until a byte or time
    // limit is reached; the last read's code becomes LastLinkResult.
    LastLinkResult = DrainSingleBytes(LinkReadData);
}

int DrainSingleBytes(const std::function<int(char *buffer, int length, int &count)> &read)
{
    QElapsedTimer elapsed;
    elapsed.start();
    int result = 0;
    // Two limits keep a port that never stops sending from holding the loop: CmdDrainMaxBytes
    // reads or CmdDrainMaxMs elapsed, whichever comes first. Stopping on a limit leaves the last
    // read's 0 as the result.
    for (int dropped = 0; dropped < CmdDrainMaxBytes && elapsed.elapsed() < CmdDrainMaxMs; ++dropped) {
        char byte = 0;
        int count = 0;
        result = read(&byte, 1, count);
        if (result != 0 || count < 1)
            break;
    }
    return result;
}

int CmdGetValBytes(const QString &name, QByteArray &buffer, int n)
{
    const std::optional<QByteArray> frame = checkedFrame({"getval", name, {}, {}});
    if (!frame)
        return -1;
    if (!CmdOpenPort())
        return 0;
    writeBytes(*frame);
    SleepMs(BytesReplyWaitMs);
    // A negative n gives an empty buffer, so the read asks for 0 bytes.
    buffer = QByteArray(std::max(n, 0), '\0');
    int count = 0;
    LastLinkResult = LinkReadData(buffer.data(), static_cast<int>(buffer.size()), count);
    const int result = LastLinkResult;
    CmdClosePort();
    // Returns the number of bytes read, clamped to the buffer; -1 on a read error, and 0 when the
    // port did not open.
    return result != 0 ? -1 : std::clamp(count, 0, static_cast<int>(buffer.size()));
}

QByteArray CmdBuildGetVal(const QString &name)
{
    const FrameParts parts{"getval", name, {}, {}};
    // An empty name also gives an empty array, so callers detect a refusal by an empty result.
    if (name.isEmpty() || !isSafe(parts))
        return QByteArray();
    return ToAnsi(frameText(parts));
}

QByteArray CmdBuildSetVal(const QString &name, const QString &value)
{
    return CmdBuildSetValEx(name, value, false);
}

QByteArray CmdBuildSetValEx(const QString &name, const QString &value, bool lowerCase)
{
    // The value is lower-cased before the safety check, so the value checked is the one sent.
    const FrameParts parts{"setval", name, {}, lowerCase ? LowerAsciiLetters(value) : value};
    return isSafe(parts) ? ToAnsi(frameText(parts)) : QByteArray();
}

QString CmdBuildDo(const QString &name)
{
    const FrameParts parts{"do", name, {}, {}};
    // Returns text, not bytes; the caller does the conversion for sending.
    return isSafe(parts) ? frameText(parts) : QString();
}

QByteArray CmdCls()
{
    // CLS and PRINT lines carry no prefix and no verb.
    return QByteArray("CLS") + PrinterCMD::CrLf;
}

QByteArray CmdPrint()
{
    return QByteArray("PRINT") + PrinterCMD::CrLf;
}

QString CmdBytesToText(const QByteArray &bytes, int start, int count)
{
    return BytesToTextSkipZero(bytes, start, count);
}

QString CmdAnswerText(const QByteArray &bytes)
{
    // replace works on a copy, so the caller's bytes stay as they were.
    return FromAnsi(QByteArray(bytes).replace('\0', QByteArray()));
}

int CmdReadDataEOF(char *buffer, int start, int maximum, int flag, int endByte, int &count)
{
    // Passes every argument straight to the link layer.
    return LinkReadDataEOF(buffer, start, maximum, flag, endByte, count);
}

void CmdEmptyHook()
{
}
