/*
 * Prints text labels through the print-text dialog and its CPCL variant against the emulated
 * printer. The tests check the exact job bytes, the text frames sent before the job, the recorded
 * waits and the error boxes. Each LabelCase row picks the dialog, the base and shown model, any
 * model lists or keys set on the fixture and any dialog settings, then presses Print. The model
 * lists and names decide between standard TSPL, font-2, font-9, vector-font, Vietnamese UTF-8 and
 * CPCL output. FakeLinkLibrary scripts failing writes where the order of writes matters; the other
 * tests cover the size boxes' ranges, refused prints and controls that model lists hide.
 */
#include "FakeLinkLibrary.h"
#include "LinkFailure.h"
#include "LinkResults.h"
#include "ModelLists.h"
#include "PrintTextLabelDialogs.h"
#include "TestClock.h"
#include "TestPrintFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <functional>

namespace {
// One row of the byte-for-byte table. Fields left empty keep their defaults, so most rows need
// only a model and the expected job.
struct LabelCase {
    const char *what;
    DialogId dialog = DialogId::PrintTextLabel;
    QString base;
    QString shown = {};
    // Runs on the fixture before the dialog opens, to set model lists and printer keys.
    std::function<void(TestPrintFixture &)> setup = {};
    QString text = "A\nB";
    // Runs on the open dialog after the text is set and before Print.
    std::function<void(TPrintTextLabelBase &)> fill = {};
    std::string job;
    std::string frames = {}; // text frames, in order, before the job
    QList<int> sleeps = {};  // the waits: 50 ms for the paper-type key
};

// Flattens each frame to "verb word word;", so "setval viet_mode 2;" stands for one setval frame
// with two words.
std::string joined(const std::vector<emulator::TextFrame> &frames)
{
    std::string text;
    for (const auto &frame : frames) {
        text += frame.verb;
        for (const auto &word : frame.words)
            text += " " + word;
        text += ";";
    }
    return text;
}

void useUtf8(TPrintTextLabelBase &dialog)
{
    dialog.cbxLanguage->setChecked(true);
    // 65001 is the code-page number for UTF-8.
    SelectCodePage(dialog.cmbInternationalCharacter, 65001);
}

void cpclType1(TestPrintFixture &program)
{
    // Putting Model-T1 on this list sends it down the CPCL path of the standard dialog.
    program.SetModelList("FTN_PrintText_Type1", ",Model-T1,");
}

// A shown name the CPCL lines leave out.
const QString CpclExcludedName = QString::fromUtf8(ModelLists.PrintTextCpclExcludedModels).section(',', 1, 1);

// The standard TSPL job for the lines A and B. The second TEXT sits at y 64, which is 54 below the
// first at 10.
const std::string StandardAB =
    "CLS\r\nSIZE 50 mm,60 mm\r\nTEXT 10,10,\"0\",0,1,1,\"A\"\r\nTEXT 10,64,\"0\",0,1,1,\"B\"\r\nPRINT 1\r\n";
// The variant's CPCL job for the same two lines, with the same step of 54 in y.
const std::string VariantCpclAB = "! 0 200 200 240 1\r\n PW 240\r\nTEXT 5 0 10 10 A\r\nTEXT 5 0 10 64 B\r\nPRINT\r\n";
} // namespace

