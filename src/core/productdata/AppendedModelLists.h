#pragma once

#include <span>

// A [ParameterSet] key of a model-type INI with the models compiled in for it.
// Reading the key appends these models to the value read from the file.
struct AppendedModelList {
    const char *Key;
    const char *Models; // comma text; "," for none
};

extern const std::span<const AppendedModelList> LabelAppendedModelLists;  // PrinterTypeList_Label.ini
extern const std::span<const AppendedModelList> MobileAppendedModelLists; // PrinterTypeList_Mobile.ini
