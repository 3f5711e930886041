/*
 * Unit tests for the OTA pieces the update dialog is built from: slicing a packet, the limit on
 * image size, judging replies and packet sizes, choosing how to enter update mode, and the
 * OtaUpdater engine. The engine tests run on a scripted TSPL link that hands back queued reads.
 * They also run on a test clock that records every pause, so each test checks the exact sequence
 * of waits along with the bytes written. OtaUpdater must have Start() succeed before SendPacket()
 * is called, and SendPacket() is repeated until Done().
 */
#include "Checksums.h"
#include "OtaModelLists.h"
#include "OtaUpdate.h"
#include "TransferTestSupport.h"

#include <QList>
#include <gtest/gtest.h>

namespace {
// The 17 bytes that begin every packet, as the size assertion below confirms.
const QByteArray OtaFrame("\x1B\x1C& V1 do \"ota\"\r\n");

// Little-endian: the least significant byte is appended first, which is the order the packet's
// offset, length and CRC fields use.
QByteArray le32(quint32 value)
{
    QByteArray bytes;
    for (int i = 0; i < 4; ++i)
        bytes.append(static_cast<char>((value >> (8 * i)) & 0xFF));
    return bytes;
}

// The length is passed explicitly because the reply contains zero bytes, which would end a plain C
// string early.
const QByteArray GoodReply("\x1B\x1C\x26ota\0\0", 8);
} // namespace

TEST(OtaPackets, SliceTheImageWithOffsetLengthAndCrc)
{
    const struct {
        QByteArray image;
        qint64 offset;
        int packetSize;
        QByteArray data;
        quint32 crc;
    } cases[] = {
        {"abcde", 0, 2, "ab", 0},
        {"abcde", 2, 2, "cd", 0},
        {"abcde", 4, 2, "e", 0}, // the last slice carries what is left, no more
        {"abc", 0, 4096, "abc", 0x359A672Fu},
        {"123456789", 0, 4096, "123456789", 0xD202D277u},
        {"", 0, 4096, "", 0xFFFFFFFFu},
    };
    // Worked example: "abcde" at offset 4 with packets of 2 leaves a single byte, so the packet is
    // 29 + 1 = 30 bytes.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.image.toStdString() + " at " + std::to_string(c.offset));
        const QByteArray packet = BuildOtaPacket(c.image, c.offset, c.packetSize);
        ASSERT_EQ(packet.size(), 29 + c.data.size()); // 17 bytes of frame, offset, length and CRC
        EXPECT_EQ(packet.left(17), OtaFrame);
        EXPECT_EQ(packet.mid(17, 4), le32(static_cast<quint32>(c.offset)));
        EXPECT_EQ(packet.mid(21, 4), le32(static_cast<quint32>(c.data.size())));
        // A CRC of 0 in the table means "not checked"; only the cases with an explicit value
        // compare the CRC field.
        if (c.crc != 0) {
            EXPECT_EQ(packet.mid(25, 4), le32(c.crc));
        }
        EXPECT_EQ(packet.mid(29), c.data);
    }
}

TEST(OtaPackets, AnImageMustStayBelow4GiBForTheThirtyTwoBitOffsets)
{
    // The largest image whose offsets and lengths fit 32 bits; the dialog
    // refuses a sparse file of 4 GiB (OtaDialog tests).
    EXPECT_EQ(OtaMaxImageBytes, qint64(4294967295));
}

