/*
 * Checks model resolution from USB devices. Each case puts fake devices on a scripted bus, makes
 * the model's feature set current and calls ResolveModelByUsbDevice. It then checks the returned
 * resolution, CurrentPrinter.CurrentVidPid and the result ini under the program folder's
 * PgmOrCdr/<model>/ folder. The fixture constructor has to run first: it sets up the app globals,
 * installs the fixture's UsbDeviceList as the enumeration source and sets the refusal message
 * text. Later tests cover typed identity text, the identities shown from the feature set and the
 * printer model list chosen by the edition's mode.
 */
#include "AppPaths.h"
#include "AppStartUp.h"
#include "CurrentPrinter.h"
#include "FeatureSetTable.h"
#include "FeatureSets.h"
#include "HiddenModes.h"
#include "IniFile.h"
#include "LanguageTexts.h"
#include "ModelCatalogue.h"
#include "ScriptedBoxResponder.h"
#include "TarqVar.h"
#include "TempProgramFolder.h"
#include "UsbEnumeration.h"
#include "UsbModelResolution.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {
using M = CatalogueModel;

// Gives the catalogue name of a model; every case compares against these strings, never against
// literals, except where a recorded text spells a name out.
QString name(M model)
{
    return CatalogueName(model);
}

// Builds a device whose vendor and product ids come from an identity's text. Its third field is
// true, as for OtherPrinter and unlike Hub.
UsbDeviceInfo device(UsbIdentity identity)
{
    // The identity texts spell vendor and product id in hex.
    const QString text = UsbIdentityText(identity);
    // The offsets 4 and 13 depend on the fixed layout of the identity text. If a slice is not hex,
    // toUShort gives 0, and the device then matches no identity.
    return {text.mid(4, 4).toUShort(nullptr, 16), text.mid(13, 4).toUShort(nullptr, 16), true, 1, 2};
}

// A device with the third field false. Cases list it before the wanted device, so the search has
// to pass over it.
const UsbDeviceInfo Hub = {0x1D6B, 0x0002, false, 1, 1};
// Its vendor id belongs to no identity, so it shows that a printer that does not fit is skipped
// rather than taken.
const UsbDeviceInfo OtherPrinter = {0xFB01, 0x0001, true, 1, 3}; // an invented vendor id

class UsbModelResolutionTest : public ::testing::Test {
protected:
    // The globals, the enumeration hook and the message text must all be set before any test body
    // calls into the resolution code.
    UsbModelResolutionTest()
    {
        InitAppGlobals({"prog"});
        // From here on the enumeration reads bus.List, which identify replaces for each case.
        SetUsbEnumeration(&bus);
        // NoFittingDevice checks that the refusal message matches this text exactly.
        SetLangString("Lang_All_00210272_11", "The USB identity does not match this printer.");
    }
    // The identification as the selection runs it: the model's feature set
    // is current.
    ModelResolution identify(const QString &model, const QList<UsbDeviceInfo> &devices)
    {
        // The whole list is replaced, so no device from an earlier case stays on the bus.
        bus.List = devices;
        // Cleared so that a value left by an earlier case cannot satisfy the CurrentVidPid check
        // of a case that sets nothing.
        CurrentPrinter.CurrentVidPid.clear();
        // The feature-set rows searched during resolution are those of the current set, so the set
        // must be created before resolving.
        CreateFeatureSet(model);
        return ResolveModelByUsbDevice(model);
    }
    QString resultPath(const QString &model) const
    {
        // Every model has its own result file, so the cases of one test do not overwrite each
        // other unless they share a model.
        return folder.ProgramDir() + "PgmOrCdr/" + model + "/UsbVidPidCheck_Res.ini";
    }
    QString result(const QString &model, const QString &key) const
    {
        // Reads one key of the PgmOrCdr section. A key that is absent is expected to read as the
        // empty string; the refusal test relies on this.
        return ReadIniString(resultPath(model), PgmOrCdr.Section, key);
    }

    // Declared before bus and built before the constructor body runs, so ProgramDir is ready when
    // the globals are set up.
    TempProgramFolder folder;
    UsbDeviceList bus;
};
} // namespace

