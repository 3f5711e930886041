#pragma once

#include "LinkResults.h"
#include "PrinterLinkLibrary.h"

#include <QByteArray>
#include <QString>

// The thin layer over the three printer-link libraries: one global printer
// object per library with a wrapper per entry, TSPL wrappers on a printer
// object the caller holds (for worker threads), and the selector that
// forwards to the library of CurrentProtocolType (0 ESC/POS, 3 CPCL, any
// other value TSPL). No wrapper shows a message or writes the log; only
// TsplReadDataRetry waits. Results are the library's, unchanged, unless said.
// The wrappers of the global objects are serialised by one lock, so a
// transfer thread may use them beside the user-interface thread; the retry
// read holds it per read, never across its pauses.

extern LinkHandle TsplPrinterHandle;
extern LinkHandle CpclPrinterHandle;
extern LinkHandle EscPrinterHandle;

// What an open gives, without calling the library, when there is no object.
constexpr int TsplNoPrinterCode = LinkCode::NoPrinterObject;
constexpr int CpclNoPrinterCode = LinkCode::NoPrinterObject;
constexpr int EscNoPrinterCode = LinkCode::NoPrinterObject;

// Set while TsplPortOpen holds a serial port open (see TsplPortOpen).
extern int ComPortOpenFlag;
// Last library results kept by the command channel, key layer and parameter
// block routines; the wrappers never write them.
extern int LastLinkResult;
extern int LastTsplResult;

// Global TSPL object.
int TsplPrinterCreate(const QString &modelName);
LinkHandle TsplGetHandle();
int TsplPrinterDestroy();
// A serial port string that the global object already holds open (same
// string, same object) gives 0 without a library call; a null handle gives
// -6; a result of 5 is answered by one close and one more open.
int TsplPortOpen(const QString &portString);
int TsplPortClose();
// The connection test closes a port that is not yet the current one.
int TsplPortCloseFor(const QString &portString);
int TsplWriteData(const char *buffer, int length);
int TsplReadData(char *buffer, int length, int &count);
int TsplReadDataEOF(char *buffer, int start, int maximum, int flag, int endByte, int &count);
// Up to tries reads until length bytes have come, pausing between reads;
// count is the total. The result of the last read.
int TsplReadDataRetry(char *buffer, int length, int &count, int pauseMs, int tries);
// The USB printer's "VID_xxxx&PID_xxxx"; empty text on failure.
int TsplGetVidPid(QString &text);

// Caller-held TSPL objects: no keep-open flag, no global state.
int TsplPrinterCreateByHandle(LinkHandle &handle, const QString &modelName);
int TsplCreateHook();
int TsplPrinterDestroyByHandle(LinkHandle handle);
int TsplPortOpenByHandle(LinkHandle handle, const QString &portString);
int TsplPortCloseByHandle(LinkHandle handle);
int TsplWriteDataByHandle(LinkHandle handle, const char *buffer, int length);
int TsplReadDataByHandle(LinkHandle handle, char *buffer, int length, int &count);

// Global CPCL object.
int CpclPrinterCreate(const QString &modelName);
LinkHandle CpclGetHandle();
int CpclPrinterDestroy();
int CpclPortOpen(const QString &portString);
int CpclPortClose();
int CpclWriteData(const char *buffer, int length);
int CpclReadData(char *buffer, int length, int &count);
int CpclReadDataEOF(char *buffer, int start, int maximum, int flag, int endByte, int &count);

// Global ESC/POS object.
int EscPrinterCreate(const QString &modelName);
LinkHandle EscGetHandle();
int EscPrinterDestroy();
int EscPortOpen(const QString &portString);
int EscPortClose();
int EscWriteData(const char *buffer, int length);
int EscReadData(char *buffer, int length, int &count);
int EscReadDataEOF(char *buffer, int start, int maximum, int flag, int endByte, int &count);

// Selector.
int LinkPrinterCreate(const QString &modelName);
LinkHandle LinkGetHandle();
int LinkPrinterDestroy();
int LinkPortOpen(const QString &portString);
int LinkPortClose();
int LinkWriteData(const char *buffer, int length);
int LinkReadData(char *buffer, int length, int &count);
int LinkReadDataEOF(char *buffer, int start, int maximum, int flag, int endByte, int &count);
// Byte-array forms of the selector's write and read for the protocol layers;
// both keep the result in LastLinkResult. The read gives what came, at most size bytes.
int LinkWriteBytes(const QByteArray &bytes);
QByteArray LinkReadBytes(int size, int &result);

// Forwarders of the main window and the printer-information dialog.
LinkHandle GetPrinterHandle();
int WritePrinterData(const char *buffer, int length);
int ReadPrinterData(char *buffer, int length, int &count);
