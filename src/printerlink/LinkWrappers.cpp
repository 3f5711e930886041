/*
 * Wraps the TSPL, CPCL and ESC/POS printer-link libraries. Each library has one global printer
 * handle that is created, opened, written, read and destroyed through wrappers under a shared
 * recursive lock, while the ByHandle TSPL wrappers act on a handle the caller owns, without the
 * lock or global state. The selector functions read CurrentPrinter.CurrentProtocolType on every
 * call and forward to one family's wrappers. The TSPL family also remembers the serial port string
 * and handle it left open, so a repeated open skips the library, and every close or destroy of the
 * global TSPL object clears that memory.
 */
#include "LinkWrappers.h"

#include "CurrentPrinter.h"
#include "LinkResults.h"
#include "Waits.h"

#include <algorithm>
#include <mutex>

// Zero stands for no object: the global open wrappers return the no-printer code for it without
// calling the library.
LinkHandle TsplPrinterHandle = 0;
LinkHandle CpclPrinterHandle = 0;
LinkHandle EscPrinterHandle = 0;
// 1 only after a successful serial TsplPortOpen, and only while keptOpenPort and keptOpenHandle
// describe that port; TsplPortOpen, TsplPortClose and TsplPrinterDestroy clear it.
int ComPortOpenFlag = 0;
// Here only LinkWriteBytes and LinkReadBytes write LastLinkResult; nothing in this file writes
// LastTsplResult.
int LastLinkResult = 0;
int LastTsplResult = 0;

namespace {
// One lock serialises the global-object wrappers: a transfer thread writes
// packets on the global TSPL object while the user-interface thread may
// close or replace it. Recursive, since the selector calls the wrappers.
std::recursive_mutex &wrapperLock()
{
    // A function-local static is constructed on first use, so the lock exists even for calls made
    // before other statics are set up.
    static std::recursive_mutex lock;
    return lock;
}
using WrapperGuard = std::lock_guard<std::recursive_mutex>;

// The serial port behind ComPortOpenFlag: "already open" holds only for the
// same port string on the same printer object, or bytes would go to another
// printer (or to an object that holds no port).
QString keptOpenPort;
// Compared with TsplPrinterHandle, so a port opened by an object that has since been replaced no
// longer counts as open.
LinkHandle keptOpenHandle = 0;

PrinterLinkLibrary &tspl()
{
    return LinkLibrary(LinkLanguage::Tspl);
}

PrinterLinkLibrary &cpcl()
{
    return LinkLibrary(LinkLanguage::Cpcl);
}

PrinterLinkLibrary &esc()
{
    return LinkLibrary(LinkLanguage::Esc);
}

bool isSerialPort(const QString &portString)
{
    // The test is case-sensitive: a string such as "com3" is not treated as serial and never takes
    // the kept-open shortcut.
    return portString.contains("COM");
}

void forgetKeptOpenPort()
{
    ComPortOpenFlag = 0;
    keptOpenPort.clear();
    keptOpenHandle = 0;
}

// A new global object replaces the one before it: the old one is released
// with its connection, or its port would stay held (a serial port blocked,
// a printer that serves one connection at a time not answering the new one).
void releasePreviousTsplObject()
{
    // TsplPrinterDestroy also clears the kept-open serial port; because the lock is recursive, it
    // can run inside TsplPrinterCreate, which already holds the lock.
    if (TsplPrinterHandle != 0)
        TsplPrinterDestroy();
}

void releasePreviousCpclObject()
{
    if (CpclPrinterHandle != 0)
        CpclPrinterDestroy();
}

void releasePreviousEscObject()
{
    if (EscPrinterHandle != 0)
        EscPrinterDestroy();
}

enum class Selected { Esc, Cpcl, Tspl };

Selected selected()
{
    // This is read on every selector call, so changing CurrentProtocolType between calls sends the
    // next call to another family's object, and the previous family's object and port are left as
    // they are.
    switch (CurrentPrinter.CurrentProtocolType) {
    case 0:
        return Selected::Esc;
    case 3:
        return Selected::Cpcl;
    default:
        return Selected::Tspl;
    }
}
} // namespace

// Global TSPL object.

int TsplPrinterCreate(const QString &modelName)
{
    WrapperGuard guard(wrapperLock());
    releasePreviousTsplObject();
    // Set to zero before the library fills it through the reference, so PrinterCreator is never
    // handed the destroyed object's handle.
    TsplPrinterHandle = 0;
    return tspl().PrinterCreator(TsplPrinterHandle, modelName);
}

