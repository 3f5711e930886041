/*
 * Drives the print-text dialog and its plain twin from start to finish, and checks the bytes that
 * each printer language receives. Each row of the table test selects a model and protocol type,
 * runs an optional setup on the fixture and the global feature flags, and types text. It may also
 * pick a code page, then it clicks Print. The jobs, message boxes, text-channel frames and waits
 * that result are compared with the row. The other tests cover the write order of the Vietnamese
 * mode frame, field escaping, which link library carries a job, how the printer object is made,
 * failures, and the height and code-page rows.
 */
#include "FakeLinkLibrary.h"
#include "JobTextFields.h"
#include "LinkFailure.h"
#include "PlainPrintTextDialog.h"
#include "PrintTextDialog.h"
#include "TestPrintFixture.h"
#include "TestClock.h"
#include "TestPrintJobs.h"
#include "TestPrintModelLists.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>

#include <functional>

namespace {
// The expected box text, prefixed with its kind, when a protocol type gets no job of its own;
// table rows list it as their last box.
const QString NoJobBox = "error:This printer's command language has no test text job; nothing was sent.";

// One row of the table test. Fields left at their defaults mean the text "A\nB", no code page, no
// job, no boxes, no channel frames and no waits.
struct ReceiptCase {
    const char *what;
    QString base;
    // Stored into CurrentPrinter.CurrentProtocolType before the dialog opens. In the table, 1
    // gives plain text, 3 CPCL, 4 ZPL and 5 EPL jobs.
    int protocol = 1;
    // Runs after Select and the protocol are set, so it can override the model lists, keys and
    // flags that the selection left.
    std::function<void(TestPrintFixture &)> setup = {};
    QString text = "A\nB";
    int codePage = 0; // 0: the box stays unchecked
    // Every job the fixture collected, concatenated; empty means nothing was printed.
    std::string job = {};
    // Each box as kind:text, in the order shown. The count is also how many boxes get an OK
    // answer.
    QStringList boxes = {};
    std::string frames = {}; // what went before the job on the channel
    QList<int> sleeps = {};  // the waits: 50 ms per key read, 100 ms per getval
};

// Sets the four PrintText flags that make a CPCL printer read key 312 before printing. answerKind
// chooses how the answer is read: in the table, rule 1 with answer 1 and rule 2 with answer 0 both
// give the CPCL job, while rule 1 with answer 0 gives ZPL.
void checkCpcl(int answerKind)
{
    ModelFeatureFlags.PrintTextCheckOn = 1;
    ModelFeatureFlags.PrintTextQueryMode = 2;
    ModelFeatureFlags.PrintTextQueryOn = 1;
    ModelFeatureFlags.PrintTextAnswerKind = answerKind;
}

// The keys and flags of a CPCL printer that asks key 312 before printing.
std::function<void(TestPrintFixture &)> cpclAsking(int answerKind, char key312)
{
    // Captures by value, so the setup it returns still holds its arguments when the loop calls it
    // later.
    return [=](TestPrintFixture &f) {
        checkCpcl(answerKind);
        f.SetKey(312, key312);
    };
}

// Sets key 312 alone and leaves the feature flags as the model selection left them.
std::function<void(TestPrintFixture &)> key312(char value)
{
    return [=](TestPrintFixture &f) { f.SetKey(312, value); };
}

// The CPCL job for two lines: label height 500 in the header, and TEXT rows at y 40 and 80, which
// are 40 dots apart.
const std::string CpclAB = "! 0 200 200 500 1\r\nTEXT 5 0 78 40 A\r\nTEXT 5 0 78 80 B\r\nFORM\r\nPRINT\r\n";
// The ZPL job for two lines. ^LL is 100 plus 54 per line, so 2 lines give 208, 1 line gives 154
// and 3 lines give 262. The fields start at y 10, 64, 118, and so on.
const std::string ZplAB = "^XA\r\n^LL208\r\n^LH0,0\r\n^FO0,10^CI14^A@N,24,24,E:SIMSUN.TTF^FDA^FS\r\n"
                          "^FO0,64^CI14^A@N,24,24,E:SIMSUN.TTF^FDB^FS\r\n^XZ\r\n";
// Three CRLF feed lines that some rows expect after their job.
const std::string Feeds3 = "\r\n\r\n\r\n";
} // namespace

