#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// The key packet layer: settings kept under numbered keys, read and written
// one at a time with binary packets through the link selector:
//   CommandPrefix, "getkey" or "setkey", CR LF, the class byte, the key id
//   (16 bits, low byte first), n, and for setkey the n value bytes.
// A getkey packet is 19 bytes; the printer answers with the n value bytes.
// Dialogs pass DebugModes.KeyClassDefault as the class of ordinary keys (0 in
// factory mode). Every library result goes to LastLinkResult. Nothing here
// writes a value anywhere but to the printer.

// Key ids, with the meaning the dialogs give them.
namespace KeyId {
inline constexpr int AssetId = 6;                  // text, read with length 32
inline constexpr int EthDhcp = 100;                // byte
inline constexpr int EthIp = 101;                  // 4 bytes
inline constexpr int EthMask = 102;                // 4 bytes
inline constexpr int EthGateway = 103;             // 4 bytes
inline constexpr int BtName = 104;                 // text, 12
inline constexpr int BtPin = 105;                  // text, written with 4, read with 6
inline constexpr int SimplePairing = 106;          // byte
inline constexpr int SerialBaud = 108;             // byte
inline constexpr int EthMac = 113;                 // 6 bytes
inline constexpr int StationIp = 129;              // 4 bytes
inline constexpr int StationSsid = 124;            // text, 32
inline constexpr int StationPassword = 125;        // text, 32
inline constexpr int StationMask = 134;            // 4 bytes
inline constexpr int StationGateway = 133;         // 4 bytes
inline constexpr int AccessPointGateway = 154;     // 4 bytes
inline constexpr int AccessPointMask = 155;        // 4 bytes
inline constexpr int AccessPointIp = 128;          // 4 bytes
inline constexpr int AccessPointPassword = 123;    // text, 32
inline constexpr int AccessPointSsid = 122;        // text, 32
inline constexpr int AccessPointNeedsPassword = 121; // byte
inline constexpr int WifiOn = 132;                 // byte
inline constexpr int WifiDhcp = 130;               // byte
inline constexpr int WifiMac = 147;                // 6 bytes, read only
inline constexpr int EthOn = 131;                  // byte
inline constexpr int WifiMode = 120;               // byte: 1 access point, 2 station
inline constexpr int DeviceId = 166;               // text, read with length 32
inline constexpr int PrintSpeed = 202;             // byte
inline constexpr int HeatFineTune = 240;           // byte
inline constexpr int Density = 203;                // byte
inline constexpr int Cutter = 213;                 // byte
inline constexpr int PaperType = 206;              // byte
inline constexpr int PrintStopPosition = 208;      // 2 bytes, signed, dots (mm x 8)
inline constexpr int PowerOnAutoPosition = 209;    // byte
inline constexpr int ReprintAfterError = 236;      // byte
inline constexpr int MinLearnPaperLength = 238;    // 2 bytes
inline constexpr int CoverCloseFeed = 215;         // byte read, 4 bytes written
inline constexpr int DisplayLanguage = 300;        // byte
inline constexpr int CodePage = 322;               // 2 bytes
inline constexpr int CommandSet = 312;             // byte: 4 TSPL, 5 CPCL, 7 ESC/POS
inline constexpr int Buzzer = 404;                 // byte
inline constexpr int EscOrTscCommandSet = 405;     // byte
inline constexpr int Backlight = 414;              // byte
inline constexpr int AntiStick = 416;              // byte
} // namespace KeyId

// The getval name the key dialogs read with GetValText.
inline constexpr const char *WifiVersionName = "\"wifi_version\"";

// Packets.
QByteArray BuildGetKeyPacket(int keyClass, int key, int n);
QByteArray BuildSetKeyPacket(int keyClass, int key, const QByteArray &value);

// Port handling. The open-port box as in the command channel.
bool OpenKeyPort();          // LinkPortOpen: true for 0 and 5
void CloseKeyPort();         // LinkPortClose, then LinkPrinterDestroy
bool OpenKeyPortAndDrain();  // OpenKeyPort, then one read of up to 512 bytes, dropped
bool OpenKeySession();       // CmdOpenSession
void CloseKeySession();      // CmdCloseSession
int SendDo(const QString &name); // CmdDo: open, do frame, close
int KeyReadDataEOF(char *buffer, int start, int maximum, int flag, int endByte, int &count);
void KeyEmptyHook();
// The bytes into the array from index 0, the rest of the array zero.
void CopyTextToBytes(const QByteArray &text, QByteArray &array);

// Getkey readers. "Opens and closes": OpenKeyPort before (a failed open
// returns 0 at once, nothing sent), CloseKeyPort after.
// n 1, opens and closes, 50 ms, 1 byte: 1 when a byte came (value set),
// -1 on a read error, else 0 (value unchanged).
int GetKeyByte(int keyClass, int key, quint8 &value);
int GetKeyByteEx(int keyClass, int key, quint8 &value, bool openAndClose);
// n 2, opens and closes, 50 ms: the count when bytes came (the value low byte
// first), -1 on a read error, else 0.
int GetKeyWord(int keyClass, int key, qint16 &value);
// n as given, opens and closes (text emptied first), 50 ms, up to 128 bytes
// to end of data: the reply's non-zero bytes.
void GetKeyText(int keyClass, int key, int n, QString &text);
// n 32, opens and closes, 60 ms, up to 128 bytes appended to the text.
void GetKeyText32(int keyClass, int key, QString &text);
// n given, opens and closes, 60 ms, n bytes into the buffer (made at least n
// bytes long): n when exactly n came, -1 on a read error, else 0.
int GetKeyBytes(int keyClass, int key, QByteArray &buffer, int n);
// Key 206, class 1, opening and closing only when asked; value 0 when nothing came.
int ReadPaperTypeKey(bool open, quint8 &value);
// n 1 on the open port, 50 ms: the count when a byte came, -1 on a read error, else 0.
int CmdGetKeyByte(int keyClass, int key, quint8 &value);
// As CmdGetKeyByte after CmdOpenPort (false gives 0); the port stays open.
int CmdGetKeyByteOpen(int keyClass, int key, quint8 &value);

// Setkey writers, on a port the caller opened: -1 when the write failed, else 0.
int SetKeyByte(int keyClass, int key, quint8 value);
int SetKeyWord(int keyClass, int key, qint16 value);
int SetKeyLong(int keyClass, int key, qint32 value);
// The text's ANSI bytes (A to Z lowered first when asked), cut or padded with
// zero bytes to the declared length (0-255).
int SetKeyText(int keyClass, int key, const QString &text, int length, bool lowerCase);
// The first count bytes (0-255), zero bytes where the array is shorter.
int SetKeyBytes(int keyClass, int key, const QByteArray &bytes, int count);

// OpenKeyPort (a failed open leaves the text untouched), getval of the name
// (nothing sent when empty), 100 ms, up to 512 bytes, CloseKeyPort.
void GetValText(const QString &name, QString &text);

// The getkey packet with n 1 as hex text: " 1B 1C 26 ..." (a blank before
// each two-digit group).
void KeyPacketHex(int keyClass, int key, QString &text);