LinkHandle TsplGetHandle()
{
    WrapperGuard guard(wrapperLock());
    return TsplPrinterHandle;
}

int TsplPrinterDestroy()
{
    WrapperGuard guard(wrapperLock());
    forgetKeptOpenPort(); // destroying closes the object's port
    return tspl().PrinterDestroy(TsplPrinterHandle);
}

int TsplPortOpen(const QString &portString)
{
    WrapperGuard guard(wrapperLock());
    const bool serial = isSerialPort(portString);
    // After TsplPortOpen("COM3") succeeds, a second TsplPortOpen("COM3") on the same object
    // returns 0 without a library call; "COM4", or "COM3" after TsplPrinterCreate made a new
    // object, goes to the library.
    if (serial && ComPortOpenFlag != 0 && portString == keptOpenPort && TsplPrinterHandle == keptOpenHandle)
        return 0;

    // Without an object the library is not called and this no-printer code is returned.
    int result = TsplNoPrinterCode;
    if (TsplPrinterHandle != 0) {
        result = tspl().PortOpen(TsplPrinterHandle, portString);
        // The library reports that the object holds another port. TsplPortClose closes it and
        // clears the kept-open memory, then exactly one more open is made and its result is
        // returned, whatever it is.
        if (result == LinkCode::OtherPortOpen) {
            TsplPortClose();
            result = tspl().PortOpen(TsplPrinterHandle, portString);
        }
    }
    if (serial) {
        // Every serial attempt forgets the previous port first, so a failed open never leaves the
        // flag set for an earlier port.
        forgetKeptOpenPort();
        if (result == 0) {
            ComPortOpenFlag = 1;
            keptOpenPort = portString;
            keptOpenHandle = TsplPrinterHandle;
        }
    }
    return result;
}

int TsplPortClose()
{
    WrapperGuard guard(wrapperLock());
    // Whatever port the object held is closed now, so no port stays kept open.
    forgetKeptOpenPort();
    return tspl().PortClose(TsplPrinterHandle);
}

// The port string is ignored; the call closes whatever port the global object holds.
int TsplPortCloseFor(const QString &)
{
    return TsplPortClose();
}

int TsplWriteData(const char *buffer, int length)
{
    WrapperGuard guard(wrapperLock());
    return tspl().WriteData(TsplPrinterHandle, buffer, length);
}

int TsplReadData(char *buffer, int length, int &count)
{
    WrapperGuard guard(wrapperLock());
    return tspl().ReadData(TsplPrinterHandle, buffer, length, count);
}

int TsplReadDataEOF(char *buffer, int start, int maximum, int flag, int endByte, int &count)
{
    WrapperGuard guard(wrapperLock());
    return tspl().ReadDataEOF(TsplPrinterHandle, buffer, start, maximum, flag, endByte, count);
}

int TsplReadDataRetry(char *buffer, int length, int &count, int pauseMs, int tries)
{
    // This function takes no lock itself: each TsplReadData locks for one read only, so other
    // threads can use the global object during the pauses. With tries at zero or below, no read
    // happens and both count and the result are 0.
    int total = 0;
    int result = 0;
    for (int attempt = 0; attempt < tries; ++attempt) {
        // Each read asks only for what is missing, so bytes beyond the
        // caller's buffer stay with the library for the next read.
        int received = 0;
        result = TsplReadData(buffer + total, length - total, received);
        // Clamped so that a negative count, or one larger than requested, cannot move total
        // outside 0..length. Example: with length 256, a first read of 200 makes the second read
        // ask for 56 bytes at buffer+200.
        total += std::clamp(received, 0, length - total);
        if (total >= length)
            break;
        // No pause follows the last try, so the call returns as soon as the tries are used up.
        if (attempt + 1 < tries)
            SleepMs(pauseMs);
    }
    count = total;
    return result;
}

int TsplGetVidPid(QString &text)
{
    WrapperGuard guard(wrapperLock());
    // Zero-filled so that bytes the library does not write are skipped below.
    char buffer[VidPidBufferSize] = {};
    const int result = tspl().GetVidPid(buffer);
    // Cleared before the result is checked, so a failure returns empty text.
    text.clear();
    if (result != 0)
        return result;
    // Each non-zero byte is appended as the character of its unsigned value; zero bytes are
    // skipped wherever they fall, not only at the end.
    for (char byte : buffer)
        if (byte != 0)
            text += QChar(static_cast<uchar>(byte));
    return result;
}

