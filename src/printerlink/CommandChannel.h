#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <functional>

// The text command channel: frames of CommandPrefix + a verb ("getval",
// "setval", "do") + a quoted name, optional values in double quotes, CR LF,
// sent as ANSI bytes in one write through the link selector. Names are passed
// with their quotes (PrinterCmd.h); values are quoted here. Every library
// result goes to LastLinkResult. All routines block the calling thread for
// their fixed waits and show no box except the open-port box.
//
// A name, argument or value that would break out of its frame (a double
// quote inside it, a CR or a LF) is refused before anything is opened or
// sent: an error box says so (never showing the value), LastLinkResult
// becomes LinkCode::BadArgument and the routine gives -1 or an empty reply.

// Set while a keep-open session holds the port (shared with the key layer).
extern int CmdSessionFlag;
// Number of bytes of the last do reply.
extern int LastDoReplyCount;

// Opening and closing. The open-port box: the _Err_OpenPort text, ":" and the
// code, titled ErrorTitle.
// LinkPortOpen(CurrentPort): true for 0 and 5, otherwise the box.
bool CmdOpenPort();
// LinkPortClose, then LinkPrinterDestroy.
void CmdClosePort();
// Opens, and only 0 starts a session. Inside a session: true at once, except
// on a network port, where the link's open of the same port first replaces a
// connection the printer has closed; when that fails the session ends.
bool CmdOpenSession();
// Ends a session (the printer object stays).
void CmdCloseSession();

// One-shot do commands. The result is -1 when a write failed, else 0; a failed
// open shows its box, sends nothing and gives 0 (CmdDoEx gives -1).
int CmdDo(const QString &name);                         // opens and closes
int CmdDoOpen(const QString &name);                     // leaves the port open
int CmdDoEx(const QString &name, bool openAndClose);
int CmdDoWithData(const QString &name, const QByteArray &data); // frame, then the data
int CmdDoValue(const QString &name, const QString &value);      // leaves the port open
int CmdDoArgValue(const QString &name, const QString &argument, const QString &value);

// Exchanges on a port the caller has opened. Each reads once after its wait;
// what arrives later stays for the next read.
// do, 100 ms, the first four reply bytes as a little-endian int32 (missing
// bytes 0); -1 when nothing came.
int CmdDoInt(const QString &name);
void CmdDoText(const QString &name, QString &text);
// getval (nothing sent for an empty name), 100 ms, up to 512 bytes. Every
// getval answer is text in the code page the values are set in
// (CmdAnswerText), so a value reads back as it was written.
void CmdGetVal(const QString &name, QString &text);
// The same, but the wait handles events, so a dialog that reads many values
// keeps painting (it disables whatever would start another exchange).
void CmdGetValPainting(const QString &name, QString &text);
// getval, the given wait, then a read to end of data; empty on a read error.
void CmdGetValWait(const QString &name, int waitMs, QString &text);
int CmdSetVal(const QString &name, const QString &value);
// The value with A to Z lowered.
int CmdSetValLower(const QString &name, const QString &value);
// setval whose value is a line-end pair, CR LF or LF CR (the ZPL control
// prefix): the one frame that carries CR or LF inside its quotes. Any other
// value is refused like unsafe text.
int CmdSetValLineEnd(const QString &name, const QString &pair);
// A raw line (text + CR LF, no prefix; nothing sent when empty), the wait,
// up to 512 bytes of reply.
void CmdSendLineWait(const QString &text, int waitMs, QString &reply);
void CmdSendLine(const QString &text, QString &reply); // 100 ms
// Reads and drops single bytes until a read fails or gives none, but at most
// CmdDrainMaxBytes bytes and CmdDrainMaxMs milliseconds, so a printer that
// floods cannot hold the caller.
void CmdDrainInput();
inline constexpr int CmdDrainMaxBytes = 64 * 1024;
inline constexpr int CmdDrainMaxMs = 3000;
// The same loop over any single-byte read; the result of the last read.
int DrainSingleBytes(const std::function<int(char *buffer, int length, int &count)> &read);

// Opens, sends getval, waits 50 ms, reads n bytes into the buffer (made n
// zero bytes first), closes. -1 on a read error, else the count (0 when the
// open failed).
int CmdGetValBytes(const QString &name, QByteArray &buffer, int n);

// Builders (nothing sent); each gives nothing for text that is refused.
QByteArray CmdBuildGetVal(const QString &name); // empty for an empty name
QByteArray CmdBuildSetVal(const QString &name, const QString &value);
QByteArray CmdBuildSetValEx(const QString &name, const QString &value, bool lowerCase);
QString CmdBuildDo(const QString &name);
QByteArray CmdCls();   // "CLS" CR LF
QByteArray CmdPrint(); // "PRINT" CR LF
// The bytes from start, count of them, as text: each non-zero byte one
// character of the same code.
QString CmdBytesToText(const QByteArray &bytes, int start, int count);
// A getval answer as text: its non-zero bytes in the ANSI code page, the one
// setval writes in.
QString CmdAnswerText(const QByteArray &bytes);
int CmdReadDataEOF(char *buffer, int start, int maximum, int flag, int endByte, int &count);
void CmdEmptyHook();

// True when the text may stand inside a frame: no CR, no LF and, apart from
// one pair of enclosing quotes when quotesAllowedAround, no double quote.
bool IsFrameTextSafe(const QString &text, bool quotesAllowedAround);
// The refusal box for a frame text; names the variable when its name is safe.
void ShowFrameTextRefused(const QString &name);

// The text with the letters A to Z lowered (printers take lower-case words).
QString LowerAsciiLetters(const QString &text);

// Language keys this unit reads from the language file.
inline constexpr std::array<const char *, 1> CommandChannelTextKeys = {"_Err_CommandText"};
