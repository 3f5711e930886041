// PLACEHOLDER PRODUCT DATA
//
// The name of the label model with a separate Ethernet page is product data
// this program does not have. "Model-E101" is an invented placeholder.
// Replace the data here, and only here, with the real product data.

#include "DiagnosticsModelLists.h"

const DiagnosticsModelListsData DiagnosticsModelLists = {
    .EthernetModel = "Model-E101",
};
