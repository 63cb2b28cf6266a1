// Creating records from the dictionary and reading and writing their fields.
#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>

#include "utils/strings.h"
#include "utils/values.h"
#include "win/host.h"
#include "win/module.h"
#include "win/window.h"
#include "wux/field_values.h"
#include "wux/wux.h"

namespace qvx {
namespace {

using dict::FieldDef;

// ------------------------------------------------------------- definitions

// Parsed definitions by library and name; a resource whose bytes changed
// is parsed again.
struct DefCache {
    // Held during the parse as well, so two threads asking for one definition do not both read it.
    std::mutex mutex;
    struct Entry {
        std::vector<std::uint8_t> bytes;
        std::shared_ptr<const RecordDef> def;
    };
    std::map<std::tuple<HINSTANCE, std::string>, Entry> entries;
};

DefCache& defCache()
{
    static DefCache cache;
    return cache;
}

std::shared_ptr<const RecordDef> parseDefinition(const std::string& name, HINSTANCE library,
                                                 std::span<const std::uint8_t> bytes)
{
    auto def = dict::ReadDefinition(bytes);
    if (!def)
        return nullptr;
    return RecordDef::Create(name, library, std::move(*def));
}

std::shared_ptr<const RecordDef> definitionOf(HINSTANCE library, const std::string& name)
{
    if (!library)
        return nullptr;
    const auto* bytes = ModuleFindResource(library, ResId(dict::kDefinitionType), ResId(name));
    if (!bytes)
        return nullptr;
    auto& cache = defCache();
    std::lock_guard lock(cache.mutex);
    auto& entry = cache.entries[{library, name}];
    // Changed bytes replace the cached definition for later callers; records made before keep the
    // old one alive through their own shared_ptr.
    if (!entry.def || entry.bytes != *bytes) {
        entry.bytes = *bytes;
        entry.def = parseDefinition(name, library, *bytes);
    }
    return entry.def;
}

// True for "6000" and "#6000"; false for "", "#" and "12a".
bool isNumberName(std::string_view name)
{
    std::string_view t = name;
    if (!t.empty() && t[0] == '#')
        t.remove_prefix(1);
    return !t.empty() && std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The lookup rules of the header: '$' names and numbers in the library
// passed only; other names in the application definition of the main
// window, the library passed, then the suite's application definition.
std::shared_ptr<const RecordDef> lookupDefinition(HWND mainWindow, HINSTANCE instance, const std::string& name)
{
    if (name.empty())
        return nullptr;
    // These return at once, found or not: no other library is tried for them.
    if (dict::TableMark(name) == '$' || isNumberName(name))
        return definitionOf(instance, name);
    // A null candidate, as when the window has no host, is skipped by definitionOf. A definition
    // that does not parse also lets the search go on to the next library.
    HINSTANCE candidates[3] = {nullptr, instance, ModuleFind("KtrWin")};
    if (IHost* host = GetWindowHost(mainWindow))
        candidates[0] = host->applicationInstance();
    for (HINSTANCE lib : candidates)
        if (auto def = definitionOf(lib, name))
            return def;
    return nullptr;
}

// Each record has its own flags, starting at 0, though the row may be shared: a value set through
// one record shows in the others on those bytes but marks only the one it was set through.
tagWUXRECORD* makeRecord(std::shared_ptr<const RecordDef> def, std::shared_ptr<RecordRow> row, std::size_t base,
                         HWND mainWindow, HINSTANCE instance)
{
    auto* rec = new tagWUXRECORD;
    std::size_t n = def->fields().size();
    rec->changed.assign(n, 0);
    rec->protectedFlag.assign(n, 0);
    rec->keyProtected.assign(n, 0);
    // The slots are registered with the row, not the record, because the row may outlive this
    // record. They count from the row's start, hence base + at. This has to come before def and
    // row are moved away.
    for (auto at : def->memoOffsets())
        row->memoSlots.push_back(base + at);
    rec->def = std::move(def);
    rec->row = std::move(row);
    rec->base = base;
    rec->mainWindow = mainWindow;
    rec->instance = instance;
    return rec;
}

tagWUXRECORD* newRecord(std::shared_ptr<const RecordDef> def, HWND mainWindow, HINSTANCE instance)
{
    if (!def)
        return nullptr;
    // RecordRow fills its bytes with zeros, so every memo reference starts as 0 and releasing it
    // later does nothing.
    auto row = std::make_shared<RecordRow>(def->recordLength());
    return makeRecord(std::move(def), std::move(row), 0, mainWindow, instance);
}

// ----------------------------------------------------------------- values

// A field, or one element of it, resolved from an id: what the id addresses
// and the field's definition.
struct Slot : FieldRef {
    const FieldDef* f = nullptr;
};

// What the id names in the record: the field itself (all elements) or one
// element of a vector; null for a null record or an id no field holds.
const FieldRef* findRef(const tagWUXRECORD* rec, WORD id)
{
    return rec ? rec->def->ref(id) : nullptr;
}

Slot slotOf(const RecordDef& def, const FieldRef& r)
{
    Slot s;
    static_cast<FieldRef&>(s) = r;
    s.f = &def.fields()[static_cast<std::size_t>(r.field)];
    return s;
}

bool resolve(const tagWUXRECORD* rec, WORD id, Slot& s)
{
    const FieldRef* r = findRef(rec, id);
    if (!r)
        return false;
    s = slotOf(*rec->def, *r);
    return true;
}

// Element `index` of the vector the id names whole; false for a text, an
// element's id or an index outside the vector.
bool elementRef(const tagWUXRECORD* rec, WORD id, int index, FieldRef& e)
{
    const FieldRef* r = findRef(rec, id);
    // Ids of later elements have first > 0 and are refused: index counts from the start of the
    // vector. A single plain value passes with index 0.
    if (!r || r->type == dict::ftText || r->first != 0 || index < 0 || index >= r->count)
        return false;
    e = *r;
    e.first = static_cast<std::uint16_t>(index);
    e.count = 1;
    // For 8-byte elements from offset 40, index 3 gives 40 + 3 * 8 = 64.
    e.offset = static_cast<std::uint16_t>(r->offset + index * r->size);
    if (e.plainBytes)
        e.plainBytes = r->size;
    return true;
}

// Bytes a value buffer of the slot needs.
std::size_t bufferSize(const Slot& s)
{
    // Outside the row a memo is a pointer to its text, not a reference: three memos fill 12 bytes
    // in the row, but 24 in the buffer with 8-byte pointers.
    if (s.f->type == dict::ftMemo)
        return sizeof(const char*) * s.count;
    return static_cast<std::size_t>(s.size) * s.count;
}

std::uint32_t memoRefAt(const std::uint8_t* at)
{
    std::uint32_t ref;
    std::memcpy(&ref, at, 4);
    return ref;
}

template <std::size_t N>
void moveFixed(void* to, const void* from)
{
    // All bytes are read before one is written, so overlapping places work as with memmove.
    unsigned char v[N];
    std::memcpy(v, from, N);
    std::memcpy(to, v, N);
}

// memmove, the common widths of a value (characters, numbers, dates,
// amounts) moved inline: postings and lists move many of them.
[[gnu::always_inline]] inline void moveBytes(void* to, const void* from, std::size_t n)
{
    switch (n) {
    case 1: moveFixed<1>(to, from); break;
    case 2: moveFixed<2>(to, from); break;
    case 4: moveFixed<4>(to, from); break;
    case 8: moveFixed<8>(to, from); break;
    default: std::memmove(to, from, n);
    }
}

// The buffer must hold bufferSize(s) bytes. For memos it receives pointers to texts the store
// owns: they are not to be freed and last while the reference is held.
void getSlot(const tagWUXRECORD* rec, const Slot& s, void* buffer)
{
    const std::uint8_t* at = rec->data() + s.offset;
    if (s.f->isText()) {
        // At most size - 1 bytes are taken, so the text and its closing zero fit into size bytes
        // even when the field has no zero.
        std::size_t n = strnlen(reinterpret_cast<const char*>(at), s.f->size - 1u);
        std::memcpy(buffer, at, n);
        static_cast<char*>(buffer)[n] = 0;
    } else if (s.f->type == dict::ftMemo) {
        auto* out = static_cast<const char**>(buffer);
        for (int k = 0; k < s.count; ++k)
            out[k] = MemoText(memoRefAt(at + 4 * k));
    } else {
        moveBytes(buffer, at, bufferSize(s));
    }
}

void setMemo(std::uint8_t* at, const char* text)
{
    // The new text is stored first because it may point into the old one, as when a memo is set to
    // itself; releasing first could free it before it is copied.
    std::uint32_t fresh = MemoAcquire(text ? std::string_view(text) : std::string_view());
    MemoRelease(memoRefAt(at));
    std::memcpy(at, &fresh, 4);
}

// A text into a text field of `size` bytes: cut to size - 1 bytes at a
// character's end, the rest of the field cleared. Not inline: the callers
// setting numbers then need no registers saved.
[[gnu::noinline]] void setText(std::uint8_t* at, std::size_t size, const char* text)
{
    const std::size_t max = size - 1u;
    // Looking one byte past max shows whether the text is too long. With size 5, "abcé" has 5
    // bytes: a cut at 4 would split the é, so n is 3 and the last two bytes are zeroed.
    std::size_t n = utf8Cut(std::string_view(text, strnlen(text, max + 1)), max).size();
    // memmove, as the text may be the field's own bytes.
    std::memmove(at, text, n);
    std::memset(at + n, 0, size - n);
}

// buffer null: the slot becomes empty.
void setSlot(tagWUXRECORD* rec, const Slot& s, const void* buffer)
{
    std::uint8_t* at = rec->data() + s.offset;
    if (s.f->isText()) {
        setText(at, s.f->size, buffer ? static_cast<const char*>(buffer) : "");
    } else if (s.f->type == dict::ftMemo) {
        for (int k = 0; k < s.count; ++k)
            setMemo(at + 4 * k, buffer ? static_cast<const char* const*>(buffer)[k] : nullptr);
    } else if (buffer) {
        moveBytes(at, buffer, bufferSize(s));
    } else {
        std::memset(at, 0, bufferSize(s));
    }
    rec->changed[s.field] = 1;
}

// As getSlot and setSlot by a reference. A plain value, the most read and
// set, is moved here inline: the rest takes the call to the slot.
[[gnu::always_inline]] inline void getRef(const tagWUXRECORD* rec, const FieldRef& r, void* buffer)
{
    if (r.plainBytes)
        moveBytes(buffer, rec->data() + r.offset, r.plainBytes);
    else
        getSlot(rec, slotOf(*rec->def, r), buffer);
}

[[gnu::noinline]] BOOL setOther(tagWUXRECORD* rec, const FieldRef& r, const void* buffer)
{
    setSlot(rec, slotOf(*rec->def, r), buffer);
    return TRUE;
}

// TRUE. A plain value of a common width is moved inline; the call for the
// rest (texts, memos, emptied values, wider values) comes last, so that the
// inline path takes no stack frame.
[[gnu::always_inline]] inline BOOL setRef(tagWUXRECORD* rec, const FieldRef& r, const void* buffer)
{
    std::uint8_t* at = rec->data() + r.offset;
    // A null buffer is turned into width 0 and so goes to setOther, which empties the slot. A
    // vector of two 4-byte numbers has width 8 and is still moved here; one of 24 bytes is not.
    switch (buffer ? r.plainBytes : 0) {
    case 1: moveFixed<1>(at, buffer); break;
    case 2: moveFixed<2>(at, buffer); break;
    case 4: moveFixed<4>(at, buffer); break;
    case 8: moveFixed<8>(at, buffer); break;
    default: return setOther(rec, r, buffer);
    }
    rec->changed[r.field] = 1;
    return TRUE;
}

// A vector is empty only when each element is; the first one with a value settles it.
bool slotIsNull(const tagWUXRECORD* rec, const Slot& s)
{
    const std::uint8_t* at = rec->data() + s.offset;
    if (s.f->isText())
        return at[0] == 0;
    for (int k = 0; k < s.count; ++k) {
        const std::uint8_t* e = at + static_cast<std::size_t>(k) * s.size;
        bool null = s.f->type == dict::ftMemo ? *MemoText(memoRefAt(e)) == 0 : ValueIsNull(e, s.f->type) != 0;
        if (!null)
            return false;
    }
    return true;
}

int sign(int v)
{
    return v < 0 ? -1 : v > 0 ? 1 : 0;
}

// Compares the slot with a value buffer of its type.
int compareSlot(const tagWUXRECORD* rec, const Slot& s, const void* buffer)
{
    const std::uint8_t* at = rec->data() + s.offset;
    if (s.f->isText()) {
        std::string_view mine(reinterpret_cast<const char*>(at), strnlen(reinterpret_cast<const char*>(at), s.f->size - 1u));
        return sign(mine.compare(static_cast<const char*>(buffer)));
    }
    for (int k = 0; k < s.count; ++k) {
        int c;
        if (s.f->type == dict::ftMemo) {
            // A null pointer counts as the empty text, as it does in setMemo.
            const char* other = static_cast<const char* const*>(buffer)[k];
            c = sign(std::strcmp(MemoText(memoRefAt(at + 4 * k)), other ? other : ""));
        } else {
            std::size_t step = s.size;
            c = ValueCompare(at + k * step, static_cast<const std::uint8_t*>(buffer) + k * step, s.f->type);
        }
        if (c != 0)
            return c;
    }
    return 0;
}

// Two slots that hold values of the same kind and number.
bool compatible(const Slot& a, const Slot& b)
{
    return a.f->type == b.f->type && a.count == b.count;
}

// Copies a whole row of `def` from source to target data, keeping the use
// counts of the memo texts right (also when both are the same).
void copyRowData(std::uint8_t* target, const std::uint8_t* source, const RecordDef& def)
{
    // A row of length 0 has no buffer (null): nothing to copy.
    if (target == source || def.recordLength() == 0)
        return;
    // Uses are added before any are released: a text that both rows hold cannot drop to zero in
    // between. The references in target must be read before memmove overwrites them.
    for (auto at : def.memoOffsets())
        MemoAddRef(memoRefAt(source + at));
    for (auto at : def.memoOffsets())
        MemoRelease(memoRefAt(target + at));
    std::memmove(target, source, def.recordLength());
}

void clearRowData(std::uint8_t* data, const RecordDef& def)
{
    if (def.recordLength() == 0)
        return;  // no buffer (null), nothing to clear
    // References must go before the memset, which would wipe them and leave their texts in the
    // store with no one to release them.
    for (auto at : def.memoOffsets())
        MemoRelease(memoRefAt(data + at));
    std::memset(data, 0, def.recordLength());
}

// A memo reference of the table must not lie on bytes that the record keeps
// as another value (its use count would be taken from a number).
bool memosAgree(const tagWUXRECORD& record, const RecordDef& table, long base)
{
    for (auto at : table.memoOffsets()) {
        long inRecord = base + at;
        for (const auto& f : record.def->fields()) {
            // Half-open ranges of bytes, counted from the record's start. With base 100 and a memo
            // at 8 in the table, bytes 108 to 111 are tested: a 4-byte number at 110 overlaps and
            // fails, one at 112 does not.
            bool overlaps = inRecord < f.offset + f.size && f.offset < inRecord + 4;
            // On a memo field the reference must also start at an element: a distance of 8 from
            // the field's start is the third, one of 6 would straddle two.
            if (overlaps && (f.type != dict::ftMemo || (inRecord - f.offset) % 4 != 0))
                return false;
        }
    }
    return true;
}

// Names, captions and masks may differ; what counts is that the same bytes mean the same fields,
// since CopyRecord moves the row raw.
bool sameLayout(const RecordDef& a, const RecordDef& b)
{
    if (a.recordLength() != b.recordLength() || a.fields().size() != b.fields().size())
        return false;
    for (std::size_t i = 0; i < a.fields().size(); ++i) {
        const auto& x = a.fields()[i];
        const auto& y = b.fields()[i];
        if (x.id != y.id || x.type != y.type || x.size != y.size || x.offset != y.offset)
            return false;
    }
    return true;
}

}  // namespace
}  // namespace qvx

using namespace qvx;

// ------------------------------------------------------------------ records

tagWUXRECORD* CreateRecord(HWND mainWindow, HINSTANCE instance, const char* name)
{
    if (!name)
        return nullptr;
    // A number passed as a pointer value, the way callers pass resource
    // names by number.
    if (reinterpret_cast<std::uintptr_t>(name) < 0x10000)
        return CreateRecord(mainWindow, instance, static_cast<int>(reinterpret_cast<std::uintptr_t>(name)));
    return newRecord(lookupDefinition(mainWindow, instance, name), mainWindow, instance);
}

tagWUXRECORD* CreateRecord(HWND mainWindow, HINSTANCE instance, int number)
{
    // Numbers outside 1 to 0xFFFF are refused. 6000 becomes the name "6000", which
    // lookupDefinition seeks in instance alone.
    if (number <= 0 || number > 0xFFFF)
        return nullptr;
    return CreateRecord(mainWindow, instance, std::to_string(number).c_str());
}

tagWUXRECORD* CreateRecordIndirect(HWND mainWindow, const char* name, const void* definition, size_t size,
                                   HINSTANCE library)
{
    if (!name || !definition)
        return nullptr;
    auto def = parseDefinition(name, library, std::span(static_cast<const std::uint8_t*>(definition), size));
    return newRecord(std::move(def), mainWindow, library);
}

// The new record owns no bytes of its own: it is a window onto the part of record's row where the
// table lies, and writes through either show in the other. The shared row lives until the last of
// its records is destroyed, so the two may go in either order.
tagWUXRECORD* CreateUnionRecord(HWND mainWindow, HINSTANCE instance, tagWUXRECORD* record, const char* table)
{
    if (!record || !table)
        return nullptr;
    auto tableDef = lookupDefinition(mainWindow, instance, table);
    if (!tableDef)
        return nullptr;
    const auto& def = record->def->definition();
    auto section = std::find_if(def.sections.begin(), def.sections.end(), [&](const dict::Section& s) {
        return equalNoCaseAscii(s.table, table);
    });
    if (section == def.sections.end() || section->fieldCount == 0)
        return nullptr;
    // Where the table's row lies in the record: every field of the section
    // must sit at the same distance from its place in the table.
    long base = -1;
    for (int i = section->firstField; i < section->firstField + section->fieldCount; ++i) {
        const auto& f = def.fields[i];
        // field() also finds vector elements, hence the test that t carries the id itself.
        const auto* t = tableDef->field(f.id);
        if (!t || t->id != f.id || t->type != f.type || t->size != f.size || f.offset < t->offset)
            return nullptr;
        // A field at 140 in the record and 12 in the table gives 128; one at 148 must then be at
        // 20 in the table. The check on offsets above keeps the distance from going negative, so
        // -1 can stand for "none yet".
        long distance = static_cast<long>(f.offset) - t->offset;
        if (base >= 0 && distance != base)
            return nullptr;
        base = distance;
    }
    std::size_t start = record->base + static_cast<std::size_t>(base);
    // The table may hold fields beyond those of the section, so its full length must fit the row
    // and its memos are checked against the record's fields. base counts from the record, start
    // from the row, as record may itself lie inside a larger row.
    if (start + tableDef->recordLength() > record->row->bytes.size() || !memosAgree(*record, *tableDef, base))
        return nullptr;
    return makeRecord(std::move(tableDef), record->row, start, mainWindow, instance);
}

tagWUXRECORD* CreateDuplicateRecord(const tagWUXRECORD* record)
{
    // Same definition, window and library, but an empty row; values, protection and masks are not
    // taken over.
    return record ? newRecord(record->def, record->mainWindow, record->instance) : nullptr;
}

void DestroyRecord(tagWUXRECORD* record)
{
    // Members go in reverse order of declaration: the binding first, while row and definition are
    // still there. The row's memo references are released when the last record on it goes.
    delete record;
}

BOOL ClearRecord(tagWUXRECORD* record)
{
    if (!record)
        return FALSE;
    clearRowData(record->data(), *record->def);
    std::fill(record->changed.begin(), record->changed.end(), 1);
    return TRUE;
}

BOOL CopyRecord(tagWUXRECORD* target, const tagWUXRECORD* source)
{
    if (!target || !source || !sameLayout(*target->def, *source->def))
        return FALSE;
    copyRowData(target->data(), source->data(), *target->def);
    std::fill(target->changed.begin(), target->changed.end(), 1);
    return TRUE;
}

int CopyRecordFields(tagWUXRECORD* target, const tagWUXRECORD* source)
{
    if (!target || !source)
        return 0;
    int copied = 0;
    for (const auto& f : target->def->fields()) {
        Slot t, s;
        // An id can be a field of its own in target and an element of a vector in source; such a
        // pair is skipped, like one of differing type or count.
        if (!resolve(target, f.id, t) || !resolve(source, f.id, s) || s.f->id != f.id || !compatible(t, s))
            continue;
        std::vector<std::uint8_t> value(std::max(bufferSize(s), std::size_t(1)));
        getSlot(source, s, value.data());
        setSlot(target, t, value.data());
        ++copied;
    }
    return copied;
}

void* GetRecordData(tagWUXRECORD* record)
{
    return record ? record->data() : nullptr;
}

size_t GetRecordDataSize(const tagWUXRECORD* record)
{
    return record ? record->def->recordLength() : 0;
}

// target must already be a valid row of this definition, zeroed for a first use: whatever lies at
// its memo offsets is released as a reference. The texts copied gain a use, which _ClearRecData
// gives back.
BOOL _CopyRecData(void* target, const void* source, const tagWUXRECORD* record)
{
    if (!target || !source || !record)
        return FALSE;
    copyRowData(static_cast<std::uint8_t*>(target), static_cast<const std::uint8_t*>(source), *record->def);
    return TRUE;
}

BOOL _ClearRecData(void* data, const tagWUXRECORD* record)
{
    if (!data || !record)
        return FALSE;
    clearRowData(static_cast<std::uint8_t*>(data), *record->def);
    return TRUE;
}

// ------------------------------------------------------------------- fields

BOOL GetFieldValue(const tagWUXRECORD* record, WORD id, void* buffer)
{
    const FieldRef* r = findRef(record, id);
    if (!buffer || !r)
        return FALSE;
    getRef(record, *r, buffer);
    return TRUE;
}

BOOL SetFieldValue(tagWUXRECORD* record, WORD id, const void* buffer)
{
    // A null buffer empties the field; FieldValueSetNull and ClearField rest on that.
    const FieldRef* r = findRef(record, id);
    return r ? setRef(record, *r, buffer) : FALSE;
}

// A caller that sets one field in many records can look it up once this way. The slot holds bare
// pointers into the definition, so it must not outlive it.
qvx::FieldSlot qvx::FindFieldSlot(const tagWUXRECORD* record, WORD id)
{
    const FieldRef* r = findRef(record, id);
    return r ? FieldSlot{record->def.get(), r} : FieldSlot{};
}

BOOL qvx::SetFieldValue(tagWUXRECORD* record, const FieldSlot& slot, const void* buffer)
{
    // Definitions are compared by address: records sharing one accept the slot, while a record
    // with an equal layout from another parse does not.
    if (!record || !slot.ref || slot.layout != record->def.get())
        return FALSE;
    return setRef(record, *slot.ref, buffer);
}

BOOL GetVectorFieldValue(const tagWUXRECORD* record, WORD id, int index, void* buffer)
{
    FieldRef e;
    if (!buffer || !elementRef(record, id, index, e))
        return FALSE;
    getRef(record, e, buffer);
    return TRUE;
}

BOOL SetVectorFieldValue(tagWUXRECORD* record, WORD id, int index, const void* buffer)
{
    FieldRef e;
    return elementRef(record, id, index, e) ? setRef(record, e, buffer) : FALSE;
}

BOOL FieldValueIsNull(const tagWUXRECORD* record, WORD id)
{
    Slot s;
    // An id that no field holds counts as empty.
    return !resolve(record, id, s) || slotIsNull(record, s);
}

BOOL FieldValueSetNull(tagWUXRECORD* record, WORD id)
{
    return SetFieldValue(record, id, nullptr);
}

BOOL ClearField(tagWUXRECORD* record, WORD id)
{
    return SetFieldValue(record, id, nullptr);
}

int CompareFieldValue(const tagWUXRECORD* record, WORD id, const void* buffer)
{
    Slot s;
    // 2 means not comparable; callers must test for it before reading the result as an order.
    if (!buffer || !resolve(record, id, s))
        return 2;
    return compareSlot(record, s, buffer);
}

int CompareField(const tagWUXRECORD* a, WORD idA, const tagWUXRECORD* b, WORD idB)
{
    Slot sa, sb;
    if (!resolve(a, idA, sa) || !resolve(b, idB, sb) || !compatible(sa, sb))
        return 2;
    std::vector<std::uint8_t> value(std::max(bufferSize(sb), std::size_t(1)));
    getSlot(b, sb, value.data());
    return compareSlot(a, sa, value.data());
}

BOOL CopyField(tagWUXRECORD* target, WORD targetId, const tagWUXRECORD* source, WORD sourceId)
{
    Slot t, s;
    if (!resolve(target, targetId, t) || !resolve(source, sourceId, s) || !compatible(t, s))
        return FALSE;
    std::vector<std::uint8_t> value(std::max(bufferSize(s), std::size_t(1)));
    // Through a buffer, so source and target may be the same field: text pointers taken from the
    // source stay good until setMemo has stored its copy.
    getSlot(source, s, value.data());
    setSlot(target, t, value.data());
    return TRUE;
}

const FIELDDEF* FindField(const tagWUXRECORD* record, WORD id)
{
    return record ? record->def->field(id) : nullptr;
}

const char* GetFieldTitle(const tagWUXRECORD* record, WORD id)
{
    const auto* f = FindField(record, id);
    return f ? f->caption.c_str() : nullptr;
}

int GetFieldType(const tagWUXRECORD* record, WORD id)
{
    const auto* f = FindField(record, id);
    return f ? f->type : 0;
}

BOOL GetFieldSzValue(const tagWUXRECORD* record, const char* fieldName, void* buffer)
{
    int i = record && fieldName ? record->def->fieldIndexByName(fieldName) : -1;
    return i >= 0 && GetFieldValue(record, record->def->fields()[i].id, buffer);
}

BOOL SetFieldSzValue(tagWUXRECORD* record, const char* fieldName, const void* buffer)
{
    int i = record && fieldName ? record->def->fieldIndexByName(fieldName) : -1;
    return i >= 0 && SetFieldValue(record, record->def->fields()[i].id, buffer);
}

BOOL IncrementField(tagWUXRECORD* record, WORD id)
{
    Slot s;
    // An element of a vector, given by an id that names it alone, has count 1 and passes; a whole
    // vector of several does not.
    if (!resolve(record, id, s) || s.count != 1 || s.f->type == dict::ftMemo)
        return FALSE;
    std::vector<char> value(bufferSize(s));
    getSlot(record, s, value.data());
    BOOL ok = s.f->isText() ? IncrementString(value.data(), 1, value.size()) : ValueIncrement(value.data(), s.f->type);
    // The step is made on a copy and written back only on success, so a failed increment leaves
    // value and change flag as they were.
    if (ok)
        setSlot(record, s, value.data());
    return ok;
}

BOOL FieldSetProtected(tagWUXRECORD* record, WORD id, BOOL flag)
{
    Slot s;
    if (!resolve(record, id, s))
        return FALSE;
    record->protectedFlag[s.field] = flag ? 1 : 0;
    return TRUE;
}

BOOL FieldSetKeyProtected(tagWUXRECORD* record, WORD id, BOOL flag)
{
    Slot s;
    if (!resolve(record, id, s))
        return FALSE;
    record->keyProtected[s.field] = flag ? 1 : 0;
    return TRUE;
}

BOOL SetFieldFormat(tagWUXRECORD* record, WORD id, const char* mask)
{
    Slot s;
    if (!resolve(record, id, s))
        return FALSE;
    // Kept under the field's own id. An empty mask is stored and overrides the dictionary's; null
    // brings the dictionary's back.
    if (mask)
        record->formats[s.f->id] = mask;
    else
        record->formats.erase(s.f->id);
    return TRUE;
}

BOOL FieldIsChanged(const tagWUXRECORD* record, WORD id)
{
    return RecordFieldChanged(record, id) ? TRUE : FALSE;
}

namespace qvx {

std::string TextField(const tagWUXRECORD* record, WORD id)
{
    Slot s;
    if (!resolve(record, id, s)) return {};
    if (s.f->isText()) {
        const auto* at = reinterpret_cast<const char*>(record->data() + s.offset);
        return std::string(at, strnlen(at, s.f->size - 1u));
    }
    // The own id of a memo vector names all its elements, so with more than one the result is "",
    // as for numbers and dates.
    if (s.f->type != dict::ftMemo || s.count != 1) return {};
    const char* text = MemoText(memoRefAt(record->data() + s.offset));
    return text ? text : "";
}

LONG LongField(const tagWUXRECORD* record, WORD id)
{
    LONG value = 0;
    const FieldRef* r = findRef(record, id);
    // Narrower values fill the low bytes of the zeroed value, as the machine is little-endian: the
    // bytes 34 12 give 0x1234 = 4660, and FF FF gives 65535, not -1.
    if (r && r->plainBytes && r->plainBytes <= sizeof value)
        getRef(record, *r, &value);
    return value;
}

char CharField(const tagWUXRECORD* record, WORD id)
{
    char value = 0;
    const FieldRef* r = findRef(record, id);
    // A value wider than one byte gives 0 rather than its first byte.
    if (r && r->plainBytes == sizeof value)
        getRef(record, *r, &value);
    return value;
}

Currency MoneyField(const tagWUXRECORD* record, WORD id)
{
    tagCY value{};
    GetFieldValue(record, id, &value);
    return Currency(value);
}

void SetMoneyField(tagWUXRECORD* record, WORD id, const Currency& value) { SetFieldValue(record, id, &value.Cy()); }

void SetLongField(tagWUXRECORD* record, WORD id, LONG value) { SetFieldValue(record, id, &value); }

}  // namespace qvx
