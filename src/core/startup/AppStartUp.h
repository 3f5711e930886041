#pragma once

#include <QStringList>

// The program's start-up steps, above everything they set up.

// Run once before any singleton or window exists; arguments as given to the
// program, the program path first. Asks the developer-marker questions, sets
// the hidden-mode flags and the identification folder and names, and makes a
// plain feature set current.
void InitAppGlobals(const QStringList &arguments);
// Frees what InitAppGlobals made.
void DoneAppGlobals();

// Start-up step of the main window's first show, after the INI names are set:
// the folders, the tool type and edition key of Option.ini, then the
// interface language.
void InitAppPaths();
// The interface language (AppPaths.UiLcid) from the command line or the
// system, kept only when the language file lists it, and the ANSI code page
// and Qt's own words that go with it.
void ChooseUiLanguage();
