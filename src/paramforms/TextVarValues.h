#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

// The values of the text-variable dialogs as the printers speak them, without
// widgets: word tables, addresses, names, code pages, command sets, lengths
// and the DPL tear-off line. The Ethernet dialog shares them.

// The words of one printer variable, in the order of its control's items.
// A word the table lacks reads as unknownIndex.
struct WordTable {
    QStringList words;
    int unknownIndex = 0;

    int IndexOf(const QString &word) const;
    // The word of an item; empty for no item or one past the table.
    QString WordAt(int index) const;
};

namespace TextVarWords {
extern const WordTable MediaSensor;    // gap, black mark, continuous
extern const WordTable PrintMode;      // tear, peel, cutter
extern const WordTable Dhcp;           // on, off
extern const WordTable OffOn;          // off, on: reprint, ribbon
extern const WordTable PlatenOffOn;    // off, on; anything but "off" is on
extern const WordTable SensorSelect;   // reflective, transmissive; anything else transmissive
extern const WordTable PowerUpTwo;     // none, calibation ("calibation" as the printers spell it)
extern const WordTable PowerUpThree;   // none, calibation, learn
extern const WordTable PlatenThree;    // off, on, learn
} // namespace TextVarWords

// Name=value pairs of a combo whose printer value is not its caption: the
// head types (written as a code, answered as a name) and the ZPL control
// prefixes (two raw characters).
struct HeadTypeEntry {
    const char *code;   // written
    const char *answer; // read
};
inline constexpr HeadTypeEntry HeadTypes[] = {{"85", "S_U108_7746"}, {"1", "KYOCERA"}, {"4", "ROHM_KD"}};
inline constexpr const char *ControlPrefixes[] = {"\r\n", "\n\r"};
// The item of a head-type answer or control prefix; none when unknown.
std::optional<int> HeadTypeIndexOf(const QString &answer);
std::optional<int> ControlPrefixIndexOf(const QString &answer);

// A Bluetooth name as the printer answers it, with "-" and four characters
// appended: shown without them when the name has at least 6 characters and
// the fifth from the end is "-".
QString BluetoothNameShown(const QString &answer);

// "192.168.0.33" into its first four parts; nothing for an answer of 6
// characters or fewer. The same for a MAC address at ":" (six parts).
QStringList SplitAddressAnswer(const QString &answer);
QStringList SplitMacAnswer(const QString &answer);
// The four octets each followed by "." ("192.168.0.33."); none unless all
// four are numbers from 0 to 255, so an address with a blank octet is left
// out and never goes out with a 0 in its place.
std::optional<QString> AddressValue(const QStringList &octets);

// The code page a caption names: the text in its trailing parentheses
// ("Latin 2 (Cyrillic II/Slavic)(852)" gives "852").
QString CodePageOfCaption(const QString &caption);

// The command set: the word a printer answers to "ppl" as the item to
// select ("tsc" is shown as "tspl", unless the printer keeps it), and the
// word to send for an item (the item "tspl" goes as "tsc"; the rest lower-cased).
QString CommandSetShown(const QString &answer, bool keepTsc);
QString CommandSetToSend(const QString &item);

// Text that is a whole number: an optional "-" and at least one digit
// ("-" and "1-2" are not).
std::optional<int> WholeNumber(const QString &text);
// The number of a text held to lo..hi, as text.
QString ClampedNumber(int value, int lo, int hi);

// Lengths of the Vesk2 model between millimetres and printer dots by the
// resolution answer ("300": 11.8 dots per mm, "600": 23.6, else 8). Empty
// stays empty; a text that is no number gives nothing.
std::optional<QString> MillimetresToDots(const QString &mm, const QString &resolution);
std::optional<QString> DotsToMillimetres(const QString &dots, const QString &resolution);

// The DPL tear-off line: the control byte of the printer's "control_codes"
// answer (02 for "standard", 7E for "alternate" and "alternate-2", else 00),
// "KcPJ", the signed value held to -240..240 (a "+" before zero and
// positive values), CR LF.
inline constexpr int DplTearOffLimit = 240;
char DplControlByte(const QString &controlCodes);
QByteArray DplTearOffLine(const QString &controlCodes, int dots);
