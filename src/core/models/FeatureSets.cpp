/*
 * Implements the base feature set, the slot that owns the current set, and the flag setter
 * TASetFtnA. SetCurrentFeatureSet frees the old set before taking the new one. TASetFtnA writes
 * the firmware-kind flags from the comma lists of ModelLists. FillPrtVerOfToolList turns those
 * flags into the kind list, and FindPrtVerOfToolDescription later maps a chosen caption back to
 * its description.
 */
#include "FeatureSets.h"

#include "HiddenModes.h"
#include "LanguageTexts.h"
#include "ModelCatalogue.h"
#include "ModelLists.h"
#include "SmallRoutines.h"

namespace {
std::unique_ptr<TFtnABase> &currentSet()
{
    static std::unique_ptr<TFtnABase> set;
    return set;
}

// "<code>(<V>)" as caption and "<D><V>" as description, V being the
// version text with the given version filled in.
TObj_Ult_PrtVerOfToolA versionedKind(const QString &code, const QString &version)
{
    // The version fills the first "[{0}]" of the version text; e.g. code "1" with "V1.04.XX" gives
    // a caption of "1(" plus that text plus ")".
    const QString versionText = ReplaceFirst(LangString("Lang_All_00210373_11"), "[{0}]", version);
    const QString lead = LangString("Lang_All_00210351_11") + LangString("Lang_All_00010002_11");
    return {code, code + "(" + versionText + ")", lead + versionText};
}

TObj_Ult_PrtVerOfToolA plainKind(const QString &code)
{
    return {code, code, code};
}
} // namespace

void TFtnABase::Apply(const QString &)
{
}

void TFtnABase::ResetFeatureSet()
{
    // Assigning a default FeatureSetFields resets only that base part of the object; ResetDone
    // keeps later calls from resetting again.
    if (ResetDone)
        return;
    static_cast<FeatureSetFields &>(*this) = FeatureSetFields();
    ResetDone = true;
}

bool TFtnABase::ResolveModelByPrtVerOfTool(const QString &code, QString &baseModel) const
{
    // Cleared first, so every false result leaves baseModel empty.
    baseModel.clear();
    if (!KindMappingOn)
        return false;
    // Code "1" always maps when mapping is on, "2" only with Kind2Enabled, and any other code, "0"
    // and "99" included, gives false.
    if (code == "1")
        baseModel = Kind1Model;
    else if (code == "2" && Kind2Enabled)
        baseModel = Kind2Model;
    else
        return false;
    return true;
}

QString TFtnABase::GetPrtVerKindCode() const
{
    // Comparison is exact against the catalogue names; any other base model, the empty one
    // included, gives "0".
    if (BaseModel == CatalogueName(CatalogueModel::Yul8_01))
        return "1";
    if (BaseModel == CatalogueName(CatalogueModel::Yul8CodedKey))
        return "2";
    return "0";
}

void TFtnABase::FillPrtVerOfToolList(QStringList *items, TObj_Ult_PrtVerOfToolMg *entries) const
{
    if (items == nullptr)
        return;
    items->clear();
    // With items given but entries null, items is left cleared and nothing is listed.
    if (entries == nullptr)
        return;
    entries->Clear();
    // Kind "0" always comes first, with empty caption and description, so the first item is "0=".
    QList<TObj_Ult_PrtVerOfToolA> kinds = {{"0", QString(), QString()}};
    kinds << (Kind1Caption ? versionedKind("1", "V1.04.XX") : plainKind("1"));
    if (Kind2Enabled) {
        if (Kind2CaptionV2)
            kinds << versionedKind("2", "V2.XX.XX");
        else if (Kind2CaptionV4)
            kinds << versionedKind("2", "V4.XX.XX");
        else
            kinds << plainKind("2");
    }
    if (Kind99Enabled) {
        const QString other = LangString("Lang_All_00210378_11");
        kinds << TObj_Ult_PrtVerOfToolA{"99", "99(" + other + ")", other};
    }
    for (const TObj_Ult_PrtVerOfToolA &kind : kinds) {
        *items << kind.Code + "=" + kind.Caption;
        entries->Add(kind);
    }
}

bool TFtnABase::FindPrtVerOfToolDescription(const QString &caption, const TObj_Ult_PrtVerOfToolMg &entries,
                                            QString &description)
{
    for (const TObj_Ult_PrtVerOfToolA &entry : entries.Items) {
        // The first entry with an equal caption wins.
        if (entry.Caption == caption) {
            description = entry.Description;
            return true;
        }
    }
    description.clear();
    return false;
}

void SetCurrentFeatureSet(std::unique_ptr<TFtnABase> set)
{
    currentSet().reset();
    currentSet() = std::move(set);
}

void FreeCurrentFeatureSet()
{
    currentSet().reset();
}

TFtnABase *GetCurrentFeatureSet()
{
    return currentSet().get();
}

TASetFtnA *ASetFtnAInstance = nullptr;

void CreateASetFtnA()
{
    if (ASetFtnAInstance == nullptr)
        ASetFtnAInstance = new TASetFtnA;
}

void FreeASetFtnA()
{
    delete ASetFtnAInstance;
    ASetFtnAInstance = nullptr;
}

void TASetFtnA::ApplyPrtVerFlags(TFtnABase &set, const QString &shownModel) const
{
    ApplyPrtVerKindFlags(set, shownModel);
    ApplyExtraFlag(set, shownModel);
}

void TASetFtnA::ApplyPrtVerKindFlags(TFtnABase &set, const QString &model) const
{
    set.KindMappingOn = IsInCommaList(model, ModelLists.FirmwareKindModels);
    set.Kind2Enabled = IsInCommaList(model, ModelLists.Kind2EnabledModels);
    // Outside the list Kind99Enabled is forced off. Inside it, HasRealTestMarker can only turn it
    // on; otherwise it keeps its earlier value.
    if (!IsInCommaList(model, ModelLists.Kind99Models))
        set.Kind99Enabled = false;
    else if (HasRealTestMarker())
        set.Kind99Enabled = true;
    set.Kind1Caption = IsInCommaList(model, ModelLists.Kind1CaptionModels);
    set.Kind2CaptionV2 = IsInCommaList(model, ModelLists.Kind2CaptionV2Models);
    set.Kind2CaptionV4 = IsInCommaList(model, ModelLists.Kind2CaptionV4Models);
}

void TASetFtnA::ApplyExtraFlag(TFtnABase &set, const QString &model) const
{
    set.SelectFirstKind = IsInCommaList(model, ModelLists.SelectFirstKindModels);
}
