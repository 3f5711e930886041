/*
 * Runs and parses the Ral2 Wi-Fi hotspot scan. RunHotspotScan does the port exchange and returns
 * the raw bytes. ScannedSsids splits those bytes into lines, and ScannedSsid takes the SSID out of
 * each line. MergeScannedSsids builds the final combo list together with the typed SSID. The
 * dialog calls them in that order.
 */
#include "Ral2HotspotScan.h"

#include "Clock.h"
#include "DevNewPrt.h"
#include "PrinterCmd.h"
#include "Waits.h"

#include <algorithm>

namespace {
constexpr int AnswerWaitMs = 3000;
constexpr int PollStepMs = 10;
constexpr int PollLimitMs = 6000;
constexpr int ReadSize = 2048;

const QString SsidMark = "[SSID]:";
const QString AuthMark = " [AUTH]:";
const QString RssiMark = " [RSSI]:";

// The text between the end of one mark and the start of the next, both present in this order.
std::optional<QString> between(const QString &line, const QString &first, const QString &second)
{
    // Example: "[SSID]:home [AUTH]:wpa2 [RSSI]:-40" gives start 0, from 7, end 11, so the result
    // is "home".
    const qsizetype start = line.indexOf(first);
    if (start < 0)
        return std::nullopt;
    const qsizetype from = start + first.size();
    // Searching from the end of the first mark means a second mark found earlier in the line
    // cannot match.
    const qsizetype end = line.indexOf(second, from);
    if (end < 0)
        return std::nullopt;
    return line.mid(from, end - from);
}

QByteArray readOnce(TDevNewPrt &port)
{
    // The buffer holds 2048 zero bytes. The count is clamped to 0..2048, so a negative or
    // too-large count cannot cut outside the buffer.
    QByteArray buffer(ReadSize, '\0');
    int count = 0;
    port.PortObject()->ReadEOF(buffer.data(), 0, ReadSize, 0, 0, count);
    return buffer.left(std::clamp(count, 0, ReadSize));
}
} // namespace

std::optional<QString> ScannedSsid(const QString &line)
{
    const std::optional<QString> ssid = between(line, SsidMark, AuthMark);
    const std::optional<QString> auth = between(line, AuthMark, RssiMark);
    if (!ssid || !auth || ssid->isEmpty() || auth->isEmpty())
        return std::nullopt;
    return ssid;
}

std::optional<QStringList> ScannedSsids(const QByteArray &received)
{
    // Empty lines are dropped. A line that ends in CR keeps it after the RSSI value, which does
    // not affect the SSID.
    const QStringList lines = QString::fromUtf8(received).split('\n', Qt::SkipEmptyParts);
    // None only when no non-empty line exists. Lines without a valid SSID give an empty list
    // instead.
    if (lines.isEmpty())
        return std::nullopt;
    QStringList ssids;
    for (const QString &line : lines)
        if (const std::optional<QString> ssid = ScannedSsid(line))
            ssids.append(*ssid);
    return ssids;
}

ScannedSsidList MergeScannedSsids(const QStringList &ssids, const QString &typed)
{
    // The typed text is added before duplicates are removed, so a typed SSID that was also scanned
    // appears once. Example: {"b","A"} with typed "b" becomes {"A","b"}, with 1 selected.
    // Duplicate removal is case-sensitive, so "Home" and "home" both stay.
    QStringList items = ssids;
    if (!typed.isEmpty())
        items.append(typed);
    items.removeDuplicates();
    std::sort(items.begin(), items.end(),
              [](const QString &a, const QString &b) { return QString::compare(a, b, Qt::CaseInsensitive) < 0; });
    return {items, typed.isEmpty() ? -1 : static_cast<int>(items.indexOf(typed))};
}

std::optional<QByteArray> RunHotspotScan(TDevNewPrt &port)
{
    // Remembered so the port is closed afterwards only when this scan opened it.
    const bool wasOpen = port.OpenState != 0;
    if (port.OpenPortShowError() == 0 || port.PortObject() == nullptr)
        return std::nullopt;
    // Drops stale input so the answer is not mixed with earlier bytes.
    port.DrainInput();
    port.DoCommand(false, PrinterCMD::WifiScan);
    WaitWithMessages(AnswerWaitMs);
    QByteArray received = readOnce(port);
    const quint32 pollStart = CurrentClock().tickCount();
    // Polling stops at the first non-empty read or after 6000 ms, on top of the first 3000 ms
    // wait.
    while (received.isEmpty() && TickDiff(pollStart, CurrentClock().tickCount()) <= PollLimitMs) {
        WaitWithMessages(PollStepMs);
        received = readOnce(port);
    }
    if (!wasOpen)
        port.ClosePort();
    // Once the port opened, the bytes are returned even when empty; the caller applies the minimum
    // size.
    return received;
}
