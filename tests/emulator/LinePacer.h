#pragma once

#include <chrono>
#include <cstddef>

namespace emulator {

// Takes the bytes of a serial line no faster than the line carries them: ten
// bits a byte (8N1) at the line's baud rate. A pseudo-terminal carries bytes
// at once whatever its baud rate; with the pacer the tool's writes wait for
// the line as they would on a real port.
class LinePacer {
public:
    using TimePoint = std::chrono::steady_clock::time_point;
    // Bytes taken at most per read, so the pace holds within a few milliseconds.
    static constexpr std::size_t Chunk = 64;

    // True when the line has carried everything taken so far.
    bool MayTake(TimePoint now) const { return now >= due_; }
    // Records `count` bytes taken at `now` on a line of `baud`.
    void Took(std::size_t count, int baud, TimePoint now);
    // When the line has carried what was taken.
    TimePoint Due() const { return due_; }

private:
    TimePoint due_{};
};

} // namespace emulator
