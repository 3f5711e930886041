#include "AppPaths.h"

#include "CodePageSetting.h"
#include "DebugLog.h"
#include "IniFile.h"
#include "IniValueAdjust.h"
#include "ProgramLocations.h"
#include "SystemLanguage.h"
#include "TextRoutines.h"

#include <QDir>
#include <QFile>

AppPathsData AppPaths;

namespace {
const char *const PrefixedEdition = "Label_Tonquil";
} // namespace

bool IsLanguageFile(const QString &fileName)
{
    return fileName == LabelLanguageFileName || fileName == MobileLanguageFileName;
}

void InitAppPaths()
{
    AppPaths.OptionIniName = "Option.ini";
    AppPaths.ProgramDir = CurrentLocations().programDir;
    AppPaths.FilesDir = AppPaths.ProgramDir + "files/";
    AppPaths.IconsDir = AppPaths.ProgramDir + "icons/";
    AppPaths.CompanyType = ReadIniValue("Option.ini", "Option", "CompanyType");
    const QString toolType = ReadIniValue("Option.ini", "Option", "ToolType");
    SetToolType(toolType.isEmpty() ? QString("Label") : toolType);
    AppPaths.OemCo = ReadIniValue("Option.ini", "Option", "OemCo");
    DebugLog("ToolType:" + AppPaths.ToolType);
    DebugLog("OemCo:" + AppPaths.OemCo);
    AppPaths.PrinterModelList.clear();
    ChooseUiLanguage();
    AppPaths.TempImagePath = AppPaths.ProgramDir + "CBT.bmp";
}

QString ReadIniValue(const QString &fileName, const QString &section, const QString &key)
{
    if (AppPaths.FilesDir.isEmpty())
        return QString();
    const QString fullPath = AppPaths.FilesDir + fileName;
    QString keyToRead = key;
    static const QStringList prefixedSections = {"2052", "1033", "1028", "1041", "1049", "1034"};
    if (IsLanguageFile(fileName) && AppPaths.ToolType == "Label" && AppPaths.OemCo == PrefixedEdition &&
        prefixedSections.contains(section)) {
        const QString prefixed = LanguageKeyPrefix(section, key);
        if (IniKeyExists(fullPath, section, prefixed))
            keyToRead = prefixed;
    }
    return AdjustIniValue(fileName, section, keyToRead, ReadIniString(fullPath, section, keyToRead));
}

QString GetFilesDir()
{
    if (!AppPaths.FilesDir.isEmpty())
        return AppPaths.FilesDir;
    return CurrentLocations().programDir + "files/";
}

QString GetOptionIniPath()
{
    return CurrentLocations().programDir + "files/Option.ini";
}

QString ReadOptionToolType()
{
    const QString value = ReadIniString(GetOptionIniPath(), "Option", "ToolType");
    if (!value.isEmpty())
        return value;
    if (AppPaths.ToolKind == 1)
        return "Mobile";
    if (AppPaths.ToolKind == 2)
        return "Label";
    return QString();
}

QString ReadOptionOemCo()
{
    return ReadIniString(GetOptionIniPath(), "Option", "OemCo");
}

QString GetPrinterCheckDir(const QString &printerName)
{
    // The name comes from the printer list: it may only name one folder
    // directly below the check root, which start-up has set.
    if (AppPaths.PrinterCheckRoot.isEmpty() || printerName.isEmpty() || printerName == "." || printerName == ".." ||
        printerName.contains('/') || printerName.contains('\\') || printerName.contains(QChar(0)))
        return QString();
    const QString dir = AppPaths.PrinterCheckRoot + printerName + "/";
    QDir().mkdir(dir);
    return dir;
}

QString GetUsbCheckIniPath(const QString &printerName)
{
    const QString dir = GetPrinterCheckDir(printerName);
    if (dir.isEmpty())
        return QString();
    const QString path = dir + "UsbVidPidCheck_Res.ini";
    if (!QFile::exists(path)) {
        QFile file(path);
        (void)file.open(QIODevice::WriteOnly);
    }
    return path;
}

QString GetLocalAppDataDir()
{
    return CurrentLocations().localAppDataDir;
}

QStringList LoadDefaultModelList()
{
    return LoadTextLines(AppPaths.FilesDir + AppPaths.CompanyListName);
}

QString LanguageKeyPrefix(const QString &section, const QString &key)
{
    static const QHash<QString, QString> prefixes = {
        {"2052", QString::fromUtf8("(简体中文)____________(未知)________________{LWR999} - ")},
        {"1033", QString::fromUtf8("(英语)________________(未知)________________{LWR999} - ")},
        {"1028", QString::fromUtf8("(繁体中文)____________(未知)________________{LWR999} - ")},
        {"1041", QString::fromUtf8("(日语)________________(未知)________________{LWR999} - ")},
        {"1049", QString::fromUtf8("(俄语)________________(未知)________________{LWR999} - ")},
        {"1034", QString::fromUtf8("(西班牙语)____________(未知)________________{LWR999} - ")},
    };
    return prefixes.value(section) + key;
}

int MapSystemLanguageId(int languageId)
{
    static const QList<int> spanish = {1034,  2058,  3082,  4106,  5130,  6154,  7178,
                                       8202,  9226,  10250, 11274, 12298, 13322, 14346,
                                       15370, 16394, 17418, 18442, 19466, 20490};
    if (spanish.contains(languageId))
        return 1034;
    if (languageId == 2070)
        return 1046;
    if (languageId == 3076 || languageId == 5124)
        return 1028;
    return languageId;
}

void ChooseUiLanguage()
{
    if (AppPaths.UiLcid.isEmpty())
        AppPaths.UiLcid = QString::number(MapSystemLanguageId(SystemLanguageId()));
    const QString list = ReadIniValue(AppPaths.LanguageIniName, "LanguageCollect", "List");
    if (!("," + list + ",").contains("," + AppPaths.UiLcid + ","))
        AppPaths.UiLcid = ReadIniValue(AppPaths.LanguageIniName, "LanguageCollect", "DefaultLanguageID");
    ApplyAnsiCodePageSetting();
}
