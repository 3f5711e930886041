#include "FileFaults.h"

#include "DebugLog.h"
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
    ShowErrorBox("The file cannot be created or written; the program goes on without it:\n" + path);
}

void ResetFileFaultReports()
{
    reportedPaths().clear();
}
