/*
 * Keeps the widget-free state of one parameter-block dialog and moves values between the block and
 * named controls. The constructor picks the layout rows of the description's family. Prepare
 * builds each control's item list and the Bluetooth and language visibility. Spread decodes a read
 * block into the controls and takes a snapshot of them; edits and list choices then run the range
 * and DHCP rules. BlockToWrite encodes only the controls the user changed since that snapshot and
 * gives every other field its read bytes back, while captions are built separately from the
 * description's groups, rows and caption overrides.
 */
#include "BlockDialogModel.h"
#include "IniValues.h"

#include "AppPaths.h"
#include "CodePageTables.h"
#include "CommaListForms.h"
#include "CurrentPrinter.h"
#include "LanguageTexts.h"
#include "LoadedModelLists.h"
#include "OptionLists.h"
#include "SmallRoutines.h"

namespace {
// A Bluetooth PIN must hold exactly this many characters after trimming before Set may go on.
constexpr int PinLength = 4;
// Highest item of the fixed speed list: NumberItems(2, 4) gives "2", "3" and "4".
constexpr int FixedSpeedMax = 4;

// Greyed out together when the model has no Bluetooth and the description asks for
// DisableControls.
const char *const BluetoothControls[] = {"txtBTName", "txtBTPWD", "chkSimplePairing"};

// Keeps the key order, so an item's index is the value stored for it in the block.
QStringList commonTexts(const QStringList &keys)
{
    QStringList texts;
    for (const QString &key : keys)
        texts.append(CommonText(key));
    return texts;
}

// One caption: the texts of the "+"-joined keys, each a common text ("_..."),
// a global text ("Lang_...") or a text of the language file.
QString captionText(const QString &keys)
{
    QString text;
    // Each part is chosen by its prefix alone, e.g. "_Set+FormParaSet_X" gives CommonText("_Set")
    // followed by UiText("FormParaSet_X").
    for (const QString &key : keys.split('+')) {
        if (key.startsWith('_'))
            text += CommonText(key);
        else if (key.startsWith("Lang_"))
            text += LangString(key);
        else
            text += UiText(key);
    }
    return text;
}
} // namespace

// Holds a reference to the description and pointers into its layout, so both must outlive the
// model; rows of other families are dropped and table order is kept.
BlockDialogModel::BlockDialogModel(const BlockDialogDescription &description) : description_(description)
{
    for (const BlockField &field : *description.layout)
        if (FieldBelongsTo(field, QString::fromLatin1(description.family)))
            fields_.push_back(&field);
}

bool BlockDialogModel::Applies(const BlockField &field) const
{
    // Spread and the generic pass of BlockToWrite skip OwnRule rows; only the description's spread
    // and write rules touch them.
    switch (field.when) {
    case FieldCondition::Always:
        return true;
    case FieldCondition::Bluetooth:
        return bluetooth;
    case FieldCondition::LidAction:
        return lidAction;
    case FieldCondition::OwnRule:
        return false; // the dialog's rule handles it
    }
    return false;
}

QStringList BlockDialogModel::itemsFor(const BlockField &field) const
{
    // Lists stored by index must keep their item order, because DecodeField and EncodeField treat
    // the index as the byte value.
    switch (field.items) {
    case ItemSource::None:
    case ItemSource::CommandSet:
        return {};
    case ItemSource::DisableEnable:
        return commonTexts({"_Disable", "_Enable"});
    case ItemSource::UnsupportSupport:
        return commonTexts({"_UnSupport", "_Support"});
    case ItemSource::PrintTypes:
        return commonTexts({"_PrintType1", "_PrintType2"});
    case ItemSource::BaudRates:
        return {"9600", "19200", "38400", "57600", "115200"};
    case ItemSource::Parity:
        return {"NONE", "ODD", "EVEN"};
    case ItemSource::StopBits:
        return {"1", "2"};
    case ItemSource::Density:
        return description_.densityItems;
    case ItemSource::Heat:
        return HeatItems();
    // Fixed2To4 gives "2".."4"; otherwise the upper end is SpeedRangeMax for the current model.
    case ItemSource::Speed:
        return NumberItems(2, description_.speed == SpeedItems::Fixed2To4 ? FixedSpeedMax
                                                                           : SpeedRangeMax(CurrentPrinter.CurrentModel));
    case ItemSource::CodePages:
        return CodePageTableCaptions(QString());
    case ItemSource::CharacterSets:
        return CharacterSetItems();
    case ItemSource::PaperTypes:
        return commonTexts(description_.paperTypes);
    case ItemSource::EscTscProtocols:
        return {"ESC Protocol", "TSC Protocol"};
    case ItemSource::LanguageModes:
        return {UiText("FormParaSet_Mib_cmbKero1"), UiText("FormParaSet_Mib_cmbKero2")};
    case ItemSource::DetectModes:
        return {UiText("FormParaSet_Ral5_cmbDetectMode_Item1"), UiText("FormParaSet_Ral5_cmbDetectMode_Item2"),
                UiText("FormParaSet_Ral5_cmbDetectMode_Item3")};
    case ItemSource::Levels:
        return NumberItems(0, 3);
    case ItemSource::SensorLocations:
        return {UiText("FormParaSet_Dov3_cmbSenserLoaction_Item1"), UiText("FormParaSet_Dov3_cmbSenserLoaction_Item2")};
    case ItemSource::Dhcp:
        // With OnOff, "ON" sits at index 0; ApplyDhcpRule reads the index through the
        // description's dhcp sense.
        if (description_.dhcp == DhcpSense::OnOff)
            return {"ON", "OFF"};
        return {UiText("FormParaSet_Kz8_cmbDHCP_Item1"), UiText("FormParaSet_Kz8_cmbDHCP_Item2")};
    }
    return {};
}

