/*
 * Checks the compiled-in comma lists of model names. It covers the three membership tests that
 * read them, the number of models each list holds, the models that particular rules depend on, the
 * appended lists that must share one set, and where the special keys may stand. Lists have the
 * form ",A,B," with a comma at each end. AllLists pairs every field of ModelListsData with its
 * name and expected count through a pointer to member. A size check against the struct makes a
 * newly added field fail until it is counted there.
 */
#include "AppendedModelLists.h"
#include "CommaListForms.h"
#include "CommaListTestHelpers.h"
#include "EditionTable.h"
#include "ModelCatalogue.h"
#include "ModelFeatureKeys.h"
#include "ModelLists.h"
#include "SmallRoutines.h"

#include <gtest/gtest.h>

struct FormCase {
    const char *model;
    const char *list;
    bool standard;
    bool trailing;
    bool anywhere;
};

TEST(CommaListForms, ThreeFormsOnTheSameLists)
{
    // The standard form needs ",name," as a whole entry. The trailing form accepts an entry that
    // ends with the name, so ",BA," passes it. The anywhere form is a substring search that still
    // refuses an empty name: "A" with no commas passes only that form.
    const FormCase cases[] = {
        {"A", ",A,", true, true, true},
        {"A", ",AB,A,", true, true, true},
        {"A", ",AB,", false, false, true},          // an entry that begins with the name
        {"A", ",BA,", false, true, true},           // an entry that ends with the name
        {"Ral5", ",Ral5BT,Ral5C,", false, false, true},
        {"Ral5", ",Vyra-Ral5,", false, true, true},
        {"Korrin Yul8", ",Korrin Yul8,", true, true, true},
        {"ral5", ",Ral5,", false, false, false},    // case counts
        {"A", ",", false, false, false},            // the empty list
        {"A", "", false, false, false},
        {"A", "A", false, false, true},             // no commas around the name
        {"A", ",X,,A,", true, true, true},          // a seam of two lists
        {"", ",", false, false, false},             // no model is in any list
        {"", ",X,,A,", false, false, false},
    };
    for (const FormCase &c : cases) {
        EXPECT_EQ(IsInCommaList(c.model, c.list), c.standard) << c.model << " in " << c.list;
        EXPECT_EQ(IsInCommaListTrailing(c.model, c.list), c.trailing) << c.model << " in " << c.list;
        EXPECT_EQ(IsInCommaListAnywhere(c.model, c.list), c.anywhere) << c.model << " in " << c.list;
    }
}

namespace {
// The standard form finds the first and last entries only through the commas around them, so every
// list text must open and close with one.
void expectCommaText(const QString &name, const QString &list)
{
    EXPECT_TRUE(list.startsWith(',') && list.endsWith(',')) << name.toStdString() << ": " << list.toStdString();
}
} // namespace

struct ListCount {
    // A pointer to one const char * field of ModelListsData, read as ModelLists.*list.
    const char *ModelListsData::*list;
    const char *name;
    int count;
};

// #field turns the field's own name into a string for failure messages.
#define LIST(field, count) {&ModelListsData::field, #field, count}