// Caller-held TSPL objects.

int TsplPrinterCreateByHandle(LinkHandle &handle, const QString &modelName)
{
    // No lock and no release of an earlier object: the caller owns handle and destroys it with
    // TsplPrinterDestroyByHandle.
    return tspl().PrinterCreator(handle, modelName);
}

int TsplCreateHook()
{
    // Does nothing and always returns 1.
    return 1;
}

int TsplPrinterDestroyByHandle(LinkHandle handle)
{
    return tspl().PrinterDestroy(handle);
}

int TsplPortOpenByHandle(LinkHandle handle, const QString &portString)
{
    // Same zero check and single close-and-retry as TsplPortOpen, but without the lock or the
    // kept-open memory.
    if (handle == 0)
        return TsplNoPrinterCode;
    int result = tspl().PortOpen(handle, portString);
    if (result == LinkCode::OtherPortOpen) {
        tspl().PortClose(handle);
        result = tspl().PortOpen(handle, portString);
    }
    return result;
}

int TsplPortCloseByHandle(LinkHandle handle)
{
    return tspl().PortClose(handle);
}

int TsplWriteDataByHandle(LinkHandle handle, const char *buffer, int length)
{
    return tspl().WriteData(handle, buffer, length);
}

int TsplReadDataByHandle(LinkHandle handle, char *buffer, int length, int &count)
{
    return tspl().ReadData(handle, buffer, length, count);
}

// Global CPCL object.

int CpclPrinterCreate(const QString &modelName)
{
    WrapperGuard guard(wrapperLock());
    releasePreviousCpclObject();
    CpclPrinterHandle = 0;
    return cpcl().PrinterCreator(CpclPrinterHandle, modelName);
}

LinkHandle CpclGetHandle()
{
    WrapperGuard guard(wrapperLock());
    return CpclPrinterHandle;
}

int CpclPrinterDestroy()
{
    WrapperGuard guard(wrapperLock());
    return cpcl().PrinterDestroy(CpclPrinterHandle);
}

int CpclPortOpen(const QString &portString)
{
    WrapperGuard guard(wrapperLock());
    // Unlike TsplPortOpen, there is no close-and-retry on OtherPortOpen and no kept-open memory;
    // the library's result is returned unchanged.
    if (CpclPrinterHandle == 0)
        return CpclNoPrinterCode;
    return cpcl().PortOpen(CpclPrinterHandle, portString);
}

int CpclPortClose()
{
    WrapperGuard guard(wrapperLock());
    return cpcl().PortClose(CpclPrinterHandle);
}

int CpclWriteData(const char *buffer, int length)
{
    WrapperGuard guard(wrapperLock());
    return cpcl().WriteData(CpclPrinterHandle, buffer, length);
}

int CpclReadData(char *buffer, int length, int &count)
{
    WrapperGuard guard(wrapperLock());
    return cpcl().ReadData(CpclPrinterHandle, buffer, length, count);
}

int CpclReadDataEOF(char *buffer, int start, int maximum, int flag, int endByte, int &count)
{
    WrapperGuard guard(wrapperLock());
    return cpcl().ReadDataEOF(CpclPrinterHandle, buffer, start, maximum, flag, endByte, count);
}

// Global ESC/POS object.

int EscPrinterCreate(const QString &modelName)
{
    WrapperGuard guard(wrapperLock());
    releasePreviousEscObject();
    EscPrinterHandle = 0;
    return esc().PrinterCreator(EscPrinterHandle, modelName);
}

LinkHandle EscGetHandle()
{
    WrapperGuard guard(wrapperLock());
    return EscPrinterHandle;
}

int EscPrinterDestroy()
{
    WrapperGuard guard(wrapperLock());
    return esc().PrinterDestroy(EscPrinterHandle);
}

int EscPortOpen(const QString &portString)
{
    WrapperGuard guard(wrapperLock());
    // Like CpclPortOpen: no retry and no kept-open memory.
    if (EscPrinterHandle == 0)
        return EscNoPrinterCode;
    return esc().PortOpen(EscPrinterHandle, portString);
}

int EscPortClose()
{
    WrapperGuard guard(wrapperLock());
    return esc().PortClose(EscPrinterHandle);
}

int EscWriteData(const char *buffer, int length)
{
    WrapperGuard guard(wrapperLock());
    return esc().WriteData(EscPrinterHandle, buffer, length);
}