TEST(PrintTextLabel, JobsReachThePrinterByteForByte)
{
    // The CPCL type-1 path prints each line as its own label at 30,40, while the variant stacks
    // all lines on one label. On every path a double quote is written as \["] inside its field,
    // and the tab in the quote row is dropped.
    const LabelCase cases[] = {
        {"font 2", DialogId::PrintTextLabel, "Model-L960", {}, {}, "A\nB", {},
         "SIZE 50mm,60mm\r\nCLS\r\nCODEPAGE 936\r\nTEXT 40,190,\"2\",0,1,1,0,\"A\"\r\n"
         "TEXT 40,230,\"2\",0,1,1,0,\"B\"\r\nPRINT 1\r\n"},
        {"font 2 by the shown name", DialogId::PrintTextLabel, PlainModel, "Model-L974", {}, "A", {},
         "SIZE 50mm,60mm\r\nCLS\r\nCODEPAGE 936\r\nTEXT 40,190,\"2\",0,1,1,0,\"A\"\r\nPRINT 1\r\n"},
        {"font 9 with its 100 x 80 mm", DialogId::PrintTextLabel, "Model-L975", {}, {}, "A\nB", {},
         "SIZE 100mm,80mm\r\nGAP 2 mm, 0 mm\r\nCLS\r\nTEXT 50,50,\"9\",0,40,40,\"A\"\r\n"
         "TEXT 50,100,\"9\",0,40,40,\"B\"\r\nPRINT 1\r\n"},
        {"CPCL, one label per line", DialogId::PrintTextLabel, "Model-T1", {},
         [](TestPrintFixture &f) { f.SetModelList("FTN_PrintText_Type1", ",Model-T1,"); }, "A\nB", {},
         "! 0 200 200 80 1\r\nTEXT 5 0 30 40 A\r\nPRINT\r\n! 0 200 200 80 1\r\nTEXT 5 0 30 40 B\r\nPRINT\r\n"},
        {"CPCL, but not for a shown name the CPCL lines leave out", DialogId::PrintTextLabel, "Model-T1",
         CpclExcludedName, cpclType1, "A\nB", {}, StandardAB},
        {"standard TSPL", DialogId::PrintTextLabel, PlainModel, {}, {}, "A\nB", {}, StandardAB},
        {"a line holding {1} is printed as typed", DialogId::PrintTextLabel, PlainModel, {}, {}, "x{1}{2}y", {},
         "CLS\r\nSIZE 50 mm,60 mm\r\nTEXT 10,10,\"0\",0,1,1,\"x{1}{2}y\"\r\nPRINT 1\r\n"},
        {"a quote stays inside its field, control characters are dropped", DialogId::PrintTextLabel, PlainModel, {},
         {}, "say \"hi\"\t\"\nPRINT 9", {},
         "CLS\r\nSIZE 50 mm,60 mm\r\nTEXT 10,10,\"0\",0,1,1,\"say \\[\"]hi\\[\"]\\[\"]\"\r\n"
         "TEXT 10,64,\"0\",0,1,1,\"PRINT 9\"\r\nPRINT 1\r\n"},
        {"font 2: a quote stays inside its field", DialogId::PrintTextLabel, "Model-L960", {}, {}, "\"", {},
         "SIZE 50mm,60mm\r\nCLS\r\nCODEPAGE 936\r\nTEXT 40,190,\"2\",0,1,1,0,\"\\[\"]\"\r\nPRINT 1\r\n"},
        {"font 9: a quote stays inside its field", DialogId::PrintTextLabel, "Model-L975", {}, {}, "\"", {},
         "SIZE 100mm,80mm\r\nGAP 2 mm, 0 mm\r\nCLS\r\nTEXT 50,50,\"9\",0,40,40,\"\\[\"]\"\r\nPRINT 1\r\n"},
        {"vector font", DialogId::PrintTextLabel, "Model-V1", {},
         [](TestPrintFixture &f) { f.SetModelList("UseVectorFont", ",Model-V1,"); }, "A", {},
         "CLS\r\nSIZE 50 mm,60 mm\r\nTEXT 10,10,\"9\",0,50,50,\"A\"\r\nPRINT 1\r\n"},
        {"Vietnamese mode and UTF-8", DialogId::PrintTextLabel, "Jolm3", {}, {}, QString::fromUtf8("Việt"), useUtf8,
         "CLS\r\nSIZE 50 mm,60 mm\r\nTEXT 10,10,\"Z\",0,1,1,\"Vi\xE1\xBB\x87t\"\r\nPRINT 1\r\n", "setval viet_mode 2;"},
        {"Vietnamese: a quote stays inside its field", DialogId::PrintTextLabel, "Jolm3", {}, {},
         QString::fromUtf8("\"ệ\""), useUtf8,
         "CLS\r\nSIZE 50 mm,60 mm\r\nTEXT 10,10,\"Z\",0,1,1,\"\\[\"]\xE1\xBB\x87\\[\"]\"\r\nPRINT 1\r\n",
         "setval viet_mode 2;"},
        {"UTF-8 without the Vietnamese model stays ANSI", DialogId::PrintTextLabel, PlainModel, {}, {}, "A", useUtf8,
         "CLS\r\nSIZE 50 mm,60 mm\r\nTEXT 10,10,\"0\",0,1,1,\"A\"\r\nPRINT 1\r\n"},
        {"variant: empty height, paper type asks for FORM", DialogId::PrintTextLabelCpclRal2bt, "Model-T1", {},
         [](TestPrintFixture &f) {
             f.SetModelList("FTN_PrintText_Type1", ",Model-T1,");
             f.SetModelList("FTN_PrintText_GetPaperMode", ",Model-T1,");
             // The byte under key 206 is the paper type the variant reads; 1 puts FORM before
             // PRINT.
             f.SetKey(206, '\x01');
         },
         "A\nB", [](TPrintTextLabelBase &d) { d.txtPrintableHeigh->clear(); },
         "! 0 200 200 1680 1\r\n PW 240\r\nTEXT 5 0 10 10 A\r\nTEXT 5 0 10 64 B\r\nFORM\r\nPRINT\r\n", {}, {50}},
        {"variant: paper type 0, country line", DialogId::PrintTextLabelCpclRal2bt, "Model-T1", "Model-L961",
         [](TestPrintFixture &f) {
             f.SetModelList("FTN_PrintText_Type1", ",Model-T1,");
             f.SetModelList("FTN_PrintText_GetPaperMode", ",Model-T1,");
             // With 0 no FORM line is added, and the expected job carries CLS and COUNTRY CHINA
             // after its header instead.
             f.SetKey(206, '\x00');
         },
         "A", {}, "! 0 200 200 240 1\r\nCLS\r\nCOUNTRY CHINA\r\n PW 240\r\nTEXT 5 0 10 10 A\r\nPRINT\r\n", {}, {50}},
        {"variant: CPCL whatever the shown name", DialogId::PrintTextLabelCpclRal2bt, "Model-T1", CpclExcludedName,
         cpclType1, "A\nB", {}, VariantCpclAB},
        {"variant: other models print standard TSPL", DialogId::PrintTextLabelCpclRal2bt, PlainModel, {}, {}, "A", {},
         "CLS\r\nSIZE 30 mm,30 mm\r\nTEXT 10,10,\"0\",0,1,1,\"A\"\r\nPRINT 1\r\n"},
    };
    for (const LabelCase &c : cases) {
        SCOPED_TRACE(c.what);
        TestPrintFixture program;
        TestClock clock(50); // the waits stay real
        program.Select(c.base, c.shown);
        if (c.setup)
            c.setup(program);
        ScriptedBoxResponder boxes;
        // Every dialog opens with a paper width of 30, which is where the variant's standard job
        // gets SIZE 30 mm,30 mm.
        auto dialog = program.Open<TPrintTextLabelBase>(c.dialog, WithPaperWidth("30"));
        ASSERT_TRUE(dialog);
        dialog->txtPrintText->setPlainText(c.text);
        if (c.fill)
            c.fill(*dialog);
        dialog->btnPrint->click();
        // Jobs holds only the job bytes; the text frames sent before it are compared separately
        // through joined.
        EXPECT_EQ(program.Jobs(), c.job);
        EXPECT_EQ(joined(program.State().frames), c.frames);
        EXPECT_EQ(clock.Sleeps(), c.sleeps);
        EXPECT_TRUE(clock.Pumps().isEmpty());
        EXPECT_TRUE(boxes.Boxes().isEmpty()) << BoxTexts(boxes).join('|').toStdString();
        // The print button is enabled again once the print has ended.
        EXPECT_TRUE(dialog->btnPrint->isEnabled());
    }
}

