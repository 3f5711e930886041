#include "FeatureSetTable.h"

#include "ModelCatalogue.h"
#include "ModelLists.h"

#include <optional>

namespace {
using M = CatalogueModel;
using ListField = const char *ModelListsData::*;

// One identification row: applies to the models of its list, or to any
// model; a match gives the result.
struct IdentityRowData {
    ListField List; // null: no list
    bool AnyModel;
    IdentityTest Test; // null: the row is off
    M Result;
};

// The feature sets differ only in these data; the engine below serves every
// row. Identity texts are A, B (and C) in that order.
struct FeatureSetRow {
    const char *ClassName;
    M ShownModel;
    M Kind1, Kind2;
    int IdentityCount;        // 0, 2 or 3
    bool IdentitiesWithKinds; // set by SetIdentity instead of SetVidPidRows
    IdentityRowData RowA, RowB;
    IdentityTest TestC;
    M ResultC;
    std::optional<M> LastDeviceResult; // row D: the shown model gives this
    ListField VidPidShowModels;        // shows identities A and B
    IdentityRowData TypedA, TypedB;
};

constexpr IdentityTest A = HasUsbIdentityA;
constexpr IdentityTest B = HasUsbIdentityB;
constexpr IdentityTest C = HasUsbIdentityC;
constexpr IdentityRowData Off = {nullptr, false, nullptr, M::Ral5};
constexpr std::nullopt_t NoRowD = std::nullopt;

constexpr IdentityRowData row(ListField list, IdentityTest test, M result)
{
    return {list, false, test, result};
}

using L = ModelListsData;

// In the order the factory compares the names. Columns: class, shown model,
// kind 1 and kind 2 models, identity texts, whether SetIdentity sets them,
// rows A and B, row C's test and result, row D's result, the models whose
// identities are shown, the two typed rows.
const FeatureSetRow FeatureSetRows[] = {
    {"TFtnA_Nok7", M::Nok7, M::Yul8_01, M::Yul8CodedKey, 2, true,
     row(&L::RowsNok7A, A, M::Trem4), row(&L::RowsNok7B, B, M::Yul8CodedKey), nullptr, M::Ral5,
     M::Yul8CodedKey, &L::Nok7VidPidShowModels,
     row(&L::Nok7TypedListA, A, M::Trem4), row(&L::Nok7TypedListB, B, M::Yul8CodedKey)},
    {"TFtnA_TheTew2", M::Tew2, M::Tew2, M::Yul8CodedKey, 3, false,
     row(&L::RowsTew2A, A, M::Tew2), row(&L::RowsTew2B, B, M::Yul8CodedKey), C, M::Yul8CodedKey,
     M::Tew2, nullptr, Off, Off},
    {"TFtnA_TheLom6", M::Lom6, M::Ral5, M::Yul8CodedKey, 0, false,
     Off, Off, nullptr, M::Ral5, NoRowD, nullptr, Off, Off},
    {"TFtnA_TheVyra_Ral5", M::Vyra_Ral5, M::Ral5, M::Yul8CodedKey, 3, false,
     row(&L::RowsVyraRal5A, A, M::Ral5), row(&L::RowsVyraRal5B, B, M::Yul8CodedKey), C, M::Yul8CodedKey,
     M::Ral5, nullptr, Off, Off},
    {"TFtnA_TheVyra_Ral5BT", M::Vyra_Ral5BT, M::Ral5, M::Yul8CodedKey, 3, false,
     row(&L::RowsVyraRal5BTA, A, M::Ral5), row(&L::RowsVyraRal5BTB, B, M::Ral2BT), C, M::Ral2BT,
     M::Ral5, nullptr, Off, Off},
    {"TFtnA_TheYul8", M::Yul8, M::Yul8_01, M::Yul8CodedKey, 0, false,
     Off, Off, nullptr, M::Ral5, M::Yul8CodedKey, nullptr, Off, Off},
    {"TFtnA_TheKorrin_Yul8", M::Korrin_Yul8, M::Yul8_01, M::Yul8CodedKey, 2, false,
     row(&L::RowsKorrinYul8A, A, M::Yul8_01), row(&L::RowsKorrinYul8B, B, M::Yul8CodedKey), nullptr, M::Ral5,
     M::Yul8CodedKey, nullptr, Off, Off},
    {"TFtnA_TheBon4BT", M::Bon4BT, M::Ral5BT, M::Yul8CodedKey, 3, false,
     row(&L::RowsBon4BTA, A, M::Ral5BT), row(&L::RowsBon4BTB, B, M::Yul8CodedKey), C, M::Yul8CodedKey,
     M::Ral5BT, nullptr, Off, Off},
    {"TFtnA_TheYul8BT", M::Yul8BT, M::Yul8BT01CodedKey, M::Ral2BT, 2, false,
     row(&L::RowsYul8BTA, A, M::Yul8BT01CodedKey), row(&L::RowsYul8BTB, B, M::Ral2BT), nullptr, M::Ral5,
     M::Ral2BT, nullptr, Off, Off},
    {"TFtnA_TheBon4", M::Bon4, M::Trem4, M::Yul8CodedKey, 3, false,
     row(&L::RowsBon4A, A, M::Trem4), row(&L::RowsBon4B, B, M::Yul8CodedKey), C, M::Yul8CodedKey,
     M::Trem4, nullptr, Off, Off},
    {"TFtnA_TheCxo_Gril2", M::Cxo_Gril2, M::Ral5, M::Ral2BT, 3, false,
     row(&L::RowsCxoGril2A, A, M::Ral5), row(&L::RowsCxoGril2B, B, M::Ral2BT), C, M::Ral2BT,
     M::Ral5, nullptr, Off, Off},
    // Row A has neither a list nor any model, so it never applies; row B
    // applies to any model.
    {"TFtnA_TheCxo_Gril1", M::Cxo_Gril1, M::Ral5, M::Yul8CodedKey, 3, false,
     row(nullptr, A, M::Ral5), {nullptr, true, B, M::Yul8CodedKey}, C, M::Yul8CodedKey,
     M::Ral5, nullptr, Off, Off},
};

QString listText(ListField list)
{
    return list != nullptr ? QString::fromUtf8(ModelLists.*list) : QString();
}

// One engine for every row of the table.
class TFtnARowSet : public TFtnABase {
public:
    explicit TFtnARowSet(const FeatureSetRow &row) : row_(row) { ClassName = QString::fromLatin1(row.ClassName); }

