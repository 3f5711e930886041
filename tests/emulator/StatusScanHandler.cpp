/*
 * Answers the status query and the scanner trigger. frames_ takes and records either whole frame,
 * then the reply is built from EmulatorState::statusScan.
 */
#include "StatusScanHandler.h"

#include "PrinterEmulator.h"

#include <memory>

namespace emulator {

namespace {
constexpr std::string_view StatusFrame = "\x1B\x1C& V1 getval \"printer_status\"\r\n";
constexpr std::string_view TriggerFrame = "\x1B\x1C& V1 do \"scan_trigger\"\r\n";

bool startsWith(std::string_view input, std::string_view frame)
{
    return input.substr(0, frame.size()) == frame;
}
} // namespace

HandlerResult StatusScanHandler::Handle(std::string_view input, HandlerContext &context)
{
    const bool status = startsWith(input, StatusFrame);
    const bool trigger = startsWith(input, TriggerFrame);
    // Either frame must be complete in the input; a partial one is NotMine here.
    if (!status && !trigger)
        return HandlerResult::notMine();
    const HandlerResult result = frames_.Handle(input, context);
    if (result.kind != HandlerResult::Consumed)
        return result;
    StatusScan &unit = context.State().statusScan;
    if (status) {
        // A statusLength above the status size sends the whole status.
        context.Reply(unit.status.substr(0, unit.statusLength));
    } else {
        ++unit.triggers;
        // Example: answerFromTrigger 2 leaves the first trigger silent and answers the second and
        // every later one.
        if (unit.answerFromTrigger > 0 && unit.triggers >= unit.answerFromTrigger && !unit.scanData.empty())
            context.Reply(unit.scanData);
    }
    return result;
}

void AddStatusScan(PrinterEmulator &printer)
{
    printer.AddHandler(std::make_unique<StatusScanHandler>());
}

} // namespace emulator
