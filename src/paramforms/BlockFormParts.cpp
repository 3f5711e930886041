#include "BlockFormParts.h"

#include <QByteArray>
#include <QHash>

namespace {
// The label of a control: "cmbDensity" -> "lblDensity". Kept for the whole
// run, since the descriptions hold plain pointers.
const char *labelOf(const char *control)
{
    static QHash<QByteArray, QByteArray> labels;
    QByteArray &label = labels[control];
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
    return FramedGroup("gpbEthernetSetting", column,
                       {ListRow("cmbDHCP"),
                        {RowKind::Octets, "lblIPAddress", "txtIP"},
                        {RowKind::Octets, "lblSubnet", "txtSubnet"},
                        {RowKind::Octets, "lblDefautGateway", "txtGateway"}});
}

FormGroup BluetoothGroup(int column)
{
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

FormRow LengthRow(const char *edit, const char *unit)
{
    return {RowKind::Edit, labelOf(edit), edit, nullptr, unit};
}

FormRow AntiStickRow()
{
    return {RowKind::Edit, "lblStopPrint1", "txtStopPrint", "lblStopPrint2"};
}

QStringList LabelPaperTypes()
{
    return {"_PaperType_Receipt", "_PaperType_Label", "_PaperType_BlackMark"};
}

QStringList Kz8PaperTypes()
{
    return {"_PaperType_Label", "_PaperType_Receipt", "_PaperType_BlackMark"};
}
