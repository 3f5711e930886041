#pragma once

#include "DevBasePrt.h"

// The port object of the CPCL library (protocol type 3).
class TDevBaseCpclPrt : public TDevBasePrt {
public:
    TDevBaseCpclPrt() : TDevBasePrt(LinkLanguage::Cpcl) {}
};
