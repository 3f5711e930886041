#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// How a field of the 256-byte parameter block is kept in its bytes and shown
// in its control. Multi-byte numbers are little-endian.
enum class FieldEncoding {
    Flag,         // 1 byte; two items: 0 -> item 0, anything else -> item 1
    InvertedFlag, // 1 byte; 0 -> item 1, anything else -> item 0; written 1 for item 0
    Check,        // 1 byte; checked exactly when 1
    Index,        // 1 byte; the item of that index, item 0 past the list
    IndexPlusOne, // 1 byte; value v -> item v - 1, item 0 outside 1..items
    SensorByte,   // 1 byte, written only: derived from another list's item
    Number,       // 1 byte; decimal text, written as its low 8 bits
    Length,       // 2 bytes of printer dots (1/8 mm); shown in whole mm
    Heat,         // 2 bytes; -50..50, a non-zero high byte makes the low byte negative
    Speed,        // 1 byte; the item whose text is the value, item 0 otherwise
    CodePage,     // 1 byte; the code-page name of the number
    Text,         // n bytes; printable run, written zero-filled to the field's end
    Voltage,      // 2 bytes; count of 3.3 V / 4096, shown with one decimal
};

// What a control holds: the selected item (-1: none) for lists, radio
// groups and check boxes (0 or 1), the text for edits.
struct ControlValue {
    int index = -1;
    QString text;
    bool operator==(const ControlValue &) const = default;
};

// One field as the codec needs it.
struct FieldSpan {
    int offset = 0;
    int width = 1;
    FieldEncoding encoding = FieldEncoding::Number;
    int readWidth = 0; // Text: the bytes read, where fewer than the bytes written (0: the width)
};

// The control value of a field. items are the control's item texts (lists
// and radio groups); a stored value that names no item selects item 0.
ControlValue DecodeField(const FieldSpan &field, const QByteArray &block, const QStringList &items);

// Writes the control value into the field's bytes. A list without a
// selection (index -1) leaves the bytes as read. sensorBytes gives, for the
// SensorByte encoding, the byte of each item of its source list.
void EncodeField(const FieldSpan &field, const ControlValue &value, const QStringList &items, QByteArray &block,
                 const QList<int> &sensorBytes = {});

// Key filters of the edits.
enum class KeyFilter {
    None,    // any text
    Number,  // digits
    BtName,  // codes 33-127
    BtPin,   // digits
    SignedNumber, // digits and '-'
    FrameName,    // codes 33-127 but the double quote, which would end a text frame's value
};
// Whether a typed or pasted character passes the filter (control keys such
// as backspace are never filtered).
bool KeyPasses(KeyFilter filter, QChar character);
// The text with every character the filter drops removed.
QString FilterText(KeyFilter filter, const QString &text);

// The range an edit is held to when it is left; an empty edit becomes "0"
// first, and so does a decimal edit that holds no number. A range with
// max < min is none.
struct ExitRange {
    double min = 0;
    double max = -1;
    bool decimals = false; // the gap voltage: compared as a decimal number
    bool Has() const { return max >= min; }
};
// An address octet: above 255 it does not fit its byte.
inline constexpr ExitRange OctetRange{0, 255};
// The edit's text after its exit check.
QString ApplyExitRange(const ExitRange &range, const QString &text);
// The exit check of an octet of an address that is sent only whole: held to
// 0 ... 255, but a blank octet stays blank, so that the address is left
// alone and never goes out with a 0 the user did not type.
QString OctetAfterExit(const QString &text);