void BlockDialogModel::Prepare()
{
    // Everything is rebuilt, so the values and item lists of an earlier show do not carry over.
    controls.clear();
    hidden.clear();
    disabled.clear();
    keptAsRead.clear();
    rowsHidden.clear();
    // A control named by several rows, such as a paper-type list with its sensor byte, gets one
    // state, with the items of its first row in table order.
    for (const BlockField *field : fields_)
        if (!controls.contains(field->control))
            controls.insert(field->control, ControlState{itemsFor(*field), {}});

    // Bluetooth is decided only when the description names an ini key; the current model must then
    // appear in that key's comma list.
    if (description_.bluetoothKey != nullptr) {
        const QString models = ReadIniValue(AppPaths.ModelTypeIniName, "ParameterSet", description_.bluetoothKey);
        bluetooth = IsInCommaList(CurrentPrinter.CurrentModel, models);
        if (!bluetooth && description_.bluetoothAbsent == BluetoothAbsent::HideGroup)
            hidden.insert("gpbBT");
        if (!bluetooth && description_.bluetoothAbsent == BluetoothAbsent::DisableControls)
            for (const char *control : BluetoothControls)
                disabled.insert(control);
    }
    if (description_.onlyChineseHidesLanguage &&
        IsInCommaListTrailing(CurrentPrinter.CurrentModel, ParamSetList("OnlyChinese")))
        hidden.insert("gpbLanguage");
    // The show rule runs last, so it can change the lists and the hidden or disabled sets built
    // above.
    if (description_.rules.onShow != nullptr)
        description_.rules.onShow(*this);
}

void BlockDialogModel::Spread(const QByteArray &readBlock)
{
    block = readBlock;
    for (const BlockField *field : fields_) {
        // SensorByte rows are written only, so they are skipped; a row that does not apply leaves
        // its control with an empty value.
        if (!Applies(*field) || field->span.encoding == FieldEncoding::SensorByte)
            continue;
        ControlState &state = controls[field->control];
        state.value = DecodeField(field->span, block, state.items);
    }
    if (description_.rules.spread != nullptr)
        description_.rules.spread(*this);
    ApplyDhcpRule();
    // The snapshot is taken after the dialog's rule and the DHCP rule, so values those rules set
    // count as unchanged and go back as read.
    spreadValues_.clear();
    for (auto state = controls.cbegin(); state != controls.cend(); ++state)
        spreadValues_.insert(state.key(), state->value);
}

QStringList OctetEditNames()
{
    // Twelve names in IP, subnet, gateway order, each with octets 1-4, e.g. "txtSubnet3".
    QStringList names;
    for (const char *group : {"txtIP", "txtSubnet", "txtGateway"})
        for (int i = 1; i <= 4; ++i)
            names.append(group + QString::number(i));
    return names;
}

void BlockDialogModel::ApplyDhcpRule()
{
    if (!controls.contains("cmbDHCP"))
        return;
    const int index = controls.value("cmbDHCP").value.index;
    // With StaticFirst, item 0 is the static address; otherwise any other index is. So under
    // OnOff, "ON" (0) greys the edits, and index -1 counts as static.
    const bool staticAddress = description_.dhcp == DhcpSense::StaticFirst ? index == 0 : index != 0;
    for (const QString &edit : OctetEditNames()) {
        if (staticAddress)
            disabled.remove(edit);
        else
            disabled.insert(edit);
    }
}

void BlockDialogModel::ListChanged(const QString &list)
{
    // The DHCP rule runs before the dialog's own rule, so that rule sees the greying and may
    // change it.
    if (list == "cmbDHCP")
        ApplyDhcpRule();
    if (description_.rules.listChanged != nullptr)
        description_.rules.listChanged(*this, list);
}

const BlockField *BlockDialogModel::editField(const QString &name) const
{
    // Only fields with an exit check (Number, Length, Voltage) count as edits; any other name
    // gives null.
    for (const BlockField *field : fields_)
        if (HasExitCheck(*field) && name == field->control)
            return field;
    return nullptr;
}

