#pragma once

#include "PrtVerOfTool.h"

#include <QString>
#include <QStringList>

#include <memory>

// A test of a device id text, or of an identity text the user typed, for one
// USB identity (HasUsbIdentityA ...). A null test switches its row off.
using IdentityTest = bool (*)(const QString &text);

// Everything a feature set knows; ResetFeatureSet empties it all at once.
struct FeatureSetFields {
    bool ResetDone = false; // ResetFeatureSet ran since the last ClearResetMark

    // The model's USB identity texts, first to third.
    QString VidPid1, VidPid2, VidPid3;

    // Rows by which the base model is recognised from a device id text. Row A
    // and row B apply to a model in their list, or to any model; row C shares
    // row B's condition; row D maps the shown model at the last device.
    QString ListA;
    bool AnyModelA = false;
    IdentityTest MatchA = nullptr;
    QString ResultA, IdentityA; // base model, and the identity recorded on a match
    QString ListB;
    bool AnyModelB = false;
    IdentityTest MatchB = nullptr;
    QString ResultB, IdentityB;
    IdentityTest MatchC = nullptr; // records VidPid3
    QString ResultC;
    QString LastDeviceModel, LastDeviceResult;

    // The models whose two identity texts the main window shows.
    QString VidPidShowModels, VidPidShow1, VidPidShow2;

    // Rows for an identity text the user typed.
    QString TypedListA;
    IdentityTest TypedMatchA = nullptr;
    QString TypedResultA;
    QString TypedListB;
    IdentityTest TypedMatchB = nullptr;
    QString TypedResultB;

    // Base models of firmware kinds "1" and "2", and the kind flags that
    // TASetFtnA sets.
    QString Kind1Model, Kind2Model;
    bool KindMappingOn = false;
    bool Kind2Enabled = false;
    bool Kind99Enabled = false;
    bool SelectFirstKind = false;
    bool Kind1Caption = false;
    bool Kind2CaptionV2 = false;
    bool Kind2CaptionV4 = false;

    // Set by the printer selection.
    QString ShownName2, BaseModel, ShownName;

    // Read by the main window: command-test button state, front-learn gate.
    int CommandTestState = 0;
    int FrontLearnState = 0;
};

// The feature set of one printer model as shown in the printer list. The
// factory (CreateFeatureSet, FeatureSetTable.h) runs the four set-up slots in order; the
// selection calls Apply once it has stored the names.
class TFtnABase : public FeatureSetFields {
public:
    TFtnABase() = default;
    virtual ~TFtnABase() = default;
    TFtnABase(const TFtnABase &) = delete;
    TFtnABase &operator=(const TFtnABase &) = delete;

    virtual void SetIdentity() {}
    virtual void SetVidPidRows() {}
    virtual void SetExtraRows() {}
    virtual void SetMoreRows() {}
    virtual void Apply(const QString &shownName);

    // Empties every field once until ClearResetMark.
    void ResetFeatureSet();
    void ClearResetMark() { ResetDone = false; }

    // The base model of a firmware-kind code stored with the printer: "1"
    // gives Kind1Model, "2" Kind2Model when kind 2 is enabled; only while
    // kind mapping is on. Any other code finds nothing.
    bool ResolveModelByPrtVerOfTool(const QString &code, QString &baseModel) const;
    // "1" for base model Yul8(01), "2" for the coded Yul8 key, else "0".
    QString GetPrtVerKindCode() const;
    // Refills the combo items ("code=caption") and, when given, the entries
    // with the firmware kinds this model offers. Nothing without items.
    void FillPrtVerOfToolList(QStringList *items, TObj_Ult_PrtVerOfToolMg *entries) const;
    QString GetDefaultPrtVerOfTool() const { return "0"; }
    // The description of the first entry with exactly this caption.
    static bool FindPrtVerOfToolDescription(const QString &caption, const TObj_Ult_PrtVerOfToolMg &entries,
                                            QString &description);

    QString ClassName = "TFtnABase";
};

// A scratch set of the add/modify-printer dialog, which frees it itself.
class TFtnA_TheTempA : public TFtnABase {
public:
    TFtnA_TheTempA() { ClassName = "TFtnA_TheTempA"; }
};

void SetCurrentFeatureSet(std::unique_ptr<TFtnABase> set);
void FreeCurrentFeatureSet();
// Never creates one.
TFtnABase *GetCurrentFeatureSet();

// Sets the firmware-kind flags of a feature set from the model lists.
class TASetFtnA {
public:
    // ApplyPrtVerKindFlags, then ApplyExtraFlag.
    void ApplyPrtVerFlags(TFtnABase &set, const QString &shownModel) const;
    void ApplyPrtVerKindFlags(TFtnABase &set, const QString &model) const;
    void ApplyExtraFlag(TFtnABase &set, const QString &model) const;
};

extern TASetFtnA *ASetFtnAInstance;
void CreateASetFtnA();
void FreeASetFtnA();
