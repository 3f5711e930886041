#pragma once

#include <map>
#include <string>
#include <vector>

namespace emulator {

// What the emulated printer remembers. It lives as long as the emulator, so it
// survives every reconnect; protocol handlers read and change it under the
// emulator's lock.
struct EmulatorState {
    // Every text line received (line end removed), across all connections.
    std::vector<std::string> lines;
    // How many self-test pages were "printed".
    int selfTestPages = 0;
    // Canned answers to text lines: the exact line (without its end) -> reply bytes.
    std::map<std::string, std::string> lineReplies;
};

} // namespace emulator
