#include "../mainwindow/SelectedPrinter.h"
#include "ClippedTexts.h"
#include "DialogFactory.h"
#include "FirmwareProtocols.h"
#include "FormDFU_Dov3E.h"
#include "OtaModelLists.h"
#include "OtaProtocols.h"
#include "ScriptedBoxResponder.h"
#include "SmallRoutines.h"
#include "TestClock.h"
#include "TransferFormDialogs.h"
#include "TransferTestSupport.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {
QString firstOf(const char *list)
{
    return QString::fromUtf8(list).section(',', 1, 1);
}

const QString NoModeModel = firstOf(OtaModelLists.OtaNoModeModels);
const QString WifiModel = firstOf(OtaModelLists.OtaWifiModels);
const QString LongWaitModel = firstOf(OtaModelLists.OtaLongWaitModels);
const QString ErrorText = "error:Sending to the printer failed";
const std::string PackLengthFrame = Prefix + "getval \"pack_length\"\r\n";

std::string le32(quint32 value)
{
    std::string bytes;
    for (int i = 0; i < 4; ++i)
        bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
    return bytes;
}

// The packets of an image as the printer must receive them.
std::string packetsOf(const QByteArray &image, int packetSize)
{
    std::string all;
    for (qsizetype offset = 0; offset < image.size(); offset += packetSize) {
        const std::string data = image.mid(offset, packetSize).toStdString();
        all += Prefix + "do \"ota\"\r\n" + le32(static_cast<quint32>(offset)) +
               le32(static_cast<quint32>(data.size())) + le32(emulator::OtaCrc32(data)) + data;
    }
    return all;
}

// A printer that takes over-the-air packets, the selected printer, an image
// file and the update dialog shown with the file chosen.
struct OtaPrinter : SelectedPrinter {
    explicit OtaPrinter(const QByteArray &imageBytes, const QString &model = NoModeModel, int packetSize = 4096)
        : image(imageBytes)
    {
        emulator::AddFirmwareProtocols(printer);
        emulator::AddOtaProtocols(printer);
        printer.WithState(
            [&](emulator::EmulatorState &state) { state.ota.packLength = emulator::OtaPackLength(packetSize); });
        // Replies may come late on a loaded machine: each read waits longer
        // for a first byte, so the waits asked for stay exactly the dialog's.
        WriteIniValue(folder.FilesDir() + "Option.ini", "PrinterLink", "ReadIdleMs", "250");
        Select(model);
        path = folder.WriteFile("firmware.bin", image);
        dialog.show();
        dialog.PickFile(path);
    }

    template <typename Value> Value State(Value emulator::OtaState::*field)
    {
        Value value{};
        printer.WithState([&](emulator::EmulatorState &state) { value = state.ota.*field; });
        return value;
    }

    // Boxes as "error:" or "info:" and their text.
    static QStringList BoxTexts(const ScriptedBoxResponder &boxes)
    {
        QStringList texts;
        for (const RecordedBox &box : boxes.Boxes())
            texts << (box.kind == BoxKind::Error ? "error:" : "info:") + box.text;
        return texts;
    }

    QByteArray image;
    QString path;
    TfrmDFU_Dov3E dialog;
};
} // namespace

TEST(OtaDialog, TheProgramsFactoryMakesTheRealDialogInItsMode)
{
    TempProgramFolder folder;
    RegisterTransferFormDialogs();
    DialogSetup wifi;
    wifi.Mode = 1;
    std::unique_ptr<QDialog> ota(ProgramDialogFactory::Make(DialogId::OtaUpdate, nullptr, wifi));
    auto *real = dynamic_cast<TfrmDFU_Dov3E *>(ota.get());
    ASSERT_NE(real, nullptr);
    EXPECT_EQ(real->Mode(), 1);
    EXPECT_EQ(real->objectName(), "TfrmDFU_Dov3E");
    std::unique_ptr<QDialog> plain(ProgramDialogFactory::Make(DialogId::OtaUpdate, nullptr, {}));
    EXPECT_EQ(dynamic_cast<TfrmDFU_Dov3E *>(plain.get())->Mode(), 0);
}