TEST(PrintText, JobsReachThePrinterByteForByte)
{
    // More rules appear in the rows. EPL places lines at y 10 and 64. In ZPL, a caret, tilde or
    // underscore goes as _5E, _7E or _5F under ^FH, while a field without them keeps a plain
    // underscore and no ^FH. Code page 866 on a key-0 ZPL model switches to ^CI28 and UTF-8 bytes.
    // The row that rewrites the language file's code-page list expects the send error and no job.
    const ReceiptCase cases[] = {
        {"EPL", PlainModel, 5, {}, "A\nB", 0, "N\r\nA10,10,0,1,2,2,N,\"A\"\r\nA10,64,0,1,2,2,N,\"B\"\r\nP1\r\n"},
        {"ZPL with three lines", PlainModel, 4, {}, "A\nB\nC", 0,
         "^XA\r\n^LL262\r\n^LH0,0\r\n^FO0,10^CI14^A@N,24,24,E:SIMSUN.TTF^FDA^FS\r\n"
         "^FO0,64^CI14^A@N,24,24,E:SIMSUN.TTF^FDB^FS\r\n^FO0,118^CI14^A@N,24,24,E:SIMSUN.TTF^FDC^FS\r\n^XZ\r\n"},
        {"TSPL printers get the plain text", PlainModel, 1, {}, "A\nB", 0, "A\r\nB\n"},
        {"code page 866", PlainModel, 5, {}, QString::fromUtf8("Ж"), 866, "N\r\nA10,10,0,1,2,2,N,\"\x86\"\r\nP1\r\n"},
        {"job type 1", "Model-P1", 5, [](TestPrintFixture &f) { f.SetModelList("Tebb3PRO_PrintText", ",Model-P1,"); },
         "A", 0, "^XA\r\n^LL154^FO0,10^A@N,50,50,E:SIMSUN.TTF^FDA^FS\r\n^XZ\r\n"},
        {"1B 53 first", "Model-S1", 5, [](TestPrintFixture &f) { f.SetModelList("Send1B53First", ",Model-S1,"); }, "A",
         0, "\x1BS" "N\r\nA10,10,0,1,2,2,N,\"A\"\r\nP1\r\n"},
        {"1B 53 for the models of the version list", "Model-L523", 1, {}, "A", 0, "\x1BS" "A\n"},
        {"Vietnamese ZPL", "Jolm3", 4, {}, QString::fromUtf8("ệ"), 65001,
         "^XA\r\n^CI32\r\n^LL154\r\n^LH0,0\r\n^FO0,10^AZN,24,12^FD\xE1\xBB\x87^FS\r\n^XZ\r\n", {},
         "setval viet_mode 2;"},
        {"CPCL: key rule 1, answer 1 gives the CPCL job without feeds", PlainModel, 3,
         [](TestPrintFixture &f) {
             // A nonzero repeat count and send flag give the checks after printing something to
             // catch: the print must leave both as set here, and key rule 1 with answer 1 still
             // yields the CPCL job with no feeds.
             cpclAsking(1, '\x01')(f);
             ModelFeatureFlags.PrintTextRepeatCount = 3;
             ModelFeatureFlags.PrintTextSendFlagA = 1;
         },
         "A\nB", 0, CpclAB, {}, {}, {50}},
        {"CPCL: key rule 1, answer 0 gives ZPL", PlainModel, 3, cpclAsking(1, '\x00'), "A\nB", 0, ZplAB, {}, {}, {50}},
        {"CPCL: key rule 2, answer 0 gives the CPCL job", PlainModel, 3, cpclAsking(2, '\x00'), "A\nB", 0, CpclAB, {},
         {}, {50}},
        {"CPCL: no job of its own", PlainModel, 3, {}, "A", 0, "", {NoJobBox}},
        {"CPCL: no answer to the key", PlainModel, 3, [](TestPrintFixture &) { checkCpcl(1); }, "A", 0, "",
         {"info:Could not read the protocol type.", NoJobBox}, {}, {50}},
        {"plain model on CPCL: text, feeds, 1B 53 and the feed lines", "Model-M823", 3,
         [](TestPrintFixture &f) {
             // Rule 2 with answer 1 makes this plain model send its text rather than a CPCL job.
             // Being in Send1B53First adds the leading 1B 53.
             cpclAsking(2, '\x01')(f);
             ModelFeatureFlags.PrintTextRepeatCount = 3;
             f.SetModelList("Send1B53First", ",Model-M823,");
         },
         "A", 0, "\x1BS" "A\r\n\r\n\r\n" + Feeds3, {}, {}, {50}},
        {"CPCL feed model", "Model-M806", 3, {}, "A\nB", 0, CpclAB + Feeds3},
        {"key 312 answers 0", "Model-M807", 1, key312('\x00'), "A\nB", 0, CpclAB + Feeds3, {}, {}, {50}},
        {"key 312 answers 1", "Model-M807", 1, key312('\x01'), "A\nB", 0, "A\r\nB" + Feeds3, {}, {}, {50}},
        {"key 312 answers 2", "Model-M807", 1, key312('\x02'), "A", 0, "", {NoJobBox}, {}, {50}},
        {"key 312 does not answer", "Model-M807", 1, {}, "A", 0, "", {"error:Could not read data"}, {}, {50}},
        {"ZPL key answers 0", "Model-M825", 4, key312('\x00'), "A\nB", 0,
         "^XA\r\n^LL208\r\n^LH0,0\r\n^FO80,15^CI14^A@N,24,24,E:SIMSUN.TTF^FDA^FS\r\n"
         "^FO80,69^CI14^A@N,24,24,E:SIMSUN.TTF^FDB^FS\r\n^XZ\r\n", {}, {}, {50}},
        {"ZPL key answers 0 with a code page", "Model-M825", 4, key312('\x00'), "A", 936,
         "^XA\r\n^LL154\r\n^LH0,0\r\n^FO0,15^CI14^A@N,24,24,E:SIMSUN.TTF^FDA^FS\r\n^XZ\r\n", {}, {}, {50}},
        {"ZPL key answers 0 with code page 866: UTF-8", "Model-M825", 4, key312('\x00'), QString::fromUtf8("Ж"), 866,
         "^XA\r\n^CI28\r\n^LL500\r\n^FO0,15\r\n^A@N,30,30,E:tt0003m_^FD\xD0\x96^FS\r\n^XZ\r\n", {}, {}, {50}},
        {"ZPL key answers 2", "Model-M825", 4, key312('\x02'), "A", 0, "A" + Feeds3, {}, {}, {50}},
        {"ZPL key answers 9", "Model-M825", 4, key312('\x09'), "A\nB", 0, CpclAB + Feeds3, {}, {}, {50}},
        {"ZPL key does not answer", "Model-M825", 4, {}, "A", 0, "", {"error:Could not read data"}, {}, {50}},
        {"ZPL key answers 0: a caret, a tilde and an underscore travel as hex", "Model-M825", 4, key312('\x00'),
         "a^b~c_d\ne_f", 0,
         "^XA\r\n^LL208\r\n^LH0,0\r\n^FO80,15^CI14^A@N,24,24,E:SIMSUN.TTF^FH^FDa_5Eb_7Ec_5Fd^FS\r\n"
         "^FO80,69^CI14^A@N,24,24,E:SIMSUN.TTF^FDe_f^FS\r\n^XZ\r\n",
         {}, {}, {50}},
        {"ZPL: a caret cannot start a command", PlainModel, 4, {}, "^XZ~JR", 0,
         "^XA\r\n^LL154\r\n^LH0,0\r\n^FO0,10^CI14^A@N,24,24,E:SIMSUN.TTF^FH^FD_5EXZ_7EJR^FS\r\n^XZ\r\n"},
        {"EPL: a quote and a backslash stay inside the field", PlainModel, 5, {}, "say \"hi\" \\", 0,
         "N\r\nA10,10,0,1,2,2,N,\"say \\\"hi\\\" \\\\\"\r\nP1\r\n"},
        {"a code page no codec serves", PlainModel, 5,
         [](TestPrintFixture &f) {
             // Replaces the code-page list in the 1033 section of the language file with one that
             // contains 12345 and not 866.
             WriteIniValue(f.folder.FilesDir() + AppPaths.LanguageIniName, "1033", "FormPrintText_cmbLanguage_ItemCode",
                           "936,950,932,949,12345,1251,1252,1258,65001");
         },
         "A", 866, "", {"error:Could not send data"}},
        {"Quv1 in ESC mode", "Quv1", 4,
         [](TestPrintFixture &f) {
             // The ppl variable is read by getval. With esc, the model sends 1B 53, the text and
             // feeds after two reads, each with a 100 ms wait.
             f.printer.WithState([](emulator::EmulatorState &s) { s.variables["ppl"] = "esc"; });
         },
         "A", 0, "\x1BS" "A\r\n\r\n\r\n\r\n\r\n\r\n\r\n", {}, "getval ppl;getval ppl;", {100, 100}},
        {"Quv1 in another mode", "Quv1", 4,
         [](TestPrintFixture &f) {
             // Any value other than esc stops after one read and shows the no-job box.
             f.printer.WithState([](emulator::EmulatorState &s) { s.variables["ppl"] = "zpl"; });
         },
         "A", 0, "", {NoJobBox}, "getval ppl;", {100}},
    };
    // Each row gets a new fixture, clock and box responder.
    for (const ReceiptCase &c : cases) {
        SCOPED_TRACE(c.what);
        TestPrintFixture program;
        TestClock clock(100); // the waits stay real
        program.Select(c.base);
        CurrentPrinter.CurrentProtocolType = c.protocol;
        if (c.setup)
            c.setup(program);
        // Snapshots taken after setup: the print must leave both flags exactly as the row set
        // them.
        const int repeatBefore = ModelFeatureFlags.PrintTextRepeatCount;
        const int flagBefore = ModelFeatureFlags.PrintTextSendFlagA;
        ScriptedBoxResponder boxes;
        // Scripts an OK answer for each box the row expects.
        boxes.AnswerOk(static_cast<int>(c.boxes.size()));
        auto dialog = program.Open<T_frmPrintText>(DialogId::PrintText);
        dialog->txtPrintText->setPlainText(c.text);
        // Only a nonzero code page checks CheckBox1 and selects that page in the combo.
        if (c.codePage != 0) {
            dialog->CheckBox1->setChecked(true);
            SelectCodePage(dialog->cmbInternationalCharacter, c.codePage);
        }
        dialog->btnPrint->click();
        EXPECT_EQ(program.Jobs(), c.job);
        EXPECT_EQ(BoxTexts(boxes), c.boxes);
        // Rebuilds the channel frames as the verb, then each word after a space, then a semicolon;
        // one getval of ppl gives "getval ppl;".
        std::string frames;
        for (const auto &frame : program.State().frames) {
            frames += frame.verb;
            for (const auto &word : frame.words)
                frames += " " + word;
            frames += ";";
        }
        EXPECT_EQ(frames, c.frames);
        // An exact match, so an extra or missing key read or getval shows up as a different list.
        EXPECT_EQ(clock.Sleeps(), c.sleeps);
        // No wait during printing may pump the event loop.
        EXPECT_TRUE(clock.Pumps().isEmpty());
        EXPECT_EQ(ModelFeatureFlags.PrintTextRepeatCount, repeatBefore);
        EXPECT_EQ(ModelFeatureFlags.PrintTextSendFlagA, flagBefore);
    }
}

