/*
 * Checks how feature sets are chosen and how they behave. CreateFeatureSet picks a class from the
 * exact shown model name and makes that set current, freeing the one before it. ApplyPrtVerFlags
 * then sets the set's flags. The tests trace firmware kind codes to base models, the kind choice
 * list and its descriptions, the window states Apply derives from a base model, the one-shot
 * reset, and the set's lifetime across start-up and shut-down. A set taken from selectedSet lives
 * only until the next CreateFeatureSet or free, so each test takes a fresh one rather than keeping
 * an old reference.
 */
#include "AppStartUp.h"
#include "FeatureSetTable.h"
#include "FeatureSets.h"
#include "HiddenModes.h"
#include "LanguageTexts.h"
#include "ModelCatalogue.h"
#include "ModelLists.h"
#include "ScriptedBoxResponder.h"
#include "SmallRoutines.h"
#include "TempProgramFolder.h"

#include <gtest/gtest.h>

namespace {
QString name(CatalogueModel model)
{
    return CatalogueName(model);
}

// The set the selection makes for a shown model, flags applied.
TFtnABase &selectedSet(const QString &shown)
{
    TFtnABase *set = CreateFeatureSet(shown);
    ASetFtnAInstance->ApplyPrtVerFlags(*set, shown);
    return *set;
}

class FeatureSetsTest : public ::testing::Test {
protected:
    // Members are built before the constructor body runs, so the temporary program folder already
    // exists when CreateASetFtnA is called.
    FeatureSetsTest() { CreateASetFtnA(); }
    TempProgramFolder folder;
};
} // namespace

