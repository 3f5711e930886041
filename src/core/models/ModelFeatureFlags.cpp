/*
 * Recomputes the selected printer's feature flags from two tables of member pointers. Each list
 * flag is cleared, then takes the value of the first list in its row that holds the current model.
 * Each capability is 1 when the model is in its grant list, and otherwise the command library's
 * answer for its number. The anti-stick flag has its own rule and also looks at the display name.
 */
#include "ModelFeatureFlags.h"

#include "CurrentPrinter.h"
#include "ModelCatalogue.h"
#include "ModelLists.h"
#include "OptionalLibraries.h"
#include "SmallRoutines.h"

ModelFeatureFlagsData ModelFeatureFlags;

namespace {
using Flag = int ModelFeatureFlagsData::*;
using ListField = const char *ModelListsData::*;

// A flag takes the value of the first list that holds the model, else 0.
struct ListValue {
    ListField List;
    int Value;
};

struct ListFlag {
    Flag Field;
    // Rows with fewer than three values leave the rest value-initialised with a null list, which
    // the loop skips.
    ListValue Values[3]; // in order; unused places have no list
};

// Order inside a row settles ties. A model in both the kind 2 and kind 3 answer lists gets 2, and
// a model in both defaults-variant lists gets 2, because the variant 2 list is tested first.
const ListFlag ListFlags[] = {
    {&ModelFeatureFlagsData::ProtocolTypeChoiceFlag, {{&ModelListsData::ProtocolTypeChoiceModels, 1}}},
    {&ModelFeatureFlagsData::PrintTextQueryMode, {{&ModelListsData::PrintTextQueryModels, 2}}},
    {&ModelFeatureFlagsData::PrintTextAnswerKind,
     {{&ModelListsData::PrintTextAnswerKind1Models, 1},
      {&ModelListsData::PrintTextAnswerKind2Models, 2},
      {&ModelListsData::PrintTextAnswerKind3Models, 3}}},
    {&ModelFeatureFlagsData::PrintTextQueryOn, {{&ModelListsData::PrintTextQueryOnModels, 1}}},
    {&ModelFeatureFlagsData::PrintTextCheckOn, {{&ModelListsData::PrintTextCheckModels, 1}}},
    {&ModelFeatureFlagsData::PrintTextRepeatCount, {{&ModelListsData::PrintTextRepeatModels, 3}}},
    {&ModelFeatureFlagsData::ModelDefaultsVariant,
     {{&ModelListsData::ModelDefaultsVariant2Models, 2}, {&ModelListsData::ModelDefaultsVariant1Models, 1}}},
};

// A capability value is the library's answer for its number, unless the
// model is in the capability's own list, which grants it outright.
struct Capability {
    Flag Field;
    const char *Number;
    ListField GrantedTo; // null: the library alone decides
};

const Capability Capabilities[] = {
    {&ModelFeatureFlagsData::Perm0302000001, "0302000001", &ModelListsData::FrontLearnModels},
    {&ModelFeatureFlagsData::Perm0121000001, "0121000001", nullptr},
    {&ModelFeatureFlagsData::Perm0121000050, "0121000050", nullptr},
    {&ModelFeatureFlagsData::Perm0121000052, "0121000052", nullptr},
    {&ModelFeatureFlagsData::Perm0123000053, "0123000053", nullptr},
    {&ModelFeatureFlagsData::Perm0125000001, "0125000001", nullptr},
    {&ModelFeatureFlagsData::Perm0135000001, "0135000001", nullptr},
    {&ModelFeatureFlagsData::Perm0135000052, "0135000052", nullptr},
    {&ModelFeatureFlagsData::Perm0140000001, "0140000001", nullptr},
    {&ModelFeatureFlagsData::Perm0142020002, "0142020002", &ModelListsData::Ral2SettingModels},
    {&ModelFeatureFlagsData::Perm0142030002, "0142030002", nullptr},
    {&ModelFeatureFlagsData::Perm0142031002, "0142031002", nullptr},
    {&ModelFeatureFlagsData::Perm0142031006, "0142031006", nullptr},
    {&ModelFeatureFlagsData::Perm0301000001, "0301000001", nullptr},
    {&ModelFeatureFlagsData::Perm0304000001, "0304000001", nullptr},
    {&ModelFeatureFlagsData::Perm9902010002, "9902010002", nullptr},
};

// Turns the compiled-in UTF-8 list text into a QString and tests the current model against it.
bool currentModelIn(ListField list)
{
    return IsCurrentModelIn(QString::fromUtf8(ModelLists.*list));
}

// Korrin Yul8 by display name is refused before the list is read; otherwise the display name or
// the current model being in the anti-stick list gives 1.
int antiStickSettable()
{
    const QString &shown = CurrentPrinter.CurrentDisplayName;
    if (shown == CatalogueName(CatalogueModel::Korrin_Yul8))
        return 0;
    const QString list = QString::fromUtf8(ModelLists.AntiStickModels);
    return IsInCommaList(shown, list) || IsInCommaList(CurrentPrinter.CurrentModel, list) ? 1 : 0;
}
} // namespace

void InitModelFeatureFlags()
{
    // Assigning a fresh object also puts the print-text state back to 99, 0 and 0, which
    // ApplyModelFeatures leaves alone.
    ModelFeatureFlags = ModelFeatureFlagsData();
}

void ApplyModelFeatures()
{
    ModelFeatureFlagsData &flags = ModelFeatureFlags;
    for (const ListFlag &flag : ListFlags) {
        flags.*flag.Field = 0;
        for (const ListValue &value : flag.Values) {
            if (value.List != nullptr && currentModelIn(value.List)) {
                flags.*flag.Field = value.Value;
                break;
            }
        }
    }
    flags.AntiStickSettable = antiStickSettable();

    // A model in the grant list gets 1 without a library call; otherwise the library is asked once
    // per capability at every selection.
    for (const Capability &capability : Capabilities) {
        if (capability.GrantedTo != nullptr && currentModelIn(capability.GrantedTo))
            flags.*capability.Field = 1;
        else
            flags.*capability.Field = Cordask().Cmds_GetPermissionByNo(capability.Number).result;
    }
}