// A count of 0 still requires the list to be a comma text.
const ListCount AllLists[] = {
    LIST(RowsCxoGril2A, 1), LIST(RowsCxoGril2B, 1), LIST(RowsBon4A, 1), LIST(RowsBon4B, 1),
    LIST(RowsVyraRal5BTA, 1), LIST(RowsVyraRal5BTB, 1), LIST(RowsKorrinYul8A, 1), LIST(RowsKorrinYul8B, 1),
    LIST(RowsYul8BTA, 1), LIST(RowsYul8BTB, 1), LIST(RowsBon4BTA, 1), LIST(RowsBon4BTB, 1),
    LIST(RowsVyraRal5A, 1), LIST(RowsVyraRal5B, 1), LIST(RowsTew2A, 1), LIST(RowsTew2B, 1),
    LIST(RowsNok7A, 1), LIST(RowsNok7B, 1), LIST(Nok7VidPidShowModels, 1), LIST(Nok7TypedListA, 1),
    LIST(Nok7TypedListB, 1),
    LIST(FirmwareKindModels, 17), LIST(Kind2EnabledModels, 17), LIST(Kind99Models, 1),
    LIST(Kind1CaptionModels, 15), LIST(Kind2CaptionV2Models, 14), LIST(Kind2CaptionV4Models, 1),
    LIST(SelectFirstKindModels, 2),
    LIST(UsbCheckModels, 25), LIST(Pexo3Models, 1), LIST(Ral5FamilyModels, 7), LIST(Yul8Models, 1),
    LIST(TypedCheckModels, 1),
    LIST(ProtocolTypeChoiceModels, 5), LIST(PrintTextQueryModels, 10), LIST(PrintTextAnswerKind1Models, 5),
    LIST(PrintTextAnswerKind2Models, 4), LIST(PrintTextAnswerKind3Models, 1), LIST(PrintTextQueryOnModels, 10),
    LIST(PrintTextCheckModels, 10), LIST(PrintTextRepeatModels, 5), LIST(AntiStickModels, 62),
    LIST(ModelDefaultsVariant2Models, 0), LIST(ModelDefaultsVariant1Models, 1), LIST(FrontLearnModels, 7),
    LIST(Ral2SettingModels, 34),
    LIST(SecondCommonWordModels, 4), LIST(ReadPrtBasicInfoModels, 6),
    LIST(MobileCompiledModels, 5), LIST(MobileSingleModels, 6), LIST(FoskPrintTextModels, 15),
    LIST(FoskArabicModels, 2), LIST(FoskImageModels, 2), LIST(FoskDruf2Models, 2), LIST(FoskDruf3Models, 1),
    LIST(SpeedRange4Models, 0), LIST(ReleasePaper255Models, 2), LIST(CodePageModelsC, 5),
    LIST(CodePageModelsD, 14), LIST(CodePageModelsF, 4),
    LIST(KeepOwnNameModels, 2), LIST(BaseIsShownModels, 1), LIST(CommandTestModels, 24), LIST(NoPrintTextModels, 26),
    LIST(PrintTextForm1ExcludedModels, 6), LIST(FrontLearnCommandModels, 2),
    LIST(MibParamSetExtraModels, 4), LIST(Ips3ExtraModels, 8), LIST(NoStartLearnExtraModels, 6),
    LIST(VersionLength4ExtraModels, 5), LIST(PrintOtherCmdExtraModels, 4), LIST(DfuWithoutCmdExtraModels, 4),
    LIST(SpeedByDisplayNameModels, 1), LIST(TscStaysTscModels, 6), LIST(DplLanguageModels, 1),
    LIST(NoEplModels, 1), LIST(Dov3EModels, 2), LIST(Ral5CModels, 1), LIST(JolmNoNetSerialModels, 1),
    LIST(NoReprintAfterErrorModels, 1), LIST(NoReprintNoticeModels, 1),
    LIST(RfidCpclModels, 1), LIST(ProduceTimeRawModels, 8), LIST(PrintTextCpclExcludedModels, 8),
    LIST(PrintTextHeightModels, 4), LIST(PrintTextRowModels, 4), LIST(PrintTextRowHeightModels, 4),
    LIST(FileManagerTemplateModels, 1),
};

#undef LIST

TEST(ModelLists, EveryListHoldsItsNumberOfModels)
{
    // Dividing the struct size by the pointer size counts its fields only while ModelListsData
    // holds nothing but const char * pointers.
    EXPECT_EQ(std::size(AllLists), sizeof(ModelListsData) / sizeof(const char *)) << "every list is counted";
    for (const ListCount &entry : AllLists) {
        const QString list = QString::fromUtf8(ModelLists.*entry.list);
        expectCommaText(entry.name, list);
        // CommaListMembers gives a set, so a model listed twice is counted once.
        EXPECT_EQ(CommaListMembers(list).size(), entry.count) << entry.name;
    }
}

