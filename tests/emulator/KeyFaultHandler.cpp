/*
 * Lets a test make chosen keys misbehave. Key packets for a key listed in keyFaults are answered
 * here according to that key's fault, and every other packet is left to the handlers tried after
 * this one. parseHeader reads the fixed 19-byte header. Handle then checks the fault table and the
 * verb, and for a setkey it waits for the value bytes before taking the packet. Each packet taken
 * is appended to state.keyAccesses, and SetKeyAccesses filters that log down to the setkey
 * entries.
 */
#include "KeyFaultHandler.h"

#include "PrinterEmulator.h"

#include <memory>

namespace emulator {

namespace {
constexpr std::string_view CommandPrefix("\x1B\x1C& V1 ", 7);
constexpr std::string_view GetKey = "getkey\r\n";
constexpr std::string_view SetKey = "setkey\r\n";
// The seven prefix bytes plus the eight-byte verb with its CR LF end at offset 15. The class byte
// sits at 15, the key fills 16 and 17 with the low byte first, and the length byte is at 18.
constexpr std::size_t HeaderSize = 19;

// A whole key packet at the front of the input: its header fields.
bool parseHeader(std::string_view input, KeyAccess &access)
{
    if (input.size() < HeaderSize || input.substr(0, CommandPrefix.size()) != CommandPrefix)
        return false;
    const std::string_view verb = input.substr(CommandPrefix.size(), GetKey.size());
    if (verb != GetKey && verb != SetKey)
        return false;
    // Keeps the six letters without the CR LF, so Handle can compare the verb against "setkey".
    access.verb = std::string(verb.substr(0, 6));
    access.keyClass = static_cast<unsigned char>(input[15]);
    // Example: bytes 34 12 at offsets 16 and 17 give key 0x1234.
    access.key = static_cast<unsigned char>(input[16]) | static_cast<unsigned char>(input[17]) << 8;
    access.length = static_cast<unsigned char>(input[18]);
    return true;
}
} // namespace

HandlerResult KeyFaultHandler::Handle(std::string_view input, HandlerContext &context)
{
    KeyAccess access;
    if (!parseHeader(input, access))
        return HandlerResult::notMine(); // or not whole yet: the family's handler holds it
    EmulatorState &state = context.State();
    const auto fault = state.keyFaults.byKey.find(access.key);
    if (fault == state.keyFaults.byKey.end())
        return HandlerResult::notMine();
    const bool isSet = access.verb == "setkey";
    // A setkey is handled only when the fault is DropOnWrite, and a getkey only when it is one of
    // the read faults; any other pairing is left to the next handler.
    if (isSet != (fault->second == KeyFault::DropOnWrite))
        return HandlerResult::notMine();

    std::size_t size = HeaderSize;
    if (isSet) {
        // A setkey also carries length value bytes, so the input is held until they all arrive.
        // Example: a length of 4 makes the packet 23 bytes.
        size += static_cast<std::size_t>(access.length);
        if (input.size() < size)
            return HandlerResult::needMore();
        access.value = std::string(input.substr(HeaderSize, static_cast<std::size_t>(access.length)));
        // The value is kept in the log, but the connection closes, so no reply goes out.
        context.Hangup();
    } else if (fault->second == KeyFault::WrongLength) {
        const std::size_t asked = static_cast<std::size_t>(access.length);
        std::string reply = state.keys.count(access.key) != 0 ? state.keys[access.key] : std::string();
        // The stored value, or an empty one, is padded with zeros or cut to one byte less than
        // asked; a request for 1 byte gets 2. Example: asking 4 of a stored "abcdef" sends "abc".
        reply.resize(asked == 1 ? 2 : asked - 1, '\0');
        context.Reply(reply);
    } else if (fault->second == KeyFault::DropOnRead) {
        context.Hangup();
    }
    // A Silent fault reaches this point with neither a reply nor a hangup; every packet taken here
    // is logged, whatever its fault.
    state.keyAccesses.push_back(std::move(access));
    return HandlerResult::consumed(size);
}

void AddKeyFaults(PrinterEmulator &printer)
{
    printer.AddHandler(std::make_unique<KeyFaultHandler>());
}

// Copies the setkey entries of keyAccesses, keeping their order.
std::vector<KeyAccess> SetKeyAccesses(const EmulatorState &state)
{
    std::vector<KeyAccess> sets;
    for (const KeyAccess &access : state.keyAccesses)
        if (access.verb == "setkey")
            sets.push_back(access);
    return sets;
}

} // namespace emulator
