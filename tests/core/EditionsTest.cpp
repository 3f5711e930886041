/*
 * Checks CreateEdition against a table of expected rows, one for each tool type and edition key
 * pair. Each row gives the class, version, caption and model-list settings, the model, rename and
 * per-protocol counts, the offered language rows, the connection-test mode, the form of the id,
 * the edition code and the user-data folder under app data. Further tests check that extra models
 * appear only in their modes and after the plain ones, and that the pair must match exactly.
 * Others cover rename lookup, a user-data folder that cannot be made, and RunningEdition following
 * the state object.
 */
#include "AppPaths.h"
#include "CommaListTestHelpers.h"
#include "EditionTable.h"
#include "HiddenModes.h"
#include "OemClass.h"
#include "TarqVar.h"
#include "TempProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <array>

namespace {
// The form of an edition id: none, a dashed GUID, or 32 hex digits; each picks one pattern in
// TheRowGivesEverySetting.
enum class IdForm { None, Guid, Hex32 };

// One row of the edition table as the product description gives it: counts
// of models (always offered, and added in real-test, developer and programmer
// mode), of rename rows and of each protocol list's models.
struct EditionCase {
    const char *toolType;
    const char *editionKey;
    const char *className;
    const char *version; // "" when the language file's version is shown
    int captionMode;
    const char *captionName;
    // True in only one row; OnlyOneEditionHasACaptionSuffix checks that this edition alone gets
    // the language suffix.
    bool captionSuffix;
    int modelListMode;
    int models;
    int testModels;
    int debugModels;
    int programmerModels;
    int mapMode;
    int renames;
    int protocolListMode;
    std::array<int, 4> protocolModels; // TSPL, ESC, CPCL, ZPL
    // "lang" turns on the tool language row together with Chinese and English; "ko", "de", "it",
    // "fr" and "vi" each add one language; "no test" sets ConnectTestMode to 2.
    const char *rows;                  // offered rows and languages, "no test"
    IdForm idForm;
    // The edition code, which also names the user-data folder under app data.
    const char *code;
};

// The 45 named rows match the count EditionRows must hold. The last row, with empty keys, is the
// TOemClass fallback, with no id, no code and no user-data folder.
const EditionCase Editions[] = {
    {"Mobile", "Mobile_FOSK", "TOemMobileFosk", "", 0, "", false, 0, 0, 0, 0, 0, 0, 0, 2, {0, 1, 1, 0}, "", IdForm::Hex32, "PM10001Fos"},
    {"Mobile", "Mobile_Axtel", "TOemMobile_Axtel", "", 0, "", false, 2, 1, 0, 0, 0, 2, 1, 3, {0, 0, 1, 0}, "", IdForm::Hex32, "PM10002Axt"},
    {"Mobile", "Mobile_Velkan", "TOemMobile_Velkan", "", 0, "", false, 2, 11, 0, 1, 0, 2, 3, 3, {0, 0, 3, 0}, "", IdForm::Hex32, "PM10003Vel"},
    {"Mobile", "Mobile_Wendra", "TOemMobile_Wendra", "", 0, "", false, 2, 1, 0, 0, 0, 2, 3, 3, {0, 0, 3, 0}, "", IdForm::Guid, "PM10003Wendra"},
    {"Mobile", "Mobile_Oxby", "TOemMobile_Oxby", "", 0, "", false, 2, 2, 0, 0, 0, 2, 3, 3, {0, 0, 3, 0}, "", IdForm::Guid, "PM10003Oxby"},
    {"Mobile", "Mobile_Colvane", "TOemMobile_Colvane", "V1.0.0.0", 0, "", false, 2, 1, 0, 0, 0, 2, 3, 3, {0, 0, 3, 0}, "", IdForm::Guid, "PM10003Colvane"},
    {"Mobile", "Mobile_Dastrel", "TOemMobile_Dastrel", "V1.0.0.1", 0, "", false, 2, 1, 0, 0, 0, 2, 3, 3, {0, 0, 3, 0}, "", IdForm::Guid, "PM10003Dastrel"},
    {"Mobile", "Mobile_Pimsy", "TOemMobile_Pimsy", "", 0, "", false, 2, 2, 0, 0, 0, 2, 3, 3, {0, 0, 3, 0}, "", IdForm::Guid, "PM10003Pimsy"},
    {"Mobile", "Mobile_Caddow", "TOemMobile_Caddow", "V1.0.0.1", 0, "", false, 2, 1, 0, 1, 0, 2, 0, 3, {0, 0, 0, 0}, "", IdForm::Guid, "PM10023Caddow"},
    {"Mobile", "Mobile_Zalix", "TOemMobile_Zalix", "V2.0.0.15", 0, "", false, 2, 0, 0, 0, 0, 2, 2, 3, {0, 0, 1, 0}, "", IdForm::Hex32, "PM10004Zal"},
    {"Mobile", "Mobile_Tessik", "TOemMobile_Tessik", "V1.0.0.29", 0, "", false, 2, 0, 0, 0, 0, 2, 0, 3, {0, 0, 1, 0}, "lang", IdForm::Guid, "PM10023Tessik"},
    {"Label", "Label_Harbek", "TOemLabelHarbek", "V1.0.0.0", 1, "Harbek", false, 1, 1, 0, 0, 0, 1, 0, 1, {0, 0, 0, 0}, "", IdForm::Hex32, "PL10004Har"},
    {"Label", "Label_Colvane", "TOemLabel_Colvane", "V1.0.0.0", 0, "", false, 2, 1, 0, 0, 0, 2, 1, 3, {0, 0, 0, 0}, "", IdForm::Guid, "PL10002Colvane"},
    {"Label", "Label_Caddow", "TOemLabelCaddow", "V1.0.0.2", 1, "Caddow", false, 2, 1, 2, 0, 0, 2, 1, 3, {0, 0, 0, 0}, "", IdForm::Hex32, "PL10005Cad"},
    {"Label", "Label_Calvix", "TOemLabelCalvix", "V1.0.0.8", 1, "Calvix", false, 1, 8, 0, 0, 0, 1, 5, 2, {4, 0, 0, 0}, "lang,no test", IdForm::Hex32, "PL10006Cal"},
    {"Label", "Label_Jandle_OfWosk", "TOemLabel_Jandle_OfWosk", "V1.0.0.1", 1, "Jandle", false, 1, 2, 0, 0, 0, 1, 1, 2, {1, 0, 0, 0}, "", IdForm::Hex32, "PL10007Jdw"},
    {"Label", "Label_Nimbra", "TOemLabel_Nimbra", "V1.0.0.0", 1, "Nimbra", false, 1, 1, 0, 0, 0, 1, 0, 2, {1, 0, 0, 0}, "", IdForm::Hex32, "PL10009Nim"},
    {"Label", "Label_Stellow", "TOemLabel_Stellow", "V1.0.0.2", 1, "", true, 1, 2, 1, 0, 0, 1, 1, 2, {2, 0, 0, 0}, "no test", IdForm::Hex32, "PL10010Ste"},
    {"Label", "Label_Grenby_OfWosk_OrJandle", "TOemLabel_Grenby_OfWosk_OrJandle", "V1.0.0.0", 1, "Jandle", false, 1, 1, 0, 0, 0, 1, 1, 2, {0, 0, 0, 0}, "", IdForm::Hex32, "PL10008GRE"},
    {"Label", "Label_Hobsel", "TOemLabel_Hobsel", "", 0, "", false, 2, 1, 0, 0, 0, 2, 1, 3, {0, 0, 0, 0}, "", IdForm::Hex32, "PL10002Hob"},
    {"Label", "Label_Zalix_Tew2", "TOemLabel_Zalix_Tew2", "V1.0.0.18", 0, "", false, 2, 12, 1, 0, 2, 2, 10, 3, {4, 0, 0, 0}, "lang,ko,de,it,fr,no test", IdForm::Hex32, "PL10003Tew"},
    {"Label", "Label_Brolt", "TOemLabel_Brolt", "V1.0.0.0", 0, "", false, 2, 1, 0, 0, 0, 2, 1, 3, {4, 0, 0, 0}, "lang,no test", IdForm::Guid, "PL10003Brolt"},
    {"Label", "Label_Pellam", "TOemLabel_Pellam", "", 0, "", false, 2, 2, 0, 0, 0, 2, 2, 3, {1, 0, 0, 0}, "lang", IdForm::Hex32, "PL10011Pel"},
    {"Label", "Label_Ral2", "TOemLabel_Ral2", "V1.0.0.25", 0, "", false, 2, 21, 0, 0, 0, 2, 2, 3, {0, 0, 0, 0}, "lang", IdForm::Hex32, "PL10001Ral"},
    {"Label", "Label_Vexo", "TOemLabel_Vexo", "V1.0.0.1", 0, "", false, 2, 2, 0, 0, 0, 2, 0, 3, {0, 0, 0, 0}, "", IdForm::Guid, "PL10001Vexo"},
    {"Label", "Label_Dorrik", "TOemLabel_Dorrik", "V1.0.0.0", 1, "Dorrik", false, 2, 1, 0, 0, 0, 2, 0, 3, {1, 0, 0, 0}, "", IdForm::Hex32, "PL10013Dor"},
    {"Label", "Label_Tonquil", "TOemLabel_Tonquil", "V1.0.0.2", 1, "Tonquil", false, 2, 1, 0, 0, 0, 2, 2, 3, {1, 0, 0, 0}, "lang,ko", IdForm::Hex32, "PL10014Ton"},
    {"Label", "Label_Quillet", "TOemLabel_Quillet", "V2.0.0.44", 1, "", false, 2, 8, 0, 0, 0, 2, 4, 3, {3, 0, 0, 0}, "lang,vi", IdForm::Hex32, "PL10012Qui"},
    {"Label", "Label_Dastrel", "TOemLabel_Dastrel", "V1.0.0.1", 1, "", false, 2, 8, 0, 0, 0, 2, 0, 3, {0, 0, 0, 0}, "lang", IdForm::Guid, "PL10012Dastrel"},
    {"Label", "Label_Quenby", "TOemLabel_Quenby", "V1.0.0.0", 1, "", false, 2, 1, 0, 0, 0, 2, 0, 3, {0, 0, 0, 0}, "lang", IdForm::Guid, "PL10012Quenby"},
    {"Label", "Label_Ulvo", "TOemLabel_Ulvo", "V1.0.0.0", 1, "", false, 2, 1, 0, 0, 0, 2, 0, 3, {0, 0, 0, 0}, "lang", IdForm::Guid, "PL10012Ulvo"},
    {"Label", "Label_Harnel", "TOemLabel_Harnel", "V1.0.0.0", 1, "", false, 2, 1, 0, 0, 0, 2, 0, 3, {0, 0, 0, 0}, "lang", IdForm::Guid, "PL10012Harnel"},
    {"Label", "Label_Frindle", "TOemLabel_Frindle", "V1.0.0.0", 1, "", false, 2, 0, 0, 0, 0, 2, 0, 3, {0, 0, 0, 0}, "lang", IdForm::Guid, "PL10013Frindle"},
    {"Label", "Label_Mabberly_Custom", "TOemLabel_Mabberly", "V1.0.0.5", 1, "Mabberly", false, 2, 1, 0, 0, 0, 2, 1, 3, {1, 0, 0, 0}, "lang", IdForm::Hex32, "PL10015Mab"},
    {"Label", "Label_Jaskor", "TOemLabel_Jaskor", "V1.0.0.0", 1, "Jaskor", false, 2, 1, 0, 0, 0, 2, 1, 3, {1, 0, 0, 0}, "lang", IdForm::Guid, "PL10024Jaskor"},
    {"Label", "Label_Yul8", "TOemLabel_Yul8", "V2.0.0.3", 1, "", false, 2, 2, 4, 0, 0, 2, 2, 3, {0, 0, 0, 0}, "lang,no test", IdForm::Hex32, "PL10016Yul"},
    {"Label", "Label_Korrin", "TOemLabel_Korrin", "V1.0.0.0", 1, "Korrin", false, 2, 1, 1, 0, 0, 2, 1, 3, {0, 0, 0, 0}, "lang,no test", IdForm::Hex32, "PL10017Kor"},
    {"Label", "Label_Sundal_OfAllA", "TOemLabel_Sundal_OfAllA", "V1.0.0.0", 1, "", false, 2, 3, 0, 0, 0, 2, 2, 3, {0, 0, 0, 0}, "lang", IdForm::Hex32, "PL10018All"},
    {"Label", "Label_Omvel", "TOemLabel_Omvel", "V1.0.0.3", 1, "", false, 2, 0, 0, 0, 0, 2, 0, 3, {0, 0, 0, 0}, "lang,no test", IdForm::Hex32, "PL10018Omv"},
    {"Label", "Label_Trisk", "TOemLabel_Trisk", "V1.0.0.2", 1, "Trisk", false, 2, 2, 0, 0, 0, 2, 0, 3, {0, 0, 0, 0}, "", IdForm::Hex32, "PL10019tri"},
    {"Label", "Label_Bilton", "TOemLabel_Bilton", "V1.0.0.2", 1, "Bilton", false, 2, 2, 0, 0, 0, 2, 1, 3, {0, 0, 0, 0}, "", IdForm::Hex32, "PL10020Bilton"},
    {"Label", "Label_Gravell", "TOemLabel_Gravell", "V1.0.0.0", 1, "Gravell", false, 2, 1, 0, 0, 0, 2, 1, 3, {0, 0, 0, 0}, "", IdForm::Guid, "PL10021Gravell"},
    {"Label", "Label_ZALIX", "TOemLabel_ZALIX", "V1.0.0.0", 1, "Zalix", false, 2, 1, 0, 0, 0, 2, 1, 3, {0, 0, 0, 0}, "", IdForm::Guid, "PL10023Zalix"},
    {"Label", "Label_Nuvo", "TOemLabel_Nuvo", "V1.0.0.0", 1, "Nuvo", false, 2, 1, 0, 0, 0, 2, 1, 3, {0, 0, 0, 0}, "", IdForm::Guid, "PL10022Nuvo"},
    {"Label", "Label_Ferrin", "TOemLabel_Ferrin", "V1.0.0.0", 1, "Ferrin", false, 1, 1, 0, 0, 0, 2, 1, 3, {0, 0, 0, 0}, "", IdForm::Guid, "PL10022Ferrin"},
    {"Label", "", "TOemClass", "", 0, "", false, 0, 0, 0, 0, 0, 0, 0, 1, {0, 0, 0, 0}, "", IdForm::None, ""},
};

void writeMarker(const TempProgramFolder &folder, const char *name)
{
    // The marker is left empty: the tests rely only on the file existing in the marker folder.
    QFile marker(folder.MarkerDir() + name);
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
}

bool hasRow(const EditionCase &c, const QString &row)
{
    // The rows text is split on commas and each part must match whole, so "lang" does not match
    // "language", and an empty rows text offers nothing.
    return QString(c.rows).split(',').contains(row);
}

class EditionTest : public ::testing::TestWithParam<EditionCase> {
protected:
    // The folder member is built before this body runs, so FilesDir points at a fresh folder
    // before the test's first CreateEdition call.
    EditionTest() { AppPaths.FilesDir = folder.FilesDir(); }
    TempProgramFolder folder;
};
} // namespace

