// PLACEHOLDER PRODUCT DATA
//
// The member names of the model lists and of the customer editions' model
// lists, rename maps and protocol lists are product data this program does
// not have. Every "Model-..." name below is an invented placeholder; so is
// every member choice, even where a real catalogue name is used. What the
// data does keep is every rule the program relies on: the number of distinct
// models in each list, which lists share one set of models, which models must
// stand in which lists, and the number and kind of each edition's entries.
// Replace the data here, and only here, with the real product data.

#include "AppendedModelLists.h"
#include "EditionProducts.h"
#include "ModelLists.h"

// ---------------------------------------------------------------------------
// Compiled-in model lists
// ---------------------------------------------------------------------------

namespace {
// Sets of models that several model-type INI keys share.
// The file and font managers' buttons (set K) hold Model-L401, a model of
// every emulation list and the file manager's template model, so the
// templates and each emulated language are reached by a shipped model.
constexpr const char *SetJ = ",Jolm1,Jolm3,Quv1,Vesk2,Model-L401,Model-L501,Model-L502,Model-L503,Model-L504,Model-L505,"
                               "Model-L506,Model-L507,Model-L508,Model-L509,Model-L510,Model-L511,Model-L512,Model-L513,";
// Holds the same names in the same order as SetJ except Vesk2, so SetJ has 18 names and SetK 17.
// The keys x1 and IsbtnDLF point here, so Vesk2 stays off those two keys while every SetJ key
// carries it. Both sets are spelled out in full; a model added to one must be typed into the other
// by hand if both groups are to have it.
constexpr const char *SetK = ",Jolm1,Jolm3,Quv1,Model-L401,Model-L501,Model-L502,Model-L503,Model-L504,Model-L505,"
                               "Model-L506,Model-L507,Model-L508,Model-L509,Model-L510,Model-L511,Model-L512,Model-L513,";
// The Ral2 key dialog's models: the parameter-dialog chooser tests this set
// first, so it holds no model that another dialog is made for (Mib5, Sak3,
// Quv1, Vesk2 ...).
constexpr const char *SetR = ",Ral2,Ral2BT,Yul8(8E2B5D0C4A7F19E36B0D2C5A9F418E73),Yul8BT(01)(3C9A71E05B2D84F6A1C0E97D42B58F16),"
                               "Lom6,Lom6BT,Tew2,Bon4,Bon4BT,Nok7,Nok7(01),Yul8,Yul8(01),Yul8BT,Trem4,Qasp7,Cxo-Gril1,Cxo-Gril2,"
                               "Vyra-Ral5,Vyra-Ral5BT,Korrin Yul8,Kel5,Kel9,Model-L117,Model-L101BT,Model-L102(02),"
                               "Model-L103(Z),Model-L101,Model-L102,Model-L103,Model-L104,Model-L105,Model-L106,Model-L107,"
                               "Model-L108,Model-L109,Model-L110,Model-L111,Model-L112,Model-L113,Model-L114,Model-L115,"
                               "Model-L116,";
// Used by four rows: btnPrintText_DoType1, FTN_PrintText_Type1, FTN_GetProduceDate_Type1 and
// FTN_PrintText_GetPaperMode. It holds 32 names, among them Mib5, Sak3, Quv1 and Vesk2, which SetR
// leaves out, and neither Ral2 nor Ral2BT. Nok7(01) is listed without plain Nok7: a suffixed name
// is a separate entry, so each variant must be listed in its own right.
constexpr const char *SetP = ",Nok7(01),Yul8,Yul8(01),Yul8BT,Trem4,Qasp7,Cxo-Gril1,Cxo-Gril2,Vyra-Ral5,Vyra-Ral5BT,Korrin Yul8,"
                               "Kel5,Kel9,Mib5,Sak3,Quv1,Vesk2,Yul8(8E2B5D0C4A7F19E36B0D2C5A9F418E73),"
                               "Yul8BT(01)(3C9A71E05B2D84F6A1C0E97D42B58F16),Model-L101,Model-L102,Model-L103,Model-L104,"
                               "Model-L105,Model-L106,Model-L107,Model-L108,Model-L109,Model-L110,Model-L111,Model-L112,"
                               "Model-L113,";
// Holds 16 names: the five catalogue names, Model-M201 to Model-M208 and Model-M601 to Model-M603.
// "Pexo 3" contains a space, so only the commas split entries and the space belongs to the name.
// The Dov3E_DFU and Mowk2V_ParameterSetting rows point here.
constexpr const char *SetM = ",Dov3E,Dov3EC,Orvy-Mowk2,Orvy-Mowk2Q,Pexo 3,Model-M201,Model-M202,Model-M203,Model-M204,"
                               "Model-M205,Model-M206,Model-M207,Model-M208,Model-M601,Model-M602,Model-M603,";
// Repeats SetM name for name and adds one entry at the end, which makes 17. That entry is its own
// string, distinct from plain Orvy-Mowk2Q, which also stays in the list. SetN is written out
// again, not built from SetM, so a change to SetM must be copied here. NIsbtnSetCodepage and
// FontPacket1024B use it.
constexpr const char *SetN = ",Dov3E,Dov3EC,Orvy-Mowk2,Orvy-Mowk2Q,Pexo 3,Model-M201,Model-M202,Model-M203,Model-M204,"
                               "Model-M205,Model-M206,Model-M207,Model-M208,Model-M601,Model-M602,Model-M603,"
                               "Orvy-Mowk2Q__MachineCode2_5A1E9C03D7B42F68E1A5C9D0B3F7246E,";
} // namespace

