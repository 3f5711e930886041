/*
 * Scratch folders and small PPD text for the filter tests. TempFolder creates a unique directory
 * when built, writes named files into it, and removes the whole tree when destroyed, ignoring
 * errors. TestPpdText joins fixed header lines, an optional *ShortNickName, one PickOne block per
 * option, and any further text appended unchanged.
 */
#include "TestFiles.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace rastertest {

TempFolder::TempFolder()
{
    // mkdtemp replaces the six trailing X characters in place, so the pattern must be a writable
    // buffer.
    std::string pattern = (std::filesystem::temp_directory_path() / "tarq-filter-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempFolder::~TempFolder()
{
    // The error_code overload keeps the destructor from throwing when removal fails.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::string TempFolder::Write(const std::string& name, const std::string& content) const
{
    const std::filesystem::path file = path_ / name;
    // The temporary stream is closed at the end of this statement, so the file is complete when
    // its path is returned; a failed write is not reported.
    std::ofstream(file, std::ios::binary) << content;
    return file.string();
}

std::string TestPpdText(const std::string& shortNickName, const std::vector<PpdOption>& options,
                        const std::string& moreLines)
{
    std::string text = "*PPD-Adobe: \"4.3\"\n"
                       "*FormatVersion: \"4.3\"\n"
                       "*FileVersion: \"1.0\"\n"
                       "*LanguageVersion: English\n"
                       "*LanguageEncoding: ISOLatin1\n"
                       "*PCFileName: \"TEST.PPD\"\n"
                       "*Manufacturer: \"Tarq\"\n"
                       "*Product: \"(Test)\"\n"
                       "*ModelName: \"Tarq Test\"\n"
                       "*NickName: \"Tarq Test\"\n"
                       "*PSVersion: \"(3010.000) 0\"\n"
                       "*LanguageLevel: \"3\"\n"
                       "*ColorDevice: False\n"
                       "*DefaultColorSpace: Gray\n"
                       "*cupsFilter: \"application/vnd.cups-raster 0 rastertotarq\"\n";
    // An empty name writes no line, giving a PPD without the key.
    if (!shortNickName.empty())
        text += "*ShortNickName: \"" + shortNickName + "\"\n";
    for (const PpdOption& option : options) {
        text += "*OpenUI *" + option.keyword + ": PickOne\n";
        text += "*Default" + option.keyword + ": " + option.defaultChoice + "\n";
        // Each choice gets an empty code string; the default is not checked to be among the
        // choices.
        for (const std::string& choice : option.choices)
            text += "*" + option.keyword + " " + choice + ": \"\"\n";
        text += "*CloseUI: *" + option.keyword + "\n";
    }
    return text + moreLines;
}

} // namespace rastertest
