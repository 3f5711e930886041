#pragma once

#include "FunctionPreCheck.h"

#include <QString>

// The main window's buttons that open one dialog each, through the dialog
// factory.

// Pre-check, port open (0 and 5 accepted; outside developer mode a failure
// ends it), then the family dialog the chooser picks. The dialog's own reads
// and writes open and close the port.
void OpenParameterSettings(const FunctionHooks &hooks);
// Pre-check, the console, then a new TSPL printer object for a model name
// fitting the printer (ConsoleModelName).
void OpenCommandConsole(const FunctionHooks &hooks);
void OpenRfidSettings(const FunctionHooks &hooks);
// Pre-check and port open; the dialog gets the open port.
void OpenScanTest(const FunctionHooks &hooks);
// No pre-check.
void OpenPrinterStatus(const FunctionHooks &hooks);
void OpenAdvancedSettings(const FunctionHooks &hooks);

// The model name of the printer object made after the console, by the
// link-library model name.
QString ConsoleModelName(const QString &sdkModelName);
