/*
 * Selects and fills QComboBox items. The routines that fall back to item 0 share
 * selectFirstMatchOrItem0. It tests a predicate on each item text in order and selects the first
 * match, else index 0.
 */
#include "ComboBoxes.h"

#include <QComboBox>

namespace {
void selectFirstMatchOrItem0(QComboBox *combo, const auto &matches)
{
    for (int i = 0; i < combo->count(); ++i) {
        if (matches(combo->itemText(i))) {
            combo->setCurrentIndex(i);
            return;
        }
    }
    combo->setCurrentIndex(0);
}
} // namespace

bool ComboSelect(QComboBox *combo, const QString &text)
{
    const int index = combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index < 0)
        return false;
    combo->setCurrentIndex(index);
    return true;
}

void ComboSelectOrFirst(QComboBox *combo, const QString &text)
{
    if (!ComboSelect(combo, text))
        combo->setCurrentIndex(0);
}

void ComboSelectNoCase(QComboBox *combo, const QString &text)
{
    selectFirstMatchOrItem0(combo, [&](const QString &item) { return item.compare(text, Qt::CaseInsensitive) == 0; });
}

void ComboSelectByParenText(QComboBox *combo, const QString &text)
{
    selectFirstMatchOrItem0(combo, [&](const QString &item) {
        // The trailing parentheses: a caption such as
        // "Latin 2 (Cyrillic II/Slavic)(852)" is found by its number.
        QString inside = item.mid(item.lastIndexOf('(') + 1);
        // For "Latin 1(850)" the text after the last '(' is "850)", and dropping its last
        // character leaves "850".
        inside.chop(1);
        return inside.toLower() == text;
    });
}

void ComboFillValues(QComboBox *combo, const QStringList &list)
{
    combo->clear();
    for (const QString &item : list) {
        const qsizetype separator = item.indexOf('=');
        // An item without '=' still adds an empty entry, so combo index i always matches list item
        // i.
        combo->addItem(separator < 0 ? QString() : item.mid(separator + 1));
    }
}

void ComboFillNumbers(QComboBox *combo, int n)
{
    combo->clear();
    // n + 1 items: n 3 gives "0" to "3".
    for (int i = 0; i <= n; ++i)
        combo->addItem(QString::number(i));
    combo->setCurrentIndex(0);
}
