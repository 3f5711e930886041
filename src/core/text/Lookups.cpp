/*
 * Looks up name=value pairs in string lists, maps model names through the command library and
 * names protocol codes. Both lookups split each item at its first '=' with splitItem and stop at
 * the first exact match. Each clears its output first, so a miss leaves it empty.
 */
#include "Lookups.h"

#include "OptionalLibraries.h"

#include <array>
#include <optional>

namespace {
struct NameValue {
    QString name;
    QString value;
};

std::optional<NameValue> splitItem(const QString &item)
{
    // Only the first '=' splits, so "a=b=c" has name "a" and value "b=c", and "a=" has an empty
    // value.
    const qsizetype separator = item.indexOf('=');
    if (separator < 0)
        return std::nullopt;
    return NameValue{item.left(separator), item.mid(separator + 1)};
}
} // namespace

bool NameValueLookup(const QString &name, const QStringList &list, QString &value)
{
    value.clear();
    for (const QString &item : list) {
        const std::optional<NameValue> pair = splitItem(item);
        if (pair && pair->name == name) {
            value = pair->value;
            return true;
        }
    }
    return false;
}

bool ValueNameLookup(const QString &value, const QStringList &list, QString &name)
{
    name.clear();
    for (const QString &item : list) {
        const std::optional<NameValue> pair = splitItem(item);
        if (pair && pair->value == value) {
            name = pair->name;
            return true;
        }
    }
    return false;
}

QString MapModelName(const QString &name)
{
    return Cordask().Cmds_TransformPrtMapModel(name).name;
}

QString ProtocolDescription(int code)
{
    static const std::array<const char *, 6> names = {"ESC", "TSPL", "STAR", "CPCL", "ZPL", "EPL"};
    if (code >= 0 && code < static_cast<int>(names.size()))
        return QString("Desc:") + names[code];
    return "Desc:" + QString::number(code);
}
