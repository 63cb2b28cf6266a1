#pragma once
// Settings files in the Windows profile layout ("[section]" lines and
// "key=value" lines), read as the profile functions read them: section and
// key names compare without regard to letter case, the first of two equal
// keys counts, blanks around names and values are dropped and one pair of
// quotes around a value is removed; lines starting with ';' are comments.
// Files written by Windows programs are Windows-1252, so a file that is not
// UTF-8 is read as such. Programs that take such a file from outside (a
// CD's start menu, the mail spool's options) read it through this class.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qvx {

class ProfileFile {
public:
    // Reads the file; nothing when it cannot be opened for reading.
    static std::optional<ProfileFile> load(const std::string& path);
    static ProfileFile parse(std::string_view text);

    // The value of a key, or nothing when the section or key is missing.
    std::optional<std::string> get(std::string_view section, std::string_view key) const;
    std::string get(std::string_view section, std::string_view key, std::string_view fallback) const;
    // The number at the start of the value (GetPrivateProfileInt: optional
    // sign, decimal digits); fallback when the key is missing or holds none.
    long getInt(std::string_view section, std::string_view key, long fallback) const;
    bool hasSection(std::string_view section) const;

private:
    struct Entry {
        std::string section, key, value;
    };
    std::vector<Entry> entries_;
    std::vector<std::string> sections_;
};

}  // namespace qvx
