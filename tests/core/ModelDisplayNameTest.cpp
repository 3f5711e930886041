/*
 * Tests how a printer model becomes its display name, and which languages each edition offers. The
 * display fixture points the files directory at a temporary folder and writes a map file and an
 * option file. For each call it builds a fresh edition whose map mode and rename rows decide how
 * the name is mapped. With the fake command library loaded, the expected result is "map-" followed
 * by the name the library was asked to map. The language fixture writes a small language file and
 * checks the "id=name" lists that FillLanguageList fills for each edition.
 */
#include "AppPaths.h"
#include "LanguageOffer.h"
#include "ModelCatalogue.h"
#include "ModelDisplayName.h"
#include "OptionalLibraries.h"
#include "TarqVar.h"
#include "TempProgramFolder.h"

#include <gtest/gtest.h>

namespace {
class ModelDisplayNameTest : public ::testing::Test {
protected:
    ModelDisplayNameTest()
    {
        AppPaths.FilesDir = folder.FilesDir();
        folder.WriteFile("files/PrinterMap.ini", "[Map]\r\n"
                                                 "Ral5BT=Ral5\r\n"
                                                 "Shown2=Ral2BT\r\n"
                                                 "Shown1=FromMapFile\r\n"
                                                 "Shown3=\r\n");
        writeToolType("Label");
    }
    // Unloads the library a test may have loaded, so the next test starts without the command
    // library.
    ~ModelDisplayNameTest() override { UnloadOptionalLibraries(); }

    void writeToolType(const QByteArray &toolType) const
    {
        folder.WriteFile("files/Option.ini", "[Option]\r\nToolType=" + toolType + "\r\n");
    }
    void loadCommandLibrary() const
    {
        // Copies the library from FAKE_CORDASK_PATH into the folder as Cordask.so before loading
        // it. The assertion stops the test if the loaded library cannot map models.
        folder.InstallLibrary(FAKE_CORDASK_PATH, "Cordask.so");
        LoadCmdsLibrary();
        ASSERT_TRUE(Cordask().CanMapModel());
    }
    // An edition with the given map mode and three rename rows.
    static QString displayName(int mapMode, const QString &model)
    {
        TOemClass edition;
        edition.MapMode = mapMode;
        // Shown4 has two rows and the first, Jolm1, is used. Shown1's rename to Ral5 only applies
        // in modes where the map file is not read first.
        edition.ModelRenames = {"Shown1=Ral5", "Shown3=Ral2", "Shown4=Jolm1", "Shown4=Lom6"};
        CreateTarqVar();
        TarqVarInstance->Edition = edition;
        // Kel5 is the name returned when the command library is absent and the tool type allows a
        // default.
        return GetModelDisplayName(model, "Kel5");
    }

    TempProgramFolder folder;
};

struct DisplayCase {
    int mapMode;
    QString model;
    QString mapped;         // what the command library is asked to map
};
} // namespace

TEST_F(ModelDisplayNameTest, MapFileRenamesAliasAndSpecialKeysByMapMode)
{
    loadCommandLibrary();
    const QString yul8Key = CatalogueName(CatalogueModel::Yul8CodedKey);
    // An empty mapped value means the library was asked to map an empty name. In mode 0, a model
    // missing from the map file gets neither the alias rule nor a special key. In mode 1, a name
    // with no rename, alias or special key keeps itself.
    const DisplayCase cases[] = {
        // The map file alone.
        {0, "Ral5BT", "Ral5"},
        {0, "Shown2", "Ral2BT"}, // a map entry is final: no special key
        {0, "Shown1", "FromMapFile"},
        {0, "Trem4", ""},        // no alias rule
        {0, "Ral2BT", ""},       // an empty name maps no special key
        {0, "Shown3", ""},
        // The edition's renames alone.
        {1, "Shown1", "Ral5"},   // the map file is not read
        {1, "Shown4", "Jolm1"},  // the first of two rows
        {1, "Trem4", "Dov3"},
        {1, "Nok7(01)", "Dov3"},
        {1, "Yul8(01)", "Dov3"},
        {1, "Ral2BT", "Ral2"},
        {1, yul8Key, "Ral2"},
        {1, "Ral5BT", "Ral5BT"}, // keeps its own name
        {1, "Shown", "Shown"},
        {1, "", ""},
        // The map file first, then the renames.
        {2, "Shown1", "FromMapFile"}, // the map file wins
        {2, "Shown3", "Ral2"},        // an empty map entry is no entry
        {2, "Shown4", "Jolm1"},
        {2, "Ral5BT", "Ral5"},
        {2, "Qasp7", "Dov3"},
        {2, "Nok7", "Nok7"},
        // Any other mode reads the map file alone.
        {3, "Shown4", ""},
        {3, "Ral5BT", "Ral5"},
    };
    for (const DisplayCase &c : cases)
        EXPECT_EQ(displayName(c.mapMode, c.model), "map-" + c.mapped)
            << "map mode " << c.mapMode << " " << c.model.toStdString();
}

