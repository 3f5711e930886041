#pragma once

// The model lists compiled into the program. Each is a comma text ",A,B,C,"
// (the empty list is ","), read-only, found by its own field. Members are
// product data and live in PlaceholderProductData.cpp; the number after each
// field is the number of distinct models it holds. Where several identical
// lists serve one role, one field serves them all.
struct ModelListsData {
    // Feature-set identification rows: one list per row, each holding the
    // class's own model.
    const char *RowsCxoGril2A, *RowsCxoGril2B;     // Cxo-Gril2
    const char *RowsBon4A, *RowsBon4B;             // Bon4
    const char *RowsVyraRal5BTA, *RowsVyraRal5BTB; // Vyra-Ral5BT
    const char *RowsKorrinYul8A, *RowsKorrinYul8B; // Korrin Yul8
    const char *RowsYul8BTA, *RowsYul8BTB;         // Yul8BT
    const char *RowsBon4BTA, *RowsBon4BTB;         // Bon4BT
    const char *RowsVyraRal5A, *RowsVyraRal5B;     // Vyra-Ral5
    const char *RowsTew2A, *RowsTew2B;             // Tew2
    const char *RowsNok7A, *RowsNok7B;             // Nok7
    const char *Nok7VidPidShowModels;              // Nok7
    const char *Nok7TypedListA, *Nok7TypedListB;   // Nok7

    // Firmware-kind flags of the feature sets.
    const char *FirmwareKindModels;    // 17
    const char *Kind2EnabledModels;    // 17
    const char *Kind99Models;          // 1: Korrin Yul8
    const char *Kind1CaptionModels;    // 15
    const char *Kind2CaptionV2Models;  // 14
    const char *Kind2CaptionV4Models;  // 1: Korrin Yul8
    const char *SelectFirstKindModels; // 2: Lom6, Nok7

    // Model resolution by USB identity.
    const char *UsbCheckModels;   // 25
    const char *Pexo3Models;      // 1
    const char *Ral5FamilyModels; // 7
    const char *Yul8Models;       // 1
    const char *TypedCheckModels; // 1

    // Feature flags of the selected printer.
    const char *ProtocolTypeChoiceModels;    // 5
    const char *PrintTextQueryModels;        // 10
    const char *PrintTextAnswerKind1Models;  // 5
    const char *PrintTextAnswerKind2Models;  // 4
    const char *PrintTextAnswerKind3Models;  // 1
    const char *PrintTextQueryOnModels;      // 10
    const char *PrintTextCheckModels;        // 10
    const char *PrintTextRepeatModels;       // 5
    const char *AntiStickModels;             // 62
    const char *ModelDefaultsVariant2Models; // 0
    const char *ModelDefaultsVariant1Models; // 1
    const char *FrontLearnModels;            // 7
    const char *Ral2SettingModels;           // 34

    // Program state object: models that take the second of two common words,
    // and the mobile models whose basic information is read only once their
    // USB identity fits (a literal list with an empty item at its end).
    const char *SecondCommonWordModels; // 4
    const char *ReadPrtBasicInfoModels; // 6

    // Mobile feature lists: five compiled-in models, six single model names,
    // and the lists the edition Mobile_FOSK has and expects.
    const char *MobileCompiledModels; // 5
    const char *MobileSingleModels;   // 6
    const char *FoskPrintTextModels;  // 15
    const char *FoskArabicModels;     // 2
    const char *FoskImageModels;      // 2
    const char *FoskDruf2Models;      // 2
    const char *FoskDruf3Models;      // 1

    // Option lists: print-speed range up to 4, release paper up to 255, and
    // the model lists C, D and F of the code-page tables.
    const char *SpeedRange4Models;     // 0
    const char *ReleasePaper255Models; // 2
    const char *CodePageModelsC;       // 5
    const char *CodePageModelsD;       // 14
    const char *CodePageModelsF;       // 4

    // Main window.
    const char *KeepOwnNameModels;            // 2: Cxo-Gril2, Cxo-Gril1
    const char *BaseIsShownModels;            // 1: a customer model that is its own base model
    const char *CommandTestModels;            // 24
    const char *NoPrintTextModels;            // 26
    const char *PrintTextForm1ExcludedModels; // 6
    const char *FrontLearnCommandModels;      // 2
    // Appended to [ParameterSet] lists when the main window loads them.
    const char *MibParamSetExtraModels;       // 4: Mib_ParameterSetting
    const char *Ips3ExtraModels;              // 8: IPS3
    const char *NoStartLearnExtraModels;      // 6: NIsbtnStartLearn
    const char *VersionLength4ExtraModels;    // 5: VersionLength4
    const char *PrintOtherCmdExtraModels;     // 4: ModelPrintOtherCMD
    const char *DfuWithoutCmdExtraModels;     // 4: DFUWithoutCMD

    // Parameter dialogs.
    const char *SpeedByDisplayNameModels;  // 1: Bon4BT (speed list by display name)
    const char *TscStaysTscModels;         // 6: their "tsc" answer is not turned into "tspl"
    const char *DplLanguageModels;         // 1: get the "DPL" printer language
    const char *NoEplModels;               // 1: never get "EPL"
    const char *Dov3EModels;               // 2: Dov3E, Dov3EC (key dialog)
    const char *Ral5CModels;               // 1: Ral5C
    const char *JolmNoNetSerialModels;     // 1: Jolm dialog without Ethernet and serial groups
    const char *NoReprintAfterErrorModels; // 1: Korrin Yul8
    const char *NoReprintNoticeModels;     // 1: Korrin Yul8

    // Tests and diagnostics.
    const char *RfidCpclModels;              // 1
    const char *ProduceTimeRawModels;        // 8
    const char *PrintTextCpclExcludedModels; // 8
    const char *PrintTextHeightModels;       // 4
    const char *PrintTextRowModels;          // 4
    const char *PrintTextRowHeightModels;    // 4

    // File and font transfers.
    const char *FileManagerTemplateModels; // 1: the file manager offers templates and auto-templates
};

extern const ModelListsData ModelLists;