// A loopback write fails only once the printer's hang-up has come back,
// which no byte count can time against the dialog's back-to-back writes: the
// scripted library fails the write instead.
TEST(PrintTextLabel, AFailedClsOrLastWriteIsShownAndEndsThePrint)
{
    const struct {
        const char *what;
        DialogId dialog;
        QList<int> results; // of the writes in order; the others succeed
        std::string sent;
        bool errorBox;
    } cases[] = {
        {"CLS: nothing more is sent", DialogId::PrintTextLabel, {LinkCode::WriteFailed}, "CLS\r\n", true},
        {"PRINT 1", DialogId::PrintTextLabel, {0, 0, 0, 0, LinkCode::WriteFailed}, StandardAB, true},
        {"a TEXT line goes unchecked", DialogId::PrintTextLabel, {0, 0, LinkCode::WriteFailed}, StandardAB, false},
        {"the variant's PRINT", DialogId::PrintTextLabelCpclRal2bt, {0, 0, 0, 0, LinkCode::WriteFailed},
         VariantCpclAB, true},
    };
    // Each case fails one write. A failed CLS stops the print at once. A failed PRINT is the last
    // write, after all else was sent. A failed TEXT write is not checked, so the whole job goes
    // out and no box appears.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        TestPrintFixture program;
        // cpclType1 is applied in every case, but only the variant runs on Model-T1; the standard
        // dialog uses PlainModel here and so prints standard TSPL.
        program.Select(c.dialog == DialogId::PrintTextLabel ? PlainModel : "Model-T1");
        cpclType1(program);
        FakeLinkLibrary link(LinkLanguage::Tspl);
        for (int result : c.results)
            link.QueueResult("WriteData", result);
        ScriptedBoxResponder boxes;
        // An answer is queued only for the cases that expect a box.
        boxes.AnswerOk(c.errorBox ? 1 : 0);
        auto dialog = program.Open<TPrintTextLabelBase>(c.dialog, WithPaperWidth("30"));
        dialog->txtPrintText->setPlainText("A\nB");
        dialog->btnPrint->click();
        EXPECT_EQ(link.Written().toStdString(), c.sent);
        const QString box = "error:" + LinkFailureTextOf("_Err_WriteData", LinkCode::WriteFailed);
        EXPECT_EQ(BoxTexts(boxes).join('|').toStdString(), c.errorBox ? box.toStdString() : "");
        // Whichever write fails, closing the port with the handle from TsplGetHandle is the last
        // call.
        EXPECT_EQ(link.Calls().last(), "PortClose(" + QString::number(TsplGetHandle()) + ")");
    }
}

