// printer-emulator: a printer of the family on loopback, for trying the tool
// without hardware. It prints the TCP address and the serial device it serves,
// then every text line it receives, until it is interrupted.
#include "BlockExchangeRecorder.h"
#include "ConsoleHandler.h"
#include "EmulationStoreHandler.h"
#include "DiscoveryResponder.h"
#include "FamilyProtocols.h"
#include "FirmwareProtocols.h"
#include "OtaProtocols.h"
#include "FileStoreHandler.h"
#include "PrinterEmulator.h"
#include "Ral2Handler.h"
#include "RfidTagHandler.h"
#include "StatusScanHandler.h"
#include "TextVariablePrinter.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>

namespace {
// Written only by the signal handler and polled by the main loop; sig_atomic_t keeps that write
// valid inside a handler.
volatile std::sig_atomic_t stopRequested = 0;

void requestStop(int)
{
    stopRequested = 1;
}

void usage()
{
    std::fprintf(stderr,
                 "usage: printer-emulator [--listen 127.0.0.1[:9100]] [--serial] [--reply LINE=REPLY]...\n"
                 "                        [--var NAME=VALUE]... [--protocol N] [--discovery PORT] [--name NAME]\n"
                 "  --listen ADDRESS[:PORT]  loopback address to listen on (default 127.0.0.1:9100;\n"
                 "                           port 0 picks a free one)\n"
                 "  --serial                 also serve a pseudo-terminal (its path is printed)\n"
                 "  --reply LINE=REPLY       answer the text line LINE with REPLY and CR LF\n"
                 "  --var NAME=VALUE         a printer variable of the text command channel\n"
                 "  --protocol N             answer the protocol-type query with the byte N\n"
                 "  --discovery PORT         answer network discovery requests on this UDP port of the\n"
                 "                           listening address (0 picks a free one)\n"
                 "  --name NAME              the printer name of the discovery reply\n");
}
// What the printer-information dialog and the firmware functions ask: the
// version bytes, the journey counter, the mileage, the update method, and a
// package accepted half a second after its last record.
void AddPrinterFacts(emulator::PrinterEmulator &printer)
{
    // These replies are raw bytes with their length given, so the zero bytes of the journey reply
    // are kept; unlike --reply, no CR LF is appended.
    printer.SetLineReply("ZZZGETVERSION", std::string("\x01\x02\x03", 3));
    printer.SetLineReply("ZZZGETJOURNEY", std::string("\x00\x00\x03\xE8", 4));
    printer.WithState([](emulator::EmulatorState &state) {
        state.variables["mileage"] = "1000";
        state.variables["update_method"] = "DFU";
        state.variables["factory_produce_time"] = "20260101";
        state.firmware.finalAfterIdleMs = 500;
    });
}

// The settings of a key-parameter printer as the parameter dialog reads them:
// Bluetooth, density 8, speed 4, print stop -1 mm, addresses, code page.
void AddKeySettings(emulator::PrinterEmulator &printer)
{
    // Turns a list of numbers into a byte string, one char per number, so {192, 168, 1, 50}
    // becomes four bytes; values given as plain text are stored as typed instead.
    const auto bytes = [](std::initializer_list<int> values) {
        std::string text;
        for (int value : values)
            text += static_cast<char>(value);
        return text;
    };
    printer.WithState([&](emulator::EmulatorState &state) {
        state.ral2.textKeys = {104, 105, 122, 123, 124, 125};
        state.keys = {
            {104, "Printer-01"}, {105, "1234"}, {106, bytes({0})}, {206, bytes({1})}, {215, bytes({1})},
            {203, bytes({8})}, {202, bytes({4})}, {240, bytes({100})}, {120, bytes({2})}, {130, bytes({0})},
            {132, bytes({1})}, {147, bytes({0x10, 0x20, 0x30, 0x40, 0x50, 0xAB})}, {121, bytes({3})},
            {124, "Office"}, {125, "wifi-pass"}, {129, bytes({192, 168, 1, 50})},
            {134, bytes({255, 255, 255, 0})}, {133, bytes({192, 168, 1, 1})}, {122, "Printer-AP"},
            {123, "ap-pass"}, {128, bytes({192, 168, 4, 1})}, {155, bytes({255, 255, 0, 0})},
            {154, bytes({192, 168, 4, 254})}, {236, bytes({1})}, {312, bytes({7})}, {300, bytes({1})},
            {131, bytes({1})}, {100, bytes({0})}, {101, bytes({10, 0, 0, 5})}, {102, bytes({255, 0, 0, 0})},
            {103, bytes({10, 0, 0, 1})}, {113, bytes({0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E})},
            {208, bytes({0xF4, 0xFF})}, {416, bytes({5})}, {322, bytes({9, 0})},
        };
        state.variables["wifi_version"] = "V1.2.3";
    });
}
} // namespace