TEST_P(EditionTest, TheRowGivesEverySetting)
{
    const EditionCase &c = GetParam();
    const TOemClass edition = CreateEdition(c.toolType, c.editionKey);
    EXPECT_EQ(edition.ClassName, c.className);
    EXPECT_EQ(edition.ToolType, c.toolType);
    EXPECT_EQ(edition.EditionKey, c.editionKey);
    // HasOwnVersion is 1 exactly when the row gives a version, and OwnVersion then holds that
    // text.
    EXPECT_EQ(edition.HasOwnVersion, QString(c.version).isEmpty() ? 0 : 1);
    EXPECT_EQ(edition.OwnVersion, c.version);
    EXPECT_EQ(edition.CaptionMode, c.captionMode);
    EXPECT_EQ(edition.CaptionName, c.captionName);
    EXPECT_EQ(edition.ModelListMode, c.modelListMode);
    EXPECT_EQ(edition.Models.size(), c.models);
    EXPECT_EQ(edition.MapMode, c.mapMode);
    EXPECT_EQ(edition.ModelRenames.size(), c.renames);
    // Each rename must be a single '=' between two non-empty names.
    for (const QString &rename : edition.ModelRenames)
        EXPECT_TRUE(QRegularExpression("^[^=]+=[^=]+$").match(rename).hasMatch()) << rename.toStdString();

    // All four protocol list modes share the row's one value.
    for (int mode : {edition.TsplListMode, edition.EscListMode, edition.CpclListMode, edition.ZplListMode})
        EXPECT_EQ(mode, c.protocolListMode);
    const std::array<QString, 4> protocolLists = {edition.TsplModels, edition.EscModels, edition.CpclModels,
                                                  edition.ZplModels};
    for (size_t i = 0; i < protocolLists.size(); ++i)
        EXPECT_EQ(CommaListMembers(protocolLists[i]).size(), c.protocolModels[i]) << "protocol list " << i;

    const int lang = hasRow(c, "lang") ? 1 : 0;
    EXPECT_EQ(edition.ShowToolLangRow, lang);
    EXPECT_EQ(edition.LangZhCn, lang);
    EXPECT_EQ(edition.LangEn, lang);
    EXPECT_EQ(edition.LangKo, hasRow(c, "ko") ? 1 : 0);
    EXPECT_EQ(edition.LangDe, hasRow(c, "de") ? 1 : 0);
    EXPECT_EQ(edition.LangIt, hasRow(c, "it") ? 1 : 0);
    EXPECT_EQ(edition.LangFr, hasRow(c, "fr") ? 1 : 0);
    EXPECT_EQ(edition.LangVi, hasRow(c, "vi") ? 1 : 0);
    // ShowLangIdRow is 1 in every row, the plain one included.
    EXPECT_EQ(edition.ShowLangIdRow, 1);
    EXPECT_EQ(edition.ConnectTestMode, hasRow(c, "no test") ? 2 : 0);

    // A GUID is 8-4-4-4-12 hex digits joined by dashes, Hex32 is 32 hex digits with no dashes, and
    // None requires an empty id.
    const QString idPattern = c.idForm == IdForm::Guid    ? "^[0-9A-Fa-f]{8}(-[0-9A-Fa-f]{4}){3}-[0-9A-Fa-f]{12}$"
                              : c.idForm == IdForm::Hex32 ? "^[0-9A-Fa-f]{32}$"
                                                          : "^$";
    EXPECT_TRUE(QRegularExpression(idPattern).match(edition.EditionId).hasMatch()) << edition.EditionId.toStdString();
    EXPECT_EQ(edition.EditionCode, c.code);
    // An edition with no id gets no user-data folder. Any other gets app-data/<code>/OcUserData/,
    // and CreateEdition makes that folder.
    if (c.idForm == IdForm::None) {
        EXPECT_EQ(edition.UserDataDir, "");
    } else {
        EXPECT_EQ(edition.UserDataDir, folder.AppDataDir() + c.code + "/OcUserData/");
        EXPECT_TRUE(QDir(edition.UserDataDir).exists());
    }
}