TEST(PrintTextLabel, TheVietnameseFrameGoesFirst)
{
    TestPrintFixture program;
    program.Select("Jolm3");
    ScriptedBoxResponder boxes;
    auto dialog = program.Open<TPrintTextLabelBase>(DialogId::PrintTextLabel);
    dialog->txtPrintText->setPlainText("A");
    useUtf8(*dialog);
    dialog->btnPrint->click();
    // On the wire the setval frame comes before CLS; the byte-for-byte table sees that frame only
    // after joined splits it off.
    const std::string start = Prefix + "setval \"viet_mode\" \"2\"\r\nCLS\r\n";
    EXPECT_EQ(program.Received().substr(0, start.size()), start);
}

TEST(PrintTextLabel, SizeBoxesKeepTheirRangeOnLeaving)
{
    const struct {
        const char *what;
        QString base;
        bool width;
        QString typed;
        QString kept;
    } cases[] = {
        {"wide model, above the maximum", "Model-L977", true, "250", "108"},
        {"below 10", "Model-L977", true, "5", "10"},
        {"empty width", "Model-L977", true, "", "10"},
        {"within range", "Model-L977", true, "80", "80"},
        {"height above 210", PlainModel, false, "500", "210"},
        {"empty height", PlainModel, false, "", "10"},
        {"tall model: empty height", "Model-L985", false, "", "15"},
        {"tall model: above 300", "Model-L985", false, "301", "300"},
    };
    // Each box is clamped on editingFinished to its model's range. Model-L977 takes widths of 10
    // to 108, PlainModel heights of 10 to 210 and Model-L985 heights of 15 to 300. An empty box
    // takes the minimum.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        TestPrintFixture program;
        program.Select(c.base);
        auto dialog = program.Open<TPrintTextLabelBase>(DialogId::PrintTextLabel);
        QLineEdit *box = c.width ? dialog->txtPrintableWidth : dialog->txtPrintableHeigh;
        box->setText(c.typed);
        emit box->editingFinished();
        EXPECT_EQ(box->text(), c.kept);
    }
    TestPrintFixture program;
    program.Select("Model-L985");
    auto tall = program.Open<TPrintTextLabelBase>(DialogId::PrintTextLabel);
    // The range labels show the same bounds that the boxes clamp to.
    EXPECT_EQ(tall->Label2->text(), "(15-300)mm");
    program.Select("Model-L977");
    auto wide = program.Open<TPrintTextLabelBase>(DialogId::PrintTextLabel);
    EXPECT_EQ(wide->lblMultiple1->text(), "(10-108)mm");
    EXPECT_EQ(wide->Label2->text(), "(10-210)mm");
}

TEST(PrintTextLabel, RefusedPrintsSendNothingAndClose)
{
    const struct {
        const char *what;
        QString base;
        QString text;
        QString width;
        QString box;
    } cases[] = {
        {"blank text on the standard path", PlainModel, "   ", "50", "error:There is nothing to import"},
        {"a size that is no number", PlainModel, "A", "",
         "error:The printable width and height must be whole numbers of millimetres."},
        {"the font-2 job too", "Model-L960", "A", "",
         "error:The printable width and height must be whole numbers of millimetres."},
    };
    // A refused print shows one error box and writes no job, though the printer still records one
    // connection.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        TestPrintFixture program;
        program.Select(c.base);
        ScriptedBoxResponder boxes;
        boxes.AnswerOk();
        auto dialog = program.Open<TPrintTextLabelBase>(DialogId::PrintTextLabel);
        dialog->txtPrintText->setPlainText(c.text);
        // An empty width is no whole number, so the second and third rows are refused before
        // anything is printed.
        dialog->txtPrintableWidth->setText(c.width);
        dialog->btnPrint->click();
        EXPECT_EQ(BoxTexts(boxes), QStringList{c.box});
        EXPECT_EQ(program.Jobs(), "");
        EXPECT_EQ(program.printer.Connections().size(), 1u);
    }
}

