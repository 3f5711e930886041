// A real CUPS filter chain: CUPS's cupsfilter turns a PDF and a text file into
// raster with the system's filters (Debian's cups and cups-filters) and hands
// it to the built rastertotarq through our PPD, as a print queue would.
// No scheduler is needed: cupsfilter runs the chain itself, reading a private
// cups-files.conf whose filter folder holds the system's filters and ours.
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

using namespace rastertest;
namespace fs = std::filesystem;

namespace {

constexpr const char* kSystemFilterFolder = "/usr/lib/cups/filter";
constexpr const char* kCupsFilter = "/usr/sbin/cupsfilter";

// Two pages of 4 x 6 in, each with one black rectangle (x, y, w, h in points).
std::string TwoPagePdf()
{
    const std::string contents[] = {"0 g 36 300 216 72 re f\n", "0 g 36 36 72 72 re f\n"};
    std::vector<std::string> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R 5 0 R] /Count 2 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 288 432] /Contents 4 0 R >>",
        "<< /Length " + std::to_string(contents[0].size()) + " >>\nstream\n" + contents[0] + "endstream",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 288 432] /Contents 6 0 R >>",
        "<< /Length " + std::to_string(contents[1].size()) + " >>\nstream\n" + contents[1] + "endstream",
    };
    std::string pdf = "%PDF-1.4\n";
    std::vector<std::size_t> offsets;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        offsets.push_back(pdf.size());
        pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const std::size_t xref = pdf.size();
    pdf += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (std::size_t offset : offsets) {
        char line[32];
        std::snprintf(line, sizeof line, "%010zu 00000 n \n", offset);
        pdf += line;
    }
    pdf += "trailer\n<< /Size " + std::to_string(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
           std::to_string(xref) + "\n%%EOF\n";
    return pdf;
}

struct Bitmap {
    std::size_t rowBytes = 0;
    std::size_t rows = 0;
    std::string data;

    // A printed dot is a 0 bit.
    bool Black(std::size_t x, std::size_t y) const
    {
        return !((static_cast<unsigned char>(data[y * rowBytes + x / 8]) >> (7 - x % 8)) & 1);
    }
};

// Splits the stream into its text before the first bitmap, the bitmaps, and
// the text between and after them; fails the test on a malformed stream.
struct ParsedStream {
    std::string leadIn;
    std::string setup;
    std::vector<Bitmap> bitmaps;
    std::vector<std::string> between;
};

ParsedStream Parse(const std::string& stream)
{
    ParsedStream parsed;
    parsed.leadIn = stream.substr(0, 514);
    std::size_t at = 514;
    std::size_t cls = stream.find("CLS\r\n", at);
    parsed.setup = stream.substr(at, cls == std::string::npos ? std::string::npos : cls - at);
    while (cls != std::string::npos) {
        at = cls + 5;
        Bitmap bitmap;
        int consumed = 0;
        if (std::sscanf(stream.c_str() + at, "BITMAP 0,0,%zu,%zu,1,%n", &bitmap.rowBytes, &bitmap.rows, &consumed) != 2) {
            ADD_FAILURE() << "no BITMAP command after CLS at " << at;
            return parsed;
        }
        at += static_cast<std::size_t>(consumed);
        bitmap.data = stream.substr(at, bitmap.rowBytes * bitmap.rows);
        at += bitmap.data.size();
        EXPECT_EQ(stream.substr(at, 2), "\r\n");
        at += 2;
        parsed.bitmaps.push_back(bitmap);
        cls = stream.find("CLS\r\n", at);
        parsed.between.push_back(stream.substr(at, cls == std::string::npos ? std::string::npos : cls - at));
    }
    return parsed;
}

class CupsChainTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (access(kCupsFilter, X_OK) != 0 || !fs::is_directory(kSystemFilterFolder))
            GTEST_SKIP() << "CUPS's cupsfilter and filters (Debian packages cups, cups-filters) are not installed";
        UseFilters(kSystemFilterFolder);
    }

    // The filter folder CUPS will search: the filters of systemFolder and the
    // built rastertotarq, which stands in for any installed one of that name.
    // As root, cupsfilter accepts only a filter file that root owns and nobody
    // else may write, so ours is copied in with mode 0755.
    void UseFilters(const fs::path& systemFolder)
    {
        const fs::path serverBin = folder_.path() / "serverbin";
        const fs::path filterFolder = serverBin / "filter";
        fs::remove_all(serverBin);
        fs::create_directories(filterFolder);
        for (const auto& entry : fs::directory_iterator(systemFolder)) {
            if (entry.path().filename() != "rastertotarq")
                fs::create_symlink(entry.path(), filterFolder / entry.path().filename());
        }
        fs::copy_file(TARQ_FILTER_PATH, filterFolder / "rastertotarq");
        fs::permissions(filterFolder / "rastertotarq", fs::perms(0755));
        filesConf_ = folder_.Write("cups-files.conf", "ServerBin " + serverBin.string() + "\n");
    }

    // Runs cupsfilter on the document with the shipped 4 x 6 in PPD.
    std::string Print(const std::string& document)
    {
        const fs::path out = folder_.path() / "out.prn";
        const fs::path err = folder_.path() / "err.txt";
        const std::string command = std::string(kCupsFilter) + " -c '" + filesConf_ + "' -p '" TARQ_PPD_DIR
                                    "/tql4-203.ppd' -e -m printer/tarq -o PrintSpeed=3 '" + document + "' > '" +
                                    out.string() + "' 2> '" + err.string() + "'";
        const int status = std::system(command.c_str());
        std::stringstream output;
        output << std::ifstream(out, std::ios::binary).rdbuf();
        std::stringstream messages;
        messages << std::ifstream(err).rdbuf();
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command << "\n" << messages.str();
        EXPECT_NE(messages.str().find("INFO: rastertotarq filter started"), std::string::npos) << messages.str();
        return output.str();
    }

    TempFolder folder_;
    std::string filesConf_;
};

