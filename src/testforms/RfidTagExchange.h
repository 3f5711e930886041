#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// The RFID unit's exchanges, without widgets. Every exchange opens the port
// of the selected link (CmdOpenPort, which shows its own box on failure),
// drops what is pending, talks, and ends with CmdClosePort. Waits go through
// the clock and keep the window painting.

inline constexpr int RfidMaxBytes = 12;

enum class RfidOperation { Read, Write, WriteAndRead };

// What a tag reply means.
enum class RfidVerdict {
    Failed,       // the unit says it failed
    Succeeded,    // written (and, when read back, the data match)
    StillWorking, // sent, but no final word from the unit yet
    Data,         // a read brought the tag's data
};
// writtenHex: the hex text written (compared with what a write-and-read brings back).
RfidVerdict ClassifyRfidReply(RfidOperation operation, const QByteArray &reply, const QString &writtenHex);

// What the user is told after an exchange.
struct RfidOutcome {
    enum class Box { None, Information, Error };
    Box Kind = Box::None;
    QString TextKey;   // a Lang000100xx text
    bool ShowsData = false;
    QString Data;      // the reply's non-zero bytes, shown in the read box
};

// The setval frames of an operation on "rfid_wr", with the read length and
// the hex data: the CPCL model writes a write-and-read as a write and a read.
QList<QByteArray> RfidTagFrames(RfidOperation operation, int readLength, const QString &hex, bool cpclModel);

// One tag operation from the common start to the close.
RfidOutcome RunRfidTagOperation(RfidOperation operation, int readLength, const QString &hex, bool cpclModel);

// Power, RSSI level and (CPCL model) version, read with getval; false when
// the port did not open.
struct RfidParameters {
    QString Power;
    QString Rssi;
    QString Version;
};
bool ReadRfidParameters(bool cpclModel, RfidParameters &parameters);
// setval of "rfid_power_level" or "rfid_rssi_level".
RfidOutcome WriteRfidParameter(const QString &name, const QString &value);
RfidOutcome CalibrateRfid();

// The text as a whole number within the range; false for any other text.
bool IsNumberInRange(const QString &text, int minimum, int maximum);
// An even number of hex digits, at least two.
bool IsWritableHex(const QString &text);
