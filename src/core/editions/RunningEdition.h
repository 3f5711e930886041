#pragma once

#include "OemClass.h"

// The edition this run acts as. The program state object chooses it once at
// start-up; until then, and after a reset, it is the plain edition.
const TOemClass &RunningEdition();
void SetRunningEdition(const TOemClass &edition);
void ResetRunningEdition();
