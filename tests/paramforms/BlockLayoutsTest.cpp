/*
 * Checks the block layout tables of the parameter dialogs. For each layout and each family that
 * uses it, every field the family owns must lie within bytes 1 to 253 and must overlap no other
 * field of that family. It also pins down how a field's family text selects families.
 */
#include "BlockLayouts.h"

#include <gtest/gtest.h>

#include <map>

// Every field of every dialog lies inside the settings (bytes 1-253), and no
// two fields of one dialog share a byte, except where the table's order says
// which is written last.
TEST(BlockLayouts, FieldsOfADialogLieInsideTheSettingsAndApart)
{
    const struct {
        const char *name;
        const BlockLayout &layout;
        QStringList families;
    } layouts[] = {
        {"label", LabelBlockLayout(),
         {"Mib9", "Sak3", "Sak3_Wavel", "Fu9", "Wob4", "Hax6", "Cyn1", "Fyx3", "Quib", "Wob7"}},
        {"Kz8", Kz8BlockLayout(), {"Kz8", "Kz8_Wavel", "Kz8_Vam7"}},
        {"Mib", MibBlockLayout(), {"Mib"}},
        {"Hax4", Hax4BlockLayout(), {"Hax4"}},
        {"mobile", MobileBlockLayout(), {"Ral5", "Dov3", "Dov3_Wavel"}},
    };
    for (const auto &layout : layouts) {
        for (const QString &family : layout.families) {
            // Maps each byte offset to the control that last claimed it. operator[] inserts an
            // empty name for an unclaimed byte, which counts as free.
            std::map<int, QString> owners;
            for (const BlockField &field : layout.layout) {
                if (!FieldBelongsTo(field, family))
                    continue;
                const int first = field.span.offset;
                const int last = first + field.span.width - 1;
                EXPECT_GE(first, 1) << field.control;
                EXPECT_LE(last, 253) << field.control;
                for (int at = first; at <= last; ++at) {
                    const QString owner = owners[at];
                    // In Hax4 only, a later field may lie over bytes of txtBTName, because the
                    // table's order makes it the one written last.
                    const bool pinInsideHax4Name = family == "Hax4" && owner == "txtBTName";
                    EXPECT_TRUE(owner.isEmpty() || owner == field.control || pinInsideHax4Name)
                        << layout.name << " " << family.toStdString() << " byte " << at << ": " << field.control
                        << " and " << owner.toStdString();
                    owners[at] = field.control;
                }
            }
            // An empty map means no field matched the family, as a misspelt family name would
            // cause.
            EXPECT_FALSE(owners.empty()) << family.toStdString();
        }
    }
}

TEST(BlockLayouts, FamiliesNamedByAllButAndLists)
{
    // "all but" excludes only the named family itself, so Sak3_Wavel still matches.
    const BlockField heat{"cmbHeatAdj", {130, 2, FieldEncoding::Heat}, ItemSource::Heat, KeyFilter::None, 0, {},
                          FieldCondition::Always, "all but Sak3", {}};
    EXPECT_TRUE(FieldBelongsTo(heat, "Mib9"));
    EXPECT_FALSE(FieldBelongsTo(heat, "Sak3"));
    EXPECT_TRUE(FieldBelongsTo(heat, "Sak3_Wavel"));
    // A listed family matches as a whole word, so Sak is not found inside Sak3.
    const BlockField baud{"cmbBaudRate", {4, 1, FieldEncoding::Index}, ItemSource::BaudRates, KeyFilter::None, 0, {},
                          FieldCondition::Always, "Mib9 Sak3", {}};
    EXPECT_TRUE(FieldBelongsTo(baud, "Sak3"));
    EXPECT_FALSE(FieldBelongsTo(baud, "Sak"));
}
