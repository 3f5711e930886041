/*
 * Emulates the over-the-air update exchange. OtaHandler::Handle matches fixed frames at the front
 * of the input: it logs the mode commands, answers getval "pack_length" with OtaState::packLength,
 * and passes do "ota" packets to takePacket. takePacket reads the packet header, appends data that
 * continues the image and passes the CRC check, then logs the packet. Its answer goes through
 * reply, which applies that packet's OtaReplyFault. Partial frames are held with needMore, and
 * anything else is left to later handlers.
 */
#include "OtaProtocols.h"

#include "PrinterEmulator.h"

#include <array>
#include <memory>

namespace emulator {

namespace {
const std::string Prefix("\x1B\x1C& V1 ", 7);
const std::string EnterOtaFrame = Prefix + "do \"enter_ota\"\r\n";
const std::string WifiEnterOtaFrame = Prefix + "do \"wifi_enter_ota\"\r\n";
const std::string PackLengthFrame = Prefix + "getval \"pack_length\"\r\n";
const std::string PacketFrame = Prefix + "do \"ota\"\r\n";
// The 17-byte do "ota" frame is followed by the offset at 17, the length at 21 and the CRC at 25,
// four bytes each, making 29 in all.
constexpr std::size_t PacketHeaderSize = 29;
// A reply: 1B 1C 26, four bytes, then the status.
const std::string ReplyStart("\x1B\x1C\x26ota\0", 7);
// A packet claiming more data than this is no packet (its header is dropped).
constexpr std::uint32_t MaxPacketData = 64u * 1024 * 1024;

// True only for a strict prefix; input that already holds the whole frame is matched by Handle
// instead.
bool isPartOf(std::string_view input, std::string_view whole)
{
    return input.size() < whole.size() && whole.substr(0, input.size()) == input;
}

// Reads four bytes with the low byte first, so 01 02 03 04 gives 0x04030201. The caller has
// checked that the four bytes are present.
std::uint32_t littleEndian32(std::string_view bytes, std::size_t at)
{
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return value;
}

void logFrame(EmulatorState &state, const std::string &verb, const std::string &name)
{
    state.frames.push_back({verb, {name}, {}});
}

// Faults apply in this order: silent drops everything, wrongMagic replaces the first byte, cutTo
// shortens the reply, and splitAt splits what remains. Example: cutTo 5 with splitAt 3 sends 3
// bytes at once and 2 after splitPauseMs of idle line.
void reply(const std::string &bytes, const OtaReplyFault &fault, HandlerContext &context)
{
    if (fault.silent)
        return;
    std::string sent = bytes;
    if (fault.wrongMagic)
        sent[0] = 'X';
    if (fault.cutTo > 0 && fault.cutTo < sent.size())
        sent.resize(fault.cutTo);
    if (fault.splitAt > 0 && fault.splitAt < sent.size()) {
        context.Reply(sent.substr(0, fault.splitAt));
        // Only one idle tail is kept per connection, and any bytes the emulator reads first clear
        // it before it is sent.
        context.ReplyWhenIdle(sent.substr(fault.splitAt), fault.splitPauseMs);
        return;
    }
    context.Reply(sent);
}

HandlerResult takePacket(std::string_view input, HandlerContext &context)
{
    if (input.size() < PacketHeaderSize)
        return HandlerResult::needMore();
    OtaPacketLog packet;
    packet.offset = littleEndian32(input, 17);
    packet.length = littleEndian32(input, 21);
    const std::uint32_t crc = littleEndian32(input, 25);
    // An oversized length drops only the header; the data bytes that follow are then offered to
    // the handlers as new input.
    if (packet.length > MaxPacketData)
        return HandlerResult::consumed(PacketHeaderSize);
    const std::size_t size = PacketHeaderSize + packet.length;
    if (input.size() < size)
        return HandlerResult::needMore();

    OtaState &ota = context.State().ota;
    const std::string_view data = input.substr(PacketHeaderSize, packet.length);
    // A packet is right only when it starts where the image ends. After two right packets of 4096
    // bytes, only offset 8192 is right.
    packet.offsetRight = packet.offset == ota.image.size();
    packet.crcRight = OtaCrc32(data) == crc;
    if (packet.offsetRight && packet.crcRight)
        ota.image.append(data);
    const std::size_t index = ota.packets.size();
    ota.packets.push_back(packet);

    // The fault is looked up by this packet's index, which counts every packet received, whether
    // right or not.
    const auto configured = ota.replyFaults.find(index);
    const OtaReplyFault fault = configured == ota.replyFaults.end() ? OtaReplyFault{} : configured->second;
    // A wrong packet always answers status 1, whatever the fault's status; the fault's other
    // settings, such as silent or cutTo, still apply.
    const int status = packet.offsetRight && packet.crcRight ? fault.status : 1;
    // Seven fixed bytes plus the status byte make the 8-byte reply.
    reply(ReplyStart + static_cast<char>(status), fault, context);
    return HandlerResult::consumed(size);
}
} // namespace

unsigned OtaCrc32(std::string_view data)
{
    // Built once, on the first call: each entry is its index shifted through eight rounds with the
    // reflected polynomial.
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> entries{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t value = i;
            for (int bit = 0; bit < 8; ++bit)
                value = (value & 1) ? (value >> 1) ^ 0xEDB88320u : value >> 1;
            entries[i] = value;
        }
        return entries;
    }();
    // Starts at 0 and is complemented at the end, so empty data gives 0xFFFFFFFF.
    std::uint32_t crc = 0;
    for (unsigned char byte : data)
        crc = table[(byte ^ crc) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

HandlerResult OtaHandler::Handle(std::string_view input, HandlerContext &context)
{
    // Packets go to takePacket, which may hold the input until the header and all the data have
    // arrived.
    if (input.substr(0, PacketFrame.size()) == PacketFrame)
        return takePacket(input, context);
    EmulatorState &state = context.State();
    if (input.substr(0, EnterOtaFrame.size()) == EnterOtaFrame) {
        logFrame(state, "do", "enter_ota");
        state.ota.modeCommands.push_back("enter_ota");
        // With restartMs set, this connection is hung up. The emulator's loop then sees
        // restartUntil in the future and closes its listeners until that time passes.
        if (state.ota.restartMs > 0) {
            state.ota.restartUntil = std::chrono::steady_clock::now() + std::chrono::milliseconds(state.ota.restartMs);
            context.Hangup();
        }
        return HandlerResult::consumed(EnterOtaFrame.size());
    }
    if (input.substr(0, WifiEnterOtaFrame.size()) == WifiEnterOtaFrame) {
        logFrame(state, "do", "wifi_enter_ota");
        state.ota.modeCommands.push_back("wifi_enter_ota");
        return HandlerResult::consumed(WifiEnterOtaFrame.size());
    }
    if (input.substr(0, PackLengthFrame.size()) == PackLengthFrame) {
        logFrame(state, "getval", "pack_length");
        // Sent exactly as stored, so a test can make it short or hold any number.
        context.Reply(state.ota.packLength);
        return HandlerResult::consumed(PackLengthFrame.size());
    }
    // A strict prefix of a known frame waits for more bytes instead of falling through to other
    // handlers or being dropped byte by byte.
    for (const std::string *frame : {&PacketFrame, &EnterOtaFrame, &WifiEnterOtaFrame, &PackLengthFrame})
        if (isPartOf(input, *frame))
            return HandlerResult::needMore();
    return HandlerResult::notMine();
}

void AddOtaProtocols(PrinterEmulator &printer)
{
    printer.AddHandler(std::make_unique<OtaHandler>());
}

} // namespace emulator
