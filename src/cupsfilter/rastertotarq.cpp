#include "rastertotarq.h"

#include "hook.h"
#include "tarq_error.h"
#include "util.h"

#include <cups/raster.h>

#include <cerrno>
#include <cstdint>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Set by SIGTERM, read between pages: a page in progress is completed.
volatile sig_atomic_t cancel_requested = 0;

void cancel_handler(int)
{
    cancel_requested = 1;
}

// The raster bytes come through this reader so that the end of the input can
// be told apart from a page header that libcups refused.
struct RasterInput {
    int fd;
    uint64_t bytesRead = 0;
    bool reachedEnd = false;
};

ssize_t read_raster_input(void* context, unsigned char* buffer, size_t bytes)
{
    auto* input = static_cast<RasterInput*>(context);
    ssize_t count;
    do {
        count = read(input->fd, buffer, bytes);
    } while (count < 0 && errno == EINTR);
    if (count == 0)
        input->reachedEnd = true;
    if (count > 0)
        input->bytesRead += static_cast<uint64_t>(count);
    return count;
}

struct RasterCloser {
    void operator()(cups_raster_t* raster) const { cupsRasterClose(raster); }
};

// Read the next page header. False at the end of the input, or when the job
// was cancelled; a header that libcups refuses, or a cut-off one, ends the job.
// In a compressed stream libcups may already hold the start of a cut-off last
// header in its own buffer; that one still passes for the end of the input.
bool read_page_header(cups_raster_t* raster, RasterInput& input, cups_page_header_t& header)
{
    input.reachedEnd = false;
    const uint64_t bytesBefore = input.bytesRead;
    if (cupsRasterReadHeader(raster, &header))
        return true;
    if (cancel_requested)
        return false;
    if (input.reachedEnd && input.bytesRead == bytesBefore)
        return false;
    error("invalid raster page header");
}

// The header comes from the job: every size the page pipeline relies on is
// checked here, in 64 bits, before anything is allocated or walked.
void check_page_header(const cups_page_header_t& header, const PageLimits& limits, int orientation)
{
    constexpr uint64_t kMaxBitsPerPixel = 240; // the most libcups itself allows
    const uint64_t width = header.cupsWidth;
    const uint64_t height = header.cupsHeight;
    const uint64_t bitsPerPixel = header.cupsBitsPerPixel;
    if (width == 0 || height == 0 || bitsPerPixel == 0 || bitsPerPixel > kMaxBitsPerPixel ||
        header.cupsBytesPerLine != (width * bitsPerPixel + 7) / 8 || header.NumCopies > limits.maxCopies)
        error("invalid raster page header");
    // A page is read with one cupsRasterReadPixels call, whose count is 32 bits.
    const uint64_t pageBytes = header.cupsBytesPerLine * height;
    if (pageBytes > limits.maxPageBytes || pageBytes > UINT32_MAX)
        error("raster page too large");
    // A quarter turn makes a 1-bit bitmap of (height + 7) / 8 bytes a row and
    // width rows: for a page one row high that is eight times what was read.
    const bool quarterTurn = orientation == 1 || orientation == 3;
    if (quarterTurn && (height + 7) / 8 * width > limits.maxPageBytes)
        error("raster page too large");
}

void process_page(DevMode& dev, const cups_page_header_t& header, cups_raster_t* raster)
{
    std::size_t width = header.cupsWidth;
    std::size_t height = header.cupsHeight;
    std::size_t rowBytes = (width + 7) / 8;
    const std::size_t dataSize = std::size_t{header.cupsBytesPerLine} * height;

    Bitmap page = allocate_zeroed(dataSize);
    if (!page)
        error("not got enough memory");
    if (cupsRasterReadPixels(raster, page.get(), static_cast<unsigned>(dataSize)) < dataSize)
        error("cupsRasterReadPixels did not read enough data");

    if (header.cupsBitsPerPixel == 8) {
        page = halftone_none(page.get(), dataSize, width, height);
        if (!page)
            error("not enough halftone memory\n");
    }
    if (dev.orientation != 0) {
        std::size_t newRowBytes = 0;
        std::size_t newWidth = 0;
        std::size_t newHeight = 0;
        page = DoRotate(page.get(), rowBytes * height, width, height, dev.orientation, newRowBytes, newWidth,
                        newHeight);
        if (!page)
            error("DoRotate error!");
        rowBytes = newRowBytes;
        width = newWidth;
        height = newHeight;
    }
    if (dev.mirrorimage)
        DoMirrorHorizon(page.get(), rowBytes, width, height);
    if (!dev.negativeimage)
        DoNegativeImage(page.get(), rowBytes, width, height);

    for (int32_t copy = 0; copy < dev.numcopies; ++copy) {
        start_page(dev);
        printbitmap(dev, page.get(), rowBytes, width, height);
        end_page(dev);
        ++dev.count;
    }
}

void set_sigterm_action(void (*handler)(int))
{
    struct sigaction action = {};
    action.sa_handler = handler;
    // Interrupted reads and writes resume: a cancel must not turn into a
    // failed write of the page in progress.
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
}

void run_filter(int argc, char* argv[])
{
    // When the back end goes away (a cancelled job) a write fails with EPIPE
    // and ends the job through error(), instead of the signal killing us.
    std::signal(SIGPIPE, SIG_IGN);
    std::setbuf(stderr, nullptr);
    msg(kLevelInfo, "rastertotarq filter started");
    std::fprintf(stderr, "DEBUG: rastertotarq compiled with Tarq library version %d.%d.%d\n", 0, 1, 0);

    if (argc != 6 && argc != 7)
        error("ERROR: rastertotarq job-id user title copies options [file]\n");

    std::unique_ptr<TarqPrinterDev> dev;
    const int result = tarq_printer_dev_creator(argv[5], dev);
    if (result != 0)
        msgerrno2(kLevelError, result, "ERROR: failed init printer device object.");

    int fd = 0;
    if (argc == 7) {
        fd = open(argv[6], O_RDONLY);
        if (fd < 0)
            error("Unable to open raster file");
    }

    cancel_requested = 0;
    set_sigterm_action(cancel_handler);
    print_job(*dev->devOptions, fd, kPageLimits);

    dev.reset();
    set_sigterm_action(SIG_DFL);
    if (fd != 0)
        close(fd);
    msg(kLevelDebug, "rastertotarq filter finished");
}

} // namespace

int rastertotarq_main(int argc, char* argv[])
{
    try {
        run_filter(argc, argv);
        return 0;
    } catch (const FilterError&) {
        return 1;
    }
}

void print_job(DevMode& dev, int fd, const PageLimits& limits)
{
    RasterInput input{fd};
    std::unique_ptr<cups_raster_t, RasterCloser> raster(
        cupsRasterOpenIO(read_raster_input, &input, CUPS_RASTER_READ));
    if (!raster)
        error("cupsRasterOpen failed");

    if (dev.datacompress)
        msg(kLevelDebug, "DataCompress has no compressed bitmap form: bitmaps are sent uncompressed");
    flush_output();
    start_doc(dev);

    cups_page_header_t header;
    while (read_page_header(raster.get(), input, header) && !cancel_requested) {
        check_page_header(header, limits, dev.orientation);
        // A page that asks for no copies is still printed once.
        dev.numcopies = header.NumCopies == 0 ? 1 : static_cast<int32_t>(header.NumCopies);
        process_page(dev, header, raster.get());
        flush_output();
    }

    if (cancel_requested)
        msg(kLevelDebug, "Print job was cancelled");
    else
        end_doc(dev);
    flush_output();
}
