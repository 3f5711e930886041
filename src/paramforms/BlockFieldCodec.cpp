/*
 * Converts single fields of the parameter block between their bytes and a control value, and holds
 * the key filters and range checks the edits apply. DecodeField reads the bytes at a field's
 * offset into an item index or a text, using the control's item texts to match numbers to items.
 * EncodeField writes the value back in place and leaves list fields untouched when nothing is
 * selected. KeyPasses and FilterText limit what can be typed; ApplyExitRange and OctetAfterExit
 * clamp an edit's text when it is left.
 */
#include "BlockFieldCodec.h"

#include "CodePageTables.h"
#include "TextRoutines.h"

#include <QLocale>
#include <QtMath>

namespace {
// A voltage word counts steps of 3.3 V / 4096: 2048 reads as 1.65, and 1.65 writes back as 2048.
constexpr double VoltsFullScale = 3.3;
constexpr double VoltageSteps = 4096;
// Lengths are stored in dots; 325 dots show as 40 mm by integer division and would write back as
// 320.
constexpr int DotsPerMm = 8;

int byteAt(const QByteArray &block, int offset)
{
    // Read as unsigned, so 0xFF gives 255 rather than -1.
    return static_cast<uchar>(block.at(offset));
}

int wordAt(const QByteArray &block, int offset)
{
    // Little-endian: bytes 0x45, 0x01 give 0x0145 = 325.
    return byteAt(block, offset) | byteAt(block, offset + 1) << 8;
}

void putByte(QByteArray &block, int offset, int value)
{
    // Keeps only the low 8 bits: 300 writes 44, and -50 writes 0xCE.
    block[offset] = static_cast<char>(value & 0xFF);
}

void putWord(QByteArray &block, int offset, int value)
{
    putByte(block, offset, value);
    putByte(block, offset + 1, value >> 8);
}

// The item shown with that text (letter case ignored), else item 0; none
// when the list is empty.
int itemWithText(const QStringList &items, const QString &text)
{
    for (int i = 0; i < items.size(); ++i)
        if (items.at(i).compare(text, Qt::CaseInsensitive) == 0)
            return i;
    return items.isEmpty() ? -1 : 0;
}

int indexOrFirst(const QStringList &items, int value)
{
    // A stored value outside the list selects item 0; an empty list gives -1, no selection.
    if (items.isEmpty())
        return -1;
    return value >= 0 && value < items.size() ? value : 0;
}

int codePageNumber(const QString &name)
{
    QString number;
    CodePageLookup(name, 0, number);
    // toInt gives 0 when the looked-up number text is not a number.
    return number.toInt();
}

// The stored code page's name may be missing from the list (67 reads as
// "CP790" while the list offers "ABICOMP" for 67): then the item of the
// same number, which shows the printer's code page under its other name.
int codePageItem(const QStringList &items, int number)
{
    // Tries the name the lookup gives for the number first, then any item whose own number
    // matches.
    QString name;
    CodePageLookup(QString(), number, name);
    for (int i = 0; i < items.size(); ++i)
        if (items.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    for (int i = 0; i < items.size(); ++i)
        if (codePageNumber(items.at(i)) == number)
            return i;
    return items.isEmpty() ? -1 : 0;
}

QString selectedText(const ControlValue &value, const QStringList &items)
{
    // With no selection or an index past the list the text is empty, which toInt turns into 0.
    return value.index >= 0 && value.index < items.size() ? items.at(value.index) : QString();
}
} // namespace

ControlValue DecodeField(const FieldSpan &field, const QByteArray &block, const QStringList &items)
{
    const int at = field.offset;
    ControlValue value;
    switch (field.encoding) {
    case FieldEncoding::Flag:
        value.index = byteAt(block, at) != 0 ? 1 : 0;
        break;
    case FieldEncoding::InvertedFlag:
        value.index = byteAt(block, at) == 0 ? 1 : 0;
        break;
    // Flag counts any non-zero byte as set, while Check is set only by exactly 1, so a byte of 2
    // reads as unchecked.
    case FieldEncoding::Check:
        value.index = byteAt(block, at) == 1 ? 1 : 0;
        break;
    case FieldEncoding::Index:
        value.index = indexOrFirst(items, byteAt(block, at));
        break;
    case FieldEncoding::IndexPlusOne:
        // Byte 1 selects item 0; byte 0 gives -1 and falls back to item 0.
        value.index = indexOrFirst(items, byteAt(block, at) - 1);
        break;
    case FieldEncoding::SensorByte:
        break; // written only
    case FieldEncoding::Number:
        value.text = QString::number(byteAt(block, at));
        break;
    case FieldEncoding::Length:
        value.text = QString::number(wordAt(block, at) / DotsPerMm);
        break;
    case FieldEncoding::Heat: {
        const int low = byteAt(block, at);
        // A non-zero high byte marks a negative value: bytes 0xCE, 0xFF give 206 - 256 = -50,
        // matched to the item "-50".
        const int heat = byteAt(block, at + 1) != 0 ? low - 256 : low;
        value.index = itemWithText(items, QString::number(heat));
        break;
    }
    case FieldEncoding::Speed: {
        // Matched by exact text: with items "2".."4", byte 3 selects item 1 and byte 9 selects
        // item 0.
        const int at0 = items.indexOf(QString::number(byteAt(block, at)));
        value.index = at0 >= 0 ? at0 : indexOrFirst(items, 0);
        break;
    }
    case FieldEncoding::CodePage:
        value.index = codePageItem(items, byteAt(block, at));
        break;
    case FieldEncoding::Text:
        // readWidth lets a field read fewer bytes than it writes.
        BytesRangeToPrintable(block, at, field.readWidth > 0 ? field.readWidth : field.width, value.text);
        break;
    case FieldEncoding::Voltage:
        value.text = QString::number(RoundToDecimals(1, wordAt(block, at) * VoltsFullScale / VoltageSteps));
        break;
    }
    return value;
}

void EncodeField(const FieldSpan &field, const ControlValue &value, const QStringList &items, QByteArray &block,
                 const QList<int> &sensorBytes)
{
    const int at = field.offset;
    switch (field.encoding) {
    case FieldEncoding::Flag:
    case FieldEncoding::Check:
    case FieldEncoding::Index:
        // Index -1 leaves the read byte in place.
        if (value.index >= 0)
            putByte(block, at, value.index);
        break;
    case FieldEncoding::InvertedFlag:
        if (value.index >= 0)
            putByte(block, at, value.index == 0 ? 1 : 0);
        break;
    case FieldEncoding::IndexPlusOne:
        if (value.index >= 0)
            putByte(block, at, value.index + 1);
        break;
    case FieldEncoding::SensorByte:
        // The byte comes from the sensorBytes entry for the selected item of the shared list; an
        // index past that table writes nothing.
        if (value.index >= 0 && value.index < sensorBytes.size())
            putByte(block, at, sensorBytes.at(value.index));
        break;
    case FieldEncoding::Number:
        // Text that is not a number writes 0, and a value above 255 keeps only its low byte.
        putByte(block, at, value.text.trimmed().toInt());
        break;
    case FieldEncoding::Length:
        putWord(block, at, value.text.trimmed().toInt() * DotsPerMm);
        break;
    case FieldEncoding::Heat: {
        if (value.index < 0)
            break;
        const int heat = selectedText(value, items).toInt();
        putByte(block, at, heat);
        // The high byte is 0xFF for a negative value and 0 otherwise, which is what the decode
        // expects.
        putByte(block, at + 1, heat < 0 ? 0xFF : 0);
        break;
    }
    case FieldEncoding::Speed:
        if (value.index >= 0)
            putByte(block, at, selectedText(value, items).toInt());
        break;
    case FieldEncoding::CodePage:
        if (value.index >= 0)
            putByte(block, at, codePageNumber(selectedText(value, items)));
        break;
    case FieldEncoding::Text: {
        // Within the field's own width: a full name must not run into the
        // field after it.
        for (int i = 0; i < field.width; ++i)
            putByte(block, at + i, i < value.text.size() ? value.text.at(i).unicode() : 0);
        break;
    }
    case FieldEncoding::Voltage:
        // qRound takes the nearest count: 1.65 gives 2048.
        putWord(block, at, qRound(TextToFloat(value.text) * VoltageSteps / VoltsFullScale));
        break;
    }
}

bool KeyPasses(KeyFilter filter, QChar character)
{
    const ushort code = character.unicode();
    switch (filter) {
    case KeyFilter::None:
        return true;
    case KeyFilter::Number:
    case KeyFilter::BtPin:
        // Number and BtPin share the digit test, so '-' and '.' are refused.
        return code >= '0' && code <= '9';
    case KeyFilter::BtName:
        // Codes 33-127 leave out the space and every control character below it.
        return code >= 33 && code <= 127;
    case KeyFilter::SignedNumber:
        return (code >= '0' && code <= '9') || code == '-';
    case KeyFilter::FrameName:
        return code >= 33 && code <= 127 && code != '"';
    }
    return true;
}

QString FilterText(KeyFilter filter, const QString &text)
{
    QString passed;
    for (QChar character : text)
        if (KeyPasses(filter, character))
            passed.append(character);
    return passed;
}

QString ApplyExitRange(const ExitRange &range, const QString &text)
{
    const QString trimmed = text.trimmed();
    // Blank text becomes "0" before any range is looked at, even for an edit that has no range.
    if (trimmed.isEmpty())
        return "0";
    if (!range.Has())
        return text;
    if (range.decimals) {
        // Read the same way whatever the locale, so a decimal comma never
        // changes the value; what is no number becomes "0".
        bool isNumber = false;
        // Read in the C locale, "1.65" is a number while "1,65" is not and becomes "0".
        const double volts = QLocale::c().toDouble(trimmed, &isNumber);
        if (!isNumber)
            return "0";
        // The comparisons are negated, so a value that compares false with both bounds goes to
        // max.
        if (!(volts <= range.max))
            return QString::number(range.max);
        if (!(volts >= range.min))
            return QString::number(range.min);
        return text;
    }
    bool isNumber = false;
    const int number = trimmed.toInt(&isNumber);
    // Integer text that is not a number, such as "-" alone, is returned as typed.
    if (!isNumber)
        return text;
    // E.g. "600" against 0..500 gives "500"; a value in range keeps its original text, spaces
    // included.
    if (number > range.max)
        return QString::number(static_cast<int>(range.max));
    if (number < range.min)
        return QString::number(static_cast<int>(range.min));
    return text;
}

QString OctetAfterExit(const QString &text)
{
    // A blank octet stays empty instead of becoming "0".
    return text.trimmed().isEmpty() ? QString() : ApplyExitRange(OctetRange, text);
}
