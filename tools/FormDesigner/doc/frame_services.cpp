/*
 * Reads and writes the frame's settings, and calls code in registered modules through function
 * pointers looked up at run time. The font, placement and plug-in functions read their values
 * through the registry functions at one fixed level, with the plug-in names alone taken from the
 * settings tree. The list FindPlugIns builds carries the command numbers and entries that
 * RunPlugIn later matches, so it has to be built before a command can be run. ProtocolWriter finds
 * its function in the same way but keeps it in the object. QueryCloseFrame leaves the document
 * unmodified whenever it lets the frame close.
 */
#include "FormDesigner/doc/frame_services.h"

#include <cctype>
#include <cstdlib>
#include <strings.h>

#include "FormDesigner/doc/form_doc.h"
#include "KtUtils/form_designer.h"
#include "forms/print_options.h"
#include "host/module_exports.h"
#include "utils/registry.h"
#include "utils/settingsfile.h"
#include "utils/strings.h"
#include "utils/values.h"
#include "utils/msgbox.h"

namespace qvx::designer {
namespace {

constexpr int kBelowSuite = 1;  // keys below the suite's key
constexpr char kPlugInKey[] = "Shared Tools\\FormDesigner.exe\\PlugIns";
constexpr std::size_t kFontTextSize = 260;

// A key given with the suite's root in front ("Software\Velka\QVX\Formular")
// as the settings store names it below that root.
std::string belowSuiteRoot(const std::string& key)
{
    // The separator belongs to the prefix, so a sibling key that merely starts with the same
    // letters is not cut. The root alone, without a trailing backslash, comes back unchanged.
    const std::string root = std::string(REGISTRY_ROOT) + "\\";
    if (key.size() >= root.size() && strncasecmp(key.c_str(), root.c_str(), root.size()) == 0)
        return key.substr(root.size());
    return key;
}

// An empty result stands for a missing value as well as an empty one; LoadStandardFonts relies on
// this to move on to the next key. Text of 260 bytes or more is cut to 259.
std::string settingText(const std::string& key, const std::string& name)
{
    std::string value;
    if (!RegistryGetString(nullptr, key.c_str(), name.c_str(), value, kBelowSuite)) return {};
    // The value is read into a buffer of the old registry size.
    if (value.size() >= kFontTextSize) value.resize(kFontTextSize - 1);
    return value;
}

// Up to four whole numbers separated by ";"; false when a part is not one.
bool fontNumbers(std::string_view text, int (&out)[4])
{
    const std::vector<std::string> parts = split(text, ';');
    // Checked before the loop, because a fifth part would be written past the end of the array.
    if (parts.size() > 4) return false;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const std::string part(trim(parts[i]));
        char* end = nullptr;
        const long v = std::strtol(part.c_str(), &end, 10);
        // The conversion stops at the first character that is no digit, so "12x" fails on the "x".
        // An empty part needs its own test, since there the end pointer already stands on the
        // terminator.
        if (part.empty() || *end != '\0') return false;
        out[i] = static_cast<int>(v);
    }
    return true;
}

int profileInt(const char* name, int missing)
{
    // Preloaded because the result of the read is not checked: the default comes back when the
    // read leaves the value alone.
    std::int32_t value = missing;
    RegistryGetValue(nullptr, ktutils::kFormDesignerSettings, name, &value, QVT_LONG, kBelowSuite);
    return value;
}

void setProfileInt(const char* name, int value)
{
    const std::int32_t v = value;
    RegistrySetValue(nullptr, ktutils::kFormDesignerSettings, name, &v, QVT_LONG, kBelowSuite);
}

}  // namespace

void LoadStandardFonts(StandardFonts& fonts, const std::string& formSettingsKey, const std::string& formName)
{
    const std::string key = belowSuiteRoot(formSettingsKey);
    for (std::size_t i = 0; i < fonts.size(); ++i) {
        StandardFont& font = fonts[i];
        // Cleared first, so a font found under neither key ends up cleared instead of keeping what
        // the caller passed in.
        font = StandardFont{};
        const std::string name = "Font" + std::to_string(i);
        std::string text = settingText(key + "\\" + formName, name);
        if (text.empty()) text = settingText(key, name);
        if (text.empty()) continue;
        if (!ParseStandardFont(text, font)) return;
    }
}

bool ParseStandardFont(const std::string& text, StandardFont& font)
{
    const std::size_t cut = text.find(';');
    if (cut == std::string::npos) return false;
    font.face = text.substr(0, cut);
    // Zeroed because fewer than four numbers are allowed: "Arial;120" gives height 120 and weight
    // and flags 0. Parsing into this array also keeps half-read numbers out of the font.
    int v[4] = {};
    if (!fontNumbers(std::string_view(text).substr(cut + 1), v)) return false;
    font.height = v[0];
    font.weight = v[1];
    font.italic = static_cast<std::uint8_t>(v[2]);
    font.underline = static_cast<std::uint8_t>(v[3]);
    return true;
}

