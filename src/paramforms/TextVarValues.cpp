/*
 * Converts between printer answers and dialog items without touching widgets. Word tables map
 * answers to item indexes, with a fallback for unknown words. Fixed lookups cover head types and
 * control prefixes. Small parsers split addresses, check octets, read whole numbers, convert
 * between millimetres and dots, and build the DPL tear-off line. No function keeps state, and an
 * empty optional marks input that could not be used.
 */
#include "TextVarValues.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

int WordTable::IndexOf(const QString &word) const
{
    const qsizetype at = words.indexOf(word);
    // indexOf matches exactly, case included, so "Gap" reads as unknownIndex.
    return at >= 0 ? static_cast<int>(at) : unknownIndex;
}

QString WordTable::WordAt(int index) const
{
    // A negative or past-the-end index, including -1 for no selection, gives an empty word.
    return index >= 0 && index < words.size() ? words.at(index) : QString();
}

namespace TextVarWords {
// The second number is the item an unknown answer falls to: 0 for the first three tables, 1 for
// the rest. SensorSelect, for example, reads any unknown word as transmissive.
const WordTable MediaSensor{{"gap", "black mark", "continuous"}, 0};
const WordTable PrintMode{{"tear", "peel", "cutter"}, 0};
const WordTable Dhcp{{"on", "off"}, 0};
const WordTable OffOn{{"off", "on"}, 0};
const WordTable PlatenOffOn{{"off", "on"}, 1};
const WordTable SensorSelect{{"reflective", "transmissive"}, 1};
const WordTable PowerUpTwo{{"none", "calibation"}, 1};
const WordTable PowerUpThree{{"none", "calibation", "learn"}, 1};
const WordTable PlatenThree{{"off", "on", "learn"}, 1};
} // namespace TextVarWords

std::optional<int> HeadTypeIndexOf(const QString &answer)
{
    // Linear search; the first entry whose answer matches exactly gives the item index.
    for (int i = 0; i < static_cast<int>(std::size(HeadTypes)); ++i)
        if (answer == QLatin1String(HeadTypes[i].answer))
            return i;
    return std::nullopt;
}

std::optional<int> ControlPrefixIndexOf(const QString &answer)
{
    for (int i = 0; i < static_cast<int>(std::size(ControlPrefixes)); ++i)
        if (answer == QLatin1String(ControlPrefixes[i]))
            return i;
    return std::nullopt;
}

QString BluetoothNameShown(const QString &answer)
{
    constexpr int SuffixLength = 5; // "-" and four characters
    // Example: "Printer-AB12" has 12 characters and '-' at index 7, so it shows as "Printer".
    // "-AB12" has only 5 characters and is kept whole, so a name is never emptied.
    if (answer.size() >= SuffixLength + 1 && answer.at(answer.size() - SuffixLength) == '-')
        return answer.left(answer.size() - SuffixLength);
    return answer;
}

namespace {
QStringList firstParts(const QString &answer, QChar separator, int count)
{
    constexpr int ShortestAnswer = 7;
    if (answer.size() < ShortestAnswer)
        return {};
    // Missing parts are padded with empty strings and extra parts are dropped: "10.0.10" gives
    // "10", "0", "10", "", and "1.2.3.4.5" gives its first four parts.
    QStringList parts = answer.split(separator);
    while (parts.size() < count)
        parts.append(QString());
    return parts.mid(0, count);
}
} // namespace

QStringList SplitAddressAnswer(const QString &answer)
{
    return firstParts(answer, '.', 4);
}

QStringList SplitMacAnswer(const QString &answer)
{
    return firstParts(answer, ':', 6);
}

namespace {
bool isOctet(const QString &text)
{
    // One to three digits, and at most 255: "007" passes as 7, while "256" and "" fail.
    static const QRegularExpression form("^[0-9]{1,3}$");
    return form.match(text).hasMatch() && text.toInt() <= 255;
}
} // namespace

