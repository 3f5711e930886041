#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

// The calls a fake library received, as "Entry(argument);" in order. Kept
// inside the fake (an inline function's static would make the library one
// that can never be unloaded).
static std::u16string &callLog()
{
    static std::u16string log;
    return log;
}

inline void logCall(const char16_t *entry, const char16_t *argument = u"")
{
    callLog() += entry;
    callLog() += u"(";
    callLog() += argument != nullptr ? argument : u"<null>";
    callLog() += u");";
}

inline void writeText(char16_t *out, const std::u16string &text)
{
    for (std::size_t i = 0; i < text.size(); ++i)
        out[i] = text[i];
    out[text.size()] = 0;
}

// What happens to the fakes across both libraries (their exit entries and
// their own unloading), appended as "event;" to the file that the
// environment variable FAKE_LIBRARY_EVENTS names, when a test names one.
inline void noteLibraryEvent(const char *event)
{
    const char *path = std::getenv("FAKE_LIBRARY_EVENTS");
    if (path == nullptr)
        return;
    if (std::FILE *file = std::fopen(path, "a")) {
        std::fprintf(file, "%s;", event);
        std::fclose(file);
    }
}

extern "C" const char16_t *FakeCallLog()
{
    return callLog().c_str();
}