TEST_P(EditionTest, ExtraModelsFollowTheirModes)
{
    const EditionCase &c = GetParam();
    // The plain list is taken with no marker and no role set, to be compared with the fuller lists
    // below.
    const QStringList plain = CreateEdition(c.toolType, c.editionKey).Models;

    DebugModes.ProgrammerRole = true;
    EXPECT_EQ(CreateEdition(c.toolType, c.editionKey).Models.size(), c.models + c.programmerModels);
    // ProgrammerRole is cleared before the developer marker goes in, so the next count adds only
    // the developer models.
    DebugModes.ProgrammerRole = false;

    writeMarker(folder, DeveloperMarkerName);
    EXPECT_EQ(CreateEdition(c.toolType, c.editionKey).Models.size(), c.models + c.debugModels);

    // The developer marker stays, so real-test, developer and programmer are all on at once. For
    // example, a row with 1 model and 2 test models and no other extras gives 3.
    writeMarker(folder, RealTestMarkerName);
    DebugModes.ProgrammerRole = true;
    const QStringList all = CreateEdition(c.toolType, c.editionKey).Models;
    EXPECT_EQ(all.size(), c.models + c.testModels + c.debugModels + c.programmerModels);
    // The plain models must come first, in the same order, with every extra appended after them.
    EXPECT_EQ(all.mid(0, plain.size()), plain) << "extra models come after the others";
    const int testEntries = static_cast<int>(std::count_if(all.begin(), all.end(), [](const QString &model) {
        // A real-test entry ends in the real-test suffix followed by "____x", and the number of
        // such entries must equal the row's test models.
        return model.endsWith(GetRealTestSuffix() + "____x");
    }));
    EXPECT_EQ(testEntries, c.testModels);
}

