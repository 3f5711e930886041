/*
 * Holds the one selected printer and tests its base model against comma lists.
 */
#include "CurrentPrinter.h"

#include "SmallRoutines.h"

CurrentPrinterData CurrentPrinter;

bool IsCurrentModelIn(const QString &list)
{
    return IsInCommaList(CurrentPrinter.CurrentModel, list);
}
