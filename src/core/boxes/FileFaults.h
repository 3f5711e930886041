#pragma once

#include <QString>

// A settings or result file that cannot be created or written. The user is
// told once per file and run (an error box with the language text
// "msgFileNotWritable" and the file's path); the program goes on without the
// file.
void ReportFileFault(const QString &path);
// Forgets what was reported (a fresh start of the program).
void ResetFileFaultReports();