// Built with designated initializers, which C++ requires in the member order of ModelListsData, so
// a new field goes at its declared place. Several lists agree: each Rows A/B pair holds the same
// single model. Kind2EnabledModels equals FirmwareKindModels (17 names). Kind1CaptionModels is
// that list minus Korrin Yul8 and Model-L102, and Kind2CaptionV2Models also drops Nok7, leaving
// 14. The three PrintTextAnswerKind lists split the ten PrintTextQueryModels names 5, 4 and 1, and
// PrintTextRepeatModels equals the first group. Ral5FamilyModels matches the Ral5_ParameterSetting
// row below.
const ModelListsData ModelLists = {
    .RowsCxoGril2A = ",Cxo-Gril2,",
    .RowsCxoGril2B = ",Cxo-Gril2,",
    .RowsBon4A = ",Bon4,",
    .RowsBon4B = ",Bon4,",
    .RowsVyraRal5BTA = ",Vyra-Ral5BT,",
    .RowsVyraRal5BTB = ",Vyra-Ral5BT,",
    .RowsKorrinYul8A = ",Korrin Yul8,",
    .RowsKorrinYul8B = ",Korrin Yul8,",
    .RowsYul8BTA = ",Yul8BT,",
    .RowsYul8BTB = ",Yul8BT,",
    .RowsBon4BTA = ",Bon4BT,",
    .RowsBon4BTB = ",Bon4BT,",
    .RowsVyraRal5A = ",Vyra-Ral5,",
    .RowsVyraRal5B = ",Vyra-Ral5,",
    .RowsTew2A = ",Tew2,",
    .RowsTew2B = ",Tew2,",
    .RowsNok7A = ",Nok7,",
    .RowsNok7B = ",Nok7,",
    .Nok7VidPidShowModels = ",Nok7,",
    .Nok7TypedListA = ",Nok7,",
    .Nok7TypedListB = ",Nok7,",
    .FirmwareKindModels = ",Nok7,Tew2,Lom6,Vyra-Ral5,Vyra-Ral5BT,Yul8,Korrin Yul8,Bon4BT,Yul8BT,Bon4,Cxo-Gril2,Cxo-Gril1,"
                          "Lom6BT,Ral5,Ral5BT,Model-L101,Model-L102,",
    .Kind2EnabledModels = ",Nok7,Tew2,Lom6,Vyra-Ral5,Vyra-Ral5BT,Yul8,Korrin Yul8,Bon4BT,Yul8BT,Bon4,Cxo-Gril2,Cxo-Gril1,"
                          "Lom6BT,Ral5,Ral5BT,Model-L101,Model-L102,",
    .Kind99Models = ",Korrin Yul8,",
    .Kind1CaptionModels = ",Nok7,Tew2,Lom6,Vyra-Ral5,Vyra-Ral5BT,Yul8,Bon4BT,Yul8BT,Bon4,Cxo-Gril2,Cxo-Gril1,Lom6BT,Ral5,"
                          "Ral5BT,Model-L101,",
    .Kind2CaptionV2Models = ",Tew2,Lom6,Vyra-Ral5,Vyra-Ral5BT,Yul8,Bon4BT,Yul8BT,Bon4,Cxo-Gril2,Cxo-Gril1,Lom6BT,Ral5,Ral5BT,"
                            "Model-L101,",
    .Kind2CaptionV4Models = ",Korrin Yul8,",
    .SelectFirstKindModels = ",Lom6,Nok7,",
    .UsbCheckModels = ",Pexo 3,Ral5,Ral5BT,Ral5C,Model-L104,Model-L105,Model-L106,Model-L107,Yul8,Cxo-Gril1,Cxo-Gril2,"
                      "Bon4,Vyra-Ral5BT,Korrin Yul8,Yul8BT,Bon4BT,Vyra-Ral5,Tew2,Nok7,"
                      "Yul8(8E2B5D0C4A7F19E36B0D2C5A9F418E73),Yul8BT(01)(3C9A71E05B2D84F6A1C0E97D42B58F16),Nok7(01),"
                      "Yul8(01),Model-M209,Model-M210,",
    .Pexo3Models = ",Pexo 3,",
    .Ral5FamilyModels = ",Ral5,Ral5BT,Ral5C,Model-L104,Model-L105,Model-L106,Model-L107,",
    .Yul8Models = ",Yul8,",
    .TypedCheckModels = ",Nok7,",
    .ProtocolTypeChoiceModels = ",Orvy-Mowk2,Orvy-Mowk2Q,Pexo 3,Dov3E,Dov3EC,",
    .PrintTextQueryModels = ",Model-M201,Model-M202,Model-M203,Model-M204,Model-M205,Model-M206,Model-M207,Model-M208,"
                            "Model-M601,Model-M602,",
    .PrintTextAnswerKind1Models = ",Model-M201,Model-M202,Model-M203,Model-M204,Model-M205,",
    .PrintTextAnswerKind2Models = ",Model-M206,Model-M207,Model-M208,Model-M601,",
    .PrintTextAnswerKind3Models = ",Model-M602,",
    .PrintTextQueryOnModels = ",Model-M201,Model-M202,Model-M203,Model-M204,Model-M205,Model-M206,Model-M207,Model-M208,"
                              "Model-M601,Model-M602,",
    .PrintTextCheckModels = ",Model-M201,Model-M202,Model-M203,Model-M204,Model-M205,Model-M206,Model-M207,Model-M208,"
                            "Model-M601,Model-M602,",
    .PrintTextRepeatModels = ",Model-M201,Model-M202,Model-M203,Model-M204,Model-M205,",
    .AntiStickModels = ",Yul8(8E2B5D0C4A7F19E36B0D2C5A9F418E73),Yul8(01),Ral2,Ral2BT,Dov3E,Dov3EC,Ral5,Ral5BT,Ral5C,Dov3,"
                       "Jolm1,Jolm3,Lom6,Lom6BT,Tew2,Bon4,Bon4BT,Nok7,Nok7(01),Yul8,Yul8BT,Trem4,Qasp7,Cxo-Gril1,"
                       "Cxo-Gril2,Vyra-Ral5,Vyra-Ral5BT,Kel5,Kel9,Mib5,Sak3,Quv1,Vesk2,"
                       "Yul8BT(01)(3C9A71E05B2D84F6A1C0E97D42B58F16),Model-L101,Model-L102,Model-L103,Model-L104,"
                       "Model-L105,Model-L106,Model-L107,Model-L108,Model-L109,Model-L110,Model-L111,Model-L112,"
                       "Model-L113,Model-L114,Model-L115,Model-L116,Model-L117,Model-L118,Model-L101BT,Model-L102(02),"
                       "Model-L103(Z),Model-L501,Model-L502,Model-L503,Model-L504,Model-L505,Model-L506,Model-L507,",
    .ModelDefaultsVariant2Models = ",",
    .ModelDefaultsVariant1Models = ",Model-M202,",
    .FrontLearnModels = ",Yul8,Yul8(8E2B5D0C4A7F19E36B0D2C5A9F418E73),Model-L101,Model-L102,Model-L103,Model-L104,"
                        "Model-L105,",
    .Ral2SettingModels = ",Ral2,Ral2BT,Yul8(8E2B5D0C4A7F19E36B0D2C5A9F418E73),Yul8BT(01)(3C9A71E05B2D84F6A1C0E97D42B58F16),"
                         "Model-L101,Model-L102,Model-L103,Model-L104,Model-L105,Model-L106,Model-L107,Model-L108,"
                         "Model-L109,Model-L110,Model-L111,Model-L112,Model-L113,Model-L114,Model-L115,Model-L116,"
                         "Model-L117,Model-L118,Model-L101BT,Model-L102(02),Model-L103(Z),Model-L501,Model-L502,"
                         "Model-L503,Model-L504,Model-L505,Model-L506,Model-L507,Model-L508,Model-L509,",
    .SecondCommonWordModels = ",Model-M205,Model-M206,Model-M207,Model-M208,",
    .ReadPrtBasicInfoModels = ",Orvy-Mowk2,Orvy-Mowk2Q,Pexo 3,Dov3E,Dov3EC,Model-M201,,",
    .MobileCompiledModels = ",Orvy-Mowk2,Orvy-Mowk2Q,Pexo 3,Model-M207,Model-M208,",
    .MobileSingleModels = ",Ral2R,Dov3E,Dov3EC,Orvy-Mowk2,Orvy-Mowk2Q,Pexo 3,",
    .FoskPrintTextModels = ",Model-C0101,Model-C0102,Model-C0103,Model-C0104,Model-C0105,Model-C0106,Model-C0107,"
                           "Model-C0108,Model-C0109,Model-C0110,Model-C0111,Model-C0112,Model-C0113,Model-C0114,"
                           "Model-C0115,",
    .FoskArabicModels = ",Model-C0101,Model-C0102,",
    .FoskImageModels = ",Model-C0101,Model-C0102,",
    .FoskDruf2Models = ",Model-C0101,Model-C0102,",
    .FoskDruf3Models = ",Model-C0102,",
    .SpeedRange4Models = ",",
    .ReleasePaper255Models = ",Model-L108,Model-L109,",
    .CodePageModelsC = ",Model-M207,Model-M208,Model-M601,Model-M602,Model-M603,",
    .CodePageModelsD = ",Model-M604,Model-M605,Model-M606,Model-M607,Model-M608,Model-M609,Model-M610,Model-M611,"
                       "Model-M612,Model-M613,Model-M614,Model-M615,Model-M616,Model-M617,",
    .CodePageModelsF = ",Model-M618,Model-M619,Model-M620,Ral2R,",
    .KeepOwnNameModels = ",Cxo-Gril2,Cxo-Gril1,",
    .BaseIsShownModels = ",Model-C1201,",
    .CommandTestModels = ",Model-L108,Model-L109,Model-L110,Model-L111,Model-L112,Model-L113,Model-L114,Model-L115,"
                         "Model-L116,Model-L117,Model-L118,Model-L101BT,Model-L102(02),Model-L103(Z),Model-L501,"
                         "Model-L502,Model-L503,Model-L504,Model-L505,Model-L506,Model-L507,Model-L508,Model-L509,"
                         "Model-L510,",
    .NoPrintTextModels = ",Model-L502,Model-L503,Model-L504,Model-L505,Model-L506,Model-L507,Model-L508,Model-L509,"
                         "Model-L510,Model-L511,Model-L512,Model-L513,Model-L514,Model-L515,Model-L516,Model-L517,"
                         "Model-L518,Model-L519,Model-L520,Model-L521,Model-L522,Model-L523,Model-L524,Model-L525,"
                         "Model-L526,Model-L527,",
    .PrintTextForm1ExcludedModels = ",Bon4BT,Nok7,Nok7(01),Yul8,Yul8(01),Yul8BT,",
    .FrontLearnCommandModels = ",Yul8,Yul8(8E2B5D0C4A7F19E36B0D2C5A9F418E73),",
    .MibParamSetExtraModels = ",Model-R301,Model-R302,Model-M601,Model-M602,",
    .Ips3ExtraModels = ",Model-L515,Model-L516,Model-L517,Model-L518,Model-L519,Model-L520,Model-L521,Model-L522,",
    .NoStartLearnExtraModels = ",Model-M603,Model-M604,Model-M605,Model-M606,Model-M607,Model-M608,",
    .VersionLength4ExtraModels = ",Model-L523,Model-L524,Model-L525,Model-L526,Model-L527,",
    .PrintOtherCmdExtraModels = ",Model-R301,Model-R302,Model-M609,Model-M610,",
    .DfuWithoutCmdExtraModels = ",Model-M611,Model-M612,Model-M613,Model-M614,",
    .SpeedByDisplayNameModels = ",Bon4BT,",
    .TscStaysTscModels = ",Jolm1,Jolm3,Quv1,Model-L110,Model-L111,Model-L112,",
    .DplLanguageModels = ",Vesk2,",
    .NoEplModels = ",Vesk2,",
    .Dov3EModels = ",Dov3E,Dov3EC,",
    .Ral5CModels = ",Ral5C,",
    .JolmNoNetSerialModels = ",Jolm3,",
    .NoReprintAfterErrorModels = ",Korrin Yul8,",
    .NoReprintNoticeModels = ",Korrin Yul8,",
    .RfidCpclModels = ",Ral2R,",
    .ProduceTimeRawModels = ",Cxo-Gril1,Cxo-Gril2,Vyra-Ral5,Vyra-Ral5BT,Korrin Yul8,Kel5,Kel9,Mib5,",
    .PrintTextCpclExcludedModels = ",Sak3,Quv1,Vesk2,Yul8(8E2B5D0C4A7F19E36B0D2C5A9F418E73),"
                                   "Yul8BT(01)(3C9A71E05B2D84F6A1C0E97D42B58F16),Model-L101,Model-L102,Model-L103,",
    .PrintTextHeightModels = ",Pexo 3,Dov3E,Dov3EC,Model-M201,",
    .PrintTextRowModels = ",Pexo 3,Dov3E,Dov3EC,Model-M201,",
    .PrintTextRowHeightModels = ",Dov3EC,Model-M201,Model-M202,Model-M203,",
    .FileManagerTemplateModels = ",Model-L401,",
};

