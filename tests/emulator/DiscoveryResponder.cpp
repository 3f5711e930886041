/*
 * Answers discovery datagrams on a loopback UDP socket from a background thread. Listen binds the
 * socket and starts run, which sleeps in poll on both the socket and a wake pipe. On each wake-up,
 * run takes mutex_, reads the waiting datagrams into received_ and, unless silent, sends every
 * configured reply to each request's sender. The setters, Received and WaitForReceived share that
 * mutex, and changed_ wakes waiters after each batch. The destructor ends the thread through the
 * pipe before closing the descriptors.
 */
#include "DiscoveryResponder.h"

#include "LoopbackUdp.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace emulator {

const std::string DiscoveryResponder::Request = "getval \"printer_message\"";

DiscoveryResponder::DiscoveryResponder()
{
    int wake[2];
    // poll in run waits without a timeout, so a byte on this pipe is the only way to wake it for
    // shutdown.
    if (pipe2(wake, O_NONBLOCK | O_CLOEXEC) != 0)
        std::abort(); // nothing works without the wake pipe
    wakeRead_ = wake[0];
    wakeWrite_ = wake[1];
}

DiscoveryResponder::~DiscoveryResponder()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Setting the flag under the lock means run sees it right after poll returns, before it
        // reads the socket again.
        stopping_ = true;
    }
    const char byte = 0;
    (void)!write(wakeWrite_, &byte, 1);
    if (thread_.joinable())
        thread_.join();
    if (fd_ >= 0)
        close(fd_);
    close(wakeRead_);
    close(wakeWrite_);
}

int DiscoveryResponder::Listen(const std::string &address, int port)
{
    // A second Listen is refused while the socket is open.
    if (fd_ >= 0)
        return -1;
    int boundPort = -1;
    fd_ = OpenLoopbackUdp(address, port, boundPort);
    if (fd_ < 0)
        return -1;
    thread_ = std::thread([this] { run(); });
    return boundPort;
}

void DiscoveryResponder::SetReplies(const std::vector<std::string> &replies)
{
    std::lock_guard<std::mutex> lock(mutex_);
    replies_ = replies;
}

void DiscoveryResponder::SetSilent(bool silent)
{
    std::lock_guard<std::mutex> lock(mutex_);
    silent_ = silent;
}

std::vector<std::string> DiscoveryResponder::Received() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return received_;
}

bool DiscoveryResponder::WaitForReceived(std::size_t count, int timeoutMs) const
{
    std::unique_lock<std::mutex> lock(mutex_);
    // Counts every datagram received so far, not only new ones, and returns false on timeout.
    return changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return received_.size() >= count; });
}

std::string DiscoveryResponder::PrinterReply(const std::string &address, const std::string &name)
{
    return address + "\r\n" + name + "\r\n\r\n\r\n\r\n\r\n\r\n" + name + "\r\n";
}

void DiscoveryResponder::run()
{
    char buffer[65536];
    for (;;) {
        pollfd fds[2] = {{wakeRead_, POLLIN, 0}, {fd_, POLLIN, 0}};
        poll(fds, 2, -1);
        std::lock_guard<std::mutex> lock(mutex_);
        if (stopping_)
            return;
        // Keeps reading until recvfrom reports an error, so several queued datagrams are handled
        // in one wake-up.
        for (;;) {
            sockaddr_in sender{};
            socklen_t length = sizeof sender;
            const ssize_t n = recvfrom(fd_, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr *>(&sender), &length);
            if (n < 0)
                break;
            const std::string datagram(buffer, static_cast<std::size_t>(n));
            received_.push_back(datagram);
            // Every datagram is logged, but only one equal to Request is answered.
            if (datagram == Request && !silent_)
                for (const std::string &reply : replies_)
                    sendto(fd_, reply.data(), reply.size(), 0, reinterpret_cast<sockaddr *>(&sender), length);
        }
        changed_.notify_all();
    }
}

} // namespace emulator
