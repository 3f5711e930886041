#pragma once

// The model lists written into the text-variable dialogs: comma texts
// ",A,B,C,", read-only, one field per list. Members are product data and
// live in PlaceholderTextVarModels.cpp; the number after each field is the
// number of distinct models it holds. The built-in lists these dialogs share
// with others (a "tsc" answer kept, the DPL and EPL command sets, the model
// without Ethernet and serial settings) are fields of ModelLists.
struct TextVarModelListsData {
    // The Quv dialog, tested with the base model.
    const char *QuvNoBluetoothModels; // 2: no Bluetooth name or PIN
    const char *QuvRibbonModels;      // 3: the two above and one more: the print-type choice

    // The Jolm dialog, tested with the shown name unless said.
    const char *JolmZplPrefixModels;     // 3: the ZPL control-prefix page
    const char *JolmEdit1EditionModels;  // 2: the second column offset, in two editions
    const char *JolmEdit1Model;          // one model name, compared exactly: the same in every edition
    const char *JolmHeadTypeModels;      // 5: the head-type row, in one edition
    const char *JolmMacRowModels;        // 7: the Ethernet MAC row
    const char *JolmAntiStickModel;      // one base model, compared exactly: anti-stick without the capability
    const char *JolmAutoCommandSetModels; // 17: the command set "AUTO"
};

extern const TextVarModelListsData TextVarModelLists;
