// Runs rastertotarq and CUPS's own rastertolabel side by side on the same
// 100-page raster job (4 x 6 in labels, 203 dpi, 1 bit a pixel, K colour
// space) and reports pages per second, their ratio, and peak memory.
//
//   tarq_filter_benchmark <rastertotarq> <our PPD> [runs]
//
// rastertolabel comes from Debian's cups package; its PPD is made with ppdc
// from CUPS's sample driver (the EPL page-mode label printer, model number
// 17, which like ours sends each label as one binary bitmap).
#include <cups/raster.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr unsigned kPages = 100;
constexpr unsigned kDpi = 203;
constexpr unsigned kWidth = 4 * kDpi;  // 812 dots
constexpr unsigned kHeight = 6 * kDpi; // 1218 dots
constexpr const char* kRasterToLabel = "/usr/lib/cups/filter/rastertolabel";
constexpr const char* kSampleDriver = "/usr/share/cups/drv/sample.drv";

// A label-like page: a bar code, blocks of "text" and a frame; it moves from
// page to page so no two pages are the same.
std::vector<unsigned char> LabelRow(unsigned page, unsigned y)
{
    // Each row packs one dot per bit, with the first dot in the high bit, and rounds up to whole
    // bytes: 812 dots give (812 + 7) / 8 = 102 bytes, and the last 4 bits stay zero.
    std::vector<unsigned char> row((kWidth + 7) / 8, 0);
    // Dot x sets bit 7 - x % 8 of byte x / 8; for example, x = 9 sets mask 0x40 in byte 1.
    auto set = [&](unsigned x) { row[x / 8] |= static_cast<unsigned char>(0x80 >> (x % 8)); };
    // The top 8 and bottom 8 rows are fully set; the side borders are added per dot below.
    const bool frame = y < 8 || y >= kHeight - 8;
    for (unsigned x = 0; x < kWidth; ++x) {
        const bool border = frame || x < 8 || x >= kWidth - 8;
        // Adding the page number shifts the bar stripes one dot per page, so the pages differ.
        const bool barcode = y > 100 && y < 400 && x > 60 && x < 750 && ((x + page) * 7 / 5) % 3 == 0;
        // Text lies in alternating 40-row bands whose pattern and right edge (700 + page, at most
        // 798) move with the page, staying inside the right border at 804.
        const bool text = y > 500 && y < 1100 && (y / 40) % 2 == 0 && ((x / 6 + y / 3 + page) % 5) < 3 && x > 40 &&
                          x < 700 + page;
        if (border || barcode || text)
            set(x);
    }
    return row;
}

bool WriteJob(const fs::path& path, unsigned pages)
{
    // O_TRUNC makes a rerun overwrite an older job file.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0)
        return false;
    // If the raster stream cannot be opened, ok starts false, no page is written and the
    // descriptor is still closed.
    cups_raster_t* raster = cupsRasterOpen(fd, CUPS_RASTER_WRITE);
    bool ok = raster != nullptr;
    // Testing ok in both loop conditions stops writing at the first failed header or row.
    for (unsigned page = 0; ok && page < pages; ++page) {
        cups_page_header2_t header;
        // Zeroing the header leaves every field not set below at 0.
        std::memset(&header, 0, sizeof header);
        header.HWResolution[0] = header.HWResolution[1] = kDpi;
        // CUPS gives page sizes in points: 4 in × 72 = 288 and 6 in × 72 = 432.
        header.PageSize[0] = 288;
        header.PageSize[1] = 432;
        header.ImagingBoundingBox[2] = 288;
        header.ImagingBoundingBox[3] = 432;
        header.NumCopies = 1;
        header.cupsWidth = kWidth;
        header.cupsHeight = kHeight;
        header.cupsBitsPerColor = 1;
        header.cupsBitsPerPixel = 1;
        // This must equal the 102 bytes LabelRow returns, or cupsRasterWritePixels would be given
        // rows of the wrong length.
        header.cupsBytesPerLine = (kWidth + 7) / 8;
        header.cupsColorOrder = CUPS_ORDER_CHUNKED;
        header.cupsColorSpace = CUPS_CSPACE_K;
        header.cupsNumColors = 1;
        ok = cupsRasterWriteHeader2(raster, &header);
        for (unsigned y = 0; ok && y < kHeight; ++y) {
            std::vector<unsigned char> row = LabelRow(page, y);
            ok = cupsRasterWritePixels(raster, row.data(), static_cast<unsigned>(row.size())) == row.size();
        }
    }
    // The raster stream is closed before its descriptor, so buffered pixels are flushed first.
    if (raster)
        cupsRasterClose(raster);
    ::close(fd);
    return ok;
}

struct Measurement {
    double seconds = 0;
    long peakKilobytes = 0;
    bool ok = false;
};

