#pragma once

#include "ProtocolHandler.h"

#include <string_view>

namespace emulator {

class PrinterEmulator;

// The over-the-air update (see OtaState): the update-mode frames do
// "enter_ota" (with a restart) and do "wifi_enter_ota", the packet size
// getval "pack_length", and the packets: the frame do "ota", the data's
// offset, length and CRC-32 (32 bits each, low byte first) and the data,
// each answered by 8 bytes 1B 1C 26 "ota" 00 and a status (0 when the offset
// and the CRC were right).
class OtaHandler : public ProtocolHandler {
public:
    HandlerResult Handle(std::string_view input, HandlerContext &context) override;
};

// Adds the handler before every other format.
void AddOtaProtocols(PrinterEmulator &printer);

// The CRC-32 of the packets: reflected polynomial EDB88320, start value 0,
// the result complemented.
unsigned OtaCrc32(std::string_view data);

} // namespace emulator
