#pragma once

#include "AppPaths.h"
#include "AppStartUp.h"
#include "CoreServices.h"
#include "CurrentPrinter.h"
#include "DialogFactory.h"
#include "FamilyProtocols.h"
#include "HiddenModes.h"
#include "IniFile.h"
#include "LanguageTexts.h"
#include "LinkWrappers.h"
#include "MainWindowTexts.h"
#include "MessageBoxSeam.h"
#include "ModelFeatureFlags.h"
#include "ModelFeatureKeys.h"
#include "PrinterEmulator.h"
#include "RawJobHandler.h"
#include "RfidTagHandler.h"
#include "ScriptedBoxResponder.h"
#include "TarqVar.h"
#include "TempProgramFolder.h"
#include "TestFormDialogs.h"

#include <QComboBox>
#include <QDialog>
#include <QStringList>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

// A model in none of the lists of the test dialogs.
inline const QString PlainModel = "Model-Z900";

// A program with the shipped files, its state object and the test dialogs
// registered, and an emulated printer on loopback (text channel, key packets,
// RFID tag, job capture) that CurrentPort names. Select() makes a model the
// selected printer.
struct TestPrintFixture {
    explicit TestPrintFixture(const QString &language = "1033")
    {
        port = printer.ListenTcp("127.0.0.1", 0);
        emulator::AddFamilyProtocols(printer);
        emulator::AddRfidTag(printer);
        emulator::AddRawJobCapture(printer);
        InitAppGlobals({"prog"});
        folder.CopyShippedFiles();
        WriteIniValue(folder.FilesDir() + "Option.ini", "PrinterLink", "NetPort", QString::number(port));
        InitAppPaths();
        UseLanguage(language);
        InstallPrinterLinkServices();
        CreateTarqVar();
        RegisterTestFormDialogs();
        InitModelFeatureFlags();
        LoadLabelFeatureLists();
        CurrentPrinter.CurrentPort = "NET,127.0.0.1";
        CurrentPrinter.CurrentProtocolType = 1;
        Select(PlainModel);
        EXPECT_EQ(TsplPrinterCreate("Kel5"), 0);
    }

    ~TestPrintFixture() { FreeTarqVar(); }

    static void UseLanguage(const QString &language)
    {
        AppPaths.UiLcid = language;
        LoadLanguageStrings();
        LoadCommonTexts();
        LoadMainWindowLangStrings();
        LoadUiFontTexts(); // the dialogs measure and show their texts in the language font
    }

    static void Select(const QString &base, const QString &shown = QString())
    {
        CurrentPrinter.CurrentModel = base;
        CurrentPrinter.FeatureTestModel = base;
        CurrentPrinter.CurrentDisplayName = shown.isEmpty() ? base : shown;
        CurrentPrinter.SdkModelName = "Kel5";
    }

    // A [ParameterSet] list of the model-type file, read again by the feature lists.
    void SetModelList(const QString &key, const QString &list) const
    {
        WriteIniValue(folder.FilesDir() + AppPaths.ModelTypeIniName, "ParameterSet", key, list);
        LoadLabelFeatureLists();
    }

    // The dialog the program's factory makes, owned by the test and shown.
    template <typename T> std::unique_ptr<T> Open(DialogId id, const DialogSetup &setup = {}) const
    {
        std::unique_ptr<QDialog> dialog(ProgramDialogFactory::Make(id, nullptr, setup));
        auto *typed = dynamic_cast<T *>(dialog.get());
        EXPECT_NE(typed, nullptr) << DialogClassName(id).toStdString();
        if (typed == nullptr)
            return nullptr;
        dialog.release();
        typed->show();
        return std::unique_ptr<T>(typed);
    }

    // At least that many connections made and every one closed again, so
    // all that was sent has been taken.
    bool AllClosed(std::size_t connections = 1, int timeoutMs = 5000) const
    {
        return printer.WaitForLogs(
            [connections](const std::vector<emulator::ConnectionLog> &logs) {
                if (logs.size() < connections)
                    return false;
                for (const auto &log : logs)
                    if (log.open)
                        return false;
                return true;
            },
            timeoutMs);
    }

    emulator::EmulatorState State() const
    {
        emulator::EmulatorState copy;
        printer.WithState([&](emulator::EmulatorState &state) { copy = state; });
        return copy;
    }

    // The print jobs of every connection, in connection order, once all are closed.
    std::string Jobs(std::size_t connections = 1) const
    {
        EXPECT_TRUE(AllClosed(connections));
        std::string jobs;
        for (const auto &[connection, bytes] : State().rawJobs.byConnection)
            jobs += bytes;
        return jobs;
    }

    // Every byte received on all connections, once all are closed.
    std::string Received(std::size_t connections = 1) const
    {
        EXPECT_TRUE(AllClosed(connections));
        return printer.Received();
    }

    void SetKey(int key, char value)
    {
        printer.WithState([&](emulator::EmulatorState &state) { state.keys[key] = std::string(1, value); });
    }

    TempProgramFolder folder;
    mutable emulator::PrinterEmulator printer;
    int port = -1;
};

// What the opener hands a dialog that takes a paper width.
inline DialogSetup WithPaperWidth(const QString &width)
{
    DialogSetup setup;
    setup.PaperWidth = width;
    return setup;
}

// Failures show texts as text.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

// The item of a code-page combo whose caption names the code page.
inline void SelectCodePage(QComboBox *combo, int codePage)
{
    const int index = combo->findText("(" + QString::number(codePage) + ")", Qt::MatchEndsWith);
    ASSERT_GE(index, 0) << codePage;
    combo->setCurrentIndex(index);
}

inline QString BoxText(const RecordedBox &box)
{
    const char *kind = box.kind == BoxKind::Information ? "info" : box.kind == BoxKind::Error ? "error" : "other";
    return QString(kind) + ":" + box.text;
}

inline QStringList BoxTexts(const ScriptedBoxResponder &boxes)
{
    QStringList texts;
    for (const RecordedBox &box : boxes.Boxes())
        texts << BoxText(box);
    return texts;
}

// The command prefix ESC FS "& V1 ".
inline const std::string Prefix("\x1B\x1C& V1 ", 7);