std::optional<QString> AddressValue(const QStringList &octets)
{
    // Each octet is trimmed both for the check and in the result, so " 10" counts as "10".
    if (octets.size() != 4 ||
        !std::all_of(octets.begin(), octets.end(), [](const QString &octet) { return isOctet(octet.trimmed()); }))
        return std::nullopt;
    QString value;
    for (const QString &octet : octets)
        value += octet.trimmed() + ".";
    return value;
}

QString CodePageOfCaption(const QString &caption)
{
    // lastIndexOf skips any earlier parentheses, and mid drops the '(' and the final ')'.
    // "X(852)": open is 1 and size is 6, so mid(2, 3) gives "852".
    const qsizetype open = caption.lastIndexOf('(');
    if (open < 0 || !caption.endsWith(')'))
        return QString();
    return caption.mid(open + 1, caption.size() - open - 2);
}

QString CommandSetShown(const QString &answer, bool keepTsc)
{
    // Only the exact lower-case answer "tsc" is renamed.
    return answer == "tsc" && !keepTsc ? QString("tspl") : answer;
}

QString CommandSetToSend(const QString &item)
{
    // Only the exact item "tspl" maps to "tsc"; "TSPL" is lower-cased and goes out as "tspl".
    return item == "tspl" ? QString("tsc") : item.toLower();
}

std::optional<int> WholeNumber(const QString &text)
{
    // At most nine digits keeps the value within int, so toInt cannot overflow; the text is
    // trimmed before both the match and the conversion.
    static const QRegularExpression form("^-?[0-9]{1,9}$");
    if (!form.match(text.trimmed()).hasMatch())
        return std::nullopt;
    return text.trimmed().toInt();
}

QString ClampedNumber(int value, int lo, int hi)
{
    return QString::number(std::clamp(value, lo, hi));
}

namespace {
// Only the exact texts "300" and "600" pick their rate; any other answer, including an empty one,
// uses 8.
double dotsPerMillimetre(const QString &resolution)
{
    if (resolution == "300")
        return 11.8;
    if (resolution == "600")
        return 23.6;
    return 8;
}
} // namespace

std::optional<QString> MillimetresToDots(const QString &mm, const QString &resolution)
{
    if (mm.isEmpty())
        return QString();
    const std::optional<int> number = WholeNumber(mm);
    if (!number)
        return std::nullopt;
    // Rounded to the nearest dot: 10 mm at "300" gives 118, and 3 mm at "600" gives 70.8, which
    // rounds to 71.
    return QString::number(std::lround(*number * dotsPerMillimetre(resolution)));
}

std::optional<QString> DotsToMillimetres(const QString &dots, const QString &resolution)
{
    if (dots.isEmpty())
        return QString();
    const std::optional<int> number = WholeNumber(dots);
    if (!number)
        return std::nullopt;
    if (resolution == "300" || resolution == "600")
        return QString::number(std::lround(*number / dotsPerMillimetre(resolution)));
    // Integer division truncates toward zero: 100 dots give 12, and -9 dots give -1.
    return QString::number(*number / 8); // whole millimetres, as the 8-dot printers count
}

char DplControlByte(const QString &controlCodes)
{
    if (controlCodes == "standard")
        return '\x02';
    if (controlCodes == "alternate" || controlCodes == "alternate-2")
        return '~';
    return '\0';
}

QByteArray DplTearOffLine(const QString &controlCodes, int dots)
{
    // The value is clamped first, so 300 goes out as "+240", -500 as "-240" and 0 as "+0".
    const int value = std::clamp(dots, -DplTearOffLimit, DplTearOffLimit);
    // A one-character QByteArray keeps even a zero control byte as the line's first byte.
    QByteArray line(1, DplControlByte(controlCodes));
    line += "KcPJ";
    if (value >= 0)
        line += '+';
    line += QByteArray::number(value) + "\r\n";
    return line;
}
