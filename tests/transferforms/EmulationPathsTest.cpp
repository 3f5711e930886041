/*
 * Tests the emulation helpers. These choose the emulated language from an operation, a pair of
 * model names and the printer's answer; turn DPL answers into control bytes; build image, font and
 * template downloads; give stored names; build print, delete and font-test jobs; parse list
 * answers; and time list queries. Most tests are tables of inputs compared byte for byte with the
 * expected output, with the "standard" DPL control codes where codes are needed. The last tests
 * run the slice sender, which writes fixed-size slices over the scripted link and reads no acks.
 */
#include "EmulationPaths.h"

#include "BlockSenders.h"
#include "DownloadState.h"
#include "EmulationExchange.h"
#include "EmulationModelLists.h"
#include "FontManagerLogic.h"
#include "PictureReaders.h"
#include "TransferTestSupport.h"

#include <gtest/gtest.h>

#include <optional>

namespace {
// The "standard" codes: STX 0x02, CR 0x0D and SOH 0x01, as the control-code test shows.
const DplControlCodes Standard = DplControlCodesOf("standard");

// Writes the low byte first; for example, 80 gives 50 00 00 00.
QByteArray le32(quint32 value)
{
    QByteArray bytes;
    for (int i = 0; i < 4; ++i)
        bytes.append(static_cast<char>((value >> (8 * i)) & 0xFF));
    return bytes;
}

// A picture of the given size on which the tests only set single dots black.
BlackWhitePicture whitePicture(int width, int height)
{
    BlackWhitePicture picture;
    StartPicture(picture, width, height);
    return picture;
}
} // namespace

TEST(EmulationPaths, ThePathFollowsTheOperationsListAndTheExactAnswer)
{
    // Model-L401 stands in every list, Model-L412 in the first and the ZPL
    // list but not the short one, Model-L416 in the ZPL list only.
    using Op = EmulationOperation;
    // In every case of the table, "epl", an empty answer and the upper-case "TSC" give no
    // emulation, so the match on the answer is exact and case-sensitive.
    const QString answers[] = {"tsc", "zpl", "dpl", "epl", "", "TSC"};
    struct Case {
        Op operation;
        const char *shown;
        const char *base;
        // The outcome for each answer above.
        Emulation outcomes[6];
    };
    constexpr Emulation T = Emulation::Tspl, Z = Emulation::Zpl, D = Emulation::Dpl, N = Emulation::None;
    // Each operation has its own allowed languages per model. For example, FontTestPrint on
    // Model-L401 allows TSPL and DPL but not ZPL. FileControls gives a result for Other/Model-L401
    // but none for Model-L401/Other, so the order of the pair changes the outcome.
    const Case cases[] = {
        {Op::FontDownload, "Model-L401", "Other", {T, Z, D, N, N, N}},
        {Op::FontDownload, "Model-L416", "Model-L401", {N, N, N, N, N, N}},
        {Op::FontDownload, "", "Other", {T, Z, D, N, N, N}}, // the lists' empty entries
        {Op::FontCommands, "Model-L401", "Model-L416", {N, Z, N, N, N, N}},
        {Op::FontCommands, "Other", "Model-L401", {T, Z, D, N, N, N}},
        {Op::FontTestPrint, "Model-L401", "Other", {T, N, D, N, N, N}},
        {Op::FontControls, "Other", "Model-L401", {N, N, D, N, N, N}},
        {Op::FileImageDownload, "Model-L416", "Other", {T, Z, D, N, N, N}},
        {Op::FileImageCommands, "Model-L416", "Other", {N, Z, N, N, N, N}},
        {Op::FileTemplateDownload, "Model-L412", "Other", {N, N, N, N, N, N}},
        {Op::FileTemplateName, "Model-L412", "Other", {T, N, N, N, N, N}},
        {Op::FileTemplateName, "Model-L416", "Model-L401", {N, N, N, N, N, N}},
        {Op::FileTemplateCommands, "Model-L401", "Other", {T, N, N, N, N, N}},
        {Op::FileControls, "Other", "Model-L401", {T, N, D, N, N, N}},
        {Op::FileControls, "Model-L401", "Other", {N, N, N, N, N, N}},
    };
    for (const Case &c : cases) {
        for (int i = 0; i < 6; ++i) {
            SCOPED_TRACE(std::string(c.shown) + "/" + c.base + " ppl \"" + answers[i].toStdString() + "\"");
            EXPECT_EQ(ChooseEmulation(c.operation, {c.shown, c.base}, answers[i]), c.outcomes[i]);
        }
    }
}

