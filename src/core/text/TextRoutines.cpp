/*
 * Stateless text, file, number and hex helpers. The file readers open a QFile per call and report
 * failure as an empty result or -1; text files are decoded with the current ANSI code page.
 * Rounding works on digit strings. RoundToDecimals prints the value with 15 significant digits
 * through generalDecimalText and rounds those digits in roundDecimalText. TextToFloat then reads
 * the result back in the C locale, so '.' is always the separator.
 */
#include "TextRoutines.h"

#include "CodePage.h"

#include <QFile>
#include <QLocale>

#include <cmath>
#include <cstdint>

QStringList SplitText(const QString &text, const QString &delimiter)
{
    // An empty delimiter yields the text as its single item, even when the text is empty.
    if (delimiter.isEmpty())
        return {text};
    return text.split(delimiter, Qt::KeepEmptyParts);
}

void SplitToStrings(const QString &text, const QString &delimiter, QStringList &list)
{
    list = SplitText(text, delimiter);
}

void SplitTextSkipEmpty(const QString &text, const QString &delimiter, QStringList &list)
{
    list.clear();
    for (const QString &part : SplitText(text, delimiter))
        if (!part.isEmpty())
            list.append(part);
}

QStringList LoadTextLines(const QString &path)
{
    QStringList lines;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return lines;
    // Splitting at '\n' and chopping one '\r' accepts both LF and CRLF line ends.
    for (QByteArray raw : file.readAll().split('\n')) {
        if (raw.endsWith('\r'))
            raw.chop(1);
        const QString line = FromAnsi(raw);
        if (!line.trimmed().isEmpty())
            lines.append(line);
    }
    return lines;
}

bool ReadFileBytes(const QString &path, QByteArray &bytes)
{
    bytes.clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    bytes = file.readAll();
    // A read error or a byte count unlike the file size both count as failure, and the partly read
    // bytes are dropped.
    if (file.error() != QFileDevice::NoError || bytes.size() != file.size()) {
        bytes.clear();
        return false;
    }
    return true;
}

int ReadFileToBuffer(const QString &path, char *buffer, qint64 capacity)
{
    QFile file(path);
    // The size is checked before anything is read, so a file larger than capacity writes nothing
    // into the buffer.
    if (buffer == nullptr || !file.open(QIODevice::ReadOnly) || file.size() > capacity)
        return -1;
    qint64 total = 0;
    const qint64 size = file.size();
    while (total < size) {
        const qint64 read = file.read(buffer + total, std::min<qint64>(1024, size - total));
        if (read <= 0)
            return -1;
        total += read;
    }
    return 0;
}

qint64 GetFileSizeOf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    return file.size();
}

namespace {
QString hexByte(char byte)
{
    return QString("%1").arg(static_cast<uchar>(byte), 2, 16, QChar('0')).toUpper();
}

void appendHex(const QByteArray &bytes, qsizetype count, const QString &separator, QString &out)
{
    const qsizetype end = std::min(count, bytes.size());
    for (qsizetype i = 0; i < end; ++i)
        out += hexByte(bytes.at(i)) + separator;
}

void appendPrintable(const QByteArray &bytes, qsizetype start, qsizetype end, QString &out)
{
    for (qsizetype i = start; i < end; ++i) {
        const uchar byte = static_cast<uchar>(bytes.at(i));
        // Stops at the first byte of 32 or less, space included: "AB CD" gives "AB".
        if (byte <= 32)
            return;
        out += QChar(byte);
    }
}
} // namespace

void AnsiToHexSpaced(const QString &text, QString &out)
{
    BytesToHexSpaced(ToAnsi(text), out);
}

void AnsiToHex(const QString &text, QString &out)
{
    const QByteArray bytes = ToAnsi(text);
    appendHex(bytes, bytes.size(), QString(), out);
}

void BytesToHexSpaced(const QByteArray &bytes, QString &out)
{
    appendHex(bytes, bytes.size(), " ", out);
}

void BytesToHexSpacedN(const QByteArray &bytes, int count, QString &out)
{
    appendHex(bytes, count, " ", out);
}

void BytesToHexN(const QByteArray &bytes, int count, QString &out)
{
    appendHex(bytes, count, QString(), out);
}

void BytesToPrintable(const QByteArray &bytes, QString &out)
{
    appendPrintable(bytes, 0, bytes.size(), out);
}

void BytesRangeToPrintable(const QByteArray &bytes, int start, int count, QString &out)
{
    // Checked in 64 bits. A negative count passes and appends nothing; a range outside the array
    // clears the text instead of appending.
    if (start < 0 || qint64(start) + count > bytes.size()) {
        out.clear();
        return;
    }
    appendPrintable(bytes, start, qint64(start) + std::max(count, 0), out);
}

bool StrToCharBuf(const QString &text, QByteArray &buffer)
{
    if (text.isEmpty())
        return false;
    // The buffer only grows; bytes past the text's length keep their old values. A character above
    // 0xFF keeps its low byte, so U+4E2D gives 0x2D.
    if (buffer.size() < text.size())
        buffer.resize(text.size());
    for (qsizetype i = 0; i < text.size(); ++i)
        buffer[i] = static_cast<char>(text.at(i).unicode() & 0xFF);
    return true;
}