namespace {
QString name(CatalogueModel model)
{
    return CatalogueName(model);
}

// A linear search by exact key. A missing key records a failure but returns an empty string so the
// caller can continue, and expectCommaText then fails on that string as well.
QString appendedList(std::span<const AppendedModelList> lists, const char *key)
{
    for (const AppendedModelList &list : lists)
        if (QLatin1String(list.Key) == QLatin1String(key))
            return QString::fromUtf8(list.Models);
    ADD_FAILURE() << "no compiled-in list for " << key;
    return QString();
}
} // namespace

TEST(ModelLists, ListsHoldTheModelsTheRulesNeed)
{
    const struct {
        const char *list;
        CatalogueModel model;
    } members[] = {
        {ModelLists.RowsCxoGril2A, CatalogueModel::Cxo_Gril2}, {ModelLists.RowsBon4B, CatalogueModel::Bon4},
        {ModelLists.RowsVyraRal5BTA, CatalogueModel::Vyra_Ral5BT}, {ModelLists.RowsKorrinYul8B, CatalogueModel::Korrin_Yul8},
        {ModelLists.RowsYul8BTA, CatalogueModel::Yul8BT}, {ModelLists.RowsBon4BTB, CatalogueModel::Bon4BT},
        {ModelLists.RowsVyraRal5A, CatalogueModel::Vyra_Ral5}, {ModelLists.RowsTew2B, CatalogueModel::Tew2},
        {ModelLists.Nok7TypedListB, CatalogueModel::Nok7},
        {ModelLists.Kind99Models, CatalogueModel::Korrin_Yul8}, {ModelLists.Kind2CaptionV4Models, CatalogueModel::Korrin_Yul8},
        {ModelLists.SelectFirstKindModels, CatalogueModel::Lom6}, {ModelLists.SelectFirstKindModels, CatalogueModel::Nok7},
        {ModelLists.Pexo3Models, CatalogueModel::Pexo_3}, {ModelLists.Yul8Models, CatalogueModel::Yul8},
        {ModelLists.TypedCheckModels, CatalogueModel::Nok7},
        {ModelLists.KeepOwnNameModels, CatalogueModel::Cxo_Gril1}, {ModelLists.KeepOwnNameModels, CatalogueModel::Cxo_Gril2},
        {ModelLists.SpeedByDisplayNameModels, CatalogueModel::Bon4BT}, {ModelLists.Ral5CModels, CatalogueModel::Ral5C},
        {ModelLists.Dov3EModels, CatalogueModel::Dov3E}, {ModelLists.Dov3EModels, CatalogueModel::Dov3EC},
        {ModelLists.NoReprintAfterErrorModels, CatalogueModel::Korrin_Yul8},
        {ModelLists.NoReprintNoticeModels, CatalogueModel::Korrin_Yul8},
        {ModelLists.RfidCpclModels, CatalogueModel::Ral2R},
    };
    for (const auto &m : members)
        EXPECT_TRUE(IsInCommaList(name(m.model), m.list)) << name(m.model).toStdString() << " in " << m.list;

    // Every model the USB identification has rows for is checked by it.
    const QSet<QString> usbChecked = CommaListMembers(ModelLists.UsbCheckModels);
    for (const char *list : {ModelLists.Pexo3Models, ModelLists.Ral5FamilyModels, ModelLists.Yul8Models,
                             ModelLists.RowsCxoGril2A, ModelLists.RowsBon4A, ModelLists.RowsVyraRal5BTA,
                             ModelLists.RowsKorrinYul8A, ModelLists.RowsYul8BTA, ModelLists.RowsBon4BTA,
                             ModelLists.RowsVyraRal5A, ModelLists.RowsTew2A, ModelLists.RowsNok7A})
        EXPECT_TRUE(usbChecked.contains(CommaListMembers(list))) << list;
    EXPECT_TRUE(usbChecked.contains(name(CatalogueModel::Cxo_Gril1)));

    // The firmware-kind lists only flag models whose kinds are mapped.
    const QSet<QString> kindModels = CommaListMembers(ModelLists.FirmwareKindModels);
    for (const char *list : {ModelLists.Kind2EnabledModels, ModelLists.Kind1CaptionModels,
                             ModelLists.Kind2CaptionV2Models, ModelLists.Kind99Models, ModelLists.SelectFirstKindModels})
        EXPECT_TRUE(kindModels.contains(CommaListMembers(list))) << list;

    // The printer whose display name forbids the anti-stick setting is not
    // itself in the anti-stick list; its base models are.
    EXPECT_FALSE(IsInCommaList(name(CatalogueModel::Korrin_Yul8), ModelLists.AntiStickModels));
    EXPECT_TRUE(IsInCommaList(name(CatalogueModel::Yul8CodedKey), ModelLists.AntiStickModels));
}

