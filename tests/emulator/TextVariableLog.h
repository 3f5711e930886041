#pragma once

#include <string>
#include <vector>

namespace emulator {

// One exchange of the text-variable printer: the connection it came on, the
// verb, the variable or action and the value as received (quotes removed).
struct TextVariableExchange {
    int connection = 0;
    std::string verb; // "getval", "setval", "do", or "dpl" for a DPL line
    std::string name;
    std::string value;
};

// What the text-variable printer saw and how it answers.
struct TextVariableLog {
    std::vector<TextVariableExchange> exchanges;
    // The four characters the printer appends to its Bluetooth name, after "-".
    std::string bluetoothSuffix = "1A2B";
};

} // namespace emulator