// Checks that the Vietnamese mode frame is a separate write. It is checked first as the emulated
// printer receives it, then as WriteData calls on a scripted link library.
TEST(PrintText, TheVietnameseModeFrameIsAWriteOfItsOwnBefore1B53AndTheJob)
{
    // On the wire, the setval frame quotes its name and value, unlike the "setval viet_mode 2;"
    // form in the table's frame list.
    const std::string modeFrame = Prefix + "setval \"viet_mode\" \"2\"\r\n";
    const std::string job = "^XA\r\n^CI32\r\n^LL154\r\n^LH0,0\r\n^FO0,10^AZN,24,12^FD\xE1\xBB\x87^FS\r\n^XZ\r\n";
    // Order on the wire: the mode frame, the two bytes 1B 53, then the job.
    const std::string sent = modeFrame + "\x1B\x53" + job;
    // Shared by both halves, so the same model, list, protocol 4 and code page 65001 produce the
    // same job.
    auto print = [](TestPrintFixture &program) {
        program.Select("Jolm3");
        program.SetModelList("Send1B53First", ",Jolm3,");
        CurrentPrinter.CurrentProtocolType = 4;
        auto dialog = program.Open<T_frmPrintText>(DialogId::PrintText);
        dialog->txtPrintText->setPlainText(QString::fromUtf8("ệ"));
        dialog->CheckBox1->setChecked(true);
        SelectCodePage(dialog->cmbInternationalCharacter, 65001);
        dialog->btnPrint->click();
    };
    {
        // What the printer received, in order.
        TestPrintFixture program;
        ScriptedBoxResponder boxes;
        print(program);
        EXPECT_EQ(program.Received(), sent);
        EXPECT_TRUE(boxes.Boxes().isEmpty());
    }
    // The writes, one by one.
    TestPrintFixture program;
    // The print goes through this scripted library, whose Calls and Written record every write.
    FakeLinkLibrary link(LinkLanguage::Tspl);
    ScriptedBoxResponder boxes;
    print(program);
    QStringList writes;
    for (const QString &call : link.Calls())
        if (call.startsWith("WriteData("))
            writes << call.section(',', 1).chopped(1);
    // Three separate writes with these sizes: the mode frame, 2 for 1B 53, and the job.
    EXPECT_EQ(writes, (QStringList{QString::number(modeFrame.size()), "2", QString::number(job.size())}));
    // Pins the frame at 31 bytes, so a change to Prefix or to the frame format also fails here.
    EXPECT_EQ(modeFrame.size(), 31u);
    EXPECT_EQ(link.Written().toStdString(), sent);
    EXPECT_TRUE(boxes.Boxes().isEmpty());
}

