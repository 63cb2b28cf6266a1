#pragma once
// Records of the run time, seen from C++: the parsed definition a record was
// created from and its row buffer. The database layer reads from here how
// to create a table (name, fields with type, size and offset, keys with
// their segments) and moves rows in and out through the raw row and the memo
// texts. Module code uses the calls of wux/wux.h instead.
//
// Row layout: the offsets and sizes of the definition; numbers little-endian
// as the machine keeps them, money as tagCY, dates as tagKDATE, texts as
// zero-terminated UTF-8 of at most size - 1 bytes, memos as a 32-bit
// reference into the process's memo texts (0: no text).
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "res/dictionary.h"
#include "utils/date.h"
#include "win/types.h"

namespace qvx {

// One key of a table: a field that is a key by itself (id = the field id)
// or an index entry (id = 0x8400 + n), with its segments in order.
struct RecordKey {
    std::uint16_t id = 0;
    std::uint16_t number = 0;
    std::string name;  // field name or index name
    struct Segment {
        int field = -1;  // position in the field list, -1 when no field starts there
        std::uint16_t offset = 0;
        std::uint16_t length = 0;
        std::uint16_t type = 0;
        std::uint16_t flags = 0;
    };
    std::vector<Segment> segments;
    std::uint16_t flags = 0;  // key flags of a key field
};

// What a field id addresses in the row: a field whole (its own id, every
// element of a vector) or one element of a vector (the element's id).
// Worked out once per definition, so that reading or writing a value by id
// is one table look-up.
struct FieldRef {
    std::int32_t field = -1;   // position in the field list; -1: no field holds the id
    std::uint16_t offset = 0;  // of the first element addressed, in the row
    std::uint16_t first = 0;   // first element addressed
    std::uint16_t count = 0;   // elements addressed (a text counts as one)
    std::uint16_t size = 0;    // bytes of one element (of a text: the field's size)
    // Bytes of a plain value (number, amount, date, character, ...): size x
    // count; 0 for a text or memo, whose values need converting.
    std::uint16_t plainBytes = 0;
    std::uint16_t type = 0;
};

// A definition as the run time uses it; shared by all records made from it
// and never changed after creation.
class RecordDef {
public:
    // Checks the definition (dict::Validate) and builds the look-ups; null
    // with a message when it is unsound.
    static std::shared_ptr<const RecordDef> Create(std::string name, HINSTANCE library, dict::Definition def,
                                                   std::string* error = nullptr);

    // The name the record was created by, with its mark ("*sFKonst",
    // "$Waehrung", "TDLGMONAT", "6000").
    const std::string& name() const { return name_; }
    // The table name without the mark, as the database names the table.
    std::string_view tableName() const { return dict::TableNameWithoutMark(name_); }
    // '*' company database, '$' the library's own, 0 global database or a
    // record of the library.
    char mark() const { return dict::TableMark(name_); }
    // The library whose dictionary holds the definition (may be null).
    HINSTANCE library() const { return library_; }
    const dict::Definition& definition() const { return def_; }
    std::uint16_t kind() const { return def_.kind; }
    std::uint16_t recordLength() const { return def_.recordLength; }
    // Table number of the first field (field id / 128); 0 without fields.
    std::uint16_t tableNumber() const;

    const std::vector<dict::FieldDef>& fields() const { return def_.fields; }
    // What the id addresses (a field's own id or the id of one element of a
    // vector); null when no field holds it.
    const FieldRef* ref(std::uint16_t id) const
    {
        // Inline: records look fields up for every value read or written.
        const FieldRef& r = refs_[std::size_t{blockOf_[id / kRefBlock]} * kRefBlock + id % kRefBlock];
        return r.field >= 0 ? &r : nullptr;
    }
    // The field holding id (a field's own id or, for a vector, the id of one
    // of its elements); element gets the element index. -1 when none.
    int fieldIndex(std::uint16_t id, int* element = nullptr) const
    {
        const FieldRef* r = ref(id);
        if (!r)
            return -1;
        if (element)
            *element = r->first;
        return r->field;
    }
    const dict::FieldDef* field(std::uint16_t id, int* element = nullptr) const;
    // By name, exact; -1 when none.
    int fieldIndexByName(std::string_view name) const;
    // Keys in key-number order.
    const std::vector<RecordKey>& keys() const { return keys_; }
    const RecordKey* key(std::uint16_t id) const;
    // Offsets of the memo fields (for the memo references of a row).
    const std::vector<std::uint16_t>& memoOffsets() const { return memoOffsets_; }
    // Positions of the date fields stamped on every store.
    const std::vector<int>& lastChangeFields() const { return lastChangeFields_; }

private:
    RecordDef() = default;
    int buildRefs();
    void buildKeys();

