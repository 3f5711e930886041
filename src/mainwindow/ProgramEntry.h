#pragma once

#include <QStringList>

// The program entry up to the main window: the printer link's services for
// core, the tool kind Label, the start-up set-up with its hidden-mode prompts,
// and the four shared singletons in their order. Arguments as given to the
// program, the program path first.
void ProgramSetUp(const QStringList &arguments);
// After the message loop: the start-up set-up is undone. The singletons are
// freed by the main window when it goes.
void ProgramTearDown();
