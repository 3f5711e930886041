#pragma once

#include "KeyDialogFixture.h"

#include "CoreServices.h"
#include "DevNewPrt.h"
#include "HiddenModes.h"
#include "Ral2Handler.h"
#include "Ral2KeyDialog.h"
#include "TarqVar.h"

#include <set>

// Placeholder models (PlaceholderRal2Models.cpp): the Wi-Fi, scan, Ethernet,
// MAC, reprint, heat fine-tune and cover-close model; the language-row model
// (Wi-Fi, no speed row, no anti-stick or code-page row); a command-set-row
// model (no speed row, no anti-stick or code-page row); an Ethernet model
// without Wi-Fi; a model in no list.
inline constexpr const char *Rich = "Model-R160";
inline constexpr const char *LanguageRow = "Model-R110";
inline constexpr const char *CommandSetRow = "Model-R111";
inline constexpr const char *EthernetOnly = "Model-R164";
inline constexpr const char *Plain = "Model-R300";

inline const std::set<int> Ral2TextKeys = {104, 105, 122, 123, 124, 125};

// A setkey as "key class value": text keys as their text and declared
// length, other values as decimal bytes.
inline std::string DescribeSet(const emulator::KeyAccess &access)
{
    std::string line = std::to_string(access.key) + " " + std::to_string(access.keyClass);
    if (Ral2TextKeys.count(access.key) != 0)
        return line + " '" + std::string(access.value.c_str()) + "'/" + std::to_string(access.value.size());
    for (char byte : access.value)
        line += " " + std::to_string(static_cast<unsigned char>(byte));
    return line;
}

inline std::vector<std::string> DescribeSets(const std::vector<emulator::KeyAccess> &sets)
{
    std::vector<std::string> lines;
    for (const emulator::KeyAccess &set : sets)
        lines.push_back(DescribeSet(set));
    return lines;
}

// The Ral2 printer of the emulator with a value its controls show for every
// key, the language-independent program state the dialog needs, and the
// rich model selected.
struct Ral2DialogTest : KeyDialogTest {
    Ral2DialogTest()
    {
        emulator::AddRal2Printer(printer);
        // The scan reads until bytes come; a short wait for the first byte
        // keeps its polling brief.
        WriteIniValue(folder.FilesDir() + "Option.ini", "PrinterLink", "ReadIdleMs", "2");
        WriteIniValue(folder.FilesDir() + AppPaths.ModelTypeIniName, "ParameterSet", "Ral2_WithBT",
                      QString(",") + Rich + ",");
        InstallPrinterLinkServices();
        CreateTarqVar();
        ModelFeatureFlags.AntiStickSettable = 1;
        ModelFeatureFlags.Perm0142020002 = 1;
        printer.WithState([](emulator::EmulatorState &s) {
            s.ral2.textKeys = {Ral2TextKeys.begin(), Ral2TextKeys.end()};
            s.keys = {
                {104, "Printer-01"}, {105, "1234"}, {106, KeyBytes({0})}, {206, KeyBytes({1})},
                {215, KeyBytes({1})}, {203, KeyBytes({8})}, {202, KeyBytes({4})}, {240, KeyBytes({100})},
                {120, KeyBytes({2})}, {130, KeyBytes({0})}, {132, KeyBytes({1})},
                {147, KeyBytes({0x10, 0x20, 0x30, 0x40, 0x50, 0xAB})}, {121, KeyBytes({3})}, {124, "Office"},
                {125, "secret-pw"}, {129, KeyBytes({192, 168, 1, 50})}, {134, KeyBytes({255, 255, 255, 0})},
                {133, KeyBytes({192, 168, 1, 1})}, {122, "Printer-AP"}, {123, "ap-secret"},
                {128, KeyBytes({192, 168, 4, 1})}, {155, KeyBytes({255, 255, 0, 0})},
                {154, KeyBytes({192, 168, 4, 254})}, {236, KeyBytes({1})}, {312, KeyBytes({7})},
                {300, KeyBytes({1})}, {131, KeyBytes({1})}, {100, KeyBytes({0})},
                {101, KeyBytes({10, 0, 0, 5})}, {102, KeyBytes({255, 0, 0, 0})}, {103, KeyBytes({10, 0, 0, 1})},
                {113, KeyBytes({0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E})}, {208, KeyBytes({0xF4, 0xFF})},
                {416, KeyBytes({5})}, {322, KeyBytes({9, 0})},
            };
            s.variables["wifi_version"] = "V1.2.3";
        });
        Select(Rich);
    }

    ~Ral2DialogTest() override
    {
        DebugModes.KeyClassDefault = 1;
        FreeTarqVar();
    }

    // The selected printer, with the port object bound as a selection binds it.
    void Select(const QString &shown, const QString &base = QString())
    {
        CurrentPrinter.CurrentDisplayName = shown;
        CurrentPrinter.CurrentModel = base.isEmpty() ? shown : base;
        TDevNewPrt *port = TarqPrinter();
        port->SetProtocol(CurrentPrinter.CurrentProtocolType);
        port->PortString = CurrentPrinter.CurrentPort;
        port->PortObject()->SetHandle(GetPrinterHandle());
    }

    void ClearLogs()
    {
        printer.WithState([](emulator::EmulatorState &s) {
            s.keyAccesses.clear();
            s.frames.clear();
        });
    }

    T_frmParaSet_Ral2 *OpenRal2() { return OpenKeyDialog<T_frmParaSet_Ral2>(DialogId::ParaSetRal2); }

    int ConnectionCount() { return static_cast<int>(printer.Connections().size()); }
};