int EscReadData(char *buffer, int length, int &count)
{
    WrapperGuard guard(wrapperLock());
    return esc().ReadData(EscPrinterHandle, buffer, length, count);
}

int EscReadDataEOF(char *buffer, int start, int maximum, int flag, int endByte, int &count)
{
    WrapperGuard guard(wrapperLock());
    return esc().ReadDataEOF(EscPrinterHandle, buffer, start, maximum, flag, endByte, count);
}

// Selector.

int LinkPrinterCreate(const QString &modelName)
{
    switch (selected()) {
    case Selected::Esc: return EscPrinterCreate(modelName);
    case Selected::Cpcl: return CpclPrinterCreate(modelName);
    case Selected::Tspl: return TsplPrinterCreate(modelName);
    }
    // Reached only with a Selected value outside the three cases, which yields the no-printer
    // code.
    return TsplNoPrinterCode;
}

LinkHandle LinkGetHandle()
{
    switch (selected()) {
    case Selected::Esc: return EscGetHandle();
    case Selected::Cpcl: return CpclGetHandle();
    case Selected::Tspl: return TsplGetHandle();
    }
    return 0;
}

int LinkPrinterDestroy()
{
    switch (selected()) {
    case Selected::Esc: return EscPrinterDestroy();
    case Selected::Cpcl: return CpclPrinterDestroy();
    case Selected::Tspl: return TsplPrinterDestroy();
    }
    return TsplNoPrinterCode;
}

int LinkPortOpen(const QString &portString)
{
    switch (selected()) {
    case Selected::Esc: return EscPortOpen(portString);
    case Selected::Cpcl: return CpclPortOpen(portString);
    case Selected::Tspl: return TsplPortOpen(portString);
    }
    return TsplNoPrinterCode;
}

int LinkPortClose()
{
    switch (selected()) {
    case Selected::Esc: return EscPortClose();
    case Selected::Cpcl: return CpclPortClose();
    case Selected::Tspl: return TsplPortClose();
    }
    return TsplNoPrinterCode;
}

int LinkWriteData(const char *buffer, int length)
{
    switch (selected()) {
    case Selected::Esc: return EscWriteData(buffer, length);
    case Selected::Cpcl: return CpclWriteData(buffer, length);
    case Selected::Tspl: return TsplWriteData(buffer, length);
    }
    return TsplNoPrinterCode;
}

int LinkReadData(char *buffer, int length, int &count)
{
    switch (selected()) {
    case Selected::Esc: return EscReadData(buffer, length, count);
    case Selected::Cpcl: return CpclReadData(buffer, length, count);
    case Selected::Tspl: return TsplReadData(buffer, length, count);
    }
    return TsplNoPrinterCode;
}

int LinkWriteBytes(const QByteArray &bytes)
{
    // Every call overwrites LastLinkResult, so it holds only the most recent write or read.
    LastLinkResult = LinkWriteData(bytes.constData(), static_cast<int>(bytes.size()));
    return LastLinkResult;
}

QByteArray LinkReadBytes(int size, int &result)
{
    // A negative size gives an empty buffer instead of a negative allocation.
    QByteArray buffer(std::max(size, 0), '\0');
    int count = 0;
    result = LinkReadData(buffer.data(), static_cast<int>(buffer.size()), count);
    LastLinkResult = result;
    // Cut to the count the library reports, clamped to the buffer, so a count that is negative or
    // too large cannot break the truncation. Example: size 64 and count 10 return 10 bytes.
    buffer.truncate(std::clamp(count, 0, static_cast<int>(buffer.size())));
    return buffer;
}

int LinkReadDataEOF(char *buffer, int start, int maximum, int flag, int endByte, int &count)
{
    switch (selected()) {
    case Selected::Esc: return EscReadDataEOF(buffer, start, maximum, flag, endByte, count);
    case Selected::Cpcl: return CpclReadDataEOF(buffer, start, maximum, flag, endByte, count);
    case Selected::Tspl: return TsplReadDataEOF(buffer, start, maximum, flag, endByte, count);
    }
    return TsplNoPrinterCode;
}

// Forwarders.

LinkHandle GetPrinterHandle()
{
    // These forwarders go through the selector, so they also follow CurrentProtocolType.
    return LinkGetHandle();
}

int WritePrinterData(const char *buffer, int length)
{
    return LinkWriteData(buffer, length);
}

int ReadPrinterData(char *buffer, int length, int &count)
{
    return LinkReadData(buffer, length, count);
}
