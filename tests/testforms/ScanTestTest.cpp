/*
 * Tests the scan-test dialog and the functions behind it: the trigger frame, the width and height
 * check, and the job built from scanned bytes. It then runs the whole dialog against an emulated
 * printer whose scanner answers from a chosen trigger on. ScanProgram adds to the print fixture
 * that scanner, a TestClock capped at RealWaitCapMs, and helpers. One helper opens the port before
 * the dialog. Another clicks the button and handles events until Running() turns false. A third
 * reads back what each connection received. Expected traffic is built from Trigger and job() and
 * compared byte for byte per connection.
 */
#include "ClippedTexts.h"
#include "CurrentPrinter.h"
#include "LanguageTexts.h"
#include "LinkWrappers.h"
#include "ScanTestDialog.h"
#include "ScanTestJob.h"
#include "StatusScanHandler.h"
#include "TestClock.h"
#include "TestPrintFixture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QThread>
#include <QTimer>

namespace {
// The reads' waits pass in moments; replies on loopback still have time to come.
constexpr int RealWaitCapMs = 10;

// Prefix is 7 bytes and the rest, do "scan_trigger" with CR LF, is 19, giving the 26 the first
// test checks.
const std::string Trigger = Prefix + "do \"scan_trigger\"\r\n";

// Builds the expected print job with one TEXT command per line, each 40 dots below the last, so
// two lines sit at y 10 and 50. The size is fixed at 50 by 30 mm, the width and height the job
// tests pass and the runs below print with.
std::string job(const std::vector<std::string> &textLines)
{
    std::string bytes = "CLS\r\nSIZE 50 mm,30 mm\r\n";
    for (std::size_t i = 0; i < textLines.size(); ++i)
        bytes += "TEXT 10," + std::to_string(10 + 40 * i) + ",\"9\",0,50,50,\"" + textLines[i] + "\"\r\n";
    return bytes + "PRINT 1\r\n";
}

struct ScanProgram : TestPrintFixture {
    // The status-scan handler is added to the emulator that the base fixture has already started
    // on loopback.
    ScanProgram() : clock(RealWaitCapMs) { emulator::AddStatusScan(printer); }

    // fromTrigger is the trigger count from which the scanner answers, with 0 giving no answer at
    // all as the no-answer test shows; data is what it then returns.
    void SetScanner(int fromTrigger, const std::string &data)
    {
        printer.WithState([&](emulator::EmulatorState &state) {
            state.statusScan.answerFromTrigger = fromTrigger;
            state.statusScan.scanData = data;
        });
    }

    // As the main window's opener: the port opened, then the dialog.
    std::unique_ptr<T_frmScanTest> Dialog()
    {
        // The dialog expects the port already open, as its opener leaves it. A non-zero return
        // fails the test, but the dialog is still opened.
        EXPECT_EQ(TsplPortOpen(CurrentPrinter.CurrentPort), 0);
        return Open<T_frmScanTest>(DialogId::ScanTest);
    }

    // Clicks the button and handles events until the test has ended.
    static void RunTest(T_frmScanTest *dialog)
    {
        dialog->btnScanTest->click();
        QElapsedTimer timer;
        timer.start();
        // Waits at most 30 s. Each pass handles events for up to 20 ms and then sleeps 2 ms so the
        // dialog's timer and the emulator's thread can run. A dialog still running at the cap
        // fails the check below.
        while (dialog->Running() && timer.elapsed() < 30000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            QThread::msleep(2);
        }
        EXPECT_FALSE(dialog->Running());
    }

    std::vector<std::string> PerConnection(std::size_t connections) const
    {
        // The per-connection log is only complete once every connection has closed. A shortfall is
        // reported, but whatever arrived is still returned.
        EXPECT_TRUE(AllClosed(connections));
        std::vector<std::string> received;
        for (const auto &log : printer.Connections())
            received.push_back(log.received);
        return received;
    }

    TestClock clock;
};
} // namespace

TEST(ScanTestJob, TheTriggerFrameAndTheSizeCheck)
{
    EXPECT_EQ(ScanTriggerFrame().toStdString(), Trigger);
    EXPECT_EQ(ScanTriggerFrame().size(), 26);
    using C = ScanSizeCheck;
    // Width is checked before height, so 109 by abc reports the width. Only whole numbers pass and
    // surrounding spaces are allowed. A decimal point, a comma, a quote or an empty field is
    // refused, and 108 is the widest accepted.
    const struct {
        QString width;
        QString height;
        ScanSizeCheck check;
    } cases[] = {
        {"108", "30", C::Accepted},         {" 50 ", " 30 ", C::Accepted},      {"109", "30", C::WidthTooWide},
        {"abc", "30", C::WidthNotANumber},  {"", "30", C::WidthNotANumber},     {"5.5", "30", C::WidthNotANumber},
        {"50", "3,0", C::HeightNotANumber}, {"50", "", C::HeightNotANumber},    {"50", "30\"", C::HeightNotANumber},
        {"50", "3.5", C::HeightNotANumber}, {"109", "abc", C::WidthTooWide},    {"abc", "abc", C::WidthNotANumber},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CheckScanPrintSize(c.width, c.height), c.check)
            << c.width.toStdString() << " x " << c.height.toStdString();
}

