#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// Every visible button, label, check box, group box, line edit and combo box
// below `top` whose text needs more width than the control shows: its own
// width, or less where the control reaches past the edge of a parent (the
// inside of a scroll area counts whole). One line per control
// ("objectName (class): needs N, has M: text"). `top` must have been shown so
// that its layouts have set the geometry.
QStringList ClippedTexts(QWidget *top);

// Saves a picture of the shown widget as dialog-pictures/<name>.png beside the
// test program (in the build tree), for looking at it in both languages.
void SaveDialogPicture(QWidget *shown, const QString &name);

// Whether the text is the language file's stand-in for a missing wording
// ("Text <key>" in English, "文本 <key>" in Chinese).
bool IsUnwordedText(const QString &text);
