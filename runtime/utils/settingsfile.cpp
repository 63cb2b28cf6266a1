/*
 * Keeps named text values under backslash-separated key paths in an INI file and holds them in
 * memory as a SettingsTree. Reading goes from settingsPath through readWhole to
 * SettingsTree::parse. A change goes through updateSettings, which takes a file lock, parses the
 * current text again, lets a callback edit the tree and writes what serialize returns. Names and
 * paths are decoded in memory and escaped again on output, while value texts pass through in
 * encoded form both ways. Lookups are linear and ignore case, and lines without a meaning here
 * travel along as kept entries.
 */
#include "utils/settingsfile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <mutex>

#include "utils/files.h"
#include "utils/strings.h"

namespace fs = std::filesystem;

namespace qvx {
namespace {

bool sameName(std::string_view a, std::string_view b) { return compareNoCase(a, b) == 0; }

// A key path and everything below it: "A\B" covers "a\b" and "A\B\C".
bool coversKey(std::string_view parent, std::string_view path)
{
    // Equal byte lengths are compared, so the next byte decides: "A\B" does not cover "A\BC",
    // because 'C' stands where the end or a backslash must be.
    if (path.size() < parent.size()) return false;
    if (!sameName(path.substr(0, parent.size()), parent)) return false;
    return path.size() == parent.size() || path[parent.size()] == '\\';
}

const char HEX[] = "0123456789ABCDEF";

void putEscaped(std::string& out, unsigned char c)
{
    out += '%';
    out += HEX[c >> 4];
    out += HEX[c & 15];
}

// %XX for '%', control characters and the characters in extra.
std::string encode(std::string_view text, std::string_view extra)
{
    std::string out;
    for (char ch : text) {
        auto c = static_cast<unsigned char>(ch);
        if (c == '%' || c < 0x20 || c == 0x7F || extra.find(ch) != std::string_view::npos)
            putEscaped(out, c);
        else
            out += ch;
    }
    return out;
}

// A value name: besides '=' also what would make the line read otherwise
// (a leading '[', ';' or '#', blanks at either end).
std::string encodeName(std::string_view name)
{
    // The general escaping runs first; the '%' signs added below would otherwise be escaped a
    // second time. " a=b " becomes "%20a%3Db%20".
    std::string out = encode(name, "=");
    if (!out.empty() && (out[0] == '[' || out[0] == ';' || out[0] == '#' || out[0] == ' ')) {
        std::string head;
        putEscaped(head, static_cast<unsigned char>(out[0]));
        out = head + out.substr(1);
    }
    // A name of one blank is already "%20" here and ends in '0', so it is not escaped twice.
    if (!out.empty() && out.back() == ' ') {
        out.pop_back();
        putEscaped(out, ' ');
    }
    return out;
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

std::string settingsDecode(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A '%' without two hex digits behind it is taken literally, so hand-written text such as
        // "50%" survives.
        if (text[i] == '%' && i + 2 < text.size() && hexDigit(text[i + 1]) >= 0 &&
            hexDigit(text[i + 2]) >= 0) {
            out += static_cast<char>(hexDigit(text[i + 1]) * 16 + hexDigit(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string settingsEncode(std::string_view text) { return encode(text, ""); }

const SettingsKey* SettingsTree::findKey(std::string_view path) const
{
    for (auto& k : keys)
        if (sameName(k.path, path)) return &k;
    return nullptr;
}

// Returns the value still encoded, kind prefix included. Kept lines are skipped, since their name
// field holds a whole line and not a value name.
std::optional<std::string> SettingsTree::get(std::string_view path, std::string_view name) const
{
    const SettingsKey* k = findKey(path);
    if (!k) return std::nullopt;
    for (auto& e : k->entries)
        if (!e.kept && sameName(e.name, name)) return e.value;
    return std::nullopt;
}

// The value must already be encoded, because serialize writes it as it stands and a raw line break
// would split the entry. An existing entry keeps its position and the spelling of its name.
void SettingsTree::set(std::string_view path, std::string_view name, std::string value)
{
    SettingsKey* key = const_cast<SettingsKey*>(findKey(path));
    if (!key) {
        keys.push_back({std::string(path), {}});
        key = &keys.back();
    }
    for (auto& e : key->entries) {
        if (!e.kept && sameName(e.name, name)) {
            e.value = std::move(value);
            return;
        }
    }
    key->entries.push_back({std::string(name), std::move(value), false});
}

bool SettingsTree::erase(std::string_view path, std::string_view name)
{
    SettingsKey* key = const_cast<SettingsKey*>(findKey(path));
    if (!key) return false;
    auto& es = key->entries;
    for (auto it = es.begin(); it != es.end(); ++it) {
        if (!it->kept && sameName(it->name, name)) {
            es.erase(it);
            return true;
        }
    }
    return false;
}

bool SettingsTree::eraseKey(std::string_view path)
{
    auto before = keys.size();
    std::erase_if(keys, [&](const SettingsKey& k) { return coversKey(path, k.path); });
    return keys.size() != before;
}

// Kept lines are not copied, and values at the target under other names stay.
bool SettingsTree::copyKey(std::string_view from, std::string_view to)
{
    // Works on copies: set and push_back may grow keys and move its elements, and the target may
    // itself lie below the source.
    std::vector<SettingsKey> found;
    for (auto& k : keys)
        if (coversKey(from, k.path)) found.push_back(k);
    if (found.empty()) return false;
    for (auto& k : found) {
        // coversKey matched exactly from.size() bytes, so the rest is empty or starts with the
        // backslash. From "A" to "X", the key "A\B" becomes "X\B".
        std::string target = std::string(to) + k.path.substr(from.size());
        for (auto& e : k.entries)
            if (!e.kept) set(target, e.name, e.value);
        // A key without values would get no set call, so it is created here.
        if (!findKey(target)) keys.push_back({target, {}});
    }
    return true;
}

// Sections whose paths differ only in case, or that appear twice, are merged into the first one.
// Blank lines are dropped, as serialize puts its own before each key.
SettingsTree SettingsTree::parse(std::string_view text)
{
    SettingsTree t;
    SettingsKey* current = nullptr;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty()) continue;
        if (line.front() == '[' && line.back() == ']') {
            std::string path = settingsDecode(line.substr(1, line.size() - 2));
            // The pointer into t.keys holds only until the next push_back, so current is set
            // afresh whenever a key is added.
            current = const_cast<SettingsKey*>(t.findKey(path));
            if (!current) {
                t.keys.push_back({path, {}});
                current = &t.keys.back();
            }
            continue;
        }
        bool comment = line.front() == ';' || line.front() == '#';
        if (!current) {
            if (comment) continue;  // the file's head comment is written anew
            // Entries before the first section go to a key with an empty path, which serialize
            // writes without a header.
            t.keys.push_back({"", {}});
            current = &t.keys.back();
        }
        // The first '=' separates name and value. Later ones belong to the value, and one inside a
        // name was written as %3D.
        std::size_t eq = line.find('=');
        if (comment || eq == std::string_view::npos)
            current->entries.push_back({std::string(line), "", true});
        else
            current->entries.push_back(
                {settingsDecode(line.substr(0, eq)), std::string(line.substr(eq + 1)), false});
    }
    return t;
}

std::string SettingsTree::serialize() const
{
    std::string out = "; Kontora settings. Written by the program: change it only while no\n"
                      "; Kontora program runs.\n";
    for (auto& k : keys) {
        out += '\n';
        if (!k.path.empty()) out += "[" + encode(k.path, "]") + "]\n";
        for (auto& e : k.entries) out += e.kept ? e.name + "\n" : encodeName(e.name) + "=" + e.value + "\n";
    }
    return out;
}

namespace {

std::mutex pathMutex;
std::string pathOverride;

// The file's text; empty when there is no file, nullopt when it exists but
// cannot be read (a change must then not replace it).
std::optional<std::string> readWhole(const std::string& path)
{
    std::optional<std::string> text = ReadWholeFile(path);
    std::error_code ec;
    if (!text && !fs::exists(path, ec) && !ec) return std::string();
    return text;
}

class LockFile {
public:
    explicit LockFile(const std::string& path)
    {
        fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd_ < 0) return;
        // flock waits until the other holder lets go; a signal may interrupt the wait, which is
        // then simply resumed.
        while (::flock(fd_, LOCK_EX) != 0) {
            if (errno != EINTR) {
                ::close(fd_);
                fd_ = -1;
                return;
            }
        }
    }
    ~LockFile()
    {
        if (fd_ >= 0) ::close(fd_);  // closing releases the lock
    }
    bool locked() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

bool ensureFolder(const std::string& path)
{
    fs::path dir = fs::path(path).parent_path();
    if (dir.empty()) return true;
    std::error_code ec;
    if (fs::is_directory(dir, ec)) return true;
    // create_directories also returns false when the folder already exists, for instance because
    // another process has just made it, so the second look decides.
    if (!fs::create_directories(dir, ec)) return fs::is_directory(dir, ec);
    // Only the innermost folder is limited to its owner, and only when it was created here.
    fs::permissions(dir, fs::perms::owner_all, ec);
    return true;
}

}  // namespace

// An empty override or an empty environment variable counts as not set, and the next source is
// tried.
std::string settingsPath()
{
    {
        std::lock_guard lock(pathMutex);
        if (!pathOverride.empty()) return pathOverride;
    }
    if (const char* p = std::getenv("KONTORA_CONFIG"); p && *p) return p;
    std::string folder = UserFolder("XDG_CONFIG_HOME", ".config");
    return folder.empty() ? std::string() : (fs::path(folder) / "kontora" / "settings.ini").string();
}

void SetSettingsPath(std::string path)
{
    std::lock_guard lock(pathMutex);
    pathOverride = std::move(path);
}

// Takes no lock: writers replace the file as a whole, so the text read is either the old or the
// new one.
SettingsTree readSettings()
{
    auto text = readWhole(settingsPath());
    return text ? SettingsTree::parse(*text) : SettingsTree();
}

// The callback runs with the lock held. It must not call updateSettings for the same file, because
// the second open has a lock of its own and would wait for the first forever.
bool updateSettings(const std::function<bool(SettingsTree&)>& change)
{
    std::string path = settingsPath();
    if (!ensureFolder(path)) return false;
    // The lock sits on a separate file because the settings file is replaced on writing, and a
    // lock on the replaced file would not stop the next process.
    LockFile lock(path + ".lock");
    if (!lock.locked()) return false;
    // Read again under the lock: another process may have written meanwhile.
    auto text = readWhole(path);
    if (!text) return false;
    SettingsTree tree = SettingsTree::parse(*text);
    // A callback that changes nothing returns false; the file is then left alone and the call
    // still counts as a success.
    if (!change(tree)) return true;
    return WriteFileAtomically(path, tree.serialize(), 0600);
}

}  // namespace qvx
