#pragma once

#include "PrinterLinkLibrary.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QQueue>
#include <QStringList>

// A scripted link library for the wrapper rules. It installs itself for one
// printer language for its lifetime, logs every call as "Entry(arguments)",
// and answers from queues: results per entry (0 when none is queued) and the
// bytes of the next reads.
class FakeLinkLibrary : public PrinterLinkLibrary {
public:
    explicit FakeLinkLibrary(LinkLanguage language);
    ~FakeLinkLibrary() override;

    void QueueResult(const QString &entry, int result);
    // The next read gives these bytes (as many as were asked for; the rest is
    // dropped) and this result.
    void QueueRead(const QByteArray &bytes, int result = 0);
    void SetVidPidBytes(const QByteArray &bytes) { vidPidBytes_ = bytes; }

    const QStringList &Calls() const { return calls_; }
    int CallCount(const QString &entry) const;
    const QByteArray &Written() const { return written_; }

    int PrinterCreator(LinkHandle &handle, const QString &modelName) override;
    int PrinterDestroy(LinkHandle &handle) override;
    int PortOpen(LinkHandle handle, const QString &portString) override;
    int PortClose(LinkHandle handle) override;
    int WriteData(LinkHandle handle, const char *buffer, int length) override;
    int ReadData(LinkHandle handle, char *buffer, int length, int &count) override;
    int ReadDataEOF(LinkHandle handle, char *buffer, int start, int maximum, int flag, int endByte,
                    int &count) override;
    int GetVidPid(char *buffer) override;

    LinkHandle NextHandle = 100;

private:
    struct Read {
        QByteArray bytes;
        int result = 0;
    };
    int log(const QString &entry, const QStringList &arguments);
    int takeRead(char *buffer, int maximum, int &count);

    LinkLanguage language_;
    QStringList calls_;
    QHash<QString, QQueue<int>> results_;
    QQueue<Read> reads_;
    QByteArray written_;
    QByteArray vidPidBytes_;
};
