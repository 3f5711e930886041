#pragma once

#include <QString>
#include <QStringList>

// Name=value lists: the name is the text before the first '=', the value the
// text after it; an item without '=' is no pair and never matches. Option
// lists keep the stored value as the name and the caption as the value
// ("1=ON").

// The value of the first item whose name equals `name` exactly; false (value
// empty) when there is none.
bool NameValueLookup(const QString &name, const QStringList &list, QString &value);
// The name of the first item whose value equals `value` exactly; false (name
// empty) when there is none.
bool ValueNameLookup(const QString &value, const QStringList &list, QString &name);

// The command library's mapping of a model name; empty when the library or
// its entry is absent (callers keep their own default then).
QString MapModelName(const QString &name);

// "Desc:ESC", "Desc:TSPL", "Desc:STAR", "Desc:CPCL", "Desc:ZPL", "Desc:EPL"
// for the protocol codes 0 to 5, "Desc:" + the code otherwise.
QString ProtocolDescription(int code);
