/*
 * Checks the pure helpers behind the Ral2 Wi-Fi scan and the model lists, with no printer or
 * dialog. ScannedSsid parses one answer line, ScannedSsids applies it to the received bytes line
 * by line, and MergeScannedSsids builds the list shown after a scan around the SSID the user
 * typed. The last test checks each comma-wrapped model list by its member count and by the set
 * relations between lists that the dialog's rows rely on.
 */
#include "Ral2HotspotScan.h"
#include "Ral2ModelLists.h"

#include <QSet>
#include <gtest/gtest.h>

// The cases show that a line yields an SSID only when it starts with the SSID tag, that SSID and
// the AUTH value are not empty, and an RSSI tag follows. A trailing carriage return is dropped and
// UTF-8 bytes decode.
TEST(Ral2HotspotScan, TheSsidOfAnAnswerLine)
{
    const struct {
        const char *line;
        std::optional<QString> ssid;
    } cases[] = {
        {"[SSID]:Office [AUTH]:WPA2 [RSSI]:-40", "Office"},
        {"[SSID]:Office [AUTH]:WPA2 [RSSI]:-40\r", "Office"},
        {"[SSID]:Guest net [AUTH]:OPEN [RSSI]:", "Guest net"},
        {"[SSID]:\xE5\x8A\x9E\xE5\x85\xAC [AUTH]:WPA2 [RSSI]:-55", QString::fromUtf8("办公")},
        {"[SSID]: [AUTH]:WPA2 [RSSI]:-40", std::nullopt},
        {"[SSID]:Office [AUTH]: [RSSI]:-40", std::nullopt},
        {"[SSID]:Office [RSSI]:-40", std::nullopt},
        {"[SSID]:Office [AUTH]:WPA2", std::nullopt},
        {" [AUTH]:WPA2 [SSID]:Office [RSSI]:-40", std::nullopt},
        {"Office WPA2 -40", std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ScannedSsid(QString::fromUtf8(c.line)), c.ssid) << c.line;
}

TEST(Ral2HotspotScan, TheSsidsOfTheBytesReceived)
{
    // Blank lines and the noise line are skipped, and the last line needs no line end.
    const QByteArray received = "[SSID]:Office [AUTH]:WPA2 [RSSI]:-40\r\n\r\n\n"
                                "[SSID]:caf\xC3\xA9 [AUTH]:WPA [RSSI]:-70\r\n"
                                "noise\n"
                                "[SSID]:Attic [AUTH]:WPA2 [RSSI]:-80";
    EXPECT_EQ(ScannedSsids(received), (QStringList{"Office", QString::fromUtf8("café"), "Attic"}));
    // Noise alone gives an empty list, but bytes with no line at all give no value, so "nothing
    // received" stays apart from "nothing found".
    EXPECT_EQ(ScannedSsids("noise\r\n"), QStringList());
    EXPECT_EQ(ScannedSsids("\n\n\n\n\n\n"), std::nullopt);
}

TEST(Ral2HotspotScan, TheListAfterAScanKeepsTheTypedSsidSelected)
{
    const struct {
        QStringList found;
        QString typed;
        QStringList items;
        int selected;
    } cases[] = {
        {{"Office", "attic", "Basement"}, "Typed", {"attic", "Basement", "Office", "Typed"}, 3},
        {{"Office", "Attic", "Office"}, "Office", {"Attic", "Office"}, 1},
        {{"Office"}, "", {"Office"}, -1},
        {{}, "Typed", {"Typed"}, 0},
    };
    for (const auto &c : cases) {
        const ScannedSsidList list = MergeScannedSsids(c.found, c.typed);
        EXPECT_EQ(list.items, c.items) << c.typed.toStdString();
        EXPECT_EQ(list.selected, c.selected) << c.typed.toStdString();
    }
}

namespace {
// Skipping empty parts means the leading and trailing commas add no member, and a name listed
// twice counts once.
QSet<QString> members(const char *list)
{
    QSet<QString> names;
    for (const QString &name : QString(list).split(',', Qt::SkipEmptyParts))
        names.insert(name);
    return names;
}
} // namespace

TEST(Ral2ModelLists, TheListsHaveTheirSizesAndRelations)
{
    const Ral2ModelListsData &L = Ral2ModelLists;
    const struct {
        const char *list;
        int size;
    } sizes[] = {
        {L.NoDrainModels, 4}, {L.Density0To3Models, 14}, {L.LanguageRowModels, 1}, {L.Density0To15Models, 3},
        {L.Speed2To6Models, 4}, {L.Speed3To6Models, 1}, {L.Speed3To8Models, 1}, {L.Speed2To5Models, 2},
        {L.NoSpeedRowModels, 14}, {L.CommandSetRowModels, 13}, {L.NoAntiStickRowModels, 18},
        {L.ReprintRowModels, 1}, {L.HeatFineTuneRowModels, 1}, {L.WifiModels, 5}, {L.HotspotScanModels, 2},
        {L.EthernetModels, 11}, {L.EthernetMacModels, 6}, {L.PageHeight300Models, 5}, {L.TwoPaperTypeModels, 5},
        {L.AntiStickAlwaysModels, 3}, {L.BluetoothCodePageModels, 2}, {L.BluetoothModels, 3},
        {L.BluetoothShownModels, 2}, {L.NoCodePageModels, 5}, {L.SpeedFrom2Models, 31}, {L.SpeedFrom3Models, 4},
        {L.SpeedUpTo6Models, 26}, {L.SpeedUpTo5Models, 10}, {L.SpeedUpTo4Models, 5},
    };
    for (const auto &s : sizes) {
        EXPECT_EQ(members(s.list).size(), s.size) << s.list;
        // The wrapping commas let a whole name be matched together with its commas.
        EXPECT_TRUE(QString(s.list).startsWith(',') && QString(s.list).endsWith(',')) << s.list;
    }
    // Command-set rows belong exactly to the no-speed-row models outside the language-row list,
    // and the anti-stick row is missing exactly for the no-drain and no-speed-row models.
    EXPECT_EQ(members(L.CommandSetRowModels), members(L.NoSpeedRowModels) - members(L.LanguageRowModels));
    EXPECT_EQ(members(L.NoAntiStickRowModels), members(L.NoDrainModels) + members(L.NoSpeedRowModels));
    EXPECT_TRUE(members(L.NoSpeedRowModels).contains(members(L.LanguageRowModels)));
}
