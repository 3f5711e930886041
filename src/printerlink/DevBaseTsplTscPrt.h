#pragma once

#include "DevBasePrt.h"

// The port object of the TSPL library (every protocol type but 0 and 3).
class TDevBaseTsplTscPrt : public TDevBasePrt {
public:
    TDevBaseTsplTscPrt() : TDevBasePrt(LinkLanguage::Tspl) {}
    // Closes and opens once more on the result 5.
    int Open(const QString &portString) override;
};
