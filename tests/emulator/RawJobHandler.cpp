/*
 * Captures every byte of a connection that precedes an ESC FS into EmulatorState::rawJobs, keyed
 * by connection id, and stops at each ESC FS so that the frame handlers see the frames.
 */
#include "RawJobHandler.h"

#include "PrinterEmulator.h"

#include <memory>

namespace emulator {

namespace {
constexpr std::string_view FrameStart("\x1B\x1C", 2);
} // namespace

HandlerResult RawJobHandler::Handle(std::string_view input, HandlerContext &context)
{
    if (input.empty())
        return HandlerResult::needMore();
    std::size_t end = input.find(FrameStart);
    if (end == std::string_view::npos && input.back() == FrameStart[0])
        end = input.size() - 1; // may be the first byte of a frame: wait for the next
    // If the input starts with ESC FS it is left to the frame handlers, and a lone ESC waits.
    // Example: "AB" followed by ESC consumes 2 bytes and keeps the ESC for the next call.
    if (end == 0)
        return input.size() < FrameStart.size() ? HandlerResult::needMore() : HandlerResult::notMine();
    const std::size_t count = end == std::string_view::npos ? input.size() : end;
    context.State().rawJobs.byConnection[context.ConnectionId()].append(input.substr(0, count));
    return HandlerResult::consumed(count);
}

void AddRawJobCapture(PrinterEmulator &printer)
{
    printer.AddHandler(std::make_unique<RawJobHandler>());
}

} // namespace emulator