struct AppendedCount {
    const char *key;
    int count;
    char sharedSet; // keys with the same letter hold one set of models
};

TEST(ModelLists, AppendedListsHoldTheirModelsAndShareTheirSets)
{
    // The counts for the label edition's appended lists. A 0 in the last column means the list
    // stands alone.
    const AppendedCount label[] = {
        {"Ral5WithBT", 10, 0}, {"Ral5_ParameterSetting", 7, 0}, {"GetProduceDateByGDS", 7, 0},
        {"Jolm_ParameterSetting", 18, 'J'}, {"IPS5", 11, 0}, {"PaperWidth108", 35, 0}, {"GDS", 18, 'J'},
        {"HaveTwoProtocol", 35, 0}, {"IsGeneralDL", 18, 'J'}, {"x1", 17, 'K'}, {"UseVectorFont", 18, 'J'},
        {"IsbtnDLF", 17, 'K'}, {"IsbtnDLFile", 18, 'J'}, {"IsbtnGDL", 18, 'J'},
        {"IsbtnLabelSensorPrintImage", 18, 'J'}, {"IsbtnPrinterStatus", 18, 'J'}, {"JolmQuv_PrinterStatus", 18, 'J'},
        {"PackageSize4096", 18, 'J'}, {"HaveEPL", 18, 'J'}, {"FTN_PaperWidth_1", 29, 0},
        {"IsbtnCommandTest", 46, 0}, {"IsbtnFrontLearn", 57, 0}, {"Ral2_ParameterSetting", 43, 'R'},
        {"Ral2_Mileage", 46, 0}, {"Ral2_AutoLearn", 33, 0}, {"Ral2_DfuMode", 43, 'R'}, {"Ral2_PrintSelf", 52, 0},
        {"Ral2_FactorySetting", 45, 0}, {"Ral2_PrintTextLanguageDisable", 43, 'R'},
        {"FTN_PrintTextLanguage_NotVisible", 43, 'R'}, {"FTN_Dfu_Head_BinType1", 43, 'R'},
        {"FTN_Dfu_UpdateMethod1", 43, 'R'}, {"Ral2_WithBT", 17, 0}, {"btnPrintText_DoType1", 32, 'P'},
        {"FTN_PrintText_Type1", 32, 'P'}, {"FTN_GetProduceDate_Type1", 32, 'P'}, {"FTN_GetFirmwareVer_Type1", 34, 0},
        {"FTN_btnPrintText_Form1", 28, 0}, {"FTN_PrintText_GetPaperMode", 32, 'P'}, {"Jolm3_PrintText", 6, 0},
        {"Wob7_ParameterSetting", 0, 0}, {"NotHaveBT", 1, 0}, {"IPS6", 13, 0}, {"IPS4", 42, 0},
    };
    const AppendedCount mobile[] = {
        {"Dov3E_DFU", 16, 'M'}, {"Mowk2V_ParameterSetting", 16, 'M'}, {"NIsbtnSetCodepage", 17, 'N'},
        {"DownloadFont_Mowk2V", 1, 0}, {"FontPacket1024B", 17, 'N'}, {"IsbtnHeadFeed", 3, 0},
    };
    // The sizes must match first, so that every compiled-in appended list is named here. The
    // ASSERT stops the test before the per-key checks if one is not.
    ASSERT_EQ(LabelAppendedModelLists.size(), std::size(label));
    ASSERT_EQ(MobileAppendedModelLists.size(), std::size(mobile));

    QHash<char, QSet<QString>> sets;
    // The first key of each letter seeds that letter's set, and every later key with the same
    // letter must hold exactly the same models.
    auto check = [&sets](std::span<const AppendedModelList> lists, std::span<const AppendedCount> expected) {
        for (const AppendedCount &e : expected) {
            const QString list = appendedList(lists, e.key);
            expectCommaText(e.key, list);
            const QSet<QString> members = CommaListMembers(list);
            EXPECT_EQ(members.size(), e.count) << e.key;
            if (e.sharedSet == 0)
                continue;
            if (!sets.contains(e.sharedSet))
                sets.insert(e.sharedSet, members);
            EXPECT_EQ(members, sets.value(e.sharedSet)) << e.key;
        }
    };
    check(LabelAppendedModelLists, label);
    check(MobileAppendedModelLists, mobile);
    // J holds every model of K plus one more (18 against 17), and N every model of M plus one (17
    // against 16).
    EXPECT_EQ((sets['J'] - sets['K']).size(), 1);
    EXPECT_TRUE(sets['J'].contains(sets['K']));
    EXPECT_EQ((sets['N'] - sets['M']).size(), 1);
    EXPECT_TRUE(sets['N'].contains(sets['M']));

    // The parameter-dialog chooser tests set R before the Mib, Quv, Sak3 and
    // Jolm families: the models those dialogs are made for are not in it.
    for (CatalogueModel model : {CatalogueModel::Mib5, CatalogueModel::Sak3, CatalogueModel::Quv1, CatalogueModel::Vesk2})
        EXPECT_FALSE(sets['R'].contains(name(model))) << name(model).toStdString();
}

