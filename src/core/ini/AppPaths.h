#pragma once

#include <QString>
#include <QStringList>

// The language files of the two tool types.
inline constexpr const char *LabelLanguageFileName = "UtilityForLabelLanguage.ini";
inline constexpr const char *MobileLanguageFileName = "UtilityForMobileLanguage.ini";
bool IsLanguageFile(const QString &fileName);

// The folder layout of the program and the names of its INI files.
struct AppPathsData {
    QString ProgramDir;          // with trailing '/'
    QString FilesDir;            // ProgramDir + "files/"
    QString IconsDir;            // ProgramDir + "icons/"
    QString OptionIniName;       // "Option.ini"
    QString LanguageIniName = LabelLanguageFileName;
    QString ModelTypeIniName = "PrinterTypeList_Label.ini";
    QString PrinterMapIniName = "PrinterMap.ini";
    QString ProtocolTypeIniName = "ProtocolType.ini";
    QString CompanyListName = "CompanyPrinterList_Label.txt";
    QString TempImagePath;       // ProgramDir + "CBT.bmp"
    QString ToolType;            // "Label" or "Mobile"
    QString OemCo;               // edition key
    QString CompanyType;         // read at start-up; nothing uses it
    QString UiLcid;              // section of the language file ("2052", "1033" ...)
    QStringList PrinterModelList; // models offered when a printer is added
    QString PrinterCheckRoot;    // ProgramDir + "PgmOrCdr/"
    int ToolKind = 0;            // 1 Mobile, 2 Label
};

extern AppPathsData AppPaths;

QString GetFilesDir();
QString GetOptionIniPath();
QString ReadOptionToolType();
QString ReadOptionOemCo();
// Empty when the printer name cannot serve as a folder name.
QString GetPrinterCheckDir(const QString &printerName);
QString GetUsbCheckIniPath(const QString &printerName);
QString GetLocalAppDataDir();
QStringList LoadDefaultModelList();
// Maps a Windows language id the way the language choice does (Spanish
// variants to 1034, Portuguese of Portugal to 1046, Chinese of Hong Kong and
// Macao to 1028).
int MapSystemLanguageId(int languageId);