int IntPower(int base, int exponent)
{
    // Unsigned arithmetic makes the wrap well defined: IntPower(16, 8) is 0.
    std::uint32_t result = 1;
    for (int i = 0; i < exponent; ++i)
        result *= static_cast<std::uint32_t>(base);
    return static_cast<int>(result);
}

int HexTextToInt(const QString &text)
{
    const QString digits = text.trimmed().toUpper();
    std::uint32_t result = 0;
    const qsizetype length = digits.size();
    for (qsizetype i = 0; i < length; ++i) {
        const QChar c = digits.at(i);
        int value = 0;
        if (c >= '0' && c <= '9')
            value = c.unicode() - '0';
        else if (c >= 'A' && c <= 'F')
            value = c.unicode() - 'A' + 10;
        const int position = static_cast<int>(length - 1 - i);
        // Each digit is weighted by 16 to its place from the right: "1FF" is 1*256 + 15*16 + 15 =
        // 511. From the ninth digit from the right the weight wraps to 0, so only the last eight
        // digits count.
        result += static_cast<std::uint32_t>(value) * static_cast<std::uint32_t>(IntPower(16, position));
    }
    return static_cast<int>(result);
}

double TextToFloat(const QString &text)
{
    bool ok = false;
    const double value = QLocale::c().toDouble(text.trimmed(), &ok);
    return ok ? value : 0.0;
}

namespace {
constexpr int GeneralDigits = 15; // the significant digits of the general number format

// The value in plain decimal notation with exactly the digits of the general
// format ("18.415", "-0.000123"), never with an exponent.
QString generalDecimalText(double value)
{
    // "d.ddddddddddddddde+XX": the 15 significant digits and where the point goes.
    const QString scientific = QString::number(std::fabs(value), 'e', GeneralDigits - 1);
    // 18.415 prints as "1.84150000000000e+01", giving the digits "184150000000000" and the
    // exponent 1.
    const qsizetype e = scientific.indexOf('e');
    const QString digits = scientific.left(1) + scientific.mid(2, e - 2);
    const int exponent = scientific.mid(e + 1).toInt();
    QString text;
    if (exponent < 0)
        text = "0." + QString(-exponent - 1, '0') + digits;
    else if (exponent + 1 >= digits.size())
        text = digits + QString(exponent + 1 - digits.size(), '0');
    else
        text = digits.left(exponent + 1) + "." + digits.mid(exponent + 1);
    return value < 0 ? "-" + text : text;
}

// Rounds a plain decimal text ("-12.345") to `decimals` places, halves away
// from zero, working on the digits so that 2.675 gives 2.68.
QString roundDecimalText(const QString &text, int decimals)
{
    const bool negative = text.startsWith('-');
    QString digits = negative ? text.mid(1) : text;
    qsizetype point = digits.indexOf('.');
    if (point < 0) {
        point = digits.size();
        digits += '.';
    }
    QString whole = digits.left(point);
    // Padding to decimals + 1 digits guarantees a deciding digit: "18.4150000000000" to 2 places
    // keeps "1841", and the '5' after it rounds up.
    QString fraction = digits.mid(point + 1).leftJustified(decimals + 1, '0');
    const bool roundUp = fraction.at(decimals) >= '5';
    QString kept = whole + fraction.left(decimals);
    if (roundUp) {
        qsizetype i = kept.size() - 1;
        // A carry runs left through nines: 9.996 to 2 places keeps "999", which becomes "000" and
        // then "1000".
        while (i >= 0 && kept.at(i) == '9') {
            kept[i] = '0';
            --i;
        }
        if (i < 0)
            kept.prepend('1');
        else
            kept[i] = QChar(kept.at(i).unicode() + 1);
    }
    // The point goes back before the last `decimals` digits, so "1842" gives "18.42" and "1000"
    // gives "10.00".
    const qsizetype wholeLength = kept.size() - decimals;
    QString result = kept.left(wholeLength) + "." + kept.mid(wholeLength);
    return negative ? "-" + result : result;
}
} // namespace

double RoundToDecimals(int decimals, double value)
{
    // Infinities and NaN have no digits to round and come back as they are; negative decimals
    // count as 0.
    if (!std::isfinite(value))
        return value;
    // On the digits of the general format (15 significant digits), as a
    // person reads the number: 18.415 is a tie there, although the nearest
    // double lies just below it.
    const double rounded = TextToFloat(roundDecimalText(generalDecimalText(value), std::max(decimals, 0)));
    return rounded == 0 ? 0.0 : rounded; // -0.04 gives 0, never -0
}

QString FormatThousands(const QString &text)
{
    bool ok = false;
    // The appended ".10" makes a text that already has a fraction, such as "12.5", fail to parse,
    // so only whole numbers get through.
    const double value = QLocale::c().toDouble(text + ".10", &ok);
    if (!ok)
        return QString();
    QString formatted = QLocale().toString(value, 'f', 2);
    // With two decimals the text ends in the separator and "10"; chopping three characters leaves
    // the grouped whole part.
    formatted.chop(3);
    return formatted;
}

QDateTime AddDays(int days, const QDateTime &dateTime)
{
    return dateTime.addDays(days);
}

void TextToCodePageBytes(const QString &text, int codePage, QByteArray &bytes)
{
    if (text.isEmpty())
        return;
    bytes = IsKnownCodePage(codePage) ? ToCodePage(text, codePage) : QByteArray();
}
