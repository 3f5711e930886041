/*
 * Registers the parameter, test and transfer dialog makers, one group per call.
 */
#include "ProgramDialogs.h"

#include "ParamFormDialogs.h"
#include "TestFormDialogs.h"
#include "TransferFormDialogs.h"

void RegisterProgramDialogs()
{
    RegisterParamFormDialogs();
    RegisterTestFormDialogs();
    RegisterTransferFormDialogs();
}
