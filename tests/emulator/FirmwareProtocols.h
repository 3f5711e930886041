#pragma once

#include "ProtocolHandler.h"

namespace emulator {

class PrinterEmulator;

// The update-mode commands: "ZZZDFUMODE" CR LF and the four bytes 1D 75 55 AA
// set the update-mode flag.
class UpdateModeHandler : public ProtocolHandler {
public:
    HandlerResult Handle(std::string_view input, HandlerContext &context) override;
};

// Package mode after a do "dfu" frame (taken by the text channel): on the
// next connection, 76-byte headers each answered by one status byte and
// followed by their payload by its count, and one final status byte (see
// FirmwareState).
class PackageHandler : public ProtocolHandler {
public:
    HandlerResult Handle(std::string_view input, HandlerContext &context) override;
};

// Adds both, before every other format.
void AddFirmwareProtocols(PrinterEmulator &printer);

} // namespace emulator
