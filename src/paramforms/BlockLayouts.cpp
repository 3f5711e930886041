/*
 * Declares, for each family of printers, where each control's value lives in the parameter block,
 * with the offset, width, encoding, item source, key filter, edit length, exit range, condition
 * and the families a row belongs to. Each layout is built once as a static table in ascending
 * offset order. Rows for different families may share a control name, and FieldBelongsTo picks the
 * ones for a dialog's family. BlockDialogModel walks the chosen rows in this order, which decides
 * whose bytes win where rows overlap; the small item-list builders at the end supply the list
 * texts.
 */
#include "BlockLayouts.h"

namespace {
using E = FieldEncoding;
using I = ItemSource;
using C = FieldCondition;

// Three digits are enough for 255 and for 500.
constexpr int NumberDigits = 3;
constexpr int BtNameChars = 10;
constexpr int BtPinChars = 4;
// The anti-stick count is one byte, so 0..255.
constexpr ExitRange AntiStickRange{0, 255};
constexpr ExitRange LengthRange{0, 500};
constexpr ExitRange Mib9MaximumRange{38, 400};
constexpr ExitRange MibLengthRange{38, 400};
constexpr ExitRange AmplitudeRange{0, 100};
// Compared as decimals: 0.0 to 3.3 volts, the full scale of the voltage word.
constexpr ExitRange VoltageRange{0, 3.3, true};
constexpr ExitRange PositionRange{0, 89};
// Two digits are enough for positions up to 89.
constexpr int PositionDigits = 2;
constexpr int Hax4BtNameChars = 9;
constexpr int Hax4BtNameReadBytes = 10; // the PIN follows at byte 20
constexpr int VoltageChars = 4;         // "1.65"

// Here max < min, so Has() is false and such an edit keeps its text apart from the blank-to-"0"
// step.
constexpr ExitRange NoRange{};

BlockField list(const char *control, int offset, ItemSource items, const char *families,
                FieldEncoding encoding = E::Index)
{
    // Lists and radio groups take no key filter, no length and no range, and they apply for every
    // printer of their families.
    return {control, {offset, 1, encoding}, items, KeyFilter::None, 0, NoRange, C::Always, families, {}};
}

BlockField radio(const char *control, int offset, ItemSource items, const char *families,
                 FieldEncoding encoding = E::Flag)
{
    return list(control, offset, items, families, encoding);
}

BlockField number(const char *control, int offset, ExitRange range, const char *families,
                  int maxLength = NumberDigits)
{
    // One byte typed as digits; the range clamps the text when the edit is left.
    return {control, {offset, 1, E::Number}, I::None, KeyFilter::Number, maxLength, range, C::Always, families, {}};
}

BlockField length(const char *control, int offset, ExitRange range, const char *families)
{
    // Two bytes of dots shown in mm, so 500 mm writes 4000.
    return {control, {offset, 2, E::Length}, I::None, KeyFilter::Number, NumberDigits, range, C::Always, families, {}};
}

BlockField heat(int offset, const char *families)
{
    // Always the heat list over two bytes, the second one being the sign byte.
    return {"cmbHeatAdj", {offset, 2, E::Heat}, I::Heat, KeyFilter::None, 0, NoRange, C::Always, families, {}};
}

BlockField bluetoothText(const char *control, int offset, int width, KeyFilter filter, int maxLength,
                         const char *families)
{
    // Applies only when the model has Bluetooth; width is the bytes written, while maxLength is
    // the characters that can be typed.
    return {control, {offset, width, E::Text}, I::None, filter, maxLength, NoRange, C::Bluetooth, families, {}};
}

BlockField bluetoothCheck(const char *control, int offset, const char *families)
{
    return {control, {offset, 1, E::Check}, I::None, KeyFilter::None, 0, NoRange, C::Bluetooth, families, {}};
}

// The twelve address edits: IP address, subnet mask, default gateway.
const char *const OctetEdits[] = {"txtIP1",     "txtIP2",     "txtIP3",     "txtIP4",
                                  "txtSubnet1", "txtSubnet2", "txtSubnet3", "txtSubnet4",
                                  "txtGateway1", "txtGateway2", "txtGateway3", "txtGateway4"};

void addOctets(BlockLayout &layout, int firstOffset, const char *families)
{
    // Twelve consecutive bytes from firstOffset, e.g. from 88: IP 88-91, subnet 92-95, gateway
    // 96-99.
    int offset = firstOffset;
    for (const char *edit : OctetEdits)
        layout.push_back(number(edit, offset++, OctetRange, families));
}
} // namespace

