#pragma once

// The literal model lists of the option lists: comma texts ",A,B,C,", read
// with the trailing-comma test ("model," occurs) unless said. Members are
// product data (PlaceholderOptionListModels.cpp); the number after each field
// is the number of models it holds.
struct OptionListModelsData {
    // Print-speed range.
    const char *SpeedUpTo3Models; // 3
    const char *SpeedUpTo4Models; // 2
    const char *SpeedUpTo6Models; // 26
    const char *SpeedForced4Model; // one model name, compared exactly

    // Printable paper width.
    const char *PaperWidth48Models;         // 13
    const char *PaperWidth72Models;         // 1
    const char *PaperWidth56AppendedModels; // 3, appended to [ParameterSet] PaperWidth56
    const char *PaperWidth80AppendedModels; // 3, appended to [ParameterSet] PaperWidth80

    // Code-page items of the mobile printers, tested on the shown model name
    // with the standard test (",model," occurs).
    const char *CodePageTableAModels; // 1
    const char *CodePageTableBModels; // 4
};

extern const OptionListModelsData OptionListModels;
