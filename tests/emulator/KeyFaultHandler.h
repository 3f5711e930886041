#pragma once

#include "ProtocolHandler.h"

#include <vector>

namespace emulator {

class PrinterEmulator;

// Key packets of the keys that have a fault (EmulatorState::keyFaults), tried
// before the family's key handler; every other packet is left to it. A
// packet it handles is still logged in keyAccesses.
class KeyFaultHandler : public ProtocolHandler {
public:
    HandlerResult Handle(std::string_view input, HandlerContext &context) override;
};

void AddKeyFaults(PrinterEmulator &printer);

// The setkey packets received, in order, with their class bytes.
std::vector<KeyAccess> SetKeyAccesses(const EmulatorState &state);

} // namespace emulator
