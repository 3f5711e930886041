/*
 * Runs SelectPrinterModel, which turns a shown printer name plus an optional stored firmware kind
 * and typed identity into a base model. It runs against a fake USB bus and, when a case asks for
 * it, a scripted fake command library. Each selection is checked everywhere it lands: the returned
 * resolution, the CurrentPrinter fields, the per-model UsbVidPidCheck_Res.ini result file, the
 * ModelFeatureFlags values and the current feature set. Further tests fix the order in which the
 * command library is told the names, show that a second selection resets what the first one set,
 * and check ApplyModelFeatures on its own.
 */
#include "AppStartUp.h"
#include "CurrentPrinter.h"
#include "FeatureSets.h"
#include "HiddenModes.h"
#include "IniFile.h"
#include "LanguageTexts.h"
#include "ModelCatalogue.h"
#include "ModelFeatureFlags.h"
#include "OptionalLibraries.h"
#include "PrinterSelection.h"
#include "TempProgramFolder.h"
#include "UsbEnumeration.h"

#include <QFile>
#include <QLibrary>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {
using M = CatalogueModel;
using FlagField = int ModelFeatureFlagsData::*;

QString name(M model)
{
    return CatalogueName(model);
}

// Builds a device from an identity's text, reading the four hex digits at offsets 4 and 13 as
// vendor and product id; the last three values are the same for every device made here.
UsbDeviceInfo device(UsbIdentity identity)
{
    const QString text = UsbIdentityText(identity);
    return {text.mid(4, 4).toUShort(nullptr, 16), text.mid(13, 4).toUShort(nullptr, 16), true, 1, 2};
}

const UsbDeviceInfo OtherPrinter = {0xFB01, 0x0001, true, 1, 3}; // an invented vendor id

// Every value of the feature flags, to check that nothing but the expected
// ones moved from their defaults.
const std::pair<FlagField, const char *> AllFlags[] = {
    {&ModelFeatureFlagsData::ProtocolTypeChoiceFlag, "ProtocolTypeChoiceFlag"},
    {&ModelFeatureFlagsData::PrintTextQueryMode, "PrintTextQueryMode"},
    {&ModelFeatureFlagsData::PrintTextAnswerKind, "PrintTextAnswerKind"},
    {&ModelFeatureFlagsData::PrintTextQueryOn, "PrintTextQueryOn"},
    {&ModelFeatureFlagsData::PrintTextCheckOn, "PrintTextCheckOn"},
    {&ModelFeatureFlagsData::PrintTextRepeatCount, "PrintTextRepeatCount"},
    {&ModelFeatureFlagsData::AntiStickSettable, "AntiStickSettable"},
    {&ModelFeatureFlagsData::ModelDefaultsVariant, "ModelDefaultsVariant"},
    {&ModelFeatureFlagsData::PrintTextAnswerCode, "PrintTextAnswerCode"},
    {&ModelFeatureFlagsData::PrintTextSendFlagA, "PrintTextSendFlagA"},
    {&ModelFeatureFlagsData::PrintTextSendFlagB, "PrintTextSendFlagB"},
    {&ModelFeatureFlagsData::Perm0302000001, "Perm0302000001"},
    {&ModelFeatureFlagsData::Perm0121000001, "Perm0121000001"},
    {&ModelFeatureFlagsData::Perm0121000050, "Perm0121000050"},
    {&ModelFeatureFlagsData::Perm0121000052, "Perm0121000052"},
    {&ModelFeatureFlagsData::Perm0123000053, "Perm0123000053"},
    {&ModelFeatureFlagsData::Perm0125000001, "Perm0125000001"},
    {&ModelFeatureFlagsData::Perm0135000001, "Perm0135000001"},
    {&ModelFeatureFlagsData::Perm0135000052, "Perm0135000052"},
    {&ModelFeatureFlagsData::Perm0140000001, "Perm0140000001"},
    {&ModelFeatureFlagsData::Perm0142020002, "Perm0142020002"},
    {&ModelFeatureFlagsData::Perm0142030002, "Perm0142030002"},
    {&ModelFeatureFlagsData::Perm0142031002, "Perm0142031002"},
    {&ModelFeatureFlagsData::Perm0142031006, "Perm0142031006"},
    {&ModelFeatureFlagsData::Perm0301000001, "Perm0301000001"},
    {&ModelFeatureFlagsData::Perm0304000001, "Perm0304000001"},
    {&ModelFeatureFlagsData::Perm9902010002, "Perm9902010002"},
};

