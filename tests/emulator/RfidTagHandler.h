#pragma once

#include "FamilyProtocols.h"

namespace emulator {

class PrinterEmulator;

// The RFID unit's setval frames (see RfidTag.h). The frames are taken and
// recorded like any text-channel frame; the unit adds its answers. The do
// actions "rfid_print" and "rfid_calibrate" are only recorded.
class RfidTagHandler : public ProtocolHandler {
public:
    HandlerResult Handle(std::string_view input, HandlerContext &context) override;

private:
    TextChannelHandler frames_;
};

void AddRfidTag(PrinterEmulator &printer);

} // namespace emulator
