#include "LinkStateReset.h"

#include "CommandChannel.h"
#include "LinkWrappers.h"

void ResetLinkState()
{
    // Destroying closes each object's port, so no connection outlives its test.
    if (TsplPrinterHandle != 0)
        TsplPrinterDestroy();
    if (CpclPrinterHandle != 0)
        CpclPrinterDestroy();
    if (EscPrinterHandle != 0)
        EscPrinterDestroy();
    TsplPrinterHandle = CpclPrinterHandle = EscPrinterHandle = 0;
    ComPortOpenFlag = 0;
    LastLinkResult = 0;
    LastTsplResult = 0;
    CmdSessionFlag = 0;
    LastDoReplyCount = 0;
}
