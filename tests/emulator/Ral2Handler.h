#pragma once

#include "ProtocolHandler.h"

namespace emulator {

class PrinterEmulator;

// What the key printer of the Ral2 family adds to the family's formats
// (EmulatorState::ral2): do "save_param_zone" keeps a copy of the key store,
// do "wifi_scan" answers the configured lines after a pause or never (both
// frames are logged in EmulatorState::frames like every other), and the text
// keys answer their stored bytes whatever length was asked. Keys that have a
// fault are left to the fault handler.
class Ral2Handler : public ProtocolHandler {
public:
    HandlerResult Handle(std::string_view input, HandlerContext &context) override;
};

// Tried before every handler added earlier.
void AddRal2Printer(PrinterEmulator &printer);

} // namespace emulator