using FlagValues = std::vector<std::pair<FlagField, int>>;

// Every flag in AllFlags must equal its default unless the list names it, in which case the listed
// value wins; for example {{&F::AntiStickSettable, 1}} requires that flag to be 1 and the 26
// others to match a freshly constructed ModelFeatureFlagsData.
void expectFlags(const FlagValues &expected)
{
    const ModelFeatureFlagsData defaults;
    for (const auto &[field, label] : AllFlags) {
        int value = defaults.*field;
        for (const auto &[expectedField, expectedValue] : expected)
            if (expectedField == field)
                value = expectedValue;
        // The label names the failing flag in the gtest message.
        EXPECT_EQ(ModelFeatureFlags.*field, value) << label;
    }
}

// What the command library grants: a printer by base name, a capability
// number, a value.
struct Grant {
    QString baseName;
    QString number;
    int value;
};

// What the command library answers when asked to transform the printer name given in name.
struct Rename {
    QString name;
    QString replacement;
};

class PrinterSelectionTest : public ::testing::Test {
protected:
    PrinterSelectionTest()
    {
        // Resets the program's globals and routes USB enumeration to the fixture's bus, so each
        // case's device list is exactly what SelectPrinterModel sees.
        InitAppGlobals({"prog"});
        SetUsbEnumeration(&bus);
        SetLangString("Lang_All_00210272_11", "The USB identity does not match this printer.");
    }
    ~PrinterSelectionTest() override { UnloadOptionalLibraries(); }

    // Loads the fake command library and scripts it.
    void useCommandLibrary(const std::vector<Grant> &grants, const std::vector<Rename> &renames)
    {
        // Installs and binds the fake, then resolves its two scripting exports from the same
        // loaded copy; both must exist or the test stops here.
        const QString path = folder.InstallLibrary(FAKE_CORDASK_PATH, "Cordask.so");
        LoadCmdsLibrary();
        ASSERT_TRUE(Cordask().IsLoaded());
        QLibrary library(path);
        auto grant = reinterpret_cast<void (*)(const char16_t *, const char16_t *, int)>(
            library.resolve("FakeCordask_SetPermission"));
        auto rename = reinterpret_cast<void (*)(const char16_t *, const char16_t *)>(
            library.resolve("FakeCordask_SetRename"));
        ASSERT_TRUE(grant != nullptr && rename != nullptr);
        // From now on only what is scripted counts.
        grant(u"", u"", 0);
        rename(u"", u"");
        // Each QString lives in the vector for the whole call, so the UTF-16 pointers handed to
        // the fake are valid while each call runs.
        for (const Grant &g : grants)
            grant(reinterpret_cast<const char16_t *>(g.baseName.utf16()),
                  reinterpret_cast<const char16_t *>(g.number.utf16()), g.value);
        for (const Rename &r : renames)
            rename(reinterpret_cast<const char16_t *>(r.name.utf16()),
                   reinterpret_cast<const char16_t *>(r.replacement.utf16()));
    }
    QString commandLibraryLog() const
    {
        // Opens the installed copy again to read its log; the result is empty when FakeCallLog
        // cannot be resolved.
        QLibrary library(folder.ProgramDir() + "PrtDll/Cordask.so");
        auto log = reinterpret_cast<const char16_t *(*)()>(library.resolve("FakeCallLog"));
        return log != nullptr ? QString::fromUtf16(log()) : QString();
    }
    QString resultPath(const QString &model) const
    {
        // Each identified model gets its own result file under PgmOrCdr, in a folder named after
        // the model.
        return folder.ProgramDir() + "PgmOrCdr/" + model + "/UsbVidPidCheck_Res.ini";
    }

    TempProgramFolder folder;
    UsbDeviceList bus;
};

// One row of the pipeline table: the three selection inputs, the bus contents and library script,
// and everything the selection must leave behind.
struct SelectionCase {
    const char *title;
    // In.
    QString shown;
    // The firmware kind stored with the printer; the kinds 1 and 2 decide the model without
    // reading USB, while 99 maps nothing and leaves the decision to the bus.
    QString toolVersionId;
    QList<UsbDeviceInfo> devices;
    // Spaces around it are ignored, as the case passing " " + b + " " shows.
    QString typedIdentity;
    bool commandLibrary;
    std::vector<Grant> grants;
    std::vector<Rename> renames;
    // Out.
    QString base;
    // Expected CurrentVidPid; empty when no device decided the model.
    QString vidPid;
    QString identifiedModel; // whose result file was written; empty: none
    QString recorded;        // its "__Str", trimmed as reads trim it
    QString recordedNo;      // its "__No"
    FlagValues flags;
    // Expected CommandTestState and FrontLearnState of the current feature set.
    int commandTestState;
    int frontLearnState;
};
} // namespace

