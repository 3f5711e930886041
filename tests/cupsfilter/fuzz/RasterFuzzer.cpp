// libFuzzer harness over the raster reader and the page pipeline of
// rastertotarq. The first input byte picks the transform and cutter settings;
// the rest is the raster stream. The test command runs it for a few seconds;
// run it longer by hand, for example:
//
//   build/debug/program/rastertotarq_fuzzer -max_total_time=3600 -close_fd_mask=3 \
//       build/debug/tests/cupsfilter/fuzz/corpus build/debug/tests/cupsfilter/fuzz/seeds
#include "devmode.h"
#include "rastertotarq.h"
#include "tarq_error.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <sys/mman.h>
#include <unistd.h>

namespace {

// Small limits keep every run short; the checks are the ones of the filter.
constexpr PageLimits kFuzzLimits = {1u << 20, 4};

void write_all(int fd, const uint8_t* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t written = write(fd, data, size);
        if (written <= 0)
            return;
        data += written;
        size -= static_cast<std::size_t>(written);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The command stream is not looked at.
    return std::freopen("/dev/null", "w", stdout) ? 0 : 1;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    DevMode dev{};
    init_dev_mode(dev);
    const uint8_t settings = data[0];
    dev.orientation = settings & 0x07; // 4 to 7 are refused
    dev.mirrorimage = settings & 0x08;
    dev.negativeimage = settings & 0x10;
    dev.datacompress = settings & 0x20;
    dev.postaction = 3;
    dev.occurrence = settings >> 6;
    dev.specifiedpages = settings & 0x03; // 0 included

    const int fd = memfd_create("raster", MFD_CLOEXEC);
    if (fd < 0)
        return 0;
    write_all(fd, data + 1, size - 1);
    lseek(fd, 0, SEEK_SET);
    try {
        print_job(dev, fd, kFuzzLimits);
    } catch (const FilterError&) {
        // A refused stream ends the job; that is the expected outcome.
    }
    close(fd);
    return 0;
}
