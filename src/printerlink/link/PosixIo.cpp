/*
 * Moves bytes over a non-blocking descriptor. WriteAllBytes sends until everything is out, and
 * ReceiveBytes takes whatever is readable. Both wait with poll through waitFor. Both share a
 * closed flag that the caller holds; they set it when the peer or device is gone, and ReceiveBytes
 * will not read once it is set.
 */
#include "PosixIo.h"

#include "LinkResults.h"

#include <cerrno>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
// One Receive takes at most this much, so a fast sender cannot keep it busy.
constexpr qsizetype MaxReceivePerCall = 256 * 1024;
constexpr int ReadChunk = 64 * 1024;

// Waits for an event; false on time-out. EINTR counts as "try again".
bool waitFor(int fd, short events, int timeoutMs, short &revents)
{
    pollfd polled{fd, events, 0};
    // When poll fails (-1, EINTR among other causes), ready is nonzero, so the caller goes round
    // its loop again instead of treating it as a time-out.
    const int ready = poll(&polled, 1, timeoutMs);
    revents = polled.revents;
    return ready != 0;
}
} // namespace

int WriteAllBytes(int fd, const char *data, qint64 length, int timeoutMs, bool isSocket, bool &closed)
{
    qint64 sent = 0;
    while (sent < length) {
        const size_t wanted = static_cast<size_t>(length - sent);
        const ssize_t n = isSocket ? send(fd, data + sent, wanted, MSG_NOSIGNAL) : write(fd, data + sent, wanted);
        if (n > 0) {
            sent += n;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            short revents = 0;
            if (!waitFor(fd, POLLOUT, timeoutMs, revents))
                return LinkCode::WriteFailed; // no progress within the time-out
            if (revents & (POLLERR | POLLHUP)) {
                closed = true;
                return LinkCode::WriteFailed;
            }
            continue;
        }
        closed = true; // EPIPE, ECONNRESET, EIO, ENODEV ...
        return LinkCode::WriteFailed;
    }
    return LinkCode::Ok;
}

int ReceiveBytes(int fd, QByteArray &received, int waitMs, bool &closed)
{
    if (closed)
        return LinkCode::ReadFailed;
    short revents = 0;
    if (!waitFor(fd, POLLIN, waitMs, revents))
        return LinkCode::Ok;
    const qsizetype before = received.size();
    char buffer[ReadChunk];
    // The limit is checked before each read, so one call can append up to one chunk beyond it.
    while (received.size() - before < MaxReceivePerCall) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n > 0) {
            received.append(buffer, n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK))
            closed = true;
        break;
    }
    // ReadFailed only when the stream is closed and this call brought nothing. Bytes read before
    // the end still return Ok, and the next call then fails at the closed check.
    return received.size() > before || !closed ? LinkCode::Ok : LinkCode::ReadFailed;
}
