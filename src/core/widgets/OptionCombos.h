#pragma once

#include <QString>

class QComboBox;

// Combo boxes filled from the option vocabularies (OptionLists, CodePageTables).

// With a word: selects the item at that word's position in the vocabulary of
// the kind (exact match), else item 0; outWord is emptied. With an empty word:
// outWord becomes the vocabulary word at index (empty when out of range) and
// the combo is left alone.
void ComboParamWord(QComboBox *combo, const QString &word, int index, QString &outWord, int kind);

// Clears the combo, adds "2" ... SpeedRangeMax(model) and selects item 0.
void ComboFillSpeedRange(QComboBox *combo, const QString &model);

// Each clears the combo, adds the language's captions and selects item 0;
// callers select the stored code page with ComboSelectByParenText.
void ComboFillEscCodePages(QComboBox *combo);
void ComboFillZplCodePages(QComboBox *combo);
void ComboFillTsplCodePages(QComboBox *combo);

// Clears the combo and adds the table of the family key, leaving no item
// selected; an unknown key leaves it empty.
void ComboFillCodePageTable(QComboBox *combo, const QString &familyKey);
