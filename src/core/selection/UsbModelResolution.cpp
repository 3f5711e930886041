/*
 * Works out which concrete model a USB printer is by comparing the identities of the connected
 * devices with fixed rows and then with the current feature set's rows. Every identification
 * writes its outcome, the model, the identities the model should show and a timestamp into a
 * per-model result file. Devices are checked in order until one matches, and a match also sets
 * CurrentPrinter.CurrentVidPid. The file also resolves a typed identity text, returns the
 * identities shown by the feature set, and fills the printer model list from the edition.
 */
#include "UsbModelResolution.h"

#include "AppPaths.h"
#include "CurrentPrinter.h"
#include "FeatureSets.h"
#include "FileFaults.h"
#include "HiddenModes.h"
#include "IniFile.h"
#include "LanguageTexts.h"
#include "MessageBoxes.h"
#include "ModelCatalogue.h"
#include "ModelLists.h"
#include "SmallRoutines.h"
#include "TarqVar.h"
#include "UsbEnumeration.h"

#include <QDateTime>

#include <optional>

namespace {
using M = CatalogueModel;
using ListField = const char *ModelListsData::*;

// The result file of one identification. Each value is its own write, so a
// value written before a failure stays; a file that cannot be made or
// written is reported once.
class ResultFile {
public:
    // An empty path is reported once here, using the expected path. After that, every Write does
    // nothing.
    explicit ResultFile(const QString &model)
        : path_(GetUsbCheckIniPath(model))
    {
        if (path_.isEmpty())
            ReportFileFault(AppPaths.PrinterCheckRoot + model + "/UsbVidPidCheck_Res.ini");
    }

    // A failed write reports the path and does not stop the writes after it.
    void Write(const QString &key, const QString &value) const
    {
        if (!path_.isEmpty() && !WriteIniValue(path_, PgmOrCdr.Section, key, value))
            ReportFileFault(path_);
    }

private:
    QString path_;
};

// The fixed identification rows, first fit wins. A row without a result
// accepts the device but leaves the model as it is.
struct FixedRow {
    ListField Models;
    bool (*Test)(const QString &idText);
    UsbIdentity Identity;
    std::optional<M> Result;
    bool NameInRecord; // the recorded text also names the resolved model
};

// Rows are tried in order. For example, a Ral5 family model showing identity A hits the third row:
// the device is accepted and the model stays as it is. With identity B, the model becomes Ral5C.
const FixedRow FixedRows[] = {
    {&ModelListsData::Pexo3Models, HasUsbIdentityA, UsbIdentity::A, M::Orvy_Mowk2, true},
    {&ModelListsData::Pexo3Models, HasUsbIdentityD, UsbIdentity::D, M::Orvy_Mowk2Q, true},
    {&ModelListsData::Ral5FamilyModels, HasUsbIdentityA, UsbIdentity::A, std::nullopt, false},
    {&ModelListsData::Ral5FamilyModels, HasUsbIdentityB, UsbIdentity::B, M::Ral5C, false},
    {&ModelListsData::Yul8Models, HasUsbIdentityA, UsbIdentity::A, M::Yul8_01, false},
    {&ModelListsData::Yul8Models, HasUsbIdentityB, UsbIdentity::B, M::Yul8CodedKey, false},
    {&ModelListsData::Yul8Models, HasUsbIdentityC, UsbIdentity::C, M::Yul8CodedKey, false},
};

// The identities a model of the fixed rows is expected to show, recorded
// with every identification of such a model.
struct ExpectedIdentity {
    ListField Models;
    bool First; // "__Vpid1", else "__Vpid2"
    UsbIdentity Identity;
    M Model;
};

// These rows are written after every identification of a listed model, whether a device matched or
// not.
const ExpectedIdentity ExpectedIdentities[] = {
    {&ModelListsData::Pexo3Models, true, UsbIdentity::A, M::Orvy_Mowk2},
    {&ModelListsData::Pexo3Models, false, UsbIdentity::D, M::Orvy_Mowk2Q},
    {&ModelListsData::Ral5FamilyModels, true, UsbIdentity::A, M::Ral5},
    {&ModelListsData::Ral5FamilyModels, false, UsbIdentity::B, M::Ral5},
    {&ModelListsData::Yul8Models, true, UsbIdentity::A, M::Yul8},
    {&ModelListsData::Yul8Models, false, UsbIdentity::B, M::Yul8},
};

bool inList(const QString &model, ListField list)
{
    return IsInCommaList(model, QString::fromUtf8(ModelLists.*list));
}

QString identityWithModel(UsbIdentity identity, const QString &model)
{
    return UsbIdentityText(identity) + " ,PrtName:" + model;
}

// A match writes the record text with KeyNo "1". When nothing matches, the caller writes an error
// text with "0".
void recordMatch(const ResultFile &file, const QString &text)
{
    file.Write(PgmOrCdr.KeyStr, text);
    file.Write(PgmOrCdr.KeyNo, "1");
}

bool matchFixedRows(const QString &model, const QString &idText, ModelResolution &resolution,
                    const ResultFile &file)
{
    for (const FixedRow &row : FixedRows) {
        if (!inList(model, row.Models) || !row.Test(idText))
            continue;
        QString record = UsbIdentityText(row.Identity);
        if (row.Result) {
            resolution.Found = true;
            resolution.Model = CatalogueName(*row.Result);
            // Only the Pexo3 rows add the model name. For example, identity A is recorded as
            // "<identity A text> ,PrtName:<Orvy_Mowk2 name>".
            if (row.NameInRecord)
                record = identityWithModel(row.Identity, resolution.Model);
        }
        // Set even for a row without a result, which accepts the device but leaves Found false.
        CurrentPrinter.CurrentVidPid = UsbIdentityText(row.Identity);
        recordMatch(file, record);
        return true;
    }
    return false;
}

// The rows of the current feature set; row D only at the last device.
bool ResolveFeatureVidPid(const QString &model, const QString &idText, bool lastDevice,
                          ModelResolution &resolution, const ResultFile &file)
{
    const TFtnABase *set = GetCurrentFeatureSet();
    if (set == nullptr)
        return false;
    auto match = [&](const QString &result, const QString &identity) {
        resolution.Found = true;
        resolution.Model = result;
        CurrentPrinter.CurrentVidPid = identity;
        recordMatch(file, identity);
        return true;
    };
    // Row A needs the model in ListA or AnyModelA, plus a matcher. The ListB test guards both row
    // B and row C, and row C records VidPid3.
    if ((IsInCommaList(model, set->ListA) || set->AnyModelA) && set->MatchA != nullptr && set->MatchA(idText))
        return match(set->ResultA, set->IdentityA);
    if (IsInCommaList(model, set->ListB) || set->AnyModelB) {
        if (set->MatchB != nullptr && set->MatchB(idText))
            return match(set->ResultB, set->IdentityB);
        if (set->MatchC != nullptr && set->MatchC(idText))
            return match(set->ResultC, set->VidPid3);
    }
    // Tried only for the last enumerated device, for example i == 2 of three. This row sets
    // neither CurrentVidPid nor KeyStr/KeyNo, but it still counts as a match, so no error is
    // written.
    if (lastDevice && !set->LastDeviceModel.isEmpty() && model == set->LastDeviceModel) {
        resolution.Found = true;
        resolution.Model = set->LastDeviceResult;
        return true;
    }
    return false;
}
} // namespace

