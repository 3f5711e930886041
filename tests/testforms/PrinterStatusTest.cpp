/*
 * Tests the printer-status dialog and its status-bit decoder against an emulated printer.
 * statusReply builds a full-size reply in which only bytes 17 and 18 are non-zero. StatusProgram
 * installs the status-scan emulation, lets a test choose the reply and how many of its bytes are
 * sent, and opens the dialog, waiting until its first read ends. The tests check the keys decoded
 * per bit, the text shown after each refresh, the single frame each connection receives, the
 * recorded waits, short replies and refused connections, the disabled Refresh button during a
 * read, and clipping in two languages.
 */
#include "ClippedTexts.h"
#include "PrinterStatusDialog.h"
#include "PrinterStatusReply.h"
#include "StatusScanHandler.h"
#include "TestClock.h"
#include "TestPrintFixture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QThread>
#include <QTimer>

#include <optional>

namespace {
// A 20-byte status with bytes 17 and 18 set.
std::string statusReply(unsigned char byte17, unsigned char byte18)
{
    // Every other byte stays zero, so each key a test expects can be traced to a bit of byte 17 or
    // 18.
    std::string reply(PrinterStatusReplySize, '\0');
    reply[17] = static_cast<char>(byte17);
    reply[18] = static_cast<char>(byte18);
    return reply;
}

// Every status read is expected to send exactly this frame, with Prefix prepended as is.
const std::string StatusFrame = Prefix + "getval \"printer_status\"\r\n";

struct StatusProgram : TestPrintFixture {
    explicit StatusProgram(const QString &language = "1033") : TestPrintFixture(language), clock(50)
    {
        // The scan emulation must be in place before Dialog() runs, because the dialog's first
        // read happens while Dialog() waits.
        emulator::AddStatusScan(printer);
    }

    // length defaults to the full reply size; a smaller value, such as 19 in the short-reply test,
    // makes the emulator send only that many bytes.
    void SetStatus(const std::string &reply, std::size_t length = PrinterStatusReplySize)
    {
        printer.WithState([&](emulator::EmulatorState &state) {
            state.statusScan.status = reply;
            state.statusScan.statusLength = length;
        });
    }

    // The dialog from the program's factory, shown, its first read ended.
    std::unique_ptr<T_frmPrinterStatus> Dialog()
    {
        auto dialog = Open<T_frmPrinterStatus>(DialogId::PrinterStatus);
        QElapsedTimer timer;
        timer.start();
        // Pumps events in 20 ms slices with a 2 ms sleep so the dialog's first read can finish;
        // the 10 second limit turns a hung read into a test failure instead of a hang.
        while (dialog && !dialog->FirstReadEnded() && timer.elapsed() < 10000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            QThread::msleep(2);
        }
        // A timeout is recorded as a failure but the dialog is still returned, so callers that
        // dereference it check for null first.
        EXPECT_TRUE(dialog && dialog->FirstReadEnded());
        return dialog;
    }

    TestClock clock; // the 50 ms waits stay real
};
} // namespace

