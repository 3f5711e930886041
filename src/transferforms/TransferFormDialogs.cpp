#include "TransferFormDialogs.h"

#include "DialogFactory.h"

void RegisterTransferFormDialogs()
{
}