// ---------------------------------------------------------------------------
// Models appended to [ParameterSet] keys of the model-type INIs
// ---------------------------------------------------------------------------

namespace {
// Each row pairs a key name with a comma-wrapped model list. Rows naming SetJ, SetK, SetR or SetP
// share that one literal, so editing a set changes 11, 2, 6 and 4 rows in turn. Each other row has
// its own literal, so a model meant for a group must be added to each such row.
// Wob7_ParameterSetting holds only a comma and so names no model.
const AppendedModelList LabelLists[] = {
    {"Ral5WithBT", ",Ral5BT,Bon4BT,Lom6BT,Vyra-Ral5BT,Model-L101BT,Tew2,Bon4,Nok7,Nok7(01),Yul8,"},
    {"Ral5_ParameterSetting", ",Ral5,Ral5BT,Ral5C,Model-L104,Model-L105,Model-L106,Model-L107,"},
    {"GetProduceDateByGDS", ",Ral5BT,Ral5C,Dov3,Jolm1,Jolm3,Lom6,Lom6BT,"},
    {"Jolm_ParameterSetting", SetJ},
    {"IPS5", ",Yul8BT,Trem4,Qasp7,Cxo-Gril1,Cxo-Gril2,Vyra-Ral5,Vyra-Ral5BT,Korrin Yul8,Kel5,Kel9,Mib5,"},
    {"PaperWidth108", ",Dov3,Jolm1,Jolm3,Lom6,Lom6BT,Tew2,Bon4,Bon4BT,Nok7,Nok7(01),Yul8,Yul8(01),Yul8BT,Trem4,Qasp7,"
        "Cxo-Gril1,Cxo-Gril2,Vyra-Ral5,Vyra-Ral5BT,Korrin Yul8,Kel5,Kel9,Mib5,Sak3,Quv1,Vesk2,"
        "Yul8(8E2B5D0C4A7F19E36B0D2C5A9F418E73),Yul8BT(01)(3C9A71E05B2D84F6A1C0E97D42B58F16),Model-L101,"
        "Model-L102,Model-L103,Model-L104,Model-L105,Model-L106,Model-L107,"},
    {"GDS", SetJ},
    {"HaveTwoProtocol", ",Qasp7,Cxo-Gril1,Cxo-Gril2,Vyra-Ral5,Vyra-Ral5BT,Korrin Yul8,Kel5,Kel9,Mib5,Sak3,Quv1,Vesk2,"
        "Yul8(8E2B5D0C4A7F19E36B0D2C5A9F418E73),Yul8BT(01)(3C9A71E05B2D84F6A1C0E97D42B58F16),Model-L101,"
        "Model-L102,Model-L103,Model-L104,Model-L105,Model-L106,Model-L107,Model-L108,Model-L109,"
        "Model-L110,Model-L111,Model-L112,Model-L113,Model-L114,Model-L115,Model-L116,Model-L117,"
        "Model-L118,Model-L101BT,Model-L102(02),Model-L103(Z),"},
    {"IsGeneralDL", SetJ},
    {"x1", SetK},
    {"UseVectorFont", SetJ},
    {"IsbtnDLF", SetK},
    {"IsbtnDLFile", SetJ},
    {"IsbtnGDL", SetJ},
    {"IsbtnLabelSensorPrintImage", SetJ},
    {"IsbtnPrinterStatus", SetJ},
    {"JolmQuv_PrinterStatus", SetJ},
    {"PackageSize4096", SetJ},
    {"HaveEPL", SetJ},
    {"FTN_PaperWidth_1", ",Cxo-Gril2,Vyra-Ral5,Vyra-Ral5BT,Korrin Yul8,Kel5,Kel9,Mib5,Sak3,Quv1,Vesk2,"
        "Yul8(8E2B5D0C4A7F19E36B0D2C5A9F418E73),Yul8BT(01)(3C9A71E05B2D84F6A1C0E97D42B58F16),Model-L101,"
        "Model-L102,Model-L103,Model-L104,Model-L105,Model-L106,Model-L107,Model-L108,Model-L109,"
        "Model-L110,Model-L111,Model-L112,Model-L113,Model-L114,Model-L115,Model-L116,Model-L117,"},
    {"IsbtnCommandTest", ",Ral2BT,Ral5,Ral5BT,Ral5C,Dov3,Jolm1,Jolm3,Lom6,Lom6BT,Tew2,Bon4,Bon4BT,Nok7,Nok7(01),Yul8,"
        "Yul8(01),Yul8BT,Trem4,Qasp7,Cxo-Gril1,Cxo-Gril2,Vyra-Ral5,Vyra-Ral5BT,Korrin Yul8,Kel5,Kel9,"
        "Mib5,Sak3,Quv1,Vesk2,Yul8(8E2B5D0C4A7F19E36B0D2C5A9F418E73),"
        "Yul8BT(01)(3C9A71E05B2D84F6A1C0E97D42B58F16),Model-L101,Model-L102,Model-L103,Model-L104,"
        "Model-L105,Model-L106,Model-L107,Model-L108,Model-L109,Model-L110,Model-L111,Model-L112,"
        "Model-L113,Model-L114,"},
    {"IsbtnFrontLearn", ",Ral2,Ral2BT,Ral5,Ral5BT,Ral5C,Dov3,Jolm1,Jolm3,Lom6,Lom6BT,Tew2,Bon4,Bon4BT,Nok7,Nok7(01),Yul8,"
        "Yul8(01),Yul8BT,Trem4,Qasp7,Cxo-Gril1,Cxo-Gril2,Vyra-Ral5,Vyra-Ral5BT,Korrin Yul8,Kel5,Kel9,"
        "Mib5,Sak3,Quv1,Vesk2,Yul8(8E2B5D0C4A7F19E36B0D2C5A9F418E73),"
        "Yul8BT(01)(3C9A71E05B2D84F6A1C0E97D42B58F16),Model-L101,Model-L102,Model-L103,Model-L104,"
        "Model-L105,Model-L106,Model-L107,Model-L108,Model-L109,Model-L110,Model-L111,Model-L112,"
        "Model-L113,Model-L114,Model-L115,Model-L116,Model-L117,Model-L118,Model-L101BT,Model-L102(02),"
        "Model-L103(Z),Model-L501,Model-L502,Model-L503,"},
    {"Ral2_ParameterSetting", SetR},
    {"Ral2_Mileage", ",Ral2,Ral2BT,Ral5C,Dov3,Jolm1,Jolm3,Lom6,Lom6BT,Tew2,Bon4,Bon4BT,Nok7,Nok7(01),Yul8,Yul8(01),"
        "Yul8BT,Trem4,Qasp7,Cxo-Gril1,Cxo-Gril2,Vyra-Ral5,Vyra-Ral5BT,Korrin Yul8,Kel5,Kel9,Mib5,Sak3,"
        "Quv1,Vesk2,Yul8(8E2B5D0C4A7F19E36B0D2C5A9F418E73),Yul8BT(01)(3C9A71E05B2D84F6A1C0E97D42B58F16),"
        "Model-L101,Model-L102,Model-L103,Model-L104,Model-L105,Model-L106,Model-L107,Model-L108,"
        "Model-L109,Model-L110,Model-L111,Model-L112,Model-L113,Model-L114,Model-L115,"},
    {"Ral2_AutoLearn", ",Ral2,Ral2BT,Lom6BT,Tew2,Bon4,Bon4BT,Nok7,Nok7(01),Yul8,Yul8(01),Yul8BT,Trem4,Qasp7,Cxo-Gril1,"
        "Cxo-Gril2,Vyra-Ral5,Vyra-Ral5BT,Korrin Yul8,Kel5,Kel9,Mib5,Sak3,Quv1,Vesk2,"
        "Yul8(8E2B5D0C4A7F19E36B0D2C5A9F418E73),Yul8BT(01)(3C9A71E05B2D84F6A1C0E97D42B58F16),Model-L101,"
        "Model-L102,Model-L103,Model-L104,Model-L105,Model-L106,Model-L107,"},
    {"Ral2_DfuMode", SetR},
    {"Ral2_PrintSelf", ",Ral2,Ral2BT,Ral5,Ral5BT,Ral5C,Dov3,Jolm1,Jolm3,Lom6,Lom6BT,Tew2,Bon4,Bon4BT,Nok7,Nok7(01),Yul8,"
        "Yul8(01),Yul8BT,Trem4,Qasp7,Cxo-Gril1,Cxo-Gril2,Vyra-Ral5,Vyra-Ral5BT,Korrin Yul8,Kel5,Kel9,"
        "Mib5,Sak3,Quv1,Vesk2,Yul8(8E2B5D0C4A7F19E36B0D2C5A9F418E73),"
        "Yul8BT(01)(3C9A71E05B2D84F6A1C0E97D42B58F16),Model-L101,Model-L102,Model-L103,Model-L104,"
        "Model-L105,Model-L106,Model-L107,Model-L108,Model-L109,Model-L110,Model-L111,Model-L112,"
        "Model-L113,Model-L114,Model-L115,Model-L116,Model-L117,Model-L118,Model-L101BT,"},
    {"Ral2_FactorySetting", ",Ral2,Ral2BT,Jolm1,Jolm3,Lom6,Lom6BT,Tew2,Bon4,Bon4BT,Nok7,Nok7(01),Yul8,Yul8(01),Yul8BT,Trem4,"
        "Qasp7,Cxo-Gril1,Cxo-Gril2,Vyra-Ral5,Vyra-Ral5BT,Korrin Yul8,Kel5,Kel9,Mib5,Sak3,Quv1,Vesk2,"
        "Yul8(8E2B5D0C4A7F19E36B0D2C5A9F418E73),Yul8BT(01)(3C9A71E05B2D84F6A1C0E97D42B58F16),Model-L101,"
        "Model-L102,Model-L103,Model-L104,Model-L105,Model-L106,Model-L107,Model-L108,Model-L109,"
        "Model-L110,Model-L111,Model-L112,Model-L113,Model-L114,Model-L115,Model-L116,"},
    {"Ral2_PrintTextLanguageDisable", SetR},
    {"FTN_PrintTextLanguage_NotVisible", SetR},
    {"FTN_Dfu_Head_BinType1", SetR},
    {"FTN_Dfu_UpdateMethod1", SetR},
    {"Ral2_WithBT", ",Ral2BT,Yul8BT(01)(3C9A71E05B2D84F6A1C0E97D42B58F16),Bon4,Bon4BT,Nok7,Nok7(01),Yul8,Yul8(01),"
        "Yul8BT,Trem4,Qasp7,Cxo-Gril1,Cxo-Gril2,Vyra-Ral5,Vyra-Ral5BT,Korrin Yul8,Kel5,"},
    {"btnPrintText_DoType1", SetP},
    {"FTN_PrintText_Type1", SetP},
    {"FTN_GetProduceDate_Type1", SetP},
    {"FTN_GetFirmwareVer_Type1", ",Yul8(01),Yul8BT,Trem4,Qasp7,Cxo-Gril1,Cxo-Gril2,Vyra-Ral5,Vyra-Ral5BT,Korrin Yul8,Kel5,Kel9,"
        "Mib5,Sak3,Quv1,Vesk2,Yul8(8E2B5D0C4A7F19E36B0D2C5A9F418E73),"
        "Yul8BT(01)(3C9A71E05B2D84F6A1C0E97D42B58F16),Model-L101,Model-L102,Model-L103,Model-L104,"
        "Model-L105,Model-L106,Model-L107,Model-L108,Model-L109,Model-L110,Model-L111,Model-L112,"
        "Model-L113,Model-L114,Model-L115,Model-L116,Model-L117,"},
    {"FTN_btnPrintText_Form1", ",Korrin Yul8,Kel5,Kel9,Mib5,Sak3,Quv1,Vesk2,Yul8(8E2B5D0C4A7F19E36B0D2C5A9F418E73),"
        "Yul8BT(01)(3C9A71E05B2D84F6A1C0E97D42B58F16),Model-L101,Model-L102,Model-L103,Model-L104,"
        "Model-L105,Model-L106,Model-L107,Model-L108,Model-L109,Model-L110,Model-L111,Model-L112,"
        "Model-L113,Model-L114,Model-L115,Model-L116,Model-L117,Model-L118,Model-L101BT,"},
    {"FTN_PrintText_GetPaperMode", SetP},
    {"Jolm3_PrintText", ",Jolm3,Model-L115,Model-L116,Model-L117,Model-L118,Model-L101BT,"},
    {"Wob7_ParameterSetting", ","},
    {"NotHaveBT", ",Jolm1,"},
    {"IPS6", ",Mib5,Sak3,Quv1,Vesk2,Yul8(8E2B5D0C4A7F19E36B0D2C5A9F418E73),"
        "Yul8BT(01)(3C9A71E05B2D84F6A1C0E97D42B58F16),Model-L101,Model-L102,Model-L103,Model-L104,"
        "Model-L105,Model-L106,Model-L107,"},
    {"IPS4", ",Nok7,Nok7(01),Yul8,Yul8(01),Yul8BT,Trem4,Qasp7,Cxo-Gril1,Cxo-Gril2,Vyra-Ral5,Vyra-Ral5BT,"
        "Korrin Yul8,Kel5,Kel9,Mib5,Sak3,Quv1,Vesk2,Yul8(8E2B5D0C4A7F19E36B0D2C5A9F418E73),"
        "Yul8BT(01)(3C9A71E05B2D84F6A1C0E97D42B58F16),Model-L101,Model-L102,Model-L103,Model-L104,"
        "Model-L105,Model-L106,Model-L107,Model-L108,Model-L109,Model-L110,Model-L111,Model-L112,"
        "Model-L113,Model-L114,Model-L115,Model-L116,Model-L117,Model-L118,Model-L101BT,Model-L102(02),"
        "Model-L103(Z),Model-L501,"},
};

// Six rows: SetM backs two of them, SetN two more, and Model-M203 and Model-M609 to Model-M611
// each stand in a literal list of their own.
const AppendedModelList MobileLists[] = {
    {"Dov3E_DFU", SetM},
    {"Mowk2V_ParameterSetting", SetM},
    {"NIsbtnSetCodepage", SetN},
    {"DownloadFont_Mowk2V", ",Model-M203,"},
    {"FontPacket1024B", SetN},
    {"IsbtnHeadFeed", ",Model-M609,Model-M610,Model-M611,"},
};
} // namespace