TEST(OtaDialog, SendsTheImagePacketByPacketAndReportsSuccess)
{
    TestClock clock(50);
    OtaPrinter link(TestFileOf(10000));
    ScriptedBoxResponder boxes;
    boxes.AnswerOk();
    link.dialog.btnDownloadClick();

    EXPECT_EQ(OtaPrinter::BoxTexts(boxes), QStringList{"info:Download finished"});
    EXPECT_EQ(link.State(&emulator::OtaState::image), link.image.toStdString());
    // The packet size on a connection of its own, then the packets on the next.
    const auto logs = link.printer.Connections();
    ASSERT_EQ(logs.size(), 2u);
    EXPECT_EQ(logs[0].received, PackLengthFrame);
    EXPECT_EQ(logs[1].received, packetsOf(link.image, 4096));
    EXPECT_EQ(logs[1].sent.size(), 3u * 8);
    EXPECT_TRUE(link.State(&emulator::OtaState::modeCommands).empty());
    EXPECT_TRUE(AllConnectionsClosed(link.printer));
    EXPECT_EQ(link.dialog.btnDownload->text(), "Download");
    EXPECT_EQ(link.dialog.proDLFont->maximum(), 3);
    EXPECT_EQ(link.dialog.proDLFont->value(), 3);
    EXPECT_EQ(link.dialog.lblProgressInfo->text(), "Sent 10 KB of 10 KB");
    EXPECT_TRUE(link.dialog.Button2->isEnabled());
    // 50 ms before the packet size is read; per packet a 10 ms tick before it
    // and 10 ms before its reply, which came at once.
    EXPECT_EQ(clock.Sleeps(), QList<int>{50});
    EXPECT_EQ(clock.Pumps(), QList<int>({10, 10, 10, 10, 10, 10}));
}

TEST(OtaDialog, EachWayIntoUpdateModeIsTakenByModelAndMode)
{
    // Two packets of an image of 5000 bytes: a 10 ms tick before each and
    // 10 ms before each reply.
    const QList<int> packets = {10, 10, 10, 10};
    const struct {
        QString model;
        int mode;
        std::vector<std::string> commands; // frames of update mode
        bool modeBytes;                    // 1D 75 55 AA
        QList<int> pumps;                  // the waits the window paints through, in order
    } cases[] = {
        {WifiModel, 1, {"wifi_enter_ota"}, false, packets},
        {WifiModel, 0, {}, true, QList<int>{5000} + packets},
        {LongWaitModel, 0, {}, true, QList<int>{10000} + packets},
        // A model of FTNNo_Dfu_Head_BinType1: a second before the port is
        // opened again, and the printer took it at once.
        {"Ral2", 0, {"enter_ota"}, false, QList<int>{1000} + packets},
        {NoModeModel, 1, {}, false, packets},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.model.toStdString() + " mode " + std::to_string(c.mode));
        TestClock clock(50);
        OtaPrinter link(TestFileOf(5000), c.model);
        link.dialog.SetMode(c.mode);
        ScriptedBoxResponder boxes;
        boxes.AnswerOk();
        link.dialog.btnDownloadClick();

        EXPECT_EQ(OtaPrinter::BoxTexts(boxes), QStringList{"info:Download finished"});
        EXPECT_EQ(link.State(&emulator::OtaState::modeCommands), c.commands);
        bool modeBytes = false;
        link.printer.WithState([&](emulator::EmulatorState &state) { modeBytes = state.firmware.updateMode; });
        EXPECT_EQ(modeBytes, c.modeBytes);
        EXPECT_EQ(clock.Pumps(), c.pumps);
        EXPECT_EQ(clock.Sleeps(), QList<int>{50}); // before the packet size is read
        EXPECT_EQ(link.State(&emulator::OtaState::image), link.image.toStdString());
        EXPECT_NE(link.printer.Received().find(packetsOf(link.image, 4096)), std::string::npos);
    }
}

namespace {
// A test clock whose pauses begin only once the printer has taken
// do "enter_ota" and begun its restart, however late the emulator's thread
// runs: a reconnect before that would find the printer still up.
struct RestartClock : TestClock {
    RestartClock(int realCapMs, OtaPrinter &printer) : TestClock(realCapMs), link(printer) {}
    void pumpEvents(int ms) override
    {
        // A printer that never takes the command fails the test's own checks.
        (void)QTest::qWaitFor([this] { return !link.State(&emulator::OtaState::modeCommands).empty(); }, 5000);
        TestClock::pumpEvents(ms);
    }
    OtaPrinter &link;
};
} // namespace

