/*
 * Tests AdjustIniValue, the step ReadIniValue applies to every value it reads, and the model
 * feature lists built from the label printer type file. In the two printer type files, keys with
 * compiled-in model lists get those models appended. In the two language files, some sections get
 * a fixed charset, texts from the optional language library, or an extra language ID chosen by
 * Option.ini. Each fixture points AppPaths.FilesDir at a fresh temporary folder and unloads the
 * optional libraries when it ends, so a library loaded in one test answers in no later test.
 */
#include "AppPaths.h"
#include "CurrentPrinter.h"
#include "IniValueAdjust.h"
#include "AppendedModelLists.h"
#include "IniValues.h"
#include "ModelFeatureKeys.h"
#include "ModelLists.h"
#include "OptionalLibraries.h"
#include "TempProgramFolder.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {
const char *const LabelTypes = "PrinterTypeList_Label.ini";
const char *const MobileTypes = "PrinterTypeList_Mobile.ini";
const char *const LabelLanguage = "UtilityForLabelLanguage.ini";
const char *const MobileLanguage = "UtilityForMobileLanguage.ini";

// Looks up key in the given compiled-in table by exact comparison and returns its model text; a
// key not in the table gives an empty string, which the tests guard against with ASSERT_FALSE
// before relying on it.
QString compiledIn(std::span<const AppendedModelList> lists, const char *key)
{
    for (const AppendedModelList &list : lists)
        if (QLatin1String(list.Key) == QLatin1String(key))
            return QString::fromUtf8(list.Models);
    return QString();
}

// Both are computed once from the compiled-in tables, and the expected results below are built
// from them, so the tests hold whatever models the tables contain.
const QString Gds = compiledIn(LabelAppendedModelLists, "GDS");
const QString Dov3eDfu = compiledIn(MobileAppendedModelLists, "Dov3E_DFU");

class IniValueAdjustTest : public ::testing::Test {
protected:
    // Option.ini and the INI files written through folder become the ones the code under test
    // reads.
    IniValueAdjustTest() { AppPaths.FilesDir = folder.FilesDir(); }
    // A library loaded by loadLanguageLibrary would otherwise go on answering in later tests.
    ~IniValueAdjustTest() override { UnloadOptionalLibraries(); }

    void writeOption(const QByteArray &toolType, const QByteArray &oemCo) const
    {
        // ToolType and OemCo are the two values the language list rule depends on.
        folder.WriteFile("files/Option.ini", "[Option]\r\nToolType=" + toolType + "\r\nOemCo=" + oemCo + "\r\n");
    }
    void loadLanguageLibrary() const
    {
        // Copies the fake library built for the tests into the folder under the name the loader
        // looks for and loads it; the fake answers each key with "lumesk:" followed by the key, as
        // the expected values below show.
        folder.InstallLibrary(FAKE_LUMESK_PATH, "Lumesk.so");
        LoadLangLibrary();
        ASSERT_TRUE(Lumesk().IsLoaded());
    }

    TempProgramFolder folder;
};

// One adjustment input and its expected output; the file name alone, not a path, picks the rules.
struct AdjustCase {
    const char *file;
    const char *section;
    const char *key;
    QString value;
    QString expected;
};
} // namespace

TEST_F(IniValueAdjustTest, ModelTypeKeysGetTheirCompiledInModels)
{
    ASSERT_FALSE(Gds.isEmpty());
    ASSERT_FALSE(Dov3eDfu.isEmpty());
    // Wob7_ParameterSetting gets one comma appended, so "" becomes "," and ",Own1," becomes
    // ",Own1,,". Keys with no compiled-in models, other sections, lower-case names, keys of the
    // other type file and other files keep the value unchanged.
    const AdjustCase cases[] = {
        {LabelTypes, "ParameterSet", "GDS", "", Gds},
        {LabelTypes, "ParameterSet", "GDS", ",Own1,", ",Own1," + Gds},   // an empty entry at the seam
        {LabelTypes, "ParameterSet", "Wob7_ParameterSetting", ",Own1,", ",Own1,,"},
        {LabelTypes, "ParameterSet", "Wob7_ParameterSetting", "", ","},
        {LabelTypes, "ParameterSet", "FTN_RfidSet_0", ",Own1,", ",Own1,"},
        {LabelTypes, "ParameterSet", "FTN_PrintableWidth_NotVisible", "", ""},
        {LabelTypes, "ParameterSet", "FTN_DfuBin_Visible", ",Own1,", ",Own1,"},
        {LabelTypes, "ParameterSet", "Dov3E_DFU", ",Own1,", ",Own1,"},   // a mobile key in the label file
        {LabelTypes, "ParameterSet", "gds", "", ""},                     // keys compare exactly
        {LabelTypes, "Other", "GDS", ",Own1,", ",Own1,"},
        {MobileTypes, "ParameterSet", "Dov3E_DFU", "", Dov3eDfu},
        {MobileTypes, "ParameterSet", "GDS", ",Own1,", ",Own1,"},        // a label key in the mobile file
        {"PrinterMap.ini", "ParameterSet", "GDS", "x", "x"},
    };
    for (const AdjustCase &c : cases)
        EXPECT_EQ(AdjustIniValue(c.file, c.section, c.key, c.value), c.expected)
            << c.file << " [" << c.section << "] " << c.key;
}

