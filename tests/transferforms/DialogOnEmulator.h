#pragma once

#include "AppPaths.h"
#include "CommandChannel.h"
#include "DownloadState.h"
#include "LanguageTexts.h"
#include "ScriptedBoxResponder.h"
#include "TransferTestSupport.h"

#include "../printerlink/FamilyPrinter.h"
#include "EmulationStoreHandler.h"
#include "FileStoreHandler.h"

#include <QPushButton>
#include <gtest/gtest.h>

#include <memory>
#include <string>

// A printer emulated on loopback with a file store and the emulated
// languages, on which a transfer dialog opens.
template <typename Dialog> struct DialogOnEmulator : FamilyPrinter {
    DialogOnEmulator()
    {
        emulator::AddFileStore(printer);
        emulator::AddEmulationStore(printer);
        // Replies may come late on a loaded machine: each read waits longer
        // for a first byte (the tool's own waits stay as they are).
        SetLinkSetting("ReadIdleMs", "250");
    }
    ~DialogOnEmulator()
    {
        dialog.reset();
        ReleaseTsplObject();
    }

    void Open(const QString &language = "1033")
    {
        AppPaths.UiLcid = language;
        LoadCommonTexts();
        LoadUiFontTexts();
        dialog = std::make_unique<Dialog>();
        dialog->show();
    }
    template <typename T> T *control(const char *name) const
    {
        T *found = dialog->template findChild<T *>(name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QPushButton *button(const char *name) const { return control<QPushButton>(name); }
    // The bytes received since the last ClearLogs, once `expected` has come.
    std::string receivedFor(const std::string &expected) const
    {
        return ReceivedAfter(expected.size()).substr(0, expected.size());
    }

    TransferGlobalsReset globals;
    ScriptedBoxResponder boxes;
    std::unique_ptr<Dialog> dialog;
};

// A text-channel frame as the printer receives it.
inline std::string Frame(const std::string &body)
{
    return Prefix + body + "\r\n";
}

inline void ExpectBox(const RecordedBox &box, BoxKind kind, const QString &title, const QString &text)
{
    EXPECT_EQ(box.kind, kind);
    EXPECT_EQ(box.title, title);
    EXPECT_EQ(box.text, text);
}