TEST(OtaDialog, AfterEnterOtaItReconnectsWhileThePrinterRestartsButNotBeyondFifteenSeconds)
{
    {
        SCOPED_TRACE("restart of 3 s");
        OtaPrinter link(TestFileOf(100), "Ral2");
        RestartClock clock(1000, link); // real one-second pauses against the printer's real restart
        link.printer.WithState([](emulator::EmulatorState &state) { state.ota.restartMs = 3000; });
        ScriptedBoxResponder boxes;
        boxes.AnswerOk();
        link.dialog.btnDownloadClick();
        EXPECT_EQ(OtaPrinter::BoxTexts(boxes), QStringList{"info:Download finished"});
        EXPECT_GE(clock.Pumps().count(1000), 3);
        EXPECT_EQ(link.State(&emulator::OtaState::image), link.image.toStdString());
    }
    {
        SCOPED_TRACE("restart of 20 s");
        OtaPrinter link(TestFileOf(100), "Ral2");
        RestartClock clock(50, link);
        link.printer.WithState([](emulator::EmulatorState &state) { state.ota.restartMs = 20000; });
        ScriptedBoxResponder boxes;
        boxes.AnswerOk();
        link.dialog.btnDownloadClick();
        const QStringList texts = OtaPrinter::BoxTexts(boxes);
        ASSERT_EQ(texts.size(), 1);
        EXPECT_TRUE(texts[0].startsWith(ErrorText + ":3")) << texts[0].toStdString(); // refused
        // Reopened once a second until more than 15 s had passed.
        EXPECT_EQ(clock.Pumps(), QList<int>(16, 1000));
        EXPECT_TRUE(clock.Sleeps().isEmpty());
        EXPECT_EQ(link.printer.Received(), Prefix + "do \"enter_ota\"\r\n");
        EXPECT_EQ(link.dialog.btnDownload->text(), "Download");
    }
}

TEST(OtaDialog, NothingIsSentWithoutAUsablePacketSizeOrAnImage)
{
    const struct {
        const char *name;
        std::string packLength;
    } sizes[] = {
        {"3 bytes", std::string("\x00\x10\x00", 3)},
        {"0", emulator::OtaPackLength(0)},
        {"-1", emulator::OtaPackLength(-1)},
    };
    for (const auto &c : sizes) {
        SCOPED_TRACE(c.name);
        TestClock clock(50);
        OtaPrinter link(TestFileOf(100));
        link.printer.WithState([&](emulator::EmulatorState &state) { state.ota.packLength = c.packLength; });
        ScriptedBoxResponder boxes;
        boxes.AnswerOk();
        link.dialog.btnDownloadClick();
        EXPECT_EQ(OtaPrinter::BoxTexts(boxes), QStringList{ErrorText});
        EXPECT_EQ(link.printer.Received(), PackLengthFrame);
        EXPECT_EQ(link.dialog.btnDownload->text(), "Download");
    }
    {
        SCOPED_TRACE("empty image, 4 GiB image, no image");
        OtaPrinter link(QByteArray(), WifiModel);
        ScriptedBoxResponder boxes;
        boxes.AnswerOk(3);
        link.dialog.btnDownloadClick();
        // 4 GiB would wrap the packets' 32-bit offsets; the sparse file is
        // refused by its size, before a byte of it is read.
        QFile huge(link.folder.WriteFile("huge.bin", QByteArray()));
        ASSERT_TRUE(huge.resize(qint64(4) * 1024 * 1024 * 1024));
        link.dialog.PickFile(huge.fileName());
        link.dialog.btnDownloadClick();
        link.dialog.PickFile(link.folder.ProgramDir() + "missing.bin");
        link.dialog.btnDownloadClick();
        EXPECT_EQ(OtaPrinter::BoxTexts(boxes),
                  QStringList({"error:The firmware file is empty. Nothing was sent to the printer.",
                               "error:The firmware file is 4 GB or larger, more than an update can address. "
                               "Nothing was sent to the printer.",
                               "error:The file does not exist."}));
        EXPECT_TRUE(link.printer.Connections().empty());
        EXPECT_EQ(link.dialog.btnDownload->text(), "Download");
    }
}

TEST(OtaDialog, AFirstOpenOfFiveIsAnError)
{
    ScriptedTsplLink link;
    CurrentPrinter.CurrentPort = "NET,127.0.0.1";
    link.tspl.QueueResult("PortOpen", 5);
    link.tspl.QueueResult("PortOpen", 5); // the wrapper's second try
    const QString path = link.folder.WriteFile("firmware.bin", TestFileOf(100));
    TfrmDFU_Dov3E dialog;
    dialog.show();
    dialog.PickFile(path);
    ScriptedBoxResponder boxes;
    boxes.AnswerOk();
    dialog.btnDownloadClick();
    const QStringList texts = OtaPrinter::BoxTexts(boxes);
    ASSERT_EQ(texts.size(), 1);
    EXPECT_TRUE(texts[0].startsWith("error:" + CommonText("_Err_OpenPort") + ":5")) << texts[0].toStdString();
    EXPECT_TRUE(link.tspl.Written().isEmpty());
}

