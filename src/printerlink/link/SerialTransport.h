#pragma once

#include "LinkTransport.h"

#include <QObject>
#include <QString>
#include <QThread>

#include <functional>
#include <memory>

class QSerialPort;

// "COM<n>,BAUDRATE_<baud>": a serial device through QSerialPort, 8 data bits,
// no parity, one stop bit, no flow control. The port lives on a thread of its
// own, so any thread may use the printer object (the transfer threads write on
// the object the user-interface thread opened).
class SerialTransport : public LinkTransport {
public:
    static std::unique_ptr<LinkTransport> Open(const QString &device, int baudRate, int &result);
    ~SerialTransport() override;

    int Write(const char *data, qint64 length, int timeoutMs) override;
    int Receive(QByteArray &received, int waitMs) override;
    bool IsUsable() override;

private:
    SerialTransport();
    // Runs the action on the port's thread and waits for it.
    void onPortThread(const std::function<void()> &action);
    int openPort(const QString &device, int baudRate);
    int drain(int timeoutMs);

    QThread thread_;
    QObject *context_ = nullptr; // lives on thread_
    QSerialPort *port_ = nullptr; // created, used and deleted on thread_
    bool gone_ = false;
};
