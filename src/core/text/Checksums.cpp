/*
 * Two checksums over a QByteArray that clip their ranges instead of failing. CalcCrc32 builds its
 * 256-entry table once, on the first call, in a function-local static, then updates one byte at a
 * time; ByteSum16 adds unsigned bytes in 32 bits and keeps the low 16.
 */
#include "Checksums.h"

#include <algorithm>
#include <array>

namespace {
std::array<std::uint32_t, 256> makeCrcTable()
{
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i;
        for (int bit = 0; bit < 8; ++bit)
            c = (c & 1) ? (c >> 1) ^ 0xEDB88320u : c >> 1;
        table[i] = c;
    }
    return table;
}
} // namespace

std::uint32_t CalcCrc32(const QByteArray &bytes, int start, int count)
{
    static const std::array<std::uint32_t, 256> table = makeCrcTable();
    const qsizetype begin = std::clamp<qsizetype>(start, 0, bytes.size());
    // start and count are widened to 64 bits so their sum cannot overflow; start -2 with count 5
    // covers bytes 0 to 2.
    const qsizetype end = std::clamp<qsizetype>(qint64(start) + std::max(count, 0), begin, bytes.size());
    std::uint32_t crc = 0;
    for (qsizetype i = begin; i < end; ++i)
        crc = table[(static_cast<std::uint8_t>(bytes.at(i)) ^ crc) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

std::uint16_t ByteSum16(const QByteArray &bytes, int count)
{
    const qsizetype end = std::clamp<qsizetype>(count, 0, bytes.size());
    std::uint32_t sum = 0;
    for (qsizetype i = 0; i < end; ++i)
        sum += static_cast<std::uint8_t>(bytes.at(i));
    return static_cast<std::uint16_t>(sum & 0xFFFF);
}