TEST(ScanTestJob, EachScannedLineBecomesOneQuotedTextLine)
{
    // Lines split only on CR LF, and a final CR LF adds no empty line. Zero bytes, a lone CR or LF
    // and ESC are dropped, a quote becomes the escape sequence shown, and bytes above 0x7F pass
    // through unchanged.
    const struct {
        const char *what;
        std::string scanned;
        std::vector<std::string> textLines;
    } cases[] = {
        {"two lines", "ABC123\r\nXYZ", {"ABC123", "XYZ"}},
        {"a closing CR LF starts no line", "ABC123\r\n", {"ABC123"}},
        {"zero bytes dropped", std::string("A\0B\r\n\0C", 7), {"AB", "C"}},
        {"a quote is escaped", "say \"hi\"", {"say \\[\"]hi\\[\"]"}},
        {"a lone LF or CR cannot start a command", "A\nPRINT 9\rB\r\nC\x1B", {"APRINT 9B", "C"}},
        {"an empty line in between", "A\r\n\r\nB", {"A", "", "B"}},
        {"bytes above 0x7F go as they came", "\xB2\xE2\xCA\xD4", {"\xB2\xE2\xCA\xD4"}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ScanPrintJob("50", "30", QByteArray::fromStdString(c.scanned)).toStdString(), job(c.textLines))
            << c.what;
}

TEST(ScanTest, ScannedLinesArePrintedInOneJobAfterTheAttemptThatReadThem)
{
    ScanProgram program;
    // The scanner answers only from the second trigger, so the first attempt reads nothing and
    // closes, and a second connection is made.
    program.SetScanner(2, "ABC123\r\nXYZ");
    auto dialog = program.Dialog();
    ASSERT_NE(dialog, nullptr);
    ScriptedBoxResponder boxes;
    ScanProgram::RunTest(dialog.get());
    EXPECT_TRUE(dialog->btnScanTest->isEnabled());
    EXPECT_TRUE(boxes.Boxes().isEmpty());
    // The first attempt got nothing and closed the port; the second printed.
    EXPECT_EQ(program.PerConnection(2),
              (std::vector<std::string>{Trigger, Trigger + job({"ABC123", "XYZ"})}));
    EXPECT_EQ(program.State().statusScan.triggers, 2);
    // The first attempt's ten reads, then the second's until the scan came.
    const QList<int> pumps = program.clock.Pumps();
    // Ten empty reads for the first attempt plus at least one for the second give 11. At most ten
    // more for the second give 20.
    EXPECT_GE(pumps.size(), 11);
    EXPECT_LE(pumps.size(), 20);
    // Every wait is the same 100 ms painted pump; none is a plain sleep.
    EXPECT_EQ(pumps.count(PaintedWaitPump(100)), pumps.size());
    const auto jobs = program.State().rawJobs.byConnection;
    // Only the second connection carried a print job, so exactly one entry is captured.
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs.begin()->second, job({"ABC123", "XYZ"})); // in one write, as one job
}

TEST(ScanTest, ABarcodeHoldingAQuoteAndALoneLineFeedStaysInsideItsField)
{
    ScanProgram program;
    // The lone LF is dropped, so END joins the first line, and the quote is escaped, so neither
    // can end the TEXT string or start a command.
    program.SetScanner(1, "12\"34\nEND\r\nOK");
    auto dialog = program.Dialog();
    ScriptedBoxResponder boxes;
    ScanProgram::RunTest(dialog.get());
    EXPECT_EQ(program.PerConnection(1),
              (std::vector<std::string>{Trigger + job({"12\\[\"]34END", "OK"})}));
}

TEST(ScanTest, WithNoAnswerItTriggersTenTimesAndGivesUpSilently)
{
    ScanProgram program;
    program.SetScanner(0, "");
    auto dialog = program.Dialog();
    ScriptedBoxResponder boxes;
    // The 100 ms interval is the length of every painted wait counted below.
    EXPECT_EQ(dialog->tmrScanTest->interval(), 100);
    ScanProgram::RunTest(dialog.get());
    // Each of the ten attempts reads ten times, 100 ms after the trigger and
    // after each other, with the window painting:
    // triggers at least a second apart.
    EXPECT_EQ(program.clock.Pumps(), QList<int>(10 * 10, PaintedWaitPump(100)));
    EXPECT_TRUE(program.clock.Sleeps().isEmpty());
    EXPECT_TRUE(dialog->btnScanTest->isEnabled());
    EXPECT_TRUE(boxes.Boxes().isEmpty());
    // Each attempt opens and closes its own connection and sends only the trigger.
    EXPECT_EQ(program.PerConnection(10), std::vector<std::string>(10, Trigger));
    EXPECT_EQ(program.State().statusScan.triggers, 10);
    EXPECT_TRUE(program.State().rawJobs.byConnection.empty());
}

