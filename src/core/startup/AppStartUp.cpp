/*
 * Runs the program's start-up in order. InitAppGlobals comes first: when the developer marker
 * exists it asks two yes/no questions that set the hidden-mode flags, it reads the programmer
 * switch, and it sets the identification-result folder and the INI section and key names. It then
 * makes a plain feature set current, and DoneAppGlobals frees that set and ASetFtnA again.
 * InitAppPaths fills AppPaths from the program folder and Option.ini and ends in ChooseUiLanguage.
 * ChooseUiLanguage reads AppPaths.LanguageIniName, so that name must be set before either of them
 * runs.
 */
#include "AppStartUp.h"

#include "AppPaths.h"
#include "CodePageSetting.h"
#include "DebugLog.h"
#include "FeatureSets.h"
#include "HiddenModes.h"
#include "IniValues.h"
#include "MessageBoxSeam.h"
#include "ProgramLocations.h"
#include "QtTranslations.h"
#include "SystemLanguage.h"

#include <QDir>

namespace {
// Answers true only when the user accepted the question box.
bool askSetUpQuestion(const QString &text)
{
    // No language text is loaded yet, so the title stays empty.
    return PresentBox({BoxKind::Question, QString(), text, QString()}).accepted;
}
} // namespace

void InitAppGlobals(const QStringList &arguments)
{
    // Without the marker nothing is asked and the three flags keep the values they had.
    if (HasDebugMarker()) {
        if (askSetUpQuestion("Ener DMode?"))
            DebugModes.DebugMode = true;
        const bool factory = askSetUpQuestion("Ener Factory Mode?");
        // Answering yes gives KeyClassDefault 0 and FactoryMode true; answering no gives 1 and
        // false.
        DebugModes.KeyClassDefault = factory ? 0 : 1;
        DebugModes.FactoryMode = factory;
    }
    // Every argument is checked with an exact, case-sensitive match, so the switch counts at any
    // position.
    for (const QString &argument : arguments)
        if (argument == "-SwitchProgrammer")
            DebugModes.ProgrammerRole = true;

    AppPaths.PrinterCheckRoot = CurrentLocations().programDir + "PgmOrCdr/";
    QDir().mkpath(AppPaths.PrinterCheckRoot); // a failure shows later, when a result is written
    // These names belong to the records that USB identification writes into each model's
    // UsbVidPidCheck_Res.ini under PrinterCheckRoot.
    PgmOrCdr.Section = "Section_PgmOrCdr__PrtName_UsbVidPidCheck_Res";
    PgmOrCdr.KeyStr = "Key_PgmOrCdr__PrtName_UsbVidPidCheck_Res__Str";
    PgmOrCdr.KeyNo = "Key_PgmOrCdr__PrtName_UsbVidPidCheck_Res__No";
    PgmOrCdr.KeyTime = "Key_PgmOrCdr__PrtName_UsbVidPidCheck_Res__Time";
    PgmOrCdr.KeyPrtName = "Key_PgmOrCdr__PrtName_UsbVidPidCheck_Res__PrtName";
    PgmOrCdr.KeyVpid1 = "Key_PgmOrCdr__PrtName_UsbVidPidCheck_Res__Vpid1";
    PgmOrCdr.KeyVpid2 = "Key_PgmOrCdr__PrtName_UsbVidPidCheck_Res__Vpid2";

    // The plain feature set must be current before CreateASetFtnA runs.
    SetCurrentFeatureSet(std::make_unique<TFtnABase>());
    CreateASetFtnA();
}

// The debug log's lock is a static of its own unit: nothing to release here.
void DoneAppGlobals()
{
    FreeCurrentFeatureSet();
    FreeASetFtnA();
}

void InitAppPaths()
{
    AppPaths.OptionIniName = "Option.ini";
    AppPaths.ProgramDir = CurrentLocations().programDir;
    AppPaths.FilesDir = AppPaths.ProgramDir + "files/";
    AppPaths.IconsDir = AppPaths.ProgramDir + "icons/";
    AppPaths.CompanyType = ReadIniValue("Option.ini", "Option", "CompanyType");
    const QString toolType = ReadIniValue("Option.ini", "Option", "ToolType");
    // A missing or empty ToolType becomes "Label", and the next log line shows AppPaths.ToolType
    // as it stands after SetToolType.
    SetToolType(toolType.isEmpty() ? QString("Label") : toolType);
    AppPaths.OemCo = ReadIniValue("Option.ini", "Option", "OemCo");
    DebugLog("ToolType:" + AppPaths.ToolType);
    DebugLog("OemCo:" + AppPaths.OemCo);
    AppPaths.PrinterModelList.clear();
    ChooseUiLanguage();
    AppPaths.TempImagePath = AppPaths.ProgramDir + "CBT.bmp";
}

void ChooseUiLanguage()
{
    // An id that is already set, for example one taken from the command line, is kept; only an
    // empty one is filled from the system language.
    if (AppPaths.UiLcid.isEmpty())
        AppPaths.UiLcid = QString::number(MapSystemLanguageId(SystemLanguageId()));
    const QString list = ReadIniValue(AppPaths.LanguageIniName, "LanguageCollect", "List");
    // Wrapping both texts in commas makes the test match whole entries only. With List "1033,2052"
    // and id "205", the search for ",205," in ",1033,2052," fails, so the file's DefaultLanguageID
    // is used.
    if (!("," + list + ",").contains("," + AppPaths.UiLcid + ","))
        AppPaths.UiLcid = ReadIniValue(AppPaths.LanguageIniName, "LanguageCollect", "DefaultLanguageID");
    // The code page and Qt's catalogue follow the final id, after any fall-back to the default.
    ApplyAnsiCodePageSetting();
    ApplyQtTranslations();
}
