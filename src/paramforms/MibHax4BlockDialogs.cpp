/*
 * Describes two dialogs, Mib and Hax4, each with its own block layout, density items from
 * NumberItems(0, 15), and groups in two columns. Mib brings its own four paper types and a
 * printer-config frame whose three length edits carry the 38 to 400 mm unit text. Hax4 adds
 * Bluetooth name and password rows, the Fixed2To4 speed setting, a PIN check and a restart after
 * writing. Through hax4OnShow it greys out the command-set list unless the current model is named
 * in an ini value.
 */
#include "BlockDialogFamilies.h"
#include "BlockDialogModel.h"
#include "BlockFormParts.h"

#include "AppPaths.h"
#include "CurrentPrinter.h"
#include "IniValues.h"
#include "SmallRoutines.h"

namespace {
constexpr const char *MibLengthUnit = "(38-400)mm";

// Hax4: the command set can be changed only on the models that have the
// choice; for the others it is shown greyed out, so its byte goes back as read.
void hax4OnShow(BlockDialogModel &model)
{
    // The model list is read from the ParameterSet section of the model-type ini each time the
    // dialog is shown.
    const QString models =
        ReadIniValue(AppPaths.ModelTypeIniName, "ParameterSet", "Hax4_ParameterSetting_WithProtocol");
    if (IsInCommaList(CurrentPrinter.CurrentModel, models))
        return;
    // Only this one control is disabled; the rest of Hax4 stays editable for every model.
    model.disabled.insert("cmbProtocolType");
}

BlockDialogDescription mibDialog()
{
    BlockDialogDescription mib{DialogId::ParaSetMib, "Mib", &MibBlockLayout()};
    mib.densityItems = NumberItems(0, 15);
    // Mib lists its own four paper types in place of LabelPaperTypes.
    mib.paperTypes = {"_PaperType_Auto", "_PaperType_Label", "_PaperType_Receipt", "_PaperType_BlackMark"};
    mib.onlyChineseHidesLanguage = true;
    mib.queryProtocolOnShow = true;
    mib.captionPrefix = "FormParaSet_Mib_";
    mib.captions = HeatAndSpeedCaptions();
    // Column 0 holds the COM port, auto-position and language groups; column 1 holds one frame for
    // everything else, ending with two edits that have their own range texts.
    mib.groups = {
        FramedGroup("gpbCOMPortSet", 0, {ListRow("cmbBaudRate")}),
        RadioGroup("gpbAutoPosition", 0),
        FramedGroup("gpbLanguage", 0, {ListRow("cmbInternationalCharacter"), ListRow("cmbCodepage")}),
        FramedGroup("gpbPrinterConfig", 1,
                    {ListRow("cmbDensity"), ListRow("cmbJudgePaperMode"), ListRow("cmbProtocolType"),
                     ListRow("cmbHeatAdj"), ListRow("cmbPrintSpeed"), LengthRow("txtMarkMaxLength", MibLengthUnit),
                     LengthRow("txtLabelMinLength", MibLengthUnit), LengthRow("txtLabelMaxLength", MibLengthUnit),
                     EditRow("txtValleyThresholdRate", "(0-100)"), EditRow("txtVoltageBetweenLabelGap", "(0-3.3) V")}),
    };
    return mib;
}

BlockDialogDescription hax4Dialog()
{
    BlockDialogDescription hax4{DialogId::ParaSetHax4, "Hax4", &Hax4BlockLayout()};
    hax4.densityItems = NumberItems(0, 15);
    hax4.paperTypes = LabelPaperTypes();
    hax4.speed = SpeedItems::Fixed2To4;
    hax4.bluetoothKey = "Hax4_ParameterSetting_WithBT";
    // When Bluetooth is absent, its controls are disabled rather than left as they are.
    hax4.bluetoothAbsent = BluetoothAbsent::DisableControls;
    hax4.pinCheck = true;
    hax4.restartAfterWrite = true;
    hax4.captionPrefix = "FormParaSet_Fep6_";
    // The name edit takes nine characters, and the language-mode row is no
    // second code-page row: both have texts of their own.
    hax4.captions = Joined(Joined(BluetoothCaptions(), HeatAndSpeedCaptions()),
                           {{"lblBTNameLen", "FormParaSet_Hax4_lblBTNameLen"},
                            {"gpbLanguage", "FormParaSet_Mib_gpbLanguage"},
                            {"lblInternationalCharacter", "FormParaSet_Mib_lblInternationalCharacter"},
                            {"lblCodepage", "FormParaSet_Mib_lblCodepage"},
                            {"Label1", "FormParaSet_Hax4_Label1"},
                            {"lblProtocolType", "FormParaSet_Mib_lblProtocolType"}});
    hax4.rules.onShow = hax4OnShow;
    // Each Bluetooth row names a third label, lblBTNameLen or lblBTPWDLen, along with its label
    // and edit; the command-set list comes last in Other.
    hax4.groups = {
        FramedGroup("gpbBT", 0,
                    {{RowKind::Edit, "lblBTName", "txtBTName", "lblBTNameLen"},
                     {RowKind::Edit, "lblBTPWD", "txtBTPWD", "lblBTPWDLen"}}),
        FramedGroup("gpbLanguage", 0,
                    {ListRow("cmbInternationalCharacter"), ListRow("cmbCodepage"),
                     {RowKind::List, "Label1", "ComboBox1"}}),
        RadioGroup("gpbAutoPosition", 0),
        FramedGroup("gpbOther", 1,
                    {ListRow("cmbJudgePaperMode"), ListRow("cmbHeatAdj"), ListRow("cmbPrintSpeed"),
                     ListRow("cmbDensity"), ListRow("cmbProtocolType")}),
    };
    return hax4;
}
} // namespace

std::vector<BlockDialogDescription> MibAndHax4BlockDialogs()
{
    return {mibDialog(), hax4Dialog()};
}
