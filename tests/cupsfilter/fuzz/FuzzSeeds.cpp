// Writes the seed inputs of rastertotarq_fuzzer: small raster jobs in every
// format, byte order and depth, each after a settings byte.
//
//   tarq_raster_fuzz_seeds <seed folder> <corpus folder>
#include "RasterWriter.h"

#include <filesystem>
#include <fstream>
#include <iostream>

using namespace rastertest;

// Exactly two folder arguments are needed; any other count prints the usage and returns 2.
int main(int argc, char* argv[])
{
    if (argc != 3) {
        std::cerr << "usage: tarq_raster_fuzz_seeds <seed folder> <corpus folder>\n";
        return 2;
    }
    const std::filesystem::path seeds = argv[1];
    std::filesystem::create_directories(seeds);
    // The corpus folder is only created, so the fuzzer has somewhere to write.
    std::filesystem::create_directories(argv[2]);

    // 37 dots make five bytes a row with a partial last byte at 1 bit.
    const Picture wide = MakePicture(37, 5, [](std::size_t x, std::size_t y) { return (x * y) % 3 == 0 || x > 30; });
    const Picture narrow = MakePicture(8, 3, [](std::size_t x, std::size_t y) { return x == y; });
    const unsigned char settings[] = {0x00, 0x09, 0x12, 0x33, 0xC7, 0x5B};
    // 3 formats * 2 orders * 2 depths give 12 seeds, seed-0 to seed-11; count % 6 uses each
    // settings byte twice.
    int count = 0;
    for (RasterFormat format : {RasterFormat::Version1, RasterFormat::Compressed, RasterFormat::Plain}) {
        for (ByteOrder order : {ByteOrder::Native, ByteOrder::Swapped}) {
            for (unsigned bits : {1u, 8u}) {
                RasterPage first;
                first.picture = wide;
                first.bitsPerPixel = bits;
                first.numCopies = 2;
                RasterPage second;
                second.picture = narrow;
                second.bitsPerPixel = bits;
                const std::string raster = WriteRaster(format, order, {first, second});
                const auto name = seeds / ("seed-" + std::to_string(count));
                // The settings byte is an unsigned char, so it is written as one raw byte ahead of
                // the raster stream.
                std::ofstream(name, std::ios::binary) << settings[count % sizeof settings] << raster;
                ++count;
            }
        }
    }
    return 0;
}
