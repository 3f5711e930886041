/*
 * Starts the program the way main() does, in a temporary folder holding the given printer list,
 * with an emulated printer on a free loopback port. It also offers mouse and layout helpers for
 * tests of the main window.
 */
#pragma once

#include "IniFile.h"
#include "MainWindow.h"
#include "PrinterEmulator.h"
#include "ProgramEntry.h"
#include "TempProgramFolder.h"

#include <QGroupBox>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <algorithm>
#include <memory>

// The program as main() starts it, in English, with an emulated printer on
// loopback that the printer list's "NET,127.0.0.1" reaches.
class RunningProgram {
public:
    explicit RunningProgram(const QByteArray &printerList)
    {
        folder.CopyShippedFiles();
        port = printer.ListenTcp("127.0.0.1", 0);
        WriteIniValue(folder.FilesDir() + "Option.ini", "PrinterLink", "NetPort", QString::number(port));
        folder.WriteFile("files/PrinterList.txt", printerList);
        const QStringList arguments = {"TarqUtilityLabel", "-EN"};
        ProgramSetUp(arguments);
        window = std::make_unique<T_frmMain_Label>(arguments);
        window->show();
    }
    // The window is destroyed before the start-up state it uses is torn down.
    ~RunningProgram()
    {
        window.reset();
        ProgramTearDown();
    }

    // Selects a row of the printer list with the mouse.
    void ClickRow(int row) const
    {
        QTreeWidget *list = window->lvPrinterList;
        const QTreeWidgetItem *item = list->topLevelItem(row);
        list->scrollToItem(item);
        // Scrolling first keeps the centre of the item's rectangle inside the viewport, where the
        // click lands.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
    }
    // The function buttons shown, in grid order.
    QStringList VisibleFunctions() const
    {
        QStringList names;
        QList<QPushButton *> shown;
        // isVisibleTo counts buttons that would show inside the window, whether or not the window
        // itself is visible.
        for (QPushButton *button : window->gpbFunction->findChildren<QPushButton *>())
            if (button->isVisibleTo(window.get()))
                shown << button;
        // Sorts by y, then by x, giving row-by-row grid order.
        std::sort(shown.begin(), shown.end(), [](QPushButton *a, QPushButton *b) {
            return a->y() != b->y() ? a->y() < b->y() : a->x() < b->x();
        });
        for (QPushButton *button : shown)
            names << button->objectName();
        return names;
    }

    TempProgramFolder folder;
    emulator::PrinterEmulator printer;
    int port = -1;
    std::unique_ptr<T_frmMain_Label> window;
};