int main(int argc, char **argv)
{
    std::string address = "127.0.0.1";
    int port = 9100;
    bool serial = false;
    // -1 leaves discovery off; any value given with --discovery, even 0, turns it on.
    int discoveryPort = -1;
    std::string name = "Emulated printer";
    emulator::PrinterEmulator printer;
    // Tried after every other format: it holds back a lone byte that may begin a set change.
    emulator::AddConsolePrinter(printer);
    emulator::AddFamilyProtocols(printer);
    // Per its header this handler goes before every one added so far, so it is tried ahead of the
    // console and family handlers.
    emulator::AddTextVariablePrinter(printer);
    emulator::AddBlockExchangeRecorder(printer);
    emulator::AddRfidTag(printer);
    emulator::AddFirmwareProtocols(printer);
    emulator::AddOtaProtocols(printer);
    AddPrinterFacts(printer);
    AddKeySettings(printer);
    emulator::AddFileStore(printer);
    emulator::AddEmulationStore(printer);
    emulator::AddStatusScan(printer);
    emulator::AddRal2Printer(printer);

    // An option that needs a value but comes last has hasValue false, falls to the final else and
    // exits with 2, as does any unknown option.
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        const bool hasValue = i + 1 < argc;
        if (argument == "--listen" && hasValue) {
            const std::string value = argv[++i];
            const std::size_t colon = value.find(':');
            address = value.substr(0, colon);
            if (colon != std::string::npos)
                port = std::atoi(value.c_str() + colon + 1);
        } else if (argument == "--serial") {
            serial = true;
        } else if (argument == "--reply" && hasValue) {
            const std::string value = argv[++i];
            const std::size_t equals = value.find('=');
            if (equals == std::string::npos) {
                usage();
                return 2;
            }
            // Only the first '=' splits, so "A=B=C" answers line "A" with "B=C" and CR LF; a
            // repeated LINE replaces the earlier reply.
            printer.SetLineReply(value.substr(0, equals), value.substr(equals + 1) + "\r\n");
        } else if (argument == "--var" && hasValue) {
            const std::string value = argv[++i];
            const std::size_t equals = value.find('=');
            if (equals == std::string::npos) {
                usage();
                return 2;
            }
            // Arguments are read after AddPrinterFacts, so --var mileage=5 overrides the default
            // variable.
            printer.WithState([&](emulator::EmulatorState &state) {
                state.variables[value.substr(0, equals)] = value.substr(equals + 1);
            });
        } else if (argument == "--protocol" && hasValue) {
            const int protocol = std::atoi(argv[++i]);
            // Only the low byte is kept: 300 becomes 44.
            printer.WithState([&](emulator::EmulatorState &state) { state.protocolByte = protocol & 0xFF; });
        } else if (argument == "--discovery" && hasValue) {
            discoveryPort = std::atoi(argv[++i]);
        } else if (argument == "--name" && hasValue) {
            name = argv[++i];
        } else {
            usage();
            return 2;
        }
    }

    // The returned port is the one actually bound, so port 0 prints the picked port; a negative
    // value means failure.
    const int bound = printer.ListenTcp(address, port);
    if (bound < 0) {
        std::fprintf(stderr, "printer-emulator: cannot listen on %s:%d (loopback addresses only)\n",
                     address.c_str(), port);
        return 1;
    }
    std::printf("tcp %s:%d\n", address.c_str(), bound);
    if (serial) {
        // An empty path means failure, and errno is read right after for the message.
        const std::string path = printer.OpenSerial();
        if (path.empty()) {
            std::fprintf(stderr, "printer-emulator: no pseudo-terminal: %s\n", std::strerror(errno));
            return 1;
        }
        std::printf("serial %s\n", path.c_str());
    }
    // Declared outside the if so the responder lives until main returns.
    emulator::DiscoveryResponder discovery;
    if (discoveryPort >= 0) {
        const int udp = discovery.Listen(address, discoveryPort);
        if (udp < 0) {
            std::fprintf(stderr, "printer-emulator: cannot answer discovery on %s:%d (UDP)\n", address.c_str(),
                         discoveryPort);
            return 1;
        }
        // The discovery reply carries the listening address and the --name text.
        discovery.SetReplies({emulator::DiscoveryResponder::PrinterReply(address, name)});
        std::printf("udp %s:%d\n", address.c_str(), udp);
    }
    // The tcp, serial and udp lines are flushed before the loop so a process reading stdout sees
    // them at once.
    std::fflush(stdout);

    // Installed only after setup; the handler merely sets the flag, so the loop finishes its pass
    // and main returns 0.
    std::signal(SIGINT, requestStop);
    std::signal(SIGTERM, requestStop);
    // Lines() is read whole each pass; only entries from index shown onward are printed, so each
    // line is printed once.
    std::size_t shown = 0;
    while (!stopRequested) {
        const std::vector<std::string> lines = printer.Lines();
        for (; shown < lines.size(); ++shown)
            std::printf("line %s\n", lines[shown].c_str());
        std::fflush(stdout);
        // Polls every 100 ms, so a stop request takes effect within about one pass.
        usleep(100 * 1000);
    }
    return 0;
}
