#include "KeyFields.h"

#include "CodePage.h"
#include "CommandChannel.h"
#include "TextRoutines.h"

#include <algorithm>
#include <limits>

namespace {
constexpr int OctetCount = 4;
constexpr int OctetMax = 255;
constexpr int MacCount = 6;
constexpr qint64 WordMax = 65535;
constexpr qint64 OnesComplementLimit = 100;
constexpr qint64 DotsPerMillimetre = 8;
constexpr int NumberBytes = 4; // a number codec reads at most this many bytes

// The value bytes as an unsigned number, low byte first; in 64 bits, so that
// no offset taken from it can overflow.
qint64 unsignedNumber(const QByteArray &value)
{
    qint64 number = 0;
    for (qsizetype i = std::min<qsizetype>(value.size(), NumberBytes) - 1; i >= 0; --i)
        number = number << 8 | static_cast<uchar>(value.at(i));
    return number;
}

bool selectIndex(qint64 index, KeyControl &control)
{
    if (index < 0 || index >= control.items.size())
        return false;
    control.index = static_cast<int>(index);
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

// A whole number, in 64 bits so that no scaling of it can overflow.
std::optional<qint64> number(const QString &text)
{
    bool isNumber = false;
    const qint64 value = text.trimmed().toLongLong(&isNumber);
    return isNumber ? std::optional<qint64>(value) : std::nullopt;
}

// One byte per edit, read from its text; none when an edit is blank or, for
// octets, holds no number from 0 to 255.
std::optional<QByteArray> bytesOfEdits(const KeyControl &control, int count, bool hex)
{
    QByteArray bytes;
    for (int i = 0; i < count; ++i) {
        const QString text = control.texts.value(i).trimmed();
        if (text.isEmpty())
            return std::nullopt;
        if (hex) {
            bytes.append(static_cast<char>(HexTextToInt(text) & 0xFF));
            continue;
        }
        const std::optional<qint64> octet = number(text);
        if (!octet || *octet < 0 || *octet > OctetMax)
            return std::nullopt;
        bytes.append(static_cast<char>(*octet));
    }
    return bytes;
}

// The bytes cut or padded with zero bytes to the length.
QByteArray fitted(const QByteArray &bytes, int length)
{
    return bytes.left(length).leftJustified(length, '\0');
}

// The control shows the value; false when no item does.
bool showValue(const KeyField &field, const QByteArray &value, KeyControl &control)
{
    const qint64 stored = unsignedNumber(value);
    const qint64 word = stored & 0xFFFF;
    switch (field.codec) {
    case KeyCodec::ComboNumber:
        return selectIndex(control.items.indexOf(QString::number(stored)), control);
    case KeyCodec::ItemIndex:
        return selectIndex(stored, control);
    case KeyCodec::SpeedOffset:
        return selectIndex(stored - field.values.value(0), control);
    case KeyCodec::NameValue:
        for (int i = 0; i < control.items.size(); ++i)
            if (entryName(control.items.at(i)) == QString::number(stored))
                return selectIndex(i, control);
        return false;
    case KeyCodec::MappedValues:
        for (int i = 0; i < field.values.size(); ++i)
            if (field.values.at(i) == stored)
                return selectIndex(i, control);
        return false;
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
        control.texts = {CmdAnswerText(value)};
        return true;
    case KeyCodec::SignedWord:
        control.texts = {QString::number(static_cast<qint16>(word))};
        return true;
    case KeyCodec::OnesComplementWord:
        control.texts = {QString::number(word < OnesComplementLimit ? word : word - WordMax)};
        return true;
    case KeyCodec::DotsWord:
        control.texts = {QString::number(static_cast<qint16>(word) / DotsPerMillimetre)};
        return true;
    }
    return false;
}

// A signed 16-bit position of the edit (DotsWord: its dots); none when the
// edit holds no number or the position needs more than 16 bits.
std::optional<qint64> positionOf(const KeyField &field, const KeyControl &control)
{
    constexpr qint64 Min = std::numeric_limits<qint16>::min();
    constexpr qint64 Max = std::numeric_limits<qint16>::max();
    const std::optional<qint64> typed = number(control.texts.value(0));
    if (!typed)
        return std::nullopt;
    // Millimetres are checked before they are scaled, so no scaling overflows.
    const qint64 scale = field.codec == KeyCodec::DotsWord ? DotsPerMillimetre : 1;
    if (*typed < Min / scale || *typed > Max / scale)
        return std::nullopt;
    return *typed * scale;
}

bool isEdit(KeyCodec codec)
{
    switch (codec) {
    case KeyCodec::Octets:
    case KeyCodec::Mac:
    case KeyCodec::Text:
    case KeyCodec::SignedWord:
    case KeyCodec::OnesComplementWord:
    case KeyCodec::DotsWord:
        return true;
    default:
        return false;
    }
}

// An edit by its texts, a list or check box by its selection (a text list
// may gain items, from a scan say, and still show the same text).
bool showsAsRead(const KeyField &field, const KeyControl &control)
{
    if (!control.read || control.read->key != field.key)
        return false;
    return isEdit(field.codec) ? control.read->texts == control.texts : control.read->index == control.index;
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
    const bool shown = showValue(field, value, control);
    control.read = KeyReading{field.key, value, control.index, control.texts};
    return shown;
}

void NoteKeyUnanswered(const KeyField &field, KeyControl &control)
{
    control.read = KeyReading{field.key, std::nullopt, control.index, control.texts};
}

bool KeptAsRead(const KeyField &field, const KeyControl &control)
{
    if (!showsAsRead(field, control))
        return false;
    const std::optional<QByteArray> &value = control.read->value;
    if (!value)
        return true;
    // A text longer than the write would be cut: not what the printer gave.
    return QByteArray(*value).replace('\0', QByteArray()).size() <= field.writeLength;
}

std::optional<QByteArray> EncodeKeyValue(const KeyField &field, const KeyControl &control)
{
    const int length = field.writeLength;
    if (KeptAsRead(field, control)) {
        const std::optional<QByteArray> &value = control.read->value;
        return value ? std::optional<QByteArray>(fitted(*value, length)) : std::nullopt;
    }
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
        return fitted(ToAnsi(control.texts.value(0).trimmed()), length);
    case KeyCodec::SignedWord:
    case KeyCodec::DotsWord: {
        const std::optional<qint64> position = positionOf(field, control);
        if (!position)
            return std::nullopt;
        return LittleEndianBytes(*position, length);
    }
    case KeyCodec::OnesComplementWord: {
        const std::optional<qint64> position = positionOf(field, control);
        if (!position)
            return std::nullopt;
        return LittleEndianBytes(*position < 0 ? WordMax + *position : *position, length);
    }
    }
    return std::nullopt;
}
