/*
 * Emulates the file store of a printer whose variable "ppl" selects TSPL, ZPL or DPL, and keeps
 * downloads, deletes, prints and list answers in the shared EmulationStoreState. Handle first
 * continues a download still running on the connection. Next it gives a lone trailing byte to the
 * ZPL font just stored, and then it parses a new command with the language's parser. A parser that
 * opens a download fills a Pending with the target map, the name, and either a byte count or a
 * terminator. Handle registers that Pending per connection, and continuePending feeds it later
 * input until the data is complete and stored.
 */
#include "EmulationStoreHandler.h"

#include "PrinterEmulator.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>
#include <vector>

namespace emulator {

namespace {
constexpr std::string_view LineEnd = "\r\n";
// A command header that has not ended within this many bytes is none.
constexpr std::size_t MaxHeader = 512;
// The free space reported by every list answer, 1 MiB.
constexpr std::size_t FreeBytes = 1024 * 1024;

struct DplCodes {
    char stx = 0;
    char cr = 0;
    char soh = 0;
};

// Any other answer, including an empty one, gives stx 0, which dpl takes to mean the DPL commands
// are not understood.
DplCodes dplCodesOf(const std::string &answer)
{
    if (answer == "standard")
        return {'\x02', '\x0D', '\x01'};
    if (answer == "alternate")
        return {'~', '\x0D', '^'};
    if (answer == "alternate-2")
        return {'~', '|', '^'};
    return {};
}

bool startsWith(std::string_view text, std::string_view start)
{
    return text.substr(0, start.size()) == start;
}

// The input may still become `start`.
bool mayBecome(std::string_view input, std::string_view start)
{
    // A strict prefix: input as long as start either already starts with it or never will.
    return input.size() < start.size() && start.substr(0, input.size()) == input;
}

std::string variable(HandlerContext &context, const char *name)
{
    const auto found = context.State().variables.find(name);
    return found == context.State().variables.end() ? std::string() : found->second;
}

bool endsWithNoCase(const std::string &text, const std::string &end)
{
    if (text.size() < end.size())
        return false;
    for (std::size_t i = 0; i < end.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[text.size() - end.size() + i])) !=
            std::tolower(static_cast<unsigned char>(end[i])))
            return false;
    return true;
}

// Decodes pairs of hex digits; an odd trailing digit is dropped.
std::string hexDecoded(const std::string &hex)
{
    std::string bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return bytes;
}

// The number a text holds in the given base; false when it holds other characters.
bool numberOf(std::string_view text, int base, std::size_t &value)
{
    // At most 10 characters, so the value fits easily in size_t. A letter in base 10, or any
    // non-hex character, maps to a digit of at least base and is rejected. For example, "1F" in
    // base 16 gives 31.
    if (text.empty() || text.size() > 10)
        return false;
    value = 0;
    for (char c : text) {
        const int digit = std::isdigit(static_cast<unsigned char>(c))   ? c - '0'
                          : std::isxdigit(static_cast<unsigned char>(c)) ? std::toupper(c) - 'A' + 10
                                                                          : base;
        if (digit >= base)
            return false;
        value = value * static_cast<std::size_t>(base) + static_cast<std::size_t>(digit);
    }
    return true;
}

// The fields of a header "<start><f1>,<f2>,...,<fn>," and its size; false
// while it has not ended.
bool commaFields(std::string_view input, std::size_t start, std::size_t count, std::vector<std::string> &fields,
                 std::size_t &size)
{
    fields.clear();
    std::size_t at = start;
    // Each field runs up to the next comma. For example, "~DGE:LOGO.GRF,8,2," read from 5 with
    // count 3 gives LOGO.GRF, 8 and 2, with size 18.
    while (fields.size() < count) {
        const std::size_t comma = input.find(',', at);
        if (comma == std::string_view::npos)
            return false;
        fields.emplace_back(input.substr(at, comma - at));
        at = comma + 1;
    }
    size = at;
    return true;
}

// Consumes a line end that directly follows `at`, when it is there.
std::size_t withLineEnd(std::string_view input, std::size_t at)
{
    return startsWith(input.substr(at), LineEnd) ? at + LineEnd.size() : at;
}

