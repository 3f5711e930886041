/*
 * Tests the user-font download dialog on an emulated printer. A download sends a framed
 * userfont_download command naming the encoding in lower case. After that, 1024-byte packets built
 * as userFontPacket builds them go out on a timer, each followed by a wait for the printer's ack.
 * Tests check the waits on a test clock, the bytes the printer received, the stored file, message
 * boxes, progress and the button caption. They also cover the size limit, a file changed after it
 * was chosen, an ack error, and the wording and fit of texts in two languages.
 */
#include "FormDLUF.h"

#include "ClippedTexts.h"
#include "DialogOnEmulator.h"
#include "TransferTestSupport.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace {
constexpr int P = 1024; // the packet size of a user font

// A packet of the timer sender as the format gives it: DD CC BB AA, the
// index (32 bits) and the payload length (16 bits), low byte first, the
// payload padded with FF to 1024 bytes, and the 16-bit sum of all before it.
std::string userFontPacket(const QByteArray &font, int index)
{
    // The index selects the 1024-byte slice, and the last slice is shorter: a 1025-byte font gives
    // 1024 bytes and then 1.
    const QByteArray payload = font.mid(qsizetype(index) * 1024, 1024);
    QByteArray packet("\xDD\xCC\xBB\xAA", 4);
    for (int i = 0; i < 4; ++i)
        packet += static_cast<char>((index >> (8 * i)) & 0xFF);
    // The payload length goes low byte first, so 1 becomes 01 00.
    packet += static_cast<char>(payload.size() & 0xFF);
    packet += static_cast<char>((payload.size() >> 8) & 0xFF);
    packet += payload + QByteArray(1024 - payload.size(), '\xFF');
    // The sum covers all 1034 bytes so far and is appended low byte first, which makes a 1036-byte
    // packet.
    unsigned sum = 0;
    for (char byte : packet)
        sum += static_cast<uchar>(byte);
    packet += static_cast<char>(sum & 0xFF);
    packet += static_cast<char>((sum >> 8) & 0xFF);
    return packet.toStdString();
}

// The user-font download on an emulated printer.
struct UserFontDownload : DialogOnEmulator<TfrmDLUF> {
    QPushButton *download() const { return button("btnDownload"); }
    // Picks the encoding, takes a file written to the test folder as the chosen one, then clicks
    // Download.
    void start(const char *encoding, const QByteArray &bytes)
    {
        control<QComboBox>("cmbFontID")->setCurrentText(encoding);
        dialog->AcceptChosenFile(folder.WriteFile("user.fnt", bytes));
        download()->click();
    }
    emulator::FileStoreState Store() { return State().fileStore; }
};
} // namespace

TEST(UserFontDialog, SendsPacketsPaddedWithFfAfterTheEncodingInLowerCase)
{
    UserFontDownload user;
    user.Open();
    const QByteArray font = TestFileOf(P + 1);
    user.printer.ClearLogs();
    user.boxes.AnswerOk();
    TestClock clock(50);
    user.start("ASCII", font);
    // While sending, the button shows the other caption; the return of the first caption marks the
    // end of the run, waited for up to 10 s below.
    EXPECT_EQ(user.download()->text(), UiText("FormDownloadFont_btnDownload1"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return user.download()->text() == UiText("FormDownloadFont_btnDownload"); }, 10000));
    // The preamble's 100 ms (its wait ends once more than 100 ms have
    // passed), then per packet a 10 ms tick before it and the wait before
    // its ack: 1000 ms after packet 0, 30 ms after the others. "OK" and the
    // acks came at once, so no read was retried.
    EXPECT_EQ(clock.Pumps(), QList<int>({101, 10, 1000, 10, 30}));
    EXPECT_TRUE(clock.Sleeps().isEmpty());

    const std::string expected =
        Frame("do \"userfont_download\" \"ascii\"") + userFontPacket(font, 0) + userFontPacket(font, 1);
    EXPECT_EQ(user.ReceivedAfter(expected.size()), expected);
    // The stored file is the font itself, without the FF padding of the short last packet.
    EXPECT_EQ(user.Store().files.at("userfont").at("ascii"), font.toStdString());
    ASSERT_EQ(user.boxes.Boxes().size(), 1);
    EXPECT_EQ(user.boxes.Boxes()[0].kind, BoxKind::Information);
    EXPECT_EQ(user.boxes.Boxes()[0].text, "Download finished");
    EXPECT_EQ(user.control<QLabel>("lblProgressInfo")->text(), "Sent 2 KB of 2 KB");
    // Two packets give a bar maximum of 2 and the 2 KB in the label.
    EXPECT_EQ(user.control<QProgressBar>("proDownload")->maximum(), 2);
    EXPECT_EQ(user.control<QProgressBar>("proDownload")->value(), 2);
}

TEST(UserFontDialog, EveryEncodingGoesInLowerCaseAndAnUnansweredPreambleSendsNoPacket)
{
    UserFontDownload user;
    // With no answer to the preamble, each start ends in the ErrIO box with no packet sent, and
    // the idle caption comes back.
    user.printer.WithState([](emulator::EmulatorState &s) { s.fileStore.preambleAnswer.clear(); });
    user.Open();
    for (const QString &encoding : TfrmDLUF::Encodings()) {
        user.printer.ClearLogs();
        user.boxes.AnswerOk();
        user.start(encoding.toLatin1().constData(), TestFileOf(10));
        const std::string expected = Frame("do \"userfont_download\" \"" + encoding.toLower().toStdString() + "\"");
        EXPECT_EQ(user.ReceivedAfter(expected.size()), expected);
        EXPECT_EQ(user.download()->text(), UiText("FormDownloadFont_btnDownload"));
    }
    ASSERT_EQ(user.boxes.Boxes().size(), 5);
    EXPECT_EQ(user.boxes.Boxes()[0].kind, BoxKind::Error);
    EXPECT_EQ(user.boxes.Boxes()[0].text, UiText("FormDownloadFont_ErrIO"));
    EXPECT_TRUE(user.Store().packets.empty());
}

