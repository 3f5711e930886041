// PLACEHOLDER PRODUCT DATA
//
// The members of the text-variable dialogs' own model lists are product data
// this program does not have. Every "Model-Q1.." and "Model-J1.." name below
// is an invented placeholder. The data keeps what the program relies on: the
// number of distinct models of each list, and the ribbon list holding the two
// models without Bluetooth.
// Replace the data here, and only here, with the real product data.

#include "TextVarModelLists.h"

const TextVarModelListsData TextVarModelLists = {
    .QuvNoBluetoothModels = ",Model-Q101,Model-Q102,",
    .QuvRibbonModels = ",Model-Q101,Model-Q102,Model-Q103,",

    .JolmZplPrefixModels = ",Model-J101,Model-J102,Model-J103,",
    .JolmEdit1EditionModels = ",Model-J104,Model-J105,",
    .JolmEdit1Model = "Model-J106",
    .JolmHeadTypeModels = ",Model-J107,Model-J108,Model-J109,Model-J110,Model-J111,",
    .JolmMacRowModels = ",Model-J112,Model-J113,Model-J114,Model-J115,Model-J116,Model-J117,Model-J118,",
    .JolmAntiStickModel = "Model-J119",
    .JolmAutoCommandSetModels = ",Model-J120,Model-J121,Model-J122,Model-J123,Model-J124,Model-J125,Model-J126,"
                                "Model-J127,Model-J128,Model-J129,Model-J130,Model-J131,Model-J132,Model-J133,"
                                "Model-J134,Model-J135,Model-J136,",
};
