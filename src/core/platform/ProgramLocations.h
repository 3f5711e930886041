#pragma once

#include <QString>

// The folders the program works in. Every path of the program is built from
// these, so a test can point the whole program at a temporary folder.
struct ProgramLocations {
    QString programDir;      // folder of the program file, with trailing '/'
    QString markerDir;       // fixed per-user folder of the developer markers and the debug log
    QString localAppDataDir; // per-user data folder, with trailing '/'
};

// The locations in use; by default derived from the program file and $HOME.
const ProgramLocations &CurrentLocations();
void SetCurrentLocations(const ProgramLocations &locations);
// Back to the defaults of a real run.
void ResetCurrentLocations();

// Creates a folder (and its parents) readable by its owner only.
bool CreatePrivateDir(const QString &path);
// Ensures a trailing '/'.
QString WithTrailingSlash(const QString &path);
