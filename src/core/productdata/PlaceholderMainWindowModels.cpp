// PLACEHOLDER PRODUCT DATA
//
// The members of the main window's own model lists are product data this
// program does not have. Every "Model-L6.." and "Model-L8.."/"Model-L9.."
// name below is an invented placeholder, and so is every member choice where
// a catalogue name is used. The data keeps what the program relies on: the
// number of distinct models of each list, and the 49 models asked before
// front learning include the models of the front-learn command lists.
// Replace the data here, and only here, with the real product data.

#include "MainWindowModelLists.h"

const MainWindowModelListsData MainWindowModelLists = {
    // Function gating and the pre-check.
    .PaperLightLearnModels = ",Model-L801,Model-L802,Model-L803,Model-L804,Model-L805,Model-L806,Model-L807,"
        "Model-L808,Model-L809,Model-L810,",
    .NoSystemPageModels = ",Model-L811,Model-L812,Model-L813,Model-L814,",
    .ContinueLearnModels = ",Model-L815,Model-L816,Model-L817,Model-L818,Model-L819,Model-L820,Model-L821,"
        "Model-L822,Model-L823,Model-L824,Model-L825,Model-L826,Model-L827,Model-L828,Model-L829,Model-L830,",
    .LocatLearnModels = ",Model-L831,Model-L832,",
    .FrontLearnButtonModels = ",Model-L833,Model-L834,",
    .IpMessageModels = ",Model-L835,",
    .NoCommandTestModels = ",Model-L836,Model-L837,Model-L838,Model-L839,Model-L840,Model-L841,Model-L842,"
        "Model-L843,",
    .WifiFirmwareModels = ",Model-L844,Model-L845,Model-L846,",
    .OtaModels = ",Model-L847,Model-L848,Model-L849,Model-L850,Model-L851,Model-L852,Model-L853,Model-L854,"
        "Model-L855,Model-L856,Model-L857,Model-L858,Model-L859,Model-L860,Model-L861,Model-L862,Model-L863,"
        "Model-L864,Model-L865,",

    // Main-window commands.
    .SelfTestPageModels = ",Model-L866,Model-L867,Model-L868,Model-L869,Model-L870,Model-L871,Model-L872,"
        "Model-L873,Model-L874,Model-L875,Model-L876,Model-L877,Model-L878,",
    .FrontLearnAskModels = ",Model-L879,Model-L880,Model-L881,Model-L882,Model-L883,Model-L884,Model-L885,"
        "Model-L886,Model-L887,Model-L888,Model-L889,Model-L890,Model-L891,Model-L892,Model-L893,Model-L894,"
        "Model-L895,Model-L896,Model-L897,Model-L898,Model-L899,Model-L900,Model-L901,Model-L902,Model-L903,"
        "Model-L904,Model-L905,Model-L906,Model-L907,Model-L908,Model-L909,Model-L910,Model-L911,Model-L912,"
        "Model-L913,Model-L914,Model-L915,Model-L916,Model-L917,Model-L918,Model-L919,Model-L920,Model-L921,"
        "Model-L922,Model-L923,Model-L924,Model-L925,Model-L926,Model-L927,",
    .FrontLearnAskBaseModels = ",Model-L928,Model-L929,",
    .FrontAdShownModels = ",Model-L879,",
    .FrontSnsLearnModels = ",Model-L880,Model-L881,Model-L882,Model-L883,Model-L884,Model-L885,Model-L886,"
        "Model-L887,Model-L888,Model-L889,Model-L890,Model-L891,Model-L892,Model-L893,",
    .FrontLearnVidPidModels = ",Model-L894,Model-L895,Model-L896,Model-L897,Model-L898,Model-L899,Model-L900,"
        "Model-L901,Model-L902,Model-L903,",
    .FrontAdModels = ",Model-L904,Model-L905,Model-L906,Model-L907,",
    .FrontLearnDoModels = ",Model-L908,Model-L909,Model-L910,Model-L911,",
    .FactoryDefaultModels = ",Model-L930,",
    .PrintTextKey312Models = ",Model-L931,Model-L932,Model-L933,Model-L934,Model-L935,Model-L936,Model-L937,"
        "Model-L938,Model-L939,Model-L940,Model-L941,Model-L942,Model-L943,",
    .PrintTextKey206Models = ",Model-L944,",
    .PrintTextRal2btModels = ",Model-L945,Model-L946,Model-L947,Model-L948,Model-L949,Model-L950,Model-L951,"
        "Model-L952,Model-L953,Model-L954,Model-L955,Model-L956,Model-L957,Model-L958,Model-L959,",

    // Parameter-dialog chooser and the command console.
    .Ral2DialogModelsA = ",Model-L601,Model-L602,",
    .Ral2DialogModelsB = ",Model-L603,Model-L604,Model-L605,Model-L606,Model-L607,",
    .Fu9DialogModels = ",Model-L608,Model-L609,Model-L610,",
    .Fu9DialogModel = ",Model-L611,",
    .Wob4DialogModel = ",Model-L612,",
    .Dov3EDialogModels = ",Dov3E,Dov3EC,Model-L613,",
    .JolmDialogShownModels = ",Model-L614,Model-L615,",
    .ConsoleJolm1Names = ",Model-L616,Model-L617,Model-L618,Model-L619,Model-L620,",
    .ConsoleJolm3Name = ",Model-L621,",
    .ConsoleRal2Names = ",Model-L622,Model-L623,Model-L624,Model-L625,Model-L626,Model-L627,Model-L628,"
        "Model-L629,Model-L630,",
    .ConsoleMib5Name = ",Model-L631,",
};