TEST(UserFontDialog, AcceptsAtMost3060KilobytesAsThatManyPackets)
{
    UserFontDownload user;
    user.Open();
    QFile largest(user.folder.WriteFile("largest.fnt", QByteArray()));
    // 3133440 bytes is 3060 × 1024, the largest accepted size.
    ASSERT_TRUE(largest.resize(3133440));
    user.dialog->AcceptChosenFile(largest.fileName());
    EXPECT_EQ(user.control<QLineEdit>("txtFileName")->text(), largest.fileName());
    EXPECT_EQ(TimerPacketCount(3133440, P), 3060);

    QFile tooLarge(user.folder.WriteFile("too-large.fnt", QByteArray()));
    ASSERT_TRUE(tooLarge.resize(3133441));
    user.boxes.AnswerOk();
    // One byte more is refused with the too-big box, and the file field keeps the earlier choice.
    user.dialog->AcceptChosenFile(tooLarge.fileName());
    ASSERT_EQ(user.boxes.Boxes().size(), 1);
    EXPECT_EQ(user.boxes.Boxes()[0].kind, BoxKind::Error);
    EXPECT_EQ(user.boxes.Boxes()[0].text, CommonText("_Err_FileToBig"));
    EXPECT_EQ(user.control<QLineEdit>("txtFileName")->text(), largest.fileName());
}

TEST(UserFontDialog, AFileThatGrewOrWentAfterItWasChosenIsRefusedBeforeThePrinterHearsOfIt)
{
    const struct {
        const char *what;
        bool remove;
        QString box;
    } cases[] = {
        {"grown past 3060 KB", false, "_Err_FileToBig"},
        {"removed", true, "_Err_FileNotExist"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        UserFontDownload user;
        user.Open();
        QFile font(user.folder.WriteFile("user.fnt", TestFileOf(10)));
        user.dialog->AcceptChosenFile(font.fileName());
        // The file changes between choosing and clicking, so only the check made at the click can
        // refuse it.
        if (c.remove) {
            ASSERT_TRUE(font.remove());
        } else {
            ASSERT_TRUE(font.resize(3133441));
        }
        user.printer.ClearLogs();
        user.boxes.AnswerOk();
        user.download()->click();
        ASSERT_EQ(user.boxes.Boxes().size(), 1);
        ExpectBox(user.boxes.Boxes()[0], BoxKind::Error, CommonText("_MSG_Title_Error"), CommonText(c.box));
        EXPECT_TRUE(user.printer.Connections().empty()) << "the port was not opened";
        EXPECT_EQ(user.download()->text(), UiText("FormDownloadFont_btnDownload"));
        EXPECT_FALSE(user.dialog->IsSending());
    }
}

TEST(UserFontDialog, AnAckErrorStopsTheTimerAndKeepsTheCancelCaption)
{
    UserFontDownload user;
    user.printer.WithState([](emulator::EmulatorState &s) {
        s.fileStore.ackFault = emulator::AckFault::BadStatus;
        // The ack of packet 0 brings a bad status.
        s.fileStore.ackFaultAt = 0;
    });
    user.Open();
    user.boxes.AnswerOk();
    user.start("GBK", TestFileOf(3 * P));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !user.boxes.Boxes().isEmpty(); }, 10000));
    EXPECT_EQ(user.boxes.Boxes()[0].kind, BoxKind::Error);
    EXPECT_EQ(user.boxes.Boxes()[0].text, UiText("FormDownloadFont_ErrIO"));
    // 300 ms gives a still-running timer time to send another packet, which the count below would
    // show.
    QTest::qWait(300);
    EXPECT_EQ(user.Store().packets.size(), 1u) << "no further packet after the error";
    // After the error the cancel caption stays although nothing is sending, and one click brings
    // back the idle caption without starting a new download.
    EXPECT_EQ(user.download()->text(), UiText("FormDownloadFont_btnDownload1"));
    EXPECT_FALSE(user.dialog->IsSending());
    user.download()->click();
    EXPECT_EQ(user.download()->text(), UiText("FormDownloadFont_btnDownload"));
}

TEST(UserFontDialog, NoTextIsClippedOrLeftWithoutWordingInEitherLanguage)
{
    for (const char *language : {"1033", "2052"}) {
        SCOPED_TRACE(language);
        UserFontDownload user;
        user.Open(language);
        // Lets pending events run before the texts are measured for clipping.
        QTest::qWait(50);
        for (const QString &key : TfrmDLUF::TextKeys()) {
            const QString text = UiText(key);
            EXPECT_FALSE(text.isEmpty()) << key.toStdString();
            EXPECT_FALSE(IsUnwordedText(text)) << key.toStdString();
        }
        EXPECT_TRUE(ClippedTexts(user.dialog.get()).isEmpty()) << ClippedTexts(user.dialog.get()).join("\n").toStdString();
        // When TARQ_GRAB_DIR is set, an image of the dialog for each language is saved there.
        if (qEnvironmentVariableIsSet("TARQ_GRAB_DIR"))
            user.dialog->grab().save(
                QDir(qEnvironmentVariable("TARQ_GRAB_DIR")).filePath(QString("user-font-%1.png").arg(language)));
    }
}
