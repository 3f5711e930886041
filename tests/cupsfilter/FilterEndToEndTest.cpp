// End-to-end runs of the built rastertotarq as CUPS runs it, on raster
// streams written by the tests; the whole command stream is compared byte
// for byte.
#include "FilterProcess.h"
#include "RasterWriter.h"
#include "TestFiles.h"
#include "TsplExpect.h"

#include <gtest/gtest.h>

#include <csignal>
#include <tuple>

using namespace rastertest;

namespace {

// A later row of the model table carries this name too; the settings dump
// shows the first row's id and type.
constexpr const char* kModel = "TQL 4-203";

// The header of a job without PPD choices or job options.
const std::string kDefaultHeader =
    "SIZE 20.0 mm, 20.0 mm\r\nGAP 0 mm, 0 mm\r\nOFFSET 0 mm\r\nSHIFT 90\r\nSPEED 0\r\nDENSITY 0\r\n";

// Asymmetric, so that a wrong turn or mirror shows.
Picture Sample(std::size_t width, std::size_t height, std::size_t seed = 0)
{
    // The 2 × 2 block in the top-left corner is always set and marks that corner.
    return MakePicture(width, height, [seed](std::size_t x, std::size_t y) {
        // The seed shifts the diagonal pattern, so pages with different seeds differ. With seed 0,
        // (5,0) is set because 15 % 7 = 1, and (3,0) is clear because 9 % 7 = 2.
        return (x < 2 && y < 2) || (3 * x + 5 * y + seed) % 7 < 2;
    });
}

// By default a page has one copy at 1 bit a pixel; the 8-bit cases pass bitsPerPixel.
RasterPage Page(const Picture& picture, unsigned copies = 1, unsigned bitsPerPixel = 1)
{
    RasterPage page;
    page.picture = picture;
    page.numCopies = copies;
    page.bitsPerPixel = bitsPerPixel;
    return page;
}

// Native byte order and the plain sync word, the form most tests feed in.
std::string PlainRaster(const std::vector<RasterPage>& pages)
{
    return WriteRaster(RasterFormat::Plain, ByteOrder::Native, pages);
}

class FilterTest : public ::testing::Test {
protected:
    // The raster is fed on standard input.
    FilterResult Run(const std::string& options, const std::string& raster)
    {
        return RunFilter(FilterArguments(options), ppd_, raster);
    }

    // The raster goes to job.ras, which is appended after the five standard arguments, and
    // standard input is left empty.
    FilterResult RunOnFile(const std::string& options, const std::string& raster)
    {
        std::vector<std::string> arguments = FilterArguments(options);
        arguments.push_back(folder_.Write("job.ras", raster));
        return RunFilter(arguments, ppd_, "");
    }

    // Writes over printer.ppd and repoints ppd_ at it.
    void UsePpd(const std::string& text) { ppd_ = folder_.Write("printer.ppd", text); }

