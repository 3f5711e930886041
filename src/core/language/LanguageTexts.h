#pragma once

#include <QString>

// The texts the tool shows, from the language file (one section per
// interface language, AppPaths.UiLcid) or from the optional language library.

// One text: the language library's answer when that library is loaded and
// reads texts, otherwise the language file's value through ReadIniValue.
QString ReadLanguageText(const QString &fileName, const QString &section, const QString &key);
// One text of the interface language: the language file's value of the key in
// section UiLcid (empty when missing). Shown as plain text wherever it goes.
QString UiText(const QString &key);
// The same text, taken from the optional language library when it is loaded.
QString UiLanguageText(const QString &key);

// LangStrings: the global texts, one slot per key. LoadLanguageStrings reads
// every key of LanguageStringKeys in order from section UiLcid; a missing key
// or section gives the empty text. Run at the first show and after every
// switch of the interface language.
void LoadLanguageStrings();
// The text of a slot; empty when the key was never loaded.
QString LangString(const QString &key);
// Fills a slot that the table does not load (the main window's own texts).
void SetLangString(const QString &key, const QString &text);

// CommonTexts: message titles, error texts and common words, read by key from
// section UiLcid. Run at the first show and after every language switch.
void LoadCommonTexts();
QString CommonText(const QString &key);
QString MessageTitle(); // "_MSG_Title_Message"
QString ErrorTitle();   // "_MSG_Title_Error"
QString WarningTitle(); // "_MSG_Title_Warn"

// The interface font texts (_FontName, _FontSize in points, _FontCharset a
// Windows character-set number), as written in the language file.
struct UiFontTexts {
    QString UiFontName;
    QString UiFontSize;
    QString UiFontCharset;
};
extern UiFontTexts UiFont;
void LoadUiFontTexts();

// File names: the empty text when the name is acceptable, otherwise the
// language text "msgASCIIFileName" (the name holds a blank or a character
// above code 255).
QString CheckAsciiFileName(const QString &name);

// Empties every text table (a fresh start of the program).
void ResetLanguageTexts();