TEST(EmulationPaths, TheControlCodeAnswersGiveTheThreeBytes)
{
    struct Case {
        const char *answer;
        char stx, cr, soh;
    };
    // Only the three exact lower-case answers give codes; "Standard" and an empty answer give
    // three zero bytes. alternate and alternate-2 differ only in the CR byte.
    for (const Case &c : {Case{"standard", '\x02', '\x0D', '\x01'}, Case{"alternate", '~', '\x0D', '^'},
                          Case{"alternate-2", '~', '|', '^'}, Case{"Standard", 0, 0, 0}, Case{"", 0, 0, 0}}) {
        const DplControlCodes codes = DplControlCodesOf(c.answer);
        EXPECT_EQ(codes.Stx, c.stx) << c.answer;
        EXPECT_EQ(codes.Cr, c.cr) << c.answer;
        EXPECT_EQ(codes.Soh, c.soh) << c.answer;
    }
}

TEST(EmulationPaths, TheTsplImageCarriesTheBitmapHeaderAndWhiteBitsPastTheWidth)
{
    BlackWhitePicture picture = whitePicture(10, 9);
    picture.SetBlack(0, 0, true);
    picture.SetBlack(9, 8, true);
    // A standard BMP header: "BM", a file size of 80 (62 + 18), an offset of 62 to the dots, a
    // 40-byte info header, width 10 and height 9, 1 plane, 1 bit per dot, no compression, 18 bytes
    // of dots, 16 zero bytes, then a palette of black followed by white.
    QByteArray header = QByteArray("BM") + le32(80) + le32(0) + le32(62) + le32(40) + le32(10) + le32(9);
    header += QByteArray("\x01\x00\x01\x00", 4) + le32(0) + le32(18) + QByteArray(16, '\0');
    header += QByteArray("\x00\x00\x00\x00\xFF\xFF\xFF\x00", 8);
    ASSERT_EQ(header.size(), 62);
    QByteArray rows;
    // A 1 bit is white here. Row 0 has dot 0 black, which clears bit 7 of its first byte (7F), and
    // the six bits past the width of 10 are set like white dots.
    rows += QByteArray("\x7F\xFF", 2);
    for (int y = 1; y < 8; ++y)
        rows += QByteArray("\xFF\xFF", 2);
    // Dot 9 of the last row is bit 6 of the row's second byte, giving BF. Rows are written top row
    // first, 2 bytes each.
    rows += QByteArray("\xFF\xBF", 2);
    EXPECT_EQ(ImageDownloadBytes(Emulation::Tspl, "logo.BMP", picture, QByteArray(), {}),
              QByteArray("DOWNLOAD E,\"logo.BMP\",80,") + header + rows);
}

TEST(EmulationPaths, TheZplImageIsHexTextOfBlackDotsWithTheTotalAndTheRowBytes)
{
    BlackWhitePicture picture = whitePicture(100, 50);
    picture.SetBlack(0, 0, true);
    picture.SetBlack(99, 49, true);
    const QByteArray sent = ImageDownloadBytes(Emulation::Zpl, "logo.GRF", picture, QByteArray(), {});
    // 13 = ceil(100 / 8) bytes per row, and 13 × 50 rows = 650 bytes, sent as 1300 hex digits.
    // Here a 1 bit is a black dot.
    const QByteArray head = "~DGE:logo.GRF,650,13,";
    ASSERT_TRUE(sent.startsWith(head));
    const QByteArray hex = sent.mid(head.size());
    ASSERT_EQ(hex.size(), 1300);
    // Dot 0 of row 0 is the top bit of the first byte, giving "80".
    EXPECT_EQ(hex.left(2), "80");
    EXPECT_EQ(hex.right(2), "10") << "dot 99 of the last row; the four bits past the width stay 0";
    EXPECT_EQ(hex.mid(2, 1296), QByteArray(1296, '0'));
}

