/*
 * Emulates the text-variable printer: getval, setval and do frames behind the family's command
 * prefix, plus DPL lines. Handle tries dplLine first, then matches a verb head, finds the frame
 * end with frameEnd and splits the body with words. getval answers from EmulatorState::variables
 * through answer, setval stores through take, and do takes a configured payload and a canned
 * reply. Each frame is logged both in textVariables.exchanges and in EmulatorState::frames.
 */
#include "TextVariablePrinter.h"

#include "PrinterEmulator.h"

#include <memory>

namespace emulator {

namespace {
constexpr std::string_view CommandPrefix("\x1B\x1C& V1 ", 7);
constexpr std::string_view Verbs[] = {"getval ", "setval ", "do "};
constexpr std::string_view DplCommand = "KcPJ";
// This caps how many bytes are waited for without a CR LF; past it the input is given up.
constexpr std::size_t MaxFrameBytes = 4096;

struct HeadName {
    const char *code;
    const char *name;
};
// These are the tph_model codes that headName translates; an unknown code is answered as stored.
constexpr HeadName HeadNames[] = {{"85", "S_U108_7746"}, {"1", "KYOCERA"}, {"4", "ROHM_KD"}};

bool isAddress(const std::string &name)
{
    return name == "eth_ip" || name == "eth_mask" || name == "eth_gateway";
}

std::string headName(const std::string &code)
{
    for (const HeadName &head : HeadNames)
        if (code == head.code)
            return head.name;
    return code;
}

// Where the frame ends: the first CR LF outside double quotes; npos when it
// has not come yet.
std::size_t frameEnd(std::string_view input)
{
    // Each quote toggles the quoted state, so a CR LF between quotes belongs to the value; the
    // loop stops one byte short, so a trailing lone CR returns npos.
    bool quoted = false;
    for (std::size_t i = 0; i + 1 < input.size(); ++i) {
        if (input[i] == '"')
            quoted = !quoted;
        else if (!quoted && input[i] == '\r' && input[i + 1] == '\n')
            return i;
    }
    return std::string_view::npos;
}

// The blank-separated words of a frame body; a quoted word keeps what it
// holds (blanks, CR, LF) and loses its quotes.
std::vector<std::string> words(std::string_view body)
{
    std::vector<std::string> result;
    std::size_t at = 0;
    while (at < body.size()) {
        if (body[at] == ' ') {
            ++at;
            continue;
        }
        const bool quoted = body[at] == '"';
        const std::size_t start = quoted ? at + 1 : at;
        // An unclosed quote runs to the end of the body; a quote inside an unquoted word is kept.
        std::size_t end = body.find(quoted ? '"' : ' ', start);
        if (end == std::string_view::npos)
            end = body.size();
        result.emplace_back(body.substr(start, end - start));
        at = quoted ? end + 1 : end;
    }
    return result;
}

bool mayStartWith(std::string_view input, std::string_view head)
{
    const std::size_t n = std::min(input.size(), head.size());
    // Only the overlap is compared, so an empty or short input still counts as a possible match.
    return input.substr(0, n) == head.substr(0, n);
}

// The DPL tear-off line at the front of the input: its length with CR LF,
// 0 when it is not one, npos when it may still become one.
std::size_t dplLine(std::string_view input)
{
    // The first byte must be 0x02, '~' or NUL, followed by the DPL command or as much of it as has
    // arrived.
    if (input.empty() || (input[0] != '\x02' && input[0] != '~' && input[0] != '\0'))
        return 0;
    if (!mayStartWith(input.substr(1), DplCommand))
        return 0;
    const std::size_t end = input.find("\r\n");
    if (end == std::string_view::npos)
        return input.size() > MaxFrameBytes ? 0 : std::string_view::npos;
    return end + 2;
}

void answer(const std::string &name, HandlerContext &context)
{
    EmulatorState &state = context.State();
    const auto value = state.variables.find(name);
    // Unknown variables get no reply, though Handle still logs the exchange.
    if (value == state.variables.end())
        return;
    // Example: a stored "P" with suffix "1A2B" answers "P-1A2B".
    if (name == "bt_name")
        context.Reply(value->second + "-" + state.textVariables.bluetoothSuffix);
    else if (name == "tph_model")
        context.Reply(headName(value->second));
    else
        context.Reply(value->second);
}

void take(const std::string &name, std::string value, EmulatorState &state)
{
    // Example: an address value ending in '.' loses that one dot before it is stored.
    if (isAddress(name) && !value.empty() && value.back() == '.')
        value.pop_back();
    state.variables[name] = value;
}
} // namespace

HandlerResult TextVariablePrinter::Handle(std::string_view input, HandlerContext &context)
{
    const std::size_t dpl = dplLine(input);
    // A DPL line that may still be arriving holds the input before any verb check runs.
    if (dpl == std::string_view::npos)
        return HandlerResult::needMore();
    EmulatorState &state = context.State();
    if (dpl > 0) {
        state.textVariables.exchanges.push_back(
            {context.ConnectionId(), "dpl", "", std::string(input.substr(0, dpl - 2))});
        return HandlerResult::consumed(dpl);
    }

    std::string_view verb;
    bool partial = false;
    for (std::string_view candidate : Verbs) {
        const std::string head = std::string(CommandPrefix) + std::string(candidate);
        // A complete head picks the verb, while an input that is shorter than a head but matches
        // it so far waits, so a split header is not handed to other handlers.
        if (input.substr(0, head.size()) == head)
            verb = candidate;
        else if (input.size() < head.size() && mayStartWith(input, head))
            partial = true;
    }
    if (verb.empty())
        return partial ? HandlerResult::needMore() : HandlerResult::notMine();
    const std::size_t end = frameEnd(input);
    // Past MaxFrameBytes without an unquoted CR LF the frame is given up as NotMine; otherwise it
    // waits.
    if (end == std::string_view::npos)
        return input.size() > MaxFrameBytes ? HandlerResult::notMine() : HandlerResult::needMore();

    std::vector<std::string> parts = words(input.substr(CommandPrefix.size(), end - CommandPrefix.size()));
    TextFrame frame;
    // front() is the verb, which is non-empty because a head matched.
    frame.verb = parts.front();
    frame.words.assign(parts.begin() + 1, parts.end());
    const std::string name = frame.words.empty() ? std::string() : frame.words.front();
    const std::string value = frame.words.size() > 1 ? frame.words[1] : std::string();
    std::size_t frameSize = end + 2;
    if (frame.verb == "getval") {
        answer(name, context);
    } else if (frame.verb == "setval" && !name.empty()) {
        take(name, value, state);
    } else if (frame.verb == "do") {
        // Actions that take data, and canned replies, as the family's text channel has them.
        const auto payload = state.doPayloads.find(name);
        if (payload != state.doPayloads.end()) {
            // Example: a 30-byte frame with a 100-byte payload waits for 130 bytes and then
            // consumes all of them.
            if (input.size() < frameSize + payload->second)
                return HandlerResult::needMore();
            frame.payload = std::string(input.substr(frameSize, payload->second));
            frameSize += payload->second;
        }
        const auto reply = state.doReplies.find(name);
        if (reply != state.doReplies.end())
            context.Reply(reply->second);
    }
    // The value logged is words[1] for every verb; a do frame's payload is kept only in frames.
    state.textVariables.exchanges.push_back({context.ConnectionId(), frame.verb, name, value});
    state.frames.push_back(std::move(frame));
    return HandlerResult::consumed(frameSize);
}

void AddTextVariablePrinter(PrinterEmulator &printer)
{
    printer.AddHandler(std::make_unique<TextVariablePrinter>());
}

} // namespace emulator
