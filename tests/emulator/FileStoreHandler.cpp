/*
 * Emulates a printer's file store over two kinds of input: binary block packets that start with DD
 * CC BB AA, and text frames with the ESC FS "& V1 " prefix. A do "download" or do
 * "userfont_download" frame opens a transfer by setting kind, name and nextIndex in
 * FileStoreState. Each packet is then checked against nextIndex and its sum, appended to that
 * file, and answered by a 12-byte ack that can carry a configured fault. Frames the store does not
 * know are declined, so the text channel handler takes them.
 */
#include "FileStoreHandler.h"

#include "FamilyProtocols.h"
#include "PrinterEmulator.h"

#include <memory>
#include <algorithm>

namespace emulator {

namespace {
constexpr std::string_view Magic("\xDD\xCC\xBB\xAA", 4);
constexpr std::string_view CommandPrefix("\x1B\x1C& V1 ", 7);
// The header is the magic (4 bytes), the packet index (4) and the payload length (2); the ack
// echoes the first 8 of these.
constexpr std::size_t HeaderSize = 10;
constexpr std::size_t EchoSize = 8;

unsigned byteAt(std::string_view bytes, std::size_t at)
{
    return static_cast<unsigned char>(bytes[at]);
}

unsigned sum16(std::string_view bytes)
{
    unsigned sum = 0;
    // The sum is masked to 16 bits, so it wraps: bytes totalling 0x10005 give 5.
    for (char byte : bytes)
        sum += static_cast<unsigned char>(byte);
    return sum & 0xFFFF;
}

void putUint16(std::string &bytes, std::size_t at, unsigned value)
{
    bytes[at] = static_cast<char>(value & 0xFF);
    bytes[at + 1] = static_cast<char>((value >> 8) & 0xFF);
}

std::size_t storedBytes(const FileStoreState &store)
{
    std::size_t total = 0;
    // Every kind is counted, user fonts included, so use_capacity and remain_capacity follow all
    // stored bytes.
    for (const auto &kind : store.files)
        for (const auto &file : kind.second)
            total += file.second.size();
    return total;
}

// The ack of a packet: its first 8 bytes, the status, the sum of the ten.
std::string ackFor(std::string_view packet, bool accepted, AckFault fault)
{
    std::string ack(packet.substr(0, EchoSize));
    // The status is two bytes, low byte first: 00 00 for an accepted packet, 01 00 for a refused
    // one.
    ack.append(accepted ? std::string(2, '\0') : std::string("\x01\x00", 2));
    if (fault == AckFault::BadEcho)
        ack[4] = static_cast<char>(ack[4] + 1);
    if (fault == AckFault::BadStatus)
        ack[8] = 1;
    ack.append(2, '\0');
    // The sum covers the ten bytes after BadEcho or BadStatus has been applied, so those faulty
    // acks still carry a matching sum. Only BadSum puts the sum off by one.
    putUint16(ack, 10, (sum16(std::string_view(ack).substr(0, 10)) + (fault == AckFault::BadSum ? 1 : 0)) & 0xFFFF);
    return ack;
}

HandlerResult handlePacket(std::string_view input, HandlerContext &context)
{
    FileStoreState &store = context.State().fileStore;
    // The payload area is always store.packetSize long, whatever the length field says. With the
    // default 1024, a packet is 10 + 1024 + 2 = 1036 bytes.
    const std::size_t size = HeaderSize + store.packetSize + 2;
    if (input.size() < size)
        return HandlerResult::needMore();
    const std::string_view packet = input.substr(0, size);
    ReceivedPacket received;
    // Index and length are little-endian: bytes 4-7 of 02 00 00 00 give index 2.
    received.index = byteAt(packet, 4) | byteAt(packet, 5) << 8 | byteAt(packet, 6) << 16 | byteAt(packet, 7) << 24;
    received.length = byteAt(packet, 8) | byteAt(packet, 9) << 8;
    received.size = size;
    const unsigned carried = byteAt(packet, size - 2) | byteAt(packet, size - 1) << 8;
    // A packet is refused when no transfer is open, when its index is not the expected one, when
    // its length exceeds the packet size, or when its sum over all preceding bytes does not match.
    // A refused packet is still logged, acked and consumed.
    received.accepted = store.receiving && received.index == store.nextIndex && received.length <= store.packetSize &&
                        carried == sum16(packet.substr(0, size - 2));
    store.packets.push_back(received);

    if (received.accepted) {
        // Stored as it comes, so a file that ends without a short packet
        // (an idle gap) is kept too.
        store.files[store.kind][store.name].append(packet.substr(HeaderSize, received.length));
        ++store.nextIndex;
        // The first packet with fewer payload bytes than packetSize closes the file. A 2048-byte
        // file with a packet size of 1024 is counted in filesCompleted only after a third packet
        // of length 0.
        if (received.length < store.packetSize) {
            store.receiving = false;
            ++store.filesCompleted;
        }
    }
    // The fault applies to every packet that carries index ackFaultAt, including a repeat of a
    // refused packet.
    const AckFault fault = received.index == store.ackFaultAt ? store.ackFault : AckFault::None;
    if (fault != AckFault::Silence && store.ackIdleMs > 0)
        context.ReplyWhenIdle(ackFor(packet, received.accepted, fault), store.ackIdleMs);
    else if (fault != AckFault::Silence)
        context.Reply(ackFor(packet, received.accepted, fault));
    return HandlerResult::consumed(size);
}

bool isListWord(const std::string &word)
{
    return word == "bitmaps" || word == "labels" || word == "autoform" || word == "fonts";
}

// A text frame of the store; false when it is not one (left to the text
// channel handler).
bool handleFrame(const std::vector<std::string> &words, HandlerContext &context)
{
    if (words.size() < 2)
        return false;
    FileStoreState &store = context.State().fileStore;
    const std::string &verb = words[0];
    const std::string &name = words[1];
    const bool listWord = words.size() > 2 && isListWord(words[2]);
    // A user font: packets after do "userfont_download" "<encoding>", kept under its encoding.
    const bool userFont = verb == "do" && name == "userfont_download" && words.size() > 2;

    if ((verb == "do" && name == "download" && listWord && words.size() > 3) || userFont) {
        // Only an answer of exactly "OK" opens the transfer. Any other configured answer is still
        // sent, but the packets that follow are refused.
        store.receiving = !store.preambleAnswer.empty() && store.preambleAnswer == "OK";
        store.kind = userFont ? "userfont" : words[2];
        store.name = userFont ? words[2] : words[3];
        store.nextIndex = 0;
        if (store.receiving)
            store.files[store.kind][store.name].clear();
        context.Reply(store.preambleAnswer);
        return true;
    }
    if (verb == "do" && (name == "delete" || name == "print") && listWord && words.size() > 3) {
        const std::string entry = words[2] + " " + words[3];
        if (name == "print") {
            store.prints.push_back(entry);
            return true;
        }
        store.deletes.push_back(entry);
        // Erasing an absent name does nothing; the delete is still logged and answered.
        store.files[words[2]].erase(words[3]);
        context.Reply(store.deleteAnswer);
        return true;
    }
    if (verb != "getval")
        return false;
    if (isListWord(name)) {
        std::string list;
        // std::map keeps the names sorted, so files a and b are listed as "a,b", and an empty kind
        // answers an empty list.
        for (const auto &file : store.files[name])
            list += (list.empty() ? "" : ",") + file.first;
        context.Reply(list);
        return true;
    }
    if (name == "use_capacity" || name == "remain_capacity") {
        const std::size_t used = storedBytes(store);
        // The min keeps the remainder from wrapping: with a capacity of 2097152 and 1000 bytes
        // stored the answer is 2096152, and it is 0 once the stored bytes exceed capacity.
        std::string answer = std::to_string(name == "use_capacity" ? used : store.capacity - std::min(used, store.capacity));
        if (name == "remain_capacity" && !store.remainCapacityText.empty())
            answer = store.remainCapacityText;
        // With capacityAnswers false, the query is still taken and logged; it just gets no answer.
        if (store.capacityAnswers)
            context.Reply(answer);
        return true;
    }
    return false;
}
} // namespace

HandlerResult FileStoreHandler::Handle(std::string_view input, HandlerContext &context)
{
    if (input.substr(0, Magic.size()) == Magic)
        return handlePacket(input, context);
    // Input shorter than the magic that could still become it waits, instead of being passed on to
    // the text handlers.
    if (input.size() < Magic.size() && Magic.substr(0, input.size()) == input)
        return HandlerResult::needMore();
    if (input.substr(0, CommandPrefix.size()) != CommandPrefix)
        return HandlerResult::notMine();
    const std::size_t end = input.find("\r\n");
    if (end == std::string_view::npos)
        return HandlerResult::notMine(); // the text channel handler waits for the rest
    // The words start after the prefix and stop before CR LF. Since end counts from the start of
    // the input, end + 2 consumes the whole frame.
    const std::vector<std::string> words = SplitFrameWords(input.substr(CommandPrefix.size(), end - CommandPrefix.size()));
    if (!handleFrame(words, context))
        return HandlerResult::notMine();
    TextFrame frame;
    frame.verb = words.front();
    frame.words.assign(words.begin() + 1, words.end());
    // The frame goes into the same frames list that the text channel fills, so frames taken here
    // appear alongside the others.
    context.State().frames.push_back(std::move(frame));
    return HandlerResult::consumed(end + 2);
}

void AddFileStore(PrinterEmulator &printer)
{
    printer.AddHandler(std::make_unique<FileStoreHandler>());
}

} // namespace emulator
