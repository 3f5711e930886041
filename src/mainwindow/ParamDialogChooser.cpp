/*
 * Picks the parameter dialog for a printer model by walking a fixed table of rows in order, and
 * the first row with a hit decides. Each row names up to three lists, tested against the base
 * model, and at most one more, tested against the shown name. A list's text comes from the loaded
 * parameter lists, from the model-type ini file read at that moment, or from a literal in the
 * model-list data. A row with a split then calls one of the caller's queries to choose between its
 * two dialogs. When no row holds the model, the default choice is returned.
 */
#include "ParamDialogChooser.h"

#include "AppPaths.h"
#include "IniValues.h"
#include "LinkWrappers.h"
#include "LoadedModelLists.h"
#include "MainWindowModelLists.h"
#include "MessageBoxes.h"
#include "ModelCatalogue.h"
#include "ParamBlockExchange.h"
#include "SmallRoutines.h"

#include <QStringList>

#include <array>

namespace {
// Where a row's model list comes from.
struct ListRef {
    // None marks an unused slot: a row that gives fewer than three base lists leaves the rest
    // default-constructed, and matchingLists skips them.
    enum Kind { None, Loaded, ReadNow, Literal } kind = None;
    const char *key = nullptr;                                // Loaded, ReadNow
    // A pointer to a member of the model-list data, read through MainWindowModelLists in listText.
    const char *MainWindowModelListsData::*literal = nullptr; // Literal
};

constexpr ListRef loaded(const char *key)
{
    return {ListRef::Loaded, key, nullptr};
}

constexpr ListRef readNow(const char *key)
{
    return {ListRef::ReadNow, key, nullptr};
}

constexpr ListRef literal(const char *MainWindowModelListsData::*list)
{
    return {ListRef::Literal, nullptr, list};
}

// How a matching row picks between its two dialogs.
enum class Split {
    None,
    SecondVendorPid9, // the connected printer's USB identity names vendor 2, product 9xxx: the other dialog
    Firmware,         // the firmware check of the version fails: the other dialog
};

// The type is the case number returned with the dialog; otherType and otherDialog are returned
// instead when the split picks the other dialog, and version is the text passed to the firmware
// check.
struct ChooserRow {
    int type;
    std::array<ListRef, 3> baseLists; // tested with the base model
    ListRef shownList;                // tested with the shown name
    DialogId dialog;
    Split split = Split::None;
    const char *version = nullptr;
    int otherType = 0;
    DialogId otherDialog = DialogId::ParaSetMib;
};

using L = MainWindowModelListsData;

// Order matters: a model found in the lists of several rows gets the earlier row. Row 12 returns
// type 12 for both of its dialogs, so only the dialog depends on the firmware check.
const ChooserRow ChooserRows[] = {
    {1, {loaded("Kz8R_NoNetParameterSetting")}, {}, DialogId::ParaSetKz8Vam7},
    {2, {loaded("Ral5_ParameterSetting")}, {}, DialogId::ParaSetRal5, Split::SecondVendorPid9, nullptr, 3,
     DialogId::ParaSetRal2},
    {3, {loaded("Ral2_ParameterSetting"), literal(&L::Ral2DialogModelsA), literal(&L::Ral2DialogModelsB)}, {},
     DialogId::ParaSetRal2},
    {4, {loaded("Cyn1_ParameterSetting")}, {}, DialogId::ParaSetCyn1},
    {5, {loaded("Wob7_ParameterSetting")}, {}, DialogId::ParaSetWob7},
    {6, {loaded("Quib_ParameterSetting")}, {}, DialogId::ParaSetQuib},
    {7, {loaded("Fyx3_ParameterSetting")}, {}, DialogId::ParaSetFyx3},
    {8, {readNow("Fu9_ParameterSetting"), literal(&L::Fu9DialogModels), literal(&L::Fu9DialogModel)}, {},
     DialogId::ParaSetFu9},
    {9, {readNow("Hax4_ParameterSetting")}, {}, DialogId::ParaSetHax4},
    {10, {loaded("Quv_ParameterSetting")}, {}, DialogId::ParaSetQuv},
    {11, {readNow("Wob4_ParameterSetting"), literal(&L::Wob4DialogModel)}, {}, DialogId::ParaSetWob4},
    {12, {loaded("Dov3_ParameterSetting")}, {}, DialogId::ParaSetDov3, Split::Firmware, "1.0.0", 12,
     DialogId::ParaSetDov3Wavel},
    {13, {loaded("Mib_ParameterSetting"), loaded("Hulv_ParameterSetting")}, {}, DialogId::ParaSetMib},
    {14, {loaded("Mib9_ParameterSetting")}, {}, DialogId::ParaSetMib9},
    {15, {loaded("Hax6_ParameterSetting")}, {}, DialogId::ParaSetHax6},
    {16, {loaded("Kz8R_ParameterSetting")}, {}, DialogId::ParaSetKz8, Split::Firmware, "1.03.0", 16,
     DialogId::ParaSetKz8Wavel},
    {17, {literal(&L::Dov3EDialogModels)}, {}, DialogId::ParaSetDov3E},
    {18, {loaded("Sak3_ParameterSetting")}, {}, DialogId::ParaSetSak3, Split::Firmware, "1.0.0", 18,
     DialogId::ParaSetSak3Wavel},
    {19, {loaded("Jolm_ParameterSetting")}, literal(&L::JolmDialogShownModels), DialogId::ParaSetJolm},
};

QString listText(const ListRef &list)
{
    switch (list.kind) {
    case ListRef::Loaded:
        return ParamSetList(QString::fromLatin1(list.key));
    case ListRef::ReadNow:
        return ReadIniValue(AppPaths.ModelTypeIniName, "ParameterSet", QString::fromLatin1(list.key));
    case ListRef::Literal:
        return QString::fromUtf8(MainWindowModelLists.*list.literal);
    // A None list reads as empty text, which only a shown-name slot can reach here.
    case ListRef::None:
        break;
    }
    return QString();
}

// The texts of the lists that hold the model; empty when none does.
QStringList matchingLists(const ChooserRow &row, const QString &baseModel, const QString &shownName)
{
    QStringList texts;
    bool found = false;
    // Every list of the row is read even after a hit, so the developer notice can show all of
    // them; found only ever turns true.
    for (const ListRef &list : row.baseLists) {
        if (list.kind == ListRef::None)
            continue;
        const QString text = listText(list);
        texts << text;
        found = found || IsInCommaList(baseModel, text);
    }
    if (row.shownList.kind != ListRef::None) {
        const QString text = listText(row.shownList);
        texts << text;
        found = found || IsInCommaList(shownName, text);
    }
    // A hit always adds at least one text, so an empty result means no hit.
    return found ? texts : QStringList();
}

ParamDialogChoice decide(const ChooserRow &row, const ParamChooserQueries &queries)
{
    const ParamDialogChoice first{row.type, row.dialog};
    const ParamDialogChoice other{row.otherType, row.otherDialog};
    switch (row.split) {
    case Split::None:
        return first;
    case Split::SecondVendorPid9:
        // Without a USB query the identity is empty and names no vendor, so the first dialog (type
        // 2) is chosen; an identity with vendor 2 and a 9xxx product gives type 3 with the Ral2
        // dialog.
        return NamesSecondVendorPid9(queries.UsbIdentity ? queries.UsbIdentity() : QString()) ? other : first;
    case Split::Firmware:
        // A missing firmware query counts as a failed check and gives the other dialog.
        return queries.FirmwareCheck && queries.FirmwareCheck(QString::fromLatin1(row.version)) ? first : other;
    }
    return first;
}
} // namespace