TEST_P(EditionTest, OnlyOneEditionHasACaptionSuffix)
{
    const EditionCase &c = GetParam();
    // Only the 2052 section holds the suffix key, so UiLcid is set to 2052 for it to be read.
    folder.WriteFile("files/UtilityForLabelLanguage.ini", "[2052]\r\nLang_All_00210217_12=Suffix text\r\n");
    AppPaths.UiLcid = "2052";
    // The flagged edition's suffix is two dashes before the language text; every other edition's
    // suffix is empty.
    EXPECT_EQ(CreateEdition(c.toolType, c.editionKey).GetCaptionSuffix(),
              c.captionSuffix ? "--Suffix text" : "");
}

INSTANTIATE_TEST_SUITE_P(AllEditions, EditionTest, ::testing::ValuesIn(Editions),
                         [](const ::testing::TestParamInfo<EditionCase> &info) {
                             const QString key = info.param.editionKey;
                             return key.isEmpty() ? std::string("Plain") : key.toStdString();
                         });

TEST(Editions, TheTableHoldsFortyFiveEditionsOnce)
{
    EXPECT_EQ(EditionRows().size(), 45u);
    QSet<QString> pairs;
    QSet<QString> codes;
    for (const EditionRow &row : EditionRows()) {
        pairs.insert(QString(row.ToolType) + "/" + row.EditionKey);
        codes.insert(row.EditionCode);
    }
    // Sets drop repeats, so a repeated pair or code would leave a count below 45.
    EXPECT_EQ(pairs.size(), 45);
    EXPECT_EQ(codes.size(), 45);
}

