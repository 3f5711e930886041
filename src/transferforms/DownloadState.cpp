/*
 * Prepares a DownloadState before the sender starts: Fill stores the bytes, counts packets and
 * clears progress and cancel; FillSlices reuses Fill, then recounts as plain slices.
 */
#include "DownloadState.h"

std::atomic<int> FreeSpace{0};

void DownloadState::Fill(const QByteArray &bytes, int packetSize)
{
    DownloadBuffer = bytes;
    PacketSize = packetSize;
    // Whole kilobytes, truncated: 2048 gives 2.
    KbPerPacket = packetSize / 1024;
    TotalBytes = static_cast<int>(bytes.size());
    PacketCount = ThreadPacketCount(TotalBytes, packetSize);
    PacketsSent = 0;
    CancelFlag = 0;
    RawSlices = false;
}

void DownloadState::FillSlices(const QByteArray &bytes, int sliceSize)
{
    Fill(bytes, sliceSize);
    PacketCount = TimerPacketCount(TotalBytes, sliceSize);
    RawSlices = true;
}
