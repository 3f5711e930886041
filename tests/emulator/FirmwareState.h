#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace emulator {

// One firmware package record as the printer received it.
struct ReceivedPackageRecord {
    std::string header;  // the 76 header bytes
    std::string payload; // the payload bytes, by the header's count
};

// What the emulated printer remembers of firmware updates: its update mode
// and the package mode that do "dfu" starts.
struct FirmwareState {
    // Set by "ZZZDFUMODE" CR LF or the bytes 1D 75 55 AA.
    bool updateMode = false;

    // Package mode: after a do "dfu" frame the next connection carries the
    // package, record by record (a 76-byte header, then its payload).
    bool packageMode = false;
    std::vector<ReceivedPackageRecord> records; // of the last package
    // The status byte answered after a header, by record index from 0
    // (missing: 0; a negative value: no answer).
    std::map<std::size_t, int> headerStatuses;
    // The status byte sent once after the whole package: when finalAfterRecords
    // records are complete, or else once no byte came for finalAfterIdleMs
    // after a complete record (0: never).
    int finalStatus = 0;
    std::size_t finalAfterRecords = 0;
    int finalAfterIdleMs = 0;

    // Bookkeeping of the handler.
    std::size_t framesSeen = 0;  // text frames already looked at for do "dfu"
    int packageConnection = 0;   // the connection carrying the package (0: none yet)
    std::size_t payloadLeft = 0; // of the record being received
    bool inPayload = false;
};

} // namespace emulator
