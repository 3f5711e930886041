#pragma once

#include "CurrentPrinter.h"
#include "FakeLinkLibrary.h"
#include "LinkWrappers.h"
#include "TempProgramFolder.h"
#include "TestClock.h"

#include <QByteArray>

// Bytes of a test file: a pattern that shows where a byte went.
inline QByteArray TestFileOf(int size)
{
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = static_cast<char>(i % 251);
    return bytes;
}

// A scripted TSPL link with its printer object, on a test clock, in a fresh
// program folder.
struct ScriptedTsplLink {
    ScriptedTsplLink() : tspl(LinkLanguage::Tspl)
    {
        CurrentPrinter.CurrentProtocolType = 1;
        TsplPrinterCreate("Kel5");
    }

    TempProgramFolder folder;
    TestClock clock;
    FakeLinkLibrary tspl;
};
