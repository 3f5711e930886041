/*
 * Tests key packets: a getkey or setkey text frame followed by binary fields for the key class,
 * the key id, the length and any value. The packets go to the FamilyPrinter emulator, and the
 * tests check their exact bytes and the class in every packet. They also check each reader's count
 * on success, on silence, on a failed open and on a dropped connection, plus the hex rendering.
 * The last test checks that secret values never appear in debug log files.
 */
#include "CommandChannel.h"
#include "DebugLog.h"
#include "FamilyPrinter.h"
#include "HiddenModes.h"
#include "KeyPackets.h"
#include "PrinterCmd.h"
#include "ScriptedBoxResponder.h"

#include <QDirIterator>
#include <functional>
#include <gtest/gtest.h>

namespace {
const std::string GetKey = Prefix + "getkey\r\n";
const std::string SetKey = Prefix + "setkey\r\n";

// Each int is cut to a char, so values from 0x80 to 0xFF give the single bytes wanted.
std::string tail(std::initializer_list<int> bytes)
{
    std::string text;
    for (int byte : bytes)
        text += static_cast<char>(byte);
    return text;
}
} // namespace

TEST(KeyPackets, PacketsLeaveAsExactBytes)
{
    FamilyPrinter link;
    const int keyClass = DebugModes.KeyClassDefault;
    quint8 byte = 0;
    // After the frame come the class, the key id low byte first, a length byte and the value.
    // CodePage 850 becomes 0x52 0x03, low first; -8 as a word becomes 0xF8 0xFF. Text is
    // zero-padded or cut to its length.
    const struct {
        const char *what;
        std::function<void()> send;
        std::string bytes;
    } cases[] = {
        {"getkey byte", [&] { CmdGetKeyByte(keyClass, KeyId::PaperType, byte); },
         "\x1B\x1C\x26\x20\x56\x31\x20\x67\x65\x74\x6B\x65\x79\x0D\x0A" + tail({0x01, 0xCE, 0x00, 0x01})},
        {"setkey byte", [&] { SetKeyByte(keyClass, KeyId::Density, 8); },
         "\x1B\x1C\x26\x20\x56\x31\x20\x73\x65\x74\x6B\x65\x79\x0D\x0A" + tail({0x01, 0xCB, 0x00, 0x01, 0x08})},
        {"setkey word", [&] { SetKeyWord(keyClass, KeyId::PrintStopPosition, -8); },
         SetKey + tail({0x01, 0xD0, 0x00, 0x02, 0xF8, 0xFF})},
        {"setkey long", [&] { SetKeyLong(keyClass, KeyId::CoverCloseFeed, 0x0A0D0201); },
         SetKey + tail({0x01, 0xD7, 0x00, 0x04, 0x01, 0x02, 0x0D, 0x0A})},
        {"setkey text padded", [&] { SetKeyText(keyClass, KeyId::BtPin, "AB", 4, false); },
         SetKey + tail({0x01, 0x69, 0x00, 0x04, 0x41, 0x42, 0x00, 0x00})},
        {"setkey text cut", [&] { SetKeyText(keyClass, KeyId::BtPin, "ABCDEF", 4, false); },
         SetKey + tail({0x01, 0x69, 0x00, 0x04, 0x41, 0x42, 0x43, 0x44})},
        {"setkey text lowered", [&] { SetKeyText(keyClass, KeyId::StationSsid, "Net-A", 6, true); },
         SetKey + tail({0x01, 0x7C, 0x00, 0x06}) + std::string("net-a\0", 6)},
        {"setkey bytes", [&] { SetKeyBytes(keyClass, KeyId::EthIp, QByteArray("\xC0\xA8\x0D\x0A", 4), 4); },
         SetKey + tail({0x01, 0x65, 0x00, 0x04, 0xC0, 0xA8, 0x0D, 0x0A})},
        {"setkey 16-bit key id", [&] { SetKeyWord(keyClass, KeyId::CodePage, 850); },
         SetKey + tail({0x01, 0x42, 0x01, 0x02, 0x52, 0x03})},
        // The letters A to Z only: their neighbours '@' and '[' stay.
        {"setkey text lowered, whole alphabet",
         [&] { SetKeyText(keyClass, KeyId::StationSsid, "@ABCDEFGHIJKLMNOPQRSTUVWXYZ[", 28, true); },
         SetKey + tail({0x01, 0x7C, 0x00, 0x1C}) + "@abcdefghijklmnopqrstuvwxyz["},
    };
    // One key port serves every case; the logs are cleared per case so that only its own packet is
    // compared.
    ASSERT_TRUE(OpenKeyPort());
    for (const auto &c : cases) {
        link.printer.ClearLogs();
        c.send();
        EXPECT_EQ(link.ReceivedAfter(c.bytes.size()), c.bytes) << c.what;
    }
    EXPECT_EQ(cases[0].bytes.size(), 19u);
    // The bytes case is the 15-byte frame, 4 field bytes and 4 value bytes, which makes 23; its
    // length field holds 4.
    EXPECT_EQ(cases[7].bytes.size(), 23u);
    EXPECT_EQ(static_cast<uchar>(cases[7].bytes[18]), 4);

    // The printer took every value by its count, CR and LF bytes included.
    const emulator::EmulatorState state = link.State();
    // Values containing CR and LF bytes were taken whole by their count.
    EXPECT_EQ(state.keys.at(KeyId::EthIp), std::string("\xC0\xA8\x0D\x0A", 4));
    EXPECT_EQ(state.keys.at(KeyId::CoverCloseFeed), std::string("\x01\x02\x0D\x0A", 4));
    EXPECT_EQ(state.keys.at(KeyId::BtPin), "ABCD");
    CloseKeyPort();
}

