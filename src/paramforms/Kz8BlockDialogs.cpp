/*
 * Describes three related dialogs, Kz8, Kz8_Wavel and Kz8_Vam7. All three start from the same
 * kz8Dialog defaults and the same two-column form built by form. They differ in whether the
 * Ethernet group appears, in which rows the Other frame holds, and, for Kz8, in the density list.
 */
#include "BlockDialogFamilies.h"
#include "BlockFormParts.h"

namespace {
// These are the defaults every dialog here starts from; each caller then overrides fields on the
// returned copy. Captions are looked up under the FormParaSet_Kz8_ prefix, except the language
// frame, which takes the Fep6 caption.
BlockDialogDescription kz8Dialog(DialogId id, const char *family)
{
    BlockDialogDescription description{id, family, &Kz8BlockLayout()};
    description.densityItems = NumberItems(0, 15);
    description.paperTypes = Kz8PaperTypes();
    description.onlyChineseHidesLanguage = true;
    description.captionPrefix = "FormParaSet_Kz8_";
    description.captions = {{"gpbLanguage", "FormParaSet_Fep6_gpbLanguage"}};
    return description;
}

std::vector<FormGroup> leftColumn()
{
    return {FramedGroup("gpbDensity", 0, {ListRow("cmbDensity")}), RadioGroup("gpbPrintType", 0),
            RadioGroup("gpbAutoPosition", 0), RadioGroup("gpbReprintWhenError", 0), RadioGroup("gpbSmallLabel", 0)};
}

// Groups go into column 1 in display order: the Ethernet group first when requested, then Other
// with the caller's rows, the anti-stick row, and the code-page frame.
std::vector<FormGroup> rightColumn(bool ethernet, std::vector<FormRow> otherRows)
{
    std::vector<FormGroup> groups;
    if (ethernet)
        groups.push_back(EthernetGroup(1));
    groups.push_back(FramedGroup("gpbOther", 1, std::move(otherRows)));
    groups.push_back(PlainRows(1, {AntiStickRow()}));
    groups.push_back(FramedGroup("gpbLanguage", 1, {ListRow("cmbCodepage")}));
    return groups;
}

// Column 0's groups are placed before column 1's in the returned list.
std::vector<FormGroup> form(bool ethernet, std::vector<FormRow> otherRows)
{
    std::vector<FormGroup> groups = leftColumn();
    for (FormGroup &group : rightColumn(ethernet, std::move(otherRows)))
        groups.push_back(std::move(group));
    return groups;
}
} // namespace

std::vector<BlockDialogDescription> Kz8BlockDialogs()
{
    BlockDialogDescription kz8 = kz8Dialog(DialogId::ParaSetKz8, "Kz8");
    // Kz8 replaces the 0 to 15 density list from kz8Dialog with NumberItems(0, 4).
    kz8.densityItems = NumberItems(0, 4);
    kz8.groups = form(true, {{RowKind::Edit, "lblLabelMaxLength", "txtLabelMaxLength"}, ListRow("cmbJudgePaperMode")});

    BlockDialogDescription kz8Wavel = kz8Dialog(DialogId::ParaSetKz8Wavel, "Kz8_Wavel");
    kz8Wavel.groups = form(true, {ListRow("cmbJudgePaperMode"), ListRow("cmbPrintSpeed"), ListRow("cmbHeatAdj")});

    BlockDialogDescription kz8Vam7 = kz8Dialog(DialogId::ParaSetKz8Vam7, "Kz8_Vam7");
    // Vam7 is the only one of the three without the Ethernet group, yet it has the fullest Other
    // frame: the label-length edit plus the three lists.
    kz8Vam7.groups = form(false, {{RowKind::Edit, "lblLabelMaxLength", "txtLabelMaxLength"},
                                  ListRow("cmbJudgePaperMode"), ListRow("cmbPrintSpeed"), ListRow("cmbHeatAdj")});

    return {kz8, kz8Wavel, kz8Vam7};
}
