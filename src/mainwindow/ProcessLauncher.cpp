/*
 * Keeps an optional installed launcher, which CurrentProcessLauncher returns when set. Otherwise
 * it returns a function-local SystemProcessLauncher, which starts a program detached by its
 * absolute path.
 */
#include "ProcessLauncher.h"

#include <QDir>
#include <QProcess>
#include <QStringList>

namespace {
ProcessLauncher *installedLauncher = nullptr;
} // namespace

bool SystemProcessLauncher::Start(const QString &absolutePath)
{
    // A relative path is refused before anything starts, so a start never depends on the current
    // folder.
    if (!QDir::isAbsolutePath(absolutePath))
        return false;
    // The argument list form never passes through a shell.
    return QProcess::startDetached(absolutePath, QStringList(), QString());
}

ProcessLauncher &CurrentProcessLauncher()
{
    static SystemProcessLauncher systemLauncher;
    return installedLauncher != nullptr ? *installedLauncher : systemLauncher;
}

void SetProcessLauncher(ProcessLauncher *launcher)
{
    installedLauncher = launcher;
}
