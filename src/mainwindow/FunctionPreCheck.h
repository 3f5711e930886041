#pragma once

#include "MainWindowTexts.h"

#include <QString>

#include <functional>

class QWidget;

// The check most functions run first: the printer is selected again, so
// every value of the selected printer is fresh, and a model whose basic
// information is read only from its own USB printer is refused while no such
// printer is connected.
struct PreCheckResult {
    bool Ok = true;
    QString Reason; // why not, when there is a text for it
};

// reselect runs the main window's printer selection.
PreCheckResult CheckBeforeFunction(const std::function<void()> &reselect);

// What the main window lends its functions.
struct FunctionHooks {
    std::function<PreCheckResult()> PreCheck;              // its CheckBeforeFunction
    std::function<void(const QString &)> ShowProtocolText; // txtProtocolType
    QWidget *DialogParent = nullptr;                       // owner of the dialogs opened
    MainWindowKeptTexts Texts;                             // the questions and tips it keeps
};

// Runs the hooks' pre-check (none: passed); a refusal shows its reason in an
// information box, when there is a text for it.
bool PassPreCheck(const FunctionHooks &hooks);

// Opens the selected printer's port; the results 0 and 5 count as open.
// False after the open-port box.
bool OpenSelectedPort();