TEST(KeyPackets, TheKeyClassOfFactoryModeTravelsInEveryPacket)
{
    FamilyPrinter link;
    DebugModes.KeyClassDefault = 0; // factory mode
    link.printer.WithState([](emulator::EmulatorState &state) { state.keys[KeyId::PrintSpeed] = "\x04"; });
    quint8 speed = 0;
    // Returns the number of value bytes read, here 1.
    EXPECT_EQ(GetKeyByte(DebugModes.KeyClassDefault, KeyId::PrintSpeed, speed), 1);
    EXPECT_EQ(speed, 4);
    ASSERT_TRUE(OpenKeyPort());
    SetKeyByte(DebugModes.KeyClassDefault, KeyId::PrintSpeed, 5);
    quint8 paperType = 0;
    ReadPaperTypeKey(false, paperType); // always class 1
    CloseKeyPort();
    // Waits for a getkey packet (19), a one-byte setkey (20) and a second getkey (19).
    link.ReceivedAfter(19 + 20 + 19);
    const emulator::EmulatorState state = link.State();
    ASSERT_EQ(state.keyAccesses.size(), 3u);
    EXPECT_EQ(state.keyAccesses[0].keyClass, 0);
    EXPECT_EQ(state.keyAccesses[1].keyClass, 0);
    EXPECT_EQ(state.keyAccesses[1].verb, "setkey");
    EXPECT_EQ(state.keyAccesses[2].keyClass, 1);
    EXPECT_EQ(state.keyAccesses[2].key, KeyId::PaperType);
}

TEST(KeyPackets, ReadersTakeWhatTheirWaitBrings)
{
    FamilyPrinter link;
    link.printer.WithState([](emulator::EmulatorState &state) {
        state.keys[KeyId::PaperType] = "\x02";
        state.keys[KeyId::PrintStopPosition] = "\xF8\xFF";
        state.keys[KeyId::BtName] = "Printer-1";
        state.keys[KeyId::DeviceId] = "DEV-42";
        state.keys[KeyId::EthMac] = std::string("\x00\x11\x22\x33\x44\x55", 6);
        state.keys[KeyId::EthIp] = "\x0A"; // a short value: padded to the length asked for
        state.variables["wifi_version"] = "W1.2";
    });
    // 0x7F is a marker: a read that gets nothing leaves it unchanged.
    quint8 byte = 0x7F;
    EXPECT_EQ(GetKeyByte(1, KeyId::PaperType, byte), 1);
    EXPECT_EQ(byte, 2);
    byte = 0x7F;
    EXPECT_EQ(GetKeyByte(1, KeyId::Buzzer, byte), 0); // the printer sends nothing
    EXPECT_EQ(byte, 0x7F);

    qint16 word = 0;
    EXPECT_EQ(GetKeyWord(1, KeyId::PrintStopPosition, word), 2);
    EXPECT_EQ(word, -8);

    QString text = "stale";
    GetKeyText(1, KeyId::BtName, 12, text);
    EXPECT_EQ(text, "Printer-1");
    text = "A";
    // GetKeyText32 appends to the text it is given instead of replacing it.
    GetKeyText32(1, KeyId::DeviceId, text);
    EXPECT_EQ(text, "ADEV-42");

    QByteArray mac;
    EXPECT_EQ(GetKeyBytes(1, KeyId::EthMac, mac, 6), 6);
    EXPECT_EQ(mac, QByteArray("\x00\x11\x22\x33\x44\x55", 6));
    QByteArray address;
    EXPECT_EQ(GetKeyBytes(1, KeyId::EthIp, address, 4), 4);
    EXPECT_EQ(address, QByteArray("\x0A\x00\x00\x00", 4));
    EXPECT_EQ(GetKeyBytes(1, KeyId::WifiMac, address, 6), 0); // nothing came

    quint8 paperType = 9;
    EXPECT_EQ(ReadPaperTypeKey(true, paperType), 1);
    EXPECT_EQ(paperType, 2);

    GetValText(WifiVersionName, text);
    EXPECT_EQ(text, "W1.2");

    // This reader leaves the port open, hence the CloseKeyPort after it.
    EXPECT_EQ(CmdGetKeyByteOpen(1, KeyId::PaperType, byte), 1);
    CloseKeyPort();
    // Every reader that opened closed again: one connection per exchange.
    EXPECT_EQ(link.printer.Connections().size(), 11u);
}

