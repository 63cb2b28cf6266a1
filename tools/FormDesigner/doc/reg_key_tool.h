#pragma once
// A key of the settings store (the registry's stand-in, utils/settingsfile.h)
// with a recursive copy and a copy made once, which leaves a dated marker
// in the source: the designer carries the settings of its older version
// over to its current key at the start. The store has one tree per user:
// every root key names that tree, paths are full ("Software\Velka\QVX\...").
// Results are the registry's codes: 0 success, 2 key not found, 29 and 30
// for a missing key or argument as noted.
#include <optional>
#include <string>

namespace qvx::designer {

enum class RootKey { ClassesRoot, CurrentUser, LocalMachine, Users, PerformanceData, CurrentConfig, DynData, Other };

inline constexpr long kRegOk = 0, kRegNotFound = 2, kRegNoWrite = 29, kRegNoRead = 30;

class RegKeyTool {
public:
    long Open(RootKey root, const std::string& subkey);
    long Close();
    // Opens the key, making it when it is not there.
    long Create(RootKey root, const std::string& subkey);
    long CreateSubkey(RegKeyTool& target, const std::string& subkey) const;
    bool SubkeyExists(const std::string& name) const;
    // 29 without a held key.
    long SetString(const std::string& text, const std::string& name);
    // 30 without a held key, for a value that is not a text or does not fit
    // a buffer of `bufferSize` bytes with its terminating zero.
    long GetString(std::string& out, const std::string& name, std::size_t bufferSize) const;
    // Copies the held key's values and keys below it to the path (values
    // of the same names there are overwritten). 30 without a held key.
    long CopyTo(RootKey root, const std::string& path) const;

    bool isOpen() const { return key_.has_value(); }
    const std::string& path() const { return *key_; }

    // Copies source to destination unless the source holds the marker key
    // "_Copy_<number>_" (three digits); after a copy the marker is made with
    // "CopiedTo", "Date" (MM/DD/YY) and "Time" (HH:MM:SS). Always 0.
    static long CopyOnce(RootKey root, const std::string& source, const std::string& destination, int number);
    // "HKEY_CURRENT_USER" ... for a predefined root; false and "" otherwise.
    static bool RootKeyName(RootKey root, std::string& name);

private:
    std::optional<std::string> key_;
    RootKey root_ = RootKey::CurrentUser;
};

// The older designer's key and the current program key, as the start uses them.
inline constexpr char kOlderDesignerKey[] = "Software\\QVX\\Nord Lane\\FormDesigner\\2.0";
inline constexpr char kDesignerProgramKey[] = "Software\\Velka\\QVX\\Shared Tools\\FormDesigner.exe";
// The start's copy of the older version's settings (copy number 1).
void CarryOverOlderSettings();

}  // namespace qvx::designer
