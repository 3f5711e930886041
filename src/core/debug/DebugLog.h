#pragma once

#include <QString>

// The developer's debug log: written only in developer mode, one file per day
// in the marker folder, one line per entry.

QString GetExeDir();
QString GetPathDelim();
void SetToolType(const QString &toolType);
// "x/x\x" outside developer mode, where nothing is written.
QString GetDebugBaseDir();
QString GetDebugLogDir();
QString GetDebugLogFile();
// Appends "yyyy-mm-dd hh:nn:ss.zzz:" + text. Safe from any thread; a failed
// write is dropped and never ends the program.
void DebugLog(const QString &text);
// The line and daily file of this log and of TGlobalVar's start-up log:
// appends "yyyy-mm-dd hh:nn:ss.zzz:" + text as one line of
// <folder>logfile<yyyymmdd>.log. The caller holds its log's lock; a failed
// write is dropped.
void AppendDatedLogLine(const QString &folder, const QString &text);
QString GetSystemLangIdText();
