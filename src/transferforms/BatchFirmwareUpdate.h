#pragma once

#include "NetworkDiscovery.h"

#include <QByteArray>
#include <QString>

#include <atomic>

// The batch firmware update over the network, without widgets: the scan's
// settings and rows, and one printer's update as a worker thread runs it.

// Settings of the scan in files/Option.ini, section [BatchUpdateDiscovery],
// with the keys and defaults of [Discovery] except Port=8089.
DiscoverySettings ReadBatchDiscoverySettings();

// The name a scan reply gives its printer: line 8; a reply of fewer lines
// has none there, so line 2, and without that the address.
QString BatchPrinterName(const DiscoveryReply &reply);

// What a worker tells about its printer. Called on the worker's thread; an
// implementation hands every change to the window's thread.
class BatchUpdateReport {
public:
    virtual ~BatchUpdateReport() = default;
    // The port did not open (the link's result).
    virtual void OpenFailed(int code) = 0;
    // The package starts to go out.
    virtual void Downloading() = 0;
    // A header was accepted or a payload piece sent.
    virtual void Progress(qint64 payloadPiecesSent) = 0;
    // The end, after the port was closed and the printer object destroyed.
    virtual void Finished(bool succeeded) = 0;
};

// Updates one printer at "NET,<address>" on the calling thread with a
// printer object of its own: do "dfu", then the package record by record
// (a header's status in one read after 100 ms, one piece per 10 ms), then
// the final status (up to 101 reads a second apart). stop is tested between
// pieces and between the final reads; a stopped update counts as failed.
bool UpdatePrinter(const QString &address, const QByteArray &package, const std::atomic<bool> &stop,
                   BatchUpdateReport &report);

// The model name of the workers' printer objects.
inline constexpr const char *BatchPrinterModel = "Jolm1";
