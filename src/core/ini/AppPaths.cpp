/*
 * Resolves the program's folder and file paths and reads the tool type and edition key from
 * Option.ini. Most paths start from CurrentLocations().programDir or from AppPaths fields set at
 * start-up. The printer-check helpers create their folder and file when first asked for them.
 */
#include "AppPaths.h"

#include "IniFile.h"
#include "ProgramLocations.h"
#include "TextRoutines.h"

#include <QDir>
#include <QFile>

AppPathsData AppPaths;

bool IsLanguageFile(const QString &fileName)
{
    // An exact, case-sensitive comparison with a bare file name, so a name that includes folders
    // never matches.
    return fileName == LabelLanguageFileName || fileName == MobileLanguageFileName;
}

QString GetFilesDir()
{
    // Falls back to the program folder while start-up has not set FilesDir.
    if (!AppPaths.FilesDir.isEmpty())
        return AppPaths.FilesDir;
    return CurrentLocations().programDir + "files/";
}

QString GetOptionIniPath()
{
    // Always built from the program folder; AppPaths.FilesDir is ignored here.
    return CurrentLocations().programDir + "files/Option.ini";
}

QString ReadOptionToolType()
{
    const QString value = ReadIniString(GetOptionIniPath(), "Option", "ToolType");
    if (!value.isEmpty())
        return value;
    // An empty or missing ToolType entry falls back to ToolKind; any other kind, including 0,
    // gives an empty string.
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
    // Makes only the last folder, so the check root must already exist. The path is returned
    // whether or not mkdir succeeds, including when the folder already exists.
    QDir().mkdir(dir);
    return dir;
}

QString GetUsbCheckIniPath(const QString &printerName)
{
    const QString dir = GetPrinterCheckDir(printerName);
    if (dir.isEmpty())
        return QString();
    const QString path = dir + "UsbVidPidCheck_Res.ini";
    // An empty file is created so later reads and writes find it; the result of the open is
    // ignored.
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
    // Uses AppPaths.FilesDir as stored, without GetFilesDir's fallback.
    return LoadTextLines(AppPaths.FilesDir + AppPaths.CompanyListName);
}

int MapSystemLanguageId(int languageId)
{
    static const QList<int> spanish = {1034,  2058,  3082,  4106,  5130,  6154,  7178,
                                       8202,  9226,  10250, 11274, 12298, 13322, 14346,
                                       15370, 16394, 17418, 18442, 19466, 20490};
    // For example, 2058 is in the list and maps to 1034, while 1033 matches no case and comes back
    // unchanged.
    if (spanish.contains(languageId))
        return 1034;
    if (languageId == 2070)
        return 1046;
    if (languageId == 3076 || languageId == 5124)
        return 1028;
    return languageId;
}
