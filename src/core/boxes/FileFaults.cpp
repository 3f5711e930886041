/*
 * Logs every unwritable-file fault, but shows the error box only the first time a path is seen;
 * seen paths stay in a process-wide set until it is reset.
 */
#include "FileFaults.h"

#include "DebugLog.h"
#include "LanguageTexts.h"
#include "MessageBoxes.h"

#include <QSet>

namespace {
QSet<QString> &reportedPaths()
{
    static QSet<QString> paths;
    return paths;
}
} // namespace

void ReportFileFault(const QString &path)
{
    DebugLog("Cannot write " + path);
    if (reportedPaths().contains(path))
        return;
    reportedPaths().insert(path);
    ShowErrorBox(UiText("msgFileNotWritable") + "\n" + path);
}

void ResetFileFaultReports()
{
    reportedPaths().clear();
}
