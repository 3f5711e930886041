#include "IniFile.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {
// A 2000-line UTF-16LE language file.
QString writeLanguageFile(const QTemporaryDir &dir)
{
    const QString path = dir.filePath("UtilityForLabelLanguage.ini");
    QString text = "[LanguageCollect]\r\nList=2052,1033\r\n[2052]\r\n";
    for (int i = 0; i < 1000; ++i)
        text += QString("Key_%1=文字 %1\r\n").arg(i);
    text += "[1033]\r\n";
    for (int i = 0; i < 995; ++i)
        text += QString("Key_%1=Text %1\r\n").arg(i);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(QByteArray("\xFF\xFE", 2));
    file.write(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
    file.close();
    return path;
}

QStringList languageKeys()
{
    QStringList keys;
    for (int i = 0; i < 709; ++i)
        keys.append(QString("Key_%1").arg(i));
    return keys;
}
} // namespace

// 709 reads of different keys, as the language load does at start-up and at
// each language switch. Each iteration starts with a file changed on disk, so
// it pays for one parse: the goal is under 20 ms per iteration.
static void BM_LanguageLoad709KeysFromAChangedFile(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = writeLanguageFile(dir);
    const QStringList keys = languageKeys();
    QDateTime stamp = QDateTime::currentDateTime();
    for (auto _ : state) {
        state.PauseTiming();
        stamp = stamp.addSecs(1);
        QFile touched(path);
        touched.open(QIODevice::ReadWrite);
        touched.setFileTime(stamp, QFileDevice::FileModificationTime);
        touched.close();
        state.ResumeTiming();
        for (const QString &key : keys)
            benchmark::DoNotOptimize(ReadIniString(path, "1033", key));
    }
}
BENCHMARK(BM_LanguageLoad709KeysFromAChangedFile)->Unit(benchmark::kMillisecond);

// The same reads once the file is parsed.
static void BM_LanguageLoad709KeysCached(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = writeLanguageFile(dir);
    const QStringList keys = languageKeys();
    for (auto _ : state)
        for (const QString &key : keys)
            benchmark::DoNotOptimize(ReadIniString(path, "1033", key));
}
BENCHMARK(BM_LanguageLoad709KeysCached)->Unit(benchmark::kMillisecond);
