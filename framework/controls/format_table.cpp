#include "controls/format_table.h"

#include <vector>

#include "controls/control_messages.h"
#include "controls/format_mask.h"
#include "utils/msgbox.h"
#include "win/window.h"

using namespace qvx;

namespace {

constexpr std::size_t kInitialSlots = 300;
constexpr std::size_t kGrowth = 100;
constexpr std::size_t kHighestLimit = 60000;

struct FormatTable {
    std::vector<tagFORMATINFO> slots;  // empty while no slot is in use
    std::vector<int> locks;            // open accesses per slot
    std::size_t highest = 0;
    std::size_t hint = 0;
    int busy = 0;  // sum of locks
};

void resizeTable(FormatTable& t, std::size_t size)
{
    t.slots.resize(size);
    t.locks.resize(size);
}

FormatTable& table()
{
    static FormatTable t;
    return t;
}

tagFORMATINFO* slotInUse(DWORD handle)
{
    FormatTable& t = table();
    if (handle == 0 || handle > t.highest || !t.slots[handle].inUse) return nullptr;
    return &t.slots[handle];
}

// Takes a slot number; 0 when none can be had.
std::size_t takeSlot(FormatTable& t)
{
    if (t.slots.empty()) {
        resizeTable(t, kInitialSlots);
        t.highest = 0;
        t.hint = 1;
    }
    std::size_t slot;
    if (t.hint >= t.slots.size()) {
        slot = t.slots.size();
        resizeTable(t, slot + kGrowth);
        t.highest = slot;
        t.hint = slot + 1;
        return slot;
    }
    slot = t.hint;
    do {
        ++t.hint;
    } while (t.hint < t.slots.size() && t.slots[t.hint].inUse);
    if (slot > t.highest) t.highest = slot;
    return slot;
}

}  // namespace

// Waiting here for open slot accesses to be closed could only end by another
// thread, which the single user-interface thread does not have: it would
// hang. A new slot may move the table, so allocating while a slot pointer is
// held is refused instead.
DWORD AllocFormat()
{
    FormatTable& t = table();
    if (t.highest > kHighestLimit) return 0;
    if (t.busy > 0) {
        LogMsg(-1, "AllocFormat: %d Formatzugriffe offen, kein neuer Slot", t.busy);
        return 0;
    }
    std::size_t slot;
    try {
        slot = takeSlot(t);
    } catch (const std::bad_alloc&) {
        return 0;
    }
    tagFORMATINFO& f = t.slots[slot];
    f = tagFORMATINFO{};
    f.inUse = 1;
    ResetFormat(&f);
    return static_cast<DWORD>(slot);
}

int FormatDestroy(DWORD handle)
{
    tagFORMATINFO* f = slotInUse(handle);
    if (!f) return 0;
    *f = tagFORMATINFO{};  // drops list text, picture and name with the slot
    FormatTable& t = table();
    if (handle < t.hint) t.hint = handle;
    if (handle == t.highest) {
        while (t.highest > 0 && !t.slots[t.highest].inUse) --t.highest;
        // With no slot left the table goes; while a (stale) access is still
        // open the memory stays so that its pointer does not dangle.
        if (t.highest == 0 && t.busy == 0) {
            t.slots = {};
            t.locks = {};
            t.hint = 0;
        }
    }
    return 1;
}

tagFORMATINFO* LockFormat(DWORD handle)
{
    tagFORMATINFO* f = slotInUse(handle);
    if (f) {
        ++table().locks[handle];
        ++table().busy;
    }
    return f;
}

// Counted per slot, so that an access to a slot released meanwhile still
// closes and the busy count cannot stay up for good.
void UnlockFormat(DWORD handle)
{
    FormatTable& t = table();
    if (handle < t.locks.size() && t.locks[handle] > 0) {
        --t.locks[handle];
        --t.busy;
    }
}

DWORD FormatCreate(const char* mask)
{
    if (!mask) return 0;
    const DWORD handle = AllocFormat();
    if (!handle) return 0;
    int ok;
    {
        FormatAccess f(handle);
        ok = ParseMask(f.get(), mask, nullptr);
    }
    if (ok) return handle;
    FormatDestroy(handle);
    return 0;
}

int FormatParse(const char* mask, tagFORMATINFO* out, const char** literal)
{
    if (literal) *literal = nullptr;
    if (!mask || !out) return 0;
    const DWORD handle = AllocFormat();
    if (!handle) return 0;
    int ok;
    {
        FormatAccess f(handle);
        ok = ParseMask(f.get(), mask, literal);
        if (ok) *out = *f.get();
    }
    FormatDestroy(handle);
    return ok;
}

LRESULT WindowSetFormat(HWND window, const char* mask)
{
    return SendMessage(window, QM_SETFORMAT, 0, reinterpret_cast<LPARAM>(mask));
}

WORD FormatGetFieldLen(DWORD handle)
{
    const tagFORMATINFO* f = slotInUse(handle);
    return f ? f->fieldLen : 0;
}

int FormatGetPrefixChar(DWORD handle, char* out)
{
    const tagFORMATINFO* f = slotInUse(handle);
    if (!f || !out) return 0;
    *out = f->prefix;
    return 1;
}

int FormatCanAlpha(DWORD handle)
{
    const tagFORMATINFO* f = slotInUse(handle);
    if (!f) return 0;
    return (f->allowed == FA_ALL || (f->allowed & FA_LETTERS)) ? 1 : 0;
}

DWORD IsFormatRealCurrency(DWORD handle)
{
    const tagFORMATINFO* f = slotInUse(handle);
    return f ? f->realCurrency : 0;
}

namespace qvx {

FormatTableState formatTableState()
{
    const FormatTable& t = table();
    return {static_cast<int>(t.slots.size()), static_cast<int>(t.highest), static_cast<int>(t.hint), t.busy};
}

}  // namespace qvx