// One run as CUPS runs a filter: the job file as argument 6, PPD in the
// environment, the output thrown away.
Measurement RunFilter(const std::string& filter, const fs::path& ppd, const fs::path& job)
{
    // The clock starts before fork, so the time includes starting the filter process.
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        // Only stdout and stderr are redirected; stdin is left as inherited.
        const int devNull = ::open("/dev/null", O_WRONLY);
        dup2(devNull, 1);
        dup2(devNull, 2);
        const std::string ppdVariable = "PPD=" + ppd.string();
        // These follow CUPS's filter argument order: job id, user, title, copies, options (empty)
        // and the file name, with the queue name as argv[0].
        char* const argv[] = {const_cast<char*>("bench-queue"), const_cast<char*>("1"), const_cast<char*>("bench"),
                              const_cast<char*>("bench"),       const_cast<char*>("1"), const_cast<char*>(""),
                              const_cast<char*>(job.c_str()),   nullptr};
        // The filter sees no environment except PPD.
        char* const envp[] = {const_cast<char*>(ppdVariable.c_str()), nullptr};
        execve(filter.c_str(), argv, envp);
        // Reached only if execve fails; exit code 127 makes the run count as failed.
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    // wait4 returns the child's own resource use; on Linux ru_maxrss is its peak resident size in
    // kilobytes.
    wait4(pid, &status, 0, &usage);
    Measurement measurement;
    measurement.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    measurement.peakKilobytes = usage.ru_maxrss;
    // A run counts as ok only if it exits normally with status 0; death by a signal fails it.
    measurement.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return measurement;
}

// The fastest of several runs, with the highest peak memory seen.
Measurement BestOf(int runs, const std::string& filter, const fs::path& ppd, const fs::path& job)
{
    Measurement best;
    for (int run = 0; run < runs; ++run) {
        const Measurement m = RunFilter(filter, ppd, job);
        if (!m.ok)
            return m;
        // The first run seeds the minimum, because best.seconds starts at 0.
        best.seconds = run == 0 ? m.seconds : std::min(best.seconds, m.seconds);
        best.peakKilobytes = std::max(best.peakKilobytes, m.peakKilobytes);
        best.ok = true;
    }
    return best;
}

// The sample driver's PPD for rastertolabel's EPL page mode.
fs::path MakeLabelPpd(const fs::path& folder)
{
    // ppdc writes one PPD per model in the sample driver into the folder.
    const std::string command = "ppdc -d '" + folder.string() + "' " + kSampleDriver + " > /dev/null 2>&1";
    if (std::system(command.c_str()) != 0)
        return {};
    for (const auto& entry : fs::directory_iterator(folder)) {
        std::ifstream file(entry.path());
        std::string line;
        while (std::getline(file, line)) {
            // rfind with position 0 is a prefix test on the line.
            if (line.rfind("*cupsModelNumber: 17", 0) == 0)
                return entry.path();
        }
    }
    return {};
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 3) {
        std::cerr << "usage: tarq_filter_benchmark <rastertotarq> <our PPD> [runs]\n";
        return 2;
    }
    const std::string ours = argv[1];
    const fs::path ourPpd = argv[2];
    // A missing runs argument gives 5, and a non-numeric or non-positive one gives 1.
    const int runs = argc > 3 ? std::max(1, std::atoi(argv[3])) : 5;

    // mkdtemp replaces the XXXXXX in the buffer itself, so pattern then holds the folder's name.
    char pattern[] = "/tmp/tarq-filter-bench-XXXXXX";
    if (mkdtemp(pattern) == nullptr)
        return 1;
    const fs::path folder = pattern;
    const fs::path job = folder / "labels-100.ras";
    // The one-page job is run only by our filter, to see how its peak memory grows with the number
    // of pages.
    const fs::path onePage = folder / "labels-1.ras";
    if (!WriteJob(job, kPages) || !WriteJob(onePage, 1)) {
        std::cerr << "cannot write the raster job\n";
        return 1;
    }
    const fs::path labelPpd = MakeLabelPpd(folder / "sample-ppds");
    if (access(kRasterToLabel, X_OK) != 0 || labelPpd.empty()) {
        std::cerr << "rastertolabel or ppdc with CUPS's sample driver is missing (Debian package cups)\n";
        return 1;
    }

    const Measurement ourJob = BestOf(runs, ours, ourPpd, job);
    const Measurement ourPage = BestOf(runs, ours, ourPpd, onePage);
    const Measurement theirJob = BestOf(runs, kRasterToLabel, labelPpd, job);
    // The folder is removed before the results are checked, so it goes away even when a filter
    // failed.
    fs::remove_all(folder);
    if (!ourJob.ok || !ourPage.ok || !theirJob.ok) {
        std::cerr << "a filter failed on the job\n";
        return 1;
    }

    const double ourRate = kPages / ourJob.seconds;
    const double theirRate = kPages / theirJob.seconds;
    // The integer product comes first: 102 × 1218 = 124236 bytes, and 124236 / 1024 ≈ 121 KiB.
    const double pageKilobytes = (kWidth + 7) / 8 * kHeight / 1024.0;
    std::printf("Job: %u pages, 4 x 6 in at %u dpi (%u x %u dots), 1 bit a pixel; best of %d runs\n", kPages, kDpi,
                kWidth, kHeight, runs);
    std::printf("%-14s %10s %12s %16s\n", "filter", "seconds", "pages/s", "peak memory KiB");
    std::printf("%-14s %10.3f %12.1f %16ld\n", "rastertotarq", ourJob.seconds, ourRate, ourJob.peakKilobytes);
    std::printf("%-14s %10.3f %12.1f %16ld\n", "rastertolabel", theirJob.seconds, theirRate, theirJob.peakKilobytes);
    // A ratio above 1 means rastertotarq prints more pages per second.
    std::printf("Speed ratio rastertotarq / rastertolabel: %.2f\n", ourRate / theirRate);
    // If peak memory barely changes from 1 page to 100 pages and stays close to one page of
    // pixels, the filter does not keep whole pages.
    std::printf("rastertotarq peak memory: %ld KiB for 1 page, %ld KiB for %u pages (one page of pixels: %.0f KiB)\n",
                ourPage.peakKilobytes, ourJob.peakKilobytes, kPages, pageKilobytes);
    return 0;
}