TEST_F(PrinterSelectionTest, SelectionPipeline)
{
    const QString a = UsbIdentityA(), b = UsbIdentityB(), c = UsbIdentityC();
    const QString yul8 = name(M::Yul8), yul8_01 = name(M::Yul8_01), coded = name(M::Yul8CodedKey);
    // Recorded in place of an identity when USB is read but no device answers, together with the
    // number 0.
    const QString mismatch = "ERROR:PVID does not match this Printer!";
    using F = ModelFeatureFlagsData;
    // First row as a worked case: shown Yul8 with an unrelated device and identity A on the bus; A
    // wins, the base becomes Yul8_01, CurrentVidPid is A, Yul8's result file records A with __No
    // 1, only AntiStickSettable moves to 1, and the feature set has states 0 and 1.
    const SelectionCase cases[] = {
        {"identity A makes a Yul8 the (01) variant", yul8, "", {OtherPrinter, device(UsbIdentity::A)}, "", false, {}, {},
         yul8_01, a, yul8, a, "1", {{&F::AntiStickSettable, 1}}, 0, 1},
        {"identity B makes it the coded key, with the capabilities its lists grant", yul8, "", {device(UsbIdentity::B)}, "",
         false, {}, {}, coded, b, yul8, b, "1",
         {{&F::AntiStickSettable, 1}, {&F::Perm0302000001, 1}, {&F::Perm0142020002, 1}}, 2, 0},
        {"no fitting device: the last-device row", yul8, "", {OtherPrinter}, "", false, {}, {},
         coded, "", yul8, "", "", {{&F::AntiStickSettable, 1}, {&F::Perm0302000001, 1}, {&F::Perm0142020002, 1}}, 2, 0},
        {"a firmware kind stored with the printer needs no USB", yul8, "1", {device(UsbIdentity::B)}, "", false, {}, {},
         yul8_01, "", "", "", "", {{&F::AntiStickSettable, 1}}, 0, 1},
        {"firmware kind 2", name(M::Bon4), "2", {}, "", false, {}, {},
         coded, "", "", "", "", {{&F::AntiStickSettable, 1}, {&F::Perm0302000001, 1}, {&F::Perm0142020002, 1}}, 0, 0},
        {"kind 99 maps nothing; row C of the set", name(M::Bon4), "99", {device(UsbIdentity::C)}, "", false, {}, {},
         coded, c, name(M::Bon4), c, "1",
         {{&F::AntiStickSettable, 1}, {&F::Perm0302000001, 1}, {&F::Perm0142020002, 1}}, 0, 0},
        {"no device at all: the plain model, refused", name(M::Ral5), "", {}, "", false, {}, {},
         name(M::Ral5), "", name(M::Ral5), mismatch, "0", {{&F::AntiStickSettable, 1}}, 0, 0},
        {"identity A keeps a Ral5 a Ral5", name(M::Ral5), "", {device(UsbIdentity::A)}, "", false, {}, {},
         name(M::Ral5), a, name(M::Ral5), a, "1", {{&F::AntiStickSettable, 1}}, 0, 0},
        {"its display name denies the anti-stick setting", name(M::Korrin_Yul8), "", {device(UsbIdentity::A)}, "",
         false, {}, {}, yul8_01, a, name(M::Korrin_Yul8), a, "1", {}, 0, 0},
        {"a typed identity needs no USB", name(M::Nok7), "", {device(UsbIdentity::A)}, " " + b + " ", false, {}, {},
         coded, "", "", "", "", {{&F::AntiStickSettable, 1}, {&F::Perm0302000001, 1}, {&F::Perm0142020002, 1}}, 0, 0},
        {"a typed identity that fits no row falls back to USB", name(M::Nok7), "", {device(UsbIdentity::A)}, c, false,
         {}, {}, name(M::Trem4), a, name(M::Nok7), a, "1", {{&F::AntiStickSettable, 1}}, 0, 0},
        {"the command library grants the base model its capabilities", name(M::Ral2), "", {}, "", true,
         {{name(M::Ral2), "0301000001", 2}, {name(M::Ral2), "0304000001", 1}, {name(M::Ral2), "0142020002", 0},
          {name(M::Ral2), "0302000001", 1}, {name(M::Dov3), "0121000001", 1}},
         {}, name(M::Ral2), "", "", "", "",
         {{&F::AntiStickSettable, 1}, {&F::Perm0301000001, 2}, {&F::Perm0304000001, 1}, {&F::Perm0142020002, 1},
          {&F::Perm0302000001, 1}}, 0, 0},
        {"the library's name for the model is what gets identified", "Model-C1401", "", {device(UsbIdentity::B)}, "",
         true, {{name(M::Ral5C), "0135000052", 1}}, {{"Model-C1401", name(M::Ral5)}},
         name(M::Ral5C), b, name(M::Ral5), b, "1", {{&F::AntiStickSettable, 1}, {&F::Perm0135000052, 1}}, 0, 0},
        {"a model that keeps its own name", name(M::Cxo_Gril2), "", {device(UsbIdentity::A)}, "", true, {},
         {{name(M::Cxo_Gril2), "Other"}}, name(M::Ral5), a, name(M::Cxo_Gril2), a, "1",
         {{&F::AntiStickSettable, 1}}, 0, 0},
        {"a customer model that is its own base model", "Model-C1201", "", {}, "", false, {}, {},
         "Model-C1201", "", "", "", "", {}, 0, 0},
    };
    // Each case starts unbound and without old result files, so any file found afterwards can only
    // come from this selection.
    for (const SelectionCase &sc : cases) {
        SCOPED_TRACE(sc.title);
        UnloadOptionalLibraries();
        if (sc.commandLibrary)
            useCommandLibrary(sc.grants, sc.renames);
        QFile::remove(resultPath(sc.shown));
        if (!sc.identifiedModel.isEmpty())
            QFile::remove(resultPath(sc.identifiedModel));
        bus.List = sc.devices;
        // A stale value that the selection must overwrite, even when the expected result is empty
        // text.
        CurrentPrinter.CurrentVidPid = "left from before";

        // The three inputs in order: shown name, stored firmware kind, typed identity.
        const BaseModelResolution resolution = SelectPrinterModel({sc.shown, sc.toolVersionId, sc.typedIdentity});

        EXPECT_EQ(resolution.Shown, sc.shown);
        EXPECT_EQ(resolution.Base, sc.base);
        EXPECT_EQ(CurrentPrinter.CurrentModel, sc.base);
        EXPECT_EQ(CurrentPrinter.FeatureTestModel, sc.base);
        EXPECT_EQ(CurrentPrinter.CurrentDisplayName, sc.shown);
        EXPECT_EQ(CurrentPrinter.CurrentVidPid, sc.vidPid);
        // Without identification, no result file may appear under the shown name either.
        if (sc.identifiedModel.isEmpty()) {
            EXPECT_FALSE(QFile::exists(resultPath(sc.shown)));
        } else {
            const QString path = resultPath(sc.identifiedModel);
            EXPECT_EQ(ReadIniString(path, PgmOrCdr.Section, PgmOrCdr.KeyStr), sc.recorded);
            EXPECT_EQ(ReadIniString(path, PgmOrCdr.Section, PgmOrCdr.KeyNo), sc.recordedNo);
            EXPECT_EQ(ReadIniString(path, PgmOrCdr.Section, PgmOrCdr.KeyPrtName), sc.identifiedModel);
        }
        expectFlags(sc.flags);
        const TFtnABase *set = GetCurrentFeatureSet();
        EXPECT_EQ(set->ShownName, sc.shown);
        EXPECT_EQ(set->ShownName2, sc.shown);
        EXPECT_EQ(set->BaseModel, sc.base);
        EXPECT_EQ(set->CommandTestState, sc.commandTestState);
        EXPECT_EQ(set->FrontLearnState, sc.frontLearnState);
    }
}

