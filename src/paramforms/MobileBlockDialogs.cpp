/*
 * Describes three block-form parameter dialogs for mobile printers (Ral5, Dov3 and Dov3_Wavel) as
 * data rather than widgets. Each BlockDialogDescription carries a layout, a density list,
 * captions, row groups and optional rule callbacks. The rules write into the BlockDialogModel's
 * shared sets (disabled, rowsHidden, keptAsRead), and decide what to change from the current
 * printer's model and display name. Ral5 fills its first, second and fourth rule slots; both Dov3
 * variants set only onShow. MobileBlockDialogs returns the descriptions in the order Ral5, Dov3,
 * Dov3_Wavel.
 */
#include "BlockDialogFamilies.h"
#include "BlockDialogModel.h"
#include "BlockFormParts.h"

#include "AppPaths.h"
#include "CommaListForms.h"
#include "CurrentPrinter.h"
#include "IniValues.h"
#include "LoadedModelLists.h"
#include "ModelCatalogue.h"
#include "ModelFeatureKeys.h"
#include "ModelLists.h"
#include "OptionLists.h"
#include "SmallRoutines.h"

namespace {
// Unit text shown after each position edit (print stop and both origins), giving the allowed
// range.
constexpr const char *PositionUnit = "(0-89)";
// Index i here pairs with lists[i] in ral5OnShow: 0 goes with the no-reprint-after-error list, 1
// with the no-reprint-notice list.
const char *const ReprintGroups[] = {"gpbReprintWhenError", "gpbPrintReprint"};
// Ral5 controls that ral5Spread disables when the printer has no Bluetooth.
const char *const Ral5BluetoothControls[] = {"gpbBT",    "txtBTName",   "lblBTName",   "lblBTNameLen",
                                             "txtBTPWD", "lblBTPWD",    "lblBTPWDLen", "chkSimplePairing"};

// Reads a comma list stored under the given key in the ParameterSet section of the model-type ini
// file.
QString parameterSetList(const char *key)
{
    return ReadIniValue(AppPaths.ModelTypeIniName, "ParameterSet", key);
}

// Dov3 and Dov3_Wavel: the printers that speak Chinese only keep their code
// page; it is shown greyed out, so its byte goes back as read.
void dov3OnShow(BlockDialogModel &model)
{
    // Leaves the model untouched unless the current model is in the OnlyChinese list.
    if (!IsInCommaListTrailing(CurrentPrinter.CurrentModel, ParamSetList("OnlyChinese")))
        return;
    model.disabled.insert("cmbCodepage");
    model.disabled.insert("lblCodepage");
}

// Either test is enough: the model in the Ral5WithBT list, or the display name in the extra
// Bluetooth display-model list.
bool ral5HasBluetooth()
{
    return IsInCommaList(CurrentPrinter.CurrentModel, parameterSetList("Ral5WithBT")) ||
           IsInCommaList(CurrentPrinter.CurrentDisplayName, ModelListGlobals.ExtraBtDisplayModels);
}

// Ral5: which rows the printer has, and its speed list by its shown name
// where that name has one of its own.
void ral5OnShow(BlockDialogModel &model)
{
    const QString &shown = CurrentPrinter.CurrentDisplayName;
    // Kept in the model so ral5Spread can disable the Bluetooth controls without reading the lists
    // again.
    model.bluetooth = ral5HasBluetooth();
    if (!model.bluetooth)
        model.rowsHidden.insert("gpbBT");
    // The catalogue name is wrapped in commas so it passes as a one-entry list.
    if (IsInCommaList(shown, "," + CatalogueName(CatalogueModel::Korrin_Yul8) + ","))
        for (const char *row : {"cmbCodepage", "txtVOrigin", "txtHOrigin", "txtStopPrint"})
            model.rowsHidden.insert(row);
    // The reprint bytes of these models are never written, even in debug
    // mode, where the hidden rows stay on screen and can be changed.
    const char *const lists[] = {ModelLists.NoReprintAfterErrorModels, ModelLists.NoReprintNoticeModels};
    // For example, a display name in NoReprintNoticeModels hides gpbPrintReprint and marks it kept
    // as read.
    for (int i = 0; i < 2; ++i) {
        if (IsInCommaList(shown, QString::fromUtf8(lists[i]))) {
            model.rowsHidden.insert(ReprintGroups[i]);
            model.keptAsRead.insert(ReprintGroups[i]);
        }
    }
    // For display names on this list the speed items are rebuilt, starting at 2 and ending at the
    // maximum SpeedRangeMax gives for that name.
    if (IsInCommaList(shown, QString::fromUtf8(ModelLists.SpeedByDisplayNameModels)))
        model.controls["cmbPrintSpeed"].items = NumberItems(2, SpeedRangeMax(shown));
}

// The reprint settings mean something only on paper with gaps or marks, and
// not at all on the models that cannot reprint.
void applyReprintRule(BlockDialogModel &model)
{
    // Both conditions must hold: a detect mode other than index 0, and a model not in the
    // ReprintDisenable list.
    const bool enabled = model.controls.value("cmbDetectMode").value.index != 0 &&
                         !IsInCommaList(CurrentPrinter.CurrentModel, parameterSetList("ReprintDisenable"));
    // Both reprint groups switch together. Because this uses set insert and remove, running it
    // again gives the same result.
    for (const char *group : ReprintGroups) {
        if (enabled)
            model.disabled.remove(group);
        else
            model.disabled.insert(group);
    }
}

// Applies the reprint rule, then disables the Bluetooth controls when there is none. This slot
// never re-enables them.
void ral5Spread(BlockDialogModel &model)
{
    applyReprintRule(model);
    if (!model.bluetooth)
        for (const char *control : Ral5BluetoothControls)
            model.disabled.insert(control);
}

void ral5ListChanged(BlockDialogModel &model, const QString &list)
{
    // Only a change of cmbDetectMode re-evaluates the reprint rule; other lists change nothing
    // here.
    if (list == "cmbDetectMode")
        applyReprintRule(model);
}

BlockDialogDescription ral5Dialog()
{
    BlockDialogDescription ral5{DialogId::ParaSetRal5, "Ral5", &MobileBlockLayout()};
    // Sixteen density items, from 0 to 15.
    ral5.densityItems = NumberItems(0, 15);
    ral5.form = FormKind::StackedRows;
    // The dialog stays open when the read fails.
    ral5.readFailureKeepsOpen = true;
    ral5.captionPrefix = "FormParaSet_Dov3_";
    // Joins the Bluetooth and heat/speed caption sets, then adds three captions of Ral5's own.
    ral5.captions = Joined(Joined(BluetoothCaptions(), HeatAndSpeedCaptions()),
                           {{"tabsA", "_ParaSet"},
                            {"tabsB", "_ParaSet"},
                            {"lblDetectMode", "FormParaSet_Ral5_lblDetectMode"}});
    // The third rule slot is left empty.
    ral5.rules = {ral5OnShow, ral5Spread, nullptr, ral5ListChanged};
    // One row each; the print stop lies on the tab that is never shown.
    ral5.groups = {BluetoothGroup(0),
                   PlainRows(0, {ListRow("cmbDensity")}),
                   PlainRows(0, {ListRow("cmbHeatAdj")}),
                   PlainRows(0, {ListRow("cmbDetectMode")}),
                   PlainRows(0, {ListRow("cmbPrintSpeed")}),
                   PlainRows(0, {ListRow("cmbCodepage")}),
                   PlainRows(0, {EditRow("txtVOrigin", PositionUnit)}),
                   PlainRows(0, {EditRow("txtHOrigin", PositionUnit)}),
                   PlainRows(0, {AntiStickRow()}),
                   RadioGroup("gpbReprintWhenError", 0),
                   RadioGroup("gpbPrintReprint", 0),
                   PlainRows(1, {EditRow("txtPrintToStop", PositionUnit)})};
    return ral5;
}

BlockDialogDescription dov3Dialog(DialogId id, const char *family)
{
    // Shared base for both Dov3 variants: layout, caption prefix and the OnlyChinese onShow rule.
    // The caller sets densities, captions and groups.
    BlockDialogDescription dov3{id, family, &MobileBlockLayout()};
    dov3.captionPrefix = "FormParaSet_Dov3_";
    dov3.rules.onShow = dov3OnShow;
    return dov3;
}

// The lists, then the positions and the anti-stick time.
std::vector<FormRow> dov3Rows(std::vector<FormRow> lists)
{
    // Appends after the caller's list rows, in this order: print stop, vertical origin, horizontal
    // origin (each with the 0-89 unit), then the anti-stick row.
    for (const char *edit : {"txtPrintToStop", "txtVOrigin", "txtHOrigin"})
        lists.push_back(EditRow(edit, PositionUnit));
    lists.push_back(AntiStickRow());
    return lists;
}
} // namespace

