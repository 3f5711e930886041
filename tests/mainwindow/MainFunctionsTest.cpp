/*
 * Checks each function button against an emulated printer: which bytes it sends, which message
 * boxes and dialogs appear, and whether the port is closed afterwards. A list of CommandCase
 * values drives runCases, which uses one SelectedPrinter for all cases. Before each case it resets
 * the USB bus, the model lists and the emulator state, then runs the case's setup, scripts the box
 * answers, selects the model and clicks. Separate tests cover reading the protocol type, a refused
 * open, a failed write and printers that answer slowly or not at all.
 */
#include "FakeLinkLibrary.h"
#include "LinkResults.h"
#include "ListedUsbBus.h"
#include "LoadedModelLists.h"
#include "MainFunctions.h"
#include "MainWindowModelLists.h"
#include "MessageBoxSeam.h"
#include "ModelCatalogue.h"
#include "OptionLists.h"
#include "RecordingDialogFactory.h"
#include "ScriptedBoxResponder.h"
#include "SelectedPrinter.h"

#include "LinkResultTexts.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {
using B = FunctionButton;

// The expected bytes of a "do" command for a named action.
std::string doFrame(const char *name)
{
    return Prefix + "do \"" + name + "\"\r\n";
}

// The expected bytes of a "getval" query for a named variable.
std::string getvalFrame(const char *name)
{
    return Prefix + "getval \"" + name + "\"\r\n";
}

// getkey of class 1 for a key, one byte asked for.
std::string getkeyPacket(int key)
{
    // After the getkey line come four bytes: class 1, the key's low byte, its high byte and a
    // count of 1. Key 312 gives 0x38 then 0x01; key 206 gives 0xCE then 0x00.
    return Prefix + "getkey\r\n" + std::string{'\x01', static_cast<char>(key & 0xFF), static_cast<char>(key >> 8), '\x01'};
}

// Packs kind, title and text into one string, so each expectation is a single readable line.
QString boxText(const RecordedBox &box)
{
    switch (box.kind) {
    case BoxKind::Information: return "info(" + box.title + "):" + box.text;
    case BoxKind::Error: return "error(" + box.title + "):" + box.text;
    case BoxKind::Question: return "ask(" + box.title + "):" + box.text;
    default: return "other:" + box.text;
    }
}

// Every field has a default, so a case can leave out its trailing fields in brace initialisation.
struct CommandCase {
    const char *what = "";
    FunctionButton button = FunctionButton::btnPrintConfigInfo;
    QString model = {};
    std::function<void(SelectedPrinter &)> setup = {}; // lists or printer state for the case
    QList<bool> answers = {};                          // OK / Cancel for the questions
    std::string bytes = {};                            // what the printer received
    QStringList boxes = {};
    QStringList dialogs = {};
    bool portStaysOpen = false; // a key read leaves the port open for the dialog
};

// A receipt printer in none of the ESC/POS model lists of the commands.
void otherEscPrinter(SelectedPrinter &)
{
    // Runs after runCases has loaded the lists, so the added ESC/POS model applies to the case
    // that asks for it.
    ProtocolModelLists.Esc += "Other-ESC,";
}

void answerProtocol(int protocol, SelectedPrinter &link)
{
    // The protocol byte the emulator returns to the protocol query; runCases resets it to -1
    // before each case.
    link.printer.WithState([protocol](emulator::EmulatorState &state) { state.protocolByte = protocol; });
}

void key(int id, char value, SelectedPrinter &link)
{
    // Stores the key's value as a one-byte string, which the emulator returns to a getkey for that
    // key.
    link.printer.WithState([id, value](emulator::EmulatorState &state) { state.keys[id] = std::string(1, value); });
}

ListedUsbBus &pluggedUsb()
{
    // A function-local static, so the same bus object stays registered through SetUsbBus for all
    // cases.
    static ListedUsbBus bus;
    return bus;
}

// A printer of the maker's second vendor id with a product id of the 9xxx range.
void plugVendor2Pid9Printer(SelectedPrinter &)
{
    // A single plugged device with vendor id MakerVendorId2 and product id 0x9008.
    pluggedUsb().devices = {{MakerVendorId2, 0x9008, true, 1, 4}};
}

QString shippedEnglish(const char *key)
{
    // Reads the English text (section 1033) from the shipped language file, so the expectation
    // follows that file.
    return ReadIniString(QString(TARQ_SHIPPED_FILES_DIR) + "/UtilityForLabelLanguage.ini", "1033", key);
}

