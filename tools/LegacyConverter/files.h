#pragma once
// Files of the old installation, whose names may differ in letter case
// from what the programs wrote (DOS names, copied folders).
#include <string>
#include <vector>

namespace legacy {

// The path of the entry of that name in the folder, letter case ignored;
// empty when there is none.
std::string FindInFolder(const std::string& folder, const std::string& name);
// The names of the plain files of the folder matching the pattern ("*.dat",
// letter case ignored), sorted.
std::vector<std::string> FilesMatching(const std::string& folder, const std::string& pattern);
// Copies the file; false when it could not be copied whole.
bool CopyOneFile(const std::string& from, const std::string& to);

}  // namespace legacy
