#pragma once

#include <atomic>
#include <string>
#include <thread>

namespace emulator {

// A network that keeps answering discovery: once the request datagram
// `getval "printer_message"` arrives, it sends valid printer replies (each
// with an address of its own) back to the sender, one about every
// millisecond, until it is destroyed (or for 15 s at most). For checking that a scan keeps its
// time bound while replies never stop. Loopback only, on its own thread.
class DiscoveryFlooder {
public:
    DiscoveryFlooder() = default;
    ~DiscoveryFlooder();
    DiscoveryFlooder(const DiscoveryFlooder &) = delete;
    DiscoveryFlooder &operator=(const DiscoveryFlooder &) = delete;

    // Binds a UDP port on a loopback address (127.0.0.0/8 only); port 0 picks
    // a free one. Returns the port, or -1.
    int Listen(const std::string &address, int port = 0);

    // Replies sent so far.
    long Sent() const { return sent_; }

private:
    void run();

    std::thread thread_;
    int fd_ = -1;
    std::atomic<bool> stopping_{false};
    std::atomic<long> sent_{0};
};

} // namespace emulator
