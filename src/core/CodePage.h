#pragma once

#include <QByteArray>
#include <QString>

// Conversion between the program's Unicode texts and the "ANSI" bytes of a
// Windows code page, through glibc iconv. Characters that cannot be mapped
// become '?'.

// Windows code page used where a printer or a file takes ANSI bytes.
int AnsiCodePage();
void SetAnsiCodePage(int codePage);

QByteArray ToCodePage(const QString &text, int codePage);
QString FromCodePage(const QByteArray &bytes, int codePage);

inline QByteArray ToAnsi(const QString &text) { return ToCodePage(text, AnsiCodePage()); }
inline QString FromAnsi(const QByteArray &bytes) { return FromCodePage(bytes, AnsiCodePage()); }