// Covers the success paths: the fixed rows, the rows taken from the feature set, and the
// last-device row D, which resolves without an identity.
TEST_F(UsbModelResolutionTest, DevicesResolveTheBaseModelAndRecordTheMatch)
{
    const QString a = UsbIdentityA(), b = UsbIdentityB(), c = UsbIdentityC(), d = UsbIdentityD();
    const struct Case {
        QString model;
        QList<UsbDeviceInfo> devices;
        // Whether a device identity picked the model, as opposed to the model only passing the
        // check.
        bool found;
        QString resolved; // the model itself when nothing was found
        // The value ResolveModelByUsbDevice must leave in CurrentPrinter.CurrentVidPid; it is
        // empty when row D resolved without an identity.
        QString vidPid;
        QString recorded; // "__Str"
    } cases[] = {
        // Fixed rows.
        {name(M::Ral5), {Hub, device(UsbIdentity::B)}, true, name(M::Ral5C), b, b},
        {name(M::Ral5), {device(UsbIdentity::A)}, false, name(M::Ral5), a, a},
        {name(M::Yul8), {device(UsbIdentity::A)}, true, name(M::Yul8_01), a, a},
        {name(M::Yul8), {device(UsbIdentity::C)}, true, name(M::Yul8CodedKey), c, c},
        {name(M::Pexo_3), {device(UsbIdentity::D)}, true, name(M::Orvy_Mowk2Q), d, d + " ,PrtName:" + name(M::Orvy_Mowk2Q)},
        {name(M::Pexo_3), {device(UsbIdentity::A)}, true, name(M::Orvy_Mowk2), a, a + " ,PrtName:" + name(M::Orvy_Mowk2)},
        // Rows of the feature set.
        {name(M::Bon4), {OtherPrinter, device(UsbIdentity::A)}, true, name(M::Trem4), a, a},
        {name(M::Bon4), {device(UsbIdentity::C), device(UsbIdentity::B)}, true, name(M::Yul8CodedKey), c, c},
        {name(M::Vyra_Ral5BT), {device(UsbIdentity::B)}, true, name(M::Ral2BT), b, b},
        // Row A of this set never applies; its row B applies to any model.
        {name(M::Cxo_Gril1), {device(UsbIdentity::A), device(UsbIdentity::B)}, true, name(M::Yul8CodedKey), b, b},
        // Row D: no device holds an identity of the model; at the last one
        // the shown model gives its base model, with no identity.
        {name(M::Korrin_Yul8), {Hub, OtherPrinter}, true, name(M::Yul8CodedKey), "", ""},
        {name(M::Cxo_Gril1), {device(UsbIdentity::A)}, true, name(M::Ral5), "", ""},
    };
    // Ral5, Yul8, Pexo_3, Bon4 and Cxo_Gril1 each appear in more than one row, which is why the
    // next step removes the old result file.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.model.toStdString());
        // Otherwise the keys read below could come from an earlier row with the same model.
        QFile::remove(resultPath(c.model));
        const ModelResolution resolution = identify(c.model, c.devices);
        // Every row here passes. The second row (Ral5 with device A) has Found false and still Ok
        // true, and records A.
        EXPECT_TRUE(resolution.Ok);
        EXPECT_EQ(resolution.Found, c.found);
        EXPECT_EQ(resolution.Model, c.resolved);
        EXPECT_EQ(CurrentPrinter.CurrentVidPid, c.vidPid);
        EXPECT_EQ(result(c.model, PgmOrCdr.KeyStr), c.recorded);
        // "1" whenever an identity was recorded. For the row-D cases, such as Korrin_Yul8 with Hub
        // and OtherPrinter, the key is absent and reads as "".
        EXPECT_EQ(result(c.model, PgmOrCdr.KeyNo), c.recorded.isEmpty() ? "" : "1");
        // The printer-name key holds the model that was asked for, not the one resolved: Ral5
        // resolving to Ral5C records Ral5.
        EXPECT_EQ(result(c.model, PgmOrCdr.KeyPrtName), c.model);
        // A time stamp of the form 2024-01-31 12:34:56-789, with three digits after the final
        // dash.
        EXPECT_TRUE(QRegularExpression("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d-\\d{3}$")
                        .match(result(c.model, PgmOrCdr.KeyTime))
                        .hasMatch());
    }
}

