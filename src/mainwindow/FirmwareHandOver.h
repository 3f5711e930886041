#pragma once

#include "FunctionPreCheck.h"

#include <QString>

#include <array>

// The language keys the hand-over reads.
inline constexpr std::array<const char *, 3> FirmwareHandOverTextKeys = {"FormMain_Label_MSGUpdaterNotStarted",
                                                                         "_Err_OpenPort", "_Err_WriteData"};

class QWidget;

// The main window's firmware buttons: how the selected printer's firmware is
// updated (the over-the-air dialog, the package dialog, or the printer's
// update mode and the outside updater), the WiFi-module update and the batch
// update over the network.

void btnDFUClick(const FunctionHooks &hooks);
// No pre-check: the over-the-air dialog in its WiFi-module mode.
void btnWifiFirewateDownloadClick(const FunctionHooks &hooks);
// No pre-check: the batch-update dialog.
void btnFWAllUpdateClick(const FunctionHooks &hooks);

// The over-the-air dialog in its default mode.
void OpenOtaDialog(QWidget *parent);

// The printer's answer to getval "update_method" ("DFU" or "BIN" in any
// letter case), read 200 ms after the frame. With open, the port is opened
// first and closed again afterwards; a failed open gives the error text and
// no query.
void GetUpdateMethod(bool open, QString &method, QString &errorText);

// The outside updater: FWUpdate/Flashkin in the program folder.
QString FlashkinPath();
// Whether the updater is an executable file; when not, an error box says so.
bool CanStartFlashkin();
// Starts the updater without arguments; a missing or non-executable program,
// or one that does not start, is reported in an error box.
bool StartFlashkin();
