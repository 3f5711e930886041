#pragma once

#include <QString>

// The shared reader of the program's INI files: one value of
// AppPaths.FilesDir + fileName, with the edition's language-prefixed keys,
// passed through AdjustIniValue. Before the files folder is known no file is
// read and only the adjustment gives a value.
QString ReadIniValue(const QString &fileName, const QString &section, const QString &key);

// The key with the fixed prefix of its language section, for the one edition
// whose language file carries prefixed keys; other sections keep the key.
QString LanguageKeyPrefix(const QString &section, const QString &key);