TEST(EmulationPaths, TheDplImageTakesTheControlCodesAndTheBitmapFileUnchanged)
{
    const QByteArray file = "BM-the-file";
    struct Case {
        const char *answer;
        QByteArray head;
    };
    // The head is SOH D STX IEB, the name and CR, with each control byte taken from the answer's
    // codes. The given file follows unchanged and the picture's dots are not used.
    for (const Case &c : {Case{"standard", QByteArray("\x01" "D\x02IEBlogo\r")},
                          Case{"alternate", QByteArray("^D~IEBlogo\r")},
                          Case{"alternate-2", QByteArray("^D~IEBlogo|")}})
        EXPECT_EQ(ImageDownloadBytes(Emulation::Dpl, "logo", whitePicture(8, 1), file, DplControlCodesOf(c.answer)),
                  c.head + file)
            << c.answer;
}

TEST(EmulationPaths, FontDownloadsAndTheirNamesInEachLanguage)
{
    // 65600 bytes, so the DPL head's 8 hex digits read 00010040 (0x10040 = 65600).
    const QByteArray font = TestFileOf(65600);
    struct Case {
        Emulation emulation;
        const char *fileName;
        const char *storedName;
        QByteArray head;
        QByteArray tail;
    };
    // DPL stores the name without its extension and puts "51" after "iET". ZPL keeps the name as
    // given, and its size field is 32800 for this 65600-byte font. TSPL lowercases the extension
    // and wraps the bytes in a DOWNLOAD line and an EOP line.
    const Case cases[] = {
        {Emulation::Dpl, "arial.ttf", "arial", QByteArray("\x01" "D\x02iET51arial\r00010040"), ""},
        {Emulation::Zpl, "ARIAL.TTF", "ARIAL", "~DSE:ARIAL.TTF,32800,", ""},
        {Emulation::Tspl, "arial.TTF", "arial.ttf", "DOWNLOAD E,\"arial.ttf\"\r\n", "\r\nEOP\r\n"},
    };
    for (const Case &c : cases) {
        const QString stored = EmulationFontName(c.emulation, c.fileName);
        EXPECT_EQ(stored, c.storedName);
        EXPECT_EQ(FontDownloadBytes(c.emulation, stored, "51", font, Standard), c.head + font + c.tail) << c.fileName;
    }
    // A name with no extension gets ".TTF" in the ZPL head.
    EXPECT_EQ(FontDownloadBytes(Emulation::Zpl, "A", "", TestFileOf(1001), {}).left(12), "~DSE:A.TTF,5");
}

TEST(EmulationPaths, StoredNamesOfImagesAndTemplates)
{
    // The flag picks TSPL's stored form: .BMP when true, .GRF when false. ZPL always uses .GRF,
    // and DPL uses the bare name when the flag is true.
    EXPECT_EQ(EmulationImageName(Emulation::Tspl, "logo.png", true), "logo.BMP");
    EXPECT_EQ(EmulationImageName(Emulation::Tspl, "logo.png", false), "logo.GRF");
    EXPECT_EQ(EmulationImageName(Emulation::Zpl, "logo.png", true), "logo.GRF");
    EXPECT_EQ(EmulationImageName(Emulation::Dpl, "logo.png", true), "logo");
    EXPECT_EQ(EmulationImageName(Emulation::Dpl, "logo.png", false), "logo.GRF");
    // A template name has its extension replaced by .BAS, and the template body goes between the
    // DOWNLOAD and EOP lines.
    EXPECT_EQ(EmulationTemplateName("label.prn"), "label.BAS");
    EXPECT_EQ(TemplateDownloadBytes("label.BAS", "AB"), "DOWNLOAD E,\"label.BAS\"\r\nAB\r\nEOP\r\n");
}

