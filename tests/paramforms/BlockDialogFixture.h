#pragma once

#include "AppPaths.h"
#include "AppStartUp.h"
#include "BlockExchangeRecorder.h"
#include "BlockParamDialog.h"
#include "CurrentPrinter.h"
#include "DialogFactory.h"
#include "DialogTestHelpers.h"
#include "FamilyProtocols.h"
#include "IniFile.h"
#include "LanguageTexts.h"
#include "LinkWrappers.h"
#include "LoadedModelLists.h"
#include "ModelFeatureFlags.h"
#include "ParamFormDialogs.h"
#include "PrinterEmulator.h"
#include "ScriptedBoxResponder.h"
#include "TempProgramFolder.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

// An emulated printer of the family on loopback with the block recorder, the
// shipped files in a language, the common and global texts loaded and a
// selected printer whose port names the emulator.
struct BlockDialogTest : ::testing::Test {
    BlockDialogTest()
    {
        emulator::AddFamilyProtocols(printer);
        emulator::AddBlockExchangeRecorder(printer);
        StartOnEmulator(printer, folder);
        SelectModel("Model-L101");
        EXPECT_EQ(TsplPrinterCreate("Kel5"), 0);
        RegisterParamFormDialogs();
    }

    static void SelectModel(const QString &model)
    {
        CurrentPrinter.CurrentModel = model;
        CurrentPrinter.CurrentDisplayName = model;
    }

    // The printer's block: 'x', a pattern that names no field's meaning, and
    // the given bytes.
    void StoreBlock(const std::function<void(std::string &)> &edit = {})
    {
        std::string block(256, '\0');
        block[0] = 'x';
        for (int i = 1; i < 254; ++i)
            block[static_cast<std::size_t>(i)] = static_cast<char>((i * 13) & 0x7F);
        if (edit)
            edit(block);
        printer.WithState([&](emulator::EmulatorState &state) { state.paramBlock = block; });
    }

    emulator::EmulatorState State()
    {
        emulator::EmulatorState copy;
        printer.WithState([&](emulator::EmulatorState &state) { copy = state; });
        return copy;
    }

    // The program's own dialog for the class, shown, with its read done.
    BlockParamDialog *Open(DialogId id)
    {
        dialog.reset(ProgramDialogFactory::Make(id, nullptr, {}));
        auto *block = dynamic_cast<BlockParamDialog *>(dialog.get());
        EXPECT_NE(block, nullptr) << DialogClassName(id).toStdString();
        if (block == nullptr)
            return nullptr;
        block->show();
        EXPECT_TRUE(WaitUntil([&] { return !block->Model().block.isEmpty() || !block->isVisible(); }));
        return block;
    }

    std::size_t BlockEvents()
    {
        return State().blockExchange.events.size();
    }

    // Clicks Set, waits until the dialog has closed and the printer has
    // logged the block exchange events the Set brings.
    void ClickSet(BlockParamDialog *shown, std::size_t events = 1)
    {
        const std::size_t before = BlockEvents();
        shown->findChild<QAbstractButton *>("btnSet")->click();
        EXPECT_TRUE(WaitUntil([&] { return !shown->isVisible(); }));
        EXPECT_TRUE(WaitUntil([&] { return BlockEvents() >= before + events; }));
    }

    TempProgramFolder folder;
    emulator::PrinterEmulator printer;
    ScriptedBoxResponder boxes;
    std::unique_ptr<QDialog> dialog;
};
