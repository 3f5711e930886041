#pragma once

#include "BlockFieldCodec.h"

class QLineEdit;

// After the user typed or pasted into an edit: keeps what the filter passes,
// and the text before the change (accepted) where the change would pass
// maxLength (0: no limit). A longer text from the printer may still be
// shortened. accepted becomes the edit's text.
void KeepTypedText(QLineEdit *edit, KeyFilter filter, int maxLength, QString &accepted);