TEST_F(IniValueAdjustTest, FourLanguagesKeepTheirFileTextsWithoutTheLibrary)
{
    // Without the library, _FontCharset in sections 1042 and 7 comes out as 1 whatever the file
    // holds, empty included, in either language file; 1036 keeps its 238, and other keys, sections
    // and files pass through unchanged.
    const AdjustCase cases[] = {
        {LabelLanguage, "1042", "_FontCharset", "0", "1"},
        {LabelLanguage, "1042", "_FontCharset", "", "1"},
        {LabelLanguage, "7", "_FontCharset", "", "1"},
        {LabelLanguage, "1036", "_FontCharset", "238", "238"},
        {LabelLanguage, "1040", "Lang_All_00010001_11", "file text", "file text"},
        {MobileLanguage, "1042", "_FontCharset", "2", "1"},
        {LabelLanguage, "2052", "_FontCharset", "", ""},
        {"Other.ini", "1042", "_FontCharset", "0", "0"},
    };
    for (const AdjustCase &c : cases)
        EXPECT_EQ(AdjustIniValue(c.file, c.section, c.key, c.value), c.expected)
            << c.file << " [" << c.section << "] " << c.key;
}

TEST_F(IniValueAdjustTest, TheLanguageLibraryAnswersForFourLanguages)
{
    loadLanguageLibrary();
    // With the library loaded, texts of sections 1042, 7, 1036 and 1040 come from it, even when it
    // answers with nothing; 1033 keeps the file text, and _FontCharset still comes out as 1 before
    // the library is asked.
    const AdjustCase cases[] = {
        {LabelLanguage, "1042", "Lang_All_00010001_11", "file text", "lumesk:Lang_All_00010001_11"},
        {MobileLanguage, "7", "Title", "file text", "lumesk:Title"},
        {LabelLanguage, "1036", "Empty", "file text", ""},  // an empty answer replaces the file text too
        {LabelLanguage, "1040", "_FontCharset", "", "1"},   // the charset rule comes first
        {LabelLanguage, "1033", "Title", "file text", "file text"},
    };
    for (const AdjustCase &c : cases)
        EXPECT_EQ(AdjustIniValue(c.file, c.section, c.key, c.value), c.expected)
            << c.file << " [" << c.section << "] " << c.key;
}

TEST_F(IniValueAdjustTest, KoreanIsAcceptedForOneEditionOnly)
{
    // Only ToolType "Label", spelled in that exact case, together with OemCo "Label_Tonquil"
    // appends 1042 to the List key, in either language file; each other pair leaves "2052,1033" as
    // it was.
    const struct {
        QByteArray toolType;
        QByteArray oemCo;
        const char *file;
        QString expected;
    } cases[] = {
        {"Label", "Label_Tonquil", LabelLanguage, "2052,1033,1042"},
        {"Label", "Label_Tonquil", MobileLanguage, "2052,1033,1042"},
        {"Label", "Label_Quillet", LabelLanguage, "2052,1033"},
        {"Mobile", "Label_Tonquil", LabelLanguage, "2052,1033"},
        {"label", "Label_Tonquil", LabelLanguage, "2052,1033"},
    };
    for (const auto &c : cases) {
        // Option.ini is rewritten for each row and the results differ, so the adjustment reads it
        // anew on each call rather than keeping the first row's answer.
        writeOption(c.toolType, c.oemCo);
        EXPECT_EQ(AdjustIniValue(c.file, "LanguageCollect", "List", "2052,1033"), c.expected)
            << c.toolType.constData() << " " << c.oemCo.constData() << " " << c.file;
    }
    writeOption("Label", "Label_Tonquil");
    // Other keys of the same section stay unchanged even for that edition.
    EXPECT_EQ(AdjustIniValue(LabelLanguage, "LanguageCollect", "DefaultLanguageID", "1033"), "1033");
}

