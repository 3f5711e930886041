#pragma once

class QLineEdit;

// Read-only edits take the button-face colour, writable ones the window
// background colour of the current style.
void SetEditReadOnly(QLineEdit *edit);
void SetEditWritable(QLineEdit *edit);
