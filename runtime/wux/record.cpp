/*
 * Turns a dictionary definition into the look-ups behind records, keeps the process's memo texts,
 * and reads and changes the state a record holds beside its values. Creation runs in a fixed
 * order: the definition is checked, the id table built, then the keys, and the result is handed
 * out as const. A row stores memos as bare 32-bit references, so code that overwrites or drops one
 * has to release it; the row's destructor does so for the offsets gathered in memoSlots. One mutex
 * guards the memo store, while the rows themselves carry no lock.
 */
#include "wux/record.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>

namespace qvx {

// ------------------------------------------------------------- definitions

namespace {

// What element k of field f (position `index`) addresses by its id: element
// 0, the field's own id, stands for the whole field.
FieldRef refOf(const dict::FieldDef& f, int index, int k)
{
    // A vector of three 8-byte amounts at offset 20: k = 0 gives count 3, offset 20 and 24 plain
    // bytes; k = 2 gives count 1, offset 36 and 8 plain bytes.
    FieldRef r;
    r.field = index;
    r.type = f.type;
    r.size = f.isText() ? f.size : dict::ElementSize(f.type);
    r.first = static_cast<std::uint16_t>(k);
    r.count = k == 0 ? f.idSpan() : 1;
    r.offset = static_cast<std::uint16_t>(f.offset + k * r.size);
    if (!f.isText() && f.type != dict::ftMemo)
        r.plainBytes = static_cast<std::uint16_t>(r.size * r.count);
    return r;
}
}  // namespace

std::shared_ptr<const RecordDef> RecordDef::Create(std::string name, HINSTANCE library, dict::Definition def,
                                                   std::string* error)
{
    if (auto err = dict::Validate(def); !err.empty()) {
        if (error)
            *error = name + ": " + err;
        return nullptr;
    }
    // The constructor is private, so make_shared could not call it; hence the plain new.
    std::shared_ptr<RecordDef> rd(new RecordDef);
    rd->name_ = std::move(name);
    rd->library_ = library;
    rd->def_ = std::move(def);
    // From here on messages use name_, as the parameter has been moved from. The id reported may
    // be 0, so the test is for >= 0.
    if (const int id = rd->buildRefs(); id >= 0) {
        if (error)
            *error = rd->name_ + ": two fields hold the id " + std::to_string(id);
        return nullptr;
    }
    rd->buildKeys();
    return rd;
}

// The look-up by id, the memo offsets and the stamped fields; the id two
// fields hold, -1 when every id is held once.
int RecordDef::buildRefs()
{
    const auto& fields = def_.fields;
    for (int i = 0; i < static_cast<int>(fields.size()); ++i) {
        const auto& f = fields[i];
        for (int k = 0; k < f.idSpan(); ++k) {
            const auto id = static_cast<std::uint16_t>(f.id + k);
            std::uint16_t& block = blockOf_[id / kRefBlock];
            if (block == 0) {
                // Block 0 is there from the start and stays empty, so 0 in blockOf_ means no block
                // yet. If the first field has id 300, it falls in group 300 / 128 = 2: that gets
                // block 1, refs_ grows to 256 entries and the id lands at 128 + 44 = 172.
                block = static_cast<std::uint16_t>(refs_.size() / kRefBlock);
                refs_.resize(refs_.size() + kRefBlock);
            }
            // Taken only after the resize, which may move the table and would leave an earlier
            // reference dangling.
            FieldRef& slot = refs_[std::size_t{block} * kRefBlock + id % kRefBlock];
            if (slot.field >= 0)
                return id;
            slot = refOf(f, i, k);
        }
        if (f.type == dict::ftMemo)
            for (int k = 0; k < f.count; ++k)
                memoOffsets_.push_back(static_cast<std::uint16_t>(f.offset + 4 * k));
        // A vector of dates is left out: the stamp writes one tagKDATE at the field's offset.
        if (f.lastChange && f.type == dict::ftDate && f.count == 1)
            lastChangeFields_.push_back(i);
    }
    return -1;
}

std::uint16_t RecordDef::tableNumber() const
{
    // A first field id of 770 gives table 770 / 128 = 6.
    return def_.fields.empty() ? 0 : static_cast<std::uint16_t>(def_.fields.front().id / dict::kFieldsPerTable);
}

const dict::FieldDef* RecordDef::field(std::uint16_t id, int* element) const
{
    int i = fieldIndex(id, element);
    return i < 0 ? nullptr : &def_.fields[i];
}

int RecordDef::fieldIndexByName(std::string_view name) const
{
    for (std::size_t i = 0; i < def_.fields.size(); ++i)
        if (def_.fields[i].name == name)
            return static_cast<int>(i);
    return -1;
}

const RecordKey* RecordDef::key(std::uint16_t id) const
{
    for (const auto& k : keys_)
        if (k.id == id)
            return &k;
    return nullptr;
}

void RecordDef::buildKeys()
{
    const auto& fields = def_.fields;
    for (int i = 0; i < static_cast<int>(fields.size()); ++i) {
        const auto& f = fields[i];
        if (!f.isKey())
            continue;
        RecordKey k{f.id, f.keyNumber, f.name, {}, f.keyFlags};
        k.segments.push_back({i, f.offset, f.size, f.type, f.keyFlags});
        keys_.push_back(std::move(k));
    }
    for (const auto& e : def_.indexes) {
        RecordKey k{e.keyId, e.keyNumber, e.name, {}, 0};
        for (const auto& s : e.segments) {
            // The first unused segment ends the list; what follows it is not read.
            if (s.unused())
                break;
            // A segment is tied to a field only if it starts at the field's offset with the same
            // type. One starting inside a field keeps its offset and length but gets field -1, so
            // check the index before using it.
            auto f = std::find_if(fields.begin(), fields.end(), [&](const dict::FieldDef& d) {
                return d.offset == s.offset && d.type == s.type;
            });
            int index = f == fields.end() ? -1 : static_cast<int>(f - fields.begin());
            k.segments.push_back({index, s.offset, s.length, s.type, s.flags});
        }
        keys_.push_back(std::move(k));
    }
    // Stable, so keys of equal number stay in the order built: key fields first, then index
    // entries.
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const RecordKey& a, const RecordKey& b) { return a.number < b.number; });
}