// Checks the field encoders directly. TSPL wraps a quote as \["] and drops control characters, and
// EPL backslash-escapes a quote and a backslash. ZPL escapes an underscore only when a caret or
// tilde turns ^FH on; otherwise the underscore stays plain.
TEST(PrintTextJobs, TextTypedIntoAFieldCanNeitherCloseItNorStartACommand)
{
    const struct {
        const char *what;
        // The encoder under test, taking the typed text and returning the field as it is sent.
        QString (*field)(const QString &);
        QString typed;
        QString sent;
    } cases[] = {
        {"TSPL quote", TsplQuotedField, "a\"b", "a\\[\"]b"},
        {"TSPL control characters", TsplQuotedField, "a\tb\rc\x1B", "abc"},
        {"TSPL backslash and caret stay", TsplQuotedField, "\\^~", "\\^~"},
        {"EPL quote and backslash", EplQuotedField, "\"\\", "\\\"\\\\"},
        {"EPL control characters", EplQuotedField, "a\rb", "ab"},
        {"ZPL plain text, underscore and all", ZplFieldData, "a_b \"c\"", "^FDa_b \"c\""},
        {"ZPL caret", ZplFieldData, "a^FS", "^FH^FDa_5EFS"},
        {"ZPL tilde and underscore", ZplFieldData, "~_", "^FH^FD_7E_5F"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.field(c.typed), c.sent) << c.what;
    // The byte overload keeps the high byte B2, wraps the quote and drops the NUL.
    EXPECT_EQ(TsplQuotedField(QByteArray("\xB2\"\x00", 3)), QByteArray("\xB2\\[\"]"));
}

// Each protocol type must use only its own link library: CPCL for 3 and TSPL for 1, 4 and 5. An
// ESC library and the library of the other language are alive too, and they must see no calls.
TEST(PrintText, TheLinkOfTheProtocolTypeCarriesTheJob)
{
    const struct {
        int protocol;
        LinkLanguage used;
        std::string job;
    } cases[] = {
        {1, LinkLanguage::Tspl, "\x1BS" "A\n\r\n"},
        {3, LinkLanguage::Cpcl, "\x1BS" "A\r\n\r\n\r\n\r\n"},
        {4, LinkLanguage::Tspl,
         "\x1BS" "^XA\r\n^LL154\r\n^LH0,0\r\n^FO0,10^CI14^A@N,24,24,E:SIMSUN.TTF^FDA^FS\r\n^XZ\r\n\r\n"},
        {5, LinkLanguage::Tspl, "\x1BS" "N\r\nA10,10,0,1,2,2,N,\"A\"\r\nP1\r\n\r\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.protocol);
        TestPrintFixture program;
        // A plain model on CPCL sends its text and feeds; the CPCL printer
        // answering 1 to the key rule asks for the feed line, which the
        // others are given by their flags.
        program.Select(c.protocol == 3 ? "Model-M823" : PlainModel);
        // Both models are in Send1B53First, which is why every expected job starts with 1B 53.
        program.SetModelList("Send1B53First", ",Model-M823," + PlainModel + ",");
        cpclAsking(2, '\x01')(program);
        // With a repeat count of 1, the jobs of types 1, 4 and 5 each end with one extra CRLF.
        ModelFeatureFlags.PrintTextRepeatCount = 1;
        ModelFeatureFlags.PrintTextSendFlagA = c.protocol == 3 ? 0 : 1;
        CurrentPrinter.CurrentProtocolType = c.protocol;
        FakeLinkLibrary esc(LinkLanguage::Esc);
        // Whichever of TSPL and CPCL the row does not expect.
        FakeLinkLibrary other(c.used == LinkLanguage::Tspl ? LinkLanguage::Cpcl : LinkLanguage::Tspl);
        ScriptedBoxResponder boxes;
        auto dialog = program.Open<T_frmPrintText>(DialogId::PrintText);
        dialog->txtPrintText->setPlainText("A");
        dialog->btnPrint->click();
        EXPECT_EQ(program.Jobs(), c.job);
        EXPECT_TRUE(esc.Calls().isEmpty());
        EXPECT_TRUE(other.Calls().isEmpty()) << other.Calls().join(' ').toStdString();
        EXPECT_TRUE(boxes.Boxes().isEmpty()) << BoxTexts(boxes).join('|').toStdString();
    }
}

// The model name stays inside the link library, so the scripted one shows it.
TEST(PrintText, ThePrinterObjectIsMadeForJolm1ByTheLinkLibrarysModelName)
{
    // Field 1 of a list that starts with a comma, which is the list's first model.
    const QString listed = QString::fromUtf8(TestPrintModelLists.PrintTextJolm1Models).section(',', 1, 1);
    const struct {
        const char *what;
        QString sdkModelName;
        QString base;
        QString made;
    } cases[] = {
        {"a link-library name of the list", listed, PlainModel, "Jolm1"},
        {"any other link-library name", "Ral2", PlainModel, "Kel5"},
        {"a base model of the list, another link-library name", "Ral2", listed, "Kel5"},
    };
    // Only the link library's model name decides: a listed name makes Jolm1, and a listed base
    // model with another name still makes Kel5.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        TestPrintFixture program;
        program.Select(c.base);
        CurrentPrinter.SdkModelName = c.sdkModelName;
        FakeLinkLibrary link(LinkLanguage::Tspl);
        ScriptedBoxResponder boxes;
        auto dialog = program.Open<T_frmPrintText>(DialogId::PrintText);
        dialog->txtPrintText->setPlainText("A");
        dialog->btnPrint->click();
        QStringList made;
        for (const QString &call : link.Calls())
            if (call.startsWith("PrinterCreator("))
                made << call;
        EXPECT_EQ(made.join(' ').toStdString(), "PrinterCreator(" + c.made.toStdString() + ")");
        // The print goes through the object just made.
        const QString handle = QString::number(link.NextHandle - 1);
        EXPECT_TRUE(link.Calls().contains("PortOpen(" + handle + ",NET,127.0.0.1)"))
            << link.Calls().join(' ').toStdString();
        EXPECT_EQ(link.Written(), "A\n");
        EXPECT_TRUE(boxes.Boxes().isEmpty());
    }
}

TEST(PrintText, EmptyTextAndFailedOpenSendNothingAndLeaveNoPortOpen)
{
    TestPrintFixture program;
    ScriptedBoxResponder boxes;
    boxes.AnswerOk(2);
    auto dialog = program.Open<T_frmPrintText>(DialogId::PrintText);
    // Text of only spaces and a line break counts as empty. It gives the nothing-to-import box and
    // no job, yet the port is still opened once.
    dialog->txtPrintText->setPlainText("  \n ");
    dialog->btnPrint->click();
    EXPECT_EQ(program.Jobs(), "");
    EXPECT_EQ(program.printer.Connections().size(), 1u); // opened, and closed again
    // The next click cannot connect and gives the second box, after the first.
    program.printer.RefuseConnections(true);
    dialog->txtPrintText->setPlainText("A");
    dialog->btnPrint->click();
    const QStringList shown = BoxTexts(boxes);
    // ASSERT, so that the indexing below stays in range.
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[0], "error:There is nothing to import");
    EXPECT_TRUE(shown[1].startsWith("error:Could not open the port:")) << shown[1].toStdString();
}

