/*
 * Makes user text safe for TSPL, EPL and ZPL fields in one pass per character. Control characters
 * are dropped for TSPL and EPL, and quote, escape or command characters are rewritten so the text
 * stays inside its field.
 */
#include "JobTextFields.h"

#include <algorithm>

namespace {
bool isControl(QChar c)
{
    return c.unicode() < 0x20;
}

bool startsZplCommand(QChar c)
{
    return c == '^' || c == '~';
}
} // namespace

QString TsplQuotedField(const QString &text)
{
    QString field;
    for (QChar c : text) {
        if (isControl(c))
            continue;
        if (c == '"')
            field += QStringLiteral("\\[\"]");
        else
            field += c;
    }
    return field;
}

QByteArray TsplQuotedField(const QByteArray &bytes)
{
    // Latin-1 takes every byte to one character and back unchanged.
    return TsplQuotedField(QString::fromLatin1(bytes)).toLatin1();
}

QString EplQuotedField(const QString &text)
{
    QString field;
    for (QChar c : text) {
        if (isControl(c))
            continue;
        if (c == '\\' || c == '"')
            field += '\\';
        field += c;
    }
    return field;
}

QString ZplFieldData(const QString &text)
{
    // Text with no '^' or '~' skips ^FH, so an underscore in it is sent literally.
    if (std::none_of(text.begin(), text.end(), startsZplCommand))
        return "^FD" + text;
    QString data = "^FH^FD";
    for (QChar c : text) {
        if (startsZplCommand(c) || c == '_')
            data += QString("_%1").arg(c.unicode(), 2, 16, QChar('0')).toUpper();
        else
            data += c;
    }
    return data;
}
