/*
 * Keeps one process-wide set of working folders, and lets tests replace it or go back to the
 * defaults. The defaults come from the program's folder, a fixed folder under the user's home and
 * the generic data location. The store is a function-local static, so they are first computed when
 * any of the three accessors is called.
 */
#include "ProgramLocations.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace {
// The marker folder is a fixed name under the user's home, owned by the user
// alone: nothing another user can write decides the program's hidden modes.
const char *const MarkerFolderName = ".tarq-utility-dbg";

ProgramLocations defaultLocations()
{
    ProgramLocations locations;
    locations.programDir = WithTrailingSlash(QCoreApplication::applicationDirPath());
    // Like the other two paths, this one gets a trailing '/': home /home/u gives
    // /home/u/.tarq-utility-dbg/.
    locations.markerDir = WithTrailingSlash(QDir::homePath() + "/" + MarkerFolderName);
    locations.localAppDataDir =
        WithTrailingSlash(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
    return locations;
}

ProgramLocations &storedLocations()
{
    // SetCurrentLocations and ResetCurrentLocations assign over this object, so a reference from
    // CurrentLocations sees their change.
    static ProgramLocations locations = defaultLocations();
    return locations;
}
} // namespace

const ProgramLocations &CurrentLocations()
{
    return storedLocations();
}

void SetCurrentLocations(const ProgramLocations &locations)
{
    storedLocations() = locations;
}

void ResetCurrentLocations()
{
    storedLocations() = defaultLocations();
}

QString WithTrailingSlash(const QString &path)
{
    // An empty path stays empty rather than becoming "/".
    if (path.isEmpty() || path.endsWith('/'))
        return path;
    return path + '/';
}

bool CreatePrivateDir(const QString &path)
{
    QDir dir(path);
    // An existing folder counts as success, and its rights are left as they are.
    if (dir.exists())
        return true;
    if (!QDir().mkpath(path))
        return false;
    // Owner-only read, write and enter rights are set on the path itself; the result is whether
    // that setting succeeded.
    return QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                           QFileDevice::ExeOwner);
}