// The length must be exactly 8: seven bytes, nine bytes and an empty read are all rejected as
// WrongLength.
TEST(OtaPackets, RepliesAndPacketSizesAreCheckedStrictly)
{
    const struct {
        QByteArray reply;
        OtaReplyVerdict verdict;
    } replies[] = {
        {GoodReply, OtaReplyVerdict::Accepted},
        {QByteArray("\x1B\x1C\x26ota\0\1", 8), OtaReplyVerdict::Refused},
        {QByteArray("X\x1C\x26ota\0\0", 8), OtaReplyVerdict::WrongMagic},
        {QByteArray("X\x1C\x26ota\0\1", 8), OtaReplyVerdict::Refused}, // the first failure wins
        {GoodReply.left(7), OtaReplyVerdict::WrongLength},
        {GoodReply + '\0', OtaReplyVerdict::WrongLength},
        {QByteArray(), OtaReplyVerdict::WrongLength},
    };
    for (const auto &c : replies)
        EXPECT_EQ(CheckOtaReply(c.reply), c.verdict) << c.reply.toHex().toStdString();

    // The answer is read little-endian, so the bytes 00 10 00 00 give 4096. A read shorter than
    // four bytes, zero or a negative value yields no size.
    const struct {
        QByteArray answer;
        int count;
        std::optional<int> size;
    } sizes[] = {
        {QByteArray("\x00\x10\x00\x00", 4), 4, 4096},
        {QByteArray("\x00\x10\x00", 3), 3, std::nullopt},
        {QByteArray("\x00\x00\x00\x00", 4), 4, std::nullopt},
        {QByteArray("\xFF\xFF\xFF\xFF", 4), 4, std::nullopt}, // -1
        {QByteArray("\x00\x00\x00\x80", 4), 4, std::nullopt}, // the most negative
        {QByteArray("\x00\x10\x00\x00", 4), 0, std::nullopt}, // nothing was read
    };
    // The count of bytes actually read decides, not the buffer: four valid bytes with a count of 0
    // still give no size.
    for (const auto &c : sizes)
        EXPECT_EQ(OtaPacketSize(c.answer, c.count), c.size) << c.answer.toHex().toStdString() << " " << c.count;
}

TEST(OtaPackets, TheModeEntryIsTheFirstCaseThatFits)
{
    // Section 1 is the text between the first and second comma, so a list written as ",A,B,"
    // yields A.
    auto first = [](const char *list) { return QString::fromUtf8(list).section(',', 1, 1); };
    const QString wifi = first(OtaModelLists.OtaWifiModels);
    const QString noMode = first(OtaModelLists.OtaNoModeModels);
    const QString longWait = first(OtaModelLists.OtaLongWaitModels);
    const struct {
        QString model;
        int mode;
        bool binType1;
        OtaModeEntry entry;
    } cases[] = {
        {wifi, 1, true, OtaModeEntry::WifiEnterOta},
        {wifi, 0, true, OtaModeEntry::EnterOta}, // the WiFi command only when the module is updated
        {wifi, 0, false, OtaModeEntry::UpdateModeBytes},
        {"Other", 1, false, OtaModeEntry::UpdateModeBytes},
        {"Other", 0, true, OtaModeEntry::EnterOta},
        {noMode, 0, true, OtaModeEntry::None},
        {noMode, 1, false, OtaModeEntry::None},
    };
    // The order is: a no-mode model never enters, mode 1 on a WiFi model sends the WiFi command,
    // binType1 sends enter_ota, and anything else sends the mode bytes. A non-WiFi model in mode 1
    // therefore still falls through to the bytes.
    for (const auto &c : cases)
        EXPECT_EQ(ChooseOtaModeEntry(c.model, c.mode, c.binType1), c.entry)
            << c.model.toStdString() << " mode " << c.mode << " binType1 " << c.binType1;
    EXPECT_EQ(OtaModeBytesWaitMs(longWait), 10000);
    EXPECT_EQ(OtaModeBytesWaitMs(wifi), 5000);
}

namespace {
// The engine on a scripted link that answers the packet size, on a test clock.
struct ScriptedOta : ScriptedTsplLink {
    // The packet-size answer is queued first, since Start() reads it before any reply.
    explicit ScriptedOta(const QByteArray &imageBytes, int packetSize = 4096) : image(imageBytes)
    {
        tspl.QueueRead(le32(static_cast<quint32>(packetSize)));
    }

    OtaUpdater Updater()
    {
        // The pump callback routes every wait through the test clock, so Pumps() records the
        // engine's waits.
        return OtaUpdater(image, "NET,127.0.0.1", OtaModeEntry::None, 5000, [this](int ms) { clock.pumpEvents(ms); },
                          {});
    }

    QByteArray image;
};
} // namespace

