/*
 * Keeps typed values as text of the form "kind:body" in the settings tree, under keys joined with
 * backslashes below REGISTRY_ROOT. Each access first builds its key, for a participant, a company
 * or a global id, and an empty key means that the place was refused. getAt and setAt then do the
 * typed reading and writing through decodeValue and encodeValue. Changes run as callbacks inside
 * updateSettings, which report whether they altered the tree. ChangeProfile stands apart and only
 * notifies windows.
 */
#include "utils/registry.h"

#include <cstring>
#include <optional>
#include <string_view>
#include <vector>

#include "utils/settingsfile.h"
#include "utils/values.h"
#include "win/host.h"
#include "win/module.h"
#include "win/window.h"

namespace {

// Type 0 means plain bytes: the caller's size is then required and nothing is converted.
constexpr int RAW = 0;

// The kind a value is stored as; values read back only as the same kind.
const char* kindOf(int type)
{
    // Types that share a kind can read each other's values: one written as QVT_SHORT reads back as
    // QVT_LONG, but not as QVT_DOUBLE. Renaming a kind would make the values already stored under
    // it unreadable. Null makes both encoding and decoding refuse the type.
    switch (type) {
    case RAW: return "hex";
    case QVT_CHAR: return "char";
    case QVT_BYTE: case QVT_LONG: case QVT_SHORT: case QVT_LFDNR: case QVT_ULONG:
    case QVT_BOOL: case QVT_OPTIONSET: case QVT_CHOICE: case QVT_LISTVALUE: case QVT_MEMO:
        return "dword";
    case QVT_DOUBLE: return "double";
    case QVT_CURRENCY: return "cy";
    case QVT_TEXT: return "sz";
    case QVT_DATE: return "date";
    case QVT_TIME: return "time";
    case QVT_SEARCHCODE: return "tree";
    case QVT_PERIODE: return "period";
    case QVT_KW: return "kw";
    default: return nullptr;
    }
}

// The type whose text form carries the value: yes/no keeps its whole word
// (option states beyond 1), a memo reference is a plain unsigned number.
int textType(int type)
{
    if (type == QVT_BOOL) return QVT_LONG;
    if (type == QVT_MEMO) return QVT_ULONG;
    return type;
}

// The capacity includes the closing zero, so a size of 10 takes at most 9 bytes of text. With a
// size of 0 or less the caller's buffer must hold REGISTRY_TEXT_SIZE bytes.
std::size_t textCapacity(int size) { return size > 0 ? static_cast<std::size_t>(size) : REGISTRY_TEXT_SIZE; }

std::optional<std::string> encodeValue(int type, const void* buffer, int size)
{
    const char* kind = kindOf(type);
    if (!kind || !buffer) return std::nullopt;
    std::string out = std::string(kind) + ":";
    if (type == RAW) {
        if (size <= 0) return std::nullopt;
        static const char hex[] = "0123456789ABCDEF";
        auto p = static_cast<const unsigned char*>(buffer);
        // High half first: the bytes 31 and 160 give "hex:1FA0".
        for (int i = 0; i < size; ++i) {
            out += hex[p[i] >> 4];
            out += hex[p[i] & 15];
        }
        return out;
    }
    if (type == QVT_TEXT) {
        auto text = static_cast<const char*>(buffer);
        // With a size given, the text may fill the buffer without a closing zero; without one it
        // must be terminated.
        std::size_t n = size > 0 ? strnlen(text, static_cast<std::size_t>(size)) : std::strlen(text);
        return out + qvx::settingsEncode(std::string_view(text, n));
    }
    char text[128];
    if (!InternalValueToStr(textType(type), buffer, text)) return std::nullopt;
    return out + text;
}

// On failure out may already hold the bytes before the bad digit, so the caller must drop it.
bool decodeHex(std::string_view s, std::vector<unsigned char>& out)
{
    if (s.size() % 2) return false;
    auto digit = [](char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;
    };
    for (std::size_t i = 0; i < s.size(); i += 2) {
        int hi = digit(s[i]), lo = digit(s[i + 1]);
        if (hi < 0 || lo < 0) return false;
        out.push_back(static_cast<unsigned char>(hi * 16 + lo));
    }
    return true;
}

bool decodeValue(int type, const std::string& stored, void* buffer, int size)
{
    const char* kind = kindOf(type);
    if (!kind || !buffer) return false;
    std::string prefix = std::string(kind) + ":";
    if (stored.compare(0, prefix.size(), prefix) != 0) return false;
    std::string_view body = std::string_view(stored).substr(prefix.size());
    if (type == RAW) {
        std::vector<unsigned char> bytes;
        // The length has to match exactly: bytes stored from a structure of another size count as
        // unreadable instead of filling the buffer in part.
        if (!decodeHex(body, bytes) || size <= 0 || bytes.size() != static_cast<std::size_t>(size))
            return false;
        std::memcpy(buffer, bytes.data(), bytes.size());
        return true;
    }
    if (type == QVT_TEXT) {
        std::string text = qvx::settingsDecode(body);
        auto out = static_cast<char*>(buffer);
        // With a size of 4, "abc" fits together with its closing zero and "abcd" is refused. A
        // zero inside the text is refused as well, since a reader of C strings would stop there.
        if (text.size() >= textCapacity(size) || text.find('\0') != std::string::npos) {
            out[0] = '\0';  // a cut text would be a wrong value
            return false;
        }
        std::memcpy(out, text.c_str(), text.size() + 1);
        return true;
    }
    return InternalStrToValue(std::string(body).c_str(), textType(type), buffer, 0) != 0;
}

// "Profile\\Startmodule\" -> "Profile\Startmodule": empty parts dropped.
std::string normalizeSubkey(const char* subkey)
{
    std::string out;
    if (!subkey) return out;
    std::string_view s(subkey);
    std::size_t pos = 0;
    // The last part has no backslash after it, so end becomes the length and pos moves one past
    // it, which ends the loop.
    while (pos <= s.size()) {
        std::size_t end = s.find('\\', pos);
        if (end == std::string_view::npos) end = s.size();
        if (end > pos) {
            if (!out.empty()) out += '\\';
            out += s.substr(pos, end - pos);
        }
        pos = end + 1;
    }
    return out;
}

std::string participantName(HWND hwnd)
{
    HWND top = GetTopLevelWindow(hwnd);
    if (!top) return {};
    // Filled with zeros, so that a window which does not answer yields an empty name, and
    // registryKey refuses that. The receiver is not told the size; it must stay within
    // HOST_TEXT_BUFFER, closing zero included.
    char name[HOST_TEXT_BUFFER] = {};
    SendMessage(top, HM_PARTICIPANT_NAME, 0, reinterpret_cast<LPARAM>(name));
    return name;
}

std::string join(const std::string& key, const std::string& sub)
{
    return sub.empty() ? key : key + "\\" + sub;
}

BOOL getAt(const std::string& key, const char* name, void* buffer, int type, int size)
{
    if (key.empty()) return FALSE;
    auto stored = qvx::readSettings().get(key, name ? name : "");
    if (!stored) return FALSE;
    // Decode into a scratch copy so that a failed read leaves the buffer as it was
    // (texts excepted: they are cleared when they do not fit).
    if (type == QVT_TEXT) return decodeValue(type, *stored, buffer, size) ? TRUE : FALSE;
    // The size argument counts only for plain bytes; other types have a fixed size of their own,
    // and one without a size is refused.
    std::size_t n = type == RAW ? static_cast<std::size_t>(size > 0 ? size : 0) : ValueGetSize(type);
    if (n == 0) return FALSE;
    // The scratch copy starts with the caller's bytes, so any that the decoder does not write go
    // back unchanged.
    std::vector<unsigned char> scratch(static_cast<unsigned char*>(buffer),
                                       static_cast<unsigned char*>(buffer) + n);
    if (!decodeValue(type, *stored, scratch.data(), size)) return FALSE;
    std::memcpy(buffer, scratch.data(), n);
    return TRUE;
}

BOOL setAt(const std::string& key, const char* name, const void* buffer, int type, int size)
{
    if (key.empty()) return FALSE;
    std::string valueName = name ? name : "";
    // A null buffer is the request to delete the value; GlobSetValue passes its null on to here
    // too.
    if (!buffer) {
        return qvx::updateSettings([&](qvx::SettingsTree& t) { return t.erase(key, valueName); })
                   ? TRUE
                   : FALSE;
    }
    auto encoded = encodeValue(type, buffer, size);
    if (!encoded) return FALSE;
    return qvx::updateSettings([&](qvx::SettingsTree& t) {
               // The comparison runs inside the callback, so it looks at the same tree that would
               // be changed.
               if (t.get(key, valueName) == *encoded) return false;  // nothing to write
               t.set(key, valueName, *encoded);
               return true;
           })
               ? TRUE
               : FALSE;
}

std::string companyKey(HWND hwnd, const char* subkey)
{
    IHost* host = GetWindowHost(hwnd);
    if (!host) return {};
    std::string company = host->companyKey();
    // The company has to stay a single key level, so a backslash in it is refused, not normalized
    // away. For company 12 and subkey A the key ends in Mandanten\12\A, below the participant's
    // name because the scope is 0.
    if (company.empty() || company.find('\\') != std::string::npos) return {};
    std::string sub = "Mandanten\\" + company;
    std::string extra = normalizeSubkey(subkey);
    return qvx::registryKey(hwnd, join(sub, extra).c_str(), 0);
}

// Names of the global values that every application definition carries.
struct SharedName {
    int id;
    const char* name;
};
// Used only where the application's module has no string of its own for the id. The entry 20000
// names the section, the others name values in it.
constexpr SharedName SHARED_NAMES[] = {
    {20000, "Mandant"}, {20001, "TlnAktiv"}, {20002, "DefMandant"}, {20003, "SavePosOnExit"},
    {20004, "BuchDatum"}, {20005, "BuchPeriode"}, {20006, "DefTln"}, {20007, "RestorePosOnStart"},
    {20008, "SystemDatumAlsBuchDatum"}, {20009, "AskForBuchDatum"}, {20100, "FkABF"},
    {20101, "ShowInkassoDlg"}, {20102, "AbfAnzeigeLangtext"}, {20103, "AbfAnzeigeDimtext"},
    {20104, "AbfAnzeigeZeile2"},
};
// These two ids name sections, not values. Value ids between them belong to the shared section,
// those above 20200 to the application's own.
constexpr int SHARED_SECTION = 20000;
constexpr int APP_SECTION = 20200;

std::string definitionString(HINSTANCE app, int id)
{
    if (const std::string* s = ModuleFindString(app, static_cast<std::uint32_t>(id))) return *s;
    // Ids from APP_SECTION on get no fallback: without a string in the module the result is empty
    // and globalPlace refuses the id.
    if (id < APP_SECTION)
        for (auto& n : SHARED_NAMES)
            if (n.id == id) return n.name;
    return {};
}

// Key and value name of a global value; false when the id names none.
bool globalPlace(HWND hwnd, int id, std::string& key, std::string& name)
{
    // With no module strings for them, id 20004 leads to the value BuchDatum under
    // Globals\Mandant. key and name may be used only after true, as name can be filled even when
    // the result is false.
    if (id <= SHARED_SECTION || id == APP_SECTION) return false;
    IHost* host = GetWindowHost(hwnd);
    HINSTANCE app = host ? host->applicationInstance() : nullptr;
    std::string section = definitionString(app, id < APP_SECTION ? SHARED_SECTION : APP_SECTION);
    name = definitionString(app, id);
    // Only the section becomes part of the key path, so only it is checked for a backslash.
    if (section.empty() || name.empty() || section.find('\\') != std::string::npos) return false;
    key = std::string(REGISTRY_ROOT) + "\\Globals\\" + section;
    return true;
}

}  // namespace

