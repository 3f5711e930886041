/*
 * Builds the form groups, rows, caption keys and paper-type lists that several block dialogs
 * share, so each description can put them together. Groups and rows are plain aggregates of
 * C-string pointers; derived label names are kept in a static table, so the pointers stay usable
 * after the builders return.
 */
#include "BlockFormParts.h"

#include <QByteArray>
#include <QHash>

namespace {
// The label of a control: "cmbDensity" -> "lblDensity". Kept for the whole
// run, since the descriptions hold plain pointers.
const char *labelOf(const char *control)
{
    // Filled once per control name and never cleared, so each derived label keeps its text for the
    // rest of the run.
    static QHash<QByteArray, QByteArray> labels;
    QByteArray &label = labels[control];
    // mid(3) drops any three-letter prefix, so "txtStopPrint" gives "lblStopPrint" too.
    if (label.isEmpty())
        label = "lbl" + QByteArray(control).mid(3);
    return label.constData();
}
} // namespace

FormGroup ComPortGroup(int column)
{
    return FramedGroup("gpbCOMPortSet", column,
                       {ListRow("cmbBaudRate"), ListRow("cmbStopBits"), ListRow("cmbParity")});
}

FormGroup EthernetGroup(int column)
{
    // The address rows carry the stem of their edits; the four edits of a row are that stem plus
    // 1-4.
    return FramedGroup("gpbEthernetSetting", column,
                       {ListRow("cmbDHCP"),
                        {RowKind::Octets, "lblIPAddress", "txtIP"},
                        {RowKind::Octets, "lblSubnet", "txtSubnet"},
                        {RowKind::Octets, "lblDefautGateway", "txtGateway"}});
}

FormGroup BluetoothGroup(int column)
{
    // The length labels trail their edits; BluetoothCaptions gives them their keys.
    return FramedGroup("gpbBT", column,
                       {{RowKind::Edit, "lblBTName", "txtBTName", "lblBTNameLen"},
                        {RowKind::Edit, "lblBTPWD", "txtBTPWD", "lblBTPWDLen"},
                        {RowKind::Check, nullptr, "chkSimplePairing"}});
}

FormGroup RadioGroup(const char *name, int column)
{
    return {GroupKind::Radio, name, column};
}

FormGroup FramedGroup(const char *name, int column, std::vector<FormRow> rows)
{
    return {GroupKind::Framed, name, column, std::move(rows)};
}

FormGroup PlainRows(int column, std::vector<FormRow> rows)
{
    return {GroupKind::Plain, "", column, std::move(rows)};
}

FormRow ListRow(const char *control)
{
    return {RowKind::List, labelOf(control), control};
}

FormRow EditRow(const char *edit, const char *unit)
{
    return {RowKind::Edit, labelOf(edit), edit, nullptr, unit};
}

FormRow LengthRow(const char *edit, const char *unit)
{
    // Only the default unit differs from EditRow: "(0-500)mm", the same bounds as the length range
    // of the layouts.
    return EditRow(edit, unit);
}

FormRow AntiStickRow()
{
    return {RowKind::Edit, "lblStopPrint1", "txtStopPrint", "lblStopPrint2"};
}

std::vector<CaptionKey> HeatAndSpeedCaptions()
{
    return {{"lblHeatAdj", "FormParaSet_Kz8_lblHeatAdj"}, {"lblPrintSpeed", "FormParaSet_Kz8_lblPrintSpeed"}};
}

std::vector<CaptionKey> BluetoothCaptions()
{
    return {
        {"gpbBT", "_BTSet"},
        {"lblBTName", "_BTName"},
        {"lblBTPWD", "_BTPWD"},
        {"lblBTNameLen", "FormParaSet_Fyx3_lblBTNameLen"},
        {"lblBTPWDLen", "FormParaSet_Fep6_lblBTPWDLen"},
        {"chkSimplePairing", "FormParaSet_Fyx3_chkSimplePairing"},
    };
}

std::vector<CaptionKey> Joined(std::vector<CaptionKey> captions, const std::vector<CaptionKey> &more)
{
    captions.insert(captions.end(), more.begin(), more.end());
    return captions;
}

// The order differs from Kz8PaperTypes, so the same stored index names a different paper type in
// the two families.
QStringList LabelPaperTypes()
{
    return {"_PaperType_Receipt", "_PaperType_Label", "_PaperType_BlackMark"};
}

// Kz8's sensor-byte table (label 1, continuous 0, black mark 2) follows this order.
QStringList Kz8PaperTypes()
{
    return {"_PaperType_Label", "_PaperType_Receipt", "_PaperType_BlackMark"};
}