// The two expected identities go to Vpid1 and Vpid2, each with the printer name appended. Bon4 has
// no fixed row, so both keys stay empty.
TEST_F(UsbModelResolutionTest, ModelsOfTheFixedRowsRecordTheIdentitiesTheyExpect)
{
    const QString a = UsbIdentityA(), b = UsbIdentityB(), d = UsbIdentityD();
    const struct {
        QString model, vpid1, vpid2;
    } cases[] = {
        {name(M::Yul8), a + " ,PrtName:Yul8", b + " ,PrtName:Yul8"},
        {name(M::Ral5BT), a + " ,PrtName:Ral5", b + " ,PrtName:Ral5"},
        {name(M::Pexo_3), a + " ,PrtName:" + name(M::Orvy_Mowk2), d + " ,PrtName:" + name(M::Orvy_Mowk2Q)},
        {name(M::Bon4), "", ""},
    };
    for (const auto &c : cases) {
        // Device A is used for every model; the expected keys differ only by model, not by the
        // device found.
        identify(c.model, {device(UsbIdentity::A)});
        EXPECT_EQ(result(c.model, PgmOrCdr.KeyVpid1), c.vpid1) << c.model.toStdString();
        EXPECT_EQ(result(c.model, PgmOrCdr.KeyVpid2), c.vpid2) << c.model.toStdString();
    }
}

