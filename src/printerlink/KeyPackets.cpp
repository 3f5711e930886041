/*
 * Builds getkey and setkey packets and runs their exchanges through the link wrappers, opening and
 * closing the port around the readers that ask for it. Each reader writes, sleeps for a fixed
 * time, then reads once, so a reply that arrives late stays for the next read. The writers expect
 * the caller to have opened the port. Numbers travel low byte first, and texts and byte arrays are
 * cut or zero-padded to their declared length before they are packed.
 */
#include "KeyPackets.h"

#include "CodePage.h"
#include "CommandChannel.h"
#include "LinkWrappers.h"
#include "PrinterCmd.h"
#include "SmallRoutines.h"
#include "Waits.h"

#include <algorithm>

namespace {
constexpr int ShortWaitMs = 50;
constexpr int TextWaitMs = 60;
constexpr int TextReplySize = 128;
// The buffer is larger than TextReplySize so the EOF read, which stops at 128 bytes, always has
// room.
constexpr int TextBufferSize = 256;
constexpr int DrainSize = 512;
constexpr int PaperTypeClass = 1;

// Each of the four trailing bytes is masked to 8 bits: key 312 (0x138) goes out as 0x38 then 0x01.
// An n above 255 keeps only its low byte, which is why SetKeyText and SetKeyBytes clamp their
// lengths to 255.
QByteArray packet(const char *verb, int keyClass, int key, int n)
{
    QByteArray bytes = QByteArray(PrinterCMD::CommandPrefix) + verb + PrinterCMD::CrLf;
    bytes.append(static_cast<char>(keyClass & 0xFF));
    bytes.append(static_cast<char>(key & 0xFF));
    bytes.append(static_cast<char>((key >> 8) & 0xFF));
    bytes.append(static_cast<char>(n & 0xFF));
    return bytes;
}

// Gives the low byte first, for example 0x1234 with size 2 gives 0x34 then 0x12.
QByteArray littleEndian(quint32 value, int size)
{
    QByteArray bytes;
    for (int i = 0; i < size; ++i)
        bytes.append(static_cast<char>((value >> (8 * i)) & 0xFF));
    return bytes;
}

int writePacket(const QByteArray &bytes)
{
    // Any non-zero library result becomes -1, the contract of the setkey writers.
    return LinkWriteBytes(bytes) == 0 ? 0 : -1;
}

// A getkey packet, the wait, one read of up to `size` bytes.
QByteArray getKeyExchange(int keyClass, int key, int n, int waitMs, int size, int &result)
{
    // Only the read's result reaches result; the write's outcome is not reported to the caller.
    writePacket(BuildGetKeyPacket(keyClass, key, n));
    SleepMs(waitMs);
    return LinkReadBytes(size, result);
}

// The one-byte reader of GetKeyByte, CmdGetKeyByte and their kin.
int readKeyByte(int keyClass, int key, quint8 &value)
{
    int result = 0;
    const QByteArray reply = getKeyExchange(keyClass, key, 1, ShortWaitMs, 1, result);
    if (result != 0)
        return -1;
    if (reply.isEmpty())
        return 0;
    value = static_cast<quint8>(reply.at(0));
    return 1;
}

// Cuts to the given length or pads with zero bytes, so "ab" with length 4 gives a, b, 0, 0. Every
// caller passes a length of 0 or more.
QByteArray fitted(const QByteArray &bytes, int length)
{
    QByteArray value = bytes.left(length);
    value.append(QByteArray(length - value.size(), '\0'));
    return value;
}
} // namespace

QByteArray BuildGetKeyPacket(int keyClass, int key, int n)
{
    return packet(PrinterCMD::GetKey, keyClass, key, n);
}

QByteArray BuildSetKeyPacket(int keyClass, int key, const QByteArray &value)
{
    return packet(PrinterCMD::SetKey, keyClass, key, static_cast<int>(value.size())) + value;
}

bool OpenKeyPort()
{
    return CmdOpenPort();
}

void CloseKeyPort()
{
    CmdClosePort();
}

bool OpenKeyPortAndDrain()
{
    // A failed open has already shown its box. The drain read's result is ignored, so leftover
    // bytes never fail the open.
    if (!OpenKeyPort())
        return false;
    int result = 0;
    LinkReadBytes(DrainSize, result);
    return true;
}

bool OpenKeySession()
{
    return CmdOpenSession();
}

void CloseKeySession()
{
    CmdCloseSession();
}

int SendDo(const QString &name)
{
    return CmdDo(name);
}

int KeyReadDataEOF(char *buffer, int start, int maximum, int flag, int endByte, int &count)
{
    return LinkReadDataEOF(buffer, start, maximum, flag, endByte, count);
}

void KeyEmptyHook()
{
}

void CopyTextToBytes(const QByteArray &text, QByteArray &array)
{
    // The array keeps its size: a 3-byte text in an 8-byte array leaves bytes 3 to 7 zero.
    array = fitted(text, static_cast<int>(array.size()));
}

int GetKeyByte(int keyClass, int key, quint8 &value)
{
    return GetKeyByteEx(keyClass, key, value, true);
}

int GetKeyByteEx(int keyClass, int key, quint8 &value, bool openAndClose)
{
    // Without openAndClose the port is taken as already open, and nothing is opened or closed
    // here.
    if (openAndClose && !OpenKeyPort())
        return 0;
    const int result = readKeyByte(keyClass, key, value);
    if (openAndClose)
        CloseKeyPort();
    return result;
}

