#pragma once

#include <QByteArray>
#include <QString>

// Conversion between the program's Unicode texts and the "ANSI" bytes of a
// Windows code page, through glibc iconv. Characters that cannot be mapped
// become '?'.

// Windows code page used where a printer or a file takes ANSI bytes.
int AnsiCodePage();
void SetAnsiCodePage(int codePage);

// The code page a user-interface language writes in: 936 for 2052, 950 for
// 1028, 932 for 1041, 949 for 1042, 1251 for 1049, 1252 for any other.
int DefaultCodePageForLanguage(int languageId);
// True when the converter knows the code page.
bool IsKnownCodePage(int codePage);

QByteArray ToCodePage(const QString &text, int codePage);
QString FromCodePage(const QByteArray &bytes, int codePage);

inline QByteArray ToAnsi(const QString &text) { return ToCodePage(text, AnsiCodePage()); }
inline QString FromAnsi(const QByteArray &bytes) { return FromCodePage(bytes, AnsiCodePage()); }