TEST(OtaDialog, ABadReplyStopsAfterItsPacketWithThePortLeftForStop)
{
    const QList<int> whole = {50}; // before the packet size; the reply came in one read
    const QList<int> short8 = {50, 150, 150, 150, 150}; // and five reads 150 ms apart for the missing bytes
    const struct {
        const char *name;
        emulator::OtaReplyFault fault;
        QList<int> sleeps;
    } cases[] = {
        {"status 1", {.status = 1}, whole},
        {"wrong start", {.wrongMagic = true}, whole},
        {"7 bytes", {.cutTo = 7}, short8},
        {"no reply", {.silent = true}, short8},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TestClock clock(50);
        OtaPrinter link(TestFileOf(3 * 1024), NoModeModel, 1024);
        link.printer.WithState([&](emulator::EmulatorState &state) { state.ota.replyFaults[0] = c.fault; });
        ScriptedBoxResponder boxes;
        boxes.AnswerOk();
        link.dialog.btnDownloadClick();

        EXPECT_EQ(OtaPrinter::BoxTexts(boxes), QStringList{ErrorText});
        EXPECT_EQ(link.State(&emulator::OtaState::packets).size(), 1u);
        EXPECT_EQ(clock.Pumps(), QList<int>({10, 10})); // the tick and the wait before the reply
        EXPECT_EQ(clock.Sleeps(), c.sleeps);
        EXPECT_EQ(link.dialog.btnDownload->text(), "Stop");
        EXPECT_FALSE(AllConnectionsClosed(link.printer, 100));
        link.dialog.btnDownloadClick();
        EXPECT_EQ(link.dialog.btnDownload->text(), "Download");
        EXPECT_TRUE(AllConnectionsClosed(link.printer));
    }
}

TEST(OtaDialog, ALastReplySplitThreePlusFiveCounts)
{
    TestClock clock(50);
    OtaPrinter link(TestFileOf(5000));
    link.printer.WithState([](emulator::EmulatorState &state) {
        state.ota.replyFaults[1] = {.splitAt = 3, .splitPauseMs = 1500}; // beyond the first pass
    });
    ScriptedBoxResponder boxes;
    boxes.AnswerOk();
    link.dialog.btnDownloadClick();
    EXPECT_EQ(OtaPrinter::BoxTexts(boxes), QStringList{"info:Download finished"});
    EXPECT_GE(clock.Pumps().count(500), 1); // a pause between two passes
}

TEST(OtaDialog, TheWindowStaysResponsiveAndStopOrCloseEndTheUpdate)
{
    for (bool close : {false, true}) {
        SCOPED_TRACE(close ? "close" : "stop");
        OtaPrinter link(TestFileOf(256 * 1024), NoModeModel, 1024);
        ScriptedBoxResponder boxes;
        bool pickingDisabled = false;
        QTimer::singleShot(200, &link.dialog, [&] {
            pickingDisabled = !link.dialog.Button2->isEnabled();
            if (close)
                link.dialog.btnClose->click();
            else
                link.dialog.btnDownload->click();
        });
        link.dialog.btnDownloadClick();

        EXPECT_TRUE(pickingDisabled);
        EXPECT_TRUE(boxes.Boxes().isEmpty());
        EXPECT_FALSE(link.dialog.Running());
        EXPECT_EQ(link.dialog.btnDownload->text(), "Download");
        EXPECT_EQ(link.dialog.isVisible(), !close);
        EXPECT_TRUE(AllConnectionsClosed(link.printer));
        EXPECT_LT(link.State(&emulator::OtaState::packets).size(), 256u);
    }
}

TEST(OtaDialog, NoTextIsClippedInEitherLanguage)
{
    for (const char *lcid : {"1033", "2052"}) {
        SCOPED_TRACE(lcid);
        OtaPrinter link(TestFileOf(10));
        AppPaths.UiLcid = lcid;
        LoadCommonTexts();
        link.dialog.InitLanguage();
        link.dialog.lblProgressInfo->setText(
            ReplaceFirst(ReplaceFirst(UiText("FormDownloadFont_lblProgressInfo"), "{1}", "99999"), "{2}", "99999"));
        link.dialog.adjustSize();
        EXPECT_EQ(ClippedTexts(&link.dialog).join("\n").toStdString(), "");
        for (const char *key : OtaDialogTextKeys) {
            const QString text = QString(key).startsWith('_') ? CommonText(key) : UiText(key);
            EXPECT_FALSE(text.isEmpty() || text.startsWith("Text ")) << key;
        }
    }
}
