#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace emulator {

// The discovery side of a network printer: it answers the datagram
// `getval "printer_message"` (exactly those 24 bytes) with one datagram per
// configured reply, sent back to the sender. It listens on a loopback address
// only and runs on its own thread, so a tool that blocks while it waits for
// replies still gets them.
class DiscoveryResponder {
public:
    DiscoveryResponder();
    ~DiscoveryResponder();
    DiscoveryResponder(const DiscoveryResponder &) = delete;
    DiscoveryResponder &operator=(const DiscoveryResponder &) = delete;

    // Binds a UDP port on a loopback address (127.0.0.0/8 only); port 0 picks
    // a free one. Returns the port, or -1.
    int Listen(const std::string &address, int port = 0);

    // The datagrams sent in answer to each request, in order (default: none).
    void SetReplies(const std::vector<std::string> &replies);
    // true: requests are logged but never answered.
    void SetSilent(bool silent);

    // Every datagram received, whatever it held.
    std::vector<std::string> Received() const;
    bool WaitForReceived(std::size_t count, int timeoutMs) const;

    // The reply a printer gives: its address, its name, five empty lines and
    // the name again as line 8 (the line the batch update reads), CR LF each.
    static std::string PrinterReply(const std::string &address, const std::string &name);
    // The exact request datagram.
    static const std::string Request;

private:
    void run();

    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::thread thread_;
    int fd_ = -1;
    int wakeRead_ = -1;
    int wakeWrite_ = -1;
    bool stopping_ = false;
    bool silent_ = false;
    std::vector<std::string> replies_;
    std::vector<std::string> received_;
};

} // namespace emulator
