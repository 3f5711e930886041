/*
 * Recognises the key printer's additions behind the family's command prefix and keeps their
 * effects in EmulatorState::ral2. Handle matches the two whole do frames, which go to takeDo, or a
 * getkey header, which goes to takeTextKey; anything else is NotMine and is left to handlers added
 * earlier. Both helpers record what they saw in the state and queue any reply through the context.
 */
#include "Ral2Handler.h"

#include "PrinterEmulator.h"

#include <memory>

namespace emulator {

namespace {
constexpr std::string_view CommandPrefix("\x1B\x1C& V1 ", 7);
constexpr std::string_view GetKey = "getkey\r\n";
// Prefix (7 bytes) plus "getkey\r\n" (8) gives 15; bytes 15 to 18 are the key class, the key's low
// byte, its high byte and the asked length.
constexpr std::size_t KeyHeaderSize = 19;

// The do frames this printer handles, whole, with their quotes.
constexpr std::string_view SaveFrame = "do \"save_param_zone\"\r\n";
constexpr std::string_view ScanFrame = "do \"wifi_scan\"\r\n";

bool startsWith(std::string_view input, std::string_view part)
{
    return input.substr(0, part.size()) == part;
}

HandlerResult takeDo(std::string_view frame, HandlerContext &context)
{
    EmulatorState &state = context.State();
    Ral2KeyStore &ral2 = state.ral2;
    if (frame == SaveFrame) {
        ral2.savedKeys = state.keys;
        ++ral2.saves;
        state.frames.push_back({"do", {"save_param_zone"}, {}});
    } else {
        ++ral2.wifiScans;
        // A negative idle time means the scan is counted and logged but never answered; zero
        // answers at once.
        if (ral2.wifiScanIdleMs == 0)
            context.Reply(ral2.wifiScanAnswer);
        else if (ral2.wifiScanIdleMs > 0)
            context.ReplyWhenIdle(ral2.wifiScanAnswer, ral2.wifiScanIdleMs);
        state.frames.push_back({"do", {"wifi_scan"}, {}});
    }
    // Example: the save frame is 22 bytes, so 29 are consumed together with the prefix.
    return HandlerResult::consumed(CommandPrefix.size() + frame.size());
}

HandlerResult takeTextKey(std::string_view input, HandlerContext &context)
{
    EmulatorState &state = context.State();
    // Little-endian: bytes 0x34 then 0x12 give key 0x1234.
    const int key = static_cast<unsigned char>(input[16]) | static_cast<unsigned char>(input[17]) << 8;
    // Keys that are not text keys, or that have a configured fault, return NotMine so that a later
    // handler answers them.
    if (state.ral2.textKeys.count(key) == 0 || state.keyFaults.byKey.count(key) != 0)
        return HandlerResult::notMine();
    KeyAccess access;
    access.verb = "getkey";
    access.keyClass = static_cast<unsigned char>(input[15]);
    access.key = key;
    access.length = static_cast<unsigned char>(input[18]);
    const auto stored = state.keys.find(key);
    // A text key with nothing stored is still consumed and logged, but no bytes are sent.
    if (stored != state.keys.end())
        context.Reply(stored->second);
    state.keyAccesses.push_back(std::move(access));
    return HandlerResult::consumed(KeyHeaderSize);
}
} // namespace

HandlerResult Ral2Handler::Handle(std::string_view input, HandlerContext &context)
{
    if (!startsWith(input, CommandPrefix))
        return HandlerResult::notMine(); // a partial prefix is the family's to wait for
    const std::string_view body = input.substr(CommandPrefix.size());
    for (std::string_view frame : {SaveFrame, ScanFrame}) {
        if (startsWith(body, frame))
            return takeDo(frame, context);
    }
    // The full 19-byte header must be present; a shorter getkey input is NotMine here rather than
    // NeedMore.
    if (startsWith(body, GetKey) && input.size() >= KeyHeaderSize)
        return takeTextKey(input, context);
    return HandlerResult::notMine();
}

void AddRal2Printer(PrinterEmulator &printer)
{
    printer.AddHandler(std::make_unique<Ral2Handler>());
}

} // namespace emulator
