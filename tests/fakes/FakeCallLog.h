#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

// What happens to the fakes across both libraries (every call and their own
// unloading), appended as "event;" in UTF-8 to the file that the environment
// variable FAKE_LIBRARY_EVENTS names, when a test names one. The file
// outlives the libraries, so it also tells what happened at their unloading.
inline void noteLibraryEvent(const std::string &event)
{
    const char *path = std::getenv("FAKE_LIBRARY_EVENTS");
    if (path == nullptr)
        return;
    if (std::FILE *file = std::fopen(path, "a")) {
        std::fprintf(file, "%s;", event.c_str());
        std::fclose(file);
    }
}

// The calls a fake library received, as "Entry(argument);" in order. Kept
// inside the fake (an inline function's static would make the library one
// that can never be unloaded).
static std::u16string &callLog()
{
    static std::u16string log;
    return log;
}

inline std::string toUtf8(const std::u16string &text)
{
    std::string bytes;
    for (const char16_t unit : text) {
        // The fakes' tests pass texts of the Basic Multilingual Plane.
        if (unit < 0x80) {
            bytes += static_cast<char>(unit);
        } else if (unit < 0x800) {
            bytes += static_cast<char>(0xC0 | (unit >> 6));
            bytes += static_cast<char>(0x80 | (unit & 0x3F));
        } else {
            bytes += static_cast<char>(0xE0 | (unit >> 12));
            bytes += static_cast<char>(0x80 | ((unit >> 6) & 0x3F));
            bytes += static_cast<char>(0x80 | (unit & 0x3F));
        }
    }
    return bytes;
}

inline void logCall(const char16_t *entry, const char16_t *argument = u"")
{
    std::u16string call = entry;
    call += u"(";
    call += argument != nullptr ? argument : u"<null>";
    call += u")";
    callLog() += call + u";";
    noteLibraryEvent(toUtf8(call));
}

inline void writeText(char16_t *out, const std::u16string &text)
{
    for (std::size_t i = 0; i < text.size(); ++i)
        out[i] = text[i];
    out[text.size()] = 0;
}

extern "C" const char16_t *FakeCallLog()
{
    return callLog().c_str();
}