TEST(EmulationPaths, ImagePrintsAndDeletesByteForByte)
{
    const ImagePrintSize size{100, 80, 20, 30};
    EXPECT_EQ(ImagePrintJob(Emulation::Tspl, "logo.BMP", size, {}),
              "SIZE 100mm,80mm\r\nDIRECTION 0\r\nCLS\r\nPUTBMP 20,30,\"logo.BMP\"\r\nPRINT 1,1\r\n");
    // The ZPL width and length are 6 times the paper's 100 and 80.
    EXPECT_EQ(ImagePrintJob(Emulation::Zpl, "LOGO.GRF", size, {}), "^XA^PW600^LL480^POI^FO100,100^XGE:LOGO.GRF^FS^XZ");
    // The DPL job gives the paper size as 10 times the millimetres, in four digits (1000 and
    // 0800). The field line then carries the fourth and the third number of the size as four
    // digits each.
    EXPECT_EQ(ImagePrintJob(Emulation::Dpl, "logo.BMP", size, Standard),
              "\x02m\r\n\x02KcLW1000;CL0800\r\n\x02L\r\n1Y1100000300020logo\r\nE\r\r\n");
    // Offset 26 skips the first three lines, so this reads the field line: 9 goes to 0009 and 0 to
    // 0000.
    EXPECT_EQ(ImagePrintJob(Emulation::Dpl, "logo.BMP", {1, 1, 0, 9}, Standard)->mid(26, 15), "1Y1100000090000");
    // Any number that would need five digits in the DPL job, such as a width of 1000 (10000 after
    // scaling) or an offset of 10000, yields no job.
    for (const ImagePrintSize &tooLarge : {ImagePrintSize{1000, 80, 20, 30}, ImagePrintSize{100, 1000, 20, 30},
                                           ImagePrintSize{100, 80, 10000, 30}, ImagePrintSize{100, 80, 20, 10000}})
        EXPECT_FALSE(ImagePrintJob(Emulation::Dpl, "logo.BMP", tooLarge, Standard).has_value());

    const QStringList names = {"a.BMP", "b.BMP"};
    // TSPL sends one KILL line per name.
    EXPECT_EQ(DeleteImageLines(Emulation::Tspl, names, {}), QStringList({"KILL E,\"a.BMP\"", "KILL E,\"b.BMP\""}));
    // ZPL sends all names in one block.
    EXPECT_EQ(DeleteImageLines(Emulation::Zpl, names, {}), QStringList({"^XA\r\n^IDE:a.BMP\r\n^IDE:b.BMP\r\n^XZ"}));
    // DPL drops each name's extension and ends its line with the answer's CR byte, here "|".
    EXPECT_EQ(DeleteImageLines(Emulation::Dpl, names, DplControlCodesOf("alternate-2")),
              QStringList({"~xEGa|", "~xEGb|"}));
}