TEST(ScanTest, ASizeThatIsNoNumberOrTooWideIsRefusedBeforeAnythingIsSent)
{
    const struct {
        QString width;
        QString height;
        const char *language;
        QString box;
    } cases[] = {
        {"109", "30", "2052", QStringLiteral("打印宽度不能超过108mm")},
        {"abc", "30", "2052", QStringLiteral("打印宽度输入非法")},
        {"50", "3,0", "2052", QStringLiteral("打印高度输入非法")},
        {"109", "30", "1033", "The print width cannot exceed 108 mm"},
        {"abc", "30", "1033", "The print width must be a whole number"},
        {"50", "3,0", "1033", "The print height must be a whole number"},
        {"50", "", "1033", "The print height must be a whole number"},
        {"50", "30\"\r\nPRINT 9", "1033", "The print height must be a whole number"},
    };
    // Each case builds a fresh program so one case's language and boxes cannot carry into the
    // next. The last case shows a height carrying a quote, CR LF and a PRINT command refused as
    // not a whole number.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.width.toStdString() + " x " + c.height.toStdString());
        ScanProgram program;
        ScanProgram::UseLanguage(c.language);
        // The scanner would answer the first trigger, so any byte received would mean the size
        // check let the run start.
        program.SetScanner(1, "X");
        auto dialog = program.Dialog();
        ScriptedBoxResponder boxes;
        boxes.AnswerOk();
        dialog->edtPrintWidth->setText(c.width);
        dialog->edtPrintHeight->setText(c.height);
        // Clicked directly rather than through RunTest, since a refused size must end within the
        // click without starting the test.
        dialog->btnScanTest->click();
        EXPECT_FALSE(dialog->Running());
        EXPECT_TRUE(dialog->btnScanTest->isEnabled());
        ASSERT_EQ(boxes.Boxes().size(), 1);
        EXPECT_EQ(boxes.Boxes().at(0).kind, BoxKind::Error);
        EXPECT_EQ(boxes.Boxes().at(0).title, ErrorTitle());
        EXPECT_EQ(boxes.Boxes().at(0).text, c.box);
        // Closing the port ends the one connection the dialog opened, so Received(1) can confirm
        // nothing was written on it.
        TsplPortClose();
        EXPECT_EQ(program.Received(1), "");
    }
}

TEST(ScanTest, AWidthOf108IsPrintedAsTyped)
{
    ScanProgram program;
    program.SetScanner(1, "X");
    auto dialog = program.Dialog();
    // 108 is the widest value accepted, and both values appear exactly as typed in the SIZE
    // command.
    dialog->edtPrintWidth->setText("108");
    dialog->edtPrintHeight->setText("40");
    ScriptedBoxResponder boxes;
    ScanProgram::RunTest(dialog.get());
    EXPECT_EQ(program.PerConnection(1),
              (std::vector<std::string>{Trigger + "CLS\r\nSIZE 108 mm,40 mm\r\nTEXT 10,10,\"9\",0,50,50,\"X\"\r\nPRINT 1\r\n"}));
}

TEST(ScanTest, NothingIsClippedInEitherLanguage)
{
    for (const char *lcid : {"1033", "2052"}) {
        ScanProgram program;
        ScanProgram::UseLanguage(lcid);
        auto dialog = program.Dialog();
        EXPECT_EQ(ClippedTexts(dialog.get()).join('\n').toStdString(), "") << lcid;
        // Saves a picture of the dialog for each language, named by class and language code.
        SaveDialogPicture(dialog.get(), QString("T_frmScanTest-") + lcid);
    }
}

TEST(ScanTest, TheButtonIsDisabledWhileTheTestRuns)
{
    ScanProgram program;
    // Three triggers pass before the scanner answers, which keeps the test running long enough to
    // check the button and the close attempt.
    program.SetScanner(3, "X");
    auto dialog = program.Dialog();
    ScriptedBoxResponder boxes;
    dialog->btnScanTest->click();
    EXPECT_TRUE(dialog->Running());
    EXPECT_FALSE(dialog->btnScanTest->isEnabled());
    dialog->reject(); // a running test is not cut off
    EXPECT_TRUE(dialog->isVisible());
    ScanProgram::RunTest(dialog.get());
    EXPECT_TRUE(dialog->btnScanTest->isEnabled());
    // All three attempts still ran after the reject call.
    EXPECT_EQ(program.State().statusScan.triggers, 3);
}
