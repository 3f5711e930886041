#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

// The over-the-air firmware update. The image travels in packets of the size
// the printer names (getval "pack_length"): each packet is the text-channel
// frame of do "ota", the data's offset in the image, its length and its
// CRC-32 (each 32-bit little-endian), then the data. The printer answers
// every packet with 8 bytes: 1B 1C 26, four bytes, and a status (0 accepted).

inline constexpr int OtaFrameSize = 17;        // ESC FS "& V1 do "ota"" CR LF
inline constexpr int OtaPacketHeaderSize = 29; // the frame, offset, length, CRC
inline constexpr int OtaReplySize = 8;
inline constexpr int OtaUnitSize = 1024; // the unit of the progress text

// The largest image the packets' 32-bit offsets reach: an image of 4 GiB or
// more would wrap them and overwrite what the printer took first.
inline constexpr qint64 OtaMaxImageBytes = 0xFFFFFFFF;

// The packet of the image's data from offset: packetSize bytes, or what is
// left of the image when that is less.
QByteArray BuildOtaPacket(const QByteArray &image, qint64 offset, int packetSize);

enum class OtaReplyVerdict { Accepted, WrongLength, Refused, WrongMagic };
// The first failure wins: not 8 bytes, a status other than 0, a wrong start.
OtaReplyVerdict CheckOtaReply(const QByteArray &reply);

// The packet size in the answer to pack_length: exactly 4 bytes, a signed
// little-endian number above 0. Anything else leaves the update nothing to
// count packets by.
std::optional<int> OtaPacketSize(const QByteArray &answer, int count);

// Whole units of `unit` bytes, the last one possibly partial.
qint64 CeilDiv(qint64 size, qint64 unit);

// How the printer is put into update mode (the first case that fits).
enum class OtaModeEntry {
    WifiEnterOta,    // the WiFi module of a model that takes do "wifi_enter_ota"
    EnterOta,        // do "enter_ota", then reconnect while the printer restarts
    UpdateModeBytes, // 1D 75 55 AA, then a wait
    None,            // the model needs no command
};
// mode 1 updates the WiFi module; binType1 is the model's FTNNo_Dfu_Head_BinType1.
OtaModeEntry ChooseOtaModeEntry(const QString &baseModel, int mode, bool binType1);
// The wait after the update-mode bytes: 5 s, or 10 s for the slow models.
int OtaModeBytesWaitMs(const QString &baseModel);

enum class OtaFailure {
    None,
    OpenPort,    // the first open; Code holds its result
    EnterMode,   // update mode could not be entered or the port not reopened after it
    PacketSize,  // no usable pack_length answer
    Reopen,      // the open for the packets
    WriteFailed, // Code holds the write's result
    BadReply,    // Verdict says what was wrong
    Stopped,     // the user stopped it during a wait
};

struct OtaOutcome {
    OtaFailure Failure = OtaFailure::None;
    int Code = 0;
    OtaReplyVerdict Verdict = OtaReplyVerdict::Accepted;
    bool Ok() const { return Failure == OtaFailure::None; }
};

// One update over the global TSPL printer object (and the command channel
// for the update-mode command and the packet size). Waits go through the
// wait the caller gives, so a window keeps painting; stopRequested is asked
// after each long wait of the start and before each packet.
class OtaUpdater {
public:
    static constexpr int TickMs = 10;
    static constexpr int ReplyWaitMs = 10;
    static constexpr int ReconnectPauseMs = 1000;
    static constexpr int ReconnectLimitMs = 15000;
    static constexpr int ModeBytesWaitMs = 5000;
    static constexpr int LongModeBytesWaitMs = 10000;
    static constexpr int ReplyTries = 5;
    static constexpr int ReplyTryPauseMs = 150;
    static constexpr int LastReplyPasses = 30;
    static constexpr int LastReplyPassPauseMs = 500;

    OtaUpdater(const QByteArray &image, const QString &portString, OtaModeEntry entry, int modeBytesWaitMs,
               std::function<void(int ms)> wait, std::function<bool()> stopRequested);

    // Opens the port (only 0 counts), enters update mode, asks the packet
    // size and opens the port for the packets. An empty image is refused by
    // the caller before this.
    OtaOutcome Start();

    // One packet and its reply. Done is set after the last packet was
    // accepted; the port is then closed.
    OtaOutcome SendPacket();
    // Every packet, one per tick, afterPacket after each; Stopped (the port
    // left to the caller) when a stop is asked for before a packet.
    OtaOutcome SendAll(const std::function<void()> &afterPacket);
    bool Done() const { return packetIndex_ >= packetCount_; }

    int PacketSize() const { return packetSize_; }
    qint64 PacketIndex() const { return packetIndex_; }
    qint64 PacketCount() const { return packetCount_; }
    qint64 ImageUnits() const { return CeilDiv(image_.size(), OtaUnitSize); }
    qint64 UnitsSent() const { return unitsSent_; }

private:
    OtaOutcome enterUpdateMode();
    OtaOutcome reconnectAfterRestart();
    QByteArray readReply(bool last);
    bool stopped() const { return stopRequested_ && stopRequested_(); }

    QByteArray image_;
    QString port_;
    OtaModeEntry entry_;
    int modeBytesWaitMs_;
    std::function<void(int)> wait_;
    std::function<bool()> stopRequested_;
    int packetSize_ = 0;
    qint64 packetIndex_ = 0;
    qint64 packetCount_ = 0;
    qint64 offset_ = 0;
    qint64 unitsSent_ = 0;
};
