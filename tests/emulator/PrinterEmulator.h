#pragma once

#include "EmulatorState.h"
#include "ProtocolHandler.h"

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace emulator {

// How replies misbehave. Applies to every reply queued after it is set.
struct ReplyFaults {
    bool noReply = false;       // replies are swallowed
    std::size_t splitAt = 0;    // > 0: that many bytes at once, the rest after splitPauseMs
    int splitPauseMs = 0;
    int replyDelayMs = 0;       // slow reply: nothing leaves before this delay
    bool wrongFirstByte = false; // the first byte of each reply has its lowest bit flipped
    std::size_t shortReply = 0;  // > 0: only that many bytes of each reply leave
    bool flood = false;          // after each reply, filler bytes without end (until the connection closes)
};

// What one connection (a TCP client, or one pseudo-terminal) carried.
struct ConnectionLog {
    int id = 0;               // 1, 2, ... in the order connections were made
    std::string transport;    // "tcp" or "serial"
    std::string received;     // every byte the printer received, in order
    std::string sent;         // every byte the printer sent, flood bytes excepted
    std::size_t floodBytes = 0; // filler bytes sent by the flood fault
    bool open = true;
};

// A printer of the family on the wire, for tests: it runs on its own thread
// (the tool blocks its own thread during exchanges), listens on loopback TCP
// addresses and on pseudo-terminals, logs every byte per connection, keeps its
// state across reconnects, and misbehaves on request. The public calls wait
// for the emulator's thread, so protocol handlers must not make them.
class PrinterEmulator {
public:
    PrinterEmulator();
    ~PrinterEmulator();
    PrinterEmulator(const PrinterEmulator &) = delete;
    PrinterEmulator &operator=(const PrinterEmulator &) = delete;

    // Listens on a loopback address (127.0.0.0/8 only); port 0 picks a free
    // port. Returns the port, or -1 when the address is not loopback or the
    // bind failed.
    int ListenTcp(const std::string &address, int port = 0);
    // Makes a pseudo-terminal pair and returns the device path the tool opens
    // (empty on failure). Its bytes form one connection log.
    std::string OpenSerial();
    // The baud rate the tool last set on the pseudo-terminal (0: none open).
    int SerialBaudRate() const;
    // Takes bytes from the pseudo-terminal no faster than a line of this baud
    // rate carries them (ten bits a byte); 0: as fast as they come.
    void PaceSerial(int baud);

    // Adds a wire format, tried before the ones added earlier and before the
    // plain text lines.
    void AddHandler(std::unique_ptr<ProtocolHandler> handler);

    // Faults.
    void SetReplyFaults(const ReplyFaults &faults);
    // Closes a TCP connection as soon as it has received this many more bytes
    // (counted per connection from now); once, then the fault clears.
    void DropConnectionAfter(std::size_t bytes);
    // Closes every open TCP connection now.
    void DropConnections();
    // true: stops listening, so connections are refused; false: listens again
    // on the same addresses and ports.
    void RefuseConnections(bool refuse);
    // A printer switched off (or restarting): every TCP connection closed and
    // new ones refused until SwitchOn. What it stores stays, as in its flash.
    void SwitchOff();
    void SwitchOn();
    // true: the pseudo-terminals stop taking bytes (output stopped, as by a
    // printer whose buffer is full), so the tool's writes cannot leave; false:
    // they take bytes again.
    void HoldSerialInput(bool hold);

    // State, changed or read under the emulator's lock.
    void WithState(const std::function<void(EmulatorState &)> &action);
    // Wait until a predicate on the state holds; false on time-out. The state
    // changes on the emulator's thread, after a reply may already have left.
    bool WaitForState(const std::function<bool(const EmulatorState &)> &predicate, int timeoutMs) const;
    void SetLineReply(const std::string &line, const std::string &reply);
    std::vector<std::string> Lines() const;

    // Logs.
    std::vector<ConnectionLog> Connections() const;
    // Bytes received on all connections, in connection order.
    std::string Received() const;
    void ClearLogs();
    // Wait until the total received reaches a count / a number of connections
    // was made / a predicate on the logs holds; false on time-out.
    bool WaitForReceived(std::size_t totalBytes, int timeoutMs) const;
    bool WaitForConnections(int count, int timeoutMs) const;
    bool WaitForLogs(const std::function<bool(const std::vector<ConnectionLog> &)> &predicate,
                     int timeoutMs) const;

private:
    using TimePoint = std::chrono::steady_clock::time_point;
    struct Outgoing {
        TimePoint due;
        std::string bytes;
    };
    struct Connection {
        int id = 0;
        int fd = -1;
        bool serial = false;
        std::string input;              // bytes no handler has consumed yet
        std::deque<Outgoing> outgoing;  // replies in order of sending
        std::size_t dropAfter = 0;      // > 0: bytes until the connection is dropped
        bool flooding = false;          // sends filler whenever nothing else is due
        bool hangup = false;            // a handler asked to close it
        std::string idleReply;          // leaves at idleDue unless a byte comes first
        TimePoint idleDue{};
        TimePoint readAllowed{};        // a paced line is read again from then on
    };
    struct Listener {
        std::string address;
        int port = 0;
        int fd = -1;
    };
    struct SerialLine {
        int masterFd = -1;
        int slaveFd = -1; // held open so the master never sees a hang-up
        std::string path;
    };
    class Context;

    void run();
    void runInLoop(const std::function<void()> &task);
    // A listening socket, or -1; port receives the bound port.
    int openListener(const std::string &address, int &port);
    void acceptClients(Listener &listener);
    // A new connection with its log (ids count from 1 in order of making).
    Connection &addConnection(int fd, bool serial);
    void readFrom(Connection &connection);
    void handleInput(Connection &connection);
    void queueReply(Connection &connection, const std::string &reply);
    void sendDue(Connection &connection);
    void sendFlood(Connection &connection);
    void sendIdleReply(Connection &connection);
    bool paced(const Connection &connection) const;
    void closeConnection(Connection &connection);
    void setListening(bool listening);
    void followRestart();
    int pollTimeoutMs() const;
    std::size_t totalReceived() const;

    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::thread thread_;
    int wakeRead_ = -1;
    int wakeWrite_ = -1;
    bool stopping_ = false;
    std::deque<std::function<void()>> tasks_;
    std::size_t tasksDone_ = 0;
    std::size_t tasksQueued_ = 0;

    EmulatorState state_;
    std::vector<std::unique_ptr<ProtocolHandler>> handlers_; // tried in order
    ReplyFaults replyFaults_;
    std::size_t dropAfter_ = 0;
    bool refusing_ = false;
    bool restarting_ = false; // the printer restarts (OtaState::restartUntil)
    int pacingBaud_ = 0;

    // Held by pointer: the loop keeps pointers to them across tasks, and a
    // task (ListenTcp) may add one.
    std::vector<std::unique_ptr<Listener>> listeners_;
    std::vector<std::unique_ptr<Connection>> connections_;
    std::vector<SerialLine> serialLines_;
    std::vector<ConnectionLog> logs_;
};

} // namespace emulator
