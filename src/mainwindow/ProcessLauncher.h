#pragma once

#include <QString>

// Starts outside programs (the firmware updater). The program's launcher
// starts a program file by its absolute path with no arguments, no shell and
// no working folder, and does not wait for it. Tests install a launcher that
// records the start instead.
class ProcessLauncher {
public:
    virtual ~ProcessLauncher() = default;
    // False when the program could not be started.
    virtual bool Start(const QString &absolutePath) = 0;
};

class SystemProcessLauncher : public ProcessLauncher {
public:
    // Refuses a relative path; a program that is not an executable file
    // fails to start.
    bool Start(const QString &absolutePath) override;
};

ProcessLauncher &CurrentProcessLauncher();
// Installs a launcher (not owned); nullptr brings back the system's.
void SetProcessLauncher(ProcessLauncher *launcher);
