#pragma once

// The model lists written into the printer-information dialog and the
// firmware hand-over: comma texts ",A,B,C,", read-only, one field per list.
// Members are product data and live in PlaceholderFirmwareModels.cpp; the
// number after each field is the number of distinct models it holds. The
// hand-over's nineteen models that open the over-the-air dialog at once are
// MainWindowModelLists.OtaModels.
struct FirmwareModelListsData {
    // Printer information.
    const char *InfoNoDateModels;         // 8: shown names without the production-date row
    const char *InfoMileageCaptionModels; // 2: shown names whose length caption is lblMilleageTotal
    const char *InfoVersionProbeModels;   // 4: shown names asking "version" for the generation; counter as text
    const char *InfoHeatCounterModels;    // 7: shown names reading get_counter heat as text
    const char *InfoHeatCounterIntModels; // 14: shown names reading get_counter heat as a number
    const char *InfoMeterCounterModels;   // 5: base names whose counter text is in millimetres
    const char *InfoPrinterVersionModels; // 6: base names reading printer_version
    const char *InfoSlowVersionModels;    // 1: shown name reading printer_version with a 200 ms wait

    // Firmware hand-over.
    const char *UpdateMethodQueryModel; // 1: shown name asked for its update method
    const char *DfuVidPidModels;        // 9: base or shown names decided by the USB identity
    const char *DfuOtaModels;           // 4: base or shown names updated over the air
};

extern const FirmwareModelListsData FirmwareModelLists;
