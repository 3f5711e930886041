#pragma once

#include "ProtocolHandler.h"

namespace emulator {

// Plain text command lines ("SELFTEST", "ZZZGETVERSION" ...), ended by CR LF
// or LF. Every line is recorded in the state; a line with a canned reply gets
// it; "SELFTEST" counts a printed self-test page.
class TsplLineHandler : public ProtocolHandler {
public:
    HandlerResult Handle(std::string_view input, HandlerContext &context) override;
};

} // namespace emulator
