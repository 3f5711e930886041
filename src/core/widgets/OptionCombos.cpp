/*
 * Fills settings combo boxes from the option vocabularies and code-page caption lists, and selects
 * their items.
 */
#include "OptionCombos.h"

#include "CodePageTables.h"
#include "OptionLists.h"

#include <QComboBox>

#include <algorithm>

namespace {
void fillAndSelectFirst(QComboBox *combo, const QStringList &items)
{
    combo->clear();
    combo->addItems(items);
    // When the list is empty the current index stays -1, because there is no item to select.
    combo->setCurrentIndex(0);
}
} // namespace

void ComboParamWord(QComboBox *combo, const QString &word, int index, QString &outWord, int kind)
{
    const QStringList words = ParamWordVocabulary(kind);
    outWord.clear();
    if (word.isEmpty()) {
        if (index >= 0 && index < words.size())
            outWord = words.at(index);
        return;
    }
    // indexOf gives -1 for a word that is not in the vocabulary, and max turns that into 0.
    // Example: with vocabulary [A, B, C], the word C selects item 2 and an unknown word selects
    // item 0.
    combo->setCurrentIndex(std::max<qsizetype>(words.indexOf(word), 0));
}

void ComboFillSpeedRange(QComboBox *combo, const QString &model)
{
    QStringList items;
    // Counting starts at 2, so a SpeedRangeMax below 2 leaves the combo empty. Example: a maximum
    // of 6 gives the items 2, 3, 4, 5 and 6.
    for (int speed = 2; speed <= SpeedRangeMax(model); ++speed)
        items.append(QString::number(speed));
    fillAndSelectFirst(combo, items);
}

void ComboFillEscCodePages(QComboBox *combo)
{
    fillAndSelectFirst(combo, EscCodePageCaptions());
}

void ComboFillZplCodePages(QComboBox *combo)
{
    fillAndSelectFirst(combo, ZplCodePageCaptions());
}

void ComboFillTsplCodePages(QComboBox *combo)
{
    fillAndSelectFirst(combo, TsplCodePageCaptions());
}

void ComboFillCodePageTable(QComboBox *combo, const QString &familyKey)
{
    combo->clear();
    combo->addItems(CodePageTableCaptions(familyKey));
    // The dialogs select by the stored number themselves.
    combo->setCurrentIndex(-1);
}
