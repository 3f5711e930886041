#include "CurrentPrinter.h"

CurrentPrinterData CurrentPrinter;
