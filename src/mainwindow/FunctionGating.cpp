/*
 * Decides which of the main window's function buttons appear, and in which cell of a two-column
 * grid. CurrentGatingInput gathers the selected printer's model, shown name, port, feature-set
 * modes and developer mode. GateFunctionButtons then runs a fixed list of steps; each step places
 * its button in the next cell, hides it, or keeps what an earlier step set. VisibleInGridOrder,
 * GridCellPosition and GridHeight turn the cells into a button order and pixel positions.
 * DecideWindowButtons sets the window-level buttons separately.
 */
#include "FunctionGating.h"

#include "AppPaths.h"
#include "CurrentPrinter.h"
#include "FeatureSets.h"
#include "HiddenModes.h"
#include "IniValues.h"
#include "LoadedModelLists.h"
#include "MainWindowModelLists.h"
#include "ModelCatalogue.h"
#include "ModelFeatureKeys.h"
#include "ModelLists.h"
#include "SmallRoutines.h"

namespace {
// Each row's place in ButtonNames must equal its button's enum value. GateFunctionButtons fills
// Buttons in table order, and every later lookup indexes Buttons by that value.
struct ButtonName {
    FunctionButton button;
    const char *name;
};

// In the order of FunctionButton.
constexpr ButtonName ButtonNames[] = {
    {FunctionButton::btnPrinterInformation, "btnPrinterInformation"},
    {FunctionButton::btnPrintText, "btnPrintText"},
    {FunctionButton::btnPrintConfigInfo, "btnPrintConfigInfo"},
    {FunctionButton::btnNoPaperLightLearn, "btnNoPaperLightLearn"},
    {FunctionButton::btnHavePaperLightLearn, "btnHavePaperLightLearn"},
    {FunctionButton::btnStartLearn, "btnStartLearn"},
    {FunctionButton::btnContinueLenrn, "btnContinueLenrn"},
    {FunctionButton::btnFrontLearn, "btnFrontLearn"},
    {FunctionButton::btnIPMessage, "btnIPMessage"},
    {FunctionButton::btnParameterSetting, "btnParameterSetting"},
    {FunctionButton::btnFactorySetting, "btnFactorySetting"},
    {FunctionButton::Button2, "Button2"},
    {FunctionButton::btnModelTest, "btnModelTest"},
    {FunctionButton::Button3, "Button3"},
    {FunctionButton::Button1, "Button1"},
    {FunctionButton::btnCommandTest, "btnCommandTest"},
    {FunctionButton::btnWifiFirewateDownload, "btnWifiFirewateDownload"},
    {FunctionButton::Button4, "Button4"},
    {FunctionButton::btnScanTest, "btnScanTest"},
    {FunctionButton::btnAdvancedSettings, "btnAdvancedSettings"},
    {FunctionButton::btnRfidSet, "btnRfidSet"},
};

// What one step of the gating does with its button.
enum class Gate { Place, Hide, Keep };

// Place when the condition holds, otherwise Hide; this helper never gives Keep.
Gate placeIf(bool condition)
{
    return condition ? Gate::Place : Gate::Hide;
}

bool in(const QString &model, const QString &list)
{
    return IsInCommaList(model, list);
}

bool in(const QString &model, const char *list)
{
    return IsInCommaList(model, QString::fromUtf8(list));
}

QString loaded(const char *key)
{
    return ParamSetList(QString::fromLatin1(key));
}

QString readNow(const char *key)
{
    // Reads the key from the ParameterSet section of the model-type ini file on every call, unlike
    // loaded, which asks ParamSetList.
    return ReadIniValue(AppPaths.ModelTypeIniName, "ParameterSet", QString::fromLatin1(key));
}

// A feature-set mode: 1 place, 2 hide, otherwise the lists decide.
Gate byMode(int mode, bool listsSay)
{
    // Example: mode 1 places the button even for a model in no list, and mode 2 hides it for a
    // listed one. Any other value, such as 0, leaves the decision to the lists.
    if (mode == 1)
        return Gate::Place;
    if (mode == 2)
        return Gate::Hide;
    return placeIf(listsSay);
}

const MainWindowModelListsData &L = MainWindowModelLists;

struct GateStep {
    FunctionButton button;
    // The lambdas in GateSteps capture nothing, so each converts to this plain function pointer.
    Gate (*decide)(const GatingInput &in);
};

// The steps in the order the buttons take their cells.
const GateStep GateSteps[] = {
    {FunctionButton::btnPrinterInformation,
     [](const GatingInput &i) { return placeIf(!in(i.BaseModel, loaded("NIsbtnPrinterInformation"))); }},
    {FunctionButton::btnPrintText,
     [](const GatingInput &i) {
         // Hidden when either the base model or the shown name is in the list.
         return placeIf(!in(i.BaseModel, ModelLists.NoPrintTextModels) && !in(i.ShownName, ModelLists.NoPrintTextModels));
     }},
    {FunctionButton::btnPrintConfigInfo, [](const GatingInput &) { return Gate::Place; }},
    {FunctionButton::btnNoPaperLightLearn,
     [](const GatingInput &i) { return placeIf(in(i.BaseModel, L.PaperLightLearnModels)); }},
    {FunctionButton::btnHavePaperLightLearn,
     [](const GatingInput &i) { return placeIf(in(i.BaseModel, L.PaperLightLearnModels)); }},
    {FunctionButton::btnStartLearn,
     [](const GatingInput &i) { return placeIf(!in(i.BaseModel, loaded("NIsbtnStartLearn"))); }},
    {FunctionButton::btnContinueLenrn,
     [](const GatingInput &i) {
         return placeIf(in(i.BaseModel, L.ContinueLearnModels) || in(i.BaseModel, L.LocatLearnModels));
     }},
    {FunctionButton::btnFrontLearn,
     [](const GatingInput &i) {
         const QString list = loaded("IsbtnFrontLearn");
         // The feature-set mode overrides the lists. Otherwise the base model or shown name in
         // IsbtnFrontLearn, or the base model in the window's own list, is enough.
         return byMode(i.FrontLearnMode, in(i.BaseModel, list) || in(i.ShownName, list) ||
                                             in(i.BaseModel, L.FrontLearnButtonModels));
     }},
    {FunctionButton::btnIPMessage,
     [](const GatingInput &i) { return placeIf(in(i.BaseModel, L.IpMessageModels) && i.Port.contains("NET")); }},
    {FunctionButton::btnParameterSetting, [](const GatingInput &) { return Gate::Place; }},
    {FunctionButton::btnFactorySetting, [](const GatingInput &) { return Gate::Place; }},
    {FunctionButton::Button2, [](const GatingInput &i) { return placeIf(in(i.BaseModel, loaded("IsbtnDLF"))); }},
    {FunctionButton::btnModelTest, [](const GatingInput &i) { return placeIf(in(i.BaseModel, loaded("IsbtnModel"))); }},
    {FunctionButton::Button3, [](const GatingInput &i) { return placeIf(in(i.BaseModel, loaded("x1"))); }},
    {FunctionButton::Button1, [](const GatingInput &i) { return placeIf(in(i.BaseModel, loaded("IsbtnDLFont"))); }},
    {FunctionButton::btnCommandTest,
     [](const GatingInput &i) {
         // Checked before the mode, so a shown name in this list hides the button even when the
         // mode is 1.
         if (in(i.ShownName, L.NoCommandTestModels))
             return Gate::Hide;
         return byMode(i.CommandTestMode,
                       in(i.BaseModel, readNow("IsbtnCommandTest")) || in(i.BaseModel, ModelLists.CommandTestModels));
     }},
    {FunctionButton::btnWifiFirewateDownload,
     [](const GatingInput &i) { return placeIf(in(i.BaseModel, L.WifiFirmwareModels)); }},
    {FunctionButton::Button4,
     [](const GatingInput &i) { return placeIf(in(i.BaseModel, readNow("IsbtnPrinterStatus"))); }},
    {FunctionButton::btnScanTest, [](const GatingInput &i) { return placeIf(in(i.BaseModel, readNow("HaveScanTest"))); }},
    {FunctionButton::btnAdvancedSettings,
     [](const GatingInput &i) { return placeIf(in(i.BaseModel, loaded("FTN_AdvancedSettings_0"))); }},
    // In developer mode the advanced settings are offered for every model, in
    // a cell of their own.
    {FunctionButton::btnAdvancedSettings,
     [](const GatingInput &i) { return i.DebugMode ? Gate::Place : Gate::Keep; }},
    {FunctionButton::btnRfidSet,
     [](const GatingInput &i) { return placeIf(in(i.BaseModel, ModelListGlobals.RfidModels)); }},
};
} // namespace

