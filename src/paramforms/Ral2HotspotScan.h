#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

class TDevNewPrt;

// The Wi-Fi hotspot scan of the Ral2 dialog: the printer answers do
// "wifi_scan" with one line per hotspot,
//   [SSID]:<ssid> [AUTH]:<authentication> [RSSI]:<strength>
// and the dialog offers the SSIDs in its SSID list.

// The SSID of one answer line: the text between "[SSID]:" and " [AUTH]:";
// none unless both it and the authentication (up to " [RSSI]:") are non-empty.
std::optional<QString> ScannedSsid(const QString &line);
// The SSIDs of the bytes received: UTF-8, one line per LF, empty lines
// dropped; none when no line is left.
std::optional<QStringList> ScannedSsids(const QByteArray &received);

// The SSID list after a scan: the SSIDs found, sorted without case and
// without repeats, plus the text the user had typed, which stays selected.
struct ScannedSsidList {
    QStringList items;
    int selected = -1;
};
ScannedSsidList MergeScannedSsids(const QStringList &ssids, const QString &typed);

// The exchange over the printer-port object: open (its box on failure, and
// none comes back), drop pending input, do "wifi_scan", wait 3000 ms, read;
// when nothing came, read again every 10 ms until bytes come or 6000 ms have
// passed. The port is closed again when the scan opened it. The bytes
// received, or none when the port did not open. Waits handle events.
std::optional<QByteArray> RunHotspotScan(TDevNewPrt &port);

// Answers of 5 bytes or fewer are no list.
inline constexpr int ScanMinimumBytes = 6;