    std::string name_;
    HINSTANCE library_ = nullptr;
    dict::Definition def_;
    // id -> what it addresses, in two steps: the ids in blocks of 128 (the
    // fields of one table), the blocks holding a field in refs_, the others
    // all on block 0, which holds no field. Few blocks a definition, and no
    // search for any id.
    static constexpr std::size_t kRefBlock = 128;
    std::array<std::uint16_t, 0x10000 / kRefBlock> blockOf_{};
    std::vector<FieldRef> refs_ = std::vector<FieldRef>(kRefBlock);
    std::vector<RecordKey> keys_;
    std::vector<std::uint16_t> memoOffsets_;
    std::vector<int> lastChangeFields_;
};

// The row of one or more records: records made by CreateUnionRecord share
// the row of the record they were made on.
class RecordRow {
public:
    explicit RecordRow(std::size_t size) : bytes(size, 0) {}
    ~RecordRow();
    RecordRow(const RecordRow&) = delete;
    RecordRow& operator=(const RecordRow&) = delete;

    std::vector<std::uint8_t> bytes;
    // Offsets of memo references anywhere in the row (of every record on it),
    // released when the row goes.
    std::vector<std::size_t> memoSlots;
};

// What the database layer keeps on a record it opened; destroyed with the
// record (DestroyRecord), which thereby closes it.
class RecordBinding {
public:
    virtual ~RecordBinding() = default;
};

// Memo texts of the process: immutable UTF-8 texts behind 32-bit
// references with use counts. References are never reused, so a stale one
// reads as the empty text.
std::uint32_t MemoAcquire(std::string_view text);  // 0 for the empty text
void MemoAddRef(std::uint32_t ref);
void MemoRelease(std::uint32_t ref);
// The text of a reference; "" for 0 or an unknown reference. The pointer
// stays valid while the reference is held.
const char* MemoText(std::uint32_t ref);
// Number of live memo texts (for tests of the use counts).
std::size_t MemoCount();

}  // namespace qvx

// A record of the run time: a row buffer of one definition, the main window
// and library it belongs to, and the state kept beside the values.
struct tagWUXRECORD {
    std::shared_ptr<const qvx::RecordDef> def;
    std::shared_ptr<qvx::RecordRow> row;
    std::size_t base = 0;  // where this record's row starts in row->bytes
    HWND mainWindow = nullptr;
    HINSTANCE instance = nullptr;  // the library passed at creation
    std::vector<std::uint8_t> changed;       // per field: set or cleared since loading
    std::vector<std::uint8_t> protectedFlag;  // per field: read-only in dialogs
    std::vector<std::uint8_t> keyProtected;   // per field: key not editable
    std::unordered_map<std::uint16_t, std::string> formats;  // display masks set per field id
    std::unique_ptr<qvx::RecordBinding> binding;

    std::uint8_t* data() { return row->bytes.data() + base; }
    const std::uint8_t* data() const { return row->bytes.data() + base; }
};
using WUXRECORD = tagWUXRECORD;

namespace qvx {

// The definition of a record (null for a null record).
const RecordDef* RecordGetDef(const tagWUXRECORD* rec);
// The raw row of the definition's record length.
std::span<std::uint8_t> RecordRowBytes(tagWUXRECORD* rec);
std::span<const std::uint8_t> RecordRowBytes(const tagWUXRECORD* rec);

// The memo text of field `index` (position in the field list), element
// `element` of a memo vector; "" when empty.
const char* RecordMemoText(const tagWUXRECORD* rec, int index, int element = 0);
// Sets the memo text of field `index` (element `element`); false for a field
// that is no memo or an element outside the vector.
bool RecordSetMemoText(tagWUXRECORD* rec, int index, std::string_view text, int element = 0);

// A row was loaded from the database: no field counts as changed.
void RecordMarkLoaded(tagWUXRECORD* rec);
// Nonzero when the field was set, cleared or copied since the row was
// loaded (or the record created).
bool RecordFieldChanged(const tagWUXRECORD* rec, std::uint16_t id);
bool RecordChanged(const tagWUXRECORD* rec);
// Stamps the fields marked "last change" in the dictionary with the date,
// as every store does.
void RecordStampLastChange(tagWUXRECORD* rec, const tagKDATE& today);

// The record's protection and display-mask state for the dialog engine.
bool RecordFieldProtected(const tagWUXRECORD* rec, std::uint16_t id);
bool RecordFieldKeyProtected(const tagWUXRECORD* rec, std::uint16_t id);
// The display mask set by SetFieldFormat, else the dictionary's.
const std::string& RecordFieldFormat(const tagWUXRECORD* rec, std::uint16_t id);

}  // namespace qvx
