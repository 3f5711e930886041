/*
 * Turns a printer selection into its base model and publishes the result. ResolveBaseModel makes
 * the shown model's feature set current, because the later lookups read that set. It then tries
 * the stored firmware kind, the typed identity and the USB devices, in that order.
 * SelectPrinterModel stores both names in CurrentPrinter, the command library and the feature set,
 * and then applies the feature flags.
 */
#include "PrinterSelection.h"

#include "CurrentPrinter.h"
#include "FeatureSetTable.h"
#include "FeatureSets.h"
#include "ModelCatalogue.h"
#include "ModelDisplayName.h"
#include "ModelFeatureFlags.h"
#include "ModelLists.h"
#include "OptionalLibraries.h"
#include "SmallRoutines.h"
#include "UsbModelResolution.h"

BaseModelResolution ResolveBaseModel(const PrinterSelectionInput &input)
{
    BaseModelResolution resolution;
    resolution.Shown = input.ShownModel;
    TFtnABase *set = CreateFeatureSet(input.ShownModel);
    if (ASetFtnAInstance != nullptr)
        ASetFtnAInstance->ApplyPrtVerFlags(*set, input.ShownModel);

    QString name = input.ShownModel;
    const TransformedName transformed = Cordask().Cmds_TransformPrtName(name);
    // The command library's name is used only when its flag is nonzero and the model is not in
    // KeepOwnNameModels.
    if (transformed.flag != 0 && !IsInCommaList(name, ModelLists.KeepOwnNameModels))
        name = transformed.name;
    GetFeatureVidPidText(name, resolution.FeatureVidPidText);

    // The firmware kind stored with the printer, else a typed identity, else
    // the USB devices present.
    QString found;
    bool done = set->ResolveModelByPrtVerOfTool(input.ToolVersionId, found);
    const QString typed = input.TypedIdentity.trimmed();
    // A typed identity is tried only when the firmware kind found nothing and the text is not
    // blank.
    if (!done && !typed.isEmpty()) {
        const ModelResolution byText = ResolveModelByVidPidText(name, typed);
        done = byText.Found;
        found = byText.Model;
    }
    // When the USB devices match nothing, ResolveModelByUsbDevice returns the name it was given,
    // so the base is the transformed model.
    name = done ? found : ResolveModelByUsbDevice(name).Model;

    // Models in BaseIsShownModels keep the shown model as their base, whatever was resolved.
    resolution.Base = IsInCommaList(input.ShownModel, ModelLists.BaseIsShownModels) ? input.ShownModel : name;
    return resolution;
}

BaseModelResolution SelectPrinterModel(const PrinterSelectionInput &input)
{
    // Cleared first, so any value after this call comes from a USB match made during this
    // selection.
    CurrentPrinter.CurrentVidPid.clear();
    const BaseModelResolution resolution = ResolveBaseModel(input);
    CurrentPrinter.CurrentModel = resolution.Base;
    CurrentPrinter.CurrentDisplayName = resolution.Shown;
    CurrentPrinter.FeatureTestModel = resolution.Base;

    CordaskLibrary &commands = Cordask();
    commands.Cmds_SetPrinterDefName(resolution.Shown);
    commands.Cmds_SetPrinterBasName(resolution.Base);
    commands.Cmds_DoAfterInitPara_SetPermission();

    TFtnABase *set = GetCurrentFeatureSet();
    set->ShownName2 = resolution.Shown;
    set->BaseModel = resolution.Base;
    set->ShownName = resolution.Shown;
    set->Apply(resolution.Shown);

    // The base model is the one mapped to the display name. The Kel5 catalogue name is the default
    // that Label and Mobile tool types get when the mapping is empty.
    CurrentPrinter.SdkModelName = GetModelDisplayName(CurrentPrinter.CurrentModel, CatalogueName(CatalogueModel::Kel5));
    ApplyModelFeatures();
    return resolution;
}