// Byte 18 bits 0 to 7 map to the first eight keys and byte 17 bits 0 to 5 to the next six, and
// keys come out in that order. E.g. 0x12 in byte 18 sets bits 1 and 4 (StandBy, LabelEnd) and 0x20
// in byte 17 sets bit 5 (CoverOpen), giving those three keys.
TEST(PrinterStatusReply, SetBitsGiveTheirKeysInTheTablesOrder)
{
    // The fourteen keys in the exact order SetStatusKeys must return them when every meaningful
    // bit is set.
    const QStringList all = {
        "FormPrinterStatus_HeadTooHot",       "FormPrinterStatus_StandBy",      "FormPrinterStatus_Printing",
        "FormPrinterStatus_TOF_Error",        "FormPrinterStatus_LabelEnd",     "FormPrinterStatus_RibbonEnd",
        "FormPrinterStatus_LabelSeizing",     "FormPrinterStatus_LabelJumpping", "FormPrinterStatus_LabelCalibrating",
        "FormPrinterStatus_CutterError",      "FormPrinterStatus_FormError",    "FormPrinterStatus_MemoryWriteError",
        "FormPrinterStatus_IllegalCommand",   "FormPrinterStatus_CoverOpen",
    };
    // 0xFF in byte 17 yields the same fourteen keys as all bits would, so its top two bits are
    // ignored. A 19-byte reply yields no keys at all, even though bytes 17 and 18 are both present
    // in it.
    const struct {
        const char *what;
        std::string reply;
        QStringList keys;
    } cases[] = {
        {"18 = 0x12, 17 = 0x20", statusReply(0x20, 0x12),
         {"FormPrinterStatus_StandBy", "FormPrinterStatus_LabelEnd", "FormPrinterStatus_CoverOpen"}},
        {"17 = 0x30", statusReply(0x30, 0x00), {"FormPrinterStatus_IllegalCommand", "FormPrinterStatus_CoverOpen"}},
        {"all clear", statusReply(0x00, 0x00), {}},
        {"every bit; 17's two top bits mean nothing", statusReply(0xFF, 0xFF), all},
        {"other bytes are not read", std::string(17, '\xFF') + std::string(3, '\0'), {}},
        {"19 bytes", statusReply(0x20, 0x12).substr(0, 19), {}},
        // Each condition alone, by its own bit.
        {"18 bit 0", statusReply(0x00, 0x01), {"FormPrinterStatus_HeadTooHot"}},
        {"18 bit 1", statusReply(0x00, 0x02), {"FormPrinterStatus_StandBy"}},
        {"18 bit 2", statusReply(0x00, 0x04), {"FormPrinterStatus_Printing"}},
        {"18 bit 3", statusReply(0x00, 0x08), {"FormPrinterStatus_TOF_Error"}},
        {"18 bit 4", statusReply(0x00, 0x10), {"FormPrinterStatus_LabelEnd"}},
        {"18 bit 5", statusReply(0x00, 0x20), {"FormPrinterStatus_RibbonEnd"}},
        {"18 bit 6", statusReply(0x00, 0x40), {"FormPrinterStatus_LabelSeizing"}},
        {"18 bit 7", statusReply(0x00, 0x80), {"FormPrinterStatus_LabelJumpping"}},
        {"17 bit 0", statusReply(0x01, 0x00), {"FormPrinterStatus_LabelCalibrating"}},
        {"17 bit 1", statusReply(0x02, 0x00), {"FormPrinterStatus_CutterError"}},
        {"17 bit 2", statusReply(0x04, 0x00), {"FormPrinterStatus_FormError"}},
        {"17 bit 3", statusReply(0x08, 0x00), {"FormPrinterStatus_MemoryWriteError"}},
        {"17 bit 4", statusReply(0x10, 0x00), {"FormPrinterStatus_IllegalCommand"}},
        {"17 bit 5", statusReply(0x20, 0x00), {"FormPrinterStatus_CoverOpen"}},
    };
    // Each case's label is streamed into the failure message so a mismatching row can be
    // identified.
    for (const auto &c : cases)
        EXPECT_EQ(SetStatusKeys(QByteArray::fromStdString(c.reply)), c.keys) << c.what;
}

// Three reads on one dialog: the first happens during Dialog() and the other two come from
// Refresh. Each read must replace the text rather than append to it, and the list ends empty when
// no bit is set.
TEST(PrinterStatus, TwoRefreshesInARowEachListTheConditionsSet)
{
    StatusProgram program;
    program.SetStatus(statusReply(0x20, 0x12));
    auto dialog = program.Dialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), "Printer status");
    // The lines follow the key order, one per line with no trailing newline.
    EXPECT_EQ(dialog->RichEdit1->toPlainText(), "Standing by\nOut of labels\nCover open");

    program.SetStatus(statusReply(0x30, 0x00));
    dialog->btnRefresh->click();
    EXPECT_EQ(dialog->RichEdit1->toPlainText(), "Illegal command\nCover open");
    program.SetStatus(statusReply(0x00, 0x00));
    dialog->btnRefresh->click();
    EXPECT_EQ(dialog->RichEdit1->toPlainText(), "");
    // Each refresh is one connection carrying the one frame, closed again.
    EXPECT_TRUE(program.AllClosed(3));
    ASSERT_EQ(program.printer.Connections().size(), 3u);
    for (const auto &log : program.printer.Connections())
        EXPECT_EQ(log.received, StatusFrame);
    // Each read waits 50 ms for the reply, the window painting.
    EXPECT_EQ(program.clock.Pumps(), QList<int>(3, PaintedWaitPump(50)));
    // An empty Sleeps list shows that no read blocked the thread.
    EXPECT_TRUE(program.clock.Sleeps().isEmpty());
}

