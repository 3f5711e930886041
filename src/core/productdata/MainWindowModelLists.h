#pragma once

// The model lists written into the main window's functions, beside the
// compiled-in lists of ModelLists: comma texts ",A,B,C,", read-only, one
// field per list. Members are product data and live in
// PlaceholderMainWindowModels.cpp; the number after each field is the number
// of distinct models it holds. A list of one model is tested like any other
// list (the comma test), which is the same as comparing the name.
struct MainWindowModelListsData {
    // Function gating and the pre-check.
    const char *PaperLightLearnModels;  // 10: the two paper-sensor learn buttons
    const char *NoSystemPageModels;     // 4: no system page button
    const char *ContinueLearnModels;    // 16: continue learn; start learn sends locat_learn with 02
    const char *LocatLearnModels;       // 2: continue learn; start learn sends locat_learn alone
    const char *FrontLearnButtonModels; // 2: the front-learn button
    const char *IpMessageModels;        // 1: the network model with the read-IP buttons
    const char *NoCommandTestModels;    // 8: shown names without console and without USB check
    const char *WifiFirmwareModels;     // 3: the Wi-Fi module update button
    const char *OtaModels;              // 19: shown names keeping the firmware button on a serial port

    // Main-window commands.
    const char *SelfTestPageModels;      // 13: shown names whose configuration page is SELFTEST
    const char *FrontLearnAskModels;     // 49: base or shown names asked before front learning
    const char *FrontLearnAskBaseModels; // 2: base models asked before front learning
    const char *FrontAdShownModels;      // 1: shown name reading front_ad
    const char *FrontSnsLearnModels;     // 14: shown names sent front_sns_learn
    const char *FrontLearnVidPidModels;  // 10: base or shown names decided by the USB identity
    const char *FrontAdModels;           // 4: base models reading front_ad
    const char *FrontLearnDoModels;      // 4: base models sent front_learn
    const char *FactoryDefaultModels;    // 1: factory reset by do "factory_default"
    const char *PrintTextKey312Models;   // 13: shown names asking key 312 for the print-text dialog
    const char *PrintTextKey206Models;   // 1: shown name asking key 206 for the print-text dialog
    const char *PrintTextRal2btModels;   // 15: base models with the CPCL/Ral2 print-text dialog

    // Parameter-dialog chooser and the command console.
    const char *Ral2DialogModelsA;     // 2
    const char *Ral2DialogModelsB;     // 5
    const char *Fu9DialogModels;       // 3
    const char *Fu9DialogModel;        // 1
    const char *Wob4DialogModel;       // 1
    const char *Dov3EDialogModels;     // 3
    const char *JolmDialogShownModels; // 2: shown names
    const char *ConsoleJolm1Names;     // 5: link-library names re-created as Jolm1 after the console
    const char *ConsoleJolm3Name;      // 1: ... as Jolm3
    const char *ConsoleRal2Names;      // 9: ... as Ral2
    const char *ConsoleMib5Name;       // 1: ... as Mib5
};

extern const MainWindowModelListsData MainWindowModelLists;
