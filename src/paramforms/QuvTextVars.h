#pragma once

#include "TextVarRows.h"

#include <span>

// The Quv dialog without widgets: its set-up for the selected printer and
// its read and write orders.

void PrepareQuvModel(TextVarModel &model);

// The show's first reads (firmware version, printer language) and the read
// of every setting, in order.
std::span<const TextVarReadRow> QuvReadRows();
std::span<const TextVarWriteRow> QuvWriteRows();
const TextVarRules &QuvRules();
