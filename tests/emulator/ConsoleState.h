#pragma once

#include <map>
#include <string>
#include <vector>

namespace emulator {

// One DPL control-code set change as the printer took it.
struct ControlCodeChange {
    char stx = 0;       // the first byte, which must be the STX of the set in force
    char setByte = 0;   // 'S', '1' or '2'
    bool taken = false; // the STX matched and the set byte is known
};

// What the raw command console meets: canned replies to byte patterns, and
// the DPL set change <STX> "KcCC" <set byte>, which changes the variable
// "control_codes" when its STX is the one of the set in force.
struct ConsoleState {
    // A received run of bytes that begins with a pattern -> the reply bytes.
    std::map<std::string, std::string> patternReplies;
    std::vector<ControlCodeChange> controlCodeChanges;
};

} // namespace emulator
