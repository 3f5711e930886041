#pragma once

#include "ProtocolHandler.h"

namespace emulator {

class PrinterEmulator;

// The console's raw bytes: a pattern of ConsoleState::patternReplies at the
// front of the input is taken and answered with its reply; the six-byte DPL
// set change (STX 02 or 7E, or 00 from a tool that knew no set, then "KcCC"
// and the set byte) is taken and, when its STX is the STX of the set named by
// the variable "control_codes", changes that variable. Anything else is left
// to the other formats.
class ConsoleHandler : public ProtocolHandler {
public:
    HandlerResult Handle(std::string_view input, HandlerContext &context) override;
};

// Adds the handler, tried before the formats added earlier.
void AddConsolePrinter(PrinterEmulator &printer);

} // namespace emulator
