#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// A temporary program folder with files/, PrtDll/ and PgmOrCdr/, a separate
// marker folder and a per-user data folder. The program's locations point at
// it, and the program-wide state starts fresh, for the fixture's lifetime.
class TempProgramFolder {
public:
    TempProgramFolder();
    ~TempProgramFolder();

    QString ProgramDir() const;  // with trailing '/'
    QString FilesDir() const;    // ProgramDir() + "files/"
    QString MarkerDir() const;   // with trailing '/'
    QString AppDataDir() const;  // with trailing '/'

    // Writes a file below the program folder, creating its folders.
    QString WriteFile(const QString &relativePath, const QByteArray &bytes) const;
    // Copies the files that ship beside the program into files/.
    void CopyShippedFiles() const;
    // Copies a built module into PrtDll/ under the given name.
    QString InstallLibrary(const QString &builtPath, const QString &name) const;

private:
    QTemporaryDir dir_;
};

// Reads a whole file; empty when it cannot be read.
QByteArray ReadWholeFile(const QString &path);
