/*
 * Splits the input at the first LF, records the line without a trailing CR, counts SELFTEST pages
 * and sends any canned reply for that exact line.
 */
#include "TsplLineHandler.h"

namespace emulator {

HandlerResult TsplLineHandler::Handle(std::string_view input, HandlerContext &context)
{
    const std::size_t end = input.find('\n');
    if (end == std::string_view::npos)
        return HandlerResult::needMore();

    std::string line(input.substr(0, end));
    if (!line.empty() && line.back() == '\r')
        line.pop_back();

    EmulatorState &state = context.State();
    state.lines.push_back(line);
    if (line == "SELFTEST")
        ++state.selfTestPages;
    const auto reply = state.lineReplies.find(line);
    if (reply != state.lineReplies.end())
        context.Reply(reply->second);
    // The LF is consumed too: for "AB\r\n" end is 3, so 4 bytes go.
    return HandlerResult::consumed(end + 1);
}

} // namespace emulator
