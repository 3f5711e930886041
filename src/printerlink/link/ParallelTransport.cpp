/*
 * Writes to a parallel port device through a non-blocking file descriptor, which the transport
 * owns and closes when destroyed. Nothing is ever read from the device.
 */
#include "ParallelTransport.h"

#include "LinkResults.h"
#include "PosixIo.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

// EACCES and EPERM mean permission, and EBUSY means another holder. Every other errno, such as a
// missing device file, gives NotFound.
int OpenErrorResult(int error)
{
    switch (error) {
    case EACCES:
    case EPERM:
        return LinkCode::PermissionDenied;
    case EBUSY:
        return LinkCode::PortBusy;
    default:
        return LinkCode::NotFound;
    }
}

std::unique_ptr<LinkTransport> ParallelTransport::Open(const QString &device, int &result)
{
    // O_NOCTTY keeps the device from becoming a controlling terminal, and O_CLOEXEC keeps the
    // descriptor out of child processes.
    const int fd = ::open(device.toLocal8Bit().constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        result = OpenErrorResult(errno);
        return nullptr;
    }
    result = LinkCode::Ok;
    return std::unique_ptr<LinkTransport>(new ParallelTransport(fd));
}

ParallelTransport::~ParallelTransport()
{
    close(fd_);
}

int ParallelTransport::Write(const char *data, qint64 length, int timeoutMs)
{
    return WriteAllBytes(fd_, data, length, timeoutMs, false, closed_);
}

int ParallelTransport::Receive(QByteArray &, int)
{
    // Reports ReadFailed only once closed_ is set, and hands over no bytes in any case.
    return closed_ ? LinkCode::ReadFailed : LinkCode::Ok;
}
