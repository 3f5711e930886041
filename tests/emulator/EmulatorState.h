#pragma once

#include "BlockExchangeLog.h"
#include "ConsoleState.h"
#include "EmulationStoreState.h"
#include "KeyFaults.h"
#include "RawJobs.h"
#include "RfidTag.h"
#include "FirmwareState.h"
#include "FileStoreState.h"
#include "OtaState.h"
#include "Ral2KeyStore.h"
#include "TextVariableLog.h"
#include "StatusScan.h"

#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace emulator {

// One text-channel frame as received: the verb and the words after it
// (quoted words without their quotes), and the data bytes that followed a do
// frame.
struct TextFrame {
    std::string verb;
    std::vector<std::string> words;
    std::string payload;
};

// One key packet as received.
struct KeyAccess {
    std::string verb; // "getkey" or "setkey"
    int keyClass = 0; // the class byte
    int key = 0;
    int length = 0;    // bytes asked for (getkey) or carried (setkey)
    std::string value; // setkey only
};

// What the emulated printer remembers. It lives as long as the emulator, so it
// survives every reconnect; protocol handlers read and change it under the
// emulator's lock.
struct EmulatorState {
    // Every text line received (line end removed), across all connections.
    std::vector<std::string> lines;
    // How many self-test pages were "printed".
    int selfTestPages = 0;
    // Canned answers to text lines: the exact line (without its end) -> reply bytes.
    std::map<std::string, std::string> lineReplies;

    // Text command channel (ESC FS "& V1 " frames).
    std::vector<TextFrame> frames;
    // Printer variables by name (quotes removed): getval answers the value's
    // bytes as they stand, setval stores the value.
    std::map<std::string, std::string> variables;
    // do actions by name: the reply bytes, and how many data bytes follow the
    // frame (a printer knows which of its actions take data).
    std::map<std::string, std::string> doReplies;
    std::map<std::string, std::size_t> doPayloads;

    // Key packets: each key's value bytes; getkey answers the value cut or
    // padded with zero bytes to the length asked for, an unknown key gets no
    // answer.
    std::map<int, std::string> keys;
    std::vector<KeyAccess> keyAccesses;
    KeyFaults keyFaults; // tried only with AddKeyFaults

    // The 256-byte parameter block. Its sum (bytes 254-255) is made afresh
    // whenever it is sent; a block written with a wrong first byte or sum is
    // logged but not taken.
    std::string paramBlock = std::string(1, 'x') + std::string(255, '\0');
    std::vector<std::string> blockWrites;
    bool blockWrongSum = false; // the sum sent with the block is off by one
    // The answer to the protocol-type query 1B 1B 08; -1: no answer.
    int protocolByte = -1;
    // Block writes with their verdicts, and the restart command.
    BlockExchangeLog blockExchange;

    // Print jobs between frames, and the RFID tag.
    RawJobs rawJobs;
    RfidTag rfidTag;

    // Update mode and firmware packages (FirmwareProtocols.h).
    FirmwareState firmware;

    // Files downloaded in block packets, their lists and capacities.
    FileStoreState fileStore;
    // Downloads, prints and deletes in an emulated printer language.
    EmulationStoreState emulationStore;

    // Over-the-air updates and the printer's restart (OtaProtocols.h).
    OtaState ota;
    // The text-variable printer's exchanges and answer forms.
    TextVariableLog textVariables;
    // The status reply and the built-in scanner (StatusScanHandler.h).
    StatusScan statusScan;

    // The Ral2 key printer's saved settings, text keys and hotspot scan.
    Ral2KeyStore ral2;
    // The raw command console's byte patterns and DPL set changes.
    ConsoleState console;
};

} // namespace emulator
