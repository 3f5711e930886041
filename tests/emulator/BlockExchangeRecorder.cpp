/*
 * Emulator handlers that record parameter block writes and reset requests into EmulatorState.
 * BlockWriteRecorder recognises either write command, waits for the full 256-byte block, judges it
 * by its first byte and the sum in its last two bytes, and stores it as the parameter block only
 * when both hold. ResetPrinterRecorder matches one fixed reset frame and logs it both as an event
 * and as a frame. AddBlockExchangeRecorder registers both handlers with the printer.
 */
#include "BlockExchangeRecorder.h"

#include "FamilyProtocols.h"
#include "PrinterEmulator.h"

#include <memory>

namespace emulator {

namespace {
constexpr std::size_t BlockSize = 256;
constexpr std::string_view WriteCommands[] = {"ZZZCW ", "\x12" "c"};
constexpr std::string_view ResetFrame = "\x1B\x1C& V1 do \"reset_printer\"\r\n";

bool startsWith(std::string_view input, std::string_view head)
{
    return input.substr(0, head.size()) == head;
}

// Whether the input is cut short inside `head`.
bool mayBecome(std::string_view input, std::string_view head)
{
    // True only for a proper prefix of head, such as the first byte of a write command on its own.
    return input.size() < head.size() && startsWith(head, input);
}

BlockWriteRecord judge(std::string_view block)
{
    BlockWriteRecord record;
    record.block = std::string(block);
    record.markRight = block[0] == 'x';
    const unsigned carried =
        static_cast<unsigned char>(block[254]) | static_cast<unsigned>(static_cast<unsigned char>(block[255])) << 8;
    record.sumRight = carried == BlockSum(block);
    return record;
}
} // namespace

HandlerResult BlockWriteRecorder::Handle(std::string_view input, HandlerContext &context)
{
    for (std::string_view command : WriteCommands) {
        // Tested before startsWith so a command cut short holds the input until more bytes arrive.
        if (mayBecome(input, command))
            return HandlerResult::needMore();
        if (!startsWith(input, command))
            continue;
        EmulatorState &state = context.State();
        BlockExchangeLog &log = state.blockExchange;
        // With this fault only the command bytes are consumed and the link closes, so no block is
        // read or recorded.
        if (log.dropAfterWriteCommand) {
            log.events.emplace_back("link dropped after the write command");
            context.Hangup();
            return HandlerResult::consumed(command.size());
        }
        // The command and all 256 block bytes must be present before judging.
        if (input.size() < command.size() + BlockSize)
            return HandlerResult::needMore();
        const BlockWriteRecord record = judge(input.substr(command.size(), BlockSize));
        state.blockWrites.push_back(record.block);
        // Every block goes to blockWrites, but only a taken one replaces paramBlock; a refused
        // block leaves the earlier one in place.
        if (record.Taken())
            state.paramBlock = record.block;
        log.events.emplace_back(record.Taken() ? "block taken" : "block refused");
        log.writes.push_back(record);
        return HandlerResult::consumed(command.size() + BlockSize);
    }
    return HandlerResult::notMine();
}

HandlerResult ResetPrinterRecorder::Handle(std::string_view input, HandlerContext &context)
{
    if (mayBecome(input, ResetFrame))
        return HandlerResult::notMine(); // the text channel waits for the rest of any frame
    if (!startsWith(input, ResetFrame))
        return HandlerResult::notMine();
    EmulatorState &state = context.State();
    state.blockExchange.events.emplace_back("reset_printer");
    // Also recorded as a "do" frame, in the same list other frames go to.
    state.frames.push_back({"do", {"reset_printer"}, {}});
    return HandlerResult::consumed(ResetFrame.size());
}

void AddBlockExchangeRecorder(PrinterEmulator &printer)
{
    printer.AddHandler(std::make_unique<ResetPrinterRecorder>());
    printer.AddHandler(std::make_unique<BlockWriteRecorder>());
}

} // namespace emulator
