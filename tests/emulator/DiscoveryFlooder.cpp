/*
 * Floods a discovery client with printer replies from a background thread. Listen binds a loopback
 * UDP socket and starts run. run waits in poll for at most 1 ms per step and remembers the sender
 * of the latest exact request. It then sends that sender one reply per step until 15 s after the
 * request, or until the destructor sets stopping_.
 */
#include "DiscoveryFlooder.h"

#include "DiscoveryResponder.h"
#include "LoopbackUdp.h"

#include <chrono>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace emulator {

namespace {
constexpr int StepMs = 1;
// A scan that ignored its time bound ends when the flood does.
constexpr auto MaxFlood = std::chrono::seconds(15);
} // namespace

DiscoveryFlooder::~DiscoveryFlooder()
{
    // run checks stopping_ once per step, and poll waits at most StepMs, so the join returns
    // shortly.
    stopping_ = true;
    if (thread_.joinable())
        thread_.join();
    if (fd_ >= 0)
        close(fd_);
}

int DiscoveryFlooder::Listen(const std::string &address, int port)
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

void DiscoveryFlooder::run()
{
    char buffer[2048];
    sockaddr_in sender{};
    socklen_t senderLength = 0;
    std::chrono::steady_clock::time_point floodEnd{};
    while (!stopping_) {
        pollfd fd = {fd_, POLLIN, 0};
        poll(&fd, 1, StepMs);
        sockaddr_in from{};
        socklen_t length = sizeof from;
        const ssize_t n = recvfrom(fd_, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr *>(&from), &length);
        if (n >= 0 && std::string(buffer, static_cast<std::size_t>(n)) == DiscoveryResponder::Request) {
            sender = from;
            senderLength = length;
            floodEnd = std::chrono::steady_clock::now() + MaxFlood;
        }
        // senderLength stays 0 until a request arrives, so nothing is sent before one.
        if (senderLength == 0 || std::chrono::steady_clock::now() > floodEnd)
            continue;
        const long index = sent_;
        const std::string reply = DiscoveryResponder::PrinterReply(
            "10.77." + std::to_string(index / 250 % 250 + 1) + "." + std::to_string(index % 250 + 1),
            "Flood " + std::to_string(index));
        if (sendto(fd_, reply.data(), reply.size(), 0, reinterpret_cast<sockaddr *>(&sender), senderLength) >= 0)
            ++sent_;
    }
}

} // namespace emulator
