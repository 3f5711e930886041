#pragma once

#include "ProtocolHandler.h"

namespace emulator {

class PrinterEmulator;

// A printer whose settings are text variables, as the Quv and Jolm series
// keep them:
// - getval / setval / do frames, read up to the CR LF outside double quotes,
//   so a value may hold CR or LF (the ZPL control prefix);
// - "bt_name" is answered with "-" and four characters appended;
// - "tph_model" is taken as a code ("85", "1", "4") and answered with the
//   head's name;
// - "eth_ip", "eth_mask", "eth_gateway" are taken with their trailing dot
//   ("192.168.0.33.") and answered without it;
// - do actions ("save_param", "demo_logic_area", "reset_printer") are logged;
// - the DPL tear-off line: a control byte (02, 7E or 00), "KcPJ", the value,
//   CR LF, logged with verb "dpl" and the line without its end as value.
// Every exchange goes to EmulatorState::textVariables and, as a frame, to
// EmulatorState::frames; variables live in EmulatorState::variables.
class TextVariablePrinter : public ProtocolHandler {
public:
    HandlerResult Handle(std::string_view input, HandlerContext &context) override;
};

// Adds the handler before every format added so far.
void AddTextVariablePrinter(PrinterEmulator &printer);

} // namespace emulator