// -------------------------------------------------------------- memo texts

namespace {

struct MemoStore {
    std::mutex mutex;
    std::map<std::uint32_t, std::pair<std::string, std::uint32_t>> texts;  // ref -> text, uses
    std::uint32_t last = 0;
};

MemoStore& memos()
{
    static MemoStore store;
    return store;
}

}  // namespace

// Each call with a text makes a new entry with one use, even if the same text is already stored;
// the caller owns that use and gives it back with MemoRelease.
std::uint32_t MemoAcquire(std::string_view text)
{
    if (text.empty())
        return 0;
    auto& m = memos();
    std::lock_guard lock(m.mutex);
    // After the counter wraps, 0 and numbers still in use are passed over, so no two live texts
    // share a number.
    do
        ++m.last;
    while (m.last == 0 || m.texts.count(m.last));
    m.texts.emplace(m.last, std::make_pair(std::string(text), 1u));
    return m.last;
}

void MemoAddRef(std::uint32_t ref)
{
    if (ref == 0)
        return;
    auto& m = memos();
    std::lock_guard lock(m.mutex);
    if (auto it = m.texts.find(ref); it != m.texts.end())
        ++it->second.second;
}

void MemoRelease(std::uint32_t ref)
{
    if (ref == 0)
        return;
    auto& m = memos();
    std::lock_guard lock(m.mutex);
    if (auto it = m.texts.find(ref); it != m.texts.end() && --it->second.second == 0)
        m.texts.erase(it);
}

const char* MemoText(std::uint32_t ref)
{
    if (ref == 0)
        return "";  // the empty text, the most common: no lock taken
    auto& m = memos();
    std::lock_guard lock(m.mutex);
    auto it = m.texts.find(ref);
    // The pointer outlives the lock because map nodes stay put while other entries come and go.
    return it == m.texts.end() ? "" : it->second.first.c_str();
}

std::size_t MemoCount()
{
    auto& m = memos();
    std::lock_guard lock(m.mutex);
    return m.texts.size();
}

RecordRow::~RecordRow()
{
    // Several records on one row may list the same slot more than once. Without the sort and
    // unique, its reference would be released twice and could take away a use held elsewhere.
    std::sort(memoSlots.begin(), memoSlots.end());
    memoSlots.erase(std::unique(memoSlots.begin(), memoSlots.end()), memoSlots.end());
    for (auto at : memoSlots) {
        std::uint32_t ref;
        std::memcpy(&ref, bytes.data() + at, 4);
        MemoRelease(ref);
    }
}

