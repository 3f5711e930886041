#pragma once

#include "BlockFieldCodec.h"

class QLineEdit;

// After the user typed or pasted into an edit: keeps what the filter passes,
// and the text before the change (accepted) where the change would pass
// maxLength (0: no limit). A longer text from the printer may still be
// shortened. accepted becomes the edit's text.
void KeepTypedText(QLineEdit *edit, KeyFilter filter, int maxLength, QString &accepted);

// Drops a typed key that the filter refuses before the edit sees it, so a
// letter typed over a selected number leaves the text and its selection as
// they were instead of emptying the edit. Control keys (backspace, delete,
// shortcuts) pass; pasted text still goes through KeepTypedText.
void DropRefusedKeys(QLineEdit *edit, KeyFilter filter);
