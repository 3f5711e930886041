#pragma once

#include "FunctionGating.h"
#include "FunctionPreCheck.h"

#include <QString>

#include <array>

struct PrinterSelectionInput;

// The commands of the main window over the printer link, without widgets.
// Each reports what went wrong in a box and leaves the port it opened closed,
// unless a dialog it opens takes the port over.

// The shared handler of most function buttons: the pre-check, the port open
// (0 and 5 are accepted; outside developer mode a failure ends it), the
// printer's protocol type, then the sender's command or dialog. Buttons with
// handlers of their own are ignored.
void MouseClick(FunctionButton sender, const FunctionHooks &hooks);

// Protocol read: a model whose printer is asked gets its port opened around
// the query; any other model takes its type from the protocol model lists,
// with no port and no box. A printer that stays silent is reported.
void ReadProtocolTypeClick(const FunctionHooks &hooks);

// Developer menu: the model resolution of a printer-list row, shown in an
// information box.
void ShowResolvedBaseModel(const PrinterSelectionInput &row);

// Language keys these functions read from the language file.
inline constexpr std::array<const char *, 12> MainFunctionTextKeys = {
    "_Err_OpenPort",
    "_Err_WriteData",
    "_Err_ProtocolFunction",
    "_Err_CreatePrinter",
    "_continueLearnTip",
    "FormMain_Label_NoPaperLightLearnTip",
    "FormMain_Label_PaperLightLearnTip",
    "FormMain_Label_MSGRestore",
    "FormMain_Label_MSGNoProtocolAnswer",
    "lblPrinterTextCPCLErrTip",
    "Lang_All_00210090_11",
    "Lang_All_00210379_11",
};
