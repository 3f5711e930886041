#pragma once

#include <QLocale>

// The Windows language id (LCID) of a locale; 1033 when the locale has none in
// the table. The program's "system language" is that of QLocale(), the
// default locale, which a test may set with QLocale::setDefault.
int LanguageIdOfLocale(const QLocale &locale);
// The other way: the locale of a Windows language id, by the first row with
// that id, else by the first row of its primary language (the id's low ten
// bits, so 7 is German); the C locale for a language the table lacks.
QLocale LocaleOfLanguageId(int languageId);
int SystemLanguageId();