// Refusal: Ok and Found are both false, the model comes back unchanged and CurrentVidPid stays
// empty.
TEST_F(UsbModelResolutionTest, NoFittingDeviceRefusesTheModelAndLeavesItUnchanged)
{
    // A model without a last-device row, with or without devices; a model
    // with one, without devices (row D never runs then).
    const struct {
        QString model;
        QList<UsbDeviceInfo> devices;
    } cases[] = {
        {name(M::Ral5), {Hub, OtherPrinter}},
        {name(M::Ral5), {}},
        {name(M::Yul8), {}},
        {name(M::Korrin_Yul8), {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.model.toStdString());
        const ModelResolution resolution = identify(c.model, c.devices);
        // Ok false tells the caller to refuse the selection. Compare Ral5 with device A in the
        // first test, which is Ok with Found false.
        EXPECT_FALSE(resolution.Ok);
        EXPECT_FALSE(resolution.Found);
        EXPECT_EQ(resolution.Model, c.model);
        EXPECT_EQ(resolution.Message, "The USB identity does not match this printer.");
        // A refused model records no identity.
        EXPECT_EQ(CurrentPrinter.CurrentVidPid, "");
        // The final blank is in the file; reads trim it.
        EXPECT_TRUE(ReadWholeFile(resultPath(c.model))
                        .contains("__Str=ERROR:PVID does not match this Printer! \r\n"));
        // "0" marks the refusal, where a match writes "1".
        EXPECT_EQ(result(c.model, PgmOrCdr.KeyNo), "0");
        EXPECT_EQ(result(c.model, PgmOrCdr.KeyPrtName), c.model);
    }
}

// Ral2 is not one of the checked models. It passes without a lookup, and no result folder is
// created for it.
TEST_F(UsbModelResolutionTest, ModelsOutsideTheCheckedListAreNeverRefusedAndNothingIsWritten)
{
    const QString ral2 = name(M::Ral2);
    const ModelResolution resolution = identify(ral2, {device(UsbIdentity::B)});
    EXPECT_TRUE(resolution.Ok);
    EXPECT_FALSE(resolution.Found);
    EXPECT_EQ(resolution.Model, ral2);
    EXPECT_EQ(CurrentPrinter.CurrentVidPid, "");
    // The missing folder shows that nothing at all was written, not just that one key is absent.
    EXPECT_FALSE(QDir(folder.ProgramDir() + "PgmOrCdr/" + ral2).exists());
}

// A file is put where the model's result folder belongs, so the result ini cannot be written.
TEST_F(UsbModelResolutionTest, AResultFileThatCannotBeWrittenIsReportedOnceAndTheIdentificationStands)
{
    const QString ral5 = name(M::Ral5);
    // WriteFile creates PgmOrCdr/Ral5 as a file, so creating the folder PgmOrCdr/Ral5/ fails.
    folder.WriteFile("PgmOrCdr/" + ral5, "a file where the printer's folder belongs");
    ScriptedBoxResponder boxes;
    // Any box is answered with OK, so the error box does not block the test.
    boxes.AnswerOk();
    // Two selections: a second failure to write must show no second box, and both runs still
    // resolve Ral5C.
    for (int selection = 0; selection < 2; ++selection) {
        const ModelResolution resolution = identify(ral5, {device(UsbIdentity::B)});
        EXPECT_EQ(resolution.Model, name(M::Ral5C));
        EXPECT_TRUE(resolution.Ok);
    }
    // One box over both runs means the failure is reported only the first time.
    ASSERT_EQ(boxes.Boxes().size(), 1);
    EXPECT_EQ(boxes.Boxes()[0].kind, BoxKind::Error);
    EXPECT_TRUE(boxes.Boxes()[0].text.endsWith("PgmOrCdr/" + ral5 + "/UsbVidPidCheck_Res.ini"));
}

// ResolveModelByVidPidText uses only the rows meant for typed text. It never touches CurrentVidPid
// and writes no result file.
TEST_F(UsbModelResolutionTest, TypedIdentitiesUseTheTypedRowsOnly)
{
    const QString nok7 = name(M::Nok7);
    const struct {
        QString model, typed;
        bool found;
        QString resolved;
    } cases[] = {
        {nok7, "USB\\" + UsbIdentityA() + "\\5&1", true, name(M::Trem4)},
        {nok7, UsbIdentityB(), true, name(M::Yul8CodedKey)},
        {nok7, UsbIdentityC(), false, nok7},
        {nok7, UsbIdentityA().toLower(), false, nok7},
        {name(M::Bon4), UsbIdentityA(), false, name(M::Bon4)},
    };
    for (const auto &c : cases) {
        CreateFeatureSet(c.model);
        // Set by hand so the check below shows that typed resolution leaves the value as it was.
        CurrentPrinter.CurrentVidPid = "kept";
        const ModelResolution resolution = ResolveModelByVidPidText(c.model, c.typed);
        EXPECT_TRUE(resolution.Ok);
        EXPECT_EQ(resolution.Found, c.found) << c.typed.toStdString();
        EXPECT_EQ(resolution.Model, c.resolved) << c.typed.toStdString();
        EXPECT_EQ(CurrentPrinter.CurrentVidPid, "kept");
    }
    EXPECT_FALSE(QDir(folder.ProgramDir() + "PgmOrCdr/" + nok7).exists());
}

// GetFeatureVidPidText answers only for the model whose feature set is current, joining its
// identities with commas.
TEST_F(UsbModelResolutionTest, TheShownIdentitiesComeFromTheFeatureSet)
{
    QString text = "stale";
    CreateFeatureSet(name(M::Nok7));
    EXPECT_TRUE(GetFeatureVidPidText(name(M::Nok7), text));
    EXPECT_EQ(text, UsbIdentityA() + "," + UsbIdentityB());
    // Bon4 is not the current set: the call returns false and clears the text left by the previous
    // call.
    EXPECT_FALSE(GetFeatureVidPidText(name(M::Bon4), text));
    EXPECT_EQ(text, "");
    CreateFeatureSet(name(M::Bon4));
    // Once Bon4 is current, Nok7 no longer answers.
    EXPECT_FALSE(GetFeatureVidPidText(name(M::Nok7), text));
}

// Mode 1 lists only the edition's models. Mode 2 lists the file's list followed by them. Modes 0
// and 3 list only the file's list.
TEST(FillPrinterModelList, TheEditionsModeChoosesTheSources)
{
    TempProgramFolder folder;
    // The blank line in the file is expected to be skipped.
    folder.WriteFile("files/CompanyPrinterList_Label.txt", "Ral5\r\n\r\nBon4\r\n");
    AppPaths.FilesDir = folder.FilesDir();
    CreateTarqVar();
    TarqVarInstance->Edition.Models = {"Model-C0101", "Model-C0102"};
    const struct {
        int mode;
        QStringList models;
    } cases[] = {
        {1, {"Model-C0101", "Model-C0102"}},
        {2, {"Ral5", "Bon4", "Model-C0101", "Model-C0102"}},
        {0, {"Ral5", "Bon4"}},
        {3, {"Ral5", "Bon4"}},
    };
    for (const auto &c : cases) {
        TarqVarInstance->Edition.ModelListMode = c.mode;
        // A leftover entry shows that FillPrinterModelList replaces the list rather than appending
        // to it.
        QStringList list = {"left over"};
        FillPrinterModelList(list);
        EXPECT_EQ(list, c.models) << c.mode;
    }

    TarqVarInstance->Edition.ModelListMode = 2;
    // In debug mode, filling the list also shows one box with the joined list after a fixed
    // prefix.
    DebugModes.DebugMode = true;
    ScriptedBoxResponder boxes;
    boxes.AnswerOk();
    QStringList list;
    FillPrinterModelList(list);
    ASSERT_EQ(boxes.Boxes().size(), 1);
    EXPECT_EQ(boxes.Boxes()[0].text, "Test_PrtList____x:,Ral5,Bon4,Model-C0101,Model-C0102");
}
