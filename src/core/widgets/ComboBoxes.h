#pragma once

#include <QString>
#include <QStringList>

class QComboBox;

// Selecting and filling combo boxes. Selecting item 0 of an empty combo leaves
// it without a selection.

// Selects the first item equal to the text (case included); false, selection
// unchanged, when none is.
bool ComboSelect(QComboBox *combo, const QString &text);
// The first item equal to the text, else item 0.
void ComboSelectOrFirst(QComboBox *combo, const QString &text);
// The first item equal to the text ignoring letter case, else item 0.
void ComboSelectNoCase(QComboBox *combo, const QString &text);
// Items read like "Latin 1(850)": the part after the last '(' without its
// last character, lower-cased, is compared with the text (callers pass lower
// case); an item without '(' compares all but its last character. The first
// equal item, else item 0.
void ComboSelectByParenText(QComboBox *combo, const QString &text);
// Clears the combo and adds the value part of every name=value item.
void ComboFillValues(QComboBox *combo, const QStringList &list);
// Clears the combo, adds "0" ... N (none when N is negative) and selects item 0.
void ComboFillNumbers(QComboBox *combo, int n);
