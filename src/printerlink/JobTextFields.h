#pragma once

#include <QByteArray>
#include <QString>

// Text a user typed or a scanner read goes into a printer command only
// through these, so it can neither close its field nor start a command.

// A TSPL quoted field (the text of TEXT): '"' written as TSPL's \["],
// control characters (below 0x20) dropped.
QString TsplQuotedField(const QString &text);
// The same for bytes as they came: bytes above 0x7F stay as they are.
QByteArray TsplQuotedField(const QByteArray &bytes);

// An EPL quoted field (the data of A): '\' and '"' written after a '\',
// control characters dropped.
QString EplQuotedField(const QString &text);

// A ZPL field's data, from ^FD on. Text holding '^' or '~', which would start
// a command, gets ^FH first and travels with '^', '~' and the hex indicator
// '_' written as _5E, _7E and _5F; any other text goes as it is.
QString ZplFieldData(const QString &text);
