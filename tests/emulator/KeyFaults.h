#pragma once

#include <map>

namespace emulator {

// How the printer misbehaves on one key.
enum class KeyFault {
    WrongLength, // getkey: the reply is one byte short (one byte too long for a one-byte key)
    Silent,      // getkey: no reply
    DropOnRead,  // getkey: the connection closes instead of a reply
    DropOnWrite, // setkey: the connection closes, the value is not taken
};

// The faults by key id; keys without one behave.
struct KeyFaults {
    std::map<int, KeyFault> byKey;
};

} // namespace emulator
