#pragma once

#include <QString>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QValidator;

// Small control helpers the dialogs of several modules share.

// A control made with its documented name as objectName, so texts are
// applied by key and tests find it.
template <typename Widget> Widget *MakeNamed(QWidget *parent, const QString &name)
{
    auto *widget = new Widget(parent);
    widget->setObjectName(name);
    return widget;
}
// A named label that shows its text as plain text.
QLabel *MakeLabel(QWidget *parent, const QString &name, const QString &text = QString());

// Makes a combo at least as wide as the style needs for its widest item; its
// own size hint can fall a pixel short with some fonts.
void FitComboToItems(QComboBox *combo);

// The window icon icons/icon.ico of the program folder, when it exists.
void LoadWindowIcon(QWidget *window);

// Makes no push button of the dialog a default or auto-default button. Qt
// makes the first push button of a dialog its default, so Return in an edit
// would press it: in a dialog that writes settings or starts a transfer,
// Return leaves the edit and does nothing more.
void DisarmDefaultButtons(QWidget *dialog);

// Digits only, at most maxDigits of them.
QValidator *DigitsOnlyValidator(QWidget *parent, int maxDigits);

// The blanks a group-box title starts with, which the check box covers.
inline const QString CheckBoxTitleGap = QStringLiteral("     ");
// Keeps the check box over the start of the group box's title.
void PlaceCheckBoxInTitle(QGroupBox *groupBox, QCheckBox *checkBox);
