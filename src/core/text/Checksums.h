#pragma once

#include <QByteArray>
#include <cstdint>

// The CRC-32 variant of the over-the-air firmware packets: the reflected
// table of polynomial EDB88320, but the register starts at 0 (not all ones)
// and the result is its complement. "abc" gives 359A672F; no bytes give
// FFFFFFFF. The range is clipped to the array.
std::uint32_t CalcCrc32(const QByteArray &bytes, int start, int count);

// Sum of the first `count` bytes modulo 65536; 0 for a count of 0 or less.
// The count is clipped to the array.
std::uint16_t ByteSum16(const QByteArray &bytes, int count);