TEST(EmulationPaths, TheListParsersReadTheAnswersAsTheLanguagesGiveThem)
{
    const EmulationCommands &tspl = *CommandsOf(Emulation::Tspl);
    const EmulationCommands &zpl = *CommandsOf(Emulation::Zpl);
    const EmulationCommands &dpl = *CommandsOf(Emulation::Dpl);
    const DplControlCodes alternate2 = DplControlCodesOf("alternate-2");
    using Rows = std::optional<QStringList>;
    struct Case {
        const char *name;
        const ListRule &rule;
        QString answer;
        DplControlCodes codes;
        Rows rows;
    };
    // No answer gives no result, while an answer without matching names gives an empty list. TSPL
    // splits at CR or CR LF and keeps names by extension: images of either case, but .BAS and .ttf
    // only as written. ZPL needs at least five lines and takes a name from each middle line, cut
    // at a colon. DPL needs an AVAIL line with something before it; it splits at the codes' CR and
    // appends .ttf to fonts and .BMP to images.
    const Case cases[] = {
        {"tspl empty", tspl.FontList.Rule, "", {}, std::nullopt},
        {"tspl short", tspl.FontList.Rule, "x", {}, QStringList()},
        {"tspl fonts", tspl.FontList.Rule, "a.ttf\rb.BMP\rc.ttf\r\n", {}, QStringList({"a.ttf", "c.ttf"})},
        {"tspl images, any case", tspl.ImageList.Rule, "a.bmp\rB.BMP\rc.ttf\r\n", {}, QStringList({"a.bmp", "B.BMP"})},
        {"tspl templates", tspl.TemplateList.Rule, "a.BAS\rb.bas\r\n", {}, QStringList({"a.BAS"})},
        {"tspl lines ended by CR LF", tspl.TemplateList.Rule, "a.BAS\r\nb.BAS\r\nc.BAS\r\n", {},
         QStringList({"a.BAS", "b.BAS", "c.BAS"})},
        {"tspl fonts ended by CR LF", tspl.FontList.Rule, "a.ttf\r\nb.BMP\r\nc.ttf\r\n", {},
         QStringList({"a.ttf", "c.ttf"})},
        {"tspl images, both line ends", tspl.ImageList.Rule, "a.BMP\rb.bmp\r\nc.BMP\r\n", {},
         QStringList({"a.BMP", "b.bmp", "c.BMP"})},
        {"zpl empty", zpl.FontList.Rule, "", {}, std::nullopt},
        {"zpl four lines", zpl.FontList.Rule, "\x02\r\n- DIR E:*.TTF\r\n* E:A.TTF 1\r\n\x03", {}, QStringList()},
        {"zpl five lines", zpl.FontList.Rule, "\x02\r\n- DIR E:*.TTF\r\n* E:ARIAL.TTF 123\r\n- 9 bytes free\r\n\x03",
         {}, QStringList({"ARIAL.TTF"})},
        {"zpl colon only after the marker", zpl.ImageList.Rule,
         "\x02\r\n- DIR\r\nLOGO.GRF:xyz\r\n* E:B.GRF:7 3\r\n-\r\n\x03", {}, QStringList({"LOGO.GRF", "B.GRF"})},
        {"zpl no colon", zpl.FontList.Rule, "\x02\r\n- DIR\r\nARIAL.TTF 12\r\n-\r\n\x03", {},
         QStringList({"ARIAL.TTF"})},
        {"zpl images, any case", zpl.ImageList.Rule,
         "\x02\r\n- DIR\r\n* e:logo.grf 1\r\n* E:X.TTF 2\r\n* E:B.GRF 3\r\n-\r\n\x03", {}, QStringList({"logo.grf", "B.GRF"})},
        {"dpl empty", dpl.FontList.Rule, "", Standard, std::nullopt},
        {"dpl no AVAIL", dpl.FontList.Rule, "FONTS\rS51arial\r", Standard, std::nullopt},
        {"dpl nothing before AVAIL", dpl.FontList.Rule, "AVAIL 9\r", Standard, std::nullopt},
        {"dpl no fonts", dpl.FontList.Rule, "FONTS\rAVAIL 9\r", Standard, QStringList()},
        {"dpl fonts", dpl.FontList.Rule, "FONTS\rS51arial\rS52mono\rAVAIL 9\r", Standard,
         QStringList({"S51arial.ttf", "S52mono.ttf"})},
        {"dpl images, alternate-2", dpl.ImageList.Rule, "IMAGES|logo|AVAIL 9|", alternate2, QStringList({"logo.BMP"})},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ParseEmulationList(c.rule, c.answer, c.codes), c.rows) << c.name;
}

