/*
 * Tests the developer debug log. Nothing is written unless DebugModes.DebugMode is on. When it is
 * on, each line carries a millisecond timestamp and goes to a daily file under a base folder named
 * per tool type. Lines stay whole when several threads write at once, and a failed write must not
 * stop the caller on any thread.
 */
#include "AppPaths.h"
#include "DebugLog.h"
#include "HiddenModes.h"
#include "TempProgramFolder.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <thread>

TEST(DebugLog, NothingIsWrittenOutsideDeveloperMode)
{
    TempProgramFolder folder;
    DebugLog("hidden");
    EXPECT_EQ(GetDebugLogDir(), "x/x\\x");
    // The marker folder staying empty shows that neither a log folder nor a file was made; the
    // fixed directory value is only what GetDebugLogDir reports outside developer mode.
    EXPECT_TRUE(QDir(folder.MarkerDir()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}

TEST(DebugLog, DeveloperModeWritesTimestampedLinesIntoAPrivateFolder)
{
    TempProgramFolder folder;
    DebugModes.DebugMode = true;
    SetToolType("Label");
    DebugLog("first");
    DebugLog("second");
    const QString expectedFile = folder.MarkerDir() + "Base_Label_20200117_160501/Log/DebugLog/logfile" +
                                 QDate::currentDate().toString("yyyyMMdd") + ".log";
    EXPECT_EQ(GetDebugLogFile(), expectedFile);
    const QList<QByteArray> lines = ReadWholeFile(expectedFile).split('\n');
    // Both lines end in a newline, so splitting gives the two lines plus one empty tail: three
    // parts.
    ASSERT_EQ(lines.size(), 3);
    const QRegularExpression line("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\.\\d{3}:first$");
    EXPECT_TRUE(line.match(QString::fromUtf8(lines[0])).hasMatch()) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].endsWith(":second"));
    const auto permissions = QFileInfo(folder.MarkerDir() + "Base_Label_20200117_160501").permissions();
    // The base folder must not be readable by group or others.
    EXPECT_FALSE(permissions & (QFileDevice::ReadOther | QFileDevice::ReadGroup));

    SetToolType("Mobile");
    // Changing the tool type moves the base folder, and the folder name follows the new type.
    EXPECT_TRUE(GetDebugBaseDir().endsWith("/Base_Mobile_20191114_181001/"));
}

TEST(DebugLog, AFailedWriteIsSwallowedOnAnyThread)
{
    TempProgramFolder folder;
    DebugModes.DebugMode = true;
    SetToolType("Label");
    // A plain file where the log folder belongs makes every write fail.
    folder.WriteFile("../marker/Base_Label_20200117_160501", "not a folder");
    // Logging from a worker thread and then the main thread checks that a failed write is absorbed
    // on both; reaching SUCCEED is the whole check.
    std::thread worker([] { DebugLog("from a worker"); });
    worker.join();
    DebugLog("from the main thread");
    SUCCEED();
}

TEST(DebugLog, LinesFromSeveralThreadsStayWhole)
{
    TempProgramFolder folder;
    DebugModes.DebugMode = true;
    SetToolType("Label");
    std::vector<std::thread> workers;
    for (int t = 0; t < 4; ++t)
        workers.emplace_back([t] {
            for (int i = 0; i < 50; ++i)
                DebugLog(QString("thread%1-line%2").arg(t).arg(i));
        });
    for (auto &worker : workers)
        worker.join();
    const QList<QByteArray> lines = ReadWholeFile(GetDebugLogFile()).split('\n');
    // Four threads of 50 lines give 200 lines plus the empty tail. A line broken by another
    // thread's write would fail the count or the pattern.
    EXPECT_EQ(lines.size(), 201);
    for (int i = 0; i < 200; ++i)
        EXPECT_TRUE(QString::fromUtf8(lines[i]).contains(QRegularExpression(":thread\\d-line\\d+$")));
}
