#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

// Small stateless text, file and byte routines shared by the whole tool. None
// keeps state and none shows a message box.

// Splitting. The delimiter may have several characters and is removed whole.
// SplitText keeps empty parts and always adds the remainder after the last
// delimiter ("a,b," gives a, b and an empty item).
QStringList SplitText(const QString &text, const QString &delimiter);
// The same into a given list, which is cleared first.
void SplitToStrings(const QString &text, const QString &delimiter, QStringList &list);
// The same, but empty parts and an empty remainder are left out.
void SplitTextSkipEmpty(const QString &text, const QString &delimiter, QStringList &list);

// Files.
// Every line of a text file (ANSI) whose trimmed text is not empty, kept
// untrimmed; a file that cannot be read gives no lines.
QStringList LoadTextLines(const QString &path);
// The whole file; false (and bytes emptied) when it cannot be read.
bool ReadFileBytes(const QString &path, QByteArray &bytes);
// The whole file into the caller's buffer of `capacity` bytes. 0 on success;
// -1 when the file cannot be read or does not fit, and nothing is written past
// the buffer.
int ReadFileToBuffer(const QString &path, char *buffer, qint64 capacity);
// Size in bytes; -1 when the file cannot be opened for reading.
qint64 GetFileSizeOf(const QString &path);

// Hex and character renderings: upper-case hex, two digits per byte; each
// routine appends to the caller's text.
void AnsiToHexSpaced(const QString &text, QString &out);   // ANSI bytes, "1B " each
void AnsiToHex(const QString &text, QString &out);         // ANSI bytes, "1B" each
void BytesToHexSpaced(const QByteArray &bytes, QString &out);
void BytesToHexSpacedN(const QByteArray &bytes, int count, QString &out);
void BytesToHexN(const QByteArray &bytes, int count, QString &out);
// Each byte as the character of the same code, stopping before the first byte
// of 32 or less.
void BytesToPrintable(const QByteArray &bytes, QString &out);
// Like BytesToPrintable over at most `count` bytes from `start`; when the range
// does not lie inside the array the text is set to empty instead.
void BytesRangeToPrintable(const QByteArray &bytes, int start, int count, QString &out);
// The low byte of each character into buffer[0], buffer[1] ... (no terminating
// zero; the buffer grows when it is shorter). False, nothing written, for the
// empty text.
bool StrToCharBuf(const QString &text, QByteArray &buffer);

// Numbers.
// base^exponent with 32-bit wrapping; 1 for exponent 0 or below.
int IntPower(int base, int exponent);
// Trimmed and upper-cased; "0"-"9" and "A"-"F" give their values, any other
// character counts as 0 but keeps its place ("1G" gives 16). Wraps at 32 bits.
int HexTextToInt(const QString &text);
// Reads the text with '.' as the decimal separator whatever the locale; 0 when
// the text is not a number.
double TextToFloat(const QString &text);
// The value rounded to `decimals` places, halves away from zero.
double RoundToDecimals(int decimals, double value);
// A whole number with the locale's thousands separator ("1234567" gives
// "1,234,567" under an English locale); the empty text when it is not one.
QString FormatThousands(const QString &text);
QDateTime AddDays(int days, const QDateTime &dateTime);

// Code pages: the text as bytes of a Windows code page. An empty text leaves
// the caller's bytes as they were; an unknown code page gives no bytes.
void TextToCodePageBytes(const QString &text, int codePage, QByteArray &bytes);
