#pragma once

// The model lists written into the Ral2 key dialog: comma texts ",A,B,C,",
// read-only, one field per list. Members are product data and live in
// PlaceholderRal2Models.cpp; the number after each field is the number of
// distinct models it holds. "shown" lists are tested with the display name,
// "base" lists with the base model.
struct Ral2ModelListsData {
    const char *NoDrainModels;            // 4, shown: no input drain before reading and writing
    const char *Density0To3Models;        // 14, shown: density items 0..3
    const char *LanguageRowModels;        // 1, shown: density 1..4, printer-language row, no reset
                                          // after saving, access-point mask and gateway as 134, 133
    const char *Density0To15Models;       // 3, shown: density items 0..15
    const char *Speed2To6Models;          // 4, shown
    const char *Speed3To6Models;          // 1, shown
    const char *Speed3To8Models;          // 1, shown
    const char *Speed2To5Models;          // 2, shown: also the cover-close feed row
    const char *NoSpeedRowModels;         // 14, shown: speed items 2..4, speed row hidden
    const char *CommandSetRowModels;      // 13, shown: NoSpeedRowModels without the LanguageRowModels model
    const char *NoAntiStickRowModels;     // 18, shown: NoDrainModels and NoSpeedRowModels
    const char *ReprintRowModels;         // 1, shown
    const char *HeatFineTuneRowModels;    // 1, shown
    const char *WifiModels;               // 5, shown: the Wi-Fi page, page height 400
    const char *HotspotScanModels;        // 2, base: scan button and Wi-Fi firmware version
    const char *EthernetModels;           // 11, shown: the Ethernet page
    const char *EthernetMacModels;        // 6, shown: the Ethernet MAC address is written
    const char *PageHeight300Models;      // 5, shown
    const char *TwoPaperTypeModels;       // 5, base: paper type offers two items
    const char *AntiStickAlwaysModels;    // 3, base: anti-stick settable without the feature flag
    const char *BluetoothCodePageModels;  // 2, base: Bluetooth; code page without the capability
    const char *BluetoothModels;          // 3, base: Bluetooth
    const char *BluetoothShownModels;     // 2, shown: Bluetooth
    const char *NoCodePageModels;         // 5, base: no code-page row

    // The speed range of LoadSpeedRange.
    const char *SpeedFrom2Models;         // 31: minimum 2 (base model, then display name)
    const char *SpeedFrom3Models;         // 4, base: minimum 3
    const char *SpeedUpTo6Models;         // 26: maximum 6 (base model, then display name)
    const char *SpeedUpTo5Models;         // 10, shown: maximum 5
    const char *SpeedUpTo4Models;         // 5, shown: maximum 4
};

extern const Ral2ModelListsData Ral2ModelLists;
