#pragma once

#include "AppPaths.h"
#include "AppStartUp.h"
#include "CoreServices.h"
#include "CurrentPrinter.h"
#include "DevNewPrt.h"
#include "FamilyProtocols.h"
#include "FeatureSets.h"
#include "FunctionPreCheck.h"
#include "HiddenModes.h"
#include "IniFile.h"
#include "IniValues.h"
#include "LanguageTexts.h"
#include "LinkWrappers.h"
#include "LoadedModelLists.h"
#include "MainWindowTexts.h"
#include "ModelFeatureKeys.h"
#include "PrinterEmulator.h"
#include "PrinterSelection.h"
#include "TarqVar.h"
#include "TempProgramFolder.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <string>
#include <vector>

// Loads the [ParameterSet] lists and the protocol model lists of the model
// files in the program folder, as the main window's first show does.
inline void LoadModelListsOfFiles()
{
    LoadParamSetLists();
    ProtocolModelLists.Tspl = ReadIniValue(AppPaths.ProtocolTypeIniName, "Protocol", "TSPL");
    ProtocolModelLists.Cpcl = ReadIniValue(AppPaths.ProtocolTypeIniName, "Protocol", "CPCL");
    ProtocolModelLists.Esc = ReadIniValue(AppPaths.ProtocolTypeIniName, "Protocol", "ESC");
    ProtocolModelLists.Zpl = ReadIniValue(AppPaths.ProtocolTypeIniName, "Protocol", "ZPL");
    LoadLabelFeatureLists();
    BuildRfidModelLists("Label");
}

// A program with the shipped files in English, its state object, and an
// emulated printer of the family on loopback that the printer list names
// "NET,127.0.0.1". Select() makes a model the selected printer the way the
// main window's selection does.
struct SelectedPrinter {
    SelectedPrinter()
    {
        port = printer.ListenTcp("127.0.0.1", 0);
        emulator::AddFamilyProtocols(printer);
        InitAppGlobals({"prog"});
        folder.CopyShippedFiles();
        WriteIniValue(folder.FilesDir() + "Option.ini", "PrinterLink", "NetPort", QString::number(port));
        InitAppPaths();
        AppPaths.UiLcid = "1033";
        LoadLanguageStrings();
        LoadMainWindowLangStrings();
        LoadCommonTexts();
        LoadModelListsOfFiles();
        InstallPrinterLinkServices();
        CreateTarqVar();
        CreateASetFtnA();
    }

    void Select(const QString &shown, const QString &portString = "NET,127.0.0.1")
    {
        selected = shown;
        selectedPort = portString;
        SelectPrinterModel({shown, QString(), QString()});
        CurrentPrinter.CurrentPort = portString;
        CurrentPrinter.LastPortResult = TsplPrinterCreate("Kel5");
        TDevNewPrt *port = TarqPrinter();
        port->SetProtocol(CurrentPrinter.CurrentProtocolType);
        port->PortObject()->BaseModel = CurrentPrinter.CurrentModel;
        port->PortObject()->SdkModelName = CurrentPrinter.SdkModelName;
        port->PortString = portString;
        port->PortObject()->SetHandle(GetPrinterHandle());
    }

    // The hooks of the main window: the pre-check selects the printer again.
    FunctionHooks Hooks()
    {
        FunctionHooks hooks;
        hooks.PreCheck = [this] { return CheckBeforeFunction([this] { Select(selected, selectedPort); }); };
        hooks.ShowProtocolText = [this](const QString &text) { protocolTexts << text; };
        hooks.Texts = LoadMainWindowKeptTexts();
        hooks.Texts.FrontLearnDone = LangString("Lang_All_00210379_11");
        return hooks;
    }

    // Every byte the printer received, once at least `size` bytes have come.
    std::string ReceivedAfter(std::size_t size) const
    {
        printer.WaitForReceived(size, 3000);
        return printer.Received();
    }

    TempProgramFolder folder;
    emulator::PrinterEmulator printer;
    int port = -1;
    QString selected;
    QString selectedPort;
    QStringList protocolTexts;
};

// Whether every connection the printer has had is closed within the time.
inline bool AllConnectionsClosed(const emulator::PrinterEmulator &printer, int timeoutMs = 3000)
{
    return printer.WaitForLogs(
        [](const std::vector<emulator::ConnectionLog> &logs) {
            for (const auto &log : logs)
                if (log.open)
                    return false;
            return true;
        },
        timeoutMs);
}

// The command prefix ESC FS "& V1 ".
inline const std::string Prefix("\x1B\x1C& V1 ", 7);