TEST(PrintText, AFailedJobWriteIsShownAndThePortClosed)
{
    TestPrintFixture program;
    FakeLinkLibrary link(LinkLanguage::Tspl);
    // Makes the next WriteData return 8, which the dialog reports through LinkFailureTextOf.
    link.QueueResult("WriteData", 8);
    ScriptedBoxResponder boxes;
    boxes.AnswerOk();
    auto dialog = program.Open<T_frmPrintText>(DialogId::PrintText);
    dialog->txtPrintText->setPlainText("A");
    dialog->btnPrint->click();
    EXPECT_EQ(BoxTexts(boxes), QStringList{"error:" + LinkFailureTextOf("_Err_WriteData", 8)});
    // Closing the port is the last library call, even after the failure.
    EXPECT_EQ(link.Calls().last().section('(', 0, 0), "PortClose");
}

TEST(PrintText, AClearedHeightComboGivesHeight80AndShowsItAgain)
{
    TestPrintFixture program;
    program.Select("Model-M201"); // in the height, row and row-height lists
    CurrentPrinter.CurrentProtocolType = 3;
    cpclAsking(2, '\x00')(program); // the CPCL job
    ScriptedBoxResponder boxes;
    auto dialog = program.Open<T_frmPrintText>(DialogId::PrintText);
    EXPECT_TRUE(dialog->cmbPrintableHeight->isVisible());
    EXPECT_TRUE(dialog->cmbRowHeight->isVisible());
    // An empty height combo falls back to 80. The 80 replaces 500 in the CPCL header and is
    // written back into the combo.
    dialog->cmbPrintableHeight->setCurrentText("");
    // Row height 25 moves the second TEXT row from y 80 to 65, which is 40 plus 25.
    dialog->cmbRowHeight->setCurrentText("25");
    dialog->txtPrintText->setPlainText("A\nB");
    dialog->btnPrint->click();
    EXPECT_EQ(program.Jobs(), "! 0 200 200 80 1\r\nTEXT 5 0 78 40 A\r\nTEXT 5 0 78 65 B\r\nFORM\r\nPRINT\r\n");
    EXPECT_EQ(dialog->cmbPrintableHeight->currentText(), "80");
    // A plain model hides both rows in a newly opened dialog.
    program.Select(PlainModel);
    auto other = program.Open<T_frmPrintText>(DialogId::PrintText);
    EXPECT_FALSE(other->cmbPrintableHeight->isVisible());
    EXPECT_FALSE(other->cmbRowHeight->isVisible());
}

