#pragma once

#include "DevBasePrt.h"

// The port object of the ESC/POS library (protocol type 0).
class TDevBaseEscPrt : public TDevBasePrt {
public:
    TDevBaseEscPrt() : TDevBasePrt(LinkLanguage::Esc) {}
};
