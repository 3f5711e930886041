#pragma once

#include <string>

namespace emulator {

// The printer's status reply and its built-in scanner.
// - getval "printer_status" answers `status` in one piece: 20 bytes of which
//   the tool reads bytes 17 and 18; `statusLength` below 20 cuts it short.
// - do "scan_trigger" is counted; from trigger number `answerFromTrigger`
//   (1 the first) on, it is answered with `scanData` (lines joined by CR LF
//   as a scanner sends them); 0 means the scanner never reads anything.
struct StatusScan {
    std::string status = std::string(20, '\0');
    std::size_t statusLength = 20;
    int answerFromTrigger = 0;
    std::string scanData;
    int triggers = 0;
};

} // namespace emulator
