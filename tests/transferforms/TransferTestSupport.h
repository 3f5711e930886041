#pragma once

#include "CommandChannel.h"
#include "CurrentPrinter.h"
#include "DownloadState.h"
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

// The globals a transfer leaves set, reset when made and when gone: no open
// session and no free space carry over from one test to the next.
struct TransferGlobalsReset {
    TransferGlobalsReset() { Reset(); }
    ~TransferGlobalsReset() { Reset(); }
    static void Reset()
    {
        CmdSessionFlag = 0;
        FreeSpace = 0;
    }
};

// Releases the global TSPL printer object through the library that made it,
// so the next test's library never sees it.
inline void ReleaseTsplObject()
{
    if (TsplPrinterHandle != 0)
        TsplPrinterDestroy();
    TsplPrinterHandle = 0;
}

// A scripted TSPL link with its printer object, on a test clock, in a fresh
// program folder. The scripted library logs only this test's calls.
struct ScriptedTsplLink {
    ScriptedTsplLink() : tspl(LinkLanguage::Tspl)
    {
        CurrentPrinter.CurrentProtocolType = 1;
        TsplPrinterHandle = 0; // an object another library made is not this library's to destroy
        TsplPrinterCreate("Kel5");
    }
    ~ScriptedTsplLink() { ReleaseTsplObject(); }

    TransferGlobalsReset globals;
    TempProgramFolder folder;
    TestClock clock;
    FakeLinkLibrary tspl;
};