TEST(EmulationPaths, EachListQueryWaitsWritesItsLineAndReadsUntilNothingMoreComes)
{
    const EmulationCommands &tspl = *CommandsOf(Emulation::Tspl);
    const EmulationCommands &zpl = *CommandsOf(Emulation::Zpl);
    const EmulationCommands &dpl = *CommandsOf(Emulation::Dpl);
    // A wait pumps until more than its time has passed; the answer is read in
    // pieces of up to 512 bytes until a read brings nothing.
    const QString reads = "ReadData(100,512), ReadData(100,512)";
    struct Case {
        const char *name;
        const ListQuery &query;
        QByteArray line;
        QString timeline;
    };
    // Each query writes its line, pumps just past its wait (101 ms for 100 ms, 2001 ms for 2000
    // ms), then reads until a read brings nothing. The TSPL and DPL queries used after a download
    // pump first, before writing, while the ZPL one pumps longer after its write instead.
    const Case cases[] = {
        {"TSPL images", tspl.ImageList, "~!F\r\n", "WriteData(100,5), Pump(2001), " + reads},
        {"TSPL templates", tspl.TemplateList, "~!F\r\n", "WriteData(100,5), Pump(101), " + reads},
        {"TSPL fonts", tspl.FontList, "~!F\r\n", "WriteData(100,5), Pump(101), " + reads},
        {"TSPL fonts after a download", tspl.FontListAfterDownload, "~!F\r\n",
         "Pump(3001), WriteData(100,5), Pump(101), " + reads},
        {"ZPL images", zpl.ImageList, "^XA\r\n^HWE:*.GRF\r\n^XZ\r\n", "WriteData(100,22), Pump(2001), " + reads},
        {"ZPL fonts", zpl.FontList, "^XA\r\n^HWE:*.TTF\r\n^XZ\r\n", "WriteData(100,22), Pump(101), " + reads},
        {"ZPL fonts after a download", zpl.FontListAfterDownload, "^XA\r\n^HWE:*.TTF\r\n^XZ\r\n",
         "WriteData(100,22), Pump(3501), " + reads},
        {"DPL images", dpl.ImageList, "\x02WG\r\n", "WriteData(100,5), Pump(2001), " + reads},
        {"DPL fonts", dpl.FontList, "\x02WF\r\n", "WriteData(100,5), Pump(101), " + reads},
        {"DPL fonts after a download", dpl.FontListAfterDownload, "\x02WF\r\n",
         "Pump(2501), WriteData(100,5), Pump(101), " + reads},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedTsplLink link;
        // The second read finds nothing queued, which ends the answer after "x".
        link.tspl.QueueRead("x");
        EXPECT_EQ(ListAnswer(c.query, Standard), "x");
        EXPECT_EQ(link.tspl.Written(), c.line);
        EXPECT_EQ(link.clock.Timeline(1), c.timeline.toStdString());
    }
}

TEST(EmulationPaths, FilledValuesAreNotSearchedForFields)
{
    // A filled value is not searched again, so field names inside it stay as text.
    EXPECT_EQ(FillCommand("KILL E,\"{name}\"", {{"name", "{stx}{name}"}}, Standard), "KILL E,\"{stx}{name}\"");
    // The control codes fill {stx} and {cr} from the given codes.
    EXPECT_EQ(FillCommand("{stx}xE{name}{cr}", {{"name", "a"}}, Standard), "\x02xEa\r");
}

