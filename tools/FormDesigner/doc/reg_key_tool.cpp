/*
 * Keeps one key path per object and works on the settings store through it. Nothing of the store
 * is cached: reads load the settings anew and writes go through updateSettings, so a held key is
 * just a path and its root. Open or Create must succeed before values can be read, written or
 * copied. CopyOnce joins these steps: it opens the source, looks for the marker, copies the tree
 * and then makes the marker.
 */
#include "FormDesigner/doc/reg_key_tool.h"

#include <cstdio>
#include <ctime>
#include <strings.h>

#include "utils/settingsfile.h"

namespace qvx::designer {
namespace {

// An empty `sub` yields the key itself, without a trailing backslash.
std::string below(const std::string& key, const std::string& sub) { return sub.empty() ? key : key + "\\" + sub; }

bool keyExists(const SettingsTree& tree, const std::string& path)
{
    if (tree.findKey(path)) return true;
    // A key that holds only keys below it exists too.
    const std::string prefix = path + "\\";
    // The backslash in the prefix keeps siblings apart: "A\Bc" does not make "A\B" exist, while
    // "a\b\C" does, as case is ignored.
    for (const SettingsKey& k : tree.keys)
        if (k.path.size() > prefix.size() && strncasecmp(k.path.c_str(), prefix.c_str(), prefix.size()) == 0)
            return true;
    return false;
}

// Makes an empty key (the store writes a key with its values).
void makeKey(SettingsTree& tree, const std::string& path)
{
    if (!tree.findKey(path)) tree.keys.push_back({path, {}});
}

constexpr char kTextPrefix[] = "sz:";

}  // namespace

long RegKeyTool::Open(RootKey root, const std::string& subkey)
{
    // The old key is dropped first, so a failed Open leaves the object closed rather than on its
    // former key.
    Close();
    if (!keyExists(readSettings(), subkey)) return kRegNotFound;
    key_ = subkey;
    root_ = root;
    return kRegOk;
}

long RegKeyTool::Close()
{
    key_.reset();
    return kRegOk;
}

long RegKeyTool::Create(RootKey root, const std::string& subkey)
{
    Close();
    if (!updateSettings([&](SettingsTree& tree) {
            makeKey(tree, subkey);
            return true;
        }))
        return kRegNoWrite;
    key_ = subkey;
    root_ = root;
    return kRegOk;
}

long RegKeyTool::CreateSubkey(RegKeyTool& target, const std::string& subkey) const
{
    // The subkey inherits this key's root; the store itself is addressed by path alone.
    return key_ ? target.Create(root_, below(*key_, subkey)) : kRegNoWrite;
}

bool RegKeyTool::SubkeyExists(const std::string& name) const
{
    return key_ && keyExists(readSettings(), below(*key_, name));
}

long RegKeyTool::SetString(const std::string& text, const std::string& name)
{
    if (!key_) return kRegNoWrite;
    const bool ok = updateSettings([&](SettingsTree& tree) {
        tree.set(*key_, name, kTextPrefix + settingsEncode(text));
        return true;
    });
    return ok ? kRegOk : kRegNoWrite;
}

long RegKeyTool::GetString(std::string& out, const std::string& name, std::size_t bufferSize) const
{
    if (!key_) return kRegNoRead;
    const std::optional<std::string> value = readSettings().get(*key_, name);
    // Texts are stored with a prefix that marks their kind; a value without it is refused. `out`
    // changes only on success.
    if (!value || value->rfind(kTextPrefix, 0) != 0) return kRegNoRead;
    const std::string text = settingsDecode(std::string_view(*value).substr(sizeof kTextPrefix - 1));
    // The extra 1 is the terminating zero: 15 characters need a bufferSize of at least 16.
    if (text.size() + 1 > bufferSize) return kRegNoRead;
    out = text;
    return kRegOk;
}

long RegKeyTool::CopyTo(RootKey, const std::string& path) const
{
    if (!key_) return kRegNoRead;
    const bool ok = updateSettings([&](SettingsTree& tree) {
        makeKey(tree, path);
        const std::string from = *key_;
        const std::string prefix = from + "\\";
        // The key itself and every key below it, values with their kinds.
        const std::vector<SettingsKey> keys = tree.keys;
        // Walks a snapshot, because makeKey may append to tree.keys, which would invalidate the
        // iteration and could bring fresh targets into the loop.
        for (const SettingsKey& k : keys) {
            std::string target;
            if (strcasecmp(k.path.c_str(), from.c_str()) == 0)
                target = path;
            else if (k.path.size() > prefix.size() && strncasecmp(k.path.c_str(), prefix.c_str(), prefix.size()) == 0)
                target = path + "\\" + k.path.substr(prefix.size());
            else
                continue;
            makeKey(tree, target);
            for (const SettingsEntry& e : k.entries)
                if (!e.kept && !e.name.empty()) tree.set(target, e.name, e.value);  // the unnamed value is not copied
        }
        return true;
    });
    return ok ? kRegOk : kRegNoWrite;
}

long RegKeyTool::CopyOnce(RootKey root, const std::string& source, const std::string& destination, int number)
{
    RegKeyTool from;
    if (from.Open(root, source) != kRegOk) return 0;
    char marker[32];
    std::snprintf(marker, sizeof marker, "_Copy_%03d_", number);
    // The marker is checked before the copy and made only after it succeeded, so a failed copy is
    // tried again on the next call. Number 1 gives "_Copy_001_".
    if (from.SubkeyExists(marker) || from.CopyTo(root, destination) != kRegOk) return 0;
    RegKeyTool mark;
    if (from.CreateSubkey(mark, marker) != kRegOk) return 0;
    std::string rootName;
    if (!RootKeyName(root, rootName)) return 0;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char date[16], time[16];
    std::strftime(date, sizeof date, "%m/%d/%y", &local);
    std::strftime(time, sizeof time, "%H:%M:%S", &local);
    // These values only document the copy; the check above looks for the marker key alone, so
    // their results are not needed.
    mark.SetString(rootName + "\\" + destination, "CopiedTo");
    mark.SetString(date, "Date");
    mark.SetString(time, "Time");
    return 0;
}

bool RegKeyTool::RootKeyName(RootKey root, std::string& name)
{
    static const char* const kNames[] = {"HKEY_CLASSES_ROOT",     "HKEY_CURRENT_USER",   "HKEY_LOCAL_MACHINE",
                                         "HKEY_USERS",            "HKEY_PERFORMANCE_DATA", "HKEY_CURRENT_CONFIG",
                                         "HKEY_DYN_DATA"};
    // The names stand in the order of RootKey. Other has index 7, past the seven names, and gives
    // an empty name and false.
    const auto index = static_cast<std::size_t>(root);
    name = index < std::size(kNames) ? kNames[index] : "";
    return !name.empty();
}

void CarryOverOlderSettings() { RegKeyTool::CopyOnce(RootKey::CurrentUser, kOlderDesignerKey, kDesignerProgramKey, 1); }

}  // namespace qvx::designer
