/*
 * Tests the TTarqVar singleton. Selecting an edition fixes where its settings file lives, creates
 * that file if needed and reads the saved tool language from it. Settings can be written and read
 * back, and a file or folder that cannot be made is reported once by an error box while the
 * program goes on. Feature keys are answered from the base model of the port object the singleton
 * makes. The fixture's folder member is built before the constructor body runs CreateTarqVar.
 */
#include "HiddenModes.h"
#include "ModelFeatureKeys.h"
#include "ModelLists.h"
#include "ScriptedBoxResponder.h"
#include "TarqVar.h"
#include "TempProgramFolder.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {
class TarqVarTest : public ::testing::Test {
protected:
    TarqVarTest() { CreateTarqVar(); }
    TTarqVar &state() const { return *TarqVarInstance; }
    // The default edition's settings file lies under the temporary app-data folder.
    QString defaultSettingsPath() const { return folder.AppDataDir() + "TarqUtility/PrtConfig_SysPm.ini"; }

    TempProgramFolder folder;
};

// A printer-port object that reports a fixed base model.
class StubPortObject : public TPrinterPortObject {
public:
    QString SelectedBaseModel() const override { return baseModel; }
    // The model is static, so the test can change what a stub reports after the maker has already
    // created it.
    static inline QString baseModel;
};
} // namespace

TEST_F(TarqVarTest, ThePlainEditionKeepsItsSettingsInTheDefaultFolder)
{
    EXPECT_EQ(state().KeyClass, 1);
    EXPECT_EQ(state().Printer, nullptr); // core alone: no printer link to make it
    state().SelectEdition("Label", "");
    EXPECT_EQ(state().Edition.ClassName, "TOemClass");
    EXPECT_EQ(state().Edition.ToolType, "Label");
    EXPECT_EQ(state().SysPmPath, defaultSettingsPath());
    EXPECT_EQ(state().SysPmSection, "SysPm");
    EXPECT_EQ(state().ToolLangKey, "ToolLang");
    // Selecting the plain edition creates the file with the section and an empty ToolLang.
    EXPECT_EQ(ReadWholeFile(defaultSettingsPath()), "[SysPm]\r\nToolLang=\r\n");
    EXPECT_EQ(state().ToolLang, "");
}

TEST_F(TarqVarTest, EditionKeysCompareExactly)
{
    // "label_calvix" does not match the edition key exactly, so the base class and the default
    // folder are kept.
    state().SelectEdition("Label", "label_calvix");
    EXPECT_EQ(state().Edition.ClassName, "TOemClass");
    EXPECT_EQ(state().SysPmPath, defaultSettingsPath());

    state().SelectEdition("Label", "Label_Calvix");
    EXPECT_EQ(state().SysPmPath, folder.AppDataDir() + "PL10006Cal/OcUserData/PrtConfig_SysPm.ini");
    EXPECT_TRUE(QFile::exists(state().SysPmPath));
}

TEST_F(TarqVarTest, TheSavedLanguageIsKeptAndAMissingKeyIsAdded)
{
    // Each case gives the file before selection, the file after it, and the language read. A
    // missing key or section is appended with an empty value. A section and key in other letter
    // case count as the same, so that file is left as it is.
    struct Case {
        QByteArray before;
        QByteArray after;
        QString toolLang;
    } cases[] = {
        {"[SysPm]\r\nToolLang=2052\r\n", "[SysPm]\r\nToolLang=2052\r\n", "2052"},
        {"[SysPm]\r\nOther=1\r\n", "[SysPm]\r\nOther=1\r\nToolLang=\r\n", ""},
        {"[Else]\r\nToolLang=1033\r\n", "[Else]\r\nToolLang=1033\r\n[SysPm]\r\nToolLang=\r\n", ""},
        // The key in other letters is the same key: its language stays.
        {"[sysPM]\r\ntoollang=1041\r\n", "[sysPM]\r\ntoollang=1041\r\n", "1041"},
    };
    for (const Case &c : cases) {
        folder.WriteFile("../appdata/TarqUtility/PrtConfig_SysPm.ini", c.before);
        // The file is rewritten before every selection, so each case starts from its own contents.
        state().SelectEdition("Label", "");
        EXPECT_EQ(ReadWholeFile(defaultSettingsPath()), c.after) << c.before.toStdString();
        EXPECT_EQ(state().ToolLang, c.toolLang) << c.before.toStdString();
    }
}

