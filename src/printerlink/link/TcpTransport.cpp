/*
 * Opens a non-blocking IPv4 TCP connection with a bounded wait for the connect. Reads and writes
 * then go through the PosixIo loops, which keep closed_ current. The transport owns the descriptor
 * and closes it in its destructor.
 */
#include "TcpTransport.h"

#include "LinkResults.h"
#include "PosixIo.h"

#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
int connectResult(int error)
{
    // Only EACCES and EPERM count as a permission problem; refused, unreachable and timed-out
    // connections all map to NotFound.
    return error == EACCES || error == EPERM ? LinkCode::PermissionDenied : LinkCode::NotFound;
}
} // namespace

std::unique_ptr<LinkTransport> TcpTransport::Open(quint32 ipv4, int port, int connectTimeoutMs, int &result)
{
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        result = LinkCode::TransportUnavailable;
        return nullptr;
    }
    // Commands are short and each waits for its answer: send them at once.
    const int one = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);

    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(ipv4);
    address.sin_port = htons(static_cast<uint16_t>(port));
    int error = 0;
    if (::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0) {
        error = errno;
        // A non-blocking connect reports EINPROGRESS. The socket turns writable once the connect
        // finishes, successfully or not, and SO_ERROR then holds the outcome, with 0 meaning
        // success.
        if (error == EINPROGRESS) {
            pollfd polled{fd, POLLOUT, 0};
            int ready;
            do {
                ready = poll(&polled, 1, connectTimeoutMs);
            } while (ready < 0 && errno == EINTR);
            socklen_t size = sizeof error;
            // A poll time-out (0) and a poll failure (below 0) are both treated as a time-out.
            if (ready <= 0)
                error = ETIMEDOUT;
            else if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) != 0)
                error = errno;
        }
    }
    if (error != 0) {
        close(fd);
        result = connectResult(error);
        return nullptr;
    }
    result = LinkCode::Ok;
    return std::unique_ptr<LinkTransport>(new TcpTransport(fd));
}

TcpTransport::~TcpTransport()
{
    close(fd_);
}

int TcpTransport::Write(const char *data, qint64 length, int timeoutMs)
{
    return WriteAllBytes(fd_, data, length, timeoutMs, true, closed_);
}

int TcpTransport::Receive(QByteArray &received, int waitMs)
{
    return ReceiveBytes(fd_, received, waitMs, closed_);
}

bool TcpTransport::IsUsable()
{
    if (closed_)
        return false;
    pollfd polled{fd_, POLLRDHUP, 0};
    // Only a peer shutdown, an error or a hang-up raises an event here; unread input does not, so
    // a socket with pending data still counts as usable.
    return poll(&polled, 1, 0) == 0;
}
