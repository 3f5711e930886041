#pragma once

#include <QString>
#include <QStringList>

// The code-page vocabularies of the parameter dialogs. Item texts are kept
// exactly as the printers' families name them, irregular spellings included.

// The international character sets and code pages of one printer language,
// captions such as "Latin 1(850)": the stored value is the text in the
// trailing parentheses.
QStringList EscCodePageCaptions();  // 47
QStringList ZplCodePageCaptions();  // 22
QStringList TsplCodePageCaptions(); // 29

// The code-page captions of a family key: "" (46), "Tarq_Gusk" (46),
// "Orvy-A_Tebb3" (45), "Tarq" (48), "Orvy-T" (36), "Orvy-Tebb3" (45);
// any other key has none.
QStringList CodePageTableCaptions(const QString &familyKey);

// Caption <-> code-page number of the parameter block. With a name, result is
// the number (as text) of the first row of that name; with an empty name, the
// name of the first row of that number; "0" when nothing matches.
void CodePageLookup(const QString &name, int number, QString &result);

// The mobile printers' code-page items "value=value : name : code page", by
// the selected printer (shown name and base model).
void FillCodePageItemList(QStringList *items);