TEST(ModelLists, SpecialKeysStandWhereTheyBelong)
{
    // The machine-code key stands in one compiled-in list only; the coded
    // mobile key only in the editions.
    const QString machineKey = CatalogueName(CatalogueModel::MachineCodeKey);
    const QString mobileKey = CatalogueName(CatalogueModel::MobileCodedKey);
    QSet<QString> listsWithMachineKey;
    // Collects each list text that holds the machine key. The coded mobile key must not appear in
    // any compiled-in list.
    auto scan = [&](const QString &list) {
        if (IsInCommaList(machineKey, list))
            listsWithMachineKey.insert(list);
        EXPECT_FALSE(IsInCommaList(mobileKey, list));
    };
    for (const ListCount &entry : AllLists)
        scan(QString::fromUtf8(ModelLists.*entry.list));
    for (const AppendedModelList &list : LabelAppendedModelLists)
        scan(QString::fromUtf8(list.Models));
    for (const AppendedModelList &list : MobileAppendedModelLists)
        scan(QString::fromUtf8(list.Models));
    EXPECT_EQ(listsWithMachineKey.size(), 1);

    bool editionUsesMobileKey = false;
    // Walks every edition's product models, and at least one entry must be the coded mobile key.
    for (const EditionRow &row : EditionRows())
        for (const EditionModelEntry &entry : row.Products->Models)
            editionUsesMobileKey |= QString::fromUtf8(entry.Name) == mobileKey;
    EXPECT_TRUE(editionUsesMobileKey);
}
