#pragma once

#include "AppPaths.h"
#include "AppStartUp.h"
#include "CurrentPrinter.h"
#include "EmulatorState.h"
#include "IniFile.h"
#include "LanguageTexts.h"
#include "ModelFeatureFlags.h"
#include "PrinterEmulator.h"
#include "TempProgramFolder.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <string>

// Small helpers the parameter-dialog tests share.

// The interface texts and font of a language.
inline void UseLanguage(const QString &lcid)
{
    AppPaths.UiLcid = lcid;
    LoadLanguageStrings();
    LoadCommonTexts();
    LoadUiFontTexts();
}

// The program on the shipped files in English, its selected printer's port
// naming the emulator, which listens on a free loopback port.
inline void StartOnEmulator(emulator::PrinterEmulator &printer, TempProgramFolder &folder)
{
    folder.CopyShippedFiles();
    const int port = printer.ListenTcp("127.0.0.1", 0);
    WriteIniValue(folder.FilesDir() + "Option.ini", "PrinterLink", "NetPort", QString::number(port));
    InitAppPaths();
    UseLanguage("1033");
    InitModelFeatureFlags();
    CurrentPrinter.CurrentPort = "NET,127.0.0.1";
    CurrentPrinter.CurrentProtocolType = 1;
}

// Handles events until the condition holds; false after timeoutMs.
inline bool WaitUntil(const std::function<bool()> &condition, int timeoutMs = 15000)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(2);
    }
    return true;
}

// Clicks, and runs the steps in the modal dialog of that object name once the
// click has shown it (its own event loop holds the click until it closes);
// true when it showed. The steps close it.
inline bool InModalDialogOf(const QString &objectName, const std::function<void()> &click,
                            const std::function<void(QDialog *)> &steps)
{
    bool ran = false;
    QTimer watch;
    watch.setInterval(10);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto *form = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (form == nullptr || form->objectName() != objectName)
            return;
        watch.stop();
        steps(form);
        ran = true;
    });
    watch.start();
    click();
    return ran;
}

inline QLineEdit *edit(QWidget *dialog, const char *name)
{
    auto *found = dialog->findChild<QLineEdit *>(name);
    EXPECT_NE(found, nullptr) << name;
    return found;
}

inline QComboBox *combo(QWidget *dialog, const char *name)
{
    auto *found = dialog->findChild<QComboBox *>(name);
    EXPECT_NE(found, nullptr) << name;
    return found;
}

// The radio button of an item of a radio group.
inline QRadioButton *item(QWidget *dialog, const QString &group, int index)
{
    return dialog->findChild<QRadioButton *>(group + "_Item" + QString::number(index));
}

// The last block the printer received.
inline std::string lastWrite(const emulator::EmulatorState &state)
{
    return state.blockExchange.writes.empty() ? std::string() : state.blockExchange.writes.back().block;
}

inline void putWord(std::string &block, std::size_t at, unsigned value)
{
    block[at] = static_cast<char>(value & 0xFF);
    block[at + 1] = static_cast<char>(value >> 8);
}

// Every text a widget of the dialog shows.
inline QStringList shownTexts(QWidget *dialog)
{
    QStringList texts = {dialog->windowTitle()};
    for (auto *label : dialog->findChildren<QLabel *>())
        texts << label->text();
    for (auto *button : dialog->findChildren<QAbstractButton *>())
        texts << button->text();
    for (auto *group : dialog->findChildren<QGroupBox *>())
        texts << group->title();
    for (auto *list : dialog->findChildren<QComboBox *>())
        for (int i = 0; i < list->count(); ++i)
            texts << list->itemText(i);
    for (auto *line : dialog->findChildren<QLineEdit *>())
        texts << line->text();
    for (auto *pages : dialog->findChildren<QTabWidget *>())
        for (int i = 0; i < pages->count(); ++i)
            texts << pages->tabText(i);
    return texts;
}