const BlockLayout &LabelBlockLayout()
{
    static const BlockLayout layout = [] {
        // The same control can appear with different offsets or ranges for different families, and
        // only one family's rows reach a dialog; e.g. the Fu9 name at 9, written 16 bytes wide,
        // covers bytes 9-24, just before its PIN at 25.
        BlockLayout rows = {
            list("cmbBaudRate", 4, I::BaudRates, "Mib9 Sak3 Sak3_Wavel"),
            bluetoothText("txtBTName", 9, 16, KeyFilter::None, BtNameChars, "Fu9"),
            bluetoothText("txtBTPWD", 20, 4, KeyFilter::BtPin, BtPinChars, "Fyx3"),
            bluetoothText("txtBTPWD", 25, 4, KeyFilter::None, BtPinChars, "Fu9"),
            bluetoothCheck("chkSimplePairing", 31, "Fu9"),
            list("cmbDensity", 34, I::Density, "all"),
            list("cmbCodepage", 55, I::CodePages, "Mib9 Sak3 Sak3_Wavel Fu9 Hax6 Fyx3 Wob7", E::CodePage),
            list("cmbInternationalCharacter", 56, I::CharacterSets, "Mib9 Sak3 Sak3_Wavel Hax6 Fyx3 Wob7"),
            list("cmbJudgePaperMode", 58, I::PaperTypes, "all"),
            {"cmbProtocolType", {61, 1, E::Index}, I::CommandSet, KeyFilter::None, 0, NoRange, C::OwnRule, "Fu9", {}},
            length("txtMarkMaxLength", 68, Mib9MaximumRange, "Mib9"),
            length("txtMarkMaxLength", 68, LengthRange, "Sak3 Hax6 Quib"),
            length("txtLabelMaxLength", 70, Mib9MaximumRange, "Mib9"),
            length("txtLabelMaxLength", 70, LengthRange, "Sak3 Hax6 Quib"),
            radio("gpbPrintType", 76, I::PrintTypes, "Sak3 Sak3_Wavel"),
            radio("gpbAutoPosition", 83, I::DisableEnable, "all"),
            list("cmbDHCP", 84, I::Dhcp, "Mib9 Sak3 Sak3_Wavel"),
        };
        // The octets fill 88-99, so the table stays in offset order before the rows from 100 on.
        addOctets(rows, 88, "Mib9 Sak3 Sak3_Wavel");
        // "all but Sak3" on heat and speed makes every family of this layout read them except
        // Sak3.
        const BlockLayout rest = {
            radio("gpbReprintWhenError", 100, I::DisableEnable, "all"),
            radio("gpbSmallLabel", 101, I::UnsupportSupport, "Mib9 Sak3 Sak3_Wavel Wob4 Hax6 Quib"),
            list("cmbParity", 105, I::Parity, "Mib9 Sak3 Sak3_Wavel"),
            list("cmbStopBits", 107, I::StopBits, "Mib9 Sak3 Sak3_Wavel"),
            radio("gpbPrintReprint", 113, I::DisableEnable, "all"),
            number("txtStopPrint", 114, AntiStickRange, "all"),
            heat(130, "all but Sak3"),
            list("cmbPrintSpeed", 132, I::Speed, "all but Sak3", E::Speed),
            {"gupBoxLidAction", {133, 1, E::InvertedFlag}, I::DisableEnable, KeyFilter::None, 0, NoRange,
             C::LidAction, "Fu9", {}},
            length("txtLabelMinLength", 134, NoRange, "Mib9"),
            length("txtLabelMinLength", 134, LengthRange, "Sak3 Hax6 Quib"),
            bluetoothCheck("chkSimplePairing", 162, "Fyx3"),
            bluetoothText("txtBTName", 199, 16, KeyFilter::BtName, BtNameChars, "Fyx3"),
        };
        rows.insert(rows.end(), rest.begin(), rest.end());
        return rows;
    }();
    return layout;
}