const QString FrontLearnQuestion = "ask(Warning):Start front learning?\nLoad the labels before you go on.";
const QString FrontLearnDone = "info(Message):Front learning finished.";

// Runs each case against the emulator: selects the model, clicks, and
// compares the bytes, the boxes and the dialogs.
void runCases(const QList<CommandCase> &cases)
{
    SelectedPrinter link;
    SetUsbBus(&pluggedUsb());
    for (const CommandCase &c : cases) {
        SCOPED_TRACE(c.what);
        // The USB bus, the lists and the emulator's protocol byte and keys are reset on every
        // case, because the printer and bus are shared.
        pluggedUsb().devices.clear();
        LoadModelListsOfFiles();
        link.printer.WithState([](emulator::EmulatorState &state) {
            state.protocolByte = -1;
            state.keys.clear();
        });
        if (c.setup)
            c.setup(link);
        ScriptedBoxResponder boxes;
        // Question answers are queued first, in order, then one OK for each remaining expected
        // box. For example, front learning expects two boxes with one answer, so one extra OK is
        // queued.
        for (bool answer : c.answers)
            answer ? boxes.AnswerOk() : boxes.AnswerCancel();
        for (int i = 0; i < c.boxes.size() - c.answers.size(); ++i)
            boxes.AnswerOk(); // the information and error boxes
        RecordingDialogFactory dialogs;
        link.Select(c.model);
        // Logs are cleared after Select so the comparison sees only the click's bytes.
        link.printer.ClearLogs();

        MouseClick(c.button, link.Hooks());

        // When no bytes are expected, a 200 ms wait must pass with nothing received.
        if (c.bytes.empty()) {
            EXPECT_FALSE(link.printer.WaitForReceived(1, 200));
        }
        EXPECT_EQ(link.ReceivedAfter(c.bytes.size()), c.bytes);
        QStringList shown;
        for (const RecordedBox &box : boxes.Boxes())
            shown << boxText(box);
        EXPECT_EQ(shown.join(" | ").toStdString(), c.boxes.join(" | ").toStdString());
        EXPECT_EQ(dialogs.OpenedClasses().join(",").toStdString(), c.dialogs.join(",").toStdString());
        // A port expected to stay open is given only 200 ms to close, and one expected to close
        // gets 3000 ms; the result must match portStaysOpen.
        const bool closed = AllConnectionsClosed(link.printer, c.portStaysOpen ? 200 : 3000);
        EXPECT_EQ(closed, !c.portStaysOpen);
    }
    SetUsbBus(nullptr);
}
} // namespace

TEST(MainFunctions, ConfigurationPage)
{
    runCases({
        {"TSPL printer in no list", B::btnPrintConfigInfo, "Unlisted", {}, {}, "SELFTEST\r\n"},
        {"listed by its shown name", B::btnPrintConfigInfo, "Model-L866", {}, {}, "SELFTEST\r\n"},
        {"GDS family", B::btnPrintConfigInfo, "Jolm1", {}, {}, doFrame("configguration_page")},
        {"two protocols, the printer says TSPL", B::btnPrintConfigInfo, "Model-L101",
         [](SelectedPrinter &l) { answerProtocol(1, l); }, {}, "\x1B\x1B\x08" + doFrame("configguration_page")},
        {"ESC/POS printer", B::btnPrintConfigInfo, "Other-ESC", otherEscPrinter, {},
         std::string("\x1D\x28\x41\x02\x00\x00\x02", 7)},
        {"ESC/POS printer of the Mib list", B::btnPrintConfigInfo, "Model-R302", {}, {},
         std::string("\x1D\x28\x41\x02\x00\x00\x01", 7)},
    });
}