std::vector<BlockDialogDescription> MobileBlockDialogs()
{
    BlockDialogDescription dov3 = dov3Dialog(DialogId::ParaSetDov3, "Dov3");
    // Dov3's density list: five numbered items followed by one empty item.
    dov3.densityItems = {"1", "2", "3", "4", "5", ""};
    dov3.captions = {{"", "Tarq_ParaSet"}};
    dov3.groups = {PlainRows(0, dov3Rows({ListRow("cmbBaudRate"), ListRow("cmbCodepage"), ListRow("cmbDensity"),
                                          ListRow("cmbBuzzerSound"), ListRow("cmbBackLight"),
                                          ListRow("cmbSenserLoaction")})),
                   RadioGroup("gpbReprintWhenError", 1), RadioGroup("gpbPrintReprint", 1)};

    BlockDialogDescription dov3Wavel = dov3Dialog(DialogId::ParaSetDov3Wavel, "Dov3_Wavel");
    dov3Wavel.densityItems = NumberItems(0, 15);
    // Dov3_Wavel adds the heat/speed captions, and shows RadioGroup1 under the power-protect
    // caption.
    dov3Wavel.captions = Joined(HeatAndSpeedCaptions(), {{"RadioGroup1", "FormParaSet_Dov3_gpbPowerProtect"}});
    dov3Wavel.groups = {PlainRows(0, dov3Rows({ListRow("cmbBaudRate"), ListRow("cmbCodepage"), ListRow("cmbDensity"),
                                               ListRow("cmbBuzzerSound"), ListRow("cmbBackLight"),
                                               ListRow("cmbSenserLoaction"), ListRow("cmbHeatAdj"),
                                               ListRow("cmbPrintSpeed")})),
                        RadioGroup("gpbReprintWhenError", 1), RadioGroup("gpbPrintReprint", 1),
                        RadioGroup("RadioGroup1", 1)};

    // The order here is the order of the returned descriptions.
    return {ral5Dialog(), dov3, dov3Wavel};
}