TEST(Editions, ThePairMustMatchExactly)
{
    TempProgramFolder folder;
    const struct {
        const char *toolType;
        const char *editionKey;
        const char *className;
    } cases[] = {
        {"Label", "Label_Mabberly_Custom", "TOemLabel_Mabberly"},
        {"Label", "Label_Mabberly", "TOemClass"},
        {"Mobile", "Label_Calvix", "TOemClass"},
        {"Label", "Mobile_Caddow", "TOemClass"},
        {"Label", "label_calvix", "TOemClass"},
        {"label", "Label_Calvix", "TOemClass"},
        {"Label", " Label_Calvix", "TOemClass"},
        {"Label", "Label_Caddow", "TOemLabelCaddow"},
        {"Mobile", "Mobile_Caddow", "TOemMobile_Caddow"},
        {"Label", "", "TOemClass"},
        {"", "", "TOemClass"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CreateEdition(c.toolType, c.editionKey).ClassName, c.className)
            << c.toolType << "/" << c.editionKey;
}

TEST(Editions, RenameLookupTakesTheFirstExactName)
{
    TOemClass edition;
    // The list holds one shown name twice, a longer name that starts with it, and a value with an
    // '=' of its own.
    edition.ModelRenames = {"Shown A=Base1", "Shown A=Base2", "Shown AB=Base3", "Odd=Base=4"};
    const struct {
        const char *name;
        bool found;
        const char *value;
    } cases[] = {
        {"Shown A", true, "Base1"},    {"Shown AB", true, "Base3"}, {"Shown", false, "Shown"},
        {"shown a", false, "shown a"}, {"Odd", true, "Base=4"},     {"", false, ""},
    };
    // Lookup takes the first rename whose name before its first '=' equals the given name exactly:
    // "Shown A" gives Base1, and "Odd" gives "Base=4". On a miss it returns false and overwrites
    // the stale value with the name itself.
    for (const auto &c : cases) {
        QString value = "stale";
        EXPECT_EQ(edition.LookupModelRename(c.name, value), c.found) << c.name;
        EXPECT_EQ(value, c.value) << c.name;
    }
}

TEST(Editions, AFolderThatCannotBeMadeStillNamesTheUserDataFolder)
{
    TempProgramFolder folder;
    // A plain file already holds the edition code's name, so the user-data folder under it cannot
    // be made, yet its path is still set.
    QFile blocker(folder.AppDataDir() + "PL10006Cal");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const TOemClass edition = CreateEdition("Label", "Label_Calvix");
    EXPECT_EQ(edition.UserDataDir, folder.AppDataDir() + "PL10006Cal/OcUserData/");
    EXPECT_FALSE(QDir(edition.UserDataDir).exists());
}

TEST(Editions, TheRunningEditionIsTheStateObjectsOnceChosen)
{
    TempProgramFolder folder;
    // Before a state object exists, and after one is made but before an edition is chosen,
    // RunningEdition gives the plain TOemClass. Choosing an edition switches it, and freeing the
    // object returns it to plain.
    EXPECT_EQ(RunningEdition().ClassName, "TOemClass");
    CreateTarqVar();
    EXPECT_EQ(RunningEdition().ClassName, "TOemClass");
    TarqVarInstance->SelectEdition("Label", "Label_Quillet");
    EXPECT_EQ(RunningEdition().ClassName, "TOemLabel_Quillet");
    FreeTarqVar();
    EXPECT_EQ(RunningEdition().ClassName, "TOemClass");
}
