#pragma once

// The model lists written into the over-the-air update dialog: comma texts
// ",A,B,C,", read-only, tested against the base model name. Members are
// product data and live in PlaceholderOtaModels.cpp; the number after each
// field is the number of distinct models it holds.
struct OtaModelListsData {
    const char *OtaWifiModels;     // 3: enter update mode by wifi_enter_ota when the WiFi module is updated
    const char *OtaLongWaitModels; // 2: wait 10 s instead of 5 s after the update-mode bytes
    const char *OtaNoModeModels;   // 15: need no update-mode command
};

extern const OtaModelListsData OtaModelLists;