// Fixes the order of command library calls in one selection: the rename query for the shown name,
// then the shown name, base name and permission setup as one run, then the first permission query.
TEST_F(PrinterSelectionTest, TheCommandLibraryHearsTheNamesBeforeItIsAsked)
{
    useCommandLibrary({}, {});
    bus.List = {device(UsbIdentity::B)};
    SelectPrinterModel({name(M::Yul8), "", ""});
    const QString log = commandLibraryLog();
    const QString told = "Cmds_SetPrinterDefName(Yul8);Cmds_SetPrinterBasName(" + name(M::Yul8CodedKey) +
                         ");Cmds_DoAfterInitPara_SetPermission();";
    EXPECT_TRUE(log.contains(told)) << log.toStdString();
    EXPECT_LT(log.indexOf(told), log.indexOf("Cmds_GetPermissionByNo("));
    EXPECT_LT(log.indexOf("Cmds_TransformPrtName(Yul8);"), log.indexOf(told));
}

// Identity B makes a Yul8 the coded key, whose script grants Perm0140000001 and whose model lists
// grant Perm0302000001; selecting Model-L527 afterwards must return every other flag to its
// default, clear CurrentVidPid and fall back to the plain TFtnABase feature set.
TEST_F(PrinterSelectionTest, ANewSelectionLeavesNothingOfThePreviousPrinter)
{
    useCommandLibrary({{name(M::Yul8CodedKey), "0140000001", 1}}, {});
    bus.List = {device(UsbIdentity::B)};
    SelectPrinterModel({name(M::Yul8), "", ""});
    EXPECT_EQ(ModelFeatureFlags.Perm0140000001, 1);
    EXPECT_EQ(ModelFeatureFlags.Perm0302000001, 1);
    ModelFeatureFlags.PrintTextAnswerCode = 4; // the print-text test's own state stays

    SelectPrinterModel({"Model-L527", "", ""});
    expectFlags({{&ModelFeatureFlagsData::PrintTextAnswerCode, 4}});
    EXPECT_EQ(CurrentPrinter.CurrentVidPid, "");
    EXPECT_EQ(GetCurrentFeatureSet()->ClassName, "TFtnABase");
}

