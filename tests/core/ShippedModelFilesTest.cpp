/*
 * Checks that the shipped program files, copied into a temporary program folder, agree with the
 * compiled-in tables. The fixture copies the files first and then runs InitAppPaths, so each test
 * sees AppPaths as set from those copies. The tests compare the model type file with the appended
 * model lists and feature keys, the protocol file with the offered model list, and the printer map
 * file with the alias and special-key mappings.
 */
#include "AppPaths.h"
#include "AppStartUp.h"
#include "AppendedModelLists.h"
#include "CommaListTestHelpers.h"
#include "IniFile.h"
#include "IniValues.h"
#include "ModelCatalogue.h"
#include "ModelFeatureKeys.h"
#include "OemClass.h"
#include "SpecialModelKeys.h"
#include "TempProgramFolder.h"

#include <gtest/gtest.h>

namespace {
class ShippedModelFilesTest : public ::testing::Test {
protected:
    ShippedModelFilesTest()
    {
        // The copy must come before InitAppPaths, so that the paths are read from the shipped
        // option file in the temporary folder.
        folder.CopyShippedFiles();
        InitAppPaths();
    }
    TempProgramFolder folder;
};
} // namespace

TEST_F(ShippedModelFilesTest, TheOptionFileChoosesThePlainLabelTool)
{
    EXPECT_EQ(AppPaths.ToolType, "Label");
    EXPECT_EQ(AppPaths.OemCo, "");
    // Tool type Label with an empty OemCo must give the base edition class.
    EXPECT_EQ(CreateEdition(AppPaths.ToolType, AppPaths.OemCo).ClassName, "TOemClass");
}

TEST_F(ShippedModelFilesTest, TheModelTypeFileHoldsEveryFeatureKey)
{
    const QString path = folder.FilesDir() + AppPaths.ModelTypeIniName;
    for (const AppendedModelList &list : LabelAppendedModelLists) {
        EXPECT_TRUE(IniKeyExists(path, "ParameterSet", list.Key)) << list.Key;
        // The file adds nothing to the compiled-in models, but for the Wob7
        // dialog, which has none compiled in.
        const QString fileModels = QLatin1String(list.Key) == QLatin1String("Wob7_ParameterSetting") ? ",Model-L121,"
                                                                                                     : "";
        // The file's value must be the file's own models, if there are any, followed directly by
        // the compiled-in list. For the Wob7 key that is ",Model-L121," and then the compiled
        // text; for every other key it is the compiled text alone.
        EXPECT_EQ(ReadIniValue(AppPaths.ModelTypeIniName, "ParameterSet", list.Key),
                  fileModels + QString::fromUtf8(list.Models))
            << list.Key;
    }
    for (const LabelFeatureKey &key : LabelFeatureKeys)
        EXPECT_TRUE(IniKeyExists(path, "ParameterSet", key.IniKey)) << key.IniKey;
    EXPECT_TRUE(IniKeyExists(path, "ParameterSet", "FTN_RfidSet_0"));
}

TEST_F(ShippedModelFilesTest, EveryOfferedModelHasOnePrinterLanguage)
{
    const QStringList offered = LoadDefaultModelList();
    ASSERT_FALSE(offered.isEmpty());
    // A set drops repeats, so a model listed twice makes the set one smaller than the list.
    EXPECT_EQ(QSet<QString>(offered.begin(), offered.end()).size(), offered.size()) << "no model twice";
    for (const QString &model : offered) {
        int languages = 0;
        for (const char *key : {"TSPL", "CPCL", "ESC", "ZPL"})
            languages += CommaListMembers(ReadIniValue(AppPaths.ProtocolTypeIniName, "Protocol", key)).contains(model);
        EXPECT_EQ(languages, 1) << model.toStdString();
    }
}

TEST_F(ShippedModelFilesTest, TheMapFileAgreesWithTheAliasAndSpecialKeys)
{
    const CatalogueModel mapped[] = {CatalogueModel::Trem4,        CatalogueModel::Qasp7,
                                     CatalogueModel::Nok7_01,      CatalogueModel::Ral2BT,
                                     CatalogueModel::Yul8_01,      CatalogueModel::Yul8CodedKey,
                                     CatalogueModel::Yul8BT01CodedKey};
    for (CatalogueModel model : mapped) {
        const QString name = CatalogueName(model);
        QString expected;
        // The alias mapping is tried first, and the special model key mapping fills expected only
        // when no alias matches. If neither matches, expected stays empty.
        if (!MapAliasToDov3(name, expected))
            MapSpecialModelKey(name, expected);
        EXPECT_EQ(ReadIniValue(AppPaths.PrinterMapIniName, "Map", name), expected) << name.toStdString();
    }
}