TEST_F(IniValueAdjustTest, ReadIniValueHandsEveryValueThroughTheAdjustment)
{
    folder.WriteFile("files/PrinterTypeList_Label.ini", "[ParameterSet]\r\nGDS=,Own1,\r\nOther=,Own2,\r\n");
    folder.WriteFile("files/UtilityForLabelLanguage.ini",
                     "[1042]\r\n_FontCharset=0\r\nTitle=Korean title\r\n[1033]\r\n_FontCharset=0\r\n");
    // The file is read first and the adjustment follows: GDS gets the compiled-in models after the
    // file's own ",Own1,", while Other, which has none, comes back as written.
    EXPECT_EQ(ReadIniValue(LabelTypes, "ParameterSet", "GDS"), ",Own1," + Gds);
    EXPECT_EQ(ReadIniValue(LabelTypes, "ParameterSet", "Other"), ",Own2,");
    // Wob7_ParameterSetting is not in the file, so the empty value read gets its single comma.
    EXPECT_EQ(ReadIniValue(LabelTypes, "ParameterSet", "Wob7_ParameterSetting"), ",");
    // With no mobile type file the value read is empty and the adjustment alone supplies the
    // models.
    EXPECT_EQ(ReadIniValue(MobileTypes, "ParameterSet", "Dov3E_DFU"), Dov3eDfu); // file missing
    // The charset rule overrides the 0 in section 1042 but not the one in 1033, and other keys of
    // 1042 keep their file text.
    EXPECT_EQ(ReadIniValue(LabelLanguage, "1042", "_FontCharset"), "1");
    EXPECT_EQ(ReadIniValue(LabelLanguage, "1042", "Title"), "Korean title");
    EXPECT_EQ(ReadIniValue(LabelLanguage, "1033", "_FontCharset"), "0");
}

namespace {
class ModelFeatureTest : public IniValueAdjustTest {
protected:
    ModelFeatureTest()
    {
        // Three FTN_ keys get their own models; LoadLabelFeatureLists runs after the file exists,
        // so the lists it loads come from it.
        folder.WriteFile("files/PrinterTypeList_Label.ini", "[ParameterSet]\r\n"
                                                            "FTN_PrintText_Type1=,Own1,Own2,\r\n"
                                                            "FTN_PrintableWidth_NotVisible=,Own3,\r\n"
                                                            "FTN_RfidSet_0=,Rfid1,Rfid2,\r\n");
        LoadLabelFeatureLists();
    }
};
} // namespace

TEST_F(ModelFeatureTest, FeatureListsStartAsTheEmptyList)
{
    // Resetting the globals discards what the fixture loaded: each default feature list is a
    // single comma, and Own1 no longer has the feature its file line gave it.
    ModelListGlobals = ModelListGlobalsData();
    for (const QString &list : ModelListGlobals.LabelFeatureLists)
        EXPECT_EQ(list, ",");
    EXPECT_FALSE(ModelHasFeatureOf("FTNNo_PrintText_Type1", "Own1"));
}

