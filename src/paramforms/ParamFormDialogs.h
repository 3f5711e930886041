#pragma once

// Registers the makers of this module's dialogs with the dialog factory.
// Called once at start-up, before the main window opens a dialog.
void RegisterParamFormDialogs();