int GetKeyWord(int keyClass, int key, qint16 &value)
{
    if (!OpenKeyPort())
        return 0;
    int result = 0;
    const QByteArray reply = getKeyExchange(keyClass, key, 2, ShortWaitMs, 2, result);
    CloseKeyPort();
    if (result != 0)
        return -1;
    if (reply.isEmpty())
        return 0;
    const quint16 low = static_cast<uchar>(reply.at(0));
    // A one-byte reply gives a high byte of 0, so 0x05 alone reads as 5, and the result 1 tells
    // the caller that only one byte came.
    const quint16 high = reply.size() > 1 ? static_cast<uchar>(reply.at(1)) : 0;
    // The bytes are combined unsigned and then cast, so FF FF reads as -1.
    value = static_cast<qint16>(low | (high << 8));
    return static_cast<int>(reply.size());
}

void GetKeyText(int keyClass, int key, int n, QString &text)
{
    text.clear();
    if (!OpenKeyPort())
        return;
    writePacket(BuildGetKeyPacket(keyClass, key, n));
    SleepMs(ShortWaitMs);
    QByteArray buffer(TextBufferSize, '\0');
    int count = 0;
    LastLinkResult = LinkReadDataEOF(buffer.data(), 0, TextReplySize, 0, 0, count);
    // count is clamped so that a negative or oversized count from the library cannot read past the
    // reply bytes.
    text = BytesToTextSkipZero(buffer, 0, std::clamp(count, 0, TextReplySize));
    CloseKeyPort();
}

void GetKeyText32(int keyClass, int key, QString &text)
{
    // The text is appended to, not cleared, and a failed open leaves it as it was.
    if (!OpenKeyPort())
        return;
    int result = 0;
    const QByteArray reply = getKeyExchange(keyClass, key, 32, TextWaitMs, TextReplySize, result);
    text += BytesToTextSkipZero(reply, 0, static_cast<int>(reply.size()));
    CloseKeyPort();
}

int GetKeyBytes(int keyClass, int key, QByteArray &buffer, int n)
{
    if (!OpenKeyPort())
        return 0;
    // A negative n reads nothing and cannot give a negative buffer size.
    const int size = std::max(n, 0);
    int result = 0;
    const QByteArray reply = getKeyExchange(keyClass, key, n, TextWaitMs, size, result);
    CloseKeyPort();
    // The buffer only grows, and bytes past those the reply fills keep their old values.
    if (buffer.size() < size)
        buffer.append(QByteArray(size - buffer.size(), '\0'));
    buffer.replace(0, reply.size(), reply);
    if (result != 0)
        return -1;
    // A short reply still lands in the buffer but reports 0: n 6 with 4 bytes back gives 0.
    return reply.size() == size ? n : 0;
}

int ReadPaperTypeKey(bool open, quint8 &value)
{
    // Cleared first so that "nothing came" reads as 0, which GetKeyByteEx alone would leave
    // unchanged.
    value = 0;
    if (open && !OpenKeyPort())
        return 0;
    // openAndClose is false here because the port was handled above or by the caller.
    const int result = GetKeyByteEx(PaperTypeClass, KeyId::PaperType, value, false);
    if (open)
        CloseKeyPort();
    return result;
}

int CmdGetKeyByte(int keyClass, int key, quint8 &value)
{
    return readKeyByte(keyClass, key, value);
}

int CmdGetKeyByteOpen(int keyClass, int key, quint8 &value)
{
    // On success the port stays open for further CmdGetKeyByte calls, and the caller closes it.
    if (!CmdOpenPort())
        return 0;
    return readKeyByte(keyClass, key, value);
}

int SetKeyByte(int keyClass, int key, quint8 value)
{
    return writePacket(BuildSetKeyPacket(keyClass, key, littleEndian(value, 1)));
}

int SetKeyWord(int keyClass, int key, qint16 value)
{
    return writePacket(BuildSetKeyPacket(keyClass, key, littleEndian(static_cast<quint16>(value), 2)));
}

// Signed values go as two's complement, so -1 is sent as FF FF FF FF.
int SetKeyLong(int keyClass, int key, qint32 value)
{
    return writePacket(BuildSetKeyPacket(keyClass, key, littleEndian(static_cast<quint32>(value), 4)));
}

int SetKeyText(int keyClass, int key, const QString &text, int length, bool lowerCase)
{
    // Letters are lowered before the ANSI conversion, so only ASCII A to Z change.
    const QByteArray bytes = ToAnsi(lowerCase ? LowerAsciiLetters(text) : text);
    // "abc" with length 4 sends a, b, c, 0 with n 4, and a length of 300 is clamped to 255.
    return writePacket(BuildSetKeyPacket(keyClass, key, fitted(bytes, std::clamp(length, 0, 255))));
}

int SetKeyBytes(int keyClass, int key, const QByteArray &bytes, int count)
{
    return writePacket(BuildSetKeyPacket(keyClass, key, fitted(bytes, std::clamp(count, 0, 255))));
}

void GetValText(const QString &name, QString &text)
{
    // The name is checked before anything opens, and one pair of enclosing quotes is allowed
    // because names carry their quotes. An empty name passes because CmdGetVal sends nothing for
    // it.
    if (!name.isEmpty() && !IsFrameTextSafe(name, true)) {
        LastLinkResult = LinkCode::BadArgument;
        ShowFrameTextRefused(name);
        return;
    }
    if (!OpenKeyPort())
        return;
    CmdGetVal(name, text);
    CloseKeyPort();
}

void KeyPacketHex(int keyClass, int key, QString &text)
{
    const QByteArray bytes = BuildGetKeyPacket(keyClass, key, 1);
    // The hex covers the whole packet, prefix included, built as a getkey request with n 1.
    text = BytesRangeToHex(bytes, 0, static_cast<int>(bytes.size()));
}