TEST(PrintText, ModelsWithoutCodePagesKeepTheirOtherRows)
{
    TestPrintFixture program;
    // Listing the model disables only the language group, its check box and its combo; the height
    // and row-height combos stay enabled.
    program.SetModelList("Ral2_PrintTextLanguageDisable", ",Model-M201,");
    program.Select("Model-M201");
    auto dialog = program.Open<T_frmPrintText>(DialogId::PrintText);
    EXPECT_FALSE(dialog->gpbLanguage->isEnabled());
    EXPECT_FALSE(dialog->CheckBox1->isEnabled());
    EXPECT_FALSE(dialog->cmbInternationalCharacter->isEnabled());
    EXPECT_TRUE(dialog->cmbPrintableHeight->isEnabled());
    EXPECT_TRUE(dialog->cmbRowHeight->isEnabled());
}

TEST(PrintText, ThePlainDialogSendsTextAndFiveFeedsAndClosesAfterAFailure)
{
    TestPrintFixture program;
    {
        ScriptedBoxResponder boxes;
        // TForm25 sends the lines joined by CRLF, then five more CRLFs, and shows no box.
        auto dialog = program.Open<TForm25>(DialogId::PrintTextForm25);
        dialog->txtPrintText->setPlainText("A\nB");
        dialog->btnPrint->click();
        EXPECT_EQ(program.Jobs(), "A\r\nB\r\n\r\n\r\n\r\n\r\n");
        EXPECT_TRUE(boxes.Boxes().isEmpty());
    }
    FakeLinkLibrary link(LinkLanguage::Tspl);
    // The same failed write in this dialog shows the link failure text and closes the port last.
    link.QueueResult("WriteData", 8);
    ScriptedBoxResponder boxes;
    boxes.AnswerOk();
    auto dialog = program.Open<TForm25>(DialogId::PrintTextForm25);
    dialog->txtPrintText->setPlainText("A");
    dialog->btnPrint->click();
    EXPECT_EQ(BoxTexts(boxes), QStringList{"error:" + LinkFailureTextOf("_Err_WriteData", 8)});
    EXPECT_EQ(link.Calls().last().section('(', 0, 0), "PortClose");
}

TEST(PrintTextJobs, ACodePageNoCodecServesIsRefused)
{
    // A built job whose ANSI and wide text are both A, so every accepted code page encodes to A.
    ReceiptJob job;
    job.AnsiText = job.WideText = "A";
    job.Built = true;
    // A code page that no codec serves gives no bytes; nullopt and 65001 both give a plain A.
    EXPECT_FALSE(EncodeReceiptJob(job, 12345).has_value());
    EXPECT_EQ(EncodeReceiptJob(job, std::nullopt), QByteArray("A"));
    EXPECT_EQ(EncodeReceiptJob(job, 65001), QByteArray("A"));
}
