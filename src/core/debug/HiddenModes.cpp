#include "HiddenModes.h"

#include "AppPaths.h"
#include "FeatureSets.h"
#include "MessageBoxSeam.h"
#include "ProgramLocations.h"

#include <QDir>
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

bool askSetUpQuestion(const QString &text)
{
    // No language text is loaded yet, so the title stays empty.
    return PresentBox({BoxKind::Question, QString(), text, QString()}).accepted;
}
} // namespace

void InitAppGlobals(const QStringList &arguments)
{
    if (HasDebugMarker()) {
        if (askSetUpQuestion("Ener DMode?"))
            DebugModes.DebugMode = true;
        const bool factory = askSetUpQuestion("Ener Factory Mode?");
        DebugModes.KeyClassDefault = factory ? 0 : 1;
        DebugModes.FactoryMode = factory;
    }
    for (const QString &argument : arguments)
        if (argument == "-SwitchProgrammer")
            DebugModes.ProgrammerRole = true;

    AppPaths.PrinterCheckRoot = CurrentLocations().programDir + "PgmOrCdr/";
    QDir().mkpath(AppPaths.PrinterCheckRoot); // a failure shows later, when a result is written
    PgmOrCdr.Section = "Section_PgmOrCdr__PrtName_UsbVidPidCheck_Res";
    PgmOrCdr.KeyStr = "Key_PgmOrCdr__PrtName_UsbVidPidCheck_Res__Str";
    PgmOrCdr.KeyNo = "Key_PgmOrCdr__PrtName_UsbVidPidCheck_Res__No";
    PgmOrCdr.KeyTime = "Key_PgmOrCdr__PrtName_UsbVidPidCheck_Res__Time";
    PgmOrCdr.KeyPrtName = "Key_PgmOrCdr__PrtName_UsbVidPidCheck_Res__PrtName";
    PgmOrCdr.KeyVpid1 = "Key_PgmOrCdr__PrtName_UsbVidPidCheck_Res__Vpid1";
    PgmOrCdr.KeyVpid2 = "Key_PgmOrCdr__PrtName_UsbVidPidCheck_Res__Vpid2";

    SetCurrentFeatureSet(std::make_unique<TFtnABase>());
    CreateASetFtnA();
}

// The debug log's lock is a static of its own unit: nothing to release here.
void DoneAppGlobals()
{
    FreeCurrentFeatureSet();
    FreeASetFtnA();
}

bool IsDebugMode()
{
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
