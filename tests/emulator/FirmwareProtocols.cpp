/*
 * Handles a firmware update. The update-mode commands only set a flag, while package mode takes
 * records made of a 76-byte header and a counted payload. Package mode starts when PackageHandler
 * finds a do "dfu" among the text frames it has not yet scanned; the first connection that then
 * sends input owns the package. Each header gets a status byte from headerStatuses, 0 by default,
 * and a nonzero status ends package mode. Payload bytes are taken as they arrive until the
 * header's count is met, and then a final status is sent or scheduled.
 */
#include "FirmwareProtocols.h"

#include "PrinterEmulator.h"

#include <algorithm>
#include <memory>

namespace emulator {

namespace {
constexpr std::size_t HeaderSize = 76;
constexpr std::string_view UpdateModeCommands[] = {"ZZZDFUMODE\r\n", std::string_view("\x1D\x75\x55\xAA", 4)};

bool isPartOf(std::string_view input, std::string_view whole)
{
    return input.size() < whole.size() && whole.substr(0, input.size()) == input;
}

std::size_t payloadLength(std::string_view header)
{
    std::size_t length = 0;
    // The length is read from header bytes 4-7, low byte first: 10 27 00 00 gives 10000.
    for (int i = 3; i >= 0; --i)
        length = (length << 8) | static_cast<unsigned char>(header[4 + i]);
    return length;
}

// Looks at the text frames received since the last look for a do "dfu".
bool dfuFrameArrived(EmulatorState &state)
{
    bool arrived = false;
    // framesSeen moves to the end on every call, so each dfu frame starts package mode once, and a
    // later dfu restarts it with the records cleared.
    for (; state.firmware.framesSeen < state.frames.size(); ++state.firmware.framesSeen) {
        const TextFrame &frame = state.frames[state.firmware.framesSeen];
        arrived = arrived || (frame.verb == "do" && !frame.words.empty() && frame.words.front() == "dfu");
    }
    return arrived;
}

void startPackage(FirmwareState &firmware)
{
    firmware.packageMode = true;
    firmware.records.clear();
    // 0 means no connection owns the package yet; the first one to send input claims it.
    firmware.packageConnection = 0;
    firmware.inPayload = false;
    firmware.payloadLeft = 0;
}

void sendFinalStatus(FirmwareState &firmware, HandlerContext &context)
{
    context.Reply(std::string(1, static_cast<char>(firmware.finalStatus)));
    firmware.packageMode = false;
}

void recordComplete(FirmwareState &firmware, HandlerContext &context)
{
    firmware.inPayload = false;
    // finalAfterRecords counts all records so far. With a value of 3, the final status follows the
    // last payload byte of the third record and package mode ends; the idle-timed final status
    // instead leaves package mode on.
    if (firmware.finalAfterRecords > 0 && firmware.records.size() >= firmware.finalAfterRecords)
        sendFinalStatus(firmware, context);
    else if (firmware.finalAfterIdleMs > 0)
        context.ReplyWhenIdle(std::string(1, static_cast<char>(firmware.finalStatus)), firmware.finalAfterIdleMs);
}

HandlerResult takeHeader(std::string_view input, FirmwareState &firmware, HandlerContext &context)
{
    if (input.size() < HeaderSize)
        return HandlerResult::needMore();
    const std::size_t index = firmware.records.size();
    firmware.records.push_back({std::string(input.substr(0, HeaderSize)), {}});
    const auto configured = firmware.headerStatuses.find(index);
    // Headers are numbered from 0 in arrival order, and an index missing from headerStatuses
    // answers 0, which accepts the record.
    const int status = configured == firmware.headerStatuses.end() ? 0 : configured->second;
    // A negative configured status sends nothing, but because it is nonzero it still ends package
    // mode.
    if (status >= 0)
        context.Reply(std::string(1, static_cast<char>(status)));
    if (status != 0) {
        firmware.packageMode = false; // the printer refused the package
        return HandlerResult::consumed(HeaderSize);
    }
    firmware.payloadLeft = payloadLength(input);
    firmware.inPayload = true;
    // A record with an empty payload completes at once, with no more input needed.
    if (firmware.payloadLeft == 0)
        recordComplete(firmware, context);
    return HandlerResult::consumed(HeaderSize);
}

HandlerResult takePayload(std::string_view input, FirmwareState &firmware, HandlerContext &context)
{
    // Payload bytes are taken as far as they have arrived, so a large payload is consumed across
    // many calls and never waits to arrive whole.
    const std::size_t count = std::min(input.size(), firmware.payloadLeft);
    firmware.records.back().payload.append(input.substr(0, count));
    firmware.payloadLeft -= count;
    if (firmware.payloadLeft == 0)
        recordComplete(firmware, context);
    return HandlerResult::consumed(count);
}
} // namespace

HandlerResult UpdateModeHandler::Handle(std::string_view input, HandlerContext &context)
{
    for (std::string_view command : UpdateModeCommands) {
        // Input that is still the beginning of either command waits; a full match sets the flag
        // and is consumed with no reply.
        if (isPartOf(input, command))
            return HandlerResult::needMore();
        if (input.substr(0, command.size()) == command) {
            context.State().firmware.updateMode = true;
            return HandlerResult::consumed(command.size());
        }
    }
    return HandlerResult::notMine();
}

HandlerResult PackageHandler::Handle(std::string_view input, HandlerContext &context)
{
    EmulatorState &state = context.State();
    FirmwareState &firmware = state.firmware;
    // This check comes before the mode test, so a dfu frame taken by the text channel since the
    // last call turns package mode on for this very input.
    if (dfuFrameArrived(state))
        startPackage(firmware);
    if (!firmware.packageMode)
        return HandlerResult::notMine();
    // A package travels on one connection: another one, between records,
    // ends package mode (an update that was given up).
    if (firmware.packageConnection == 0)
        firmware.packageConnection = context.ConnectionId();
    if (firmware.packageConnection != context.ConnectionId()) {
        // In the middle of a payload, input from another connection is passed on but package mode
        // stays on, so the owning connection can finish the record.
        if (firmware.inPayload)
            return HandlerResult::notMine();
        firmware.packageMode = false;
        return HandlerResult::notMine();
    }
    return firmware.inPayload ? takePayload(input, firmware, context) : takeHeader(input, firmware, context);
}

void AddFirmwareProtocols(PrinterEmulator &printer)
{
    printer.AddHandler(std::make_unique<UpdateModeHandler>());
    printer.AddHandler(std::make_unique<PackageHandler>());
}

} // namespace emulator
