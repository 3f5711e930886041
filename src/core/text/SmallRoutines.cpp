/*
 * Small helpers for texts, key filtering, raw bytes and hex texts; most clip indexes against the
 * array instead of failing. The hex parser works on the groups from hexGroups. HexTextByteCount
 * counts those groups and HexTextToBytes writes them, so both agree on how many bytes a text
 * holds.
 */
#include "SmallRoutines.h"

#include <QStringList>

QString BoolToText(bool flag)
{
    return flag ? "true" : "false";
}

bool SameTextNoCase(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QString PCharToStr(const char16_t *text)
{
    return text == nullptr ? QString() : QString::fromUtf16(text);
}

void CopyToPChar(char16_t *target, int capacity, const QString &source)
{
    if (target == nullptr || capacity <= 0)
        return;
    // One place is kept for the terminating zero: capacity 5 with "Hello!" copies "Hell" and
    // writes 0 at index 4.
    const int length = std::min<int>(static_cast<int>(source.size()), capacity - 1);
    for (int i = 0; i < length; ++i)
        target[i] = source.at(i).unicode();
    target[length] = 0;
}

QString ReplaceTextEx(const QString &text, const QString &oldText, const QString &newText,
                      bool replaceAll, bool ignoreCase)
{
    if (replaceAll)
        return QString(text).replace(oldText, newText, ignoreCase ? Qt::CaseInsensitive : Qt::CaseSensitive);
    const qsizetype at = text.indexOf(oldText, 0, ignoreCase ? Qt::CaseInsensitive : Qt::CaseSensitive);
    // indexOf finds an empty oldText at position 0, so the empty case is checked here to keep
    // newText from being put in front.
    if (at < 0 || oldText.isEmpty())
        return text;
    return text.left(at) + newText + text.mid(at + oldText.size());
}

QString ReplaceFirst(const QString &text, const QString &oldText, const QString &newText)
{
    return ReplaceTextEx(text, oldText, newText, false, false);
}

bool IsAlnumKey(char16_t key)
{
    return key == 8 || (key >= u'0' && key <= u'9') || (key >= u'A' && key <= u'Z') ||
           (key >= u'a' && key <= u'z');
}

bool IsDigitKey(char16_t key)
{
    return key == 8 || (key >= u'0' && key <= u'9');
}

void UpcaseKey(char16_t &key)
{
    if (key >= u'a' && key <= u'z')
        key = static_cast<char16_t>(key - u'a' + u'A');
}

QString BytesToTextSkipZero(const QByteArray &bytes, int start, int n)
{
    QString text;
    const int begin = std::max(start, 0);
    // Computed in 64 bits so start + n cannot overflow; start -2 with n 5 reads bytes 0 to 2.
    const int end = static_cast<int>(std::min<qint64>(qint64(start) + n, bytes.size()));
    for (int i = begin; i < end; ++i)
        if (bytes.at(i) != 0)
            text.append(QChar(static_cast<uchar>(bytes.at(i))));
    return text;
}

QString BytesRangeToHex(const QByteArray &bytes, int first, int end)
{
    QString text;
    const int stop = std::min<int>(end, static_cast<int>(bytes.size()));
    for (int i = std::max(first, 0); i < stop; ++i)
        text += QString(" %1").arg(static_cast<uchar>(bytes.at(i)), 2, 16, QChar('0')).toUpper();
    return text;
}

namespace {
int hexDigitValue(QChar c)
{
    if (c >= '0' && c <= '9')
        return c.unicode() - '0';
    if (c >= 'A' && c <= 'F')
        return c.unicode() - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c.unicode() - 'a' + 10;
    return -1;
}

// The groups of a hex text: two characters, then three dropped from the front
// (two digits and one separator of any kind); a rest shorter than 3 is the last.
QStringList hexGroups(const QString &text)
{
    QStringList groups;
    QString rest = text.trimmed();
    while (true) {
        if (rest.size() < 3) {
            groups.append(rest);
            return groups;
        }
        // The third character is dropped whatever it is: "1B 1C 26" gives "1B", "1C", "26", but
        // "1B1C26" gives "1B" and "C2".
        groups.append(rest.left(2));
        rest = rest.mid(3);
        if (rest.isEmpty())
            return groups;
    }
}
} // namespace

int HexTextByteCount(const QString &text)
{
    return static_cast<int>(hexGroups(text).size());
}

bool HexTextToBytes(const QString &text, int count, QByteArray &buffer, int index)
{
    int position = 0;
    for (const QString &group : hexGroups(text)) {
        if (position >= count)
            break;
        // A group of another length still takes a position: "1B 2" ends in the group "2", which
        // writes nothing.
        if (group.size() == 2) {
            const int high = hexDigitValue(group.at(0));
            const int low = hexDigitValue(group.at(1));
            const qint64 target = qint64(index) + position;
            // The target is computed in 64 bits and checked before writing, so no write lands
            // outside the buffer.
            if (high < 0 || low < 0 || target < 0 || target >= buffer.size())
                return false;
            buffer[static_cast<qsizetype>(target)] = static_cast<char>(high * 16 + low);
        }
        ++position;
    }
    return true;
}

// Commas on both sides make only whole pieces match: "A" is not found in ",AB,".
bool IsInCommaList(const QString &item, const QString &list)
{
    // Two commas in a row only mark where two pieces of a list meet: an empty
    // name (no printer selected) belongs to no list.
    return !item.isEmpty() && list.contains("," + item + ",");
}
