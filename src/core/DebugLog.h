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
QString GetSystemLangIdText();