    void SetIdentity() override
    {
        Kind1Model = CatalogueName(row_.Kind1);
        Kind2Model = CatalogueName(row_.Kind2);
        if (row_.IdentitiesWithKinds)
            setIdentityTexts();
    }

    void SetVidPidRows() override
    {
        if (!row_.IdentitiesWithKinds)
            setIdentityTexts();
        setRow(row_.RowA, ListA, AnyModelA, MatchA, ResultA);
        IdentityA = VidPid1;
        setRow(row_.RowB, ListB, AnyModelB, MatchB, ResultB);
        IdentityB = VidPid2;
        MatchC = row_.TestC;
        if (MatchC != nullptr)
            ResultC = CatalogueName(row_.ResultC);
        if (row_.LastDeviceResult) {
            LastDeviceModel = CatalogueName(row_.ShownModel);
            LastDeviceResult = CatalogueName(*row_.LastDeviceResult);
        }
    }

    void SetExtraRows() override
    {
        if (row_.VidPidShowModels == nullptr)
            return;
        VidPidShowModels = listText(row_.VidPidShowModels);
        VidPidShow1 = UsbIdentityA();
        VidPidShow2 = UsbIdentityB();
    }

    void SetMoreRows() override
    {
        bool anyModel = false;
        setRow(row_.TypedA, TypedListA, anyModel, TypedMatchA, TypedResultA);
        setRow(row_.TypedB, TypedListB, anyModel, TypedMatchB, TypedResultB);
    }

private:
    void setIdentityTexts()
    {
        const UsbIdentity identities[] = {UsbIdentity::A, UsbIdentity::B, UsbIdentity::C};
        QString *texts[] = {&VidPid1, &VidPid2, &VidPid3};
        for (int i = 0; i < row_.IdentityCount; ++i)
            *texts[i] = UsbIdentityText(identities[i]);
    }

    static void setRow(const IdentityRowData &data, QString &list, bool &anyModel, IdentityTest &match, QString &result)
    {
        if (data.Test == nullptr)
            return;
        list = listText(data.List);
        anyModel = data.AnyModel;
        match = data.Test;
        result = CatalogueName(data.Result);
    }

    const FeatureSetRow &row_;
};

// The one model whose set also turns its firmware kind into the two states
// the main window reads.
class TFtnA_TheYul8 : public TFtnARowSet {
public:
    using TFtnARowSet::TFtnARowSet;

    void Apply(const QString &shownName) override
    {
        TFtnARowSet::Apply(shownName);
        const QString kind = GetPrtVerKindCode();
        CommandTestState = kind == "2" ? 2 : 0;
        FrontLearnState = kind == "1" ? 1 : 0;
    }
};
} // namespace

std::unique_ptr<TFtnABase> MakeFeatureSetOf(const QString &shownModel)
{
    for (const FeatureSetRow &row : FeatureSetRows) {
        if (shownModel != CatalogueName(row.ShownModel))
            continue;
        if (row.ShownModel == M::Yul8)
            return std::make_unique<TFtnA_TheYul8>(row);
        return std::make_unique<TFtnARowSet>(row);
    }
    return std::make_unique<TFtnABase>();
}

TFtnABase *CreateFeatureSet(const QString &shownModel)
{
    SetCurrentFeatureSet(MakeFeatureSetOf(shownModel));
    TFtnABase *set = GetCurrentFeatureSet();
    set->ClearResetMark();
    set->ResetFeatureSet();
    set->SetIdentity();
    set->SetVidPidRows();
    set->SetExtraRows();
    set->SetMoreRows();
    return set;
}