HandlerResult headerPending(std::string_view input)
{
    // A header still open after MaxHeader bytes is declined, so the input goes to the other
    // handlers instead of waiting forever.
    return input.size() > MaxHeader ? HandlerResult::notMine() : HandlerResult::needMore();
}

// ---- TSPL ----

std::string tsplList(const EmulationStoreState &store)
{
    std::string answer;
    for (const auto &file : store.tsplFiles)
        answer += file.first + "\r";
    if (!answer.empty())
        answer.pop_back();
    return answer + "\r\n";
}

// A quoted name right at `at` (after its opening quote); false until it ends.
bool quotedName(std::string_view input, std::size_t at, std::string &name, std::size_t &end)
{
    const std::size_t close = input.find('"', at);
    if (close == std::string_view::npos)
        return false;
    name = std::string(input.substr(at, close - at));
    end = close + 1;
    return true;
}

HandlerResult tsplDownload(std::string_view input, EmulationStoreHandler::Pending &pending, EmulationStoreState &store)
{
    constexpr std::string_view Start = "DOWNLOAD E,\"";
    std::string name;
    std::size_t end = 0;
    if (!quotedName(input, Start.size(), name, end))
        return headerPending(input);
    // Two bytes after the closing quote tell a ",<length>," header from a CR LF one.
    if (input.size() < end + 2)
        return HandlerResult::needMore();
    pending.store = &store.tsplFiles;
    pending.name = name;
    // With a length the data is counted: DOWNLOAD E,"a.BMP",10, consumes the header and then
    // exactly 10 data bytes.
    if (input[end] == ',') {
        std::vector<std::string> fields;
        std::size_t size = 0;
        std::size_t length = 0;
        if (!commaFields(input, end + 1, 1, fields, size))
            return headerPending(input);
        if (!numberOf(fields[0], 10, length))
            return HandlerResult::notMine();
        pending.remaining = length;
        return HandlerResult::consumed(size);
    }
    if (!startsWith(input.substr(end), LineEnd))
        return HandlerResult::notMine();
    // Without a length the data runs to CR LF "EOP" CR LF, and the terminator itself is not
    // stored.
    pending.terminator = "\r\nEOP\r\n";
    return HandlerResult::consumed(end + LineEnd.size());
}

HandlerResult tspl(std::string_view input, HandlerContext &context, EmulationStoreHandler::Pending &pending)
{
    EmulationStoreState &store = context.State().emulationStore;
    if (startsWith(input, "DOWNLOAD E,\""))
        return tsplDownload(input, pending, store);
    constexpr std::string_view Lines[] = {"~!F", "KILL E,\"", "RUN \"", "PUTBMP ", "TEXT ", "DOWNLOAD E,\""};
    bool mine = false;
    for (std::string_view start : Lines)
        mine = mine || startsWith(input, start) || mayBecome(input, start);
    if (!mine)
        return HandlerResult::notMine();
    // The whole line must be present, and it is consumed together with its CR LF.
    const std::size_t end = input.find(LineEnd);
    if (end == std::string_view::npos)
        return headerPending(input);
    const std::string line(input.substr(0, end));
    std::string name;
    std::size_t nameEnd = 0;
    if (line == "~!F") {
        if (store.listAnswers)
            context.Reply(tsplList(store));
    } else if (startsWith(line, "KILL E,\"") && quotedName(line, 8, name, nameEnd)) {
        store.tsplFiles.erase(name);
        store.deletes.push_back("KILL " + name);
    } else if (startsWith(line, "RUN \"") && quotedName(line, 5, name, nameEnd)) {
        store.prints.push_back("RUN " + name);
    } else {
        store.prints.push_back(line); // PUTBMP, TEXT
    }
    // Every handled line, list requests included, also goes to the shared lines log.
    context.State().lines.push_back(line);
    return HandlerResult::consumed(end + LineEnd.size());
}

// ---- ZPL ----