void BlockDialogModel::LeaveEdit(const QString &edit)
{
    const BlockField *left = editField(edit);
    // Leaving a control without an exit check changes nothing.
    if (left == nullptr)
        return;
    for (const BlockField *field : fields_) {
        // Edits nobody changed keep the printer's value even when it is out of range.
        if (!HasExitCheck(*field) || !ChangedByUser(field->control))
            continue;
        QString &text = controls[field->control].value.text;
        // Other changed edits left blank stay blank until they are left or Set runs, so a
        // half-filled form does not fill with "0"; the edit just left becomes "0" when blank.
        if (field == left || !text.trimmed().isEmpty())
            text = ApplyExitRange(field->range, text);
    }
}

bool BlockDialogModel::ChangedByUser(const QString &control) const
{
    // A control missing from the snapshot, as before any Spread, counts as changed.
    const auto spread = spreadValues_.constFind(control);
    return spread == spreadValues_.cend() || *spread != controls.value(control).value;
}

void BlockDialogModel::CheckAllEdits()
{
    for (const BlockField *field : fields_) {
        if (!HasExitCheck(*field) || !ChangedByUser(field->control))
            continue;
        QString &text = controls[field->control].value.text;
        // Unlike LeaveEdit, a blank changed edit becomes "0" here.
        text = ApplyExitRange(field->range, text);
    }
}

QString BlockDialogModel::RefusalBeforeSet() const
{
    // Checked only when Bluetooth applies; e.g. "12345" is refused, and so is " 123 ".
    if (description_.pinCheck && bluetooth &&
        controls.value("txtBTPWD").value.text.trimmed().size() != PinLength)
        return "_Err_BTPWD_Len";
    return QString();
}

// A control the user left as it was gives back the bytes it was read from,
// also where it cannot show them exactly (a length of 325 dots, a code page
// the list does not name). Fields are taken in table order, so where two
// overlap (Hax4's PIN inside the name area) the later one's bytes win,
// whether written or given back.
QByteArray BlockDialogModel::BlockToWrite() const
{
    // Starting from the read block keeps every byte that no field covers.
    QByteArray out = block;
    const auto giveBack = [&](const FieldSpan &span) {
        out.replace(span.offset, span.width, block.mid(span.offset, span.width));
    };
    for (const BlockField *field : fields_) {
        // keptAsRead controls are skipped, so their bytes stay as copied from the block.
        if (!Applies(*field) || keptAsRead.contains(field->control))
            continue;
        if (!ChangedByUser(field->control)) {
            // Restores bytes that an earlier overlapping row may have written: with Hax4, a
            // changed name zero-fills bytes 10-25, and an unchanged PIN then puts bytes 20-23
            // back.
            giveBack(field->span);
            continue;
        }
        const ControlState state = controls.value(field->control);
        // A control with several rows is encoded once per row; e.g. Kz8 paper type index 1 writes
        // 2 at byte 59 and sensorBytes[1] = 0 at byte 58.
        EncodeField(field->span, state.value, state.items, out, field->sensorBytes);
    }
    if (description_.rules.write != nullptr) {
        description_.rules.write(*this, out);
        // The rule may write freely; OwnRule fields the user left alone are then given back over
        // whatever it wrote.
        for (const BlockField *field : fields_)
            if (field->when == FieldCondition::OwnRule && !ChangedByUser(field->control))
                giveBack(field->span);
    }
    return out;
}

QMap<QString, QString> BlockDialogCaptionKeys(const BlockDialogDescription &description)
{
    const QString prefix = QString::fromLatin1(description.captionPrefix);
    // The form title and the two buttons are always present; later inserts for the same control
    // replace them.
    QMap<QString, QString> keys = {{"", "_ParaSet"}, {"btnSet", "_Set"}, {"btnClose", "_Close"}};
    const auto add = [&](const char *control) {
        if (control != nullptr && *control != '\0')
            keys.insert(control, prefix + control);
    };
    for (const FormGroup &group : description.groups) {
        // Plain groups have no caption of their own.
        if (group.kind != GroupKind::Plain)
            add(group.name);
        for (const FormRow &row : group.rows) {
            add(row.label);
            if (row.kind == RowKind::Check)
                add(row.control);
            // A trailing label that has a fixed text, and the note of a ListWithNote row, get no
            // language key.
            if (row.trailingText == nullptr && row.kind != RowKind::ListWithNote)
                add(row.trailing);
        }
    }
    // Explicit caption keys come last and replace any key derived above.
    for (const CaptionKey &caption : description.captions)
        keys.insert(caption.control, caption.key);
    return keys;
}

QMap<QString, QString> BlockDialogCaptions(const BlockDialogDescription &description)
{
    QMap<QString, QString> captions;
    const QMap<QString, QString> keys = BlockDialogCaptionKeys(description);
    // A key string may join several language keys with "+"; captionText resolves each part.
    for (auto key = keys.cbegin(); key != keys.cend(); ++key)
        captions.insert(key.key(), captionText(key.value()));
    return captions;
}
