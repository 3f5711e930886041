/*
 * Builds the descriptions of ten label-printer dialogs, each starting from labelDialog's shared
 * layout, paper types, density list and captions and then arranging its groups with join, radios
 * and the group helpers. Most are pure layout. Sak3 and Sak3_Wavel disable the print type for one
 * model, and Wob7 disables its language controls for listed models. Fu9 adds show, spread and
 * write rules around the command-set byte at offset 61 of the parameter block. Those rules depend
 * on their order: fu9OnShow fills protocolList, the combo items and the read and write flags that
 * fu9Spread and fu9Write then rely on.
 */
#include "BlockDialogModel.h"
#include "BlockFormParts.h"
#include "BlockDialogFamilies.h"

#include "CommaListForms.h"
#include "CurrentPrinter.h"
#include "LanguageTexts.h"
#include "Lookups.h"
#include "ModelFeatureFlags.h"
#include "OptionLists.h"
#include "SmallRoutines.h"

namespace {
// Index of the command-set byte in the parameter block that fu9Spread reads and fu9Write may
// overwrite.
constexpr int CommandSetOffset = 61;
// Model names in the comma form IsInCommaList is given; LanguageFixedModels, with only a trailing
// comma, goes to IsInCommaListTrailing instead.
constexpr const char *LidActionModels = ",Pilv3,Nask6,Wob7,Gorm5,";
constexpr const char *TwoCommandSetName = ",Gorm5,";
constexpr const char *PrintTypeFixedModel = "Trem2";
constexpr const char *LanguageFixedModels = "Holt9,";

// Keeps everything after the first '=' of each name=value entry and drops entries without '='; so
// the result can be shorter than the input, e.g. {"0=ESC", "junk"} gives {"ESC"}.
QStringList valuesOf(const QStringList &nameValues)
{
    QStringList values;
    for (const QString &item : nameValues)
        if (item.contains('='))
            values.append(item.section('=', 1));
    return values;
}

// Tested against the display name, whereas every other model test in this file uses CurrentModel.
bool isTwoCommandSetPrinter()
{
    return IsInCommaList(CurrentPrinter.CurrentDisplayName, TwoCommandSetName);
}

// Fu9: the cover-open feed setting for four models, and the command set in
// one of three ways: through the printer's own list, not offered, or the
// two fixed command sets of one model.
void fu9OnShow(BlockDialogModel &model)
{
    // The cover-open group is hidden for every model not in LidActionModels.
    model.lidAction = IsInCommaList(CurrentPrinter.CurrentModel, LidActionModels);
    if (!model.lidAction)
        model.hidden.insert("gupBoxLidAction");

    // Cleared first so the list holds only what FillProtocolTypeList supplies on this showing.
    model.protocolList.clear();
    FillProtocolTypeList(&model.protocolList);
    ControlState &commandSet = model.controls["cmbProtocolType"];
    // The combo shows only the value half of each entry; fu9Spread and fu9Write map between those
    // texts and the stored number through protocolList.
    commandSet.items = valuesOf(model.protocolList);
    ControlState &note = model.controls["txtSupport_ProtocolType"];
    // With the flag at 1 the printer's list is used both to read and to write the byte. Otherwise
    // both flags are off, and the combo is either disabled with nothing selected or replaced by
    // the two fixed names.
    if (ModelFeatureFlags.Perm0142030002 == 1) {
        model.protocolReads = model.protocolWrites = true;
        note.value.text = LangString("Lang_Pos_00010004_11");
    } else if (!isTwoCommandSetPrinter()) {
        model.protocolReads = model.protocolWrites = false;
        note.value.text = LangString("Lang_Pos_00010003_11");
        model.disabled.insert("cmbProtocolType");
        // With no selection, fu9Write returns before touching the block, so the byte goes back as
        // it was read.
        commandSet.value.index = -1;
    } else {
        model.protocolReads = model.protocolWrites = false;
        // Here the stored byte is the item index itself: 0 selects EPL and 1 selects TSPL.
        commandSet.items = QStringList{"EPL", "TSPL"};
        note.value.text = LangString("Lang_Pos_00010004_11");
    }
}

// Through the list, the byte's decimal text is looked up as a name in protocolList, and the found
// value is selected if the combo holds it; a byte of 3, say, finds the entry named "3". For the
// two-set model the byte is the index instead.
void fu9Spread(BlockDialogModel &model)
{
    ControlState &commandSet = model.controls["cmbProtocolType"];
    const int stored = static_cast<uchar>(model.block.at(CommandSetOffset));
    QString name;
    if (model.protocolReads && NameValueLookup(QString::number(stored), model.protocolList, name) &&
        commandSet.items.contains(name))
        commandSet.value.index = static_cast<int>(commandSet.items.indexOf(name));
    // A stored value that names no command set selects none, so Set gives
    // the byte back as read.
    if (isTwoCommandSetPrinter())
        commandSet.value.index = stored < commandSet.items.size() ? stored : -1;
}

// Without a valid selection nothing is written. For the two-set model the index becomes the byte.
// When list writes are on, the selected text is looked up as a value in protocolList and its name,
// as a number, replaces the byte; if both cases apply, this lookup runs last and its result
// stands.
void fu9Write(const BlockDialogModel &model, QByteArray &block)
{
    const ControlState commandSet = model.controls.value("cmbProtocolType");
    const int index = commandSet.value.index;
    if (index < 0 || index >= commandSet.items.size())
        return;
    if (isTwoCommandSetPrinter())
        block[CommandSetOffset] = static_cast<char>(index);
    QString number;
    // QString::toInt gives 0 when the name found is not a number, so such a name writes a zero
    // byte.
    if (model.protocolWrites && ValueNameLookup(commandSet.items.at(index), model.protocolList, number))
        block[CommandSetOffset] = static_cast<char>(number.toInt());
}

// Sak3: one model's print type cannot be changed.
void sak3OnShow(BlockDialogModel &model)
{
    // Exact match on one model name, not a list lookup.
    if (CurrentPrinter.CurrentModel == PrintTypeFixedModel)
        model.disabled.insert("gpbPrintType");
}

// Wob7: one model's language settings cannot be changed; they go back as read.
void wob7OnShow(BlockDialogModel &model)
{
    if (IsInCommaListTrailing(CurrentPrinter.CurrentModel, LanguageFixedModels))
        for (const char *control : {"gpbLanguage", "cmbInternationalCharacter", "cmbCodepage"})
            model.disabled.insert(control);
}

// The language frame as most of these dialogs use it: international character and code page, in
// that order.
FormGroup languageGroup(int column)
{
    return FramedGroup("gpbLanguage", column, {ListRow("cmbInternationalCharacter"), ListRow("cmbCodepage")});
}

FormGroup densityGroup(int column)
{
    return FramedGroup("gpbDensity", column, {ListRow("cmbDensity")});
}

// One radio group per name, all in the given column, in the order the names are listed.
std::vector<FormGroup> radios(int column, std::initializer_list<const char *> names)
{
    std::vector<FormGroup> groups;
    for (const char *name : names)
        groups.push_back(RadioGroup(name, column));
    return groups;
}

// Concatenates the parts in order, so each dialog's groups read top to bottom as they are written
// in its join call.
std::vector<FormGroup> join(std::initializer_list<std::vector<FormGroup>> parts)
{
    std::vector<FormGroup> all;
    for (const auto &part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Defaults shared by all ten dialogs: label block layout, label paper types, density items from
// NumberItems(0, 15), the Fep6 caption prefix and the heat and speed captions.
BlockDialogDescription labelDialog(DialogId id, const char *family)
{
    BlockDialogDescription description{id, family, &LabelBlockLayout()};
    description.densityItems = NumberItems(0, 15);
    description.paperTypes = LabelPaperTypes();
    description.captionPrefix = "FormParaSet_Fep6_";
    description.captions = HeatAndSpeedCaptions();
    return description;
}
} // namespace

std::vector<BlockDialogDescription> LabelBlockDialogs()
{
    std::vector<BlockDialogDescription> dialogs;

    // Mib9 keeps every default and is the only dialog here whose density list sits inside the
    // Other frame together with the three length edits.
    BlockDialogDescription mib9 = labelDialog(DialogId::ParaSetMib9, "Mib9");
    mib9.onlyChineseHidesLanguage = true;
    mib9.groups = join({{ComPortGroup(0)},
                        radios(0, {"gpbSmallLabel", "gpbReprintWhenError", "gpbPrintReprint"}),
                        {EthernetGroup(0), RadioGroup("gpbAutoPosition", 0),
                         FramedGroup("gpbOther", 1,
                                     {ListRow("cmbJudgePaperMode"), LengthRow("txtMarkMaxLength"),
                                      LengthRow("txtLabelMinLength"), LengthRow("txtLabelMaxLength"),
                                      ListRow("cmbHeatAdj"), ListRow("cmbPrintSpeed"), ListRow("cmbDensity"),
                                      AntiStickRow()}),
                         languageGroup(1)}});
    dialogs.push_back(mib9);

    BlockDialogDescription sak3 = labelDialog(DialogId::ParaSetSak3, "Sak3");
    // Sak3 narrows density to NumberItems(1, 7) and reads DHCP in the OnOff sense; only onShow is
    // set, so spread and write stay as the description defaults.
    sak3.densityItems = NumberItems(1, 7);
    sak3.dhcp = DhcpSense::OnOff;
    sak3.onlyChineseHidesLanguage = true;
    sak3.rules.onShow = sak3OnShow;
    sak3.groups = join({{ComPortGroup(0)},
                        radios(0, {"gpbSmallLabel", "gpbReprintWhenError", "gpbPrintReprint"}),
                        {EthernetGroup(0)},
                        radios(0, {"gpbAutoPosition", "gpbPrintType"}),
                        {FramedGroup("gpbOther", 1,
                                     {ListRow("cmbJudgePaperMode"), LengthRow("txtMarkMaxLength"),
                                      LengthRow("txtLabelMinLength"), LengthRow("txtLabelMaxLength"),
                                      ListRow("cmbDensity"), AntiStickRow()}),
                         languageGroup(1)}});
    dialogs.push_back(sak3);

    // Sak3_Wavel keeps the 0 to 15 density list, in its own frame rather than inside Other, and
    // has no length edits.
    BlockDialogDescription sak3Wavel = labelDialog(DialogId::ParaSetSak3Wavel, "Sak3_Wavel");
    sak3Wavel.dhcp = DhcpSense::OnOff;
    sak3Wavel.onlyChineseHidesLanguage = true;
    sak3Wavel.rules.onShow = sak3OnShow;
    sak3Wavel.groups = join({{ComPortGroup(0)},
                             radios(0, {"gpbSmallLabel", "gpbReprintWhenError", "gpbPrintReprint"}),
                             {EthernetGroup(0)},
                             radios(0, {"gpbAutoPosition", "gpbPrintType"}),
                             {densityGroup(1),
                              FramedGroup("gpbOther", 1,
                                          {ListRow("cmbJudgePaperMode"), ListRow("cmbHeatAdj"),
                                           ListRow("cmbPrintSpeed"), AntiStickRow()}),
                              languageGroup(1)}});
    dialogs.push_back(sak3Wavel);

    BlockDialogDescription fu9 = labelDialog(DialogId::ParaSetFu9, "Fu9");
    // Fu9 takes its captions under the Kz8 prefix, starting from the Bluetooth captions rather
    // than the heat and speed ones, with the listed overrides appended.
    fu9.captionPrefix = "FormParaSet_Kz8_";
    fu9.bluetoothKey = "Ral5WithBT";
    fu9.captions = BluetoothCaptions();
    fu9.captions.insert(fu9.captions.end(),
                        {{"gpbAutoPosition", "FormParaSet_Fep6_gpbAutoPosition"},
                         {"gpbPrintReprint", "FormParaSet_Fep6_gpbPrintReprint"},
                         {"lblCodepage", "FormParaSet_Jolm_lblCodepage"},
                         {"gupBoxLidAction", "gupBoxLidAction"},
                         {"lblProtocolType", "Lang_All_00210004_12+Lang_All_00010002_11"}});
    // The only dialog here with spread and write rules as well as onShow.
    fu9.rules = {fu9OnShow, fu9Spread, fu9Write};
    // Everything sits in column 0; the command-set row is a list with a note edit, whose text
    // fu9OnShow sets according to which command-set case applies.
    fu9.groups = join({{BluetoothGroup(0)},
                       radios(0, {"gpbReprintWhenError", "gpbPrintReprint", "gpbAutoPosition", "gupBoxLidAction"}),
                       {FramedGroup("gpbOther", 0,
                                    {ListRow("cmbDensity"), ListRow("cmbJudgePaperMode"), AntiStickRow(),
                                     ListRow("cmbHeatAdj"), ListRow("cmbPrintSpeed"), ListRow("cmbCodepage"),
                                     {RowKind::ListWithNote, "lblProtocolType", "cmbProtocolType",
                                      "txtSupport_ProtocolType"}})}});
    dialogs.push_back(fu9);

    // Wob4 has no port, Ethernet, Bluetooth or language group, and no length edits.
    BlockDialogDescription wob4 = labelDialog(DialogId::ParaSetWob4, "Wob4");
    wob4.groups = join({{densityGroup(0)},
                        radios(0, {"gpbSmallLabel", "gpbReprintWhenError", "gpbPrintReprint", "gpbAutoPosition"}),
                        {FramedGroup("gpbOther", 1,
                                     {ListRow("cmbJudgePaperMode"), ListRow("cmbHeatAdj"), ListRow("cmbPrintSpeed"),
                                      AntiStickRow()})}});
    dialogs.push_back(wob4);

    // Hax6 is Wob4's layout plus the three length edits in Other and the language frame in column
    // 1.
    BlockDialogDescription hax6 = labelDialog(DialogId::ParaSetHax6, "Hax6");
    hax6.onlyChineseHidesLanguage = true;
    hax6.groups = join({{densityGroup(0)},
                        radios(0, {"gpbSmallLabel", "gpbReprintWhenError", "gpbPrintReprint", "gpbAutoPosition"}),
                        {FramedGroup("gpbOther", 1,
                                     {ListRow("cmbJudgePaperMode"), LengthRow("txtMarkMaxLength"),
                                      LengthRow("txtLabelMinLength"), LengthRow("txtLabelMaxLength"),
                                      ListRow("cmbHeatAdj"), ListRow("cmbPrintSpeed"), AntiStickRow()}),
                         languageGroup(1)}});
    dialogs.push_back(hax6);

    // Cyn1 is Wob4's layout without the small-label group.
    BlockDialogDescription cyn1 = labelDialog(DialogId::ParaSetCyn1, "Cyn1");
    cyn1.groups = join({{densityGroup(0)},
                        radios(0, {"gpbReprintWhenError", "gpbPrintReprint", "gpbAutoPosition"}),
                        {FramedGroup("gpbOther", 1,
                                     {ListRow("cmbJudgePaperMode"), ListRow("cmbHeatAdj"), ListRow("cmbPrintSpeed"),
                                      AntiStickRow()})}});
    dialogs.push_back(cyn1);

    // Fyx3 uses the Fixed2To4 speed setting, disables its Bluetooth controls when Bluetooth is
    // absent, checks the PIN and restarts after a write.
    BlockDialogDescription fyx3 = labelDialog(DialogId::ParaSetFyx3, "Fyx3");
    fyx3.speed = SpeedItems::Fixed2To4;
    fyx3.onlyChineseHidesLanguage = true;
    fyx3.bluetoothKey = "Ral5WithBT";
    fyx3.bluetoothAbsent = BluetoothAbsent::DisableControls;
    fyx3.pinCheck = true;
    fyx3.restartAfterWrite = true;
    // Both caption sets are joined, and the language labels take Mib's captions in place of the
    // Fep6 ones.
    fyx3.captions = Joined(BluetoothCaptions(), HeatAndSpeedCaptions());
    fyx3.captions.insert(fyx3.captions.end(),
                         {{"gpbLanguage", "FormParaSet_Mib_gpbLanguage"},
                          {"lblInternationalCharacter", "FormParaSet_Mib_lblInternationalCharacter"},
                          {"lblCodepage", "FormParaSet_Mib_lblCodepage"}});
    fyx3.groups = join({{BluetoothGroup(0)},
                        radios(0, {"gpbReprintWhenError", "gpbPrintReprint", "gpbAutoPosition"}),
                        {FramedGroup("gpbOther", 1,
                                     {ListRow("cmbJudgePaperMode"), ListRow("cmbHeatAdj"), ListRow("cmbPrintSpeed"),
                                      ListRow("cmbDensity")}),
                         languageGroup(1), PlainRows(1, {AntiStickRow()})}});
    dialogs.push_back(fyx3);

    // Quib is Hax6's layout without the language frame.
    BlockDialogDescription quib = labelDialog(DialogId::ParaSetQuib, "Quib");
    quib.groups = join({{densityGroup(0)},
                        radios(0, {"gpbSmallLabel", "gpbReprintWhenError", "gpbPrintReprint", "gpbAutoPosition"}),
                        {FramedGroup("gpbOther", 1,
                                     {ListRow("cmbJudgePaperMode"), LengthRow("txtMarkMaxLength"),
                                      LengthRow("txtLabelMinLength"), LengthRow("txtLabelMaxLength"),
                                      ListRow("cmbHeatAdj"), ListRow("cmbPrintSpeed"), AntiStickRow()})}});
    dialogs.push_back(quib);

    // Wob7 is Cyn1's layout plus the language frame, whose controls wob7OnShow may disable.
    BlockDialogDescription wob7 = labelDialog(DialogId::ParaSetWob7, "Wob7");
    wob7.onlyChineseHidesLanguage = true;
    wob7.rules.onShow = wob7OnShow;
    wob7.groups = join({{densityGroup(0)},
                        radios(0, {"gpbReprintWhenError", "gpbPrintReprint", "gpbAutoPosition"}),
                        {FramedGroup("gpbOther", 1,
                                     {ListRow("cmbJudgePaperMode"), ListRow("cmbHeatAdj"), ListRow("cmbPrintSpeed"),
                                      AntiStickRow()}),
                         languageGroup(1)}});
    dialogs.push_back(wob7);

    return dialogs;
}
