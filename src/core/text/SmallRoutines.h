#pragma once

#include <QByteArray>
#include <QString>

// Small routines every subsystem calls.

QString BoolToText(bool flag);
bool SameTextNoCase(const QString &a, const QString &b);
// A null-terminated UTF-16 text; nullptr gives the empty text.
QString PCharToStr(const char16_t *text);
// Copies as much of the source as fits, always terminated.
void CopyToPChar(char16_t *target, int capacity, const QString &source);
QString ReplaceTextEx(const QString &text, const QString &oldText, const QString &newText,
                      bool replaceAll, bool ignoreCase);
// Replaces only the first occurrence; fills placeholders such as {0}.
QString ReplaceFirst(const QString &text, const QString &oldText, const QString &newText);

// Key filters; the key is one 16-bit character, 8 is backspace.
bool IsAlnumKey(char16_t key);
bool IsDigitKey(char16_t key);
void UpcaseKey(char16_t &key);

// The n bytes from start as characters of the same codes, zero bytes left out;
// the range is clipped to the array.
QString BytesToTextSkipZero(const QByteArray &bytes, int start, int n);
// " 1B 1C 26" for the bytes from first up to end - 1, clipped to the array.
QString BytesRangeToHex(const QByteArray &bytes, int first, int end);
// Number of two-digit groups in a text such as "1B 1C 26"; the empty text is one group.
int HexTextByteCount(const QString &text);
// Writes up to count groups into buffer[index], buffer[index + 1] ...; a group
// that is not two characters leaves its byte alone. False at the first group
// that is not hexadecimal or would land outside the buffer; the bytes before
// it are written.
bool HexTextToBytes(const QString &text, int count, QByteArray &buffer, int index);

// Lists are comma texts ",A,B,C,"; a model belongs when ",model," occurs.
// An empty model belongs to no list.
bool IsInCommaList(const QString &item, const QString &list);