// The span takes its length from the LabelLists array, so adding or removing a row needs no count
// kept anywhere else. It views the array's static storage, and since the array sits in an unnamed
// namespace, this span is the only way other files reach it.
const std::span<const AppendedModelList> LabelAppendedModelLists = LabelLists;
// Works the same way as the label span, here over the six MobileLists rows.
const std::span<const AppendedModelList> MobileAppendedModelLists = MobileLists;

// ---------------------------------------------------------------------------
// Customer editions: offered models (entries marked RealTest, Debug or
// Programmer appear only in those modes), rename rows and protocol lists
// ---------------------------------------------------------------------------

namespace {
// A single Always entry. Model-C0201 is also the only rename source and the only name in the fifth
// field of Mobile_Axtel.
constexpr EditionModelEntry Mobile_AxtelModels[] = {
    {"Model-C0201", EntryCondition::Always},
};
// Each rename row is one string holding two names joined by '='. Here Model-C0201 is tied to
// Orvy-Mowk2, a name that also stands in SetM and ProtocolTypeChoiceModels.
constexpr const char *Mobile_AxtelRenames[] = {"Model-C0201=Orvy-Mowk2"};
// Holds eleven Always entries, Model-C0301 to Model-C0311, and one Debug entry, Model-C0390.
constexpr EditionModelEntry Mobile_VelkanModels[] = {
    {"Model-C0301", EntryCondition::Always},
    {"Model-C0302", EntryCondition::Always},
    {"Model-C0303", EntryCondition::Always},
    {"Model-C0304", EntryCondition::Always},
    {"Model-C0305", EntryCondition::Always},
    {"Model-C0306", EntryCondition::Always},
    {"Model-C0307", EntryCondition::Always},
    {"Model-C0308", EntryCondition::Always},
    {"Model-C0309", EntryCondition::Always},
    {"Model-C0310", EntryCondition::Always},
    {"Model-C0311", EntryCondition::Always},
    {"Model-C0390", EntryCondition::Debug},
};
// Ties Model-C0301, -C0302 and -C0303 to Orvy-Mowk2, Orvy-Mowk2Q and "Pexo 3". The space after '='
// is part of the target name. These three sources are the three names in Mobile_Velkan's fifth
// field. The other eight Always models have no row.
constexpr const char *Mobile_VelkanRenames[] = {"Model-C0301=Orvy-Mowk2", "Model-C0302=Orvy-Mowk2Q", "Model-C0303=Pexo 3"};
// A single Always entry, Model-C0401.
constexpr EditionModelEntry Mobile_WendraModels[] = {
    {"Model-C0401", EntryCondition::Always},
};
// Same three targets, in the same order as Velkan's rows, with Model-C0401 to Model-C0403 as
// sources.
constexpr const char *Mobile_WendraRenames[] = {"Model-C0401=Orvy-Mowk2", "Model-C0402=Orvy-Mowk2Q", "Model-C0403=Pexo 3"};
// The first entry is a long prefix joined to a suffix by an underscore. It must be spelled the
// same, character for character, here and as the first rename source.
constexpr EditionModelEntry Mobile_OxbyModels[] = {
    {"D07F2A94C6E1B8537A0C9E2D4F61B8A5_PexoThree", EntryCondition::Always},
    {"Model-C0501", EntryCondition::Always},
};
// The long name is tied to Orvy-Mowk2, Model-C0501 to Orvy-Mowk2Q and Model-C0502 to "Pexo 3".
constexpr const char *Mobile_OxbyRenames[] = {"D07F2A94C6E1B8537A0C9E2D4F61B8A5_PexoThree=Orvy-Mowk2", "Model-C0501=Orvy-Mowk2Q", "Model-C0502=Pexo 3"};
// A single Always entry, Model-C0601.
constexpr EditionModelEntry Mobile_ColvaneModels[] = {
    {"Model-C0601", EntryCondition::Always},
};
// Follows the same three-target pattern, with sources Model-C0601 to Model-C0603.
constexpr const char *Mobile_ColvaneRenames[] = {"Model-C0601=Orvy-Mowk2", "Model-C0602=Orvy-Mowk2Q", "Model-C0603=Pexo 3"};
// A single Always entry, Model-C0701.
constexpr EditionModelEntry Mobile_DastrelModels[] = {
    {"Model-C0701", EntryCondition::Always},
};
// Same three-target pattern, with sources Model-C0701 to Model-C0703.
constexpr const char *Mobile_DastrelRenames[] = {"Model-C0701=Orvy-Mowk2", "Model-C0702=Orvy-Mowk2Q", "Model-C0703=Pexo 3"};
// Two Always entries, Model-C0801 and Model-C0802. Both are also rename sources and both stand in
// Mobile_Pimsy's fifth field.
constexpr EditionModelEntry Mobile_PimsyModels[] = {
    {"Model-C0801", EntryCondition::Always},
    {"Model-C0802", EntryCondition::Always},
};
// Same three-target pattern, with sources Model-C0801 to Model-C0803.
constexpr const char *Mobile_PimsyRenames[] = {"Model-C0801=Orvy-Mowk2", "Model-C0802=Orvy-Mowk2Q", "Model-C0803=Pexo 3"};
// Has one Always entry and one Debug entry. Mobile_Caddow pairs this array with no rename rows,
// and all four of its strings are empty.
constexpr EditionModelEntry Mobile_CaddowModels[] = {
    {"Model-C0901", EntryCondition::Always},
    {"Model-C0990", EntryCondition::Debug},
};
// Has only two rows, for Orvy-Mowk2 and Orvy-Mowk2Q. No entry array is defined for this edition;
// Mobile_Zalix passes {} in its place.
constexpr const char *Mobile_ZalixRenames[] = {"Model-C1001=Orvy-Mowk2", "Model-C1002=Orvy-Mowk2Q"};
// Model-C1201 is also the lone name of BaseIsShownModels. Label_Harbek has no rename rows.
constexpr EditionModelEntry Label_HarbekModels[] = {
    {"Model-C1201", EntryCondition::Always},
};
// A single Always entry, Model-C1301.
constexpr EditionModelEntry Label_ColvaneModels[] = {
    {"Model-C1301", EntryCondition::Always},
};
// Ties Model-C1301 to Ral5, a name in Ral5FamilyModels and in the Ral5_ParameterSetting row.
constexpr const char *Label_ColvaneRenames[] = {"Model-C1301=Ral5"};
// Model-C1401 is the one Always entry. Ral5 and Yul8 are RealTest entries only.
constexpr EditionModelEntry Label_CaddowModels[] = {
    {"Model-C1401", EntryCondition::Always},
    {"Ral5", EntryCondition::RealTest},
    {"Yul8", EntryCondition::RealTest},
};
// Ties Model-C1401 to Ral5, the same name the RealTest entry offers directly.
constexpr const char *Label_CaddowRenames[] = {"Model-C1401=Ral5"};
// Offers three catalogue names (Ral5, Ral5BT, Lom6) directly, next to Model-C1501 to Model-C1505:
// eight Always entries in all.
constexpr EditionModelEntry Label_CalvixModels[] = {
    {"Ral5", EntryCondition::Always},
    {"Ral5BT", EntryCondition::Always},
    {"Lom6", EntryCondition::Always},
    {"Model-C1501", EntryCondition::Always},
    {"Model-C1502", EntryCondition::Always},
    {"Model-C1503", EntryCondition::Always},
    {"Model-C1504", EntryCondition::Always},
    {"Model-C1505", EntryCondition::Always},
};
// Five rows, one per Model-C15xx entry, each to a different target. Lom6 is offered directly and
// is also the target of Model-C1505. Only C1501 to C1504 stand in Label_Calvix's third field.
constexpr const char *Label_CalvixRenames[] = {"Model-C1501=Ral5", "Model-C1502=Ral2", "Model-C1503=Jolm1", "Model-C1504=Dov3", "Model-C1505=Lom6"};
// Two Always entries, Model-C1601 and Model-C1602.
constexpr EditionModelEntry Label_Jandle_OfWoskModels[] = {
    {"Model-C1601", EntryCondition::Always},
    {"Model-C1602", EntryCondition::Always},
};
// Only Model-C1601 has a rename row; Model-C1602 has none.
constexpr const char *Label_Jandle_OfWoskRenames[] = {"Model-C1601=Ral5"};
// A single Always entry. Label_Nimbra has no rename rows, but Model-C1701 stands in its third
// field.
constexpr EditionModelEntry Label_NimbraModels[] = {
    {"Model-C1701", EntryCondition::Always},
};
// Model-C1801 and Model-C1802 are Always entries; Ral5 is a RealTest entry only.
constexpr EditionModelEntry Label_StellowModels[] = {
    {"Model-C1801", EntryCondition::Always},
    {"Model-C1802", EntryCondition::Always},
    {"Ral5", EntryCondition::RealTest},
};
// Only Model-C1801 is renamed, yet both Always names stand in Label_Stellow's third field.
constexpr const char *Label_StellowRenames[] = {"Model-C1801=Ral5"};
// A single Always entry, Model-C1901.
constexpr EditionModelEntry Label_Grenby_OfWosk_OrJandleModels[] = {
    {"Model-C1901", EntryCondition::Always},
};
// Ties Model-C1901 to Ral5. Label_Grenby_OfWosk_OrJandle leaves all four strings empty.
constexpr const char *Label_Grenby_OfWosk_OrJandleRenames[] = {"Model-C1901=Ral5"};
// A single Always entry, Model-C2001.
constexpr EditionModelEntry Label_HobselModels[] = {
    {"Model-C2001", EntryCondition::Always},
};
// Ties Model-C2001 to Ral5.
constexpr const char *Label_HobselRenames[] = {"Model-C2001=Ral5"};
// Holds 15 entries: Tew2 and Model-C2101 to Model-C2111 as Always (12), Tew2 again as RealTest,
// and Model-C2180 and Model-C2181 as Programmer. Tew2 therefore appears under two conditions.
constexpr EditionModelEntry Label_Zalix_Tew2Models[] = {
    {"Tew2", EntryCondition::Always},
    {"Model-C2101", EntryCondition::Always},
    {"Model-C2102", EntryCondition::Always},
    {"Model-C2103", EntryCondition::Always},
    {"Model-C2104", EntryCondition::Always},
    {"Model-C2105", EntryCondition::Always},
    {"Model-C2106", EntryCondition::Always},
    {"Model-C2107", EntryCondition::Always},
    {"Model-C2108", EntryCondition::Always},
    {"Model-C2109", EntryCondition::Always},
    {"Model-C2110", EntryCondition::Always},
    {"Model-C2111", EntryCondition::Always},
    {"Tew2", EntryCondition::RealTest},
    {"Model-C2180", EntryCondition::Programmer},
    {"Model-C2181", EntryCondition::Programmer},
};
// Ten rows tie Model-C2101 to Model-C2110 to ten different catalogue names. Model-C2111 has no
// row. Only C2101 to C2104 stand in the edition's third field.
constexpr const char *Label_Zalix_Tew2Renames[] = {"Model-C2101=Ral5", "Model-C2102=Ral2", "Model-C2103=Jolm1", "Model-C2104=Dov3", "Model-C2105=Lom6", "Model-C2106=Tew2", "Model-C2107=Yul8", "Model-C2108=Bon4", "Model-C2109=Trem4", "Model-C2110=Ral5BT"};
// A single Always entry, Model-C2201.
constexpr EditionModelEntry Label_BroltModels[] = {
    {"Model-C2201", EntryCondition::Always},
};
// Ties Model-C2201 to Ral5.
constexpr const char *Label_BroltRenames[] = {"Model-C2201=Ral5"};
// Two Always entries, Model-C2301 and Model-C2302.
constexpr EditionModelEntry Label_PellamModels[] = {
    {"Model-C2301", EntryCondition::Always},
    {"Model-C2302", EntryCondition::Always},
};
// Two rows, to Ral5 and Ral2. Only Model-C2301 stands in Label_Pellam's third field.
constexpr const char *Label_PellamRenames[] = {"Model-C2301=Ral5", "Model-C2302=Ral2"};
// Holds 21 Always entries: Ral2 and Ral2BT, then Model-C2401 to Model-C2419.
constexpr EditionModelEntry Label_Ral2Models[] = {
    {"Ral2", EntryCondition::Always},
    {"Ral2BT", EntryCondition::Always},
    {"Model-C2401", EntryCondition::Always},
    {"Model-C2402", EntryCondition::Always},
    {"Model-C2403", EntryCondition::Always},
    {"Model-C2404", EntryCondition::Always},
    {"Model-C2405", EntryCondition::Always},
    {"Model-C2406", EntryCondition::Always},
    {"Model-C2407", EntryCondition::Always},
    {"Model-C2408", EntryCondition::Always},
    {"Model-C2409", EntryCondition::Always},
    {"Model-C2410", EntryCondition::Always},
    {"Model-C2411", EntryCondition::Always},
    {"Model-C2412", EntryCondition::Always},
    {"Model-C2413", EntryCondition::Always},
    {"Model-C2414", EntryCondition::Always},
    {"Model-C2415", EntryCondition::Always},
    {"Model-C2416", EntryCondition::Always},
    {"Model-C2417", EntryCondition::Always},
    {"Model-C2418", EntryCondition::Always},
    {"Model-C2419", EntryCondition::Always},
};
// Only Model-C2401 and Model-C2402 are renamed; the other 17 Model-C24xx entries have no row.
constexpr const char *Label_Ral2Renames[] = {"Model-C2401=Ral5", "Model-C2402=Ral2"};
// Two Always entries. Label_Vexo has no rename rows and all four of its strings are empty.
constexpr EditionModelEntry Label_VexoModels[] = {
    {"Model-C2501", EntryCondition::Always},
    {"Model-C2502", EntryCondition::Always},
};
// A single entry. Model-C2601 also stands in Label_Dorrik's third field, and the edition has no
// rename rows.
constexpr EditionModelEntry Label_DorrikModels[] = {
    {"Model-C2601", EntryCondition::Always},
};
// A single Always entry, Model-C2701.
constexpr EditionModelEntry Label_TonquilModels[] = {
    {"Model-C2701", EntryCondition::Always},
};
// Two rows, Model-C2701 to Ral5 and Model-C2702 to Ral2. Only Model-C2701 is an entry of
// Label_TonquilModels.
constexpr const char *Label_TonquilRenames[] = {"Model-C2701=Ral5", "Model-C2702=Ral2"};
// Offers Ral5, Jolm1 and Lom6 directly, beside Model-C2801 to Model-C2805: eight Always entries.
constexpr EditionModelEntry Label_QuilletModels[] = {
    {"Ral5", EntryCondition::Always},
    {"Jolm1", EntryCondition::Always},
    {"Lom6", EntryCondition::Always},
    {"Model-C2801", EntryCondition::Always},
    {"Model-C2802", EntryCondition::Always},
    {"Model-C2803", EntryCondition::Always},
    {"Model-C2804", EntryCondition::Always},
    {"Model-C2805", EntryCondition::Always},
};
// Four rows, for Model-C2801 to Model-C2804. Model-C2805 has none, and Label_Quillet's third field
// lists C2801 to C2803.
constexpr const char *Label_QuilletRenames[] = {"Model-C2801=Ral5", "Model-C2802=Ral2", "Model-C2803=Jolm1", "Model-C2804=Dov3"};
// Eight Always entries. Label_Dastrel has no rename rows and empty strings.
constexpr EditionModelEntry Label_DastrelModels[] = {
    {"Model-C2901", EntryCondition::Always},
    {"Model-C2902", EntryCondition::Always},
    {"Model-C2903", EntryCondition::Always},
    {"Model-C2904", EntryCondition::Always},
    {"Model-C2905", EntryCondition::Always},
    {"Model-C2906", EntryCondition::Always},
    {"Model-C2907", EntryCondition::Always},
    {"Model-C2908", EntryCondition::Always},
};
// A single Always entry. Label_Quenby has no rename rows and all four strings are empty.
constexpr EditionModelEntry Label_QuenbyModels[] = {
    {"Model-C3001", EntryCondition::Always},
};
// A single Always entry. Label_Ulvo has no rename rows and all four strings are empty.
constexpr EditionModelEntry Label_UlvoModels[] = {
    {"Model-C3101", EntryCondition::Always},
};
// A single Always entry. Label_Harnel has no rename rows and all four strings are empty.
constexpr EditionModelEntry Label_HarnelModels[] = {
    {"Model-C3201", EntryCondition::Always},
};
// A single Always entry, Model-C3401, which also stands in the edition's third field.
constexpr EditionModelEntry Label_Mabberly_CustomModels[] = {
    {"Model-C3401", EntryCondition::Always},
};
// Ties Model-C3401 to Ral5.
constexpr const char *Label_Mabberly_CustomRenames[] = {"Model-C3401=Ral5"};
// A single Always entry, Model-C3501, which also stands in the edition's third field.
constexpr EditionModelEntry Label_JaskorModels[] = {
    {"Model-C3501", EntryCondition::Always},
};
// Ties Model-C3501 to Ral5.
constexpr const char *Label_JaskorRenames[] = {"Model-C3501=Ral5"};
// Yul8 and Yul8BT appear both as Always and as RealTest entries. Yul8(01) and "Korrin Yul8" are
// RealTest only. The space in "Korrin Yul8" belongs to the name.
constexpr EditionModelEntry Label_Yul8Models[] = {
    {"Yul8", EntryCondition::Always},
    {"Yul8BT", EntryCondition::Always},
    {"Yul8", EntryCondition::RealTest},
    {"Yul8BT", EntryCondition::RealTest},
    {"Yul8(01)", EntryCondition::RealTest},
    {"Korrin Yul8", EntryCondition::RealTest},
};
// Two rows, to Ral5 and Ral2.
constexpr const char *Label_Yul8Renames[] = {"Model-C3601=Ral5", "Model-C3602=Ral2"};
// "Korrin Yul8" is the Always entry. Plain Yul8 is offered only as RealTest.
constexpr EditionModelEntry Label_KorrinModels[] = {
    {"Korrin Yul8", EntryCondition::Always},
    {"Yul8", EntryCondition::RealTest},
};
// One row, to Ral5.
constexpr const char *Label_KorrinRenames[] = {"Model-C3701=Ral5"};
// Three Always entries, Model-C3801 to Model-C3803.
constexpr EditionModelEntry Label_Sundal_OfAllAModels[] = {
    {"Model-C3801", EntryCondition::Always},
    {"Model-C3802", EntryCondition::Always},
    {"Model-C3803", EntryCondition::Always},
};
// Two rows. Model-C3803 has none.
constexpr const char *Label_Sundal_OfAllARenames[] = {"Model-C3801=Ral5", "Model-C3802=Ral2"};
// Two Always entries. Label_Trisk has no rename rows.
constexpr EditionModelEntry Label_TriskModels[] = {
    {"Model-C4001", EntryCondition::Always},
    {"Model-C4002", EntryCondition::Always},
};
// Two Always entries, Model-C4101 and Model-C4102.
constexpr EditionModelEntry Label_BiltonModels[] = {
    {"Model-C4101", EntryCondition::Always},
    {"Model-C4102", EntryCondition::Always},
};
// Only Model-C4101 is renamed, to Ral5.
constexpr const char *Label_BiltonRenames[] = {"Model-C4101=Ral5"};
// A single Always entry, Model-C4201.
constexpr EditionModelEntry Label_GravellModels[] = {
    {"Model-C4201", EntryCondition::Always},
};
// Ties Model-C4201 to Ral5.
constexpr const char *Label_GravellRenames[] = {"Model-C4201=Ral5"};
// C++ names are case-sensitive, so Label_ZALIX is a separate edition from Label_Zalix_Tew2 and
// Mobile_Zalix.
constexpr EditionModelEntry Label_ZALIXModels[] = {
    {"Model-C4301", EntryCondition::Always},
};
// Ties Model-C4301 to Ral5.
constexpr const char *Label_ZALIXRenames[] = {"Model-C4301=Ral5"};
// A single Always entry, Model-C4401.
constexpr EditionModelEntry Label_NuvoModels[] = {
    {"Model-C4401", EntryCondition::Always},
};
// Ties Model-C4401 to Ral5.
constexpr const char *Label_NuvoRenames[] = {"Model-C4401=Ral5"};
// A single Always entry, Model-C4501.
constexpr EditionModelEntry Label_FerrinModels[] = {
    {"Model-C4501", EntryCondition::Always},
};
// Ties Model-C4501 to Ral5.
constexpr const char *Label_FerrinRenames[] = {"Model-C4501=Ral5"};
} // namespace

