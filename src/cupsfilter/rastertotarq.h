// rastertotarq: a CUPS filter that turns CUPS raster pages into the label
// command stream of the Tarq label printers.
//
//   rastertotarq job-id user title copies options [file]
//
// The PPD environment variable names the printer's PPD. Raster comes from
// the file or standard input; the command stream goes to standard output,
// messages to standard error.
#pragma once

#include "devmode.h"

#include <cstdint>

// Pages a header may describe. A page is read whole, so its size is what
// bounds the filter's memory.
struct PageLimits {
    uint64_t maxPageBytes;
    uint32_t maxCopies;
};

// 256 MiB is far beyond any label (a page 1680 dots wide, 8 bits a pixel,
// 600 dpi, would be over 6 m long) yet keeps a lying header from asking for
// gigabytes; 9999 is the most copies CUPS accepts by default.
constexpr PageLimits kPageLimits = {256ull * 1024 * 1024, 9999};

// The whole filter; answers the exit status.
int rastertotarq_main(int argc, char* argv[]);

// Read the raster stream on fd and write the job for it: the lead-in and job
// header, every page, and the trailer unless the job was cancelled. Ends the
// job through error() (FilterError) on a bad or short page.
void print_job(DevMode& dev, int fd, const PageLimits& limits);