StandardFont RuntimeDefaultFont()
{
    StandardFont font;
    ParseStandardFont(forms::kDefaultFontText, font);
    return font;
}

std::string StandardFontText(const StandardFont& font)
{
    // The flags are bytes, but to_string widens them to int, so they are written as digits and not
    // as raw characters.
    return font.face + ";" + std::to_string(font.height) + ";" + std::to_string(font.weight) + ";" +
           std::to_string(font.italic) + ";" + std::to_string(font.underline);
}

Placement ReadPlacement()
{
    Placement p;
    p.showMode = profileInt("Window Show Mode", kShowMaximized);
    if (p.showMode < kShowNormal || p.showMode > kShowMaximized) p.showMode = kShowMaximized;
    // For a maximised or minimised window the edges stay at the defaults of Placement, not at the
    // stored ones.
    if (p.showMode != kShowNormal) return p;
    p.left = profileInt("Window Normal Left", 0);
    p.top = profileInt("Window Normal Top", 0);
    p.right = profileInt("Window Normal Right", 100);
    p.bottom = profileInt("Window Normal Bottom", 100);
    return p;
}

void WritePlacement(const Placement& p)
{
    setProfileInt("Window Show Mode", p.showMode);
    if (p.showMode != kShowNormal) return;
    setProfileInt("Window Normal Left", p.left);
    setProfileInt("Window Normal Right", p.right);
    setProfileInt("Window Normal Top", p.top);
    setProfileInt("Window Normal Bottom", p.bottom);
}

std::vector<PlugIn> FindPlugIns()
{
    std::vector<PlugIn> found;
    const SettingsTree tree = readSettings();
    // The tree wants the full key with the suite's root, while RegistryGetString below takes the
    // same key relative to the suite.
    const SettingsKey* key = tree.findKey(std::string(REGISTRY_ROOT) + "\\" + kPlugInKey);
    if (!key) return found;
    for (const SettingsEntry& entry : key->entries) {
        if (entry.kept) continue;
        std::string data;
        if (!RegistryGetString(nullptr, kPlugInKey, entry.name.c_str(), data, kBelowSuite)) continue;
        const std::size_t cut = data.find(';');
        if (cut == std::string::npos) continue;
        const std::string module = data.substr(0, cut);
        // A module name, never a path: the suite runs only its own code.
        if (module.find_first_of("/\\:") != std::string::npos || !IsModuleRegistered(module)) continue;
        // Only the low 16 bits count, so 65538 becomes 2. "Modul;2" is looked up as export "#2" of
        // "Modul"; text without digits gives 0.
        const unsigned ordinal = static_cast<unsigned>(std::strtoul(data.c_str() + cut + 1, nullptr, 10)) & 0xFFFF;
        auto entryProc = GetModuleProc<PLUGINPROC>(module, "#" + std::to_string(ordinal));
        if (!entryProc) continue;
        // Numbered by the plug-ins accepted so far, so skipped values leave no gap: the first gets
        // 32222, the second 32223. One numbered beyond 32226 is still listed, but RunPlugIn
        // refuses its command.
        found.push_back({entry.name, kFirstPlugInCommand + static_cast<unsigned>(found.size()), entryProc});
    }
    return found;
}

bool PlugInsEnabled(const FormDoc* doc)
{
    return doc && !doc->libraryPath().empty() && !doc->formName().empty();
}

bool RunPlugIn(const std::vector<PlugIn>& plugins, unsigned commandId, const FormDoc* doc, HWND frame)
{
    if (!doc || commandId < kFirstPlugInCommand || commandId > kLastPlugInCommand) return false;
    for (const PlugIn& p : plugins) {
        if (p.commandId != commandId || !p.entry) continue;
        const std::string& library = doc->globalMode() ? doc->globalLibraryPath() : doc->libraryPath();
        p.entry(frame, library.c_str(), doc->formName().c_str());
        return true;
    }
    return false;
}

int ProtocolWriter::Write(HWND window, const std::string& text)
{
    // A failed lookup is not remembered, so each further text tries again until the module is
    // there.
    if (!entry_) entry_ = GetModuleProc<BOOL (*)(HWND, const char*)>("QVXDB", "_ProtoWriteString@8");
    return entry_ ? entry_(window, text.c_str()) : 0;
}

bool QueryCloseFrame(FormDoc* doc)
{
    if (!doc || !doc->IsModified()) return true;
    // The question and the saving happen in this one call. After Yes, a document that is still
    // modified means the save failed. After No, neither test applies and the changes are dropped
    // below.
    const int answer = doc->SaveIfModified(true);
    // A form that could not be written stays open with its changes.
    if (answer == IDCANCEL || (answer == IDYES && doc->IsModified())) return false;
    // Embedded objects are kept as stored and never run, so there are no
    // live items to close; the form counts as handled.
    doc->SetModifiedFlag(false);
    return true;
}

}  // namespace qvx::designer