const BlockLayout &Kz8BlockLayout()
{
    static const BlockLayout layout = [] {
        // Kz8 keeps the paper type at 59 as IndexPlusOne and derives the sensor byte at 58 from
        // the same list, so both rows share cmbJudgePaperMode.
        BlockLayout rows = {
            list("cmbDensity", 34, I::Density, "all"),
            list("cmbCodepage", 55, I::CodePages, "all", E::CodePage),
            list("cmbJudgePaperMode", 59, I::PaperTypes, "all", E::IndexPlusOne),
            // The sensor type follows the paper type: label 1, continuous 0, black mark 2.
            {"cmbJudgePaperMode", {58, 1, E::SensorByte}, I::PaperTypes, KeyFilter::None, 0, NoRange, C::Always,
             "all", {1, 0, 2}},
            length("txtLabelMaxLength", 70, LengthRange, "Kz8 Kz8_Vam7"),
            radio("gpbPrintType", 76, I::PrintTypes, "all"),
            radio("gpbAutoPosition", 83, I::DisableEnable, "all"),
            list("cmbDHCP", 84, I::Dhcp, "Kz8 Kz8_Wavel"),
        };
        addOctets(rows, 88, "Kz8 Kz8_Wavel");
        // Kz8 keeps speed at 126 and heat at 128, and only two of its families use them.
        const BlockLayout rest = {
            radio("gpbReprintWhenError", 100, I::DisableEnable, "all"),
            radio("gpbSmallLabel", 101, I::UnsupportSupport, "all"),
            number("txtStopPrint", 104, AntiStickRange, "all"),
            list("cmbPrintSpeed", 126, I::Speed, "Kz8_Wavel Kz8_Vam7", E::Speed),
            heat(128, "Kz8_Wavel Kz8_Vam7"),
        };
        rows.insert(rows.end(), rest.begin(), rest.end());
        return rows;
    }();
    return layout;
}

const BlockLayout &MibBlockLayout()
{
    // The sensor-byte row comes before the paper-type row at 59: Spread skips it, and BlockToWrite
    // fills byte 58 from the list's selected item.
    static const BlockLayout layout = {
        list("cmbBaudRate", 4, I::BaudRates, "all"),
        list("cmbDensity", 34, I::Density, "all"),
        list("cmbCodepage", 55, I::CodePages, "all", E::CodePage),
        list("cmbInternationalCharacter", 56, I::CharacterSets, "all"),
        // The sensor type follows the paper type: auto 0, label 1, receipt 0, black mark 2.
        {"cmbJudgePaperMode", {58, 1, E::SensorByte}, I::PaperTypes, KeyFilter::None, 0, NoRange, C::Always, "all",
         {0, 1, 0, 2}},
        list("cmbJudgePaperMode", 59, I::PaperTypes, "all"),
        list("cmbProtocolType", 61, I::EscTscProtocols, "all"),
        {"txtVoltageBetweenLabelGap", {62, 2, E::Voltage}, I::None, KeyFilter::None, VoltageChars, VoltageRange,
         C::Always, "all", {}},
        length("txtLabelMinLength", 64, MibLengthRange, "all"),
        number("txtValleyThresholdRate", 66, AmplitudeRange, "all"),
        length("txtMarkMaxLength", 68, MibLengthRange, "all"),
        length("txtLabelMaxLength", 70, MibLengthRange, "all"),
        radio("gpbAutoPosition", 82, I::DisableEnable, "all"),
        heat(90, "all"),
        list("cmbPrintSpeed", 92, I::Speed, "all", E::Speed),
    };
    return layout;
}

const BlockLayout &Hax4BlockLayout()
{
    // The PIN lies inside the name area: the name is read from bytes 10-19
    // only, and written over the whole area first, then the PIN over bytes 20-23.
    static const BlockLayout layout = [] {
        // maxLength 9 limits what can be typed, while the write still zero-fills all 16 bytes.
        BlockField name = bluetoothText("txtBTName", 10, 16, KeyFilter::BtName, Hax4BtNameChars, "all");
        name.span.readWidth = Hax4BtNameReadBytes;
        return BlockLayout{
            name,
            bluetoothText("txtBTPWD", 20, 4, KeyFilter::BtPin, BtPinChars, "all"),
            list("cmbDensity", 34, I::Density, "all"),
            list("cmbCodepage", 55, I::CodePages, "all", E::CodePage),
            list("cmbInternationalCharacter", 56, I::CharacterSets, "all"),
            list("cmbJudgePaperMode", 58, I::PaperTypes, "all"),
            list("cmbProtocolType", 61, I::EscTscProtocols, "all"),
            list("ComboBox1", 67, I::LanguageModes, "all"),
            radio("gpbAutoPosition", 82, I::DisableEnable, "all"),
            heat(90, "all"),
            list("cmbPrintSpeed", 92, I::Speed, "all", E::Speed),
        };
    }();
    return layout;
}

