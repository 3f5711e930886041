#pragma once

#include "TextVarRows.h"

#include <span>

// The Jolm dialog without widgets: its set-up for the selected printer (its
// shown and base model, the edition, the model-type file, the capabilities),
// its read and write orders, and what the printer language read decides.

// resolution: the printer's answer to "dpi".
void PrepareJolmModel(TextVarModel &model, const QString &resolution);
// After a read: the tear-off range and its label follow the printer language
// (-240 ... 240 dots for the Vesk2 model in DPL).
void ApplyJolmPrinterLanguage(TextVarModel &model);

std::span<const TextVarReadRow> JolmReadRows();
std::span<const TextVarWriteRow> JolmWriteRows();
const TextVarRules &JolmRules();

// The controls of the Vesk2 length rows, and of the row that follows the command set.
inline constexpr const char *Vesk2RowControls[] = {
    "lblZPrintWidth", "txtZPrintWidth", "lblZPrintWidthUnit", "lblZPrintHeight", "txtZPrintHeight",
    "lblZPrintHeightUnit", "lblDRowOffset", "txtDRowOffset", "lblDRowOffsetUnit", "lblDColumnOffset",
    "txtDColumnOffset", "lblDColumnOffsetUnit"};
