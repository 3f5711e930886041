#pragma once

#include <QByteArray>
#include <QString>

#include <array>

// The raw command console's byte work, without widgets or printer: the DPL
// control-code sets, the placeholders that stand for their codes, the hex
// parser of the send buffer and the conversion of a page between text and hex.

// The five control-code buttons, in their order on the form.
enum class ControlCodeButton { Soh, Stx, Cr, Esc, CountBy };
inline constexpr int ControlCodeButtonCount = 5;

// The placeholder each button inserts in text mode (also its caption).
inline constexpr std::array<const char *, ControlCodeButtonCount> ControlCodePlaceholders = {
    "<SOH>", "<STX>", "<CR>", "<ESC>", "<Count By>"};

// One control-code set of a DPL printer.
struct ControlCodeSet {
    const char *Name; // the printer's answer to getval "control_codes"
    std::array<char, ControlCodeButtonCount> Codes; // one byte per button
    char SetChangeByte; // the last byte of the command that chooses this set
};

// "standard", "alternate" and "alternate-2".
extern const std::array<ControlCodeSet, 3> ControlCodeSets;

// The set of a "control_codes" answer; nullptr for an answer no set has.
const ControlCodeSet *FindControlCodeSet(const QString &name);

// The code of a button as hex text ("5E").
QString GetCode(const ControlCodeSet &set, ControlCodeButton button);

// Text mode: every placeholder replaced by its code's character.
QString ReplaceConrolCode(const QString &text, const ControlCodeSet &set);

// The bytes of a hex page, or the token that spoiled it.
struct SendByteArray {
    QByteArray Bytes;
    bool Ok = true;
    int BadIndex = -1; // of the bad token among the tokens, counting from 0
    QString BadToken;
};

// Hex mode: "0x" removed; blanks, tabs, CR, LF and commas separate tokens;
// for a DPL printer (dplSet not null) each placeholder stands for its code's
// hex digits. Every token must be one or two hex digits; the first that is
// not spoils the whole page, so nothing half-parsed is ever sent.
SendByteArray CreateSendByteArray(const QString &hexText, const ControlCodeSet *dplSet);
// The box for a spoiled page: "Command Error!", the index, "|" and the token.
QString CommandErrorText(const SendByteArray &parsed);

// A page switched to hex: its ANSI bytes as two hex digits and a blank each.
QString PageTextToHex(const QString &text);
// A page switched to text: each token (separated as in CreateSendByteArray)
// one byte of its hex value, where characters that are no hex digits count
// as 0, the bytes read as ANSI text. Empty tokens add nothing.
QString PageHexToText(const QString &hex);

// The six bytes that change the printer's set: the STX of the set in force
// (00 when none is known), "KcCC" and the chosen set's byte.
QByteArray SetChangeCommand(const ControlCodeSet *current, const ControlCodeSet &chosen);

// The number boxes as they stand after the user leaves them.
inline constexpr int MinLoopIntervalMs = 100;
inline constexpr int MaxReadLength = 256;
QString FitLoopInterval(const QString &text); // empty or below 100: "100"
QString FitReadLength(const QString &text);   // above 256: "256"; empty, 0 or less: "1"

// Received bytes as they are appended to the read box: "1B " each.
QString ReceivedAsHex(const QByteArray &bytes);
