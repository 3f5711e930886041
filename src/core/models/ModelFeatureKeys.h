#pragma once

#include <QString>

#include <array>

// The eleven label feature keys: each "FTNNo_<name>" is answered from the
// model list of [ParameterSet] "FTN_<name>".
struct LabelFeatureKey {
    const char *FeatureKey;
    const char *IniKey;
};
constexpr int LabelFeatureCount = 11;
extern const std::array<LabelFeatureKey, LabelFeatureCount> LabelFeatureKeys;

// Lists the main window builds at start-up.
struct ModelListGlobalsData {
    ModelListGlobalsData() { LabelFeatureLists.fill(","); }
    std::array<QString, LabelFeatureCount> LabelFeatureLists; // in the order of LabelFeatureKeys
    QString RfidModels;           // models with the RFID settings button
    QString ExtraBtDisplayModels; // Bluetooth label models by display name
};
extern ModelListGlobalsData ModelListGlobals;

// Reads the eleven FTN_ keys of the model-type INI into LabelFeatureLists.
void LoadLabelFeatureLists();
void BuildRfidModelLists(const QString &toolType);

// Whether FeatureTestModel (the selected printer's base model) has the
// feature. For one of the eleven keys the list is that key's list, also when
// the model is not in it; for any other key it is empty and the answer false.
bool ModelHasFeature(const QString &featureKey, QString *list = nullptr);
bool ModelHasFeatureOf(const QString &featureKey, const QString &model, QString *list = nullptr);

// Feature keys of the mobile tool, each named as its own text.
namespace MobileFeatureKeys {
inline constexpr const char *FTNNo_WifiSet_0 = "FTNNo_WifiSet_0";
inline constexpr const char *FTNNo_WifiSet_0_Type1 = "FTNNo_WifiSet_0_Type1";
inline constexpr const char *FTNNo_WifiSet_0_Type2_Orvy_Druf3 = "FTNNo_WifiSet_0_Type2_Orvy_Druf3";
inline constexpr const char *FTNNo_WifiReset_0 = "FTNNo_WifiReset_0";
inline constexpr const char *FTNNo_WifiSet_0_RestoreFEsc = "FTNNo_WifiSet_0_RestoreFEsc";
inline constexpr const char *FTNNo_AdvancedSettings_0 = "FTNNo_AdvancedSettings_0";
inline constexpr const char *FTNNo_Bluetooth_0_SetBTFun = "FTNNo_Bluetooth_0_SetBTFun";
inline constexpr const char *FTNNo_Bluetooth_0_SetBTFun2 = "FTNNo_Bluetooth_0_SetBTFun2";
inline constexpr const char *FTNNo_ProtocolTypeGet_0 = "FTNNo_ProtocolTypeGet_0";
inline constexpr const char *FTNNo_ReadPrtBasicInfo_0 = "FTNNo_ReadPrtBasicInfo_0";
inline constexpr const char *FTNNo_btnPrintText_0 = "FTNNo_btnPrintText_0";
inline constexpr const char *FTNNo_IsbtnSetArabic = "FTNNo_IsbtnSetArabic";
inline constexpr const char *FTNNo_IsbtnDownloadImages = "FTNNo_IsbtnDownloadImages";
inline constexpr const char *FTNNo_Druf2_ParameterSetting = "FTNNo_Druf2_ParameterSetting";
inline constexpr const char *FTNNo_Druf3_ParameterSetting = "FTNNo_Druf3_ParameterSetting";
} // namespace MobileFeatureKeys
