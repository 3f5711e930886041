/*
 * The program-wide state object. It owns the port object made by the installed maker, the mobile
 * feature lists and the running edition. SelectEdition picks the edition, settles its user-data
 * folder and the SysPm path, makes sure the file exists with a ToolLang key, and then reads
 * ToolLang. Each WriteSysPm or ReadSysPm call checks the file again first, so a deleted file is
 * recreated empty. IsModelInFeatureKey looks a feature key up in a table, with one key answered
 * from a compiled-in list, and tests the base model the port object last selected.
 */
#include "TarqVar.h"

#include "AppPaths.h"
#include "FileFaults.h"
#include "HiddenModes.h"
#include "IniFile.h"
#include "ModelFeatureKeys.h"
#include "ModelLists.h"
#include "SmallRoutines.h"

#include <QDir>
#include <QFile>

TTarqVar *TarqVarInstance = nullptr;

namespace {
const char *const SysPmFileName = "PrtConfig_SysPm.ini";
const char *const DefaultUserDataFolder = "TarqUtility/";

// The mobile feature keys and the lists that answer them.
struct FeatureKeyList {
    const char *Key;
    QString TFTNVar::*List;
};

// A key that has no row here, and is not the ReadPrtBasicInfo key, makes IsModelInFeatureKey
// answer false.
const FeatureKeyList FeatureKeyLists[] = {
    {MobileFeatureKeys::FTNNo_WifiSet_0, &TFTNVar::WifiSet_0},
    {MobileFeatureKeys::FTNNo_WifiSet_0_Type1, &TFTNVar::WifiSet_0_Type1},
    {MobileFeatureKeys::FTNNo_WifiSet_0_Type2_Orvy_Druf3, &TFTNVar::WifiSet_0_Type2_Orvy_Druf3},
    {MobileFeatureKeys::FTNNo_WifiReset_0, &TFTNVar::WifiReset_0},
    {MobileFeatureKeys::FTNNo_WifiSet_0_RestoreFEsc, &TFTNVar::WifiSet_0_RestoreFEsc},
    {MobileFeatureKeys::FTNNo_AdvancedSettings_0, &TFTNVar::AdvancedSettings_0},
    {MobileFeatureKeys::FTNNo_Bluetooth_0_SetBTFun, &TFTNVar::Bluetooth_0_SetBTFun},
    {MobileFeatureKeys::FTNNo_Bluetooth_0_SetBTFun2, &TFTNVar::Bluetooth_0_SetBTFun2},
    {MobileFeatureKeys::FTNNo_ProtocolTypeGet_0, &TFTNVar::ProtocolTypeGet_0},
    {MobileFeatureKeys::FTNNo_btnPrintText_0, &TFTNVar::NIsbtnPrintText},
    {MobileFeatureKeys::FTNNo_IsbtnSetArabic, &TFTNVar::IsbtnSetArabic},
    {MobileFeatureKeys::FTNNo_IsbtnDownloadImages, &TFTNVar::IsbtnDownloadImages},
    {MobileFeatureKeys::FTNNo_Druf2_ParameterSetting, &TFTNVar::Druf2_ParameterSetting},
    {MobileFeatureKeys::FTNNo_Druf3_ParameterSetting, &TFTNVar::Druf3_ParameterSetting},
};
} // namespace

// Printer is null when no maker is installed. KeyClass copies the default that InitAppGlobals set,
// so the object must be built after that call.
TTarqVar::TTarqVar()
    : Printer(MakePrinterPortObject())
    , KeyClass(DebugModes.KeyClassDefault)
{
}

void TTarqVar::SelectEdition(const QString &toolType, const QString &editionKey)
{
    Edition = CreateEdition(toolType, editionKey);
    SysPmSection = "SysPm";
    ToolLangKey = "ToolLang";
    // A folder made only of whitespace counts as having no folder.
    if (Edition.UserDataDir.trimmed().isEmpty()) {
        // Without a per-user data folder there is no place for the file: a
        // relative folder would land wherever the program was started.
        const QString appData = GetLocalAppDataDir();
        // When the per-user data folder is unknown, UserDataDir stays empty, and so SysPmPath
        // stays empty too.
        Edition.UserDataDir = appData.isEmpty() ? QString() : appData + DefaultUserDataFolder;
        if (!Edition.UserDataDir.isEmpty())
            QDir().mkpath(Edition.UserDataDir);
    }
    SysPmPath = Edition.UserDataDir.isEmpty() ? QString() : Edition.UserDataDir + SysPmFileName;
    // When the file cannot be made, ToolLang keeps its previous value.
    if (ensureSysPmFile())
        ensureToolLang();
}

bool TTarqVar::ensureSysPmFile()
{
    if (SysPmPath.isEmpty()) {
        // The fault names the path the file would have had, built from the per-user data folder as
        // it is found now.
        ReportFileFault(GetLocalAppDataDir() + DefaultUserDataFolder + SysPmFileName);
        return false;
    }
    if (QFile::exists(SysPmPath))
        return true;
    QFile file(SysPmPath);
    // Opening the file write-only creates it empty, and QFile's destructor closes it.
    if (file.open(QIODevice::WriteOnly))
        return true;
    ReportFileFault(SysPmPath);
    return false;
}

void TTarqVar::ensureToolLang()
{
    // A key spelled in other letter case counts: writing it again would
    // overwrite the language saved under it.
    if (!LoadIniDocument(SysPmPath)->HasKey(SysPmSection, ToolLangKey))
        WriteSysPm(SysPmSection, ToolLangKey, QString());
    // The value is read back even right after an empty one was written, so ToolLang is empty in
    // that case.
    ToolLang = ReadSysPm(SysPmSection, ToolLangKey);
}

bool TTarqVar::WriteSysPm(const QString &section, const QString &key, const QString &value)
{
    // The file is checked on every call, so a file deleted while the program runs is made again.
    if (!ensureSysPmFile())
        return false;
    if (WriteIniValue(SysPmPath, section, key, value))
        return true;
    ReportFileFault(SysPmPath);
    return false;
}

QString TTarqVar::ReadSysPm(const QString &section, const QString &key)
{
    if (!ensureSysPmFile())
        return QString();
    return ReadIniString(SysPmPath, section, key);
}

bool TTarqVar::IsModelInFeatureKey(const QString &featureKey, QString &modelList) const
{
    QString list;
    // This key's answer comes from a compiled-in list, not from FeatureVars.
    if (featureKey == MobileFeatureKeys::FTNNo_ReadPrtBasicInfo_0) {
        list = QString::fromUtf8(ModelLists.ReadPrtBasicInfoModels);
    } else {
        bool known = false;
        for (const FeatureKeyList &entry : FeatureKeyLists) {
            if (featureKey == QLatin1String(entry.Key)) {
                list = FeatureVars.*entry.List;
                known = true;
                break;
            }
        }
        if (!known)
            return false;
    }
    // For any known key the list is handed back, even when the answer is false.
    modelList = list;
    // Without a port object the model tested is the empty text.
    const QString model = Printer ? Printer->SelectedBaseModel() : QString();
    return IsInCommaList(model, list);
}

void CreateTarqVar()
{
    if (TarqVarInstance == nullptr)
        TarqVarInstance = new TTarqVar;
}

void FreeTarqVar()
{
    delete TarqVarInstance;
    TarqVarInstance = nullptr;
}

const TOemClass &RunningEdition()
{
    static const TOemClass plainEdition;
    // The plain edition is a default-built TOemClass that lives for the whole run.
    return TarqVarInstance != nullptr ? TarqVarInstance->Edition : plainEdition;
}