// Worked example: 10000 bytes with packets of 4096 go as 4096, 4096 and 10000 − 8192 = 1808 bytes.
// The units count 4096 as 4 and 8192 as 8, with the whole image as 10.
TEST(OtaEngine, TenThousandBytesGoAsThreePacketsWithTheirProgress)
{
    ScriptedOta link(TestFileOf(10000));
    for (int i = 0; i < 3; ++i)
        link.tspl.QueueRead(GoodReply);
    OtaUpdater updater = link.Updater();
    ASSERT_TRUE(updater.Start().Ok());
    EXPECT_EQ(updater.PacketSize(), 4096);
    EXPECT_EQ(updater.PacketCount(), 3);
    EXPECT_EQ(updater.ImageUnits(), 10);

    const struct {
        qint64 offset;
        int length;
        qint64 units;
    } packets[] = {{0, 4096, 4}, {4096, 4096, 8}, {8192, 1808, 10}};
    for (const auto &p : packets) {
        SCOPED_TRACE(p.offset);
        const qsizetype before = link.tspl.Written().size();
        ASSERT_TRUE(updater.SendPacket().Ok());
        const QByteArray packet = link.tspl.Written().mid(before);
        // Each packet is compared against one built independently from the frame, offset, length,
        // CRC and data, so a mistake in any single field fails here.
        EXPECT_EQ(packet, OtaFrame + le32(p.offset) + le32(p.length) +
                              le32(CalcCrc32(link.image, static_cast<int>(p.offset), p.length)) +
                              link.image.mid(p.offset, p.length));
        EXPECT_EQ(updater.UnitsSent(), p.units);
    }
    EXPECT_TRUE(updater.Done());
    EXPECT_EQ(link.clock.Sleeps(), QList<int>{50});              // before the packet size was read
    EXPECT_EQ(link.clock.Pumps(), QList<int>({10, 10, 10}));      // before each reply
    // The port is closed once the last packet has been answered.
    EXPECT_EQ(link.tspl.Calls().last(), "PortClose(100)");
}

TEST(OtaEngine, TheLastReplyIsCollectedAcrossUpToThirtyPasses)
{
    const QByteArray none;
    // Each pass is up to five reads 150 ms apart; 500 ms between passes.
    const struct {
        const char *name;
        QList<QByteArray> reads; // the reads of the passes, five a pass
        bool ok;
        int pausesBetweenPasses;
        int pausesBetweenReads;
    } cases[] = {
        {"3 + 5", {GoodReply.left(3), none, none, none, none, GoodReply.mid(3)}, true, 1, 4},
        {"whole in pass 30", QList<QByteArray>(29 * 5, none) << GoodReply, true, 29, 29 * 4},
        {"3 + 5 in pass 30",
         QList<QByteArray>{GoodReply.left(3)} + QList<QByteArray>(28 * 5 + 4, none) << GoodReply.mid(3), true, 29,
         29 * 4},
        {"never whole", QList<QByteArray>{GoodReply.left(7)}, false, 29, 30 * 4},
    };
    // Sleeps are the 150 ms pauses between reads (four per pass of five) plus the 50 ms before the
    // packet size. Pumps are the 10 ms tick plus one 500 ms pause between passes. For "never
    // whole", 30 passes make 120 read pauses and 29 pass pauses.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedOta link("one packet");
        for (const QByteArray &read : c.reads)
            link.tspl.QueueRead(read);
        OtaUpdater updater = link.Updater();
        ASSERT_TRUE(updater.Start().Ok());
        const OtaOutcome outcome = updater.SendPacket();
        EXPECT_EQ(outcome.Ok(), c.ok);
        EXPECT_EQ(link.clock.Pumps(), QList<int>{10} + QList<int>(c.pausesBetweenPasses, 500));
        EXPECT_EQ(link.clock.Sleeps(), QList<int>{50} + QList<int>(c.pausesBetweenReads, 150));
        if (!c.ok) {
            // A reply that never completes is judged by its length, not reported as a timeout.
            EXPECT_EQ(outcome.Verdict, OtaReplyVerdict::WrongLength);
        }
    }
}
