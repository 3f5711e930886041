// Messages to CUPS on standard error, the error texts of the model lookup,
// and the one fatal-error routine of the filter.
#pragma once

#include <cstddef>
#include <stdexcept>

// Levels of msg().
enum MessageLevel {
    kLevelInfo = 0,         // "INFO:" line
    kLevelDebug = 1,        // "DEBUG:" line with the CUPS library's last error
    kLevelError = 2,        // "ERROR:" line, then the job ends
    kLevelPrinterData = 32, // the text itself on standard output
    kLevelDump = 64,        // "DEBUG:" line, settings dump
};

// Codes of the model lookup.
constexpr int kErrorUnknownModel = -8;
constexpr int kErrorOutOfMemory = -9;

// Thrown by error() after its "ERROR:" line is written. main() turns it into
// exit status 1; nothing else catches it, so the job ends at once.
class FilterError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

void msg(int level, const char* text);
void info(const char* text);
void debug(const char* text);
[[noreturn]] void error(const char* text);
void dump(const char* text);

// Write "error(<code>):<text of code>" at the level; nothing for code 0.
int msgerrno(int level, int code);
// Write "<prefix> error(<code>):<text of code>.\n" at the level; nothing for code 0.
int msgerrno2(int level, int code, const char* prefix);

// The English text of an error code into buffer: a positive code is a system
// error number, zero or below a code of this filter.
void tarq_format_error_ansi(int code, int language, char* buffer, std::size_t size);
