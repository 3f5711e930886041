#pragma once

#include <QString>

// Program-wide flags of the hidden modes, switched on by marker files.
struct DebugModesData {
    bool DebugMode = false;      // developer mode
    int KeyClassDefault = 1;     // key-class byte of key packets; 0 in factory mode
    bool FactoryMode = false;
    bool ProgrammerRole = false; // "-SwitchProgrammer" on the command line
};
extern DebugModesData DebugModes;

// Section and key names of the per-printer USB identification result file,
// set by the start-up set-up.
struct UsbCheckResultNames {
    QString Section;
    QString KeyStr;
    QString KeyNo;
    QString KeyTime;
    QString KeyPrtName;
    QString KeyVpid1;
    QString KeyVpid2;
};
extern UsbCheckResultNames PgmOrCdr;

// Marker file names: fixed constants of the program.
extern const char *const DeveloperMarkerName; // in the marker folder
extern const char *const LocalMarkerName;     // in the program folder
extern const char *const RealTestMarkerName;  // in the marker folder

bool IsDebugMode();
bool HasDebugMarker();
bool HasRealTestMarker();
QString GetRealTestSuffix();
