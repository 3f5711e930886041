/*
 * Answers the console's raw bytes from the shared EmulatorState. Handle first tries each canned
 * pattern in console.patternReplies against the front of the input, then the six-byte DPL set
 * change. changeSet records each set change in controlCodeChanges and, when the change is taken,
 * rewrites the variable "control_codes". Input that could still grow into either form asks for
 * more bytes, and anything else is declined.
 */
#include "ConsoleHandler.h"

#include "PrinterEmulator.h"

#include <memory>

namespace emulator {

namespace {
constexpr std::string_view SetChangeLetters = "KcCC";
// One STX, the four letters and the set byte: 1 + 4 + 1 = 6.
constexpr std::size_t SetChangeSize = 6;

// The DPL sets: the variable's value, its STX and the byte that chooses it.
struct DplSet {
    std::string_view name;
    char stx;
    char setByte;
};
constexpr DplSet DplSets[] = {
    {"standard", '\x02', 'S'},
    {"alternate", '~', '1'},
    {"alternate-2", '~', '2'},
};

bool isSetChangeStx(char byte)
{
    // A 00 STX lets the change be recorded, but no entry of DplSets has 00 as its STX, so such a
    // change is never taken.
    return byte == '\x02' || byte == '~' || byte == '\0';
}

// Whether the input is, or may still become, a set change.
enum class Match { No, Partial, Complete };

Match setChangeMatch(std::string_view input)
{
    if (input.empty() || !isSetChangeStx(input[0]))
        return Match::No;
    // substr clips at the input's end, so "\x02Kc" compares only "Kc" and gives Partial, while a
    // wrong letter gives No at once.
    const std::string_view letters = input.substr(1, SetChangeLetters.size());
    if (letters != SetChangeLetters.substr(0, letters.size()))
        return Match::No;
    return input.size() < SetChangeSize ? Match::Partial : Match::Complete;
}

void changeSet(std::string_view command, EmulatorState &state)
{
    ControlCodeChange change;
    change.stx = command[0];
    change.setByte = command[SetChangeSize - 1];
    const auto variable = state.variables.find("control_codes");
    const std::string current = variable == state.variables.end() ? std::string() : variable->second;
    const DplSet *inForce = nullptr;
    const DplSet *chosen = nullptr;
    for (const DplSet &set : DplSets) {
        if (set.name == current)
            inForce = &set;
        if (set.setByte == change.setByte)
            chosen = &set;
    }
    // For example, with "standard" in force, "~KcCC1" is logged but not taken, because '~' is not
    // the 02 STX of that set.
    change.taken = inForce != nullptr && chosen != nullptr && inForce->stx == change.stx;
    if (change.taken)
        state.variables["control_codes"] = std::string(chosen->name);
    state.console.controlCodeChanges.push_back(change);
}
} // namespace

HandlerResult ConsoleHandler::Handle(std::string_view input, HandlerContext &context)
{
    EmulatorState &state = context.State();
    bool partial = false;
    for (const auto &[pattern, reply] : state.console.patternReplies) {
        if (input.substr(0, pattern.size()) == pattern) {
            context.Reply(reply);
            return HandlerResult::consumed(pattern.size());
        }
        partial = partial || (input.size() < pattern.size() && pattern.substr(0, input.size()) == input);
    }
    const Match match = setChangeMatch(input);
    if (match == Match::Complete) {
        changeSet(input.substr(0, SetChangeSize), state);
        return HandlerResult::consumed(SetChangeSize);
    }
    // Waiting on a prefix keeps a command split across reads from going to the other formats.
    return partial || match == Match::Partial ? HandlerResult::needMore() : HandlerResult::notMine();
}

void AddConsolePrinter(PrinterEmulator &printer)
{
    printer.AddHandler(std::make_unique<ConsoleHandler>());
}

} // namespace emulator
