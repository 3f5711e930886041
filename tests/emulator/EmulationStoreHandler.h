#pragma once

#include "ProtocolHandler.h"

#include <map>
#include <string>

namespace emulator {

class PrinterEmulator;

// The emulated language of a printer whose text variable "ppl" is "tsc",
// "zpl" or "dpl": its downloads, lists, prints and deletes
// (EmulationStoreState). Text-channel frames and every other line are left to
// the other handlers. The answers to the list commands, whose form the
// printers' languages leave open, are:
//
// - TSPL ~!F: every stored name followed by CR, the last one by CR LF
//   ("a.BMP" CR "b.ttf" CR LF); an empty store answers CR LF.
// - ZPL ^XA ^HWE:*.<ext> ^XZ: STX CR LF, "- DIR E:*.<ext>" CR LF, one line
//   "* E:<name> <size>" CR LF per stored name with that extension (any
//   letter case), "-  <free> bytes free" CR LF, ETX.
// - DPL WG (images) and WF (fonts): "IMAGES" or "FONTS", then every stored
//   name, each followed by the line end of the control codes, then
//   "AVAIL <free>" and the line end. A font is listed as "S" + its id + its
//   name.
//
// The control codes follow the variable "control_codes" ("standard",
// "alternate", "alternate-2"; the DPL commands are not understood under any
// other answer).
class EmulationStoreHandler : public ProtocolHandler {
public:
    HandlerResult Handle(std::string_view input, HandlerContext &context) override;

    // A download whose data is still coming on a connection.
    struct Pending {
        std::map<std::string, std::string> *store = nullptr;
        std::string name;
        std::size_t remaining = 0;  // counted data
        std::string terminator;     // or data ended by this
        bool hex = false;           // hexadecimal text, stored decoded
        bool oddByteMayFollow = false; // a ZPL font: one more byte may end it
        std::string data;
    };

private:
    HandlerResult continuePending(Pending &pending, std::string_view input, HandlerContext &context);

    std::map<int, Pending> pending_;     // by connection
    std::map<int, Pending> lastZplFont_; // by connection: the font an odd last byte belongs to
};

void AddEmulationStore(PrinterEmulator &printer);

} // namespace emulator