QString FunctionButtonName(FunctionButton button)
{
    for (const ButtonName &entry : ButtonNames)
        if (entry.button == button)
            return QString::fromLatin1(entry.name);
    return QString();
}

GatingInput CurrentGatingInput()
{
    GatingInput input;
    input.BaseModel = CurrentPrinter.CurrentModel;
    input.ShownName = CurrentPrinter.CurrentDisplayName;
    input.Port = CurrentPrinter.CurrentPort;
    // Without a current feature set, both modes keep their GatingInput defaults.
    if (const TFtnABase *set = GetCurrentFeatureSet()) {
        input.FrontLearnMode = set->FrontLearnState;
        input.CommandTestMode = set->CommandTestState;
    }
    input.DebugMode = IsDebugMode();
    return input;
}

const GatedButton &FunctionGating::Of(FunctionButton button) const
{
    // Indexes by the enum value, relying on Buttons having been built in ButtonNames order.
    return Buttons.at(static_cast<int>(button));
}

QList<FunctionButton> FunctionGating::VisibleInGridOrder() const
{
    // The filler button only sizes the list; a cell counts only where taken is set, so filler
    // entries never reach the result.
    QList<FunctionButton> byCell(GridCount, FunctionButton::btnPrintConfigInfo);
    QList<bool> taken(GridCount, false);
    for (const GatedButton &gated : Buttons) {
        if (gated.Visible) {
            // Cells come from GateFunctionButtons and lie between 0 and GridCount - 1, so these
            // indexes stay in range.
            byCell[gated.Cell] = gated.Button;
            taken[gated.Cell] = true;
        }
    }
    QList<FunctionButton> order;
    // Walking the cells in order gives the grid order. A cell abandoned when a button was placed a
    // second time is never taken, so it is skipped.
    for (int cell = 0; cell < GridCount; ++cell)
        if (taken[cell])
            order << byCell[cell];
    return order;
}