// Without the command library, modes 0 to 2 all give Kel5 for the Label tool type, and Mobile
// gives it too. Other and the lower-case label give an empty name, so the tool type is compared
// with case.
TEST_F(ModelDisplayNameTest, WithoutTheCommandLibraryEveryLabelOrMobileModelGetsTheDefault)
{
    for (int mapMode : {0, 1, 2})
        for (const char *model : {"Ral5BT", "Shown1", "Trem4", "Unknown", ""})
            EXPECT_EQ(displayName(mapMode, model), "Kel5") << mapMode << " " << model;

    const struct {
        QByteArray toolType;
        QString expected;
    } toolTypes[] = {{"Mobile", "Kel5"}, {"Other", ""}, {"label", ""}};
    for (const auto &t : toolTypes) {
        writeToolType(t.toolType);
        EXPECT_EQ(displayName(1, "Ral2BT"), t.expected) << t.toolType.constData();
    }
}

TEST_F(ModelDisplayNameTest, AnEmptyToolTypeFollowsTheToolKind)
{
    QFile::remove(folder.FilesDir() + "Option.ini");
    EXPECT_EQ(displayName(0, "Ral5BT"), "");
    AppPaths.ToolKind = 1;
    EXPECT_EQ(displayName(0, "Ral5BT"), "Kel5");
}

namespace {
class LanguageListTest : public ::testing::Test {
protected:
    LanguageListTest()
    {
        AppPaths.FilesDir = folder.FilesDir();
        // Section 2052 holds the names shown while the UI language is 2052. Only two of its keys
        // have a 1033 counterpart, which the English test uses.
        folder.WriteFile("files/UtilityForLabelLanguage.ini",
                         "[2052]\r\n"
                         "Lang_All_00210181_12=ZH\r\nLang_All_00210181_11=EN\r\nLang_All_00210181_19=KO\r\n"
                         "Lang_All_00210329_11=DE\r\nLang_All_00210330_11=IT\r\nLang_All_00210181_15=FR\r\n"
                         "[1033]\r\n"
                         "Lang_All_00210181_12=Chinese\r\nLang_All_00210181_11=English\r\n");
        AppPaths.UiLcid = "2052";
    }
    QStringList languagesOf(const char *editionKey) const
    {
        CreateTarqVar();
        TarqVarInstance->Edition = CreateEdition("Label", editionKey);
        // The leftover entry shows that FillLanguageList replaces the list rather than appending
        // to it.
        QStringList list = {"left over"};
        FillLanguageList(&list);
        return list;
    }
    TempProgramFolder folder;
};
} // namespace

// An empty or unknown edition key gives an empty list. Otherwise the ids come in the order 2052,
// 1033, 1042, 1066, 7, 1040, 1036, each edition taking a subset. 1066 reads Vietnamese although
// the file holds no text for it.
TEST_F(LanguageListTest, EachEditionOffersItsLanguagesInTheFixedOrder)
{
    EXPECT_EQ(languagesOf(""), QStringList());
    EXPECT_EQ(languagesOf("Label_Harbek"), QStringList());
    EXPECT_EQ(languagesOf("Label_Pellam"), QStringList({"2052=ZH", "1033=EN"}));
    EXPECT_EQ(languagesOf("Label_Tonquil"), QStringList({"2052=ZH", "1033=EN", "1042=KO"}));
    EXPECT_EQ(languagesOf("Label_Quillet"), QStringList({"2052=ZH", "1033=EN", "1066=Vietnamese"}));
    EXPECT_EQ(languagesOf("Label_Zalix_Tew2"),
              QStringList({"2052=ZH", "1033=EN", "1042=KO", "7=DE", "1040=IT", "1036=FR"}));
}

TEST_F(LanguageListTest, NamesFollowTheUiLanguageExceptVietnamese)
{
    AppPaths.UiLcid = "1033";
    EXPECT_EQ(languagesOf("Label_Quillet"), QStringList({"2052=Chinese", "1033=English", "1066=Vietnamese"}));
}

// Passing no list must simply return: the test passes if the call does not crash.
TEST_F(LanguageListTest, NoListIsLeftAlone)
{
    CreateTarqVar();
    TarqVarInstance->Edition = CreateEdition("Label", "Label_Quillet");
    FillLanguageList(nullptr);
}