TEST_F(ModelFeatureTest, FeatureKeysAnswerFromTheirListsWithTheCompiledInModels)
{
    // The expected list is the file's own models followed by the compiled-in ones for the matching
    // FTN_ key. Fields 0 to 2 of the combined text are "", Own1 and Own2, so field 4 lies in the
    // compiled-in part.
    const QString printTextType1 = ",Own1,Own2," + compiledIn(LabelAppendedModelLists, "FTN_PrintText_Type1");
    const QString someCompiledIn = printTextType1.section(',', 4, 4);
    ASSERT_FALSE(someCompiledIn.isEmpty());
    // A feature key is an FTN_ key name with FTNNo_ in place of FTN_, matched exactly; any other
    // name answers false with an empty list. Models match whole entries only, so "Own" and "" are
    // not found even though the list still comes back.
    const struct {
        const char *featureKey;
        QString model;
        bool has;
        QString list;
    } cases[] = {
        {"FTNNo_PrintText_Type1", "Own1", true, printTextType1},
        {"FTNNo_PrintText_Type1", someCompiledIn, true, printTextType1},
        {"FTNNo_PrintText_Type1", "Own", false, printTextType1}, // the list comes back all the same
        {"FTNNo_PrintText_Type1", "", false, printTextType1},
        {"FTNNo_PrintableWidth_NotVisible", "Own3", true, ",Own3,"},
        {"FTNNo_DfuBin_Visible", "Own3", false, ""},
        {"FTNNo_Dfu_Head_BinType1", "Own1", false, compiledIn(LabelAppendedModelLists, "FTN_Dfu_Head_BinType1")},
        {"FTN_PrintText_Type1", "Own1", false, ""}, // not a feature key
        {"ftnno_printtext_type1", "Own1", false, ""},
    };
    for (const auto &c : cases) {
        // Seeding the out list with "stale" shows that each case overwrites it, with an empty
        // string when the key is not a feature key.
        QString list = "stale";
        EXPECT_EQ(ModelHasFeatureOf(c.featureKey, c.model, &list), c.has) << c.featureKey << " " << c.model.toStdString();
        EXPECT_EQ(list, c.list) << c.featureKey << " " << c.model.toStdString();
    }
}

TEST_F(ModelFeatureTest, ModelHasFeatureTestsTheSelectedBaseModel)
{
    // ModelHasFeature tests the model in CurrentPrinter.FeatureTestModel: Own2 is in the PrintText
    // list but not in ",Own3,".
    CurrentPrinter.FeatureTestModel = "Own2";
    EXPECT_TRUE(ModelHasFeature("FTNNo_PrintText_Type1"));
    EXPECT_FALSE(ModelHasFeature("FTNNo_PrintableWidth_NotVisible"));
    CurrentPrinter.FeatureTestModel = "Own3";
    EXPECT_TRUE(ModelHasFeature("FTNNo_PrintableWidth_NotVisible"));
}

TEST_F(ModelFeatureTest, RfidAndBluetoothListsFollowTheToolType)
{
    // For "Label" the RFID list is the file's FTN_RfidSet_0 value.
    BuildRfidModelLists("Label");
    EXPECT_EQ(ModelListGlobals.RfidModels, ",Rfid1,Rfid2,");
    EXPECT_EQ(ModelListGlobals.ExtraBtDisplayModels, ",Lom6BT,Cxo-Gril2,Vyra-Ral5BT,");
    // "Mobile" gives a fixed list, and "Other" leaves whatever list was there, so only after a
    // reset does it come out empty.
    BuildRfidModelLists("Mobile");
    EXPECT_EQ(ModelListGlobals.RfidModels, ",Ral2R,");
    BuildRfidModelLists("Other");
    EXPECT_EQ(ModelListGlobals.RfidModels, ",Ral2R,");
    ModelListGlobals = ModelListGlobalsData();
    BuildRfidModelLists("Other");
    EXPECT_EQ(ModelListGlobals.RfidModels, "");
    // The Bluetooth display list is the same for each tool type tried, even after a reset.
    EXPECT_EQ(ModelListGlobals.ExtraBtDisplayModels, ",Lom6BT,Cxo-Gril2,Vyra-Ral5BT,");
}

TEST(IniValueAdjust, BeforeTheFilesFolderIsKnownOnlyTheAdjustmentGivesAValue)
{
    TempProgramFolder folder;
    // A file of that name in the working folder is not the program's.
    folder.WriteFile("files/" + QString(LabelTypes), "[ParameterSet]\r\nGDS=,FromFile,\r\n");
    // With no files folder set, ReadIniValue does not fall back to the working folder, so GDS gets
    // only the compiled-in models and never ",FromFile,". An unknown key gives empty, and an empty
    // file name gives empty even for GDS because the name picks the rule.
    ASSERT_TRUE(AppPaths.FilesDir.isEmpty());
    const QString savedFolder = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(folder.FilesDir()));

    EXPECT_EQ(ReadIniValue(LabelTypes, "ParameterSet", "GDS"), Gds);
    EXPECT_EQ(ReadIniValue(LabelTypes, "ParameterSet", "NotAKey"), "");
    EXPECT_EQ(ReadIniValue("", "ParameterSet", "GDS"), "");
    QDir::setCurrent(savedFolder);
}