TEST(KeyPackets, AFailedOpenShowsItsBoxAndSendsNothing)
{
    FamilyPrinter link;
    link.printer.RefuseConnections(true);
    ScriptedBoxResponder boxes;
    boxes.AnswerOk(4);
    quint8 byte = 7;
    EXPECT_EQ(GetKeyByte(1, KeyId::PaperType, byte), 0);
    // On a failed open the output byte is left unchanged and 0 is returned.
    EXPECT_EQ(byte, 7);
    QString text = "A";
    GetKeyText(1, KeyId::BtName, 12, text);
    EXPECT_EQ(text, ""); // emptied first
    text = "kept";
    GetValText(WifiVersionName, text);
    EXPECT_EQ(text, "kept"); // untouched
    // SendDo reports the failed open as 0; it shows the fourth box.
    EXPECT_EQ(SendDo(PrinterCMD::FactoryDefault), 0);
    ASSERT_EQ(boxes.Boxes().size(), 4);
    EXPECT_EQ(boxes.Boxes()[0].text, "Could not open the port:3");
    EXPECT_EQ(boxes.Boxes()[0].title, "Error");
}

TEST(KeyPackets, ReadErrorsAreMinusOne)
{
    FamilyPrinter link;
    // The printer hangs up as soon as it has the getkey packet.
    link.printer.DropConnectionAfter(19);
    quint8 byte = 0;
    // A connection dropped after the request makes the read return -1, with link result 9.
    EXPECT_EQ(GetKeyByte(1, KeyId::PaperType, byte), -1);
    EXPECT_EQ(LastLinkResult, 9);
}

TEST(KeyPackets, HexRenderingOfAGetkeyPacket)
{
    QString text;
    KeyPacketHex(1, KeyId::CommandSet, text);
    // Each byte is written as a space and two uppercase hex digits, 19 bytes as for any getkey
    // packet.
    EXPECT_EQ(text, " 1B 1C 26 20 56 31 20 67 65 74 6B 65 79 0D 0A 01 38 01 01");
    QByteArray array(6, 'x');
    // The text is copied to the start of the array and the rest is zero-filled; the size stays 6.
    CopyTextToBytes("AB", array);
    EXPECT_EQ(array, QByteArray("AB\0\0\0\0", 6));
}

TEST(KeyPackets, SecretsNeverReachTheDebugLog)
{
    FamilyPrinter link;
    DebugModes.DebugMode = true; // the debug log is written
    DebugLog("exchange starts");
    ASSERT_TRUE(OpenKeyPort());
    SetKeyText(1, KeyId::BtPin, "4711", 4, false);
    SetKeyText(1, KeyId::StationPassword, "Pa55word!", 32, false);
    CmdSetVal(PrinterCMD::WifiStaPassword, "Pa55word!");
    CloseKeyPort();
    const std::string expectedEnd = Prefix + "setval \"wifi_sta_password\" \"Pa55word!\"\r\n";
    // Waits for both text setkeys (19 header bytes plus 4 and plus 32 value bytes) and the setval
    // frame, so the logging is done.
    ASSERT_TRUE(link.ReceivedAfter(19 + 4 + 19 + 32 + expectedEnd.size()).ends_with(expectedEnd));

    // Every file under the marker folder is searched for the two secrets.
    QDirIterator files(link.folder.MarkerDir(), QDir::Files, QDirIterator::Subdirectories);
    int logFiles = 0;
    while (files.hasNext()) {
        const QByteArray content = ReadWholeFile(files.next());
        ++logFiles;
        EXPECT_FALSE(content.contains("4711"));
        EXPECT_FALSE(content.contains("Pa55word!"));
    }
    // At least one log file must exist; otherwise the checks above would pass without testing
    // anything.
    EXPECT_GE(logFiles, 1);
}
