#pragma once

// The model lists written into the test-text dialogs: comma texts ",A,B,C,",
// read-only, one field per list. Members are product data and live in
// PlaceholderTestPrintModels.cpp; the number after each field is the number
// of distinct models it holds.
struct TestPrintModelListsData {
    // Label printers (T_frmPrintTextLabel and its CPCL variant).
    const char *LabelTextFont2Models;      // 14: base models printing with font "2"
    const char *LabelTextFont2ShownModels; // 1: shown name printing with font "2"
    const char *LabelTextFont9Models;      // 2: base models printing with font "9", 100 x 80 mm
    const char *WideLabelModels;           // 8: base models up to 108 mm wide
    const char *TallLabelModels;           // 6: base models 15 to 300 mm high
    const char *CpclCountryModels;         // 14, the font-2 models: shown names whose CPCL job sets the country

    // Receipt and mobile printers (T_frmPrintText).
    const char *PrintTextJolm1Models;    // 5: link-library names printing through a Jolm1 object
    const char *PrintTextCpclFeedModels; // 1: CPCL job and three feeds
    const char *PrintTextKeyModels;      // 16: key 312 (class 1) chooses the job
    const char *PrintTextPlainModels;    // 2: the text and three feeds
    const char *PrintTextZplKeyModels;   // 5: key 312 (the state object's class) chooses the job
};

extern const TestPrintModelListsData TestPrintModelLists;