    TempFolder folder_;
    // Relies on folder_ being declared first: members are built in declaration order, so the
    // folder exists before this initializer writes into it.
    std::string ppd_ = folder_.Write("printer.ppd", TestPpdText(kModel));
};

TEST_F(FilterTest, DefaultJobSendsDefaultHeaderBitmapAndPrint)
{
    const Picture picture = Sample(10, 4);
    const FilterResult result = Run("", PlainRaster({Page(picture)}));

    EXPECT_EQ(result.exitStatus, 0);
    // The lead-in, the default setup lines, one BITMAP command and a single PRINT 1,1.
    EXPECT_EQ(result.out, LeadIn() + kDefaultHeader + BitmapCommand(picture) + "PRINT 1,1\r\n");
    // The whole of standard error is compared. The settings dump sits between the start and finish
    // lines, so any change to a dump line's text or spacing fails this test.
    EXPECT_EQ(result.err, "INFO: rastertotarq filter started \n"
                          "DEBUG: rastertotarq compiled with Tarq library version 0.1.0\n"
                          "DEBUG: Tarq Device Mode Options \n"
                          "DEBUG: model            = 0x9102 \n"
                          "DEBUG: name             = TQL 4-203 \n"
                          "DEBUG: type             = 0x20004 \n"
                          "DEBUG: printer_width    = 56 bytes \n"
                          "DEBUG: max_render_height= 24 \n"
                          "DEBUG: islabelprinter   = YES \n"
                          "DEBUG: motion_v        = 0.125000 \n"
                          "DEBUG: collate         = NO \n"
                          "DEBUG: mediamethod        = 0 \n"
                          "DEBUG: papertype        = 0 \n"
                          "DEBUG: postaction        = 0 \n"
                          "DEBUG: occurrence        = 0 \n"
                          "DEBUG: specifiedpages    = 0 \n"
                          "DEBUG: offset        = 0.0 \n"
                          "DEBUG: shift        = 99999 \n"
                          "DEBUG: mirrorimage         = NO \n"
                          "DEBUG: negativeimage       = NO \n"
                          "DEBUG: halftone      = NO \n"
                          "DEBUG: printspeed          = 0 \n"
                          "DEBUG: darkness         = 0 \n"
                          "DEBUG: optiondisplayunit            = 0 \n"
                          "DEBUG: pageSizeW        = 20.000000 \n"
                          "DEBUG: pageSizeH        = 20.000000 \n"
                          "DEBUG: gapLength        = 2.000000 \n"
                          "DEBUG: orientation        = 0 \n"
                          "DEBUG: numcopies        = 1 \n"
                          "DEBUG: rastertotarq filter finished (cups:successful-ok)\n");
}

// A job without pages still sends the setup lines and one PRINT, both from standard input and from
// a file.
TEST_F(FilterTest, EmptyJobSendsHeaderAndOnePrint)
{
    const std::string raster = PlainRaster({});
    const std::string expected = LeadIn() + kDefaultHeader + "PRINT 1,1\r\n";

    const FilterResult fromInput = Run("", raster);
    EXPECT_EQ(fromInput.exitStatus, 0);
    EXPECT_EQ(fromInput.out, expected);

    const FilterResult fromFile = RunOnFile("", raster);
    EXPECT_EQ(fromFile.exitStatus, 0);
    EXPECT_EQ(fromFile.out, expected);
}

// 3 + 3 + 0 copies give 7 labels, because the page with 0 copies counts as one. Each label repeats
// its page's BITMAP before its PRINT.
TEST_F(FilterTest, EveryCopyOfEveryPageGetsItsBitmap)
{
    const Picture first = Sample(10, 3, 1);
    const Picture second = Sample(16, 2, 2);
    const Picture third = Sample(9, 2, 3);
    // A page asking for no copies is still printed once.
    const FilterResult result = Run("", PlainRaster({Page(first, 3), Page(second, 3), Page(third, 0)}));

    const std::string print = "PRINT 1,1\r\n";
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_EQ(result.out, LeadIn() + kDefaultHeader + BitmapCommand(first) + print + BitmapCommand(first) + print +
                              BitmapCommand(first) + print + BitmapCommand(second) + print + BitmapCommand(second) +
                              print + BitmapCommand(second) + print + BitmapCommand(third) + print);
}

// No compressed form exists: a job asking for one still gets every bitmap,
// never blank labels reported as printed.
TEST_F(FilterTest, DataCompressStillSendsEveryBitmap)
{
    const Picture first = Sample(10, 3, 1);
    const Picture second = Sample(12, 2, 2);
    // DataCompress=True must not change the stream in any way.
    const FilterResult result = Run("DataCompress=True", PlainRaster({Page(first), Page(second)}));

    EXPECT_EQ(result.exitStatus, 0) << result.err;
    EXPECT_EQ(result.out,
              LeadIn() + kDefaultHeader + BitmapCommand(first) + "PRINT 1,1\r\n" + BitmapCommand(second) + "PRINT 1,1\r\n");
}

// Every sync word, byte order and depth gives the same stream.
class RasterFormatTest : public FilterTest,
                         public ::testing::WithParamInterface<std::tuple<RasterFormat, ByteOrder, unsigned>> {};

TEST_P(RasterFormatTest, GivesTheSameStream)
{
    // The parameter is a tuple, unpacked here into sync word, byte order and depth.
    const auto [format, order, bitsPerPixel] = GetParam();
    const Picture first = Sample(10, 6, 1);
    // 300 pixels: compressed rows need several packets.
    const Picture second = MakePicture(300, 5, [](std::size_t x, std::size_t y) { return x < 140 || (x + y) % 3 == 0; });
    const std::string raster = WriteRaster(format, order, {Page(first, 1, bitsPerPixel), Page(second, 2, bitsPerPixel)});

    // Swapped byte order is read from a file argument and native order from standard input, so
    // both input paths see several formats.
    const FilterResult result = order == ByteOrder::Native ? Run("", raster) : RunOnFile("", raster);

    EXPECT_EQ(result.exitStatus, 0) << result.err;
    // The second page has 2 copies, so its bitmap is sent twice.
    EXPECT_EQ(result.out, LeadIn() + kDefaultHeader + BitmapCommand(first) + "PRINT 1,1\r\n" + BitmapCommand(second) +
                              "PRINT 1,1\r\n" + BitmapCommand(second) + "PRINT 1,1\r\n");
}

// 3 sync words × 2 byte orders × 2 depths make 12 instances.
INSTANTIATE_TEST_SUITE_P(
    SyncWordsOrdersDepths, RasterFormatTest,
    ::testing::Combine(::testing::Values(RasterFormat::Version1, RasterFormat::Compressed, RasterFormat::Plain),
                       ::testing::Values(ByteOrder::Native, ByteOrder::Swapped), ::testing::Values(1u, 8u)),
    [](const auto& info) {
        // Instance names join the format, the order and the depth, as in PlainNative1Bit.
        return FormatName(std::get<0>(info.param)) + OrderName(std::get<1>(info.param)) +
               std::to_string(std::get<2>(info.param)) + "Bit";
    });

// SHIFT is the shift in mm over the mm a dot, within -90 .. 90 dots.
TEST_F(FilterTest, ShiftIsMillimetresInDotsWithinNinety)
{
    // The expected values fit 0.125 mm a dot. 2 mm is 16 dots and 11 mm is 88; 12 mm is 96, capped
    // at 90; -20 mm is -160, capped at -90.
    const struct {
        const char* options;
        const char* shiftLine;
    } cases[] = {
        {"ShiftMove=2", "SHIFT 16\r\n"},
        {"ShiftMove=11", "SHIFT 88\r\n"},
        {"ShiftMove=12", "SHIFT 90\r\n"},
        {"ShiftMove=-20", "SHIFT -90\r\n"},
        // 2 mm at 300 dpi (0.0847 mm a dot) is 23.6 dots.
        {"ShiftMove=2 Resolution=300dpi", "SHIFT 23\r\n"},
    };
    for (const auto& c : cases) {
        // A job without pages is enough, since only the setup lines are examined.
        const FilterResult result = Run(c.options, PlainRaster({}));
        EXPECT_EQ(result.exitStatus, 0);
        // Only the SHIFT line differs from the default setup lines.
        EXPECT_EQ(result.out, LeadIn() + "SIZE 20.0 mm, 20.0 mm\r\nGAP 0 mm, 0 mm\r\nOFFSET 0 mm\r\n" + c.shiftLine +
                                  "SPEED 0\r\nDENSITY 0\r\nPRINT 1,1\r\n")
            << c.options;
    }
}

// PPD defaults against job options.
struct SettingsCase {
    // Used as the instance name.
    const char* name;
    const char* options;
    // The setup lines expected after the lead-in.
    const char* header;
    // The SET lines for the media action, which are expected after the setup lines.
    const char* actions;
};

class SettingsTest : public FilterTest, public ::testing::WithParamInterface<SettingsCase> {};

TEST_P(SettingsTest, JobOptionWinsOverPpdDefault)
{
    // Each entry gives an option, its PPD default and its choices. ShiftMove=2 at 203dpi yields
    // SHIFT 15 here, not the 16 seen without a Resolution choice.
    UsePpd(TestPpdText(kModel,
                       {{"PaperType", "2BLine", {"1Gap", "2BLine", "None"}},
                        {"MediaMethod", "2Transfer", {"1Direct", "2Transfer", "None"}},
                        {"FowardOffset", "3", {"None", "0", "3"}},
                        {"ShiftMove", "2", {"None", "0", "2"}},
                        {"PrintSpeed", "4", {"None", "2", "4"}},
                        {"PrintDarkness", "8", {"None", "8"}},
                        {"PostAction", "1Tear", {"1Tear", "2Peel", "None"}},
                        {"Resolution", "203dpi", {"203dpi", "300dpi"}},
                        {"PageSize", "w288h432", {"w288h432", "Small"}}},
                       "*DefaultImageableArea: w288h432\n"
                       "*ImageableArea w288h432: \"0 0 288 432\"\n"
                       "*ImageableArea Small: \"10 20 100 200\"\n"
                       "*DefaultPaperDimension: w288h432\n"
                       "*PaperDimension w288h432: \"288 432\"\n"
                       "*PaperDimension Small: \"120 220\"\n"));
    const Picture picture = Sample(12, 3);

    const FilterResult result = Run(GetParam().options, PlainRaster({Page(picture)}));

    EXPECT_EQ(result.exitStatus, 0) << result.err;
    // Lead-in, setup lines, action lines, then the bitmap and one PRINT.
    EXPECT_EQ(result.out, LeadIn() + GetParam().header + GetParam().actions + BitmapCommand(picture) + "PRINT 1,1\r\n");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsTest,
    ::testing::Values(
        SettingsCase{"PpdDefaults", "",
                     "SIZE 101.6 mm, 152.4 mm\r\nSET RIBBON ON\r\nBLINE 2 mm, 0 mm\r\nOFFSET 3 mm\r\nSHIFT 15\r\n"
                     "SPEED 4\r\nDENSITY 8\r\n",
                     "SET TEAR ON\r\nSET CUTTER OFF\r\nSET PEEL OFF\r\n"},
        SettingsCase{"JobOptions",
                     "PrintSpeed=None PaperType=1Gap MediaMethod=1 FowardOffset=None ShiftMove=-20 "
                     "PrintDarkness=None PostAction=2",
                     "SIZE 101.6 mm, 152.4 mm\r\nSET RIBBON OFF\r\nGAP 2 mm, 0 mm\r\nSHIFT -90\r\n",
                     "SET TEAR OFF\r\nSET CUTTER OFF\r\nSET PEEL ON\r\n"},
        SettingsCase{"NoneSuppressesCommands", "PaperType=None MediaMethod=None ShiftMove=None PostAction=None",
                     "SIZE 101.6 mm, 152.4 mm\r\nOFFSET 3 mm\r\nSPEED 4\r\nDENSITY 8\r\n",
                     "SET TEAR OFF\r\nSET PEEL OFF\r\nSET CUTTER OFF\r\n"},
        SettingsCase{"Resolution300ShiftsInFinerDots", "Resolution=300dpi",
                     "SIZE 101.6 mm, 152.4 mm\r\nSET RIBBON ON\r\nBLINE 2 mm, 0 mm\r\nOFFSET 3 mm\r\nSHIFT 23\r\n"
                     "SPEED 4\r\nDENSITY 8\r\n",
                     "SET TEAR ON\r\nSET CUTTER OFF\r\nSET PEEL OFF\r\n"},
        SettingsCase{"ImageableAreaGivesLabelSize", "PageSize=Small",
                     "SIZE 35.3 mm, 70.6 mm\r\nSET RIBBON ON\r\nBLINE 2 mm, 0 mm\r\nOFFSET 3 mm\r\nSHIFT 15\r\n"
                     "SPEED 4\r\nDENSITY 8\r\n",
                     "SET TEAR ON\r\nSET CUTTER OFF\r\nSET PEEL OFF\r\n"},
        SettingsCase{"UnknownPageSizeKeepsBuiltInSize", "PageSize=Nonesuch",
                     "SIZE 20.0 mm, 20.0 mm\r\nSET RIBBON ON\r\nBLINE 2 mm, 0 mm\r\nOFFSET 3 mm\r\nSHIFT 15\r\n"
                     "SPEED 4\r\nDENSITY 8\r\n",
                     "SET TEAR ON\r\nSET CUTTER OFF\r\nSET PEEL OFF\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// Media actions before the first label and the cut owed at the end.
struct CutterCase {
    const char* name;
    const char* options;
    // Copies for each page. Their sum is the number of labels, each with its own BITMAP.
    std::vector<unsigned> copiesPerPage;
    const char* actions;
    // The command expected just before the final PRINT, for a cut still owed at the end.
    const char* lastCut;
};

class CutterTest : public FilterTest, public ::testing::WithParamInterface<CutterCase> {};

TEST_P(CutterTest, ActionsAndLastCut)
{
    const Picture picture = Sample(10, 2);
    std::vector<RasterPage> pages;
    std::size_t labels = 0;
    // Sums the labels. For {2, 1} this is 3.
    for (unsigned copies : GetParam().copiesPerPage) {
        pages.push_back(Page(picture, copies));
        labels += copies;
    }

    const FilterResult result = Run(GetParam().options, PlainRaster(pages));

    std::string expected = LeadIn() + kDefaultHeader + GetParam().actions + BitmapCommand(picture);
    // PRINT separates the labels, so for 3 labels: bitmap, PRINT, bitmap, PRINT, bitmap.
    for (std::size_t label = 1; label < labels; ++label)
        expected += "PRINT 1,1\r\n" + BitmapCommand(picture);
    // The owed cut comes after the last bitmap and before the last PRINT.
    expected += std::string(GetParam().lastCut) + "PRINT 1,1\r\n";
    EXPECT_EQ(result.exitStatus, 0) << result.err;
    EXPECT_EQ(result.out, expected);
}

// With Occurrence=1 the cutter count is the first page's copies (3). With Occurrence=3 and an
// interval of 2, five labels leave one uncut and owe a final cut, while four owe none.
// PostAction=0 sends no SET lines.
INSTANTIATE_TEST_SUITE_P(
    Modes, CutterTest,
    ::testing::Values(
        CutterCase{"AllOff", "PostAction=None", {1}, "SET TEAR OFF\r\nSET PEEL OFF\r\nSET CUTTER OFF\r\n", ""},
        CutterCase{"Tear", "PostAction=1", {2}, "SET TEAR ON\r\nSET CUTTER OFF\r\nSET PEEL OFF\r\n", ""},
        CutterCase{"Peel", "PostAction=2", {2}, "SET TEAR OFF\r\nSET CUTTER OFF\r\nSET PEEL ON\r\n", ""},
        CutterCase{"PrinterSetting", "PostAction=0", {2}, "", ""},
        CutterCase{"CutEveryLabel", "PostAction=3 Occurrence=0", {2, 1},
                   "SET TEAR OFF\r\nSET CUTTER 1\r\nSET PEEL OFF\r\n", ""},
        CutterCase{"CutAfterCopiesOfFirstPage", "PostAction=3 Occurrence=1", {3, 1},
                   "SET TEAR OFF\r\nSET CUTTER 3\r\nSET PEEL OFF\r\n", ""},
        CutterCase{"CutAtEndOfJob", "PostAction=3 Occurrence=2", {2, 1},
                   "SET TEAR OFF\r\nSET CUTTER OFF\r\nSET PEEL OFF\r\n", "SET CUTTER 1\r\n"},
        CutterCase{"EveryTwoOfFiveLabelsCutsTheLast", "PostAction=3 Occurrence=3 SpecifiedPages=2", {1, 1, 1, 1, 1},
                   "SET TEAR OFF\r\nSET CUTTER 2\r\nSET PEEL OFF\r\n", "SET CUTTER 1\r\n"},
        CutterCase{"EveryTwoOfFourLabelsOwesNoCut", "PostAction=3 Occurrence=3 SpecifiedPages=2", {2, 2},
                   "SET TEAR OFF\r\nSET CUTTER 2\r\nSET PEEL OFF\r\n", ""},
        CutterCase{"NoIntervalCutsAtEnd", "PostAction=3 Occurrence=3 SpecifiedPages=0", {3},
                   "SET TEAR OFF\r\nSET CUTTER 0\r\nSET PEEL OFF\r\n", "SET CUTTER 1\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// Rotation, mirror and inversion, on 1-bit and on 8-bit pages.
struct TransformCase {
    const char* name;
    const char* options;
    unsigned bitsPerPixel;
    // Passed to Rotated. The filter receives it as the Orientation value.
    int rotation;
    // Mirroring is applied after the rotation, in that order.
    bool mirrored;
    // Passed to BitmapCommand so that the expected bitmap is inverted.
    bool negative;
};

class PageTransformTest : public FilterTest, public ::testing::WithParamInterface<TransformCase> {};

TEST_P(PageTransformTest, BitmapIsTransformed)
{
    const TransformCase& c = GetParam();
    const Picture picture = Sample(10, 5);
    // The expected picture is built with the same order the filter must follow: rotate first, then
    // mirror.
    Picture expected = Rotated(picture, c.rotation);
    if (c.mirrored)
        expected = Mirrored(expected);

    const FilterResult result = Run(c.options, PlainRaster({Page(picture, 1, c.bitsPerPixel)}));

    EXPECT_EQ(result.exitStatus, 0) << result.err;
    EXPECT_EQ(result.out, LeadIn() + kDefaultHeader + BitmapCommand(expected, c.negative) + "PRINT 1,1\r\n");
}

// MirrorImage accepts true, True, T and t; "yes" leaves the page unmirrored.
INSTANTIATE_TEST_SUITE_P(
    Cases, PageTransformTest,
    ::testing::Values(TransformCase{"QuarterClockwise", "Orientation=1", 1, 1, false, false},
                      TransformCase{"HalfTurn8Bit", "Orientation=2", 8, 2, false, false},
                      TransformCase{"QuarterCounterClockwise", "Orientation=3", 1, 3, false, false},
                      TransformCase{"MirrorLowerTrue", "MirrorImage=true", 1, 0, true, false},
                      TransformCase{"MirrorTrue8Bit", "MirrorImage=True", 8, 0, true, false},
                      TransformCase{"MirrorT", "MirrorImage=T", 1, 0, true, false},
                      TransformCase{"MirrorYesIsNotTrue", "MirrorImage=yes", 1, 0, false, false},
                      TransformCase{"Negative", "NegativeImage=True", 1, 0, false, true},
                      TransformCase{"AllTogether8Bit", "Orientation=1 MirrorImage=t NegativeImage=t", 8, 1, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Jobs that must end with an ERROR line and exit status 1.
enum class Ppd { Good, NotSet, MissingFile, UnknownModel, ModelInOtherCase, NoShortNickName };
// Four truncates the standard arguments to 4, Seven adds two to make 7, and MissingFile appends
// the path of a raster file that does not exist.
enum class Arguments { Standard, Four, Seven, MissingFile };

struct FailureCase {
    const char* name;
    Arguments arguments;
    Ppd ppd;
    const char* options;
    std::string raster;
    const char* errorText;
    // What standard output must hold when the job fails. It is empty when the job fails before the
    // setup lines are sent.
    std::string out;
};

class FailureTest : public FilterTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(FailureTest, EndsWithErrorLineAndStatusOne)
{
    const FailureCase& c = GetParam();
    // Starts from the good PPD; each Ppd value below replaces it.
    std::string ppdPath = ppd_;
    if (c.ppd == Ppd::NotSet)
        ppdPath = "";
    if (c.ppd == Ppd::MissingFile)
        ppdPath = (folder_.path() / "absent.ppd").string();
    if (c.ppd == Ppd::UnknownModel)
        ppdPath = folder_.Write("other.ppd", TestPpdText("TQL 9-999"));
    if (c.ppd == Ppd::ModelInOtherCase)
        ppdPath = folder_.Write("other.ppd", TestPpdText("tql 4-203"));
    if (c.ppd == Ppd::NoShortNickName)
        ppdPath = folder_.Write("other.ppd", TestPpdText(""));

    std::vector<std::string> arguments = FilterArguments(c.options);
    if (c.arguments == Arguments::Four)
        arguments.resize(4);
    if (c.arguments == Arguments::Seven)
        arguments.insert(arguments.end(), {"job.ras", "extra"});
    if (c.arguments == Arguments::MissingFile)
        arguments.push_back((folder_.path() / "absent.ras").string());

    const FilterResult result = RunFilter(arguments, ppdPath, c.raster);

    // Status 1 and the expected output are required for every case.
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_EQ(result.out, c.out);
    const std::string errorLine = std::string("ERROR: raster => ") + c.errorText + " (cups: ";
    // rfind finds the last error line, which must be the final thing on standard error.
    const std::size_t at = result.err.rfind(errorLine);
    ASSERT_NE(at, std::string::npos) << result.err;
    // Nothing follows the error line.
    EXPECT_EQ(result.err.find('\n', result.err.find(')', at)), result.err.size() - 1) << result.err;
    // The three PPD model failures must also log the DEBUG error(-8) line.
    if (c.ppd == Ppd::UnknownModel || c.ppd == Ppd::ModelInOtherCase || c.ppd == Ppd::NoShortNickName) {
        EXPECT_NE(result.err.find("DEBUG: error(-8):Unable to identify the printer model. "
                                  "Please correct the printer model (cups:"),
                  std::string::npos)
            << result.err;
    }
}

// A valid 100 × 4 one-bit page (13 bytes a row) whose header the writer edits, so the header no
// longer agrees with its pixels.
RasterPage LyingPage(std::function<void(cups_page_header2_t&)> edit)
{
    RasterPage page = Page(Sample(100, 4));
    page.editHeader = std::move(edit);
    return page;
}

std::string Truncated(const std::string& raster, std::size_t bytesCut)
{
    // bytesCut must not exceed the raster's size.
    return raster.substr(0, raster.size() - bytesCut);
}

// The output expected when a page fails after the setup lines are out: no BITMAP and no PRINT.
const std::string kHeaderOut = LeadIn() + kDefaultHeader;
const std::string kUsage = "ERROR: rastertotarq job-id user title copies options [file]\n";

// Failures before the raster is read (the arguments, the PPD, opening the raster) leave standard
// output empty. Failures in a page leave the setup lines, and TruncatedSecondPage also leaves the
// first bitmap, without its PRINT. CutOffHeader keeps the 4 sync-word bytes and 100 header bytes.
INSTANTIATE_TEST_SUITE_P(
    Cases, FailureTest,
    ::testing::Values(
        FailureCase{"FourArguments", Arguments::Four, Ppd::Good, "", PlainRaster({}), kUsage.c_str(), ""},
        FailureCase{"SevenArguments", Arguments::Seven, Ppd::Good, "", PlainRaster({}), kUsage.c_str(), ""},
        FailureCase{"NoPpdVariable", Arguments::Standard, Ppd::NotSet, "", PlainRaster({}),
                    "PPD environment variable not set", ""},
        FailureCase{"PpdFileMissing", Arguments::Standard, Ppd::MissingFile, "", PlainRaster({}),
                    "ppdOpenFile failed", ""},
        FailureCase{"UnknownModel", Arguments::Standard, Ppd::UnknownModel, "", PlainRaster({}),
                    "wrong ppd shortnickname!", ""},
        FailureCase{"ModelNameInOtherCase", Arguments::Standard, Ppd::ModelInOtherCase, "", PlainRaster({}),
                    "wrong ppd shortnickname!", ""},
        FailureCase{"PpdWithoutShortNickName", Arguments::Standard, Ppd::NoShortNickName, "", PlainRaster({}),
                    "wrong ppd shortnickname!", ""},
        FailureCase{"RasterFileMissing", Arguments::MissingFile, Ppd::Good, "", "", "Unable to open raster file", ""},
        FailureCase{"NotRaster", Arguments::Standard, Ppd::Good, "", "%!PS-Adobe-3.0\nshowpage\n",
                    "cupsRasterOpen failed", ""},
        FailureCase{"NoInputAtAll", Arguments::Standard, Ppd::Good, "", "", "cupsRasterOpen failed", ""},
        FailureCase{"TruncatedPage", Arguments::Standard, Ppd::Good, "", Truncated(PlainRaster({Page(Sample(10, 4))}), 2),
                    "cupsRasterReadPixels did not read enough data", kHeaderOut},
        FailureCase{"TruncatedSecondPage", Arguments::Standard, Ppd::Good, "",
                    Truncated(PlainRaster({Page(Sample(10, 4)), Page(Sample(10, 4))}), 1),
                    "cupsRasterReadPixels did not read enough data", kHeaderOut + BitmapCommand(Sample(10, 4))},
        FailureCase{"TruncatedCompressedPage", Arguments::Standard, Ppd::Good, "",
                    Truncated(WriteRaster(RasterFormat::Compressed, ByteOrder::Native, {Page(Sample(10, 4))}), 3),
                    "cupsRasterReadPixels did not read enough data", kHeaderOut},
        FailureCase{"CutOffHeader", Arguments::Standard, Ppd::Good, "",
                    PlainRaster({Page(Sample(10, 4))}).substr(0, 4 + 100), "invalid raster page header", kHeaderOut},
        FailureCase{"RowBytesBelowWidth", Arguments::Standard, Ppd::Good, "",
                    PlainRaster({LyingPage([](cups_page_header2_t& h) { h.cupsBytesPerLine = 1; })}),
                    "invalid raster page header", kHeaderOut},
        FailureCase{"RowBytesAboveWidth", Arguments::Standard, Ppd::Good, "",
                    PlainRaster({LyingPage([](cups_page_header2_t& h) { h.cupsBytesPerLine += 1; })}),
                    "invalid raster page header", kHeaderOut},
        FailureCase{"RowBytesOfEightBitsForOneBitPage", Arguments::Standard, Ppd::Good, "",
                    PlainRaster({LyingPage([](cups_page_header2_t& h) { h.cupsBitsPerPixel = h.cupsBitsPerColor = 8; })}),
                    "invalid raster page header", kHeaderOut},
        FailureCase{"ZeroWidth", Arguments::Standard, Ppd::Good, "",
                    PlainRaster({LyingPage([](cups_page_header2_t& h) { h.cupsWidth = 0; })}),
                    "invalid raster page header", kHeaderOut},
        FailureCase{"ZeroHeight", Arguments::Standard, Ppd::Good, "",
                    PlainRaster({LyingPage([](cups_page_header2_t& h) { h.cupsHeight = 0; })}),
                    "invalid raster page header", kHeaderOut},
        FailureCase{"ZeroBitsPerPixel", Arguments::Standard, Ppd::Good, "",
                    PlainRaster({LyingPage([](cups_page_header2_t& h) {
                        // Row bytes are zeroed too, so width × depth still agrees with them and
                        // only the zero depth is at fault.
                        h.cupsBitsPerPixel = 0;
                        h.cupsBytesPerLine = 0;
                    })}),
                    "invalid raster page header", kHeaderOut},
        FailureCase{"RowBytesWrappedIn32Bits", Arguments::Standard, Ppd::Good, "",
                    PlainRaster({LyingPage([](cups_page_header2_t& h) {
                        // 0xFFFFFFFF pixels at 16 bits is far more than 32 bits can count.
                        h.cupsWidth = 0xFFFFFFFF;
                        h.cupsBitsPerPixel = h.cupsBitsPerColor = 16;
                        // In 32-bit arithmetic the expression wraps to (0xFFFFFFF0 + 7) / 8 =
                        // 0x1FFFFFFE. The header looks consistent only if the filter does its size
                        // check in 32 bits.
                        h.cupsBytesPerLine = (h.cupsWidth * 16u + 7u) / 8u;
                    })}),
                    "invalid raster page header", kHeaderOut},
        FailureCase{"PageOverSizeCap", Arguments::Standard, Ppd::Good, "",
                    PlainRaster({LyingPage([](cups_page_header2_t& h) {
                        // 2^20 bytes a row × 2^10 rows is 1 GiB at 8 bits.
                        h.cupsWidth = h.cupsBytesPerLine = 1u << 20;
                        h.cupsBitsPerPixel = h.cupsBitsPerColor = 8;
                        h.cupsHeight = 1u << 10;
                    })}),
                    "raster page too large", kHeaderOut},
        // 128 MiB as read, but a quarter turn of a page one row high would
        // need 1 GiB.
        FailureCase{"TurnedPageOverSizeCap", Arguments::Standard, Ppd::Good, "Orientation=1",
                    PlainRaster({LyingPage([](cups_page_header2_t& h) {
                        // 2^30 one-bit pixels make 2^27 bytes (128 MiB) a row.
                        h.cupsWidth = 1u << 30;
                        h.cupsBytesPerLine = (1u << 30) / 8u;
                        h.cupsBitsPerPixel = h.cupsBitsPerColor = 1;
                        h.cupsHeight = 1;
                    })}),
                    "raster page too large", kHeaderOut},
        FailureCase{"TooManyCopies", Arguments::Standard, Ppd::Good, "",
                    PlainRaster({LyingPage([](cups_page_header2_t& h) { h.NumCopies = 10000; })}),
                    "invalid raster page header", kHeaderOut},
        FailureCase{"UnknownRotation", Arguments::Standard, Ppd::Good, "Orientation=4",
                    PlainRaster({Page(Sample(10, 4))}), "DoRotate error!", kHeaderOut}),
    [](const auto& info) { return std::string(info.param.name); });

// A full device, or a back end that died (a cancelled job): the filter ends
// with its own ERROR line and status 1, never killed by SIGPIPE.
TEST_F(FilterTest, OutputThatCannotBeWrittenIsAnError)
{
    // Each pass must fail with the filter's own write error: /dev/full reports a full device, and
    // a closed pipe takes the place of a back end that died.
    for (const bool backEndGone : {false, true}) {
        FilterProcess filter(FilterArguments(""), ppd_, backEndGone ? "" : "/dev/full");
        // The output is closed before any input is written, so the filter's first write already
        // fails.
        if (backEndGone)
            filter.CloseOutput();
        filter.WriteInput(PlainRaster({Page(Sample(10, 4))}));
        const FilterResult result = filter.Finish();

        EXPECT_EQ(result.exitStatus, 1) << (backEndGone ? "back end gone" : "device full");
        const std::size_t at = result.err.find("ERROR: raster => Unable to write the print data (cups: ");
        ASSERT_NE(at, std::string::npos) << result.err;
        // The write error must be the final line of standard error.
        EXPECT_EQ(result.err.find('\n', at), result.err.size() - 1) << result.err;
    }
}

// SIGTERM: the page being read is finished, no later page is printed, no
// trailer is sent, and the job still ends with status 0.
TEST_F(FilterTest, SigtermBetweenPagesStopsBeforeTheNextPage)
{
    const Picture first = Sample(10, 4, 1);
    const Picture second = Sample(10, 4, 2);
    // The three pages are the same size, so (size - 4) / 3 is one page after the 4-byte sync word.
    const std::string raster = PlainRaster({Page(first), Page(second), Page(second)});
    const std::string expected = LeadIn() + kDefaultHeader + BitmapCommand(first);

    FilterProcess filter(FilterArguments(""), ppd_);
    // Sends only the sync word and the first page.
    filter.WriteInput(raster.substr(0, 4 + (raster.size() - 4) / 3));
    // Waits until the first bitmap is out, so the first page is known to be processed.
    filter.ReadOutputUntil(expected.size());
    // The filter is now blocked reading the second page's header when the signal arrives.
    filter.WaitUntilAsleep();
    filter.Signal(SIGTERM);
    filter.WriteInput(raster.substr(4 + (raster.size() - 4) / 3));
    const FilterResult result = filter.Finish();

    EXPECT_EQ(result.exitStatus, 0);
    // Only the first bitmap appears: neither its PRINT nor a later page is sent.
    EXPECT_EQ(result.out, expected);
    EXPECT_NE(result.err.find("DEBUG: Print job was cancelled (cups:"), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("DEBUG: rastertotarq filter finished (cups:"), std::string::npos) << result.err;
}

TEST_F(FilterTest, SigtermDuringAPageFinishesThatPage)
{
    const Picture first = Sample(10, 4, 1);
    const Picture second = Sample(10, 4, 2);
    const std::string raster = PlainRaster({Page(first), Page(second), Page(first)});
    const std::size_t pageSize = (raster.size() - 4) / 3;
    // The pixel bytes of one page, taken as the page size minus its header.
    const std::size_t pixelBytes = pageSize - sizeof(cups_page_header2_t);
    // All of page 1, and the header of page 2 with half of its pixels.
    const std::size_t split = 4 + pageSize + sizeof(cups_page_header2_t) + pixelBytes / 2;
    const std::string firstOut = LeadIn() + kDefaultHeader + BitmapCommand(first);

    FilterProcess filter(FilterArguments(""), ppd_);
    filter.WriteInput(raster.substr(0, split));
    filter.ReadOutputUntil(firstOut.size());
    filter.WaitUntilAsleep();
    filter.Signal(SIGTERM);
    filter.WriteInput(raster.substr(split));
    const FilterResult result = filter.Finish();

    EXPECT_EQ(result.exitStatus, 0);
    // Page 1 gets its PRINT because page 2 started. Page 2 is finished and sent, and no PRINT
    // follows it.
    EXPECT_EQ(result.out, firstOut + "PRINT 1,1\r\n" + BitmapCommand(second));
    EXPECT_NE(result.err.find("DEBUG: Print job was cancelled (cups:"), std::string::npos) << result.err;
}

TEST_F(FilterTest, SigtermWhileOutputIsBlockedFinishesThePage)
{
    // A page larger than a pipe holds: the filter blocks writing it until the
    // output is read.
    const Picture first = Sample(812, 1218, 1);
    const Picture second = Sample(812, 1218, 2);
    std::vector<std::string> arguments = FilterArguments("");
    arguments.push_back(folder_.Write("job.ras", PlainRaster({Page(first), Page(second)})));

    // No input is written: the raster comes from the file, and nothing reads the output yet.
    FilterProcess filter(arguments, ppd_);
    // The filter is asleep, blocked writing the first page into the full pipe.
    filter.WaitUntilAsleep();
    filter.Signal(SIGTERM);
    const FilterResult result = filter.Finish();

    EXPECT_EQ(result.exitStatus, 0) << result.err;
    // Compared with EXPECT_TRUE so that a mismatch reports only the size, not two streams of more
    // than 100 KB.
    EXPECT_TRUE(result.out == LeadIn() + kDefaultHeader + BitmapCommand(first)) << "output of " << result.out.size()
                                                                                 << " bytes differs";
    EXPECT_NE(result.err.find("DEBUG: Print job was cancelled (cups:"), std::string::npos) << result.err;
}

} // namespace
