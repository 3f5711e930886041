#pragma once

#include <QByteArray>

#include <functional>

// Sends a firmware package (FirmwarePackage.h) to a printer one step at a
// time: each step writes one header or one piece of up to 1024 payload bytes,
// and the next step is due one tick (10 ms) later. A header is answered by one
// status byte, read after 100 ms; payload pieces get no answer. After the last
// record the printer's final status byte is polled: up to 101 reads, one
// second apart. The caller's driver waits between steps, so a window can keep
// painting (the package dialog) or a worker thread can sleep (the batch
// update).

// The link a package goes over.
class PackageLink {
public:
    virtual ~PackageLink() = default;
    // 0 when every byte has left.
    virtual int Write(const char *bytes, int length) = 0;
    // The status byte after a header; count 0 when none came.
    virtual int ReadHeaderStatus(char &status, int &count) = 0;
    // One read of the final status byte; count 0 when none came.
    virtual int ReadFinalStatus(char &status, int &count) = 0;
};

enum class PackageStepKind { Next, Succeeded, Failed, Stopped };

enum class PackageFailure {
    None,
    WriteFailed,  // Result holds the link's result
    NoStatus,     // no status byte came (after a header, or in 101 final reads)
    HeaderStatus, // Status holds the byte answered after a header
    FinalStatus,  // Status holds the final byte
    Damaged,      // a header or payload lies past the end of the package
};

struct PackageStep {
    PackageStepKind Kind = PackageStepKind::Next;
    int NextDelayMs = 0; // for Next: when the next step is due
    PackageFailure Failure = PackageFailure::None;
    int Status = 0;
    int Result = 0;
};

class PackageSender {
public:
    static constexpr int TickMs = 10;
    static constexpr int HeaderStatusWaitMs = 100;
    static constexpr int FinalStatusReads = 101;
    static constexpr int FinalStatusPauseMs = 1000;

    // wait: how the 100 ms before a header's status are spent.
    PackageSender(const QByteArray &package, PackageLink &link, std::function<void(int ms)> wait);

    PackageStep Step();

    qint64 PiecesSent() const { return piecesSent_; }               // headers and payload pieces
    qint64 PayloadPiecesSent() const { return payloadPiecesSent_; } // payload pieces only
    bool PollingFinalStatus() const { return finalReads_ > 0; }      // everything is sent

private:
    PackageStep sendHeader();
    PackageStep sendPiece();
    PackageStep readFinalStatus();

    QByteArray package_;
    PackageLink &link_;
    std::function<void(int)> wait_;
    qint64 position_ = 0;
    qint64 payloadEnd_ = 0;
    bool headerNext_ = true;
    qint64 piecesSent_ = 0;
    qint64 payloadPiecesSent_ = 0;
    int finalReads_ = 0;
};

// Steps the sender until it succeeds, fails or stopRequested() holds,
// waiting one tick before the first step and each step's delay before the
// next with wait; afterStep runs after every step.
// Gives the last step (kind Stopped when stopped).
PackageStep RunPackageSender(PackageSender &sender, const std::function<void(int ms)> &wait,
                             const std::function<bool()> &stopRequested, const std::function<void()> &afterStep);

// The link of the global TSPL printer object: the header status by a read
// retried five times 150 ms apart, the final status by single reads.
class GlobalTsplPackageLink : public PackageLink {
public:
    int Write(const char *bytes, int length) override;
    int ReadHeaderStatus(char &status, int &count) override;
    int ReadFinalStatus(char &status, int &count) override;
};
