/*
 * Loads the mobile feature lists of TFTNVar. The fixed model lists become comma-wrapped strings,
 * the Wi-Fi, Bluetooth and similar lists are reset, and the other lists are read from the
 * ParameterSet section of the model-type file. In the Mobile_FOSK edition the print-text list can
 * come from the compiled list instead. In that edition the four lists read from the file are also
 * compared with the compiled lists, and a message box is shown for each one that differs.
 */
#include "GlobalFtnVarMobile.h"

#include "AppPaths.h"
#include "GlobalVar.h"

namespace {
// STAND-IN MODEL NAMES. These lists name models of the model catalogue
// (src/core/models), which is built separately; until they are wired to the
// catalogue's accessors, these clearly invented names hold their places.
const QStringList CompiledModelNames = {"FtnStandIn-Catalogue1", "FtnStandIn-Catalogue2",
                                        "FtnStandIn-Catalogue3", "FtnStandIn-Fixed1", "FtnStandIn-Fixed2"};
const QStringList SingleModelNames = {"FtnStandIn-Single1", "FtnStandIn-Single2", "FtnStandIn-Single3",
                                      "FtnStandIn-Single4", "FtnStandIn-Single5", "FtnStandIn-Single6"};
// The edition Mobile_FOSK: its fifteen models of the print-text button, and
// the lists it expects in the model-type file.
const QStringList FoskPrintTextModels = {
    "FoskStandIn-01", "FoskStandIn-02", "FoskStandIn-03", "FoskStandIn-04", "FoskStandIn-05",
    "FoskStandIn-06", "FoskStandIn-07", "FoskStandIn-08", "FoskStandIn-09", "FoskStandIn-10",
    "FoskStandIn-11", "FoskStandIn-12", "FoskStandIn-13", "FoskStandIn-14", "FoskStandIn-15"};
const QStringList FoskArabicModels = {"FoskStandIn-A1", "FoskStandIn-A2"};
const QStringList FoskImageModels = {"FoskStandIn-I1", "FoskStandIn-I2"};
const QStringList FoskDruf2Models = {"FoskStandIn-D1", "FoskStandIn-D2"};
const QStringList FoskDruf3Models = {"FoskStandIn-D3"};
// END OF STAND-IN MODEL NAMES.

const char *const FoskEditionKey = "Mobile_FOSK";

QString commaList(const QStringList &models)
{
    // Wraps the names in commas: {A, B} gives ",A,B,", and an empty list gives ",,".
    return "," + models.join(',') + ",";
}

QString readParameterSet(const QString &key)
{
    return ReadIniValue(AppPaths.ModelTypeIniName, "ParameterSet", key);
}

// One consistency check: a pointer to the TFTNVar member read from the file, the compiled list it
// must equal, and the UTF-8 message shown when it does not.
struct FoskCheck {
    QString TFTNVar::*value;
    const QStringList *expected;
    const char *message;
};
} // namespace

void TFTNVar::LoadMobileFeatureLists()
{
    CompiledModels = commaList(CompiledModelNames);
    SingleModels = SingleModelNames;
    // These lists start as a single comma, with no model in them.
    for (QString *list : {&WifiSet_0, &WifiSet_0_Type1, &WifiSet_0_Type2_Orvy_Druf3, &WifiReset_0,
                          &WifiSet_0_RestoreFEsc, &AdvancedSettings_0, &Bluetooth_0_SetBTFun,
                          &Bluetooth_0_SetBTFun2, &ProtocolTypeGet_0})
        *list = ",";

    const bool foskEdition = AppPaths.OemCo == FoskEditionKey;
    // Only the Mobile tool type of that edition takes the compiled print-text list; every other
    // case, including that edition with another tool type, reads it from the file.
    NIsbtnPrintText = foskEdition && AppPaths.ToolType == "Mobile" ? commaList(FoskPrintTextModels)
                                                                    : readParameterSet("NIsbtnPrintText");
    IsbtnSetArabic = readParameterSet("IsbtnSetArabic");
    IsbtnDownloadImages = readParameterSet("IsbtnDownloadImages");
    Druf2_ParameterSetting = readParameterSet("Druf2_ParameterSetting");
    Druf3_ParameterSetting = readParameterSet("Druf3_ParameterSetting");
    if (!foskEdition)
        return;

    const FoskCheck checks[] = {
        {&TFTNVar::IsbtnSetArabic, &FoskArabicModels, "配置信息不一致:设置阿拉伯字符变形(ERRNO:20191101_102601)"},
        {&TFTNVar::IsbtnDownloadImages, &FoskImageModels, "配置信息不一致:图片下载(ERRNO:20191101_102602)"},
        {&TFTNVar::Druf2_ParameterSetting, &FoskDruf2Models, "配置信息不一致:参数设置(ERRNO:20191101_103801)"},
        {&TFTNVar::Druf3_ParameterSetting, &FoskDruf3Models, "配置信息不一致:参数设置(ERRNO:20191101_104401)"},
    };
    // The check compares whole strings, so the same models in another order or with spaces still
    // count as a mismatch, and each mismatch shows its own box.
    for (const FoskCheck &check : checks)
        if (this->*check.value != commaList(*check.expected))
            TGlobalVar::ShowFormMsgBox(QString::fromUtf8(check.message));
}
