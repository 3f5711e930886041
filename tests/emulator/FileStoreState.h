#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace emulator {

// How the printer misbehaves in its answer to one packet.
enum class AckFault {
    None,
    BadEcho,   // the echoed index is off by one
    BadStatus, // status 01 00
    BadSum,    // the ack's own sum is off by one
    Silence,   // no ack at all
};

// One block packet as the printer checked it.
struct ReceivedPacket {
    unsigned index = 0;
    unsigned length = 0; // the payload length field
    std::size_t size = 0; // bytes the packet took on the wire
    bool accepted = false;
};

// The printer's file store: files downloaded in block packets after a
// do "download" preamble, listed, printed and deleted over the text channel,
// and the capacities that follow what is stored.
struct FileStoreState {
    std::size_t packetSize = 1024;
    std::size_t capacity = 2 * 1024 * 1024; // remaining = capacity - bytes stored

    // Stored files by list word ("bitmaps", "labels", "autoform", "fonts") and
    // name as the preamble gave it ("E_label.zpl.prn"); user fonts by "userfont"
    // and their encoding ("gbk").
    std::map<std::string, std::map<std::string, std::string>> files;

    // Answers. An empty text means the printer stays silent.
    std::string preambleAnswer = "OK";
    std::string deleteAnswer = "OK";
    bool capacityAnswers = true;
    std::string remainCapacityText; // answered in place of the computed value when not empty

    // > 0: each ack leaves only once the connection has been quiet this long.
    int ackIdleMs = 0;
    // A fault in the answer to the packet of this index.
    AckFault ackFault = AckFault::None;
    unsigned ackFaultAt = 0;

    // The transfer under way (after an answered preamble).
    bool receiving = false;
    std::string kind;
    std::string name;
    unsigned nextIndex = 0;

    // What came.
    std::vector<ReceivedPacket> packets;
    std::vector<std::string> prints;  // "<list word> <value>"
    std::vector<std::string> deletes; // "<list word> <value>"
    int filesCompleted = 0;           // files ended by a short packet
};

} // namespace emulator
