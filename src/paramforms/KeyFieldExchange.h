#pragma once

#include "KeyFields.h"

// One key field with the printer, through the key layer.

// The class byte of the field's read or write, as it stands now.
int KeyClassByte(KeyClassOf keyClass);

struct KeyReply {
    int result = 0;   // the reader's: -1 a read error, 0 nothing came (several bytes: not all), else the count
    QByteArray value; // what came, low byte first
    bool portNotOpened = false; // the port did not open (its box was shown), nothing was sent
    // Whether the whole value came: every byte asked for, or any text.
    bool IsWhole(const KeyField &field) const;
};

// Reads the field's key with the reader its length calls for (one byte, a
// word, several bytes, or a text), each opening and closing the port.
KeyReply ReadKeyField(const KeyField &field);
// Shows a whole reply in the control (false when no item shows it). A reply
// that is not whole shows nothing: the control remembers that its key did not
// answer, and Set leaves the key as it is unless the user sets the control.
bool ShowKeyReply(const KeyField &field, const KeyReply &reply, KeyControl &control);
// Sends the value on the port the caller opened: -1 when the write failed,
// else 0.
int WriteKeyField(const KeyField &field, const QByteArray &value);