// 4 x 6 in at 203 dpi is 812 x 1218 dots, 102 bytes a row.
constexpr std::size_t kRowBytes = 102;
constexpr std::size_t kRows = 1218;
// The setup lines from the PPD defaults and the job's PrintSpeed.
constexpr const char* kSetup = "SIZE 101.6 mm, 152.4 mm\r\nGAP 2 mm, 0 mm\r\nSHIFT 0\r\nSPEED 3\r\n"
                               "SET TEAR ON\r\nSET CUTTER OFF\r\nSET PEEL OFF\r\n";

TEST_F(CupsChainTest, PdfBecomesOneBitmapPerPage)
{
    const std::string stream = Print(folder_.Write("labels.pdf", TwoPagePdf()));

    const ParsedStream parsed = Parse(stream);
    EXPECT_EQ(parsed.leadIn, std::string(512, '\0') + "\r\n");
    EXPECT_EQ(parsed.setup, kSetup);
    ASSERT_EQ(parsed.bitmaps.size(), 2u);
    EXPECT_EQ(parsed.between, (std::vector<std::string>{"PRINT 1,1\r\n", "PRINT 1,1\r\n"}));
    for (const Bitmap& bitmap : parsed.bitmaps) {
        EXPECT_EQ(bitmap.rowBytes, kRowBytes);
        EXPECT_EQ(bitmap.rows, kRows);
    }
    // Page 1: the rectangle at 36..252 x 300..372 pt; page 2: 36..108 x 36..108 pt.
    EXPECT_TRUE(parsed.bitmaps[0].Black(406, 270));
    EXPECT_FALSE(parsed.bitmaps[0].Black(406, 1015));
    EXPECT_FALSE(parsed.bitmaps[0].Black(20, 20));
    EXPECT_TRUE(parsed.bitmaps[1].Black(203, 1015));
    EXPECT_FALSE(parsed.bitmaps[1].Black(406, 270));
}

// On a machine where rastertotarq is installed (as the README says), the
// chain still runs the built one.
TEST_F(CupsChainTest, InstalledFilterOfTheSameNameIsNotUsed)
{
    const fs::path systemFolder = folder_.path() / "system-filter";
    fs::create_directories(systemFolder);
    for (const auto& entry : fs::directory_iterator(kSystemFilterFolder))
        fs::create_symlink(entry.path(), systemFolder / entry.path().filename());
    const std::string script = "#!/bin/sh\necho installed\n";
    const std::string installed = folder_.Write("system-filter/rastertotarq", script);
    fs::permissions(installed, fs::perms(0755));
    UseFilters(systemFolder);

    const ParsedStream parsed = Parse(Print(folder_.Write("labels.pdf", TwoPagePdf())));

    EXPECT_EQ(parsed.setup, kSetup);
    EXPECT_EQ(parsed.bitmaps.size(), 2u);
    std::stringstream kept;
    kept << std::ifstream(installed).rdbuf();
    EXPECT_EQ(kept.str(), script) << "the installed filter was written over";
}

TEST_F(CupsChainTest, TextFileBecomesLabels)
{
    const std::string stream = Print(folder_.Write("note.txt", "First label\n\fSecond label\n"));

    const ParsedStream parsed = Parse(stream);
    EXPECT_EQ(parsed.leadIn, std::string(512, '\0') + "\r\n");
    EXPECT_EQ(parsed.setup, kSetup);
    ASSERT_EQ(parsed.bitmaps.size(), 2u);
    EXPECT_EQ(parsed.between.back(), "PRINT 1,1\r\n");
    for (const Bitmap& bitmap : parsed.bitmaps) {
        EXPECT_EQ(bitmap.rowBytes, kRowBytes);
        EXPECT_EQ(bitmap.rows, kRows);
        // Some text was printed: there are black dots.
        EXPECT_NE(bitmap.data.find_first_not_of('\xFF'), std::string::npos);
    }
}

} // namespace
