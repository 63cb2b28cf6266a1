#pragma once
// The settings file that stands in for the registry: keys (sections) with
// named values, one file per user. Key and value names compare without regard
// to case and keep the spelling of their first write.
//
// File: an INI text in UTF-8. "[key path]" opens a key, "name=value" sets a
// value whose text starts with its kind ("dword:", "sz:", "cy:", "date:",
// "time:", "hex:"). Characters that would break the layout are written as %XX.
// Lines the program does not understand are kept as they are.
//
// Every change locks the file (flock on "<file>.lock", which stays in place),
// reads it again, applies the change and writes a new file that is renamed
// over the old one, so that two processes never lose each other's changes and
// a reader never sees half a file.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qvx {

struct SettingsEntry {
    std::string name;    // decoded value name; for a kept line the line itself
    std::string value;   // encoded value text ("dword:1")
    bool kept = false;   // a line that was not understood, written back as is
};

struct SettingsKey {
    std::string path;    // "Software\Velka\QVX\Profile"
    std::vector<SettingsEntry> entries;
};

class SettingsTree {
public:
    std::vector<SettingsKey> keys;

    const SettingsKey* findKey(std::string_view path) const;
    std::optional<std::string> get(std::string_view path, std::string_view name) const;
    void set(std::string_view path, std::string_view name, std::string value);
    bool erase(std::string_view path, std::string_view name);
    // Removes the key and every key below it; false when there was none.
    bool eraseKey(std::string_view path);
    // Copies the values of the key and of every key below it to another place.
    bool copyKey(std::string_view from, std::string_view to);

    static SettingsTree parse(std::string_view text);
    std::string serialize() const;
};

// %XX encoding of the file for value texts (control characters and '%').
std::string settingsEncode(std::string_view text);
std::string settingsDecode(std::string_view text);

// The file in use: SetSettingsPath, else $KONTORA_CONFIG, else
// $XDG_CONFIG_HOME/kontora/settings.ini, else ~/.config/kontora/settings.ini
// (the home folder from the user database when HOME is not set); empty when
// no folder of the user is known: nothing is then read or kept.
std::string settingsPath();
// Overrides the file (tests, a host option); empty returns to the default.
void SetSettingsPath(std::string path);

// The current contents of the file (empty when it does not exist or cannot
// be read).
SettingsTree readSettings();
// Runs change on the current contents under the lock and writes the result
// when change returns true. False when the file cannot be locked or written;
// the old file then stays as it was.
bool updateSettings(const std::function<bool(SettingsTree&)>& change);

}  // namespace qvx