namespace qvx {

// Scope 0 places the key below the participant's name; any other scope leads to the keys shared by
// all. An empty result means refusal and must not be used as a key, or the access would leave the
// participant's branch.
std::string registryKey(HWND hwnd, const char* subkey, int scope)
{
    std::string key = REGISTRY_ROOT;
    if (scope == 0) {
        // The participant's name is one key level; a backslash would reach
        // into another participant's or the suite's keys.
        std::string who = participantName(hwnd);
        if (who.empty() || who.find('\\') != std::string::npos) return {};
        key += "\\" + who;
    }
    return join(key, normalizeSubkey(subkey));
}

}  // namespace qvx

BOOL RegistryGetValue(HWND hwnd, const char* subkey, const char* name, void* buffer, int type,
                      int scope, int size)
{
    return getAt(qvx::registryKey(hwnd, subkey, scope), name, buffer, type, size);
}

BOOL RegistrySetValue(HWND hwnd, const char* subkey, const char* name, const void* buffer,
                      int type, int scope, int size)
{
    return setAt(qvx::registryKey(hwnd, subkey, scope), name, buffer, type, size);
}

BOOL RegistryGetValueEx(HWND hwnd, int root, int reserved, const char* subkey, const char* name,
                        void* buffer, int type, int scope, int size)
{
    // Only root 0 and reserved 0 are served; the call is then the same as the one without these
    // two arguments.
    if (root != 0 || reserved != 0) return FALSE;
    return RegistryGetValue(hwnd, subkey, name, buffer, type, scope, size);
}

