#pragma once

#include "EmulatorState.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace emulator {

// What a protocol handler may do while it handles received bytes.
class HandlerContext {
public:
    virtual ~HandlerContext() = default;
    // Queues a reply on the connection the bytes came from; the emulator's
    // reply faults (none, split, slow) apply to it.
    virtual void Reply(const std::string &bytes) = 0;
    // Queues a reply that leaves once the connection has received nothing
    // for idleMs; any byte received before then cancels it.
    virtual void ReplyWhenIdle(const std::string &bytes, int idleMs) = 0;
    virtual EmulatorState &State() = 0;
    virtual int ConnectionId() const = 0;
    // Closes the connection once the bytes handled so far are consumed.
    virtual void Hangup() = 0;
};

// The answer of a handler to the bytes waiting at the front of a connection.
struct HandlerResult {
    enum Kind { NotMine, NeedMore, Consumed };
    Kind kind = NotMine;
    std::size_t count = 0; // bytes consumed, for Consumed

    static HandlerResult notMine() { return {NotMine, 0}; }
    static HandlerResult needMore() { return {NeedMore, 0}; }
    static HandlerResult consumed(std::size_t n) { return {Consumed, n}; }
};

// One wire format of the printer. The emulator offers the unhandled input of a
// connection to its handlers in order; the first that consumes bytes wins, and
// a handler that needs more bytes holds the input until they arrive. Further
// formats (text channel frames, key packets, the parameter block, block
// packets) are added as handlers placed before the line handler.
class ProtocolHandler {
public:
    virtual ~ProtocolHandler() = default;
    virtual HandlerResult Handle(std::string_view input, HandlerContext &context) = 0;
};

} // namespace emulator
