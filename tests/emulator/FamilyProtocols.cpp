/*
 * Recognizes three wire formats in the raw input stream and answers them from the shared
 * EmulatorState. Each Handle looks at the bytes at the front of the input and returns notMine,
 * returns needMore while the bytes so far could still become its command, or returns consumed with
 * the exact count it took. Text frames and key packets share the ESC FS "& V1 " prefix, so the
 * text handler declines any body that begins with a key verb, or might still begin with one, and
 * leaves it to the key handler. The parameter-block handler matches fixed headers and keeps a
 * 16-bit sum in bytes 254-255 of the block.
 */
#include "FamilyProtocols.h"

#include "PrinterEmulator.h"

#include <memory>

namespace emulator {

namespace {
constexpr std::string_view CommandPrefix("\x1B\x1C& V1 ", 7);
constexpr std::string_view LineEnd = "\r\n";
// A frame that has not ended within this many bytes is not a frame.
constexpr std::size_t MaxFrameBytes = 4096;
constexpr std::size_t BlockSize = 256;
constexpr std::size_t KeyHeaderSize = 19;

// The match is strict: a part as long as the whole does not count, so an exact match is told apart
// from one still growing. An empty part is a prefix of any non-empty whole, so empty input is
// Partial.
bool isPrefixOf(std::string_view part, std::string_view whole)
{
    return part.size() < whole.size() && whole.substr(0, part.size()) == part;
}

// Whether the input may be, or begins with, the command prefix.
enum class PrefixState { No, Partial, Complete };

PrefixState prefixState(std::string_view input)
{
    if (input.substr(0, CommandPrefix.size()) == CommandPrefix)
        return PrefixState::Complete;
    return isPrefixOf(input, CommandPrefix) ? PrefixState::Partial : PrefixState::No;
}

// Each verb includes its CR LF, so "getkey" without its line end is still only a partial match.
constexpr std::string_view KeyVerbs[] = {"getkey\r\n", "setkey\r\n"};

// The key verb the body begins with; empty when none. partial is set when
// the body is too short to tell.
std::string_view keyVerbOf(std::string_view body, bool &partial)
{
    partial = false;
    for (std::string_view verb : KeyVerbs) {
        if (body.substr(0, verb.size()) == verb)
            return verb;
        // The partial flag collects over both verbs: a body of "se" is a prefix of "setkey\r\n"
        // only, and an empty body is a prefix of both.
        partial = partial || isPrefixOf(body, verb);
    }
    return {};
}

std::string blockToSend(const EmulatorState &state)
{
    // The resize pads a short stored block with zeros, or cuts a long one, to 256 bytes before the
    // sum is taken. Example: the default block is 'x' followed by zeros, so its sum is 0x78; byte
    // 254 becomes 0x78 and byte 255 becomes 0, and with blockWrongSum byte 254 becomes 0x79.
    std::string block = state.paramBlock;
    block.resize(BlockSize, '\0');
    unsigned sum = BlockSum(block);
    if (state.blockWrongSum)
        sum = (sum + 1) & 0xFFFF;
    block[254] = static_cast<char>(sum & 0xFF);
    block[255] = static_cast<char>(sum >> 8);
    return block;
}

void takeBlock(EmulatorState &state, std::string_view block)
{
    // Every write is logged, whether it is taken or not. The caller passes exactly the 256 payload
    // bytes, so indexes 254 and 255 are in range.
    state.blockWrites.emplace_back(block);
    const unsigned carried = static_cast<unsigned char>(block[254]) | static_cast<unsigned char>(block[255]) << 8;
    // The stored block is replaced only when the new one starts with 'x' and its carried
    // low-byte-first sum matches bytes 0-253; otherwise paramBlock stays unchanged.
    if (block[0] == 'x' && carried == BlockSum(block))
        state.paramBlock = std::string(block);
}

// The block commands: a header and the number of bytes that follow it.
struct BlockCommand {
    std::string_view header;
    std::size_t payload;
    enum Action { SendBlock, TakeBlock, SendProtocol } action;
};

// The payload count is the number of bytes after the header that must be present before a command
// is taken: 0 for reads and the query, 256 for writes. "ZZZCR\n" and "ZZZCW " share "ZZZC", so
// input "ZZZC" partly matches both and waits.
constexpr BlockCommand BlockCommands[] = {
    {"ZZZCR\n", 0, BlockCommand::SendBlock},
    {"\x12" "b", 0, BlockCommand::SendBlock},
    {"ZZZCW ", BlockSize, BlockCommand::TakeBlock},
    {"\x12" "c", BlockSize, BlockCommand::TakeBlock},
    {"\x1B\x1B\x08", 0, BlockCommand::SendProtocol},
};
} // namespace

std::vector<std::string> SplitFrameWords(std::string_view text)
{
    std::vector<std::string> words;
    std::size_t at = 0;
    // Example: do "a b" c splits into do, a b and c. A quote with no closing quote runs to the end
    // of the text, where at passes the end and the loop stops. "" gives an empty word, and a quote
    // inside an unquoted word stays part of that word.
    while (at < text.size()) {
        if (text[at] == ' ') {
            ++at;
            continue;
        }
        if (text[at] == '"') {
            const std::size_t close = text.find('"', at + 1);
            const std::size_t end = close == std::string_view::npos ? text.size() : close;
            words.emplace_back(text.substr(at + 1, end - at - 1));
            at = end + 1;
            continue;
        }
        const std::size_t blank = text.find(' ', at);
        const std::size_t end = blank == std::string_view::npos ? text.size() : blank;
        words.emplace_back(text.substr(at, end - at));
        at = end;
    }
    return words;
}

unsigned BlockSum(std::string_view block)
{
    unsigned sum = 0;
    // The loop also stops at the end of the block, so a shorter block sums only the bytes it has.
    for (std::size_t i = 0; i < 254 && i < block.size(); ++i)
        sum += static_cast<unsigned char>(block[i]);
    return sum & 0xFFFF;
}

HandlerResult TextChannelHandler::Handle(std::string_view input, HandlerContext &context)
{
    const PrefixState prefix = prefixState(input);
    if (prefix == PrefixState::No)
        return HandlerResult::notMine();
    if (prefix == PrefixState::Partial)
        return HandlerResult::needMore();
    const std::string_view body = input.substr(CommandPrefix.size());
    bool partialKeyVerb = false;
    // An empty body after the prefix also counts as a partial key verb, so it too is left to the
    // key handler.
    if (!keyVerbOf(body, partialKeyVerb).empty() || partialKeyVerb)
        return HandlerResult::notMine(); // a key packet

    const std::size_t end = body.find(LineEnd);
    // Without CR LF the frame waits. Once the input passes MaxFrameBytes, all of it is consumed,
    // so the buffer does not keep growing.
    if (end == std::string_view::npos) {
        if (input.size() > MaxFrameBytes)
            return HandlerResult::consumed(input.size()); // no frame: dropped (it stays in the log)
        return HandlerResult::needMore();
    }
    std::vector<std::string> words = SplitFrameWords(body.substr(0, end));
    TextFrame frame;
    if (!words.empty()) {
        frame.verb = words.front();
        frame.words.assign(words.begin() + 1, words.end());
    }
    // The name is the first word after the verb; do, getval and setval all look up their entry by
    // it.
    const std::string name = frame.words.empty() ? std::string() : frame.words.front();
    // Example: in "do print" the CR LF sits 8 bytes into the body, so the frame takes 7 + 8 + 2 =
    // 17 bytes. If doPayloads gives print 3 data bytes, 20 bytes are consumed and those three go
    // into frame.payload.
    std::size_t frameSize = CommandPrefix.size() + end + LineEnd.size();

    EmulatorState &state = context.State();
    if (frame.verb == "do") {
        const auto payload = state.doPayloads.find(name);
        if (payload != state.doPayloads.end()) {
            // The frame is not taken until all its data bytes have arrived, so a CR or LF inside
            // the data never ends it.
            if (input.size() < frameSize + payload->second)
                return HandlerResult::needMore();
            frame.payload = std::string(input.substr(frameSize, payload->second));
            frameSize += payload->second;
        }
        const auto reply = state.doReplies.find(name);
        if (reply != state.doReplies.end())
            context.Reply(reply->second);
    } else if (frame.verb == "getval") {
        const auto value = state.variables.find(name);
        if (value != state.variables.end())
            context.Reply(value->second);
    } else if (frame.verb == "setval" && !name.empty()) {
        // A setval with no value word stores an empty value. A setval with no name is logged but
        // stores nothing.
        state.variables[name] = frame.words.size() > 1 ? frame.words[1] : std::string();
    }
    // Every complete frame is logged here, including those with unknown verbs or names;
    // PackageHandler scans this list for do "dfu".
    state.frames.push_back(std::move(frame));
    return HandlerResult::consumed(frameSize);
}

HandlerResult KeyPacketHandler::Handle(std::string_view input, HandlerContext &context)
{
    const PrefixState prefix = prefixState(input);
    if (prefix == PrefixState::No)
        return HandlerResult::notMine();
    if (prefix == PrefixState::Partial)
        return HandlerResult::needMore();
    bool partial = false;
    const std::string_view verb = keyVerbOf(input.substr(CommandPrefix.size()), partial);
    if (verb.empty())
        return partial ? HandlerResult::needMore() : HandlerResult::notMine();
    // 19 bytes are the 7-byte prefix, 8 bytes of verb with CR LF, the class byte, two key bytes
    // and the length byte, which is why the fields sit at input[15] to input[18].
    if (input.size() < KeyHeaderSize)
        return HandlerResult::needMore();

    KeyAccess access;
    access.verb = std::string(verb.substr(0, 6));
    access.keyClass = static_cast<unsigned char>(input[15]);
    // The key id is low byte first: bytes 34 12 give key 0x1234.
    access.key = static_cast<unsigned char>(input[16]) | static_cast<unsigned char>(input[17]) << 8;
    access.length = static_cast<unsigned char>(input[18]);
    std::size_t packetSize = KeyHeaderSize;
    EmulatorState &state = context.State();
    // A setkey waits for the n value bytes after the header, then stores them and replaces any
    // earlier value of that key.
    if (access.verb == "setkey") {
        packetSize += static_cast<std::size_t>(access.length);
        if (input.size() < packetSize)
            return HandlerResult::needMore();
        access.value = std::string(input.substr(KeyHeaderSize, static_cast<std::size_t>(access.length)));
        state.keys[access.key] = access.value;
    } else {
        const auto stored = state.keys.find(access.key);
        if (stored != state.keys.end()) {
            std::string reply = stored->second;
            // Example: a stored "AB" asked for with length 4 answers "AB\0\0"; a length of 0
            // answers an empty reply.
            reply.resize(static_cast<std::size_t>(access.length), '\0');
            context.Reply(reply);
        }
    }
    // Each access is logged after it is handled, including a getkey that got no answer.
    state.keyAccesses.push_back(std::move(access));
    return HandlerResult::consumed(packetSize);
}

HandlerResult ParamBlockHandler::Handle(std::string_view input, HandlerContext &context)
{
    bool partial = false;
    for (const BlockCommand &command : BlockCommands) {
        // A header that is still arriving marks the input as possibly ours. The loop still checks
        // later entries in case another header matches in full.
        if (isPrefixOf(input, command.header)) {
            partial = true;
            continue;
        }
        if (input.substr(0, command.header.size()) != command.header)
            continue;
        // Example: "ZZZCW " with its block takes 6 + 256 = 262 bytes; "ZZZCR\n" takes 6.
        const std::size_t size = command.header.size() + command.payload;
        if (input.size() < size)
            return HandlerResult::needMore();
        EmulatorState &state = context.State();
        switch (command.action) {
        case BlockCommand::SendBlock:
            context.Reply(blockToSend(state));
            break;
        case BlockCommand::TakeBlock:
            takeBlock(state, input.substr(command.header.size(), command.payload));
            break;
        case BlockCommand::SendProtocol:
            // A protocolByte of -1 leaves the query unanswered, but the query is still consumed.
            if (state.protocolByte >= 0)
                context.Reply(std::string(1, static_cast<char>(state.protocolByte)));
            break;
        }
        return HandlerResult::consumed(size);
    }
    // Empty input partly matches every header, so it waits.
    return partial ? HandlerResult::needMore() : HandlerResult::notMine();
}

void AddFamilyProtocols(PrinterEmulator &printer)
{
    // Tried in the reverse order of adding: block commands, key packets, text frames.
    printer.AddHandler(std::make_unique<TextChannelHandler>());
    printer.AddHandler(std::make_unique<KeyPacketHandler>());
    printer.AddHandler(std::make_unique<ParamBlockHandler>());
}

} // namespace emulator
