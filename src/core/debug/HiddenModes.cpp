/*
 * Holds the program-wide hidden-mode flags and tests for the marker files that switch them on.
 */
#include "HiddenModes.h"

#include "ProgramLocations.h"

#include <QFile>

DebugModesData DebugModes;
UsbCheckResultNames PgmOrCdr;

const char *const DeveloperMarkerName = "TarqDbgF1.txt";
const char *const LocalMarkerName = "TarqDbgF1Local.txt";
const char *const RealTestMarkerName = "TarqDbgF1-Real.txt";

namespace {
bool hasLocalMarker()
{
    return QFile::exists(CurrentLocations().programDir + LocalMarkerName);
}
} // namespace

bool IsDebugMode()
{
    // Developer mode turns on only when both markers exist. Once on, it stays on for the run even
    // if the files are removed, because the file checks are then skipped.
    if (!DebugModes.DebugMode && HasDebugMarker() && hasLocalMarker())
        DebugModes.DebugMode = true;
    return DebugModes.DebugMode;
}

bool HasDebugMarker()
{
    return QFile::exists(CurrentLocations().markerDir + DeveloperMarkerName);
}

bool HasRealTestMarker()
{
    return QFile::exists(CurrentLocations().markerDir + RealTestMarkerName);
}

QString GetRealTestSuffix()
{
    return "(TEST_DBGF1OFREALISY)";
}
