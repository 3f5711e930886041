/*
 * Turns console text into bytes. Placeholders become the codes of a DPL control-code set, hex
 * pages are split into tokens and parsed all or nothing, and pages convert between text and hex
 * through the ANSI code page. No function here touches widgets or a printer; each depends only on
 * its arguments and the tables.
 */
#include "CommandConsole.h"

#include "CodePage.h"
#include "TextRoutines.h"

#include <QRegularExpression>

#include <algorithm>

// The order of entries matters: the dialog's set buttons index this array by position, and each
// Codes array follows the order of ControlCodeButton.
const std::array<ControlCodeSet, 3> ControlCodeSets = {{
    {"standard", {'\x01', '\x02', '\x0D', '\x1B', '^'}, 'S'},
    {"alternate", {'^', '~', '\x0D', '\x1B', '@'}, '1'},
    {"alternate-2", {'^', '~', '|', '\x1B', '@'}, '2'},
}};

namespace {
// The letters between the STX and the set byte of the set-change command.
const QByteArray SetChangeLetters = "KcCC";

char codeOf(const ControlCodeSet &set, ControlCodeButton button)
{
    return set.Codes[static_cast<std::size_t>(button)];
}

QString hexOf(char byte)
{
    // Always two upper-case digits; for example, byte 0x0D gives "0D". The unsigned cast keeps
    // bytes above 0x7F from turning negative.
    return QString("%1").arg(static_cast<unsigned char>(byte), 2, 16, QChar('0')).toUpper();
}

// Blanks, tabs, CR, LF and commas between hex tokens; empty tokens dropped.
QStringList hexTokens(const QString &text)
{
    static const QRegularExpression separators("[ \\t\\r\\n,]+");
    // SkipEmptyParts drops the empty tokens that leading, trailing or doubled separators would
    // otherwise produce.
    return text.split(separators, Qt::SkipEmptyParts);
}

bool isHexDigit(QChar c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}
} // namespace

const ControlCodeSet *FindControlCodeSet(const QString &name)
{
    for (const ControlCodeSet &set : ControlCodeSets)
        if (name == QLatin1String(set.Name))
            return &set;
    return nullptr;
}

QString GetCode(const ControlCodeSet &set, ControlCodeButton button)
{
    return hexOf(codeOf(set, button));
}

QString ReplaceConrolCode(const QString &text, const ControlCodeSet &set)
{
    QString replaced = text;
    for (int i = 0; i < ControlCodeButtonCount; ++i)
        replaced.replace(QLatin1String(ControlCodePlaceholders[i]),
                         QString(QChar(static_cast<unsigned char>(set.Codes[static_cast<std::size_t>(i)]))));
    return replaced;
}

SendByteArray CreateSendByteArray(const QString &hexText, const ControlCodeSet *dplSet)
{
    QString text = hexText;
    // Removed anywhere, even inside a token, so "10x5" becomes "15". An upper-case "0X" is left in
    // place and spoils its token.
    text.remove("0x");
    if (dplSet != nullptr)
        for (int i = 0; i < ControlCodeButtonCount; ++i)
            // Blanks around the digits keep a placeholder from joining its neighbours.
            text.replace(QLatin1String(ControlCodePlaceholders[i]),
                         " " + GetCode(*dplSet, static_cast<ControlCodeButton>(i)) + " ");
    SendByteArray parsed;
    const QStringList tokens = hexTokens(text);
    for (int i = 0; i < tokens.size(); ++i) {
        const QString &token = tokens.at(i);
        // Tokens are never empty here, so a valid one has one or two digits. "A" gives 0x0A and
        // "1B" gives 0x1B, while "123" and "4G" fail.
        const bool valid = token.size() <= 2 && std::all_of(token.begin(), token.end(), isHexDigit);
        if (!valid) {
            parsed.Bytes.clear();
            parsed.Ok = false;
            // The index counts tokens after "0x" removal and placeholder expansion. For "1B 4G",
            // BadIndex is 1 and BadToken is "4G".
            parsed.BadIndex = i;
            parsed.BadToken = token;
            return parsed;
        }
        parsed.Bytes.append(static_cast<char>(token.toInt(nullptr, 16)));
    }
    return parsed;
}

QString CommandErrorText(const SendByteArray &parsed)
{
    return "Command Error!" + QString::number(parsed.BadIndex) + "|" + parsed.BadToken;
}

QString PageTextToHex(const QString &text)
{
    QString hex;
    AnsiToHexSpaced(text, hex);
    return hex;
}

QString PageHexToText(const QString &hex)
{
    QByteArray bytes;
    for (const QString &token : hexTokens(hex))
        bytes.append(static_cast<char>(HexTextToInt(token) & 0xFF));
    return FromAnsi(bytes);
}

QByteArray SetChangeCommand(const ControlCodeSet *current, const ControlCodeSet &chosen)
{
    // The printer reads the change command under the set currently in force, so the command starts
    // with that set's STX.
    const char stx = current == nullptr ? '\0' : codeOf(*current, ControlCodeButton::Stx);
    return QByteArray(1, stx) + SetChangeLetters + QByteArray(1, chosen.SetChangeByte);
}

QString FitLoopInterval(const QString &text)
{
    const int interval = text.trimmed().toInt();
    // toInt returns 0 for empty or non-numeric text, so that text also becomes "100".
    return interval < MinLoopIntervalMs ? QString::number(MinLoopIntervalMs) : QString::number(interval);
}

QString FitReadLength(const QString &text)
{
    const int length = text.trimmed().toInt();
    if (length > MaxReadLength)
        return QString::number(MaxReadLength);
    // For example, "300" gives "256", and "abc" or "0" gives "1".
    return length <= 0 ? "1" : QString::number(length);
}

QString ReceivedAsHex(const QByteArray &bytes)
{
    QString hex;
    BytesToHexSpaced(bytes, hex);
    return hex;
}
