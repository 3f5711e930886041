// Temporary folders and the small PPD files the tests write.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace rastertest {

// A fresh folder under the system's temporary folder, removed with its content.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // Write content to name in the folder; answers the file's path.
    std::string Write(const std::string& name, const std::string& content) const;

private:
    std::filesystem::path path_;
};

struct PpdOption {
    std::string keyword;
    std::string defaultChoice;
    std::vector<std::string> choices;
};

// A minimal PPD with the given *ShortNickName (none when empty), options and
// further lines.
std::string TestPpdText(const std::string& shortNickName, const std::vector<PpdOption>& options = {},
                        const std::string& moreLines = {});

} // namespace rastertest