TEST(FontTestJob, EachPrinterGetsItsJobAndTheTextItsCodePage)
{
    FontTestInput input;
    input.Font = "S51arial.ttf";
    input.Prefix = "E_";
    input.Text = "Hi";
    input.PrintableWidth = "30";
    input.PrintableHeight = "40";
    input.PaperWidth = 100;
    input.PaperHeight = 80;
    input.Row = 20;
    input.Column = 30;
    input.Codes = Standard;
    struct Case {
        const char *name;
        bool quv1;
        Emulation emulated;
        int protocolType;
        bool doubleByte;
        QString job;
    };
    // A Quv1 model gets a ZPL job with ^CI28 whatever it emulates. For DPL the field line carries
    // the font number, the row 0020 and the column 0030, and S becomes U for double-byte text.
    // TSPL is used for protocol type 1 without emulation or when TSPL is emulated, and ZPL for
    // protocol type 4 without emulation, with the prefix before the font.
    const Case cases[] = {
        {"Quv1 model", true, Emulation::Dpl, 1, false,
         "^XA\r\n^CI28\r\n^FO50,50\r\n^A@N,40,40,E:S51arial.ttf\r\n^FDHi^FS\r\n^XZ\r\n"},
        {"DPL", false, Emulation::Dpl, 1, false,
         "\x02m\r\n\x02KcLW1000;CL800\r\n\x02L\r\n1911S5100200030P010P010Hi\r\nE\r\r\n"},
        {"DPL double-byte", false, Emulation::Dpl, 1, true,
         "\x02m\r\n\x02KcLW1000;CL800\r\n\x02L\r\n1911U5100200030P010P010Hi\r\nE\r\r\n"},
        {"TSPL", false, Emulation::None, 1, false,
         "SIZE 30 mm,40 mm\r\nCLS\r\nTEXT 10,10,\"S51arial.ttf\",0,48,48,\"Hi\"\r\nPRINT 1,1\r\n"},
        {"TSPL emulation", false, Emulation::Tspl, 4, false,
         "SIZE 30 mm,40 mm\r\nCLS\r\nTEXT 10,10,\"S51arial.ttf\",0,48,48,\"Hi\"\r\nPRINT 1,1\r\n"},
        {"ZPL", false, Emulation::None, 4, false,
         "^XA\r\n^A@N,50,50,E_S51arial.ttf\r\n^FO100,100\r\n^FDHi^FS\r\n^XZ\r\n"},
    };
    for (const Case &c : cases) {
        input.Quv1Model = c.quv1;
        input.Emulated = c.emulated;
        input.ProtocolType = c.protocolType;
        input.DoubleByte = c.doubleByte;
        const FontTestJobChoice choice = FontTestJob(input);
        EXPECT_EQ(choice.Refusal, nullptr) << c.name;
        EXPECT_EQ(choice.Job, c.job) << c.name;
    }
    input.Quv1Model = false;
    input.Emulated = Emulation::Dpl;
    // A row of 10000 cannot fit the DPL field's four digits, so no job is built and the key of the
    // message is given instead.
    input.Row = 10000;
    EXPECT_STREQ(FontTestJob(input).Refusal, "FormDLF_ErrDplField") << "a row offset of five digits";

    // Code page 65001 gives UTF-8; each euro sign takes 3 bytes, so 255 of them take 765 bytes.
    const QString text(255, QChar(0x20AC));
    EXPECT_EQ(FontTestJobBytes(text, 65001), text.toUtf8());
    EXPECT_EQ(FontTestJobBytes(text, 65001).size(), 765);
}

TEST(FontTestJob, TheTextCanNeitherCloseItsFieldNorStartACommand)
{
    FontTestInput input;
    input.Font = "e.ttf";
    input.Prefix = "E_";
    input.PrintableWidth = "30";
    input.PrintableHeight = "40";
    struct Case {
        const char *name;
        int protocolType;
        bool quv1;
        QString text;
        QString job;          // when the job goes out
        const char *refusal;  // else the key of the box
    };
    // TSPL writes a quote as \["] and drops CR, LF and tab. ZPL keeps quotes but refuses text with
    // ^ or ~. A Quv1 model refuses ^ and ~ whatever its protocol type.
    const Case cases[] = {
        {"TSPL quote", 1, false, "say \"hi\"",
         "SIZE 30 mm,40 mm\r\nCLS\r\nTEXT 10,10,\"e.ttf\",0,48,48,\"say \\[\"]hi\\[\"]\"\r\nPRINT 1,1\r\n", nullptr},
        {"TSPL line ends and control characters", 1, false, "A\"\r\nPRINT 9\tB",
         "SIZE 30 mm,40 mm\r\nCLS\r\nTEXT 10,10,\"e.ttf\",0,48,48,\"A\\[\"]PRINT 9B\"\r\nPRINT 1,1\r\n", nullptr},
        {"ZPL quote", 4, false, "a\"b", "^XA\r\n^A@N,50,50,E_e.ttf\r\n^FO100,100\r\n^FDa\"b^FS\r\n^XZ\r\n", nullptr},
        {"ZPL caret", 4, false, "50^FS^XZ", QString(), "FormDLF_ErrZplText"},
        {"ZPL tilde", 4, false, "~JR", QString(), "FormDLF_ErrZplText"},
        {"Quv1 caret", 4, true, "a^b", QString(), "FormDLF_ErrZplText"},
        {"Quv1 tilde", 1, true, "a~b", QString(), "FormDLF_ErrZplText"},
    };
    for (const Case &c : cases) {
        input.ProtocolType = c.protocolType;
        input.Quv1Model = c.quv1;
        input.Text = c.text;
        const FontTestJobChoice choice = FontTestJob(input);
        if (c.refusal != nullptr) {
            EXPECT_STREQ(choice.Refusal, c.refusal) << c.name;
        } else {
            EXPECT_EQ(choice.Refusal, nullptr) << c.name;
            EXPECT_EQ(choice.Job, c.job) << c.name;
        }
    }
}

