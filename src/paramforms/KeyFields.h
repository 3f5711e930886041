#pragma once

#include <QByteArray>
#include <QList>
#include <QStringList>

#include <optional>

// The key dialogs keep each setting under a numbered printer key. A key field
// is one row of such a dialog: the key, how it is read and written, and how
// its value bytes (low byte first) are shown in the control. The dialogs'
// read and write sequences are their own code over these rows.

// The class byte of a key packet: 1, or KeyClassDefault of the hidden modes
// (0 in factory mode), taken at the time of the exchange.
enum class KeyClassOf { One, Default };

enum class KeyCodec {
    ComboNumber,   // the list item whose text is the number
    ItemIndex,     // the list item of that index
    SpeedOffset,   // the list item of index value - offset
    NameValue,     // a name=value list: the item of the entry whose name is the number
    MappedValues,  // the item whose value (values, one per item) is the number
    InvertedCheck, // a check box: checked for 0; written 0 when checked, else 1
    Octets,        // one edit per byte, in decimal
    Mac,           // one edit per byte, two upper-case hex digits
    Text,          // an edit: the bytes other than zero, in the ANSI code page both ways;
                   // written trimmed
    SignedWord,    // an edit: a signed 16-bit number (written only within -32768..32767)
    OnesComplementWord, // an edit: a negative n goes out as 65535 + n; a value
                        // of 100 or more is read back as value - 65535
    DotsWord,      // an edit of millimetres: the value is a signed 16-bit number
                   // of dots (8 a millimetre), shown truncated toward zero
};

struct KeyField {
    const char *control; // objectName of the control
    int key;
    KeyCodec codec;
    int readLength = 1; // bytes asked for (a text: the getkey length)
    KeyClassOf readClass = KeyClassOf::One;
    int writeLength = 1; // bytes sent; an item index may go out wider than it was read
    KeyClassOf writeClass = KeyClassOf::One;
    QList<int> values = {}; // MappedValues: the value of each item; SpeedOffset: {offset}
};

// What the printer gave for a key, and the control as it showed it then.
struct KeyReading {
    int key = 0;
    std::optional<QByteArray> value; // none: the key did not answer in full
    int index = -1;
    QStringList texts;
};

// A control as the kit sees it: a list's items (for NameValue its name=value
// entries, in item order) and selection (-1: none), or the edits' texts; and
// what the read gave it.
struct KeyControl {
    QStringList items;
    int index = -1;
    QStringList texts;
    std::optional<KeyReading> read;
};

// Shows the value bytes in the control; false, and the control unchanged,
// when no item shows the value. Either way the control remembers the bytes.
bool DecodeKeyValue(const KeyField &field, const QByteArray &value, KeyControl &control);
// The control remembers that the key did not answer in full.
void NoteKeyUnanswered(const KeyField &field, KeyControl &control);
// Whether Set gives the key back as the printer gave it: the control still
// shows what the read of this key left in it, and the bytes read fit the
// write. A control the user did not change thus never alters a value it
// cannot show exactly (rounded, clamped, not in its list), and a key that did
// not answer stays as it is; ranges and checks apply to what the user changed.
bool KeptAsRead(const KeyField &field, const KeyControl &control);
// The writeLength value bytes for the control: the bytes read when it is kept
// as read; else from the control, none when it holds nothing to write (no
// item selected, an edit without a number, an octet that is no number from 0
// to 255).
std::optional<QByteArray> EncodeKeyValue(const KeyField &field, const KeyControl &control);
// The items a list shows: for NameValue the value part of each entry.
QStringList ShownItems(const KeyField &field, const KeyControl &control);
// The number as `length` bytes, low byte first.
QByteArray LittleEndianBytes(qint64 value, int length);
