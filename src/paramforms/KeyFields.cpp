#include "KeyFields.h"

#include "CodePage.h"
#include "TextRoutines.h"

#include <limits>

namespace {
constexpr int OctetCount = 4;
constexpr int MacCount = 6;
constexpr int WordMax = 65535;
constexpr int OnesComplementLimit = 100;
constexpr int DotsPerMillimetre = 8;

qint64 unsignedNumber(const QByteArray &value)
{
    qint64 number = 0;
    for (qsizetype i = value.size() - 1; i >= 0; --i)
        number = number << 8 | static_cast<uchar>(value.at(i));
    return number;
}

bool selectIndex(int index, KeyControl &control)
{
    if (index < 0 || index >= control.items.size())
        return false;
    control.index = index;
    return true;
}

QString entryName(const QString &entry)
{
    return entry.section('=', 0, 0);
}

// The selected item, or none.
std::optional<QString> selectedItem(const KeyControl &control)
{
    if (control.index < 0 || control.index >= control.items.size())
        return std::nullopt;
    return control.items.at(control.index);
}

std::optional<int> number(const QString &text)
{
    bool isNumber = false;
    const int value = text.trimmed().toInt(&isNumber);
    return isNumber ? std::optional<int>(value) : std::nullopt;
}

// One byte per edit, read from its text; none when an edit is blank.
std::optional<QByteArray> bytesOfEdits(const KeyControl &control, int count, bool hex)
{
    QByteArray bytes;
    for (int i = 0; i < count; ++i) {
        const QString text = control.texts.value(i).trimmed();
        if (text.isEmpty())
            return std::nullopt;
        bytes.append(static_cast<char>((hex ? HexTextToInt(text) : text.toInt()) & 0xFF));
    }
    return bytes;
}
} // namespace

QStringList ShownItems(const KeyField &field, const KeyControl &control)
{
    if (field.codec != KeyCodec::NameValue)
        return control.items;
    QStringList shown;
    for (const QString &entry : control.items)
        shown.append(entry.section('=', 1));
    return shown;
}

QByteArray LittleEndianBytes(qint64 value, int length)
{
    QByteArray bytes;
    for (int i = 0; i < length; ++i)
        bytes.append(static_cast<char>((value >> (8 * i)) & 0xFF));
    return bytes;
}

bool DecodeKeyValue(const KeyField &field, const QByteArray &value, KeyControl &control)
{
    const qint64 stored = unsignedNumber(value);
    switch (field.codec) {
    case KeyCodec::ComboNumber:
        return selectIndex(static_cast<int>(control.items.indexOf(QString::number(stored))), control);
    case KeyCodec::ItemIndex:
        return selectIndex(static_cast<int>(stored), control);
    case KeyCodec::SpeedOffset:
        return selectIndex(static_cast<int>(stored) - field.values.value(0), control);
    case KeyCodec::NameValue:
        for (int i = 0; i < control.items.size(); ++i)
            if (entryName(control.items.at(i)) == QString::number(stored))
                return selectIndex(i, control);
        return false;
    case KeyCodec::MappedValues:
        return selectIndex(static_cast<int>(field.values.indexOf(static_cast<int>(stored))), control);
    case KeyCodec::InvertedCheck:
        control.index = stored == 0 ? 1 : 0;
        return true;
    case KeyCodec::Octets:
    case KeyCodec::Mac:
        control.texts.clear();
        for (char byte : value) {
            const int octet = static_cast<uchar>(byte);
            control.texts.append(field.codec == KeyCodec::Octets ? QString::number(octet)
                                                                 : QString("%1").arg(octet, 2, 16, QChar('0')).toUpper());
        }
        return true;
    case KeyCodec::Text:
        // In the code page it is written in, so a text reads back as it was set.
        control.texts = {FromAnsi(QByteArray(value).replace('\0', QByteArray()))};
        return true;
    case KeyCodec::SignedWord:
        control.texts = {QString::number(static_cast<qint16>(stored & 0xFFFF))};
        return true;
    case KeyCodec::OnesComplementWord: {
        const qint64 word = stored & 0xFFFF;
        control.texts = {QString::number(word < OnesComplementLimit ? word : word - WordMax)};
        return true;
    }
    case KeyCodec::DotsWord:
        control.texts = {QString::number(static_cast<qint16>(stored & 0xFFFF) / DotsPerMillimetre)};
        return true;
    }
    return false;
}

std::optional<QByteArray> EncodeKeyValue(const KeyField &field, const KeyControl &control)
{
    const int length = field.writeLength;
    const std::optional<QString> item = selectedItem(control);
    switch (field.codec) {
    case KeyCodec::ComboNumber:
        if (!item || !number(*item))
            return std::nullopt;
        return LittleEndianBytes(*number(*item), length);
    case KeyCodec::ItemIndex:
        if (!item)
            return std::nullopt;
        return LittleEndianBytes(control.index, length);
    case KeyCodec::SpeedOffset:
        if (!item)
            return std::nullopt;
        return LittleEndianBytes(field.values.value(0) + control.index, length);
    case KeyCodec::NameValue:
        if (!item || !number(entryName(*item)))
            return std::nullopt;
        return LittleEndianBytes(*number(entryName(*item)), length);
    case KeyCodec::MappedValues:
        if (!item || control.index >= field.values.size())
            return std::nullopt;
        return LittleEndianBytes(field.values.at(control.index), length);
    case KeyCodec::InvertedCheck:
        return LittleEndianBytes(control.index == 1 ? 0 : 1, length);
    case KeyCodec::Octets:
        return bytesOfEdits(control, OctetCount, false);
    case KeyCodec::Mac:
        return bytesOfEdits(control, MacCount, true);
    case KeyCodec::Text:
        return ToAnsi(control.texts.value(0)).left(length).leftJustified(length, '\0');
    case KeyCodec::SignedWord:
    case KeyCodec::OnesComplementWord:
    case KeyCodec::DotsWord: {
        const std::optional<int> typed = number(control.texts.value(0));
        const std::optional<int> position =
            typed && field.codec == KeyCodec::DotsWord ? std::optional<int>(*typed * DotsPerMillimetre) : typed;
        if (!position || *position < std::numeric_limits<qint16>::min() ||
            *position > std::numeric_limits<qint16>::max())
            return std::nullopt;
        const bool onesComplement = field.codec == KeyCodec::OnesComplementWord && *position < 0;
        return LittleEndianBytes(onesComplement ? WordMax + *position : *position, length);
    }
    }
    return std::nullopt;
}