FunctionGating GateFunctionButtons(const GatingInput &input)
{
    FunctionGating gating;
    for (const ButtonName &entry : ButtonNames)
        gating.Buttons << GatedButton{entry.button};
    for (const GateStep &step : GateSteps) {
        GatedButton &gated = gating.Buttons[static_cast<int>(step.button)];
        // Example: with btnPrinterInformation hidden and btnPrintText placed, btnPrintText takes
        // cell 0 and btnPrintConfigInfo takes cell 1. A hidden button uses no cell number.
        switch (step.decide(input)) {
        case Gate::Place:
            gated.Visible = true;
            // A second Place for the same button, as btnAdvancedSettings gets in developer mode,
            // moves it to a new, later cell. The earlier number still counts in GridCount but
            // holds no button.
            gated.Cell = gating.GridCount++;
            break;
        case Gate::Hide:
            gated.Visible = false;
            gated.Cell = -1;
            break;
        // Keep leaves what the button's earlier step set. This is how the developer-mode step for
        // btnAdvancedSettings does nothing outside that mode.
        case Gate::Keep:
            break;
        }
    }
    gating.SystemPageVisible = !in(input.BaseModel, L.NoSystemPageModels);
    return gating;
}

QPoint GridCellPosition(int cell, int buttonWidth, int buttonHeight)
{
    // Row is cell / 2 and column is cell % 2. Example: cell 5 lies in row 2 of the right column,
    // at top 2 * (buttonHeight + GridRowGap) + GridTop.
    const int top = (cell / 2) * (buttonHeight + GridRowGap) + GridTop;
    // The right column starts one button width plus a second GridLeft gap further right.
    const int left = cell % 2 == 0 ? GridLeft : 2 * GridLeft + buttonWidth;
    return QPoint(left, top);
}

int GridHeight(int gridCount, int buttonHeight)
{
    // Rounds up for an odd count, so 5 cells take 3 rows. The height of 3 * (buttonHeight +
    // GridRowGap) includes a gap after the last row.
    const int rows = gridCount / 2 + gridCount % 2;
    return rows * (buttonHeight + GridRowGap);
}

WindowButtons DecideWindowButtons(const GatingInput &input)
{
    WindowButtons buttons;
    // Matched on the shown name against the catalogue names of just these two models.
    const bool batchModel = input.ShownName == CatalogueName(CatalogueModel::Jolm1) ||
                            input.ShownName == CatalogueName(CatalogueModel::Quv1);
    // QString::contains is case sensitive here, so only a port text holding upper-case "NET"
    // qualifies.
    buttons.FwAllUpdateVisible = batchModel && input.Port.contains("NET");
    // Shown on any port whose text lacks "COM"; on a COM port, only for the over-the-air models.
    buttons.DfuVisible = !input.Port.contains("COM") || in(input.ShownName, L.OtaModels);
    buttons.MoreVisible = input.DebugMode;
    buttons.TestMenuVisible = input.DebugMode;
    return buttons;
}
