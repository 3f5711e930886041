#pragma once

#include <string>
#include <vector>

namespace emulator {

// One parameter block the printer received, with its verdict: a block is
// taken only when its first byte is 'x' and bytes 254-255 hold the sum of
// bytes 0-253.
struct BlockWriteRecord {
    std::string block;
    bool markRight = false;
    bool sumRight = false;
    bool Taken() const { return markRight && sumRight; }
};

// What the block recorder saw, in order of arrival.
struct BlockExchangeLog {
    std::vector<BlockWriteRecord> writes;
    // "block taken", "block refused", "link dropped after the write command",
    // "reset_printer".
    std::vector<std::string> events;
    // Fault: the connection closes as soon as the write command has come,
    // before the block.
    bool dropAfterWriteCommand = false;
};

} // namespace emulator
