/*
 * Runs a QSerialPort on a private thread so that any thread can use it. Every call hands its work
 * to that thread through onPortThread and blocks until the work is done. A write counts as done
 * only when QSerialPort's buffer and then the driver's output queue are both empty. gone_ records
 * a device that vanished; once it is set, every write fails and every receive that brings nothing
 * fails.
 */
#include "SerialTransport.h"

#include "LinkResults.h"

#include <QElapsedTimer>
#include <QSerialPort>

#include <cerrno>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {
// The driver gives no event when its output queue empties: look this often.
constexpr int DrainPollMs = 2;

// A device that went away (unplugged, or the other end of a pseudo-terminal
// closed) hangs up its descriptor.
bool hasHungUp(int fd)
{
    pollfd polled{fd, POLLIN, 0};
    // A zero timeout only looks at the descriptor and never waits.
    return poll(&polled, 1, 0) > 0 && (polled.revents & (POLLHUP | POLLERR | POLLNVAL));
}
} // namespace

SerialTransport::SerialTransport()
{
    context_ = new QObject;
    // context_ is the target of every invokeMethod, so its thread affinity decides where each
    // action runs.
    context_->moveToThread(&thread_);
    thread_.start();
}

SerialTransport::~SerialTransport()
{
    onPortThread([this] {
        delete port_;
        port_ = nullptr;
    });
    thread_.quit();
    thread_.wait();
    delete context_; // its thread has ended: nothing else can reach it
}

void SerialTransport::onPortThread(const std::function<void()> &action)
{
    // The caller blocks until the action has run on thread_. Calling this from thread_ itself
    // would deadlock, as with any blocking queued invocation.
    QMetaObject::invokeMethod(context_, action, Qt::BlockingQueuedConnection);
}

std::unique_ptr<LinkTransport> SerialTransport::Open(const QString &device, int baudRate, int &result)
{
    std::unique_ptr<SerialTransport> transport(new SerialTransport);
    // On failure the transport is destroyed on return, and its destructor deletes a port_ that is
    // already null.
    transport->onPortThread([&] { result = transport->openPort(device, baudRate); });
    if (result != LinkCode::Ok)
        return nullptr;
    return transport;
}

int SerialTransport::openPort(const QString &device, int baudRate)
{
    port_ = new QSerialPort;
    port_->setPortName(device);
    // If any step fails, control falls through; the port is deleted, which also closes it if it
    // had opened.
    if (port_->open(QIODevice::ReadWrite) && port_->setBaudRate(baudRate) &&
        port_->setDataBits(QSerialPort::Data8) && port_->setParity(QSerialPort::NoParity) &&
        port_->setStopBits(QSerialPort::OneStop) && port_->setFlowControl(QSerialPort::NoFlowControl))
        return LinkCode::Ok;

    const QSerialPort::SerialPortError error = port_->error();
    delete port_;
    port_ = nullptr;
    switch (error) {
    case QSerialPort::DeviceNotFoundError:
        return LinkCode::NotFound;
    case QSerialPort::PermissionError:
        // Qt reports a missing permission and a device held by another
        // program alike; the file's access rights tell them apart.
        if (access(device.toLocal8Bit().constData(), R_OK | W_OK) != 0 && errno == EACCES)
            return LinkCode::PermissionDenied;
        return LinkCode::PortBusy;
    case QSerialPort::OpenError:
        return LinkCode::PortBusy;
    case QSerialPort::UnsupportedOperationError:
        return LinkCode::TransportUnavailable; // not a serial device, or a baud rate it cannot take
    default:
        return LinkCode::NotFound;
    }
}

int SerialTransport::Write(const char *data, qint64 length, int timeoutMs)
{
    int result = LinkCode::Ok;
    onPortThread([&] {
        if (gone_ || port_->write(data, length) != length) {
            result = LinkCode::WriteFailed;
            return;
        }
        // write only queues bytes inside QSerialPort. This loop pushes them to the driver, and
        // each wait is bounded by timeoutMs.
        while (port_->bytesToWrite() > 0) {
            if (!port_->waitForBytesWritten(timeoutMs)) {
                gone_ = port_->error() == QSerialPort::ResourceError || hasHungUp(port_->handle());
                // The queued bytes and the error state are dropped so that the next Write starts
                // fresh.
                port_->clear(QSerialPort::Output);
                port_->clearError();
                result = LinkCode::WriteFailed;
                return;
            }
        }
        result = drain(timeoutMs);
    });
    return result;
}

int SerialTransport::drain(int timeoutMs)
{
    QElapsedTimer sinceProgress;
    sinceProgress.start();
    // -1 never equals a real count, so the first look counts as progress and starts the clock.
    int lastQueued = -1;
    for (;;) {
        int queued = 0;
        if (ioctl(port_->handle(), TIOCOUTQ, &queued) != 0)
            return LinkCode::Ok; // the driver cannot tell: what it took has left our hands
        if (queued == 0)
            return LinkCode::Ok;
        if (queued != lastQueued) {
            lastQueued = queued;
            sinceProgress.restart();
        } else if (sinceProgress.elapsed() > timeoutMs) {
            return LinkCode::WriteFailed;
        }
        QThread::msleep(DrainPollMs);
    }
}

int SerialTransport::Receive(QByteArray &received, int waitMs)
{
    int result = LinkCode::Ok;
    onPortThread([&] {
        if (gone_) {
            result = LinkCode::ReadFailed;
            return;
        }
        if (port_->bytesAvailable() == 0)
            port_->waitForReadyRead(waitMs);
        const QByteArray arrived = port_->readAll();
        received += arrived;
        if (port_->error() == QSerialPort::ResourceError || hasHungUp(port_->handle()))
            gone_ = true;
        port_->clearError();
        // Fails only when the device is gone and this call brought no bytes, matching
        // ReceiveBytes.
        if (gone_ && arrived.isEmpty())
            result = LinkCode::ReadFailed;
    });
    return result;
}

bool SerialTransport::IsUsable()
{
    bool usable = false;
    // Also checks for a hang-up now, so a device unplugged since the last call reads as unusable.
    onPortThread([&] { usable = !gone_ && !hasHungUp(port_->handle()); });
    return usable;
}
