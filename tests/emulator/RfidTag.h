#pragma once

#include <optional>
#include <string>

namespace emulator {

// The RFID tag under the print head and how the RFID unit answers. Tag
// commands arrive as setval "rfid_wr" with the values
//   "r,h,2,1,<L>"        read L bytes: answers their hex text,
//   "w,h,2,1,<hex>"      write: answers writeReply,
//   "s,h,2,1,<L>,<hex>"  write, then answer the hex text of L bytes;
// setval "rfid_power_level" and "rfid_rssi_level" answer "ok".
struct RfidTag {
    std::string data = std::string("\x30\x00\x12\x34\x56\x78\x9A\xBC\xDE\xF0\x00\x01", 12); // 12 bytes
    // The answer to a write; empty: the unit stays silent.
    std::string writeReply = std::string("ok\0ok\0", 6);
    // When set, answers reads and write-backs instead of the tag's hex text.
    std::optional<std::string> readReply;
};

} // namespace emulator
