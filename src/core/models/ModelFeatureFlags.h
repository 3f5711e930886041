#pragma once

// What the selected printer offers, recomputed at every printer selection
// from the compiled-in model lists and the command library's capability
// values (all 0 without the library). Readers read the fields directly.
struct ModelFeatureFlagsData {
    // From model lists, tested with CurrentPrinter.CurrentModel.
    int ProtocolTypeChoiceFlag = 0; // 1: protocol-type choice offered
    int PrintTextQueryMode = 0;     // 2 or 0
    int PrintTextAnswerKind = 0;    // 1, 2, 3 or 0
    int PrintTextQueryOn = 0;       // 1 or 0
    int PrintTextCheckOn = 0;       // 1 or 0
    int PrintTextRepeatCount = 0;   // 3 or 0
    int AntiStickSettable = 0;      // 1: the release-paper setting can be written
    int ModelDefaultsVariant = 0;   // 2, 1 or 0

    // State of the print-text test; only that test writes them.
    int PrintTextAnswerCode = 99;
    int PrintTextSendFlagA = 0;
    int PrintTextSendFlagB = 0;

    // Capability values by number ("0302000001" ...).
    int Perm0302000001 = 0; // front-sensor learn
    int Perm0121000001 = 0;
    int Perm0121000050 = 0;
    int Perm0121000052 = 0;
    int Perm0123000053 = 0;
    int Perm0125000001 = 0;
    int Perm0135000001 = 0;
    int Perm0135000052 = 0; // release paper up to 255
    int Perm0140000001 = 0;
    int Perm0142020002 = 0;
    int Perm0142030002 = 0;
    int Perm0142031002 = 0;
    int Perm0142031006 = 0;
    int Perm0301000001 = 0; // 2: the configuration page by "SELFTEST"
    int Perm0304000001 = 0; // 1: factory reset by do "factory_default"
    int Perm9902010002 = 0;
};

extern ModelFeatureFlagsData ModelFeatureFlags;

// Every value back to its default.
void InitModelFeatureFlags();
// Recomputes every list flag and capability value for CurrentModel and
// CurrentDisplayName; the print-text state stays.
void ApplyModelFeatures();
