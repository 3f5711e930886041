#pragma once

// The model lists of the printers that can emulate another printer language
// (TSPL, ZPL or DPL): comma texts ",A,B,C,", read-only. Members are product
// data and live in PlaceholderEmulationModels.cpp. A model matches when
// "," + model + "," occurs; each list holds two empty entries, so the empty
// model name matches too.
struct EmulationModelListsData {
    const char *EmulationModelList;      // 15 models and two empty entries
    const char *EmulationModelListZpl;   // the same and 2 further models (ZPL)
    const char *EmulationModelListShort; // the first list without 4 of its models (TSPL templates)
};

extern const EmulationModelListsData EmulationModelLists;
