#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// The 256-byte parameter block of the label printers and the other fixed
// exchanges of the TSPL protocol routines. Apart from the two noted, they use
// the TSPL wrappers directly, whatever the protocol type, and keep every
// library result in LastTsplResult.
//
// Block: byte 0 is 'x' (0x78); bytes 1-253 are the settings; bytes 254-255
// the 16-bit sum of bytes 0-253, low byte first.

inline constexpr int ParamBlockSize = 256;
inline constexpr char ParamBlockMark = 0x78;

// The read and write commands of a protocol type: 1 (TSPL) "ZZZCR" LF and
// "ZZZCW ", any other DC2 'b' and DC2 'c'.
QByteArray ParamBlockReadCommand(int protocolType);
QByteArray ParamBlockWriteCommand(int protocolType);
// Puts the sum of bytes 0-253 into bytes 254-255 of a 256-byte block.
void StampParamBlockSum(QByteArray &block);

// Opens, asks for the block, closes. result is "OK" or the common text
// _Err_OpenPort, _Err_WriteData, _Err_ReadData (byte 0 is not 'x') or
// _Err_CheckSum (the sum does not match, or the block came short). The
// caller's block changes only on "OK". No box. The waits of the read and
// the write keep the calling thread's events running.
void ReadParamBlock(QByteArray &block, QString &result);

// Opens, sends the write command, 20 ms, the 256 bytes with their sum made
// afresh, closes. A printer that dropped the link after the command gets no
// block and the result is false. A failed open shows the box
// "code:_Err_OpenPort text". A
// block that is not 256 bytes or does not begin with 'x' was never read from
// a printer: it is refused with false and nothing is opened or sent.
bool WriteParamBlock(const QByteArray &block);

// The printer's protocol type, on a port the caller opened: by the model
// lists, the ppl variable or the 1B 1B 08 query (0 when no answer).
int QueryProtocolType();
// Whether the model's protocol type is asked of the printer ([ParameterSet]
// HaveTwoProtocol); any other model takes it from the protocol model lists.
bool ModelAsksPrinterProtocol(const QString &model);
// QueryProtocolType, telling an answer from silence: false when the printer
// was asked and sent nothing within the wait (type then holds what
// QueryProtocolType gives for that).
bool QueryPrinterProtocolType(int &type);
// 3 "CPCL", 1 "TSPL", 0 "ESC", 4 "ZPL", any other value its decimal text.
void ProtocolTypeName(int protocolType, QString &text);

// Opens, sends "ZZZGETVERSION" CR LF, 100 ms, reads one byte, closes. False
// for a printer that answers and after a failed open (box "code:text"); for a
// read that fails, true when a dotted component of the version exceeds the
// byte at its place, or the version has three components.
bool CheckFirmwareVersion(const QString &version);

// "ZZZFRONT" CR LF through the link selector on the caller's open port;
// value is set to 0, the write result not looked at; returns 0.
int SendFrontLearn(quint8 &value, quint8 unused);

// Whether the TSPL library takes the model that the map file gives Sak3:
// true without such an entry or when a printer object was created (and
// destroyed again); false with the error text "TSPL ERR(CRT ERR)".
bool CheckLabelSdk(QString &errorText);