std::string zplList(const EmulationStoreState &store, const std::string &extension)
{
    std::string answer = "\x02\r\n- DIR E:*" + extension + "\r\n";
    for (const auto &file : store.zplFiles)
        if (endsWithNoCase(file.first, extension))
            answer += "* E:" + file.first + " " + std::to_string(file.second.size()) + "\r\n";
    return answer + "-  " + std::to_string(FreeBytes) + " bytes free\r\n\x03";
}

// The name after each "^IDE:" of a format, up to a line end or the next command.
std::vector<std::string> zplDeletedNames(const std::string &format)
{
    std::vector<std::string> names;
    // Searching again from at + 1 finds each later name, so "^IDE:A.GRF^IDE:B.GRF" yields A.GRF
    // and B.GRF.
    for (std::size_t at = format.find("^IDE:"); at != std::string::npos; at = format.find("^IDE:", at + 1)) {
        const std::size_t start = at + 5;
        const std::size_t end = format.find_first_of("\r\n^", start);
        names.push_back(format.substr(start, end == std::string::npos ? std::string::npos : end - start));
    }
    return names;
}

HandlerResult zplFormat(std::string_view input, HandlerContext &context)
{
    EmulationStoreState &store = context.State().emulationStore;
    const std::size_t end = input.find("^XZ");
    // A format not closed by ^XZ within 64 KiB is declined.
    if (end == std::string_view::npos)
        return input.size() > 64 * 1024 ? HandlerResult::notMine() : HandlerResult::needMore();
    const std::string format(input.substr(0, end + 3));
    // A list request wins over deletes and prints in the same format. The extension runs to the
    // next CR, LF or ^, so "^HWE:*.GRF^XZ" gives ".GRF".
    const std::size_t list = format.find("^HWE:*");
    if (list != std::string::npos) {
        const std::size_t extensionEnd = format.find_first_of("\r\n^", list + 6);
        if (store.listAnswers)
            context.Reply(zplList(store, format.substr(list + 6, extensionEnd - list - 6)));
    } else if (format.find("^IDE:") != std::string::npos) {
        for (const std::string &name : zplDeletedNames(format)) {
            store.zplFiles.erase(name);
            store.deletes.push_back("^ID " + name);
        }
    } else {
        store.prints.push_back(format);
    }
    // The format is consumed through ^XZ, plus a CR LF right after it.
    return HandlerResult::consumed(withLineEnd(input, end + 3));
}

HandlerResult zpl(std::string_view input, HandlerContext &context, EmulationStoreHandler::Pending &pending)
{
    EmulationStoreState &store = context.State().emulationStore;
    const bool graphic = startsWith(input, "~DGE:");
    if (graphic || startsWith(input, "~DSE:")) {
        std::vector<std::string> fields;
        std::size_t size = 0;
        std::size_t count = 0;
        if (!commaFields(input, 5, graphic ? 3 : 2, fields, size))
            return headerPending(input);
        if (!numberOf(fields[1], 10, count))
            return HandlerResult::notMine();
        pending.store = &store.zplFiles;
        pending.name = fields[0];
        // For example, ~DGE:LOGO.GRF,8,2, expects 16 hex digits that decode to 8 bytes. A font
        // whose size field is 8 takes 16 raw bytes, and Handle may append one odd byte after them.
        pending.remaining = 2 * count; // graphics: two hex digits a byte; fonts: twice the size field
        pending.hex = graphic;
        pending.oddByteMayFollow = !graphic;
        return HandlerResult::consumed(size);
    }
    if (startsWith(input, "^XA"))
        return zplFormat(input, context);
    // A start cut off by the end of the read waits for more bytes.
    for (std::string_view start : {"~DGE:", "~DSE:", "^XA"})
        if (mayBecome(input, start))
            return HandlerResult::needMore();
    return HandlerResult::notMine();
}

// ---- DPL ----

std::string dplList(const std::map<std::string, std::string> &files, const char *heading, char cr)
{
    std::string answer = std::string(heading) + cr;
    for (const auto &file : files)
        answer += file.first + cr;
    return answer + "AVAIL " + std::to_string(FreeBytes) + cr;
}

