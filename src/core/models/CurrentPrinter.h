#pragma once

#include <QString>

// The selected printer, as every dialog reads it.
struct CurrentPrinterData {
    QString CurrentDisplayName; // model name as shown
    QString CurrentModel;       // base model
    QString FeatureTestModel;   // base model for the feature tests
    QString SdkModelName;       // model name handed to the link library
    QString CurrentVidPid;      // USB identity text
    QString CurrentPort = "USB";
    int CurrentProtocolType = 1; // 0 ESC/POS, 1 TSPL, 3 CPCL, 4 ZPL, 5 EPL
    int LastPortResult = -1;
};

extern CurrentPrinterData CurrentPrinter;

// Whether the base model of the selected printer stands in the comma list
// ",A,B,C,".
bool IsCurrentModelIn(const QString &list);
