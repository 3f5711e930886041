// PLACEHOLDER PRODUCT DATA
//
// The members of the Ral2 key dialog's own model lists are product data this
// program does not have. Every "Model-R1.." and "Model-R2.." name below is an
// invented placeholder. The data keeps what the program relies on: the number
// of distinct models of each list, the command-set list being the no-speed
// list without the language-row model, and the no-anti-stick list being the
// no-drain and no-speed lists together.
// Replace the data here, and only here, with the real product data.

#include "Ral2ModelLists.h"

const Ral2ModelListsData Ral2ModelLists = {
    .NoDrainModels = ",Model-R130,Model-R131,Model-R132,Model-R133,",
    .Density0To3Models = ",Model-R111,Model-R112,Model-R113,Model-R114,Model-R115,Model-R116,Model-R117,"
                         "Model-R118,Model-R119,Model-R120,Model-R121,Model-R122,Model-R123,Model-R124,",
    .LanguageRowModels = ",Model-R110,",
    .Density0To15Models = ",Model-R140,Model-R141,Model-R142,",
    .Speed2To6Models = ",Model-R143,Model-R144,Model-R145,Model-R146,",
    .Speed3To6Models = ",Model-R147,",
    .Speed3To8Models = ",Model-R148,",
    .Speed2To5Models = ",Model-R149,Model-R160,",
    .NoSpeedRowModels = ",Model-R110,Model-R111,Model-R112,Model-R113,Model-R114,Model-R115,Model-R116,"
                        "Model-R117,Model-R118,Model-R119,Model-R120,Model-R121,Model-R122,Model-R123,",
    .CommandSetRowModels = ",Model-R111,Model-R112,Model-R113,Model-R114,Model-R115,Model-R116,Model-R117,"
                           "Model-R118,Model-R119,Model-R120,Model-R121,Model-R122,Model-R123,",
    .NoAntiStickRowModels = ",Model-R130,Model-R131,Model-R132,Model-R133,Model-R110,Model-R111,Model-R112,"
                            "Model-R113,Model-R114,Model-R115,Model-R116,Model-R117,Model-R118,Model-R119,"
                            "Model-R120,Model-R121,Model-R122,Model-R123,",
    .ReprintRowModels = ",Model-R160,",
    .HeatFineTuneRowModels = ",Model-R160,",
    .WifiModels = ",Model-R110,Model-R160,Model-R161,Model-R162,Model-R163,",
    .HotspotScanModels = ",Model-R160,Model-R161,",
    .EthernetModels = ",Model-R160,Model-R161,Model-R162,Model-R163,Model-R164,Model-R165,Model-R166,"
                      "Model-R167,Model-R168,Model-R169,Model-R170,",
    .EthernetMacModels = ",Model-R160,Model-R164,Model-R165,Model-R166,Model-R167,Model-R168,",
    .PageHeight300Models = ",Model-R171,Model-R172,Model-R173,Model-R174,Model-R175,",
    .TwoPaperTypeModels = ",Model-R176,Model-R177,Model-R178,Model-R179,Model-R180,",
    .AntiStickAlwaysModels = ",Model-R181,Model-R182,Model-R183,",
    .BluetoothCodePageModels = ",Model-R184,Model-R185,",
    .BluetoothModels = ",Model-R186,Model-R187,Model-R188,",
    .BluetoothShownModels = ",Model-R189,Model-R190,",
    .NoCodePageModels = ",Model-R191,Model-R192,Model-R193,Model-R194,Model-R195,",

    .SpeedFrom2Models = ",Model-R201,Model-R202,Model-R203,Model-R204,Model-R205,Model-R206,Model-R207,"
                        "Model-R208,Model-R209,Model-R210,Model-R211,Model-R212,Model-R213,Model-R214,"
                        "Model-R215,Model-R216,Model-R217,Model-R218,Model-R219,Model-R220,Model-R221,"
                        "Model-R222,Model-R223,Model-R224,Model-R225,Model-R226,Model-R227,Model-R228,"
                        "Model-R229,Model-R230,Model-R231,",
    .SpeedFrom3Models = ",Model-R232,Model-R233,Model-R234,Model-R235,",
    .SpeedUpTo6Models = ",Model-R236,Model-R237,Model-R238,Model-R239,Model-R240,Model-R241,Model-R242,"
                        "Model-R243,Model-R244,Model-R245,Model-R246,Model-R247,Model-R248,Model-R249,"
                        "Model-R250,Model-R251,Model-R252,Model-R253,Model-R254,Model-R255,Model-R256,"
                        "Model-R257,Model-R258,Model-R259,Model-R260,Model-R261,",
    .SpeedUpTo5Models = ",Model-R262,Model-R263,Model-R264,Model-R265,Model-R266,Model-R267,Model-R268,"
                        "Model-R269,Model-R270,Model-R271,",
    .SpeedUpTo4Models = ",Model-R272,Model-R273,Model-R274,Model-R275,Model-R276,",
};
