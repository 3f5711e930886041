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

// Protocol read: the port is opened around the query and closed after it; a
// failed open is reported and the protocol type stays TSPL.
void ReadProtocolTypeClick(const FunctionHooks &hooks);

// Developer menu: the model resolution of a printer-list row, shown in an
// information box.
void ShowResolvedBaseModel(const PrinterSelectionInput &row);

// Language keys these functions read from the language file.
inline constexpr std::array<const char *, 11> MainFunctionTextKeys = {
    "_Err_OpenPort",
    "_Err_WriteData",
    "_Err_ProtocolFunction",
    "_Err_CreatePrinter",
    "_continueLearnTip",
    "FormMain_Label_NoPaperLightLearnTip",
    "FormMain_Label_PaperLightLearnTip",
    "FormMain_Label_MSGRestore",
    "lblPrinterTextCPCLErrTip",
    "Lang_All_00210090_11",
    "Lang_All_00210379_11",
};
