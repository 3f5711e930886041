/*
 * Adds the RFID unit's answers on top of the text-channel handler. Handle lets frames_ take and
 * record an rfid_ setval frame, then reads the newest recorded frame. rfid_wr values are split by
 * fields and passed to answerTagCommand, which reads or writes EmulatorState::rfidTag through the
 * hex helpers. The two level variables answer "ok".
 */
#include "RfidTagHandler.h"

#include "PrinterEmulator.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

namespace emulator {

namespace {
constexpr std::string_view RfidSetVal = "\x1B\x1C& V1 setval \"rfid_";
constexpr std::size_t TagBytes = 12;

// Each byte becomes two upper-case digits, high nibble first: byte 0xAB gives "AB".
std::string hexText(const std::string &bytes)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string text;
    for (unsigned char byte : bytes) {
        text += digits[byte >> 4];
        text += digits[byte & 0x0F];
    }
    return text;
}

std::string hexBytes(const std::string &text)
{
    std::string bytes;
    // A trailing odd digit is dropped: "A1B" gives the single byte 0xA1.
    for (std::size_t i = 0; i + 1 < text.size(); i += 2)
        bytes += static_cast<char>(std::strtoul(text.substr(i, 2).c_str(), nullptr, 16));
    return bytes;
}

// The comma-separated fields of a tag command.
std::vector<std::string> fields(const std::string &value)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = value.find(',', start);
        // Empty fields are kept, and "r,h,2,1,4" gives five parts.
        parts.push_back(value.substr(start, comma - start));
        if (comma == std::string::npos)
            return parts;
        start = comma + 1;
    }
}

std::string readAnswer(const RfidTag &tag, const std::string &length)
{
    if (tag.readReply)
        return *tag.readReply;
    // The length is capped at the 12 tag bytes, so "20" answers 24 hex digits; a non-number parses
    // as 0 and answers an empty string.
    const std::size_t count = std::min<std::size_t>(std::strtoul(length.c_str(), nullptr, 10), TagBytes);
    return hexText(tag.data.substr(0, count));
}

void writeTag(RfidTag &tag, const std::string &hex)
{
    // At most 12 bytes overwrite the front of the data; the rest of the tag stays as it was.
    const std::string bytes = hexBytes(hex).substr(0, TagBytes);
    tag.data.replace(0, bytes.size(), bytes);
}

void answerTagCommand(const std::string &value, HandlerContext &context)
{
    RfidTag &tag = context.State().rfidTag;
    const std::vector<std::string> f = fields(value);
    // Only the field count and the first field are checked; any other shape gets no answer.
    if (f.size() == 5 && f[0] == "r") {
        context.Reply(readAnswer(tag, f[4]));
    } else if (f.size() == 5 && f[0] == "w") {
        writeTag(tag, f[4]);
        if (!tag.writeReply.empty())
            context.Reply(tag.writeReply);
    } else if (f.size() == 6 && f[0] == "s") {
        writeTag(tag, f[5]);
        // The write happens before the read, so the answer shows the new bytes unless readReply is
        // set.
        context.Reply(readAnswer(tag, f[4]));
    }
}
} // namespace

HandlerResult RfidTagHandler::Handle(std::string_view input, HandlerContext &context)
{
    // Input without any CR LF yet is NotMine here rather than waited for.
    if (input.substr(0, RfidSetVal.size()) != RfidSetVal || input.find("\r\n") == std::string_view::npos)
        return HandlerResult::notMine();
    const HandlerResult result = frames_.Handle(input, context);
    if (result.kind != HandlerResult::Consumed)
        return result;
    const TextFrame &frame = context.State().frames.back();
    // A frame with fewer than two words is consumed without an answer.
    if (frame.words.size() < 2)
        return result;
    if (frame.words[0] == "rfid_wr")
        answerTagCommand(frame.words[1], context);
    else if (frame.words[0] == "rfid_power_level" || frame.words[0] == "rfid_rssi_level")
        context.Reply("ok");
    return result;
}

void AddRfidTag(PrinterEmulator &printer)
{
    printer.AddHandler(std::make_unique<RfidTagHandler>());
}

} // namespace emulator
