#pragma once

#include <string>

// The calls a fake library received, as "Entry(argument);" in order.
inline std::u16string &callLog()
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

extern "C" const char16_t *FakeCallLog()
{
    return callLog().c_str();
}