HandlerResult dplDownload(std::string_view input, const DplCodes &codes, EmulationStoreHandler::Pending &pending,
                          EmulationStoreState &store)
{
    // Both starts use the codes in force; under "standard" the image start is SOH 'D' STX "IEB".
    const std::string image = std::string(1, codes.soh) + "D" + codes.stx + "IEB";
    const std::string font = std::string(1, codes.soh) + "D" + codes.stx + "iET";
    const bool isImage = startsWith(input, image);
    if (!isImage && !startsWith(input, font))
        return mayBecome(input, image) || mayBecome(input, font) ? HandlerResult::needMore()
                                                                 : HandlerResult::notMine();
    // A font name also skips the two-character id that follows "iET".
    const std::size_t start = image.size() + (isImage ? 0 : 2); // a font id is two characters
    const std::size_t cr = input.find(codes.cr, start);
    if (cr == std::string_view::npos || input.size() < start)
        return headerPending(input);
    const std::string name(input.substr(start, cr - start));
    if (isImage) {
        // The bitmap file: its size stands in bytes 2 to 5 of its header.
        if (input.size() < cr + 1 + 6)
            return HandlerResult::needMore();
        const auto byteAt = [&](std::size_t i) { return static_cast<std::size_t>(static_cast<unsigned char>(input[i])); };
        const std::size_t at = cr + 1 + 2;
        pending.store = &store.dplImages;
        pending.name = name;
        // The size is read little-endian from bytes 2 to 5 of the header; bytes 36 10 00 00 give
        // 0x1036, which is 4150. Only the name line is consumed, so the counted data includes that
        // header.
        pending.remaining = byteAt(at) | byteAt(at + 1) << 8 | byteAt(at + 2) << 16 | byteAt(at + 3) << 24;
        return HandlerResult::consumed(cr + 1);
    }
    if (input.size() < cr + 1 + 8)
        return HandlerResult::needMore();
    std::size_t size = 0;
    // A font gives its size as eight hex digits after the name line, so "00000100" means 256 data
    // bytes, counted after those digits.
    if (!numberOf(input.substr(cr + 1, 8), 16, size))
        return HandlerResult::notMine();
    pending.store = &store.dplFonts;
    // The stored name is "S" + id + name, the form the WF list shows.
    pending.name = "S" + std::string(input.substr(image.size(), 2)) + name;
    pending.remaining = size;
    return HandlerResult::consumed(cr + 1 + 8);
}

HandlerResult dplCommand(std::string_view input, const DplCodes &codes, HandlerContext &context)
{
    EmulationStoreState &store = context.State().emulationStore;
    const std::string_view body = input.substr(1);
    if (startsWith(body, "L")) {
        // A label format, ended by a line "E" and the line end.
        const std::string end = std::string("\nE") + codes.cr;
        const std::size_t found = input.find(end);
        if (found == std::string_view::npos)
            return input.size() > 64 * 1024 ? HandlerResult::notMine() : HandlerResult::needMore();
        store.prints.push_back(std::string(input.substr(0, found + end.size())));
        return HandlerResult::consumed(withLineEnd(input, found + end.size()));
    }
    if (startsWith(body, "xE")) {
        const bool image = startsWith(body, "xEG");
        const std::size_t start = 1 + (image ? 3 : 2);
        const std::size_t cr = input.find(codes.cr, start);
        if (cr == std::string_view::npos)
            return headerPending(input);
        const std::string name(input.substr(start, cr - start));
        (image ? store.dplImages : store.dplFonts).erase(name);
        // Each delete is logged even when no such file was stored.
        store.deletes.push_back((image ? "xEG " : "xE ") + name);
        return HandlerResult::consumed(withLineEnd(input, cr + 1));
    }
    // Any other command runs to the end of its line.
    const std::size_t end = input.find(LineEnd);
    if (end == std::string_view::npos)
        return headerPending(input);
    // body.substr(0, end - 1) is the text between the STX and the CR LF, so STX "WG" CR LF
    // matches.
    if (body.substr(0, end - 1) == "WG" && store.listAnswers)
        context.Reply(dplList(store.dplImages, "IMAGES", codes.cr));
    if (body.substr(0, end - 1) == "WF" && store.listAnswers)
        context.Reply(dplList(store.dplFonts, "FONTS", codes.cr));
    return HandlerResult::consumed(end + LineEnd.size());
}

