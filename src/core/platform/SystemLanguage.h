#pragma once

#include <QLocale>

// The Windows language id (LCID) of a locale; 1033 when the locale has none in
// the table. The program's "system language" is that of QLocale(), the
// default locale, which a test may set with QLocale::setDefault.
int LanguageIdOfLocale(const QLocale &locale);
int SystemLanguageId();
