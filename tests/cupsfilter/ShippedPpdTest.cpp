// The PPD files in ppd/ against the filter's model table: each one names a
// model of the table, carries every option the filter reads, asks for the K
// colour space in 1 or 8 bits, and passes CUPS's own PPD check.
#include "tarq_printer_model.h"

#include <cups/ppd.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

std::vector<std::filesystem::path> ShippedPpds()
{
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(TARQ_PPD_DIR)) {
        if (entry.path().extension() == ".ppd")
            files.push_back(entry.path());
    }
    return files;
}

// The option keywords the filter reads, spelled as it reads them.
const char* const kFilterKeywords[] = {
    "PaperType",    "Resolution",    "PageSize",      "MediaMethod",    "PostAction", "Occurrence",
    "SpecifiedPages", "FowardOffset", "ShiftMove",    "DataCompress",   "MirrorImage", "NegativeImage",
    "Orientation",  "Halftone",      "PrintSpeed",    "PrintDarkness",  "OptionDisplayUnit",
};

struct PpdCloser {
    void operator()(ppd_file_t* ppd) const { ppdClose(ppd); }
};

TEST(ShippedPpdTest, EveryPpdNamesATableModelAndCarriesEveryFilterOption)
{
    const auto files = ShippedPpds();
    ASSERT_FALSE(files.empty());
    for (const auto& file : files) {
        SCOPED_TRACE(file.string());
        std::unique_ptr<ppd_file_t, PpdCloser> ppd(ppdOpenFile(file.c_str()));
        ASSERT_TRUE(ppd);
        ASSERT_NE(ppd->shortnickname, nullptr);
        EXPECT_NE(tarq_printer_model_brief_find_by_name(ppd->shortnickname), nullptr);

        for (const char* keyword : kFilterKeywords) {
            ppd_option_t* option = ppdFindOption(ppd.get(), keyword);
            ASSERT_NE(option, nullptr) << keyword;
            EXPECT_NE(ppdFindChoice(option, option->defchoice), nullptr) << keyword;
        }

        const ppd_option_t* resolution = ppdFindOption(ppd.get(), "Resolution");
        const std::regex blackCode(R"(/cupsBitsPerColor (1|8)/.*/cupsColorSpace 3>>)");
        for (int i = 0; i < resolution->num_choices; ++i)
            EXPECT_TRUE(std::regex_search(resolution->choices[i].code, blackCode)) << resolution->choices[i].code;
    }
}

TEST(ShippedPpdTest, CupsTestPpdPassesEveryPpd)
{
    if (std::system("command -v cupstestppd > /dev/null") != 0)
        GTEST_SKIP() << "cupstestppd (Debian package cups-client) is not installed";
    for (const auto& file : ShippedPpds()) {
        // -I filters: the filter is not installed on the test machine.
        const std::string command = "cupstestppd -q -I filters '" + file.string() + "'";
        const int status = std::system(command.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
    }
}

TEST(ShippedPpdTest, ModelNamesCompareExactly)
{
    EXPECT_NE(tarq_printer_model_brief_find_by_name("TQL 4-203"), nullptr);
    EXPECT_EQ(tarq_printer_model_brief_find_by_name("tql 4-203"), nullptr);
    EXPECT_EQ(tarq_printer_model_brief_find_by_name("unknown"), nullptr);
    EXPECT_EQ(tarq_printer_model_brief_find_by_name(nullptr), nullptr);
}

} // namespace
