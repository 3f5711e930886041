#pragma once

// Registers the maker of every dialog the main window opens (parameter,
// test and transfer dialogs) with the dialog factory. main() calls it once
// at start, before the window exists.
void RegisterProgramDialogs();