BOOL RegistrySetValueEx(HWND hwnd, int root, int reserved, const char* subkey, const char* name,
                        const void* buffer, int type, int scope, int size)
{
    if (root != 0 || reserved != 0) return FALSE;
    return RegistrySetValue(hwnd, subkey, name, buffer, type, scope, size);
}

BOOL RegistryGetString(HWND hwnd, const char* subkey, const char* name, std::string& out, int scope)
{
    std::string key = qvx::registryKey(hwnd, subkey, scope);
    if (key.empty()) return FALSE;
    auto stored = qvx::readSettings().get(key, name ? name : "");
    // Reads text values only and has no length limit, unlike the variant with a buffer. out keeps
    // its old content on every failure.
    if (!stored || stored->compare(0, 3, "sz:") != 0) return FALSE;
    out = qvx::settingsDecode(std::string_view(*stored).substr(3));
    return TRUE;
}

BOOL RegistryDeleteKey(HWND hwnd, const char* subkey, int scope)
{
    std::string key = qvx::registryKey(hwnd, subkey, scope);
    if (key.empty()) return FALSE;
    bool existed = false;
    // The assignment serves twice: it tells updateSettings whether the tree changed, and it keeps
    // for the caller whether the key was there. A missing key and a failed update both end as
    // FALSE.
    if (!qvx::updateSettings([&](qvx::SettingsTree& t) { return existed = t.eraseKey(key); }))
        return FALSE;
    return existed ? TRUE : FALSE;
}

