/*
 * Holds the state and the arithmetic behind drag-and-drop names, the shared palette, rules, marks
 * and placeable metafiles, without painting anything. Names become numbers in one process-wide
 * atom table, and a window carries the number as a property, so comparing names comes down to
 * comparing numbers. The palette is a second shared value, replaced only by a resource that parses
 * completely. The readers check lengths before they touch the bytes and report unusable data as an
 * empty optional.
 */
#include "controls/services.h"

#include <map>
#include <string>

#include "res/resource.h"
#include "res/restypes.h"
#include "utils/strings.h"
#include "win/window.h"

namespace qvx {

namespace {

// Global atoms: names compare without regard to case, as atoms do.
struct AtomTable {
    std::map<std::uintptr_t, std::string> names;
    // The first name gets 0xC000, the next 0xC001. Starting above zero leaves 0 free to mean "no
    // atom".
    std::uintptr_t next = 0xC000;
};

AtomTable& atoms()
{
    static AtomTable t;
    return t;
}

// Searches all names one by one and gives 0 when none matches.
std::uintptr_t findAtom(std::string_view name)
{
    for (const auto& [atom, text] : atoms().names)
        if (compareNoCase(text, name) == 0) return atom;
    return 0;
}

// A name already known under another case keeps its number and its first spelling. Entries are not
// removed again, so a number stays bound to its name.
std::uintptr_t addAtom(std::string_view name)
{
    if (std::uintptr_t a = findAtom(name)) return a;
    const std::uintptr_t a = atoms().next++;
    atoms().names[a] = std::string(name);
    return a;
}

std::optional<std::vector<PaletteEntry>>& palette()
{
    static std::optional<std::vector<PaletteEntry>> p;
    return p;
}

// Little-endian, without a length check: the caller must make sure that four bytes follow. The
// last byte is widened first, since shifting it by 24 as an int could run into the sign bit.
std::uint32_t u32(std::span<const std::uint8_t> d, size_t at)
{
    return d[at] | (d[at + 1] << 8) | (d[at + 2] << 16) | (static_cast<std::uint32_t>(d[at + 3]) << 24);
}

std::uint16_t u16(std::span<const std::uint8_t> d, size_t at)
{
    return static_cast<std::uint16_t>(d[at] | (d[at + 1] << 8));
}

bool bytesAre(std::span<const std::uint8_t> d, size_t at, std::string_view text)
{
    // Data that is too short counts as a mismatch, so no byte past the end is read.
    if (d.size() < at + text.size()) return false;
    for (size_t i = 0; i < text.size(); ++i)
        if (d[at + i] != static_cast<std::uint8_t>(text[i])) return false;
    return true;
}

}  // namespace

std::string_view AtomName(std::uintptr_t atom)
{
    auto it = atoms().names.find(atom);
    // The view points into the table. It stays valid because entries are neither erased nor moved.
    return it == atoms().names.end() ? std::string_view() : std::string_view(it->second);
}

std::optional<std::vector<PaletteEntry>> ReadRiffPalette(std::span<const std::uint8_t> data)
{
    if (data.size() < 24 || !bytesAre(data, 0, "RIFF") || !bytesAre(data, 8, "PAL data")) return std::nullopt;
    const size_t count = u16(data, 22);
    // The header takes 24 bytes and each entry 4, so 256 entries need 1048 bytes. Extra bytes
    // behind them are accepted; the size and version fields are not looked at.
    if (count == 0 || 24 + 4 * count > data.size()) return std::nullopt;
    std::vector<PaletteEntry> entries(count);
    for (size_t i = 0; i < count; ++i) {
        const size_t at = 24 + 4 * i;
        entries[i] = {data[at], data[at + 1], data[at + 2], data[at + 3]};
    }
    return entries;
}

const std::vector<PaletteEntry>* SharedPalette()
{
    // The pointer leads to the shared object itself: DelQVXPalette() ends its validity, and a
    // later successful SetQVXPalette() changes the entries behind it.
    return palette() ? &*palette() : nullptr;
}

std::vector<RuleLine> RuleLines(const Rect& r, int hFlags, int hPen, int vFlags, int vPen)
{
    std::vector<RuleLine> lines;
    // Each pair of flag bits: low bit 1 pixel, high bit alone 2 pixels.
    auto width = [](int flags, int pair) {
        // Flags 0x21 hold the pairs 1, 0 and 2 from the low end: a 1 pixel line first, none in the
        // middle, a 2 pixel line last. With both bits set the low one wins.
        const int bits = (flags >> (2 * pair)) & 3;
        if (bits & 1) return 1;
        return bits ? 2 : 0;
    };
    // The middle is rounded towards the top: from 10 to 21 it lies at 15.
    const int hy[3] = {r.top, r.top + (r.bottom - r.top) / 2, r.bottom};
    for (int i = 0; i < 3; ++i)
        if (int w = width(hFlags, i)) lines.push_back({r.left, hy[i], r.right, hy[i], w, hPen});
    const int vx[3] = {r.left, r.left + (r.right - r.left) / 2, r.right};
    for (int i = 0; i < 3; ++i)
        if (int w = width(vFlags, i)) lines.push_back({vx[i], r.top, vx[i], r.bottom, w, vPen});
    return lines;
}

char MarkCharacter(int mark)
{
    switch (mark) {
    case 1: return 0x6F;
    case 2: return static_cast<char>(0xFE);
    case 3: return static_cast<char>(0xFC);
    case 4: return 0x31;
    case 5: return 0x30;
    case 7: return 0x33;
    case 8: return 0x34;
    default: return 0;  // 0, 6 (an invisible character), 9 and beyond
    }
}

std::optional<PlaceableMetafile> ReadPlaceableMetafile(std::span<const std::uint8_t> data)
{
    // 22 bytes of placeable header and 18 of metafile header must be there before any field is
    // read.
    if (data.size() < 22 + 18 || u32(data, 0) != 0x9AC6CDD7u) return std::nullopt;
    PlaceableMetafile m;
    // The coordinates are signed 16-bit values, so 0xFFF6 becomes -10 and not 65526.
    m.box = {static_cast<std::int16_t>(u16(data, 6)), static_cast<std::int16_t>(u16(data, 8)),
             static_cast<std::int16_t>(u16(data, 10)), static_cast<std::int16_t>(u16(data, 12))};
    // The metafile header gives the size in 16-bit words.
    const std::uint64_t words = u32(data, 28);
    // The count is held in 64 bits, so doubling a large one cannot wrap round and pass the test.
    if (words * 2 > data.size() - 22) return std::nullopt;
    // A view into the caller's data, not a copy; the data must outlive the result.
    m.bits = data.subspan(22, static_cast<size_t>(words * 2));
    return m;
}

}  // namespace qvx

