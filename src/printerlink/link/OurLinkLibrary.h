#pragma once

#include "LinkSettings.h"
#include "LinkTransport.h"
#include "PortString.h"
#include "PrinterLinkLibrary.h"

#include <QByteArray>

#include <memory>
#include <mutex>
#include <unordered_map>

// Our printer-link library: one implementation for the three printer
// languages, over real transports (TCP, serial, parallel, USB). Each instance
// has its own registry of printer objects; handles are unique across all
// instances. Safe to use from several threads; one object serves one call at
// a time. A device is open on at most one object of an instance: opening it
// on another object closes it on the first, so an object that its caller
// replaced without destroying it cannot keep a port blocked.
class OurLinkLibrary : public PrinterLinkLibrary {
public:
    int PrinterCreator(LinkHandle &handle, const QString &modelName) override;
    int PrinterDestroy(LinkHandle &handle) override;
    int PortOpen(LinkHandle handle, const QString &portString) override;
    int PortClose(LinkHandle handle) override;
    int WriteData(LinkHandle handle, const char *buffer, int length) override;
    int ReadData(LinkHandle handle, char *buffer, int length, int &count) override;
    int ReadDataEOF(LinkHandle handle, char *buffer, int start, int maximum, int flag, int endByte,
                    int &count) override;
    int GetVidPid(char *buffer) override;

private:
    struct PrinterObject {
        std::mutex mutex;
        QString portString; // of the open port; empty when none is open
        PortSpec port;      // the open port, taken apart
        std::unique_ptr<LinkTransport> transport;
        QByteArray received; // arrived, not yet read
        LinkSettings settings; // taken when the port was opened
    };

    std::shared_ptr<PrinterObject> find(LinkHandle handle);
    // Closes the device on every other object that holds it open.
    void takeOver(const PortSpec &port, const PrinterObject *newHolder);
    static void closePort(PrinterObject &object);
    // Collects what has arrived, waiting the idle time only when nothing has.
    static int collect(PrinterObject &object);

    std::mutex registryMutex_;
    // Objects stay registered for the whole run: a destroyed object keeps its
    // handle usable (an object costs a few hundred bytes).
    std::unordered_map<LinkHandle, std::shared_ptr<PrinterObject>> objects_;
};
