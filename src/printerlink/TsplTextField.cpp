/*
 * Builds the text of a quoted TSPL field: each character below 0x20 is dropped and each double
 * quote becomes \["].
 */
#include "TsplTextField.h"

QString TsplQuotedText(const QString &text)
{
    QString field;
    field.reserve(text.size());
    for (const QChar c : text) {
        if (c.unicode() < 0x20)
            continue;
        if (c == '"')
            field += QStringLiteral("\\[\"]");
        else
            field += c;
    }
    return field;
}
