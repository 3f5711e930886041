#pragma once

#include <QString>
#include <QStringList>

// Model lists of the mobile tool's features (",A,B,C," form), owned by the
// program state object and filled by the main window at start-up.
class TFTNVar {
public:
    void LoadMobileFeatureLists();

    QString CompiledModels;   // five compiled-in models
    QStringList SingleModels; // six single model names

    // Lists of the mobile feature keys FTNNo_<name>; no model has these
    // features, so they stay ",".
    QString WifiSet_0 = ",";
    QString WifiSet_0_Type1 = ",";
    QString WifiSet_0_Type2_Orvy_Druf3 = ",";
    QString WifiReset_0 = ",";
    QString WifiSet_0_RestoreFEsc = ",";
    QString AdvancedSettings_0 = ",";
    QString Bluetooth_0_SetBTFun = ",";
    QString Bluetooth_0_SetBTFun2 = ",";
    QString ProtocolTypeGet_0 = ",";

    // From [ParameterSet] of the model-type file (NIsbtnPrintText is a
    // compiled-in list for the edition Mobile_FOSK).
    QString NIsbtnPrintText;
    QString IsbtnSetArabic;
    QString IsbtnDownloadImages;
    QString Druf2_ParameterSetting;
    QString Druf3_ParameterSetting;
};
