#pragma once

#include "TextVarModel.h"

#include <QString>
#include <QStringList>


// The Ethernet settings of the Ethernet model as printer variables, without
// widgets: DHCP ("on" / "off"), IP address, subnet mask and gateway, read
// and written on the text command channel with the text-variable kit.

// Whether the base model is the one label model with a separate Ethernet page.
bool IsEthernetModel(const QString &baseModel);

// The combo's items ("ON", "OFF"), the twelve address edits and whether the
// four variables are exchanged at all (only for the Ethernet model).
void PrepareEthernetModel(TextVarModel &model, bool ethernetModel);

// Reads the four variables on the open port, filling the model. True when
// the read is complete: the printer named its DHCP setting ("on" or "off"),
// so the combo shows what the printer has, not a default.
bool ReadEthernetSettings(TextVarModel &model);

// Writes on the open port: DHCP always, the IP address only with DHCP "OFF",
// the mask and the gateway whatever the DHCP choice; an address with a blank
// octet is not sent, and the rest still is.
void WriteEthernetSettings(TextVarModel &model);
