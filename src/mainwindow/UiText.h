#pragma once

#include <QString>

// One text of the interface language: the language file's value of the key in
// section UiLcid (empty when missing). Shown as plain text wherever it goes.
QString UiText(const QString &key);
// The same text, taken from the optional language library when it is loaded.
QString UiLanguageText(const QString &key);