TEST_F(TarqVarTest, SettingsAreWrittenAndReadBackAndAMissingFileIsMadeAgain)
{
    state().SelectEdition("Label", "");
    EXPECT_TRUE(state().WriteSysPm("SysPm", "ToolLang", "1033"));
    EXPECT_EQ(state().ReadSysPm("SysPm", "ToolLang"), "1033");
    ASSERT_TRUE(QFile::remove(state().SysPmPath));
    // Reading after the file was removed gives empty text and makes the file again.
    EXPECT_EQ(state().ReadSysPm("SysPm", "ToolLang"), "");
    EXPECT_TRUE(QFile::exists(state().SysPmPath));
}

TEST_F(TarqVarTest, ASettingsFileThatCannotBeWrittenIsReportedOnceAndTheProgramGoesOn)
{
    // A folder where the file belongs: it exists, but nothing can be written.
    QDir().mkpath(defaultSettingsPath());
    ScriptedBoxResponder boxes;
    boxes.AnswerOk();
    state().SelectEdition("Label", "");
    EXPECT_EQ(state().ToolLang, "");
    EXPECT_FALSE(state().WriteSysPm("SysPm", "ToolLang", "2052"));
    EXPECT_EQ(state().ReadSysPm("SysPm", "ToolLang"), "");
    ASSERT_EQ(boxes.Boxes().size(), 1);
    EXPECT_EQ(boxes.Boxes()[0].kind, BoxKind::Error);
    // The error text ends with the file's path on its own line.
    EXPECT_TRUE(boxes.Boxes()[0].text.endsWith("\n" + defaultSettingsPath()));
}

TEST_F(TarqVarTest, AFolderThatCannotBeMadeIsReportedOnce)
{
    // A file where the folder should be stops the folder from being made.
    folder.WriteFile("../appdata/TarqUtility", "a file where the folder belongs");
    ScriptedBoxResponder boxes;
    boxes.AnswerOk();
    state().SelectEdition("Label", "");
    EXPECT_FALSE(state().WriteSysPm("SysPm", "ToolLang", "2052"));
    EXPECT_EQ(boxes.Boxes().size(), 1);
}

TEST(TarqVar, FactoryModeGivesKeyClassZero)
{
    TempProgramFolder folder;
    // With KeyClassDefault set to 0, KeyClass is 0 instead of the fixture's 1.
    DebugModes.KeyClassDefault = 0;
    CreateTarqVar();
    EXPECT_EQ(TarqVarInstance->KeyClass, 0);
    CreateTarqVar(); // only when there is none
    EXPECT_EQ(TarqVarInstance->KeyClass, 0);
}

TEST_F(TarqVarTest, FeatureKeysAskThePortObjectsBaseModel)
{
    // The singleton is made again after the maker is installed, so the new instance holds a stub
    // port object.
    SetPrinterPortObjectMaker([]() -> std::unique_ptr<TPrinterPortObject> { return std::make_unique<StubPortObject>(); });
    FreeTarqVar();
    CreateTarqVar();
    state().FeatureVars.IsbtnSetArabic = ",Model-M201,Model-M202,";
    // The list starts with a comma, so item 0 is empty and item 1 is its first model.
    const QString basicInfoModel = QString(ModelLists.ReadPrtBasicInfoModels).section(',', 1, 1);

    struct Case {
        QString baseModel;
        const char *key;
        bool answer;
        QString list;
    } cases[] = {
        {"Model-M202", MobileFeatureKeys::FTNNo_IsbtnSetArabic, true, ",Model-M201,Model-M202,"},
        {"Model-M203", MobileFeatureKeys::FTNNo_IsbtnSetArabic, false, ",Model-M201,Model-M202,"},
        {"Model-M202", MobileFeatureKeys::FTNNo_WifiSet_0, false, ","},
        {basicInfoModel, MobileFeatureKeys::FTNNo_ReadPrtBasicInfo_0, true, ModelLists.ReadPrtBasicInfoModels},
        // Before any selection the base model is empty, which no list holds,
        // not even one with an empty item.
        {"", MobileFeatureKeys::FTNNo_ReadPrtBasicInfo_0, false, ModelLists.ReadPrtBasicInfoModels},
        {"Model-M202", "FTNNo_Unknown", false, "untouched"},
        {"Model-M202", "ftnno_isbtnsetarabic", false, "untouched"},
    };
    for (const Case &c : cases) {
        StubPortObject::baseModel = c.baseModel;
        QString list = "untouched";
        EXPECT_EQ(state().IsModelInFeatureKey(c.key, list), c.answer) << c.key << " " << c.baseModel.toStdString();
        EXPECT_EQ(list, c.list) << c.key;
    }
}
