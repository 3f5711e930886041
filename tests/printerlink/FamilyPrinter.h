#pragma once

#include "AppPaths.h"
#include "AppStartUp.h"
#include "CurrentPrinter.h"
#include "EmulatorLink.h"
#include "FamilyProtocols.h"
#include "LanguageTexts.h"
#include "LinkWrappers.h"

#include <QByteArray>
#include <gtest/gtest.h>

#include <string>

// An emulated printer of the family (text channel, key packets, parameter
// block) on loopback, selected the way a printer selection selects it: the
// shipped files in English with the common texts loaded, CurrentPort naming
// the emulator, a TSPL printer object created.
struct FamilyPrinter : EmulatorLink {
    FamilyPrinter()
    {
        emulator::AddFamilyProtocols(printer);
        folder.CopyShippedFiles();
        SetLinkSetting("NetPort", QString::number(port)); // the copy replaced Option.ini
        InitAppPaths();
        AppPaths.UiLcid = "1033";
        LoadCommonTexts();
        CurrentPrinter.CurrentPort = portString;
        CurrentPrinter.CurrentProtocolType = 1;
        EXPECT_EQ(TsplPrinterCreate("Kel5"), 0);
    }

    // Every byte the printer received, once at least `size` bytes have come.
    std::string ReceivedAfter(std::size_t size) const
    {
        printer.WaitForReceived(size, 3000);
        return printer.Received();
    }

    emulator::EmulatorState State()
    {
        emulator::EmulatorState copy;
        printer.WithState([&](emulator::EmulatorState &state) { copy = state; });
        return copy;
    }
};

inline std::string Bytes(const QByteArray &bytes)
{
    return bytes.toStdString();
}

// The command prefix ESC FS "& V1 ".
inline const std::string Prefix("\x1B\x1C& V1 ", 7);
