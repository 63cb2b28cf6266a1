// Files of the old installation.
#include "files.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fnmatch.h>

namespace legacy {

// A folder that cannot be opened gives an empty result, like a missing entry. Folders match as
// well as files, since the entry's type is not looked at.
std::string FindInFolder(const std::string& folder, const std::string& name)
{
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        std::string entryName = entry.path().filename().string();
        // The sizes must be compared first: std::equal gets only the start of the second name and
        // would read past the end of a shorter one.
        if (entryName.size() == name.size()
            && std::equal(entryName.begin(), entryName.end(), name.begin(),
                          [](unsigned char a, unsigned char b) { return std::tolower(a) == std::tolower(b); }))
            return entry.path().string();
    }
    return {};
}

std::vector<std::string> FilesMatching(const std::string& folder, const std::string& pattern)
{
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        std::string name = entry.path().filename().string();
        if (entry.is_regular_file(ec) && fnmatch(pattern.c_str(), name.c_str(), FNM_CASEFOLD) == 0)
            names.push_back(name);
    }
    // Directory order is unspecified; sorting gives callers the same sequence on each run.
    std::sort(names.begin(), names.end());
    return names;
}

bool CopyOneFile(const std::string& from, const std::string& to)
{
    std::error_code ec;
    return std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing, ec) && !ec;
}

}  // namespace legacy
