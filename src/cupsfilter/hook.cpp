/*
 * Turns the job's settings and page bitmaps into printer command text written to standard output.
 * start_doc sends a lead-in of zero bytes and then the job header. start_page sends the
 * media-handling lines when count is 0 and a PRINT line otherwise. printbitmap sends each page as
 * a BITMAP command, and end_doc adds a final cut when one is owed, then a PRINT line. flush_output
 * turns a failed write into error().
 */
#include "hook.h"

#include "tarq_error.h"
#include "util.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <string>

namespace {

constexpr std::size_t kLeadInSize = 512;
constexpr int kPostActionTear = 1;
constexpr int kPostActionPeel = 2;
constexpr int kPostActionCutter = 3;
constexpr int kCutEveryLabel = 0;
constexpr int kCutEveryCopies = 1;
constexpr int kCutAtEnd = 2;
constexpr int kCutEverySpecifiedPages = 3;
constexpr float kShiftLimit = 90.0f;

// Truncate toward zero, held to the int range (NaN gives 0).
int truncate_to_int(double value)
{
    if (std::isnan(value))
        return 0;
    // Casting an out-of-range double to int is undefined behaviour, so the value is held to the
    // int range first.
    if (value >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (value <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(value);
}

// The SHIFT value in dots: shift (mm) / motion_v (mm a dot), within -90 .. 90.
int shift_in_dots(const DevMode& dev)
{
    // Example: a shift of 5 mm at 0.125 mm a dot gives 40 dots; 20 mm gives 160, which is clamped
    // to 90.
    const float dots = static_cast<float>(dev.shift) / dev.motion_v;
    return truncate_to_int(std::clamp(dots, -kShiftLimit, kShiftLimit));
}

std::string job_header(const DevMode& dev)
{
    std::string header = format_text("SIZE %.1f mm, %.1f mm\r\n", dev.pageSizeW, dev.pageSizeH);
    if (dev.mediamethod == 1)
        header += "SET RIBBON OFF\r\n";
    else if (dev.mediamethod == 2)
        header += "SET RIBBON ON\r\n";

    // Example: papertype 1 sends GAP 2 mm, 0 mm, papertype 0 sends GAP 0 mm, 0 mm, and 65535 sends
    // nothing.
    if (dev.papertype == 1)
        header += "GAP 2 mm, 0 mm\r\n";
    else if (dev.papertype == 2)
        header += "BLINE 2 mm, 0 mm\r\n";
    else if (dev.papertype != kSettingAbsent)
        header += "GAP 0 mm, 0 mm\r\n";

    // Example: an offset of 1.7 is sent as OFFSET 1 mm, with the fraction dropped.
    if (dev.offset != static_cast<float>(kSettingAbsent))
        header += format_text("OFFSET %d mm\r\n", truncate_to_int(dev.offset));
    if (dev.shift != kSettingAbsent)
        header += format_text("SHIFT %d\r\n", shift_in_dots(dev));
    if (dev.printspeed != kSettingAbsent)
        header += format_text("SPEED %d\r\n", dev.printspeed);
    if (dev.darkness != kSettingAbsent)
        header += format_text("DENSITY %d\r\n", dev.darkness);
    return header;
}

std::string cutter_lines(const DevMode& dev)
{
    switch (dev.occurrence) {
    case kCutEveryLabel:
        return "SET TEAR OFF\r\nSET CUTTER 1\r\nSET PEEL OFF\r\n";
    // Example: with numcopies 3 this sends SET CUTTER 3.
    case kCutEveryCopies:
        return format_text("SET TEAR OFF\r\nSET CUTTER %d\r\nSET PEEL OFF\r\n", dev.numcopies);
    case kCutAtEnd:
        return "SET TEAR OFF\r\nSET CUTTER OFF\r\nSET PEEL OFF\r\n";
    case kCutEverySpecifiedPages:
        return format_text("SET TEAR OFF\r\nSET CUTTER %d\r\nSET PEEL OFF\r\n", dev.specifiedpages);
    default:
        return "";
    }
}

// The media-handling lines sent before the first label.
std::string action_lines(const DevMode& dev)
{
    // These lines are sent once per job, from start_page when count is 0.
    switch (dev.postaction) {
    case kSettingAbsent:
        return "SET TEAR OFF\r\nSET PEEL OFF\r\nSET CUTTER OFF\r\n";
    case kPostActionTear:
        return "SET TEAR ON\r\nSET CUTTER OFF\r\nSET PEEL OFF\r\n";
    case kPostActionPeel:
        return "SET TEAR OFF\r\nSET CUTTER OFF\r\nSET PEEL ON\r\n";
    case kPostActionCutter:
        return cutter_lines(dev);
    default:
        return "";
    }
}

// Whether the labels printed so far end a cut interval. Without an interval
// (0) the cutter never cut on its own, so the job's end always owes a cut.
bool ends_cut_interval(const DevMode& dev)
{
    // Example: with specifiedpages 3 and count 7, 7 % 3 = 1, so end_doc sends its own cut; count 6
    // gives 0 and no extra cut. The zero check also keeps the modulus from dividing by zero.
    if (dev.specifiedpages == 0)
        return false;
    return dev.count % dev.specifiedpages == 0;
}

// Set every bit right of the W pixels of each row to 1.
void set_fill_bits(unsigned char* bitmap, std::size_t rowBytes, std::size_t width, std::size_t height)
{
    // There is nothing to fill when the rows hold no bits past the width.
    if (8 * rowBytes <= width)
        return;
    const std::size_t fillBits = 8 * rowBytes - width;
    const std::size_t wholeBytes = fillBits / 8;
    // Example: rowBytes 3 and width 20 give fillBits 4, no whole byte and mask 0x0F, which sets
    // the low 4 bits of each row's last byte; rowBytes 2 and width 8 give one whole 0xFF byte and
    // mask 0.
    const auto partialMask = static_cast<unsigned char>((1u << (fillBits % 8)) - 1);
    for (std::size_t r = 0; r < height; ++r) {
        unsigned char* rowEnd = bitmap + (r + 1) * rowBytes;
        for (std::size_t i = 1; i <= wholeBytes; ++i)
            rowEnd[-static_cast<std::ptrdiff_t>(i)] = 0xFF;
        if (partialMask != 0)
            rowEnd[-static_cast<std::ptrdiff_t>(wholeBytes + 1)] |= partialMask;
    }
}

} // namespace

void start_doc(const DevMode& dev)
{
    // A static array that is zero-initialised, so the lead-in is 512 zero bytes.
    static const unsigned char kLeadIn[kLeadInSize] = {};
    write_bytes(kLeadIn, sizeof kLeadIn);
    write_string("\r\n");
    // The lead-in is flushed on its own, so a failed write stops the job before any command is
    // sent.
    flush_output();
    write_string(job_header(dev).c_str());
    flush_output();
}

void start_page(const DevMode& dev)
{
    if (dev.count == 0)
        write_string(action_lines(dev).c_str());
    else
        write_string("PRINT 1,1\r\n");
}

void printbitmap(const DevMode&, unsigned char* bitmap, std::size_t rowBytes, std::size_t width,
                 std::size_t height)
{
    set_fill_bits(bitmap, rowBytes, width, height);
    // The bitmap always goes uncompressed: there is no compressed form, and
    // leaving it out would print a blank label and report the job as done.
    write_string(format_text("CLS\r\nBITMAP %d,%d,%zu,%zu,1,", 0, 0, rowBytes, height).c_str());
    write_bytes(bitmap, rowBytes * height);
    write_string("\r\n");
    flush_output();
}

void end_page(const DevMode&)
{
}

void end_doc(const DevMode& dev)
{
    // Example: with the cutter and occurrence 2, the final SET CUTTER 1 is always sent; with
    // occurrence 3 it is sent only when the last interval is incomplete.
    if (dev.postaction == kPostActionCutter &&
        (dev.occurrence == kCutAtEnd || (dev.occurrence == kCutEverySpecifiedPages && !ends_cut_interval(dev))))
        write_string("SET CUTTER 1\r\n");
    write_string("PRINT 1,1\r\n");
}

void write_string(const char* text)
{
    std::fputs(text, stdout);
}

void write_bytes(const void* bytes, std::size_t size)
{
    std::fwrite(bytes, 1, size, stdout);
}

void flush_output()
{
    // ferror also catches earlier failed fputs or fwrite calls, whose results are not checked.
    if (std::fflush(stdout) != 0 || std::ferror(stdout))
        error("Unable to write the print data");
}
