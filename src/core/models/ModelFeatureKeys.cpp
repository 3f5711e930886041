/*
 * Fills the label feature lists from the model-type INI and the RFID and Bluetooth lists from
 * catalogue names. Feature questions are answered by finding a key's index in LabelFeatureKeys and
 * testing the model against the list stored at the same index in ModelListGlobals.
 */
#include "ModelFeatureKeys.h"

#include "AppPaths.h"
#include "CurrentPrinter.h"
#include "IniValues.h"
#include "ModelCatalogue.h"
#include "SmallRoutines.h"

const std::array<LabelFeatureKey, LabelFeatureCount> LabelFeatureKeys = {{
    {"FTNNo_PrintableWidth_NotVisible", "FTN_PrintableWidth_NotVisible"},
    {"FTNNo_PrintTextLanguage_NotVisible", "FTN_PrintTextLanguage_NotVisible"},
    {"FTNNo_PaperWidth_1", "FTN_PaperWidth_1"},
    {"FTNNo_PrintText_Type1", "FTN_PrintText_Type1"},
    {"FTNNo_DfuBin_Visible", "FTN_DfuBin_Visible"},
    {"FTNNo_Dfu_Head_BinType1", "FTN_Dfu_Head_BinType1"},
    {"FTNNo_Dfu_UpdateMethod1", "FTN_Dfu_UpdateMethod1"},
    {"FTNNo_GetProduceDate_Type1", "FTN_GetProduceDate_Type1"},
    {"FTNNo_GetFirmwareVer_Type1", "FTN_GetFirmwareVer_Type1"},
    {"FTNNo_btnPrintText_Form1", "FTN_btnPrintText_Form1"},
    {"FTNNo_PrintText_GetPaperMode", "FTN_PrintText_GetPaperMode"},
}};

ModelListGlobalsData ModelListGlobals;

namespace {
// Puts a comma before and after every name: {Ral2R} gives ",Ral2R," and an empty set gives ",".
QString commaList(std::initializer_list<CatalogueModel> models)
{
    QString list = ",";
    for (CatalogueModel model : models)
        list += CatalogueName(model) + ",";
    return list;
}
} // namespace

void LoadLabelFeatureLists()
{
    for (int i = 0; i < LabelFeatureCount; ++i)
        ModelListGlobals.LabelFeatureLists[i] =
            ReadIniValue(AppPaths.ModelTypeIniName, "ParameterSet", LabelFeatureKeys[i].IniKey);
}

// RfidModels changes only for the Label and Mobile tool types, and any other type keeps the
// previous list. The Bluetooth display list is rebuilt on every call.
void BuildRfidModelLists(const QString &toolType)
{
    if (toolType == "Label")
        ModelListGlobals.RfidModels = ReadIniValue(AppPaths.ModelTypeIniName, "ParameterSet", "FTN_RfidSet_0");
    else if (toolType == "Mobile")
        ModelListGlobals.RfidModels = commaList({CatalogueModel::Ral2R});
    ModelListGlobals.ExtraBtDisplayModels =
        commaList({CatalogueModel::Lom6BT, CatalogueModel::Cxo_Gril2, CatalogueModel::Vyra_Ral5BT});
}

bool ModelHasFeature(const QString &featureKey, QString *list)
{
    return ModelHasFeatureOf(featureKey, CurrentPrinter.FeatureTestModel, list);
}

// Compares keys exactly and case-sensitively, and the first match decides. The caller's list then
// receives that key's list even when the model is not in it.
bool ModelHasFeatureOf(const QString &featureKey, const QString &model, QString *list)
{
    for (int i = 0; i < LabelFeatureCount; ++i) {
        if (featureKey == LabelFeatureKeys[i].FeatureKey) {
            const QString &featureList = ModelListGlobals.LabelFeatureLists[i];
            if (list != nullptr)
                *list = featureList;
            return IsInCommaList(model, featureList);
        }
    }
    if (list != nullptr)
        list->clear();
    return false;
}
