/*
 * Advances the pacer's due time by the line time of each batch of bytes taken.
 */
#include "LinePacer.h"

#include <algorithm>

namespace emulator {

void LinePacer::Took(std::size_t count, int baud, TimePoint now)
{
    if (baud <= 0)
        return;
    // Example: 64 bytes at 9600 baud take 66666 µs.
    const auto lineTime = std::chrono::microseconds(static_cast<long long>(count) * 10 * 1000000 / baud);
    due_ = std::max(due_, now) + lineTime;
}

} // namespace emulator