TEST(MainFunctions, SensorLearning)
{
    runCases({
        {"start, auto-learn family", B::btnStartLearn, "Jolm1", {}, {}, doFrame("calibrate_sensor")},
        {"start, two-model list", B::btnStartLearn, "Model-L831", {}, {}, doFrame("locat_learn")},
        {"start, sixteen-model list", B::btnStartLearn, "Model-L815", {}, {}, doFrame("locat_learn") + "\x02"},
        {"start, other", B::btnStartLearn, "Unlisted", {}, {}, "ZZZLEARN\r\n"},
        {"continue, sixteen-model list", B::btnContinueLenrn, "Model-L815", {}, {true},
         doFrame("locat_learn") + std::string(1, '\0'), {"ask(Warning):Continuous learning runs until you stop it."}},
        {"continue, two-model list", B::btnContinueLenrn, "Model-L832", {}, {true}, doFrame("locat_learn"),
         {"ask(Warning):Continuous learning runs until you stop it."}},
        {"continue, cancelled", B::btnContinueLenrn, "Model-L815", {}, {false}, "",
         {"ask(Warning):Continuous learning runs until you stop it."}},
        {"continue, other model", B::btnContinueLenrn, "Unlisted", {}, {}, ""},
        {"no paper", B::btnNoPaperLightLearn, "Model-L801", {}, {true}, doFrame("rec_nopaper_learn"),
         {"ask(Warning):Remove the paper, close the cover and press OK."}},
        {"with paper", B::btnHavePaperLightLearn, "Model-L801", {}, {true}, doFrame("rec_paper_learn"),
         {"ask(Warning):Load the paper, close the cover and press OK."}},
        {"with paper, cancelled", B::btnHavePaperLightLearn, "Model-L801", {}, {false}, "",
         {"ask(Warning):Load the paper, close the cover and press OK."}},
    });
}

TEST(MainFunctions, FrontLearning)
{
    runCases({
        {"asked, then front_sns_learn", B::btnFrontLearn, "Model-L880", {}, {true}, doFrame("front_sns_learn"),
         {FrontLearnQuestion, FrontLearnDone}},
        {"asked and cancelled", B::btnFrontLearn, "Model-L912", {}, {false}, "", {FrontLearnQuestion}},
        {"the ZZZFRONT models (asked by their capability)", B::btnFrontLearn, "Yul8", {}, {true}, "ZZZFRONT\r\n",
         {FrontLearnQuestion, FrontLearnDone}},
        {"USB identity decides: not vendor 2", B::btnFrontLearn, "Model-L894", {}, {true}, "ZZZFRONT\r\n",
         {FrontLearnQuestion, FrontLearnDone}},
        {"USB identity decides: vendor 2 with a 9xxx product", B::btnFrontLearn, "Model-L894", plugVendor2Pid9Printer,
         {true}, getvalFrame("front_ad"), {FrontLearnQuestion, FrontLearnDone}},
        {"front_learn models", B::btnFrontLearn, "Model-L908", {}, {true}, doFrame("front_learn"),
         {FrontLearnQuestion, FrontLearnDone}},
        {"other models read front_ad", B::btnFrontLearn, "Unlisted", {}, {}, getvalFrame("front_ad"), {FrontLearnDone}},
    });
}

TEST(MainFunctions, PrintModuleTestAndFactoryReset)
{
    const QString restore = "ask(Warning):Restore the printer's factory settings?";
    runCases({
        {"module test, TSPL", B::btnModelTest, "Unlisted", {}, {}, "ZZZDENSITYTST\r\n"},
        {"module test, GDS", B::btnModelTest, "Jolm1", {}, {}, doFrame("tph_test_page")},
        {"module test, ESC/POS", B::btnModelTest, "Other-ESC", otherEscPrinter, {}, "\x12\x56"},
        {"module test, other command", B::btnModelTest, "Model-R302", {}, {}, "\x1B\x1B\x04"},
        {"factory reset", B::btnFactorySetting, "Unlisted", {}, {true}, "\x1B\x21\x52", {restore}},
        {"factory reset cancelled", B::btnFactorySetting, "Unlisted", {}, {false}, "", {restore}},
        {"factory reset by do", B::btnFactorySetting, "Model-L930", {}, {true}, doFrame("factory_default"), {restore}},
        {"factory reset, ESC/POS of the Mib list", B::btnFactorySetting, "Model-R302", {}, {true},
         "\x1B\x1B\x20", {restore}},
    });
}