// Matching is exact: the lower-case "yul8", the coded-key and plain Ral5 names, and an empty name
// all fall back to the plain TFtnABase class.
TEST_F(FeatureSetsTest, TheShownNamePicksTheClassExactly)
{
    using M = CatalogueModel;
    const struct {
        QString shown;
        const char *className;
    } cases[] = {
        {name(M::Nok7), "TFtnA_Nok7"},
        {name(M::Tew2), "TFtnA_TheTew2"},
        {name(M::Lom6), "TFtnA_TheLom6"},
        {name(M::Vyra_Ral5), "TFtnA_TheVyra_Ral5"},
        {name(M::Vyra_Ral5BT), "TFtnA_TheVyra_Ral5BT"},
        {name(M::Yul8), "TFtnA_TheYul8"},
        {name(M::Korrin_Yul8), "TFtnA_TheKorrin_Yul8"},
        {name(M::Bon4BT), "TFtnA_TheBon4BT"},
        {name(M::Yul8BT), "TFtnA_TheYul8BT"},
        {name(M::Bon4), "TFtnA_TheBon4"},
        {name(M::Cxo_Gril2), "TFtnA_TheCxo_Gril2"},
        {name(M::Cxo_Gril1), "TFtnA_TheCxo_Gril1"},
        {"yul8", "TFtnABase"},
        {name(M::Yul8CodedKey), "TFtnABase"},
        {name(M::Ral5), "TFtnABase"},
        {"", "TFtnABase"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CreateFeatureSet(c.shown)->ClassName, c.className) << c.shown.toStdString();
}

TEST_F(FeatureSetsTest, APlainSetHasNoRowsNoKindsAndBothStatesZero)
{
    TFtnABase &set = selectedSet(name(CatalogueModel::Yul8CodedKey));
    EXPECT_TRUE(set.Kind1Model.isEmpty() && set.Kind2Model.isEmpty());
    EXPECT_TRUE(set.VidPid1.isEmpty() && set.ListA.isEmpty() && set.ListB.isEmpty());
    EXPECT_EQ(set.MatchA, nullptr);
    EXPECT_EQ(set.MatchB, nullptr);
    EXPECT_EQ(set.MatchC, nullptr);
    EXPECT_TRUE(set.LastDeviceModel.isEmpty());
    QString base;
    // A plain set has no kind mapping, so not even code "1" resolves to a base model.
    EXPECT_FALSE(set.ResolveModelByPrtVerOfTool("1", base));
    // A Yul8_01 base gives the Yul8 set a front-learn state of 1, but the plain set's Apply leaves
    // both states at zero.
    set.BaseModel = name(CatalogueModel::Yul8_01);
    set.Apply(set.ShownName);
    EXPECT_EQ(set.CommandTestState, 0);
    EXPECT_EQ(set.FrontLearnState, 0);
}

TEST_F(FeatureSetsTest, FirmwareKindCodesGiveTheirBaseModels)
{
    const QString bon4 = name(CatalogueModel::Bon4);
    ASSERT_TRUE(IsInCommaList(bon4, ModelLists.FirmwareKindModels));
    ASSERT_TRUE(IsInCommaList(bon4, ModelLists.Kind2EnabledModels));
    TFtnABase &set = selectedSet(bon4);
    const struct {
        const char *code;
        bool found;
        QString model;
    } cases[] = {
        {"1", true, name(CatalogueModel::Trem4)}, {"2", true, name(CatalogueModel::Yul8CodedKey)},
        {"0", false, ""}, {"99", false, ""}, {"", false, ""}, {" 1", false, ""},
    };
    for (const auto &c : cases) {
        // The base starts as "stale" to show that a failed lookup empties it rather than keeping
        // the old value. Codes match only exactly, so " 1", "0" and "99" all fail.
        QString base = "stale";
        EXPECT_EQ(set.ResolveModelByPrtVerOfTool(c.code, base), c.found) << c.code;
        EXPECT_EQ(base, c.model) << c.code;
    }

    // Turning off Kind2Enabled removes only code "2". Turning off KindMappingOn afterwards stops
    // code "1" as well.
    set.Kind2Enabled = false;
    QString base;
    EXPECT_FALSE(set.ResolveModelByPrtVerOfTool("2", base));
    EXPECT_TRUE(set.ResolveModelByPrtVerOfTool("1", base));
    set.KindMappingOn = false;
    EXPECT_FALSE(set.ResolveModelByPrtVerOfTool("1", base));
}

TEST_F(FeatureSetsTest, KindNinetyNineNeedsItsModelAndTheRealTestMarker)
{
    const QString korrin = name(CatalogueModel::Korrin_Yul8);
    EXPECT_FALSE(selectedSet(korrin).Kind99Enabled);
    // The marker goes in the marker folder beside the program folder. With it, Korrin_Yul8 gets
    // kind 99, while Bon4 still does not.
    folder.WriteFile("../marker/" + QString(RealTestMarkerName), "");
    EXPECT_TRUE(selectedSet(korrin).Kind99Enabled);
    EXPECT_FALSE(selectedSet(name(CatalogueModel::Bon4)).Kind99Enabled);
    EXPECT_EQ(selectedSet(name(CatalogueModel::Lom6)).SelectFirstKind, true);
    EXPECT_EQ(selectedSet(name(CatalogueModel::Bon4)).SelectFirstKind, false);
}

TEST_F(FeatureSetsTest, FirmwareKindChoicesFollowTheFlags)
{
    // Only the first "[{0}]" of the caption template is filled with the version, so the expected
    // captions keep the second one as written.
    SetLangString("Lang_All_00210373_11", "firmware [{0}] or later [{0}]");
    SetLangString("Lang_All_00210351_11", "Firmware version");
    SetLangString("Lang_All_00010002_11", ": ");
    SetLangString("Lang_All_00210378_11", "Other firmware");

    struct Case {
        bool kind1Caption, kind2Enabled, v2, v4, kind99;
        // The list always starts with "0=" and "1=1". "2=2" appears only with Kind2Enabled, the V2
        // caption wins when both the V2 and V4 flags are set, and Kind99Enabled adds the
        // other-firmware entry.
        QStringList items;
    } cases[] = {
        {false, false, false, false, false, {"0=", "1=1"}},
        {true, false, true, false, false, {"0=", "1=1(firmware V1.04.XX or later [{0}])"}},
        {false, true, false, false, false, {"0=", "1=1", "2=2"}},
        {false, true, true, true, false, {"0=", "1=1", "2=2(firmware V2.XX.XX or later [{0}])"}},
        {false, true, false, true, true, {"0=", "1=1", "2=2(firmware V4.XX.XX or later [{0}])", "99=99(Other firmware)"}},
    };
    for (const Case &c : cases) {
        TFtnA_TheTempA set;
        set.Kind1Caption = c.kind1Caption;
        set.Kind2Enabled = c.kind2Enabled;
        set.Kind2CaptionV2 = c.v2;
        set.Kind2CaptionV4 = c.v4;
        set.Kind99Enabled = c.kind99;
        // The leftover item and entry "7" must be replaced, not appended to. Each entry's code and
        // caption must join to form the item at the same index.
        QStringList items = {"left over"};
        TObj_Ult_PrtVerOfToolMg entries;
        entries.Add({"7", "old", "old"});
        set.FillPrtVerOfToolList(&items, &entries);
        EXPECT_EQ(items, c.items);
        ASSERT_EQ(entries.Items.size(), c.items.size());
        for (qsizetype i = 0; i < items.size(); ++i)
            EXPECT_EQ(entries.Items[i].Code + "=" + entries.Items[i].Caption, items[i]);
    }

    TFtnA_TheTempA set;
    set.Kind1Caption = true;
    set.Kind99Enabled = true;
    TObj_Ult_PrtVerOfToolMg entries;
    QStringList items;
    set.FillPrtVerOfToolList(&items, &entries);
    QString description;
    // A description is found by matching the whole item text. A captioned code gives the "Firmware
    // version" label, ": " and the caption without brackets; 99 gives its caption alone; an empty
    // text succeeds with an empty description; a bare "1" is not found because its item carries a
    // caption.
    EXPECT_TRUE(TFtnABase::FindPrtVerOfToolDescription("1(firmware V1.04.XX or later [{0}])", entries, description));
    EXPECT_EQ(description, "Firmware version: firmware V1.04.XX or later [{0}]");
    EXPECT_TRUE(TFtnABase::FindPrtVerOfToolDescription("99(Other firmware)", entries, description));
    EXPECT_EQ(description, "Other firmware");
    EXPECT_TRUE(TFtnABase::FindPrtVerOfToolDescription("", entries, description));
    EXPECT_EQ(description, "");
    EXPECT_FALSE(TFtnABase::FindPrtVerOfToolDescription("1", entries, description));
    EXPECT_EQ(set.GetDefaultPrtVerOfTool(), "0");

    // Without an entry list the items are only emptied; without items nothing happens.
    items = QStringList{"left over"};
    set.FillPrtVerOfToolList(&items, nullptr);
    EXPECT_TRUE(items.isEmpty());
    set.FillPrtVerOfToolList(nullptr, &entries);
    // The entries still hold the three from the fill above: 0, 1 and 99.
    EXPECT_EQ(entries.Items.size(), 3);
}

TEST_F(FeatureSetsTest, TheYul8SetTurnsItsFirmwareKindIntoTheWindowStates)
{
    const struct {
        QString base;
        int commandTest, frontLearn;
    } cases[] = {
        {name(CatalogueModel::Yul8_01), 0, 1},
        {name(CatalogueModel::Yul8CodedKey), 2, 0},
        {name(CatalogueModel::Yul8), 0, 0},
    };
    for (const auto &c : cases) {
        TFtnABase &set = selectedSet(name(CatalogueModel::Yul8));
        // Each base gives its own pair of states: Yul8_01 sets front learn to 1, Yul8CodedKey sets
        // command test to 2, and plain Yul8 leaves both at zero.
        set.BaseModel = c.base;
        set.Apply(name(CatalogueModel::Yul8));
        EXPECT_EQ(set.CommandTestState, c.commandTest) << c.base.toStdString();
        EXPECT_EQ(set.FrontLearnState, c.frontLearn) << c.base.toStdString();
    }
    // A set other than Yul8 ignores the base model, so a coded-key base leaves its command test
    // state at zero.
    TFtnABase &other = selectedSet(name(CatalogueModel::Bon4));
    other.BaseModel = name(CatalogueModel::Yul8CodedKey);
    other.Apply(name(CatalogueModel::Bon4));
    EXPECT_EQ(other.CommandTestState, 0);
}

TEST_F(FeatureSetsTest, AResetEmptiesOnceUntilTheMarkIsCleared)
{
    TFtnABase &set = selectedSet(name(CatalogueModel::Bon4));
    ASSERT_FALSE(set.Kind1Model.isEmpty());
    // Selection leaves the reset mark set, so this first reset changes nothing. Only after
    // ClearResetMark does a reset empty the kind model, the match and the mapping flag, while the
    // class name stays.
    EXPECT_TRUE(set.ResetDone);
    set.ResetFeatureSet();
    EXPECT_FALSE(set.Kind1Model.isEmpty());
    set.ClearResetMark();
    set.ResetFeatureSet();
    EXPECT_TRUE(set.Kind1Model.isEmpty());
    EXPECT_EQ(set.MatchA, nullptr);
    EXPECT_FALSE(set.KindMappingOn);
    EXPECT_EQ(set.ClassName, "TFtnA_TheBon4");
}

namespace {
// Counts its own destruction through a reference to the test's counter, so that counter must
// outlive every CountedSet made from it.
class CountedSet : public TFtnABase {
public:
    explicit CountedSet(int &freed) : freed_(freed) {}
    ~CountedSet() override { ++freed_; }

private:
    int &freed_;
};
} // namespace

TEST_F(FeatureSetsTest, MakingASetCurrentFreesThePreviousOne)
{
    int freed = 0;
    SetCurrentFeatureSet(std::make_unique<CountedSet>(freed));
    // Creating a selected set replaces the current CountedSet and destroys it. Freeing then
    // destroys the second one and leaves no current set.
    CreateFeatureSet(name(CatalogueModel::Bon4));
    EXPECT_EQ(freed, 1);
    SetCurrentFeatureSet(std::make_unique<CountedSet>(freed));
    FreeCurrentFeatureSet();
    EXPECT_EQ(freed, 2);
    EXPECT_EQ(GetCurrentFeatureSet(), nullptr);
}

TEST(FeatureSetLifetime, StartUpMakesAPlainSetCurrentAndTheEndFreesIt)
{
    TempProgramFolder folder;
    EXPECT_EQ(GetCurrentFeatureSet(), nullptr);
    InitAppGlobals({"prog"});
    ASSERT_NE(GetCurrentFeatureSet(), nullptr);
    EXPECT_EQ(GetCurrentFeatureSet()->ClassName, "TFtnABase");
    EXPECT_NE(ASetFtnAInstance, nullptr);
    DoneAppGlobals();
    EXPECT_EQ(GetCurrentFeatureSet(), nullptr);
    EXPECT_EQ(ASetFtnAInstance, nullptr);
}
