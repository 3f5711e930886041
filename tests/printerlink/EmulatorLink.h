#pragma once

#include "IniFile.h"
#include "PrinterEmulator.h"
#include "TempProgramFolder.h"

#include <QString>

// A temporary program folder and a printer emulator on a free loopback port,
// which the folder's link settings name, so the real link library reaches it
// with the port string "NET,127.0.0.1".
struct EmulatorLink {
    EmulatorLink()
    {
        port = printer.ListenTcp("127.0.0.1", 0);
        SetLinkSetting("NetPort", QString::number(port));
    }

    void SetLinkSetting(const QString &key, const QString &value) const
    {
        WriteIniValue(folder.FilesDir() + "Option.ini", "PrinterLink", key, value);
    }

    TempProgramFolder folder;
    emulator::PrinterEmulator printer;
    int port = -1;
    const QString portString = "NET,127.0.0.1";
};
