#pragma once

#include "ProtocolHandler.h"

namespace emulator {

class PrinterEmulator;

// Takes every byte up to the next ESC FS (the start of a frame or key packet)
// into the connection's job stream (EmulatorState::rawJobs). Tried before the
// other formats, it hides plain text lines and parameter-block commands from
// them, so tests that look at jobs add it themselves.
class RawJobHandler : public ProtocolHandler {
public:
    HandlerResult Handle(std::string_view input, HandlerContext &context) override;
};

void AddRawJobCapture(PrinterEmulator &printer);

} // namespace emulator