// --------------------------------------------------------- record helpers

const RecordDef* RecordGetDef(const tagWUXRECORD* rec)
{
    return rec ? rec->def.get() : nullptr;
}

std::span<std::uint8_t> RecordRowBytes(tagWUXRECORD* rec)
{
    return rec ? std::span(rec->data(), rec->def->recordLength()) : std::span<std::uint8_t>();
}

std::span<const std::uint8_t> RecordRowBytes(const tagWUXRECORD* rec)
{
    return rec ? std::span(rec->data(), rec->def->recordLength()) : std::span<const std::uint8_t>();
}

namespace {

std::uint32_t memoRef(const std::uint8_t* at)
{
    std::uint32_t ref;
    std::memcpy(&ref, at, 4);
    return ref;
}

bool validMemoIndex(const tagWUXRECORD* rec, int index, int element)
{
    return rec && index >= 0 && index < static_cast<int>(rec->def->fields().size()) &&
           rec->def->fields()[index].type == dict::ftMemo && element >= 0 &&
           element < static_cast<int>(rec->def->fields()[index].count);
}

// Each element of a memo vector is a four-byte reference.
std::size_t memoOffset(const tagWUXRECORD* rec, int index, int element)
{
    return rec->def->fields()[index].offset + static_cast<std::size_t>(element) * 4;
}

}  // namespace

const char* RecordMemoText(const tagWUXRECORD* rec, int index, int element)
{
    if (!validMemoIndex(rec, index, element)) return "";
    return MemoText(memoRef(rec->data() + memoOffset(rec, index, element)));
}

bool RecordSetMemoText(tagWUXRECORD* rec, int index, std::string_view text, int element)
{
    if (!validMemoIndex(rec, index, element)) return false;
    std::uint8_t* at = rec->data() + memoOffset(rec, index, element);
    // Acquire before release: the text passed may point into the very memo being replaced, which
    // the release could free.
    std::uint32_t fresh = MemoAcquire(text);
    MemoRelease(memoRef(at));
    std::memcpy(at, &fresh, 4);
    // The flag is set on this record; another record sharing the row keeps its own flags.
    rec->changed[index] = 1;
    return true;
}

void RecordMarkLoaded(tagWUXRECORD* rec)
{
    if (rec)
        std::fill(rec->changed.begin(), rec->changed.end(), 0);
}

bool RecordFieldChanged(const tagWUXRECORD* rec, std::uint16_t id)
{
    int i = rec ? rec->def->fieldIndex(id) : -1;
    return i >= 0 && rec->changed[i] != 0;
}

bool RecordChanged(const tagWUXRECORD* rec)
{
    return rec && std::any_of(rec->changed.begin(), rec->changed.end(), [](std::uint8_t c) { return c != 0; });
}

void RecordStampLastChange(tagWUXRECORD* rec, const tagKDATE& today)
{
    if (!rec)
        return;
    const auto& fields = rec->def->fields();
    for (int i : rec->def->lastChangeFields()) {
        std::memcpy(rec->data() + fields[i].offset, &today, sizeof today);
        rec->changed[i] = 1;
    }
}

bool RecordFieldProtected(const tagWUXRECORD* rec, std::uint16_t id)
{
    // An element's id leads to its field's flag, as flags are kept per field, not per element.
    int i = rec ? rec->def->fieldIndex(id) : -1;
    return i >= 0 && rec->protectedFlag[i] != 0;
}

bool RecordFieldKeyProtected(const tagWUXRECORD* rec, std::uint16_t id)
{
    int i = rec ? rec->def->fieldIndex(id) : -1;
    return i >= 0 && rec->keyProtected[i] != 0;
}

const std::string& RecordFieldFormat(const tagWUXRECORD* rec, std::uint16_t id)
{
    static const std::string none;
    const auto* f = rec ? rec->def->field(id) : nullptr;
    if (!f)
        return none;
    // Most records never get a mask of their own: no look-up for them.
    if (rec->formats.empty()) return f->mask;
    auto it = rec->formats.find(f->id);
    // Masks are stored under the field's own id, so f->id is used and not the id passed, which may
    // be an element's.
    return it != rec->formats.end() ? it->second : f->mask;
}

}  // namespace qvx
