/*
 * Retries a TSPL open once, closing first, when the library answers 5.
 */
#include "DevBaseTsplTscPrt.h"

int TDevBaseTsplTscPrt::Open(const QString &portString)
{
    int result = TDevBasePrt::Open(portString);
    if (result == 5) {
        Close();
        result = TDevBasePrt::Open(portString);
    }
    return result;
}
