#pragma once

#include "AppPaths.h"
#include "AppStartUp.h"
#include "CodePage.h"
#include "CurrentPrinter.h"
#include "DialogFactory.h"
#include "DialogTestHelpers.h"
#include "FamilyProtocols.h"
#include "IniFile.h"
#include "LanguageTexts.h"
#include "LinkWrappers.h"
#include "ModelFeatureFlags.h"
#include "ParamFormDialogs.h"
#include "PrinterEmulator.h"
#include "ScriptedBoxResponder.h"
#include "TempProgramFolder.h"
#include "TextVarParamDialog.h"
#include "TextVariablePrinter.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

// A text-variable printer on loopback, the shipped files in a language, the
// texts loaded and a selected printer whose port names the emulator.
struct TextVarDialogTest : ::testing::Test {
    using Exchange = emulator::TextVariableExchange;

    TextVarDialogTest()
    {
        emulator::AddFamilyProtocols(printer);
        emulator::AddTextVariablePrinter(printer);
        StartOnEmulator(printer, folder);
        SelectModel("Model-Q200");
        EXPECT_EQ(TsplPrinterCreate("Kel5"), 0);
        RegisterParamFormDialogs();
    }

    static void SelectModel(const QString &base, const QString &shown = QString())
    {
        CurrentPrinter.CurrentModel = base;
        CurrentPrinter.CurrentDisplayName = shown.isEmpty() ? base : shown;
    }

    void SetVariables(const std::map<std::string, std::string> &variables)
    {
        printer.WithState([&](emulator::EmulatorState &state) {
            for (const auto &[name, value] : variables)
                state.variables[name] = value;
        });
    }

    std::vector<Exchange> Exchanges()
    {
        std::vector<Exchange> copy;
        printer.WithState([&](emulator::EmulatorState &state) { copy = state.textVariables.exchanges; });
        return copy;
    }

    void ClearExchanges()
    {
        printer.WithState([](emulator::EmulatorState &state) { state.textVariables.exchanges.clear(); });
    }

    // The writes in their order: setval as "name=value", do as "do name".
    std::vector<std::string> Writes()
    {
        std::vector<std::string> writes;
        for (const Exchange &exchange : Exchanges()) {
            if (exchange.verb == "setval")
                writes.push_back(exchange.name + "=" + exchange.value);
            else if (exchange.verb == "do")
                writes.push_back("do " + exchange.name);
        }
        return writes;
    }

    // The exchanges of one verb, as "name=value" ("name" for getval and do).
    std::vector<std::string> Sent(const std::string &verb)
    {
        std::vector<std::string> sent;
        for (const Exchange &exchange : Exchanges())
            if (exchange.verb == verb)
                sent.push_back(verb == "setval" || verb == "dpl" ? exchange.name + "=" + exchange.value
                                                                : exchange.name);
        return sent;
    }

    static bool contains(const std::vector<std::string> &list, const std::string &item)
    {
        return std::find(list.begin(), list.end(), item) != list.end();
    }

    // The program's own dialog, shown, with its read ended.
    TextVarParamDialog *Open(DialogId id)
    {
        dialog.reset(ProgramDialogFactory::Make(id, nullptr, {}));
        auto *shown = dynamic_cast<TextVarParamDialog *>(dialog.get());
        EXPECT_NE(shown, nullptr) << DialogClassName(id).toStdString();
        if (shown == nullptr)
            return nullptr;
        shown->show();
        EXPECT_TRUE(WaitUntil([&] { return shown->ReadEnded(); }));
        return shown;
    }

    // The same after opening the port as the main window does before it makes
    // the Jolm dialog (which asks for the resolution at once).
    TextVarParamDialog *OpenAfterPort(DialogId id)
    {
        EXPECT_EQ(TsplPortOpen(CurrentPrinter.CurrentPort), 0);
        return Open(id);
    }

    // The user picks an item of a list: the selection, then its handler.
    static void Choose(QWidget *shown, const char *list, int item)
    {
        auto *combo = shown->findChild<QComboBox *>(list);
        ASSERT_NE(combo, nullptr) << list;
        combo->setCurrentIndex(item);
        emit combo->activated(item);
    }

    // Clicks Set and waits until the dialog has closed and the exchanges have arrived.
    void ClickSet(TextVarParamDialog *shown, const std::string &lastAction = "reset_printer")
    {
        shown->findChild<QAbstractButton *>("btnSet")->click();
        EXPECT_TRUE(WaitUntil([&] { return !shown->isVisible(); }));
        EXPECT_TRUE(WaitUntil([&] {
            const std::vector<std::string> done = Sent("do");
            return !done.empty() && done.back() == lastAction;
        }));
    }

    // Waits until the printer has had at least this many connections and all
    // of them are closed: what a dialog sent in them has then arrived.
    bool WaitForClosedConnections(std::size_t count)
    {
        return printer.WaitForLogs(
            [count](const std::vector<emulator::ConnectionLog> &logs) {
                return logs.size() >= count &&
                       std::none_of(logs.begin(), logs.end(), [](const auto &log) { return log.open; });
            },
            5000);
    }

    ~TextVarDialogTest() override { SetAnsiCodePage(codePageBefore); }

    const int codePageBefore = AnsiCodePage(); // tests may choose another
    TempProgramFolder folder;
    emulator::PrinterEmulator printer;
    ScriptedBoxResponder boxes;
    std::unique_ptr<QDialog> dialog;
};
