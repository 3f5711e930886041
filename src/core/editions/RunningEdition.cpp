/*
 * Keeps one process-wide TOemClass, a function-local static that starts as the plain edition; the
 * setters replace it by assignment, and readers see it through a const reference.
 */
#include "RunningEdition.h"

namespace {
TOemClass &runningEdition()
{
    static TOemClass edition;
    return edition;
}
} // namespace

const TOemClass &RunningEdition()
{
    return runningEdition();
}

void SetRunningEdition(const TOemClass &edition)
{
    runningEdition() = edition;
}

void ResetRunningEdition()
{
    runningEdition() = TOemClass();
}