BOOL RegistryCopyKey(HWND hwnd, const char* from, const char* to, int scope)
{
    // Both names are resolved in the same scope, so a copy cannot lead from a participant's keys
    // to the shared ones or back.
    std::string src = qvx::registryKey(hwnd, from, scope);
    std::string dst = qvx::registryKey(hwnd, to, scope);
    if (src.empty() || dst.empty()) return FALSE;
    bool existed = false;
    if (!qvx::updateSettings([&](qvx::SettingsTree& t) { return existed = t.copyKey(src, dst); }))
        return FALSE;
    return existed ? TRUE : FALSE;
}

BOOL RegistryMandantGetValue(HWND hwnd, const char* subkey, const char* name, void* buffer,
                             int type, int size)
{
    return getAt(companyKey(hwnd, subkey), name, buffer, type, size);
}

BOOL RegistryMandantSetValue(HWND hwnd, const char* subkey, const char* name, const void* buffer,
                             int type, int size)
{
    return setAt(companyKey(hwnd, subkey), name, buffer, type, size);
}

BOOL GlobGetValue(HWND hwnd, int id, int type, const char* def, void* buffer, int size)
{
    std::string key, name;
    if (!buffer || !globalPlace(hwnd, id, key, name)) return FALSE;
    // TRUE means a stored value was found. FALSE still leaves something usable in the buffer, the
    // default or a null value, unless the buffer is null or the id names no place; then nothing is
    // written.
    if (getAt(key, name.c_str(), buffer, type, size)) return TRUE;
    if (type == QVT_TEXT) {
        std::string text = def ? def : "";
        auto out = static_cast<char*>(buffer);
        // A default that does not fit is replaced by an empty text, not cut, as with stored texts.
        if (text.size() >= textCapacity(size)) out[0] = '\0';
        else std::memcpy(out, text.c_str(), text.size() + 1);
        return FALSE;
    }
    // The default is a text as a user types it ("1.1.80"); one that cannot
    // be read leaves the null value.
    if (!def || !*def || !StrToValue(def, type, buffer, 0)) ValueSetNull(buffer, type);
    return FALSE;
}

BOOL GlobSetValue(HWND hwnd, int id, int type, const void* value)
{
    std::string key, name;
    if (!globalPlace(hwnd, id, key, name)) return FALSE;
    // The size is passed as 0, so a text must end with a zero, and plain bytes are refused because
    // they need a size.
    return setAt(key, name.c_str(), value, type, 0);
}

void ChangeProfile(const char* profile)
{
    std::vector<HWND> windows = GetTopLevelWindows();
    // The list grows while it is walked: children are appended and later visited for their own
    // children, until all levels are in it. This needs the index, as inserting would invalidate
    // iterators.
    for (std::size_t i = 0; i < windows.size(); ++i) {
        const std::vector<HWND> children = GetChildWindows(windows[i]);
        windows.insert(windows.end(), children.begin(), children.end());
    }
    // Sending starts only after the whole list is collected. A window may be destroyed while an
    // earlier one handles the message, so each is checked just before its turn.
    for (HWND w : windows)
        if (IsWindow(w)) SendMessage(w, WM_PROFILECHANGE, 0, reinterpret_cast<LPARAM>(profile));
}