TEST(PrinterStatus, AShortReplyShowsTheReadErrorInTheList)
{
    // The short reply replaces the whole list with the localized read error instead of decoding
    // the bytes that did arrive.
    for (const char *lcid : {"1033", "2052"}) {
        StatusProgram program(lcid);
        program.SetStatus(statusReply(0x20, 0x12), 19);
        auto dialog = program.Dialog();
        EXPECT_EQ(dialog->RichEdit1->toPlainText(), QString(lcid) == "1033" ? "Could not read data" : "读取数据失败");
    }
}

TEST(PrinterStatus, AFailedOpenShowsItsBoxAndLeavesTheListAlone)
{
    StatusProgram program;
    program.SetStatus(statusReply(0x20, 0x12));
    auto dialog = program.Dialog();
    // Refusal starts only after the first read succeeded, so the list still holds that read's
    // three lines when Refresh fails.
    program.printer.RefuseConnections(true);
    ScriptedBoxResponder boxes;
    // One OK is scripted for the single error box this refresh is expected to raise.
    boxes.AnswerOk();
    dialog->btnRefresh->click();
    ASSERT_EQ(boxes.Boxes().size(), 1);
    EXPECT_EQ(boxes.Boxes().at(0).title, "Error");
    EXPECT_TRUE(boxes.Boxes().at(0).text.startsWith("Could not open the port:")) << boxes.Boxes().at(0).text.toStdString();
    EXPECT_EQ(dialog->RichEdit1->toPlainText(), "Standing by\nOut of labels\nCover open");
    // Refresh is enabled again even though the read ended in an error.
    EXPECT_TRUE(dialog->btnRefresh->isEnabled());
}

TEST(PrinterStatus, TheWindowKeepsHandlingEventsWithRefreshDisabledDuringARead)
{
    StatusProgram program;
    auto dialog = program.Dialog();
    std::optional<bool> refreshEnabled;
    // A zero-delay timer can fire only if events are processed while click() is still inside the
    // read, so its firing proves the read does not stall the event loop.
    QTimer::singleShot(0, dialog.get(), [&] { refreshEnabled = dialog->btnRefresh->isEnabled(); });
    dialog->btnRefresh->click();
    ASSERT_TRUE(refreshEnabled.has_value()); // the timer fired while the status was read
    EXPECT_FALSE(*refreshEnabled);
    EXPECT_TRUE(dialog->btnRefresh->isEnabled());
}

TEST(PrinterStatus, NothingIsClippedInEitherLanguage)
{
    for (const char *lcid : {"1033", "2052"}) {
        StatusProgram program(lcid);
        // 0x3F and 0xFF set all fourteen meaningful bits, which gives the longest list: fourteen
        // lines, so thirteen newlines.
        program.SetStatus(statusReply(0x3F, 0xFF));
        auto dialog = program.Dialog();
        EXPECT_EQ(dialog->RichEdit1->toPlainText().count('\n'), 13);
        EXPECT_FALSE(dialog->RichEdit1->toPlainText().contains("Text ")) << lcid;
        EXPECT_FALSE(dialog->lblPrinterStatus->text().isEmpty());
        // Any texts reported by ClippedTexts fail the test and are printed one per line, tagged
        // with the language.
        EXPECT_EQ(ClippedTexts(dialog.get()).join('\n').toStdString(), "") << lcid;
        // Saves one picture of the dialog per language, named by class and language code.
        SaveDialogPicture(dialog.get(), QString("T_frmPrinterStatus-") + lcid);
    }
}
