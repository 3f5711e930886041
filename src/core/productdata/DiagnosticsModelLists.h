#pragma once

// The model names written into the Ethernet dialog and the advanced-settings
// panel. Members are product data and live in
// PlaceholderDiagnosticsModels.cpp.
struct DiagnosticsModelListsData {
    // The one label model with a separate Ethernet page, compared exactly
    // with the base model: the panel's Ethernet button and the Ethernet dialog.
    const char *EthernetModel;
};

extern const DiagnosticsModelListsData DiagnosticsModelLists;