HandlerResult dpl(std::string_view input, HandlerContext &context, EmulationStoreHandler::Pending &pending)
{
    const DplCodes codes = dplCodesOf(variable(context, "control_codes"));
    if (codes.stx == 0)
        return HandlerResult::notMine();
    // Handle has already declined empty input, so input[0] exists.
    if (input[0] == codes.soh)
        return dplDownload(input, codes, pending, context.State().emulationStore);
    if (input[0] == codes.stx)
        return dplCommand(input, codes, context);
    return HandlerResult::notMine();
}
} // namespace

HandlerResult EmulationStoreHandler::continuePending(Pending &pending, std::string_view input, HandlerContext &context)
{
    std::size_t taken = 0;
    bool done = false;
    if (pending.terminator.empty()) {
        // Counted mode takes at most what is still owed and leaves the rest of the input for the
        // next command.
        taken = std::min(pending.remaining, input.size());
        pending.data.append(input.substr(0, taken));
        pending.remaining -= taken;
        done = pending.remaining == 0;
    } else {
        // The terminator may begin in the bytes already taken.
        const std::size_t tail = std::min(pending.data.size(), pending.terminator.size() - 1);
        const std::string window = pending.data.substr(pending.data.size() - tail) + std::string(input);
        const std::size_t found = window.find(pending.terminator);
        if (found == std::string::npos) {
            taken = input.size();
            pending.data.append(input);
        } else {
            pending.data.resize(pending.data.size() - tail + std::min(found, tail));
            if (found > tail)
                pending.data.append(input.substr(0, found - tail));
            taken = found + pending.terminator.size() - tail;
            done = true;
        }
    }
    if (done) {
        (*pending.store)[pending.name] = pending.hex ? hexDecoded(pending.data) : pending.data;
        if (pending.oddByteMayFollow)
            lastZplFont_[context.ConnectionId()] = pending;
        pending_.erase(context.ConnectionId());
    }
    return HandlerResult::consumed(taken);
}

HandlerResult EmulationStoreHandler::Handle(std::string_view input, HandlerContext &context)
{
    if (input.empty())
        return HandlerResult::needMore();
    const int connection = context.ConnectionId();
    const auto running = pending_.find(connection);
    if (running != pending_.end())
        return continuePending(running->second, input, context);
    const auto zplFont = lastZplFont_.find(connection);
    if (zplFont != lastZplFont_.end()) {
        // A font of odd size: its last byte comes after twice the size field.
        Pending font = zplFont->second;
        lastZplFont_.erase(zplFont);
        const char next = input[0];
        if (next != '^' && next != '~' && next != '\x1B') {
            (*font.store)[font.name] += next;
            return HandlerResult::consumed(1);
        }
    }
    // ESC-led input belongs to text-channel frames and key packets, which other handlers take.
    if (input[0] == '\x1B')
        return HandlerResult::notMine(); // text-channel frames and key packets
    const std::string ppl = variable(context, "ppl");
    Pending pending;
    HandlerResult result = HandlerResult::notMine();
    if (ppl == "tsc")
        result = tspl(input, context, pending);
    else if (ppl == "zpl")
        result = zpl(input, context, pending);
    else if (ppl == "dpl")
        result = dpl(input, context, pending);
    // The entry is created or emptied at once. A download with nothing still owed and no
    // terminator ends here without registering a Pending.
    if (result.kind == HandlerResult::Consumed && pending.store != nullptr) {
        (*pending.store)[pending.name].clear();
        if (pending.remaining == 0 && pending.terminator.empty())
            (*pending.store)[pending.name] = std::string();
        else
            pending_[connection] = pending;
    }
    return result;
}

void AddEmulationStore(PrinterEmulator &printer)
{
    printer.AddHandler(std::make_unique<EmulationStoreHandler>());
}

} // namespace emulator
