#pragma once

#include "BlockDialogDescription.h"

// The groups and rows the block dialogs share, so each description names
// its form in a few lines.

inline constexpr const char *LengthUnit = "(0-500)mm";

FormGroup ComPortGroup(int column);
FormGroup EthernetGroup(int column);
FormGroup BluetoothGroup(int column);
FormGroup RadioGroup(const char *name, int column);
FormGroup FramedGroup(const char *name, int column, std::vector<FormRow> rows);
// Rows without a frame.
FormGroup PlainRows(int column, std::vector<FormRow> rows);

FormRow ListRow(const char *control);                          // label "lbl" + name without "cmb"
FormRow EditRow(const char *edit, const char *unit);             // label "lbl" + name without "txt", unit text after
FormRow LengthRow(const char *edit, const char *unit = LengthUnit); // an EditRow in millimetres
FormRow AntiStickRow();                                         // lblStopPrint1 txtStopPrint lblStopPrint2

// Captions several dialogs share.
std::vector<CaptionKey> HeatAndSpeedCaptions(); // the Kz8 texts
std::vector<CaptionKey> BluetoothCaptions();
// The captions followed by more.
std::vector<CaptionKey> Joined(std::vector<CaptionKey> captions, const std::vector<CaptionKey> &more);

// Item lists.
QStringList LabelPaperTypes(); // continuous, gap label, black mark
QStringList Kz8PaperTypes();   // gap label, continuous, black mark
