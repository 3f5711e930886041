#pragma once

#include "ProtocolHandler.h"

namespace emulator {

class PrinterEmulator;

// The block write ("ZZZCW " or DC2 'c' and 256 bytes): each block is recorded
// with its verdict and kept only when it is right; with the fault set the
// connection is dropped right after the write command.
class BlockWriteRecorder : public ProtocolHandler {
public:
    HandlerResult Handle(std::string_view input, HandlerContext &context) override;
};

// The restart command ESC FS "& V1 do "reset_printer"" CR LF, logged as an
// event (and as a frame, like every other do command).
class ResetPrinterRecorder : public ProtocolHandler {
public:
    HandlerResult Handle(std::string_view input, HandlerContext &context) override;
};

// Adds both, tried before the family's other formats.
void AddBlockExchangeRecorder(PrinterEmulator &printer);

} // namespace emulator
