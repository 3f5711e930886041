/*
 * Records every wrapper call as text and answers it from queues a test fills beforehand. The
 * constructor installs the object for its language and the destructor removes it, so the fake must
 * outlive the code that calls it. Each entry goes through log, which appends "Entry(arguments)"
 * and pops that entry's next queued result, or 0. Reads pop the next queued byte block instead,
 * and written bytes accumulate for inspection.
 */
#include "FakeLinkLibrary.h"

#include <algorithm>
#include <cstring>

FakeLinkLibrary::FakeLinkLibrary(LinkLanguage language) : language_(language)
{
    InstallLinkLibrary(language_, this);
}

FakeLinkLibrary::~FakeLinkLibrary()
{
    InstallLinkLibrary(language_, nullptr);
}

void FakeLinkLibrary::QueueResult(const QString &entry, int result)
{
    results_[entry].enqueue(result);
}

void FakeLinkLibrary::QueueRead(const QByteArray &bytes, int result)
{
    reads_.enqueue({bytes, result});
}

int FakeLinkLibrary::CallCount(const QString &entry) const
{
    return static_cast<int>(std::count_if(calls_.begin(), calls_.end(), [&](const QString &call) {
        // Matching "Entry(" keeps "ReadData" from also counting "ReadDataEOF" calls.
        return call.startsWith(entry + "(");
    }));
}

int FakeLinkLibrary::log(const QString &entry, const QStringList &arguments)
{
    calls_.append(entry + "(" + arguments.join(',') + ")");
    QQueue<int> &queued = results_[entry];
    // An entry with no queued results answers 0 on every call.
    return queued.isEmpty() ? 0 : queued.dequeue();
}

int FakeLinkLibrary::takeRead(char *buffer, int maximum, int &count)
{
    count = 0;
    if (reads_.isEmpty())
        return 0;
    const Read read = reads_.dequeue();
    // Copies at most maximum bytes; the rest of a longer queued block is dropped, not kept for the
    // next read.
    count = static_cast<int>(std::min<qsizetype>(maximum, read.bytes.size()));
    std::memcpy(buffer, read.bytes.constData(), static_cast<size_t>(count));
    return read.result;
}

int FakeLinkLibrary::PrinterCreator(LinkHandle &handle, const QString &modelName)
{
    const int result = log("PrinterCreator", {modelName});
    // A handle is given only on success, counting up from NextHandle: 100, then 101.
    if (result == 0)
        handle = NextHandle++;
    return result;
}

int FakeLinkLibrary::PrinterDestroy(LinkHandle &handle)
{
    return log("PrinterDestroy", {QString::number(handle)});
}

int FakeLinkLibrary::PortOpen(LinkHandle handle, const QString &portString)
{
    return log("PortOpen", {QString::number(handle), portString});
}

int FakeLinkLibrary::PortClose(LinkHandle handle)
{
    return log("PortClose", {QString::number(handle)});
}

int FakeLinkLibrary::WriteData(LinkHandle handle, const char *buffer, int length)
{
    // Bytes are recorded before the queued result is taken, so even a failing write shows in
    // Written().
    written_.append(buffer, length);
    return log("WriteData", {QString::number(handle), QString::number(length)});
}

int FakeLinkLibrary::ReadData(LinkHandle handle, char *buffer, int length, int &count)
{
    log("ReadData", {QString::number(handle), QString::number(length)});
    return takeRead(buffer, length, count);
}

int FakeLinkLibrary::ReadDataEOF(LinkHandle handle, char *buffer, int start, int maximum, int flag, int endByte,
                                 int &count)
{
    log("ReadDataEOF", {QString::number(handle), QString::number(start), QString::number(maximum),
                        QString::number(flag), QString::number(endByte)});
    // Bytes land at buffer + start, with at most maximum of them copied.
    return takeRead(buffer + start, maximum, count);
}

int FakeLinkLibrary::GetVidPid(char *buffer)
{
    const int result = log("GetVidPid", {});
    std::memcpy(buffer, vidPidBytes_.constData(),
                static_cast<size_t>(std::min<qsizetype>(vidPidBytes_.size(), VidPidBufferSize)));
    return result;
}
