/*
 * Describes the Ethernet keys as read and write rows for TextVarExchange, and wraps the prepare,
 * read and write steps that the dialog calls.
 */
#include "FormNetSettings.h"

#include "CommandChannel.h"
#include "DiagnosticsModelLists.h"
#include "PrinterCmd.h"
#include "TextVarRows.h"
#include "TextVarValues.h"

namespace {
const TextVarReadRow AddressReadRows[] = {
    {PrinterCMD::EthIp, "txtIP", ReadForm::Address, RowWhen::NetSerial},
    {PrinterCMD::EthMask, "txtSubnet", ReadForm::Address, RowWhen::NetSerial},
    {PrinterCMD::EthGateway, "txtGateway", ReadForm::Address, RowWhen::NetSerial},
};

// The IP address is written only while DHCP is off; DHCP, mask and gateway go out whenever the
// network flag is set.
const TextVarWriteRow WriteRows[] = {
    {PrinterCMD::EthDhcp, "cmbDHCP", WriteForm::Word, RowWhen::NetSerial, &TextVarWords::Dhcp},
    {PrinterCMD::EthIp, "txtIP", WriteForm::Address, RowWhen::DhcpOff},
    {PrinterCMD::EthMask, "txtSubnet", WriteForm::Address, RowWhen::NetSerial},
    {PrinterCMD::EthGateway, "txtGateway", WriteForm::Address, RowWhen::NetSerial},
};

// No command-set or density rules: the rows above use none.
const TextVarRules NoRules{};
} // namespace

bool IsEthernetModel(const QString &baseModel)
{
    return baseModel == QLatin1String(DiagnosticsModelLists.EthernetModel);
}

void PrepareEthernetModel(TextVarModel &model, bool ethernetModel)
{
    model.flags = TextVarFlags{};
    model.flags.bluetooth = false;
    model.flags.ribbon = false;
    model.flags.netSerial = ethernetModel; // the four exchange flags
    model.SetItems("cmbDHCP", {"ON", "OFF"});
    for (const QString &octet : AddressEditNames()) {
        model.AddEdit(octet, OctetEdit);
        model.SetText(octet, QString());
    }
    model.DhcpChanged();
}

// Returns false with no exchange when the network flag is off. DHCP is read first and DhcpChanged
// is applied before the address rows are read. The result tells only whether the DHCP reply is one
// of the known words; the address reads do not affect it.
bool ReadEthernetSettings(TextVarModel &model)
{
    if (!model.flags.netSerial)
        return false;
    QString dhcp;
    CmdGetValPainting(PrinterCMD::EthDhcp, dhcp);
    model.Select("cmbDHCP", TextVarWords::Dhcp.IndexOf(dhcp));
    model.DhcpChanged();
    TextVarExchange exchange(model, NoRules);
    exchange.Read(AddressReadRows);
    return TextVarWords::Dhcp.words.contains(dhcp);
}

void WriteEthernetSettings(TextVarModel &model)
{
    TextVarExchange exchange(model, NoRules);
    exchange.Write(WriteRows);
}
