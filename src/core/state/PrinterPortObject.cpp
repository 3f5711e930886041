/*
 * Stores one maker function pointer; MakePrinterPortObject calls it, or returns null when no maker
 * is installed.
 */
#include "PrinterPortObject.h"

namespace {
PrinterPortObjectMaker installedMaker = nullptr;
} // namespace

void SetPrinterPortObjectMaker(PrinterPortObjectMaker maker)
{
    installedMaker = maker;
}

std::unique_ptr<TPrinterPortObject> MakePrinterPortObject()
{
    return installedMaker != nullptr ? installedMaker() : nullptr;
}
