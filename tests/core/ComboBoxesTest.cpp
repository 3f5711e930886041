/*
 * Tests the combo helpers: exact, case-insensitive and parenthesis-based selection, filling from
 * key=value lists and number ranges, and the colours SetEditReadOnly and SetEditWritable give an
 * edit. fill resets a combo to the given items and selection so each case starts from a known
 * state.
 */
#include "ComboBoxes.h"
#include "EditStates.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {
void fill(QComboBox &combo, const QStringList &items, int selected)
{
    combo.clear();
    combo.addItems(items);
    combo.setCurrentIndex(selected);
}
} // namespace

TEST(ComboBoxes, ComboSelectIsExactAndKeepsTheSelectionWhenNothingMatches)
{
    QComboBox combo;
    fill(combo, {"ON", "OFF", "on"}, 1);
    // ComboSelect matches case-sensitively and returns whether it found the text; on a miss it
    // leaves the selection where it was.
    EXPECT_TRUE(ComboSelect(&combo, "on"));
    EXPECT_EQ(combo.currentIndex(), 2);
    EXPECT_FALSE(ComboSelect(&combo, "On"));
    EXPECT_EQ(combo.currentIndex(), 2);

    // ComboSelectOrFirst falls back to item 0 when nothing matches, and so does ComboSelectNoCase,
    // as "nothing" shows.
    ComboSelectOrFirst(&combo, "On");
    EXPECT_EQ(combo.currentIndex(), 0);
    ComboSelectOrFirst(&combo, "OFF");
    EXPECT_EQ(combo.currentIndex(), 1);

    ComboSelectNoCase(&combo, "off");
    EXPECT_EQ(combo.currentIndex(), 1);
    ComboSelectNoCase(&combo, "nothing");
    EXPECT_EQ(combo.currentIndex(), 0);
}

TEST(ComboBoxes, ComboSelectByParenText)
{
    QComboBox combo;
    const struct {
        QStringList items;
        const char *text;
        int selected;
    } cases[] = {
        {{"USA(USA)", "Latin 1(850)", "Latin 2(852)"}, "850", 1},
        {{"USA(USA)", "Latin 1(850)"}, "usa", 0},
        {{"USA(USA)", "Latin 1(850)"}, "USA", 0}, // no match: item 0
        {{"Simplified Chinese GBK(936)", "Big5(950)"}, "950", 1},
        {{"abcX", "850X"}, "850", 1}, // no parenthesis: all but the last character
        // A caption with parentheses of its own is found by its trailing ones.
        {{"Greek(737)", "Latin 2 (Cyrillic II/Slavic)(852)"}, "852", 1},
        {{"x(1)", "Latin 2 (Cyrillic II/Slavic)(852)"}, "cyrillic ii/slavic)(852", 0},
    };
    for (const auto &c : cases) {
        // Every case starts with the last item selected, so an expected 0 shows the fallback
        // rather than a kept selection.
        fill(combo, c.items, c.items.size() - 1);
        ComboSelectByParenText(&combo, c.text);
        EXPECT_EQ(combo.currentIndex(), c.selected) << c.text;
    }
}

TEST(ComboBoxes, FillingReplacesTheItems)
{
    QComboBox combo;
    fill(combo, {"old"}, 0);
    // Each entry is split at its first '=' and only the rest is shown, so "2=a=b" shows "a=b"; the
    // old item is gone.
    ComboFillValues(&combo, {"1=ON", "0=OFF", "2=a=b"});
    EXPECT_EQ(combo.count(), 3);
    EXPECT_EQ(combo.itemText(0), "ON");
    EXPECT_EQ(combo.itemText(2), "a=b");

    // The numbers run from 0 up to the limit, so a limit of 3 gives four items, with the first
    // selected.
    ComboFillNumbers(&combo, 3);
    EXPECT_EQ(combo.count(), 4);
    EXPECT_EQ(combo.itemText(3), "3");
    EXPECT_EQ(combo.currentIndex(), 0);

    // A negative limit leaves the combo empty with no selection, and the fallback then finds
    // nothing to select.
    ComboFillNumbers(&combo, -1);
    EXPECT_EQ(combo.count(), 0);
    EXPECT_EQ(combo.currentIndex(), -1);
    ComboSelectOrFirst(&combo, "x");
    EXPECT_EQ(combo.currentIndex(), -1);
}

TEST(EditStates, ReadOnlyEditsTakeTheButtonFaceColour)
{
    QLineEdit edit;
    SetEditReadOnly(&edit);
    EXPECT_TRUE(edit.isReadOnly());
    // A read-only edit takes the application's button colour as its base; SetEditWritable puts the
    // application's base colour back.
    EXPECT_EQ(edit.palette().color(QPalette::Base), QApplication::palette(&edit).color(QPalette::Button));
    SetEditWritable(&edit);
    EXPECT_FALSE(edit.isReadOnly());
    EXPECT_EQ(edit.palette().color(QPalette::Base), QApplication::palette(&edit).color(QPalette::Base));
}