TEST(MainFunctions, DialogButtons)
{
    const QString paperWidthModel = "Model-L945";
    runCases({
        {"printer information", B::btnPrinterInformation, "Unlisted", {}, {}, "", {}, {"T_frmPrinterInformation"}},
        {"printer information on ESC/POS", B::btnPrinterInformation, "Model-R301", {}, {}, "",
         {"error(Error):The printer language does not offer this function"}},
        {"print text, TSPL", B::btnPrintText, "Unlisted", {}, {}, "", {}, {"T_frmPrintTextLabel"}},
        {"print text, ESC/POS", B::btnPrintText, "Model-R301", {}, {}, "", {}, {"T_frmPrintText"}},
        {"print text, CPCL label dialog", B::btnPrintText, paperWidthModel, {}, {}, "", {},
         {"T_frmPrintTextLabelCpclRal2bt"}},
        {"print text, key 312 says 4", B::btnPrintText, "Model-L931", [](SelectedPrinter &l) { key(312, 4, l); }, {},
         getkeyPacket(312), {}, {"T_frmPrintTextLabel"}, true},
        {"print text, key 312 says 5", B::btnPrintText, "Model-L931", [](SelectedPrinter &l) { key(312, 5, l); }, {},
         getkeyPacket(312), {"error(Error):The test text could not be printed in CPCL."}, {}, true},
        {"print text, key 312 says 7", B::btnPrintText, "Model-L931", [](SelectedPrinter &l) { key(312, 7, l); }, {},
         getkeyPacket(312), {}, {"TForm25"}, true},
        {"print text, key 206 says 0", B::btnPrintText, "Model-L944", [](SelectedPrinter &l) { key(206, 0, l); }, {},
         getkeyPacket(206), {}, {"TForm25"}, true},
        {"print text, key 206 says 2", B::btnPrintText, "Model-L944", [](SelectedPrinter &l) { key(206, 2, l); }, {},
         getkeyPacket(206), {}, {"T_frmPrintTextLabel"}, true},
        {"user fonts", B::Button1, "Unlisted", {}, {}, "", {}, {"TfrmDLUF"}},
        {"files", B::Button2, "Unlisted", {}, {}, "", {}, {"TfrmDLFile"}},
        {"files, Jolm family", B::Button2, "Unlisted",
         [](SelectedPrinter &) { SetParamSetList("DLFile_Jolm", ",Unlisted,"); }, {}, "", {}, {"TfrmDLFile_Jolm"}},
        {"fonts", B::Button3, "Unlisted", {}, {}, "", {}, {"TfrmDLF"}},
    });
}

TEST(MainFunctions, TheCpclLabelPrintTextDialogGetsThePaperWidth)
{
    SelectedPrinter link;
    RecordingDialogFactory dialogs;
    link.Select("Model-L945");
    MouseClick(B::btnPrintText, link.Hooks());
    ASSERT_EQ(dialogs.Setups.size(), 1);
    QString width;
    // The width is computed for the model still selected, and the dialog setup must carry the same
    // value.
    GetModelPaperWidth(width);
    EXPECT_EQ(dialogs.Setups[0].PaperWidth, width);
}

TEST(MainFunctions, ProtocolTypeIsReadAfterThePortOpens)
{
    SelectedPrinter link;
    answerProtocol(0, link);
    link.Select("Model-L101");
    MouseClick(B::btnModelTest, link.Hooks());
    // After the query, the protocol answer 0 leads to the ESC/POS module test bytes, and
    // CurrentProtocolType becomes 0.
    EXPECT_EQ(link.ReceivedAfter(5), "\x1B\x1B\x08\x12\x56");
    EXPECT_EQ(link.protocolTexts, QStringList({"TSPL,ProtocolType(02_01)", "ESC,ProtocolType(02_02)"}));
    EXPECT_EQ(CurrentPrinter.CurrentProtocolType, 0);
}

TEST(MainFunctions, AFailedOpenEndsTheFunctionOutsideDeveloperMode)
{
    SelectedPrinter link;
    ScriptedBoxResponder boxes;
    boxes.AnswerOk();
    link.printer.RefuseConnections(true);
    link.Select("Unlisted");
    MouseClick(B::btnPrintConfigInfo, link.Hooks());
    ASSERT_EQ(boxes.Boxes().size(), 1);
    // A refused open ends the click with result 3 and its text, before any protocol text is set.
    EXPECT_EQ(boxText(boxes.Boxes()[0]), "error(Error):Could not open the port:3\n" + LinkResultText(3));
    EXPECT_TRUE(link.protocolTexts.isEmpty());
    EXPECT_EQ(CurrentPrinter.LastPortResult, 3);
}