// ApplyModelFeatures is driven here only through CurrentModel and CurrentDisplayName; the table
// shows which flag values each test model must receive.
TEST(ModelFeatureFlags, ListsSetTheFlagsOfTheCurrentModel)
{
    TempProgramFolder folder;
    using F = ModelFeatureFlagsData;
    const struct {
        QString model;
        FlagValues flags;
    } cases[] = {
        // Members of the lists behind each value, first list that holds the model wins.
        {"Model-M201", {{&F::PrintTextQueryMode, 2}, {&F::PrintTextAnswerKind, 1}, {&F::PrintTextQueryOn, 1},
                        {&F::PrintTextCheckOn, 1}, {&F::PrintTextRepeatCount, 3}}},
        {"Model-M202", {{&F::PrintTextQueryMode, 2}, {&F::PrintTextAnswerKind, 1}, {&F::PrintTextQueryOn, 1},
                        {&F::PrintTextCheckOn, 1}, {&F::PrintTextRepeatCount, 3}, {&F::ModelDefaultsVariant, 1}}},
        {"Model-M601", {{&F::PrintTextQueryMode, 2}, {&F::PrintTextAnswerKind, 2}, {&F::PrintTextQueryOn, 1},
                        {&F::PrintTextCheckOn, 1}}},
        {"Model-M602", {{&F::PrintTextQueryMode, 2}, {&F::PrintTextAnswerKind, 3}, {&F::PrintTextQueryOn, 1},
                        {&F::PrintTextCheckOn, 1}}},
        {name(M::Dov3E), {{&F::ProtocolTypeChoiceFlag, 1}, {&F::AntiStickSettable, 1}}},
        {"", {}},
    };
    // The display name Model-L527 grants nothing, and the empty model following Dov3E must leave
    // all defaults, so each call has to drop what the previous model set.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.model.toStdString());
        CurrentPrinter.CurrentModel = c.model;
        CurrentPrinter.CurrentDisplayName = "Model-L527";
        ApplyModelFeatures();
        expectFlags(c.flags);
    }

    // The display name alone can grant the anti-stick setting.
    CurrentPrinter.CurrentModel = "Model-L527";
    CurrentPrinter.CurrentDisplayName = name(M::Dov3);
    ApplyModelFeatures();
    EXPECT_EQ(ModelFeatureFlags.AntiStickSettable, 1);

    // InitModelFeatureFlags returns every flag, including the AntiStickSettable just granted, to
    // its default.
    InitModelFeatureFlags();
    expectFlags({});
}