void FillPrinterModelList(QStringList &strings)
{
    const TOemClass &edition = RunningEdition();
    strings.clear();
    // Mode 1 uses the edition's models alone, mode 2 adds them after the default list, and any
    // other mode uses the default list.
    if (edition.ModelListMode == 1) {
        strings = edition.Models;
    } else if (edition.ModelListMode == 2) {
        strings = LoadDefaultModelList();
        strings += edition.Models;
    } else {
        strings = LoadDefaultModelList();
    }
    if (!IsDebugMode())
        return;
    QString text = "Test_PrtList____x:";
    for (const QString &entry : strings)
        text += "," + entry;
    ShowInfoBox(text);
}

ModelResolution ResolveModelByUsbDevice(const QString &model)
{
    ModelResolution resolution;
    resolution.Model = model;
    // Models outside UsbCheckModels are returned unchanged, with no enumeration and no result
    // file.
    if (!IsInCommaList(model, ModelLists.UsbCheckModels))
        return resolution;

    QList<UsbDeviceInfo> devices;
    if (CurrentUsbEnumeration().Devices(devices) != 0)
        devices.clear(); // a bus that cannot be read has no printer of ours
    const ResultFile file(model);
    bool matched = false;
    // For each device the fixed rows come before the feature set. The loop stops at the first
    // device that matches, and with no devices it does not run, which gives the error path.
    for (qsizetype i = 0; i < devices.size() && !matched; ++i) {
        const QString idText = UsbIdentityText(devices[i]);
        matched = matchFixedRows(model, idText, resolution, file) ||
                  ResolveFeatureVidPid(model, idText, i == devices.size() - 1, resolution, file);
    }
    if (!matched) {
        resolution.Ok = false;
        resolution.Message = LangString("Lang_All_00210272_11");
        file.Write(PgmOrCdr.KeyStr, "ERROR:PVID does not match this Printer! ");
        file.Write(PgmOrCdr.KeyNo, "0");
    }
    // The model name, the expected identities and the timestamp are written whether or not a
    // device matched.
    file.Write(PgmOrCdr.KeyPrtName, model);
    for (const ExpectedIdentity &expected : ExpectedIdentities)
        if (inList(model, expected.Models))
            file.Write(expected.First ? PgmOrCdr.KeyVpid1 : PgmOrCdr.KeyVpid2,
                       identityWithModel(expected.Identity, CatalogueName(expected.Model)));
    file.Write(PgmOrCdr.KeyTime, QDateTime::currentDateTime().toString("yyyy-MM-dd hh:mm:ss-zzz"));
    return resolution;
}

ModelResolution ResolveModelByVidPidText(const QString &model, const QString &typedText)
{
    ModelResolution resolution;
    resolution.Model = model;
    const TFtnABase *set = GetCurrentFeatureSet();
    // Only TypedCheckModels are checked. Row A comes before row B, and with no fit Found stays
    // false and the model is returned unchanged.
    if (set == nullptr || !IsInCommaList(model, ModelLists.TypedCheckModels))
        return resolution;
    if (IsInCommaList(model, set->TypedListA) && set->TypedMatchA != nullptr && set->TypedMatchA(typedText)) {
        resolution.Found = true;
        resolution.Model = set->TypedResultA;
    } else if (IsInCommaList(model, set->TypedListB) && set->TypedMatchB != nullptr &&
               set->TypedMatchB(typedText)) {
        resolution.Found = true;
        resolution.Model = set->TypedResultB;
    }
    return resolution;
}

bool GetFeatureVidPidText(const QString &model, QString &text)
{
    text.clear();
    const TFtnABase *set = GetCurrentFeatureSet();
    if (set == nullptr || !IsInCommaList(model, set->VidPidShowModels))
        return false;
    // The result is the two shown identities joined by a comma. The text is cleared first, so a
    // false return leaves it empty.
    text = set->VidPidShow1 + "," + set->VidPidShow2;
    return true;
}
