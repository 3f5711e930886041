#pragma once

#include "FamilyProtocols.h"

namespace emulator {

class PrinterEmulator;

// Answers getval "printer_status" and do "scan_trigger" as StatusScan says;
// the frames are taken and recorded like any text-channel frame.
class StatusScanHandler : public ProtocolHandler {
public:
    HandlerResult Handle(std::string_view input, HandlerContext &context) override;

private:
    TextChannelHandler frames_;
};

void AddStatusScan(PrinterEmulator &printer);

} // namespace emulator
