#pragma once

#include "BlockPacket.h"

#include <QByteArray>

#include <atomic>

// One transfer's data, shared by the user-interface thread and the sender.
// Everything but the two atomics is set before the sender starts and only
// read afterwards.
struct DownloadState {
    int PacketSize = BlockPacketSize;
    int KbPerPacket = 1; // the progress counts in these units
    int TotalBytes = 0;
    int PacketCount = 0;
    QByteArray DownloadBuffer;
    std::atomic<int> PacketsSent{0};
    std::atomic<int> CancelFlag{0}; // -1: stop (the user's cancel, or a sender error)
    // Plain slices of PacketSize bytes (an emulated language's download):
    // no framing, no acks, ceil(size / PacketSize) of them.
    bool RawSlices = false;

    // Takes the bytes to send and counts the packets the thread sender makes.
    void Fill(const QByteArray &bytes, int packetSize = BlockPacketSize);
    // Takes the bytes to send in plain slices.
    void FillSlices(const QByteArray &bytes, int sliceSize);
    bool Cancelled() const { return CancelFlag.load() != 0; }
};

// The printer's remaining capacity as last read by a capacity query; 0 until
// a printer answered one. A transfer larger than this is refused.
extern std::atomic<int> FreeSpace;
