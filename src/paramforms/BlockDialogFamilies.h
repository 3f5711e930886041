#pragma once

#include "BlockDialogDescription.h"

#include <vector>

// The block dialogs of each family, as descriptions.
std::vector<BlockDialogDescription> LabelBlockDialogs();
std::vector<BlockDialogDescription> Kz8BlockDialogs();
