/*
 * Builds the developer-mode folder paths and appends time-stamped lines to a daily log file. Each
 * path getter checks IsDebugMode again and creates its folder on every call. DebugLog takes one
 * process-wide lock before handing the line to AppendDatedLogLine.
 */
#include "DebugLog.h"

#include "AppPaths.h"
#include "HiddenModes.h"
#include "ProgramLocations.h"
#include "SystemLanguage.h"

#include <QDateTime>
#include <QFile>

#include <mutex>

namespace {
// Returned in place of a folder when developer mode is off; DebugLog writes nothing in that case.
const char *const NoFolder = "x/x\\x";

// A function-local static, so the lock exists on first use, whichever thread logs first.
std::mutex &logLock()
{
    static std::mutex lock;
    return lock;
}

QString datedLogFileName()
{
    // Worked out at each write from today's local date, so entries written after midnight go to
    // the next day's file.
    return "logfile" + QDate::currentDate().toString("yyyyMMdd") + ".log";
}
} // namespace

QString GetExeDir()
{
    return CurrentLocations().programDir;
}

QString GetPathDelim()
{
    return "/";
}

void SetToolType(const QString &toolType)
{
    AppPaths.ToolType = toolType;
}

QString GetDebugBaseDir()
{
    if (!IsDebugMode())
        return NoFolder;
    const QString base = CurrentLocations().markerDir +
                         (AppPaths.ToolType == "Mobile" ? "Base_Mobile_20191114_181001/"
                                                        : "Base_Label_20200117_160501/");
    CreatePrivateDir(base);
    return base;
}

QString GetDebugLogDir()
{
    if (!IsDebugMode())
        return NoFolder;
    const QString dir = GetDebugBaseDir() + "Log/DebugLog/";
    CreatePrivateDir(dir);
    return dir;
}

QString GetDebugLogFile()
{
    return GetDebugLogDir() + datedLogFileName();
}

void DebugLog(const QString &text)
{
    if (!IsDebugMode())
        return;
    // Only writers in this process take turns; the file is opened again in append mode for each
    // line.
    std::lock_guard lock(logLock());
    AppendDatedLogLine(GetDebugLogDir(), text);
}

void AppendDatedLogLine(const QString &folder, const QString &text)
{
    const QString line = QDateTime::currentDateTime().toString("yyyy-MM-dd hh:mm:ss.zzz") + ":" + text + "\n";
    QFile file(folder + datedLogFileName());
    // If the file cannot be opened, the line is dropped silently; the result of the write is not
    // checked.
    if (file.open(QIODevice::WriteOnly | QIODevice::Append))
        file.write(line.toUtf8());
}

QString GetSystemLangIdText()
{
    return QString::number(SystemLanguageId());
}
