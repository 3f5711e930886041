/*
 * Writes the filter's messages to CUPS on standard error and turns error codes into text. msg
 * routes a level to info, debug, error, dump or standard output; error prints an ERROR line with
 * errno, the CUPS library's last error and the system text, then throws FilterError, so no call at
 * the error level returns. msgerrno and msgerrno2 build their line with format_text from the
 * code's text, which tarq_format_error_ansi writes and error_text_of cuts to 254 characters, and
 * hand it to msg.
 */
#include "tarq_error.h"

#include "hook.h"
#include "util.h"

#include <cups/cups.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

struct ErrorText {
    int code;
    const char* text;
};

// English texts of this filter's own codes (zero and below).
const ErrorText kErrorTexts[] = {
    {kErrorUnknownModel, "Unable to identify the printer model. Please correct the printer model"},
    {kErrorOutOfMemory, "There is not enough memory. Please add available memory."},
};

// An error text is cut to this many characters in a message.
constexpr std::size_t kMaxErrorTextLength = 254;

const char* cups_last_error_text()
{
    return ippErrorString(cupsLastError());
}

std::string error_text_of(int code)
{
    char buffer[1024] = {};
    // The buffer starts zeroed, so a zero size passed on, or an empty text, still leaves an empty
    // string.
    tarq_format_error_ansi(code, 0, buffer, sizeof buffer);
    return std::string(buffer).substr(0, kMaxErrorTextLength);
}

} // namespace

void msg(int level, const char* text)
{
    switch (level) {
    case kLevelInfo:
        info(text);
        break;
    case kLevelDebug:
        debug(text);
        break;
    case kLevelError:
        // error() throws, so this case never runs on into the printer-data case below.
        error(text);
    case kLevelPrinterData:
        write_string(text);
        break;
    case kLevelDump:
        dump(text);
        break;
    default:
        break;
    }
}

void info(const char* text)
{
    std::fprintf(stderr, "INFO: %s \n", text);
}

void debug(const char* text)
{
    std::fprintf(stderr, "DEBUG: %s (cups:%s)\n", text, cups_last_error_text());
}

void error(const char* text)
{
    // errno is saved first because fprintf and the CUPS calls below may change it before it is
    // printed.
    const int errorNumber = errno;
    std::fprintf(stderr, "ERROR: raster => %s (cups: %d, %s, %s)\n", text, errorNumber,
                 cups_last_error_text(), std::strerror(errorNumber));
    throw FilterError(text);
}

void dump(const char* text)
{
    std::fprintf(stderr, "DEBUG: %s \n", text);
}

int msgerrno(int level, int code)
{
    if (code != 0)
        msg(level, format_text("error(%i):%s", code, error_text_of(code).c_str()).c_str());
    return code;
}

int msgerrno2(int level, int code, const char* prefix)
{
    if (code != 0)
        msg(level, format_text("%s error(%i):%s.\n", prefix, code, error_text_of(code).c_str()).c_str());
    return code;
}

void tarq_format_error_ansi(int code, int /*language: English only*/, char* buffer, std::size_t size)
{
    // A zero size writes nothing at all.
    if (size == 0)
        return;
    const char* text = "Unknown error";
    if (code > 0) {
        text = std::strerror(code);
    } else {
        // No break, so the last matching entry wins; the codes are distinct, so at most one
        // matches, and zero or any code not listed keeps "Unknown error".
        for (const ErrorText& entry : kErrorTexts) {
            if (entry.code == code)
                text = entry.text;
        }
    }
    std::snprintf(buffer, size, "%s", text);
}
