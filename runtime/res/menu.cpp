/*
 * Moves menus and accelerator tables between three forms: parsed source lines, structs in memory
 * and the binary resource layout. CompileMenu and CompileAccelerators build the structs from
 * nodes, report mistakes to diag and pass the result to WriteMenu and WriteAccelerators; ReadMenu
 * and ReadAccelerators go back from bytes to structs. The marks for a popup, the end of a level
 * and the last table entry belong to the bytes: the writers work them out anew and the readers
 * strip them from flags. A mistake in the source does not stop compiling, so bytes come out even
 * after errors, and the caller must look at diag.
 */
#include "res/menu.h"

#include <algorithm>
#include <cctype>

#include "res/bytes.h"
#include "utils/strings.h"

namespace qvx {

// ---------------------------------------------------------------- menu

namespace {

// Writes one level and recurses into each popup right after its text, which gives the depth-first
// order that readItems expects. An empty list writes nothing, not even an end mark, so a popup
// must have at least one item or the reader would take the items after it as its own.
void writeItems(ByteWriter& w, const std::vector<MenuItem>& items)
{
    for (std::size_t i = 0; i < items.size(); ++i) {
        const MenuItem& it = items[i];
        // Both marks are cleared first and then set from the item's kind and place, so stray bits
        // in it.flags cannot end a level early. A popup that is last in its level, with no other
        // flags, gets 0x10 | 0x80 = 0x90.
        std::uint16_t flags = it.flags & ~(kMenuPopup | kMenuEnd);
        if (it.popup) flags |= kMenuPopup;
        if (i + 1 == items.size()) flags |= kMenuEnd;
        w.u16(flags);
        // A popup has no id in the template; writing one would shift everything after it.
        if (!it.popup) w.u16(it.id);
        w.wstr(it.text);
        if (it.popup) writeItems(w, it.items);
    }
}

// Reads one level up to the item with the end mark; the format holds no item count. True only if
// the level was ended by that mark and every read succeeded. Data that stops earlier makes the
// reader fail, which ends the loop with false.
bool readItems(ByteReader& r, std::vector<MenuItem>& items, int depth)
{
    // The limit bounds the recursion, since the nesting comes from the data. The top level is
    // depth 1, so levels 1 to 8 are read and a ninth is refused.
    if (depth > kMaxMenuDepth) {
        r.fail("menu nested deeper than " + std::to_string(kMaxMenuDepth) + " levels");
        return false;
    }
    while (r.ok()) {
        std::uint16_t flags = r.u16();
        MenuItem it;
        // The popup bit decides the layout of the rest of the item, so it is taken from the raw
        // flags before the id is read or skipped.
        it.popup = flags & kMenuPopup;
        it.flags = flags & ~(kMenuPopup | kMenuEnd);
        if (!it.popup) it.id = r.u16();
        it.text = r.wstr();
        // A popup's items follow its text directly, so they are read before the next item of this
        // level. The end mark in the local flags is the popup's own and is tested only after its
        // items are in.
        if (it.popup && !readItems(r, it.items, depth + 1)) return false;
        items.push_back(std::move(it));
        if (flags & kMenuEnd) return r.ok();
    }
    return false;
}

}  // namespace

std::vector<std::uint8_t> WriteMenu(const Menu& menu)
{
    ByteWriter w;
    w.u16(0);  // version
    w.u16(0);  // header size
    writeItems(w, menu.items);
    return w.take();
}

// Gives the menu, or nullopt with the reason in error. The result of readItems is not needed here,
// because a failure stays in the reader and FinishRead turns it into the return value.
std::optional<Menu> ReadMenu(std::span<const std::uint8_t> data, std::string* error)
{
    ByteReader r(data);
    Menu menu;
    std::uint16_t version = r.u16();
    std::uint16_t headerSize = r.u16();
    if (r.ok() && version != 0) r.fail("menu template version " + std::to_string(version) + " is not 0");
    // Steps over as many header bytes as the template announces; WriteMenu announces 0, so its
    // items start at byte 4.
    r.bytes(headerSize);
    readItems(r, menu.items, 1);
    if (!FinishRead(r, error)) return std::nullopt;
    return menu;
}

namespace {

struct FlagWord {
    const char* word;
    std::uint16_t flag;
};
// The option words of the sources and their bits. The popup and end marks have no word, as
// writeItems sets them itself.
constexpr FlagWord kMenuFlags[] = {
    {"grayed", kMenuGrayed},     {"inactive", kMenuInactive},     {"checked", kMenuChecked},
    {"menubreak", kMenuBreak},   {"menubarbreak", kMenuBarBreak}, {"help", kMenuHelp},
};

// Combines the option words from argument firstFlag on: 2 for an item, after id and text, and 1
// for a popup, after its text. "grayed checked" gives 0x0001 | 0x0008 = 0x0009. An unknown word is
// reported and adds no bit.
std::uint16_t menuFlags(const Node& n, std::size_t firstFlag, Diagnostics& diag)
{
    std::uint16_t flags = 0;
    for (std::size_t k = firstFlag; k < n.args.size(); ++k) {
        const auto& a = n.args[k];
        // A quoted word is no option, so a second text in quotes is reported instead of being
        // taken as a flag.
        auto f = std::find_if(std::begin(kMenuFlags), std::end(kMenuFlags),
                              [&](const FlagWord& fw) { return !a.quoted && a.text == fw.word; });
        if (f == std::end(kMenuFlags)) diag.error(n, "unknown menu item option \"" + a.text + "\"");
        else flags |= f->flag;
    }
    return flags;
}

// Compiles the lines of one level into out and recurses for popups. False means that the level was
// empty or too deep and out got nothing; other mistakes go to diag alone and still give true. Both
// callers ignore the result and rely on diag.
bool compileItems(const Node& parent, std::vector<MenuItem>& out, int depth, Diagnostics& diag)
{
    if (parent.children.empty()) {
        diag.error(parent, "\"" + parent.kind + "\" needs at least one item");
        return false;
    }
    // The same limit and the same count from 1 as in readItems, so that a menu accepted here is
    // not refused for its depth when it is read.
    if (depth > kMaxMenuDepth) {
        diag.error(parent, "menus nest at most " + std::to_string(kMaxMenuDepth) + " levels");
        return false;
    }
    for (const Node& n : parent.children) {
        MenuItem it;
        if (n.kind == "separator") {
            if (!n.args.empty() || !n.attrs.empty() || n.isBlock)
                diag.error(n, "a separator takes nothing");
        } else if (n.kind == "item") {
            it.id = static_cast<std::uint16_t>(ArgInt(n, 0, 0, 0xFFFF, diag));
            it.text = ArgText(n, 1, diag);
            if (n.args.size() > 1 && !n.args[1].quoted)
                diag.error(n, "the item text is written in quotes");
            it.flags = menuFlags(n, 2, diag);
            // Such an item has the same bytes as a separator and would be read back as one, so the
            // source has to say which it means.
            if (it.id == 0 && it.text.empty() && it.flags == 0)
                diag.error(n, "an item with id 0 and no text is a separator: write \"separator\"");
        } else if (n.kind == "popup") {
            it.popup = true;
            it.text = ArgText(n, 0, diag);
            it.flags = menuFlags(n, 1, diag);
            compileItems(n, it.items, depth + 1, diag);
        } else {
            diag.error(n, "a menu holds \"item\", \"popup\" and \"separator\", not \"" + n.kind + "\"");
            // A line of unknown kind adds no item and skips the checks below, which would only
            // report it again.
            continue;
        }
        if (n.kind != "popup" && n.isBlock) diag.error(n, "only a popup has items");
        // An item may carry name= because CollectSymbolicIds makes a constant of its id; the name
        // does not go into the menu's bytes. A popup has no id to name, so name= is refused there.
        bool onlyName = n.kind == "item" && n.attrs.size() == 1 && n.attr("name");
        if (!n.attrs.empty() && n.kind != "separator" && !onlyName)
            diag.error(n, "menu items take no attributes but an item's name=");
        out.push_back(std::move(it));
    }
    return true;
}

}  // namespace

std::vector<std::uint8_t> CompileMenu(const Block& block, Diagnostics& diag)
{
    Menu menu;
    compileItems(block, menu.items, 1, diag);
    return WriteMenu(menu);
}

// ---------------------------------------------------------------- accelerators

std::vector<std::uint8_t> WriteAccelerators(const std::vector<Accelerator>& table)
{
    // Each entry takes four 16-bit words. A table whose single key is Ctrl+O with id 100 becomes
    // 0x0080, 15, 100, 0. An empty table gives no bytes, which ReadAccelerators refuses.
    ByteWriter w;
    for (std::size_t i = 0; i < table.size(); ++i) {
        std::uint16_t flags = table[i].flags & ~kAccelLast;
        if (i + 1 == table.size()) flags |= kAccelLast;
        w.u16(flags);
        w.u16(table[i].key);
        w.u16(table[i].id);
        w.u16(0);
    }
    return w.take();
}

std::optional<std::vector<Accelerator>> ReadAccelerators(std::span<const std::uint8_t> data,
                                                         std::string* error)
{
    ByteReader r(data);
    std::vector<Accelerator> table;
    while (r.ok()) {
        // Tested before the entry is read, so that a table ending between two entries without the
        // last mark gets its own message, apart from one cut off inside an entry.
        if (r.atEnd()) {
            r.fail("accelerator table has no last entry");
            break;
        }
        Accelerator a;
        std::uint16_t flags = r.u16();
        a.flags = flags & ~kAccelLast;
        a.key = r.u16();
        a.id = r.u16();
        r.u16();  // padding
        // An entry cut short is dropped and not added half filled.
        if (!r.ok()) break;
        table.push_back(a);
        if (flags & kAccelLast) break;
    }
    if (!FinishRead(r, error)) return std::nullopt;
    return table;
}

namespace {

struct NamedKey {
    const char* name;
    std::uint16_t vk;
};
// Win32 virtual-key codes by name, compared without regard to case. Some keys have two names with
// one code, such as PageUp and Prior.
constexpr NamedKey kKeys[] = {
    {"Back", 0x08},   {"Tab", 0x09},      {"Return", 0x0D},   {"Enter", 0x0D},
    {"Escape", 0x1B}, {"Space", 0x20},    {"PageUp", 0x21},   {"Prior", 0x21},
    {"PageDown", 0x22}, {"Next", 0x22},   {"End", 0x23},      {"Home", 0x24},
    {"Left", 0x25},   {"Up", 0x26},       {"Right", 0x27},    {"Down", 0x28},
    {"Insert", 0x2D}, {"Delete", 0x2E},   {"Multiply", 0x6A}, {"Add", 0x6B},
    {"Subtract", 0x6D}, {"Divide", 0x6F},
};

}  // namespace

// Strips the modifiers from the front, then tries a single character, a function key and the key
// names, in that order. On success flags and key are set and id is left alone; on false out is
// unchanged.
bool ParseAcceleratorKey(std::string_view text, Accelerator& out)
{
    std::uint16_t mods = 0;
    std::string_view rest = text;
    while (true) {
        auto plus = rest.find('+');
        // A plus at the very end is the key itself or part of an unknown name, not a separator.
        // "+" alone therefore reaches the single-character case and gives 43, and rest cannot
        // become empty by stripping.
        if (plus == std::string_view::npos || plus + 1 == rest.size()) break;
        std::string_view mod = rest.substr(0, plus);
        if (equalNoCaseAscii(mod, "Ctrl") || equalNoCaseAscii(mod, "Strg")) mods |= kAccelControl;
        else if (equalNoCaseAscii(mod, "Shift")) mods |= kAccelShift;
        else if (equalNoCaseAscii(mod, "Alt")) mods |= kAccelAlt;
        else return false;
        rest.remove_prefix(plus + 1);
    }
    if (rest.empty()) return false;
    if (rest.size() == 1) {
        auto c = static_cast<unsigned char>(rest[0]);
        if (c >= 0x80) return false;
        // Without modifiers the character is kept as written, so "a" (0x61) and "A" (0x41) are
        // different keys.
        if (mods == 0) {
            out.flags = 0;
            out.key = c;
            return true;
        }
        // Ctrl must be the only modifier here: "Ctrl+O" gives 79 - 65 + 1 = 15 with flags 0, while
        // "Ctrl+Shift+O" goes on to the virtual-key case below.
        if (mods == kAccelControl && std::isalpha(c)) {
            out.flags = 0;
            out.key = static_cast<std::uint16_t>(std::toupper(c) - 'A' + 1);
            return true;
        }
        // The virtual-key codes of letters and digits equal their uppercase ASCII codes, which
        // does not hold for punctuation, so "Ctrl+;" is refused. "Alt+X" gives flags 0x11 and key
        // 0x58.
        if (!std::isalnum(c)) return false;
        out.flags = kAccelVirtKey | mods;
        out.key = static_cast<std::uint16_t>(std::toupper(c));
        return true;
    }
    // F1 to F24 have consecutive codes from 0x70, so F9 is 0x70 + 9 - 1 = 0x78. A number outside 1
    // to 24 falls through to the names and fails there.
    if ((rest[0] == 'F' || rest[0] == 'f') && rest.size() <= 3) {
        auto n = ParseSourceInteger(rest.substr(1));
        if (n && *n >= 1 && *n <= 24 && rest[1] != '+' && rest[1] != '-') {
            out.flags = kAccelVirtKey | mods;
            out.key = static_cast<std::uint16_t>(0x70 + *n - 1);
            return true;
        }
    }
    for (const auto& k : kKeys) {
        if (equalNoCaseAscii(rest, k.name)) {
            out.flags = kAccelVirtKey | mods;
            out.key = k.vk;
            return true;
        }
    }
    return false;
}

std::vector<std::uint8_t> CompileAccelerators(const Block& block, Diagnostics& diag)
{
    std::vector<Accelerator> table;
    for (const Node& n : block.children) {
        if (n.kind != "key") {
            diag.error(n, "an accelerator table holds \"key\" lines, not \"" + n.kind + "\"");
            continue;
        }
        Accelerator a;
        std::string key = ArgText(n, 0, diag);
        // Quotes decide between code and character: 5 is key code 5, but "5" in quotes is the
        // character 0x35. The quotes are looked at only once the text has parsed as a number.
        if (auto code = ParseSourceInteger(key); code && !n.args[0].quoted) {
            // A numeric key: flags only by the option words that follow.
            if (*code < 0 || *code > 0xFFFF) diag.error(n, "key code out of range");
            a.key = static_cast<std::uint16_t>(*code);
        } else if (!key.empty() && !ParseAcceleratorKey(key, a)) {
            diag.error(n, "unknown key \"" + key + "\"");
        }
        // The id is the argument after the key, the same place in which namedId looks for it when
        // the line has a name=.
        a.id = static_cast<std::uint16_t>(ArgInt(n, 1, 0, 0xFFFF, diag));
        // Option words add to the flags that the key text gave and take none away: F9 with
        // noinvert is 0x01 | 0x02 = 0x03.
        for (std::size_t k = 2; k < n.args.size(); ++k) {
            const std::string& w = n.args[k].text;
            if (w == "virtkey") a.flags |= kAccelVirtKey;
            else if (w == "noinvert") a.flags |= kAccelNoInvert;
            else if (w == "shift") a.flags |= kAccelShift;
            else if (w == "ctrl") a.flags |= kAccelControl;
            else if (w == "alt") a.flags |= kAccelAlt;
            else diag.error(n, "unknown key option \"" + w + "\"");
        }
        // A key line with mistakes still adds its entry, so the check for an empty table speaks
        // only when the block has no key line at all.
        table.push_back(a);
    }
    if (table.empty()) diag.error(block, "an accelerator table needs at least one key");
    return WriteAccelerators(table);
}

// Returns a reference into menu, not a copy, so menu must outlive it. Only the first item is
// looked at: a popup further down does not count, and an empty menu gives its own empty list.
const std::vector<MenuItem>& PopupItems(const Menu& menu)
{
    return !menu.items.empty() && menu.items.front().popup ? menu.items.front().items : menu.items;
}

}  // namespace qvx
