#pragma once

#include "BlockDialogDescription.h"

#include <vector>

// The block dialogs of each family, as descriptions.
std::vector<BlockDialogDescription> LabelBlockDialogs();
std::vector<BlockDialogDescription> Kz8BlockDialogs();
std::vector<BlockDialogDescription> MibAndHax4BlockDialogs();
std::vector<BlockDialogDescription> MobileBlockDialogs();
