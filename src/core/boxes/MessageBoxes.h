#pragma once

#include <QString>

// The standard boxes of the tool, all modal and all through the message-box
// seam; every text is shown as plain text. Titles are the common texts of the
// interface language (read from the language file while those are not loaded).

// Information icon, one OK button, title MessageTitle.
void ShowInfoBox(const QString &text);
// Error icon, one OK button, title ErrorTitle.
void ShowErrorBox(const QString &text);
// Question icon, OK and Cancel with Cancel as the default, top-most, title
// WarningTitle. True only for OK; closing the box counts as Cancel.
bool AskOkCancel(const QString &text);
// A text input titled `caption`; the default comes back when the user cancels.
QString AskText(const QString &caption, const QString &prompt, const QString &defaultValue);

// In developer mode only: an information box about the one model that speaks
// two command sets.
void ShowHiddenModelNote();

// Developer mode only, nothing otherwise. Kind 1: the text in the developer
// note (language text Lang_Pos_00010030_11, "{0}" filled); kind 2:
// "Other Prt...(" + text + ")"; other kinds show nothing.
void DebugNotice(const QString &text, int kind);
// The default, which only in developer mode the user may change in a text
// input; the final value goes to the debug log.
QString DebugAskText(const QString &caption, const QString &prompt, const QString &defaultValue);
