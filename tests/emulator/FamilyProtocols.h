#pragma once

#include "ProtocolHandler.h"

#include <string>
#include <string_view>
#include <vector>

namespace emulator {

class PrinterEmulator;

// The wire formats of the family beyond plain text lines. Each is written from
// the format alone: it reads the raw byte stream, takes text frames up to
// CR LF and binary parts by their count (never splitting them at CR or LF).

// ESC FS "& V1 " + "getval", "setval" or "do", blank-separated words (a word
// in double quotes may hold blanks), CR LF.
class TextChannelHandler : public ProtocolHandler {
public:
    HandlerResult Handle(std::string_view input, HandlerContext &context) override;
};

// ESC FS "& V1 " + "getkey" or "setkey" + CR LF, the class byte, the key id
// (16 bits, low byte first), a length byte n and, for setkey, n value bytes.
class KeyPacketHandler : public ProtocolHandler {
public:
    HandlerResult Handle(std::string_view input, HandlerContext &context) override;
};

// The parameter block: "ZZZCR" LF or DC2 'b' reads it; "ZZZCW " or DC2 'c'
// followed by the 256 bytes writes it. Also the protocol-type query 1B 1B 08.
class ParamBlockHandler : public ProtocolHandler {
public:
    HandlerResult Handle(std::string_view input, HandlerContext &context) override;
};

// Adds the three handlers above (before the plain text lines).
void AddFamilyProtocols(PrinterEmulator &printer);

// The words of a frame: blank-separated; a word that begins with a double
// quote runs to the next double quote and loses both.
std::vector<std::string> SplitFrameWords(std::string_view text);

// The 16-bit sum of bytes 0 to 253 of a block, as the printer computes it.
unsigned BlockSum(std::string_view block);

} // namespace emulator
