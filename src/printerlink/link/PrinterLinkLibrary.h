#pragma once

#include <QString>
#include <QtGlobal>

// A printer object of a link library is known by its handle: an id in the
// library's registry, never a pointer, so a stale handle cannot reach freed
// memory. 0 stands for "no printer object".
using LinkHandle = quintptr;

// Size of the buffer GetVidPid fills.
constexpr int VidPidBufferSize = 64;

// The entries of a printer-link library, one per printer language. Results
// are LinkCode values (LinkResults.h), 0 for success.
class PrinterLinkLibrary {
public:
    virtual ~PrinterLinkLibrary() = default;

    // Makes a printer object for any model name (the empty one included) and
    // puts its handle into the variable.
    virtual int PrinterCreator(LinkHandle &handle, const QString &modelName) = 0;
    // Closes the object's port. The handle stays usable: callers go on using
    // it after a one-shot exchange destroyed the object.
    virtual int PrinterDestroy(LinkHandle &handle) = 0;
    // 0 when the port of the port string is open for this object (also when
    // it already was); 5 when the object holds another port open.
    virtual int PortOpen(LinkHandle handle, const QString &portString) = 0;
    virtual int PortClose(LinkHandle handle) = 0;
    // 0 only when every byte has left.
    virtual int WriteData(LinkHandle handle, const char *buffer, int length) = 0;
    // Returns promptly with what has arrived (at most length bytes), waiting
    // only a short idle time for a first byte; count 0 is success.
    virtual int ReadData(LinkHandle handle, char *buffer, int length, int &count) = 0;
    // Like ReadData into buffer + start, at most maximum bytes, ending after
    // the end byte when it is not 0. The flag is not used.
    virtual int ReadDataEOF(LinkHandle handle, char *buffer, int start, int maximum, int flag, int endByte,
                            int &count) = 0;
    // "VID_xxxx&PID_xxxx" of the connected USB printer into a buffer of
    // VidPidBufferSize bytes, zero-terminated.
    virtual int GetVidPid(char *buffer) = 0;
};

// The library of each printer language: TSPL (label printers), CPCL (mobile
// printers), ESC/POS (receipt printers).
enum class LinkLanguage { Tspl, Cpcl, Esc };

// Our own library unless a test installed another.
PrinterLinkLibrary &LinkLibrary(LinkLanguage language);
// Installs a library for one language (not owned); nullptr restores our own.
void InstallLinkLibrary(LinkLanguage language, PrinterLinkLibrary *library);