TEST(FontTestJob, LeavingAnEditBringsItsValueIntoTheRange)
{
    struct Case {
        FontField field;
        bool dpl;
        const char *typed;
        const char *kept;
    };
    // Outside DPL, width runs from 10 to the given 104 and height from 10 to 210. For DPL, width
    // and height run from 1 to 999. Offsets start at 1 and stop at 9999 for DPL. An empty entry
    // becomes the minimum.
    const Case cases[] = {
        {FontField::PrintableWidth, false, "", "10"},      {FontField::PrintableWidth, false, "200", "104"},
        {FontField::PrintableWidth, false, "50", "50"},    {FontField::PrintableHeight, false, "300", "210"},
        {FontField::PrintableHeight, false, "9", "10"},    {FontField::PrintableWidth, true, "0", "1"},
        {FontField::PrintableHeight, true, "1000", "999"}, {FontField::Offset, false, "0", "1"},
        {FontField::Offset, true, "12345", "9999"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ClampedField(c.typed, FontFieldRange(c.field, c.dpl, 104)), c.kept) << c.typed;
}

TEST(SliceSender, WritesOneSliceOf2048BytesPerWriteWithoutAcks)
{
    ScriptedTsplLink link;
    const QByteArray buffer = TestFileOf(2 * EmulationSliceSize + 5);
    DownloadState state;
    // 2 × 2048 + 5 bytes fill two full slices and a 5-byte one.
    state.FillSlices(buffer, EmulationSliceSize);
    EXPECT_EQ(state.PacketCount, 3);
    EXPECT_EQ(state.KbPerPacket, 2);
    int lastResult = 0;
    EXPECT_EQ(RunThreadSender(state, SliceTiming, lastResult), SendOutcome::Done);
    EXPECT_EQ(link.tspl.Written(), buffer);
    // Each slice goes out in its own write, in order, and the last write is only as long as what
    // remains.
    EXPECT_EQ(link.tspl.Calls().filter("WriteData"),
              QStringList({"WriteData(100,2048)", "WriteData(100,2048)", "WriteData(100,5)"}));
    // Slices are sent without reading acks and without sleeping.
    EXPECT_EQ(link.tspl.CallCount("ReadData"), 0);
    EXPECT_TRUE(link.clock.Sleeps().isEmpty());
}

TEST(SliceSender, AFailedWriteStopsWithTheCancelTokenSet)
{
    ScriptedTsplLink link;
    DownloadState state;
    state.FillSlices(TestFileOf(3 * EmulationSliceSize), EmulationSliceSize);
    // The first write succeeds and the second returns 7, which is not 0, so the send stops after
    // two writes and keeps 7 as the last result.
    link.tspl.QueueResult("WriteData", 0);
    link.tspl.QueueResult("WriteData", 7);
    int lastResult = 0;
    EXPECT_EQ(RunThreadSender(state, SliceTiming, lastResult), SendOutcome::IoError);
    EXPECT_EQ(link.tspl.CallCount("WriteData"), 2);
    EXPECT_EQ(lastResult, 7);
    EXPECT_EQ(state.CancelFlag.load(), -1);
}
