/*
 * Builds a throwaway program folder for one test and points the program's locations at it. The
 * constructor creates the sub-folders, sets the current locations and then resets the program-wide
 * globals. The destructor resets them again before restoring the locations, so state left by one
 * test never reaches the next. Every write lands below ProgramDir(). The marker and per-user
 * folders sit beside it and are reached with ../ paths.
 */
#include "TempProgramFolder.h"

#include "AppPaths.h"
#include "CodePage.h"
#include "CurrentPrinter.h"
#include "FeatureSets.h"
#include "FileFaults.h"
#include "HiddenModes.h"
#include "LanguageTexts.h"
#include "LoadedModelLists.h"
#include "ModelFeatureFlags.h"
#include "ModelFeatureKeys.h"
#include "PrinterPortObject.h"
#include "ProgramLocations.h"
#include "QtTranslations.h"
#include "TarqVar.h"
#include "UsbEnumeration.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {
// Returns each program-wide global this harness knows to its starting value, including ANSI code
// page 1252, no printer-port maker and no USB enumeration. It runs on entry to the fixture and
// again on exit.
void resetProgramState()
{
    AppPaths = AppPathsData();
    DebugModes = DebugModesData();
    PgmOrCdr = UsbCheckResultNames();
    CurrentPrinter = CurrentPrinterData();
    SetAnsiCodePage(1252);
    ResetLanguageTexts();
    ModelListGlobals = ModelListGlobalsData();
    ResetLoadedModelLists();
    FreeTarqVar();
    SetPrinterPortObjectMaker(nullptr);
    FreeCurrentFeatureSet();
    FreeASetFtnA();
    InitModelFeatureFlags();
    ResetFileFaultReports();
    RemoveQtTranslations();
    SetUsbEnumeration(nullptr);
}
} // namespace

TempProgramFolder::TempProgramFolder()
{
    // A temporary folder that could not be made only records a failure; the steps below still run.
    EXPECT_TRUE(dir_.isValid());
    for (const char *folder : {"program/files", "program/PrtDll", "program/PgmOrCdr", "marker", "appdata"})
        QDir().mkpath(dir_.filePath(folder));
    SetCurrentLocations({ProgramDir(), MarkerDir(), AppDataDir()});
    resetProgramState();
}

TempProgramFolder::~TempProgramFolder()
{
    resetProgramState();
    ResetCurrentLocations();
}

QString TempProgramFolder::ProgramDir() const
{
    return dir_.filePath("program") + "/";
}

QString TempProgramFolder::FilesDir() const
{
    return ProgramDir() + "files/";
}

QString TempProgramFolder::MarkerDir() const
{
    return dir_.filePath("marker") + "/";
}

QString TempProgramFolder::AppDataDir() const
{
    return dir_.filePath("appdata") + "/";
}

QString TempProgramFolder::WriteFile(const QString &relativePath, const QByteArray &bytes) const
{
    const QString path = ProgramDir() + relativePath;
    // Parent folders are made first, so relativePath may name sub-folders or climb out with ../,
    // as tests do to reach the marker folder.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // Truncate replaces a file from an earlier write; a failed open records a failure and the path
    // is still returned.
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(bytes);
    return path;
}

void TempProgramFolder::CopyShippedFiles() const
{
    // TARQ_SHIPPED_FILES_DIR is a macro naming the source folder; *.ini and *.txt are taken from
    // all of its sub-folders.
    const QString source = TARQ_SHIPPED_FILES_DIR;
    QDirIterator it(source, {"*.ini", "*.txt"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString from = it.next();
        if (QFileInfo(from).fileName() == "CMakeLists.txt")
            continue;
        // Keeps the sub-folder layout, so source/a/b.ini lands at files/a/b.ini.
        WriteFile("files/" + QDir(source).relativeFilePath(from), ReadWholeFile(from));
    }
}

QString TempProgramFolder::InstallLibrary(const QString &builtPath, const QString &name) const
{
    const QString target = ProgramDir() + "PrtDll/" + name;
    // QFile::copy does not overwrite an existing file, so an earlier copy is removed first.
    QFile::remove(target);
    EXPECT_TRUE(QFile::copy(builtPath, target)) << builtPath.toStdString();
    return target;
}

QByteArray ReadWholeFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}
