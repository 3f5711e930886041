/*
 * Fills the mobile feature lists of TFTNVar. The compiled-in lists are copied first, nine lists
 * are reset to ",", and the ParameterSet lists are read from the model-type file. For the
 * Mobile_FOSK edition the read lists are then compared with compiled-in lists, and a message is
 * shown for each one that differs. AppPaths.OemCo, ToolType and ModelTypeIniName must be set
 * beforehand.
 */
#include "GlobalFtnVarMobile.h"

#include "AppPaths.h"
#include "GlobalVar.h"
#include "IniValues.h"
#include "ModelLists.h"

namespace {
const char *const FoskEditionKey = "Mobile_FOSK";

QString readParameterSet(const QString &key)
{
    return ReadIniValue(AppPaths.ModelTypeIniName, "ParameterSet", key);
}

struct FoskCheck {
    QString TFTNVar::*value;
    const char *expected; // the comma list the edition expects
    const char *message;
};
} // namespace

void TFTNVar::LoadMobileFeatureLists()
{
    CompiledModels = QString::fromUtf8(ModelLists.MobileCompiledModels);
    // Empty parts are dropped, so ",A,B," gives A and B.
    SingleModels = QString::fromUtf8(ModelLists.MobileSingleModels).split(',', Qt::SkipEmptyParts);
    // Resetting these lists makes a repeated load return them to ",".
    for (QString *list : {&WifiSet_0, &WifiSet_0_Type1, &WifiSet_0_Type2_Orvy_Druf3, &WifiReset_0,
                          &WifiSet_0_RestoreFEsc, &AdvancedSettings_0, &Bluetooth_0_SetBTFun,
                          &Bluetooth_0_SetBTFun2, &ProtocolTypeGet_0})
        *list = ",";

    const bool foskEdition = AppPaths.OemCo == FoskEditionKey;
    // The compiled list is used only when the edition is FOSK and the tool is "Mobile"; a FOSK
    // edition with another tool type reads the file.
    NIsbtnPrintText = foskEdition && AppPaths.ToolType == "Mobile" ? QString::fromUtf8(ModelLists.FoskPrintTextModels)
                                                                    : readParameterSet("NIsbtnPrintText");
    IsbtnSetArabic = readParameterSet("IsbtnSetArabic");
    IsbtnDownloadImages = readParameterSet("IsbtnDownloadImages");
    Druf2_ParameterSetting = readParameterSet("Druf2_ParameterSetting");
    Druf3_ParameterSetting = readParameterSet("Druf3_ParameterSetting");
    if (!foskEdition)
        return;

    // NIsbtnPrintText has no check; the other four lists read from the file are checked.
    const FoskCheck checks[] = {
        {&TFTNVar::IsbtnSetArabic, ModelLists.FoskArabicModels, "配置信息不一致:设置阿拉伯字符变形(ERRNO:20191101_102601)"},
        {&TFTNVar::IsbtnDownloadImages, ModelLists.FoskImageModels, "配置信息不一致:图片下载(ERRNO:20191101_102602)"},
        {&TFTNVar::Druf2_ParameterSetting, ModelLists.FoskDruf2Models, "配置信息不一致:参数设置(ERRNO:20191101_103801)"},
        {&TFTNVar::Druf3_ParameterSetting, ModelLists.FoskDruf3Models, "配置信息不一致:参数设置(ERRNO:20191101_104401)"},
    };
    // The comparison is exact text, so the same models in another order or with other spacing also
    // count as a mismatch. Up to four messages can appear, one after another.
    for (const FoskCheck &check : checks)
        if (this->*check.value != QString::fromUtf8(check.expected))
            TGlobalVar::ShowFormMsgBox(QString::fromUtf8(check.message));
}
