#pragma once

#include "CommandChannel.h"
#include "CurrentPrinter.h"
#include "DownloadState.h"
#include "FakeLinkLibrary.h"
#include "LinkWrappers.h"
#include "TempProgramFolder.h"
#include "TestClock.h"

#include <QByteArray>
#include <QList>
#include <string>
#include <QPair>
#include <QStringList>

// A list as one text, so a failing comparison shows it readably.
inline std::string Joined(const QStringList &items)
{
    return items.join(", ").toStdString();
}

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

// A test clock that also notes where each wait falls among a scripted link's
// calls, so a test checks the order of writes, reads and waits. For tests
// that wait on one thread.
class LinkTimelineClock : public TestClock {
public:
    explicit LinkTimelineClock(const FakeLinkLibrary &link) : link_(link) {}
    void sleep(int ms) override
    {
        note(QString("Sleep(%1)").arg(ms));
        TestClock::sleep(ms);
    }
    void pumpEvents(int ms) override
    {
        note(QString("Pump(%1)").arg(ms));
        TestClock::pumpEvents(ms);
    }
    // The link's calls since `fromCall`, with the waits among them:
    // "WriteData(100,1036), Sleep(200), ReadData(100,12), ..."
    std::string Timeline(qsizetype fromCall = 0) const
    {
        const QStringList &calls = link_.Calls();
        QStringList timeline;
        qsizetype wait = 0;
        for (qsizetype call = 0; call <= calls.size(); ++call) {
            for (; wait < waits_.size() && waits_[wait].first == call; ++wait)
                if (call >= fromCall)
                    timeline << waits_[wait].second;
            if (call < calls.size() && call >= fromCall)
                timeline << calls[call];
        }
        return Joined(timeline);
    }

private:
    void note(const QString &wait) { waits_.append({link_.Calls().size(), wait}); }

    const FakeLinkLibrary &link_;
    QList<QPair<qsizetype, QString>> waits_;
};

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
    FakeLinkLibrary tspl;
    LinkTimelineClock clock{tspl};
};
