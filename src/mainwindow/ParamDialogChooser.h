#pragma once

#include "DialogFactory.h"

#include <QString>

#include <functional>

// Which parameter dialog edits the selected printer: the first row of the
// chooser's table whose model list holds the printer, and a last row for
// every other model. Three rows ask the printer for its firmware version and
// one reads the connected printer's USB identity; only the row that matches
// asks.

struct ParamDialogChoice {
    int Type = 20; // the row's case number
    DialogId Dialog = DialogId::ParaSetMib;
};

// What the chooser may ask the printer.
struct ParamChooserQueries {
    // The connected printer's "VID_xxxx&PID_xxxx" (empty when none).
    std::function<QString()> UsbIdentity;
    // Whether the printer's firmware passes the version check.
    std::function<bool(const QString &version)> FirmwareCheck;
};

// The queries through the printer link (TsplGetVidPid, CheckFirmwareVersion).
ParamChooserQueries PrinterChooserQueries();

// Tests the base model (and, for one row, the shown name) against the lists:
// the loaded [ParameterSet] lists, three keys read from the model-type file
// now, and the literal lists. In developer mode the matching row's lists are
// shown in a developer notice.
ParamDialogChoice ChooseParameterDialog(const QString &baseModel, const QString &shownName,
                                        const ParamChooserQueries &queries);

// True when a USB identity text names the maker's second vendor id with a
// product id whose first digit is 9 ("VID_<vendor 2>&PID_9...").
bool NamesSecondVendorPid9(const QString &identityText);
