#pragma once

#include <QList>
#include <QPoint>
#include <QString>

// Which function buttons the selected model gets and where they stand,
// without widgets: the main window applies the answer to its buttons. The
// buttons are decided in a fixed order; each shown one takes the next cell of
// a two-column grid (left, right, next row ...).

enum class FunctionButton {
    btnPrinterInformation,
    btnPrintText,
    btnPrintConfigInfo,
    btnNoPaperLightLearn,
    btnHavePaperLightLearn,
    btnStartLearn,
    btnContinueLenrn,
    btnFrontLearn,
    btnIPMessage,
    btnParameterSetting,
    btnFactorySetting,
    Button2, // file management
    btnModelTest,
    Button3, // user-font download
    Button1, // font download
    btnCommandTest,
    btnWifiFirewateDownload,
    Button4, // printer status
    btnScanTest,
    btnAdvancedSettings,
    btnRfidSet,
};

// The button's object name.
QString FunctionButtonName(FunctionButton button);

// What the gating looks at.
struct GatingInput {
    QString BaseModel;       // CurrentModel
    QString ShownName;       // CurrentDisplayName
    QString Port;            // CurrentPort
    int FrontLearnMode = 0;  // of the feature set: 0 undecided, 1 show, 2 hide
    int CommandTestMode = 0; // of the feature set: 0 undecided, 1 show, 2 hide
    bool DebugMode = false;
};

// The selected printer's values, its feature set's modes and the developer mode.
GatingInput CurrentGatingInput();

struct GatedButton {
    FunctionButton Button;
    bool Visible = false;
    int Cell = -1; // the grid cell of its last placing; -1 when hidden
};

struct FunctionGating {
    QList<GatedButton> Buttons; // in the order of FunctionButton
    int GridCount = 0;          // cells taken (a button placed twice takes two)
    bool SystemPageVisible = true;

    const GatedButton &Of(FunctionButton button) const;
    // The visible buttons by cell.
    QList<FunctionButton> VisibleInGridOrder() const;
};

// Decides every function button; three lists are read from the model-type
// file now ([ParameterSet] IsbtnCommandTest, IsbtnPrinterStatus,
// HaveScanTest), the others are the loaded lists and the compiled-in ones.
FunctionGating GateFunctionButtons(const GatingInput &input);

// Grid geometry: the first row's top is 25, the left column 33, the right
// column 2 x 33 + the button width; rows are the button height + 19 apart.
inline constexpr int GridTop = 25;
inline constexpr int GridLeft = 33;
inline constexpr int GridRowGap = 19;
QPoint GridCellPosition(int cell, int buttonWidth, int buttonHeight);
// Rows needed for the cells times the row step.
int GridHeight(int gridCount, int buttonHeight);

// The buttons under the grid that depend on the printer.
struct WindowButtons {
    bool FwAllUpdateVisible = false; // batch update: Jolm1 or Quv1 on a network port
    bool DfuVisible = true;          // firmware update: not on a serial port, unless an OTA model
    bool MoreVisible = false;        // developer menu (developer mode)
    bool TestMenuVisible = false;    // developer menu item (developer mode)
};
WindowButtons DecideWindowButtons(const GatingInput &input);