// Blank text is refused on the standard path, as RefusedPrintsSendNothingAndClose shows, but
// printed as spaces on the CPCL and font-2 paths.
TEST(PrintTextLabel, BlankTextPrintsOnTheCpclAndFontPaths)
{
    const struct {
        QString base;
        std::string job;
    } cases[] = {
        {"Model-T1", "! 0 200 200 80 1\r\nTEXT 5 0 30 40    \r\nPRINT\r\n"},
        {"Model-L960", "SIZE 50mm,60mm\r\nCLS\r\nCODEPAGE 936\r\nTEXT 40,190,\"2\",0,1,1,0,\"   \"\r\nPRINT 1\r\n"},
    };
    for (const auto &c : cases) {
        // A fresh printer per case: a closed connection of the case before
        // would let the wait for the job end too early.
        TestPrintFixture program;
        // The list sends Model-T1 down the CPCL path, while Model-L960, which is not on it, prints
        // its font-2 job.
        program.SetModelList("FTN_PrintText_Type1", ",Model-T1,");
        program.Select(c.base);
        ScriptedBoxResponder boxes;
        auto dialog = program.Open<TPrintTextLabelBase>(DialogId::PrintTextLabel);
        dialog->txtPrintText->setPlainText("   ");
        dialog->btnPrint->click();
        EXPECT_EQ(program.Jobs(), c.job);
        EXPECT_TRUE(boxes.Boxes().isEmpty());
    }
}

TEST(PrintTextLabel, APortThatDoesNotOpenIsShownAndNothingIsSent)
{
    TestPrintFixture program;
    // The emulator refuses every connection, so none is recorded and the only box is the open
    // failure.
    program.printer.RefuseConnections(true);
    ScriptedBoxResponder boxes;
    boxes.AnswerOk();
    auto dialog = program.Open<TPrintTextLabelBase>(DialogId::PrintTextLabel);
    dialog->txtPrintText->setPlainText("A");
    dialog->btnPrint->click();
    ASSERT_EQ(boxes.Boxes().size(), 1);
    EXPECT_EQ(boxes.Boxes()[0].kind, BoxKind::Error);
    EXPECT_TRUE(boxes.Boxes()[0].text.startsWith("Could not open the port:")) << boxes.Boxes()[0].text.toStdString();
    EXPECT_TRUE(program.printer.Connections().empty());
}

TEST(PrintTextLabel, ModelListsHideAndDisableTheirControls)
{
    TestPrintFixture program;
    // Model-H1 is on both hide lists, so the width box, its range label and the language group
    // disappear. Model-D1 keeps them but gets a disabled language group.
    program.SetModelList("FTN_PrintableWidth_NotVisible", ",Model-H1,");
    program.SetModelList("FTN_PrintTextLanguage_NotVisible", ",Model-H1,");
    program.SetModelList("Ral2_PrintTextLanguageDisable", ",Model-D1,");
    program.Select("Model-H1");
    auto hidden = program.Open<TPrintTextLabelBase>(DialogId::PrintTextLabel);
    EXPECT_FALSE(hidden->txtPrintableWidth->isVisible());
    EXPECT_FALSE(hidden->Label2->isVisible());
    EXPECT_FALSE(hidden->gpbLanguage->isVisible());
    program.Select("Model-D1");
    auto disabled = program.Open<TPrintTextLabelBase>(DialogId::PrintTextLabel);
    EXPECT_TRUE(disabled->txtPrintableWidth->isVisible());
    EXPECT_FALSE(disabled->gpbLanguage->isEnabled());
    EXPECT_FALSE(disabled->cmbInternationalCharacter->isEnabled());
    // Checking the language box while its group is disabled leaves the code page at the first
    // entry.
    disabled->cbxLanguage->setChecked(true);
    EXPECT_EQ(disabled->cmbInternationalCharacter->currentIndex(), 0);
}