using namespace qvx;

int SetDragDropID(HWND hwnd, const char* name)
{
    if (!IsWindow(hwnd) || !name || !*name) return 0;
    return SetProp(hwnd, PROP_DRAGDROP_ID, reinterpret_cast<void*>(addAtom(name)));
}

int RemoveDragDropID(HWND hwnd)
{
    if (!IsWindow(hwnd) || !HasProp(hwnd, PROP_DRAGDROP_ID)) return 0;
    // The atom itself stays: other windows may carry the same name.
    RemoveProp(hwnd, PROP_DRAGDROP_ID);
    return 1;
}

int CheckDragDropID(HWND hwnd, const char* name)
{
    if (!IsWindow(hwnd) || !name) return 0;
    // Only looks the name up, so asking does not add atoms. An unknown name gives 0, which the
    // test below rejects before it could equal a property that reads as null.
    const std::uintptr_t atom = findAtom(name);
    return atom && reinterpret_cast<std::uintptr_t>(GetProp(hwnd, PROP_DRAGDROP_ID)) == atom;
}

int SetQVXPalette(HINSTANCE module, const char* resourceName)
{
    if (module && resourceName) {
        if (const auto* bytes = FindResourceBytes(module, kResRcData, ResId(resourceName)))
            if (auto entries = ReadRiffPalette(*bytes)) palette() = std::move(entries);
    }
    return palette() ? 1 : 0;
}

void DelQVXPalette()
{
    palette().reset();
}
