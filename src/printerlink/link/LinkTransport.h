#pragma once

#include <QByteArray>
#include <QtGlobal>

// One open port of a printer object. Time-outs are real time: they bound
// waits for a device, not the program's fixed waits.
class LinkTransport {
public:
    virtual ~LinkTransport() = default;
    // Sends every byte. LinkCode::Ok only when all have left (a serial port:
    // drained); WriteFailed when no byte could leave for timeoutMs.
    virtual int Write(const char *data, qint64 length, int timeoutMs) = 0;
    // Appends what has arrived to received, waiting at most waitMs for a
    // first byte (0: no wait). Ok also when nothing came; ReadFailed when the
    // peer closed or the device is gone and nothing came.
    virtual int Receive(QByteArray &received, int waitMs) = 0;
    // False once the peer has closed or the device is gone.
    virtual bool IsUsable() = 0;
};