TEST(MainFunctions, AFailedWriteIsReported)
{
    SelectedPrinter link;
    FakeLinkLibrary tspl(LinkLanguage::Tspl);
    // The write returns 8, so the error box shows 8 and its text, and the port is still closed.
    tspl.QueueResult("WriteData", 8);
    ScriptedBoxResponder boxes;
    boxes.AnswerOk();
    link.Select("Unlisted");
    MouseClick(B::btnPrintConfigInfo, link.Hooks());
    ASSERT_EQ(boxes.Boxes().size(), 1);
    EXPECT_EQ(boxText(boxes.Boxes()[0]), "error(Error):Could not send data:8\n" + LinkResultText(8));
    EXPECT_EQ(tspl.Calls().last(), "PortClose(101)"); // the object the pre-check made
}

TEST(MainFunctions, OnlyATwoProtocolModelAsksThePrinterForItsProtocolType)
{
    const QString noAnswer = "error(Error):" + shippedEnglish("FormMain_Label_MSGNoProtocolAnswer");
    const struct {
        const char *what;
        const char *model;
        int answer;            // the printer's protocol byte; -1 silent
        bool printerOff;       // connections refused
        std::string bytes;     // what the printer received
        int protocolType;      // CurrentProtocolType afterwards
        QStringList texts;     // txtProtocolType, in order
        QStringList boxes;
    } cases[] = {
        {"ESC/POS by the lists, printer off", "Model-R301", -1, true, "", 0,
         {"TSPL,ProtocolType(03_01)", "ESC,ProtocolType(03_02)"}, {}},
        {"in no list: TSPL, printer off", "Unlisted", -1, true, "", 1,
         {"TSPL,ProtocolType(03_01)", "TSPL,ProtocolType(03_02)"}, {}},
        {"two protocols, the printer says CPCL", "Model-L101", 3, false, "\x1B\x1B\x08", 3,
         {"TSPL,ProtocolType(03_01)", "CPCL,ProtocolType(03_02)"}, {}},
        {"two protocols, the printer is silent", "Model-L101", -1, false, "\x1B\x1B\x08", 1,
         {"TSPL,ProtocolType(03_01)"}, {noAnswer}},
    };
    // Cases in the ESC/POS lists or in none take their protocol from the lists and open no port.
    // Only Model-L101 queries the printer, and when it is silent it keeps TSPL (1) and shows the
    // no-answer error.
    SelectedPrinter link;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        link.printer.WithState([&c](emulator::EmulatorState &state) { state.protocolByte = c.answer; });
        link.printer.RefuseConnections(c.printerOff);
        link.Select(c.model);
        link.printer.ClearLogs();
        link.protocolTexts.clear();
        ScriptedBoxResponder boxes;
        // As many OK answers are queued as boxes are expected.
        boxes.AnswerOk(c.boxes.size());

        ReadProtocolTypeClick(link.Hooks());

        if (c.bytes.empty()) {
            // Without expected bytes, no connection may be attempted within 200 ms.
            EXPECT_FALSE(link.printer.WaitForConnections(1, 200));
        }
        EXPECT_EQ(link.ReceivedAfter(c.bytes.size()), c.bytes);
        EXPECT_EQ(CurrentPrinter.CurrentProtocolType, c.protocolType);
        EXPECT_EQ(link.protocolTexts, c.texts);
        QStringList shown;
        for (const RecordedBox &box : boxes.Boxes())
            shown << boxText(box);
        EXPECT_EQ(shown, c.boxes);
        EXPECT_TRUE(AllConnectionsClosed(link.printer));
    }
}

TEST(MainFunctions, ASilentOrSlowTwoProtocolPrinterIsToldAndSentNothingMore)
{
    const QString noAnswer = "error(Error):" + shippedEnglish("FormMain_Label_MSGNoProtocolAnswer");
    const std::string query = "\x1B\x1B\x08";
    auto slow = [](SelectedPrinter &l) {
        answerProtocol(1, l);
        emulator::ReplyFaults faults;
        faults.replyDelayMs = 400; // well after the query's wait
        l.printer.SetReplyFaults(faults);
    };
    // A silent or too-slow printer receives only the query and the no-answer error appears; the
    // function's own command is never sent. For Quv1 the query is the getval of ppl.
    runCases({
        {"printer information, silent", B::btnPrinterInformation, "Model-L101", {}, {}, query, {noAnswer}},
        {"front learning, silent", B::btnFrontLearn, "Model-L101", {}, {}, query, {noAnswer}},
        {"configuration page, slow", B::btnPrintConfigInfo, "Model-L101", slow, {}, query, {noAnswer}},
        {"the printer-language variable is not answered", B::btnStartLearn, "Quv1", {}, {}, getvalFrame("ppl"),
         {noAnswer}},
    });
}
