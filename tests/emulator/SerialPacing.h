#pragma once

#include <algorithm>
#include <chrono>
#include <cstddef>

namespace emulator {

// Reading a serial line at the pace of its baud rate: eight data bits, a
// start and a stop bit make ten bits a byte.

// Bytes taken at once: what the line carries in about 10 ms, at least one.
inline std::size_t PacedSliceBytes(int baud)
{
    return std::max<std::size_t>(1, static_cast<std::size_t>(baud) / 1000);
}

// When the next bytes may be taken after `bytes` were: one line time later,
// counted from the previous slot so the long-run rate stays the line's (a
// line idle for a while starts afresh from now).
inline std::chrono::steady_clock::time_point NextPacedRead(std::chrono::steady_clock::time_point previous,
                                                          std::size_t bytes, int baud)
{
    const auto now = std::chrono::steady_clock::now();
    const auto lineTime = std::chrono::microseconds(static_cast<long long>(bytes) * 10'000'000LL / baud);
    const auto start = previous + std::chrono::milliseconds(20) < now ? now : previous;
    return start + lineTime;
}

} // namespace emulator