const BlockLayout &MobileBlockLayout()
{
    // Positions are two-digit bytes from 0 to 89, and the Bluetooth fields lie near the end of the
    // block, from 215 to 236.
    static const BlockLayout layout = {
        number("txtPrintToStop", 8, PositionRange, "all", PositionDigits),
        number("txtHOrigin", 12, PositionRange, "all", PositionDigits),
        number("txtVOrigin", 14, PositionRange, "all", PositionDigits),
        list("cmbBaudRate", 52, I::BaudRates, "Dov3 Dov3_Wavel"),
        list("cmbDensity", 57, I::Density, "all"),
        list("cmbCodepage", 58, I::CodePages, "all", E::CodePage),
        list("cmbDetectMode", 60, I::DetectModes, "Ral5"),
        list("cmbBuzzerSound", 68, I::Levels, "Dov3 Dov3_Wavel"),
        list("cmbBackLight", 69, I::Levels, "Dov3 Dov3_Wavel"),
        radio("gpbReprintWhenError", 76, I::DisableEnable, "all"),
        list("cmbPrintSpeed", 78, I::Speed, "Ral5 Dov3_Wavel", E::Speed),
        list("cmbSenserLoaction", 79, I::SensorLocations, "Dov3 Dov3_Wavel"),
        radio("gpbPrintReprint", 80, I::DisableEnable, "all"),
        radio("RadioGroup1", 81, I::DisableEnable, "Dov3_Wavel"),
        number("txtStopPrint", 82, AntiStickRange, "all"),
        heat(84, "Ral5 Dov3_Wavel"),
        bluetoothText("txtBTName", 215, 16, KeyFilter::None, BtNameChars, "Ral5"),
        bluetoothText("txtBTPWD", 231, 4, KeyFilter::None, BtPinChars, "Ral5"),
        bluetoothCheck("chkSimplePairing", 236, "Ral5"),
    };
    return layout;
}

bool HasExitCheck(const BlockField &field)
{
    const FieldEncoding encoding = field.span.encoding;
    // Only edits that take typed numbers get an exit check; Text edits such as the Bluetooth name
    // and PIN never do.
    return encoding == E::Number || encoding == E::Length || encoding == E::Voltage;
}

bool FieldBelongsTo(const BlockField &field, const QString &family)
{
    // E.g. "all but Sak3" splits into "all", "but", "Sak3" and holds for every family except Sak3;
    // a plain list matches whole words only, so "Sak3" does not match "Sak3_Wavel".
    const QStringList words = QString::fromLatin1(field.families).split(' ', Qt::SkipEmptyParts);
    // "all" followed by anything other than "but" counts as every family.
    if (words.value(0) == "all")
        return !(words.value(1) == "but" && words.mid(2).contains(family));
    return words.contains(family);
}

QStringList HeatItems()
{
    QStringList items;
    // -50 to 50 in steps of 5 gives 21 items, with "-50" at index 0 and "0" at index 10.
    for (int heat = -50; heat <= 50; heat += 5)
        items.append(QString::number(heat));
    return items;
}

QStringList CharacterSetItems()
{
    // Sixteen names; the stored byte is the index, so the order must stay as it is.
    return {"U.S.A.", "France", "Germany",  "U.K.",    "Denmark I", "Sweden", "Italy",           "Spain I",
            "Japan",  "Norway", "Denmark II", "Spain II", "Latin",   "Korea",  "Slovenia/Croatia", "China"};
}

QStringList NumberItems(int first, int last)
{
    QStringList items;
    // Inclusive at both ends: NumberItems(0, 3) gives four items, and first > last gives none.
    for (int i = first; i <= last; ++i)
        items.append(QString::number(i));
    return items;
}