bool NamesSecondVendorPid9(const QString &identityText)
{
    // The id is written as four zero-padded upper-case hex digits: a value of 0xab would give
    // "00AB" and the search text "VID_00AB&PID_9". contains is case-sensitive, so lower-case
    // identity text does not match.
    const QString vendor = QString("%1").arg(MakerVendorId2, 4, 16, QChar('0')).toUpper();
    return identityText.contains("VID_" + vendor + "&PID_9");
}

ParamChooserQueries PrinterChooserQueries()
{
    ParamChooserQueries queries;
    // Both queries run only when decide reaches a row with that split, so the printer is asked
    // nothing for other models.
    queries.UsbIdentity = [] {
        QString text;
        TsplGetVidPid(text);
        return text;
    };
    queries.FirmwareCheck = [](const QString &version) { return CheckFirmwareVersion(version); };
    return queries;
}

ParamDialogChoice ChooseParameterDialog(const QString &baseModel, const QString &shownName,
                                        const ParamChooserQueries &queries)
{
    // When no row holds the model, the result is the default ParamDialogChoice: type 20 with the
    // Mib dialog.
    for (const ChooserRow &row : ChooserRows) {
        const QStringList lists = matchingLists(row, baseModel, shownName);
        if (lists.isEmpty())
            continue;
        // The row's list texts are joined with no separator between them.
        DebugNotice(lists.join(QString()), 1); // developer mode only
        return decide(row, queries);
    }
    return ParamDialogChoice{};
}