namespace EditionProductsOf {
// Each edition is built from its arguments in order: the entry array, the rename rows, then four
// strings, which must follow the member order of EditionProducts. The first string is non-empty
// only in label editions, the second only here, and the third only in mobile editions. The fourth
// is empty in every edition in this file. Mobile_FOSK has no entries or renames; its two names are
// the ones FoskArabicModels, FoskImageModels and FoskDruf2Models hold.
const EditionProducts Mobile_FOSK{{}, {}, "", ",Model-C0101,", ",Model-C0102,", ""};
// Its fifth-argument list is its one offered model.
const EditionProducts Mobile_Axtel{Mobile_AxtelModels, Mobile_AxtelRenames, "", "", ",Model-C0201,", ""};
// The third string lists exactly the three rename sources.
const EditionProducts Mobile_Velkan{Mobile_VelkanModels, Mobile_VelkanRenames, "", "", ",Model-C0301,Model-C0302,Model-C0303,", ""};
// The third string holds Model-C0401 and two names not among this edition's entries.
const EditionProducts Mobile_Wendra{Mobile_WendraModels, Mobile_WendraRenames, "", "", ",Model-C0401,Model-C0404,Model-C0405,", ""};
// The third string starts with Model-C0501, the second entry and second rename source; the
// long-named first entry is not in it.
const EditionProducts Mobile_Oxby{Mobile_OxbyModels, Mobile_OxbyRenames, "", "", ",Model-C0501,Model-C0503,Model-C0504,", ""};
// The third string holds Model-C0601 and two names not offered here.
const EditionProducts Mobile_Colvane{Mobile_ColvaneModels, Mobile_ColvaneRenames, "", "", ",Model-C0601,Model-C0604,Model-C0605,", ""};
// The third string holds Model-C0701 and two names not offered here.
const EditionProducts Mobile_Dastrel{Mobile_DastrelModels, Mobile_DastrelRenames, "", "", ",Model-C0701,Model-C0704,Model-C0705,", ""};
// The third string holds both entries and Model-C0804.
const EditionProducts Mobile_Pimsy{Mobile_PimsyModels, Mobile_PimsyRenames, "", "", ",Model-C0801,Model-C0802,Model-C0804,", ""};
// Only the entry array is set; the renames and all four strings are empty.
const EditionProducts Mobile_Caddow{Mobile_CaddowModels, {}, "", "", "", ""};
// Has rename rows and a third-string name but no entry array.
const EditionProducts Mobile_Zalix{{}, Mobile_ZalixRenames, "", "", ",Model-C1003,", ""};
// Has no entries and no renames; only the third string is set.
const EditionProducts Mobile_Tessik{{}, {}, "", "", ",Model-C1101,", ""};
// Like every label edition below, this leaves the second, third and fourth strings empty; only the
// first string, when set, holds a list.
const EditionProducts Label_Harbek{Label_HarbekModels, {}, "", "", "", ""};
const EditionProducts Label_Colvane{Label_ColvaneModels, Label_ColvaneRenames, "", "", "", ""};
const EditionProducts Label_Caddow{Label_CaddowModels, Label_CaddowRenames, "", "", "", ""};
// The first string lists four of the five renamed Model-C15xx names.
const EditionProducts Label_Calvix{Label_CalvixModels, Label_CalvixRenames, ",Model-C1501,Model-C1502,Model-C1503,Model-C1504,", "", "", ""};
// The first string names the edition's first entry only.
const EditionProducts Label_Jandle_OfWosk{Label_Jandle_OfWoskModels, Label_Jandle_OfWoskRenames, ",Model-C1601,", "", "", ""};
const EditionProducts Label_Nimbra{Label_NimbraModels, {}, ",Model-C1701,", "", "", ""};
// The first string lists both Always entries.
const EditionProducts Label_Stellow{Label_StellowModels, Label_StellowRenames, ",Model-C1801,Model-C1802,", "", "", ""};
const EditionProducts Label_Grenby_OfWosk_OrJandle{Label_Grenby_OfWosk_OrJandleModels, Label_Grenby_OfWosk_OrJandleRenames, "", "", "", ""};
const EditionProducts Label_Hobsel{Label_HobselModels, Label_HobselRenames, "", "", "", ""};
// The first string lists Model-C2101 to Model-C2104 out of the ten renamed names.
const EditionProducts Label_Zalix_Tew2{Label_Zalix_Tew2Models, Label_Zalix_Tew2Renames, ",Model-C2101,Model-C2102,Model-C2103,Model-C2104,", "", "", ""};
// The first string lists four names, of which only Model-C2201 is among this edition's entries.
const EditionProducts Label_Brolt{Label_BroltModels, Label_BroltRenames, ",Model-C2201,Model-C2202,Model-C2203,Model-C2204,", "", "", ""};
const EditionProducts Label_Pellam{Label_PellamModels, Label_PellamRenames, ",Model-C2301,", "", "", ""};
// All four strings are empty; only entries and renames are set.
const EditionProducts Label_Ral2{Label_Ral2Models, Label_Ral2Renames, "", "", "", ""};
const EditionProducts Label_Vexo{Label_VexoModels, {}, "", "", "", ""};
const EditionProducts Label_Dorrik{Label_DorrikModels, {}, ",Model-C2601,", "", "", ""};
const EditionProducts Label_Tonquil{Label_TonquilModels, Label_TonquilRenames, ",Model-C2701,", "", "", ""};
// The first string lists three of the four renamed names.
const EditionProducts Label_Quillet{Label_QuilletModels, Label_QuilletRenames, ",Model-C2801,Model-C2802,Model-C2803,", "", "", ""};
const EditionProducts Label_Dastrel{Label_DastrelModels, {}, "", "", "", ""};
const EditionProducts Label_Quenby{Label_QuenbyModels, {}, "", "", "", ""};
const EditionProducts Label_Ulvo{Label_UlvoModels, {}, "", "", "", ""};
const EditionProducts Label_Harnel{Label_HarnelModels, {}, "", "", "", ""};
// Has no entries, renames or list strings.
const EditionProducts Label_Frindle{{}, {}, "", "", "", ""};
const EditionProducts Label_Mabberly_Custom{Label_Mabberly_CustomModels, Label_Mabberly_CustomRenames, ",Model-C3401,", "", "", ""};
const EditionProducts Label_Jaskor{Label_JaskorModels, Label_JaskorRenames, ",Model-C3501,", "", "", ""};
// The rename rows are set, but all four strings are empty.
const EditionProducts Label_Yul8{Label_Yul8Models, Label_Yul8Renames, "", "", "", ""};
const EditionProducts Label_Korrin{Label_KorrinModels, Label_KorrinRenames, "", "", "", ""};
const EditionProducts Label_Sundal_OfAllA{Label_Sundal_OfAllAModels, Label_Sundal_OfAllARenames, "", "", "", ""};
// Like Label_Frindle, has no entries, renames or list strings.
const EditionProducts Label_Omvel{{}, {}, "", "", "", ""};
const EditionProducts Label_Trisk{Label_TriskModels, {}, "", "", "", ""};
const EditionProducts Label_Bilton{Label_BiltonModels, Label_BiltonRenames, "", "", "", ""};
const EditionProducts Label_Gravell{Label_GravellModels, Label_GravellRenames, "", "", "", ""};
const EditionProducts Label_ZALIX{Label_ZALIXModels, Label_ZALIXRenames, "", "", "", ""};
const EditionProducts Label_Nuvo{Label_NuvoModels, Label_NuvoRenames, "", "", "", ""};
// Last edition; it follows the same one-entry, one-rename-to-Ral5 form as Label_Gravell,
// Label_ZALIX and Label_Nuvo.
const EditionProducts Label_Ferrin{Label_FerrinModels, Label_FerrinRenames, "", "", "", ""};
} // namespace EditionProductsOf
