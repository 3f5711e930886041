#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace emulator {

// How the reply to one over-the-air packet misbehaves.
struct OtaReplyFault {
    int status = 0;          // the status byte (0: accepted)
    bool wrongMagic = false; // the reply does not start with 1B 1C 26
    std::size_t cutTo = 0;   // > 0: only that many bytes leave
    std::size_t splitAt = 0; // > 0: that many bytes at once, the rest once the line was idle splitPauseMs
    int splitPauseMs = 0;
    bool silent = false; // no reply at all
};

// One over-the-air packet as received.
struct OtaPacketLog {
    std::uint32_t offset = 0;
    std::uint32_t length = 0;
    bool offsetRight = false; // the offset is where the image received so far ends
    bool crcRight = false;
};

// The answer to getval "pack_length": the packet size as 4 bytes, signed,
// low byte first.
inline std::string OtaPackLength(std::int32_t size)
{
    std::string bytes;
    for (int i = 0; i < 4; ++i)
        bytes += static_cast<char>((static_cast<std::uint32_t>(size) >> (8 * i)) & 0xFF);
    return bytes;
}

// What the emulated printer remembers of over-the-air updates.
struct OtaState {
    // The answer to getval "pack_length" (any bytes: short, or a number of 0
    // or less, by the test's choice).
    std::string packLength = OtaPackLength(4096);
    // do "enter_ota" restarts the printer into update mode: the connection
    // is dropped and new ones are refused for this long (0: no restart).
    int restartMs = 0;
    std::chrono::steady_clock::time_point restartUntil{};
    // The update-mode commands received ("enter_ota", "wifi_enter_ota").
    std::vector<std::string> modeCommands;

    // Packets received, and the image made of the packets that were right.
    std::vector<OtaPacketLog> packets;
    std::string image;
    // Faults of the replies, by packet index from 0.
    std::map<std::size_t, OtaReplyFault> replyFaults;
};

} // namespace emulator
