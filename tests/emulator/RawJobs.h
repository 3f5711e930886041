#pragma once

#include <map>
#include <string>

namespace emulator {

// Print jobs as a printer takes them: every byte of a connection that is no
// text-channel frame or key packet (TSPL, CPCL, ZPL, EPL, plain text, control
// bytes), in order, one stream per connection.
struct RawJobs {
    std::map<int, std::string> byConnection; // connection id -> job bytes
};

} // namespace emulator
