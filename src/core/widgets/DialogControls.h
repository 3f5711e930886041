#pragma once

#include <QString>

class QCheckBox;
class QGroupBox;
class QValidator;
class QWidget;

// Small control helpers the dialogs of several modules share.

// Digits only, at most maxDigits of them.
QValidator *DigitsOnlyValidator(QWidget *parent, int maxDigits);

// The blanks a group-box title starts with, which the check box covers.
inline const QString CheckBoxTitleGap = QStringLiteral("     ");
// Keeps the check box over the start of the group box's title.
void PlaceCheckBoxInTitle(QGroupBox *groupBox, QCheckBox *checkBox);
