#pragma once

#include "ProtocolHandler.h"

namespace emulator {

class PrinterEmulator;

// Block packets (DD CC BB AA, index, length, a payload area of the store's
// packet size, a 16-bit sum; each answered by a 12-byte ack) and the text
// frames of the file store: do "download" / "delete" / "print" with a list
// word ("bitmaps", "labels", "autoform", "fonts") and a value, getval of the
// four lists and of "use_capacity" and "remain_capacity", and the user-font
// preamble do "userfont_download" "<encoding>" (the file is kept under kind
// "userfont" and the encoding; it ends with a short packet or, when its size
// is a whole number of packets, with the last packet). Other frames are left to the text channel handler.
class FileStoreHandler : public ProtocolHandler {
public:
    HandlerResult Handle(std::string_view input, HandlerContext &context) override;
};

// Adds the handler, tried before the family protocols.
void AddFileStore(PrinterEmulator &printer);

} // namespace emulator
