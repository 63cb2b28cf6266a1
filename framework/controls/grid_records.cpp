// Records of the grid: the record buffer with its template, cell states,
// item data and row styles, values in and out of cells, the row operations
// and bound-record mode, in which the module's row callback supplies every
// row when it is edited, read or drawn.
//
// One record of the buffer: the user bytes (the field values at their grid
// offsets; left out in bound-record mode), the item data (32 bits), the
// extra-line count (8 bits, signed), the row style word (16 bits) and one
// state byte per field. The template follows the last record.
//
// Array fields (element count 2 or more, not text) keep their elements in
// the first record, element i at grid offset + size x i; record i shows
// element i. Every path (values, record copies, the cell control and the
// drawing) uses that one layout; a record at or beyond the element count
// has no element: its cell is empty and takes no value.
#include <algorithm>
#include <cstring>
#include <new>

#include "controls/format_table.h"
#include "controls/format_value.h"
#include "controls/grid.h"
#include "controls/grid_internal.h"
#include "utils/strings.h"
#include "utils/values.h"
#include "wux/record.h"
#include "wux/wux.h"

namespace qvx {

using namespace grid;

// For a memo this is the address of the text pointer, so that a control can put its own pointer
// there; for other types it is the raw bytes.
void* TableGrid::Scratch::value() { return isMemo ? static_cast<void*>(&memoPtr) : bytes.data(); }

// ---------------------------------------------------------------- buffer

BYTE* TableGrid::recordPtr(LONG record) { return records_.data() + static_cast<std::size_t>(record) * stride_; }

const BYTE* TableGrid::recordPtr(LONG record) const
{
    // There is no range check. Valid indexes run from 0 to recordCount_, the last being the
    // template, and the pointer becomes invalid as soon as records_ is resized or stride_ changes.
    return records_.data() + static_cast<std::size_t>(record) * stride_;
}

bool TableGrid::rowsAreRecords() const
{
    return (flags_ & TBL_TRANSPOSED) ? cols_.count() == 0 : rows_.count() == 0;
}

BYTE TableGrid::cellState(LONG record, int field) const
{
    // Index recordCount_ is allowed and reads the template. Anything outside gives 0, that is no
    // state bit set, so hasEnterStop and lineBreakAt can test bits directly.
    if (!hasBuffer_ || record < 0 || record > recordCount_ || field < 0 || field >= fieldCount_) return 0;
    return recordPtr(record)[tailOffset() + TAIL_STATES + static_cast<std::size_t>(field)];
}

WORD TableGrid::rowStyle(LONG record) const
{
    if (!hasBuffer_ || record < 0 || record > recordCount_) return 0;
    return readWord(recordPtr(record) + tailOffset() + TAIL_STYLE);
}

int TableGrid::extraLines(LONG record) const
{
    if (!hasBuffer_ || record < 0 || record > recordCount_) return 0;
    // The byte is read as signed, so 0xFF is -1; rowLines turns negative counts into no extra
    // lines.
    return static_cast<signed char>(recordPtr(record)[tailOffset() + TAIL_EXTRA]);
}

int TableGrid::maxElements() const
{
    // Starts at 1, so a grid without array fields still reports one element.
    DWORD n = 1;
    for (int i = 0; i < fieldCount_; ++i)
        if (isArray(fields_[static_cast<std::size_t>(i)].info)) n = std::max(n, fields_[static_cast<std::size_t>(i)].info.elements);
    return static_cast<int>(n);
}

BYTE* TableGrid::fieldStorage(LONG record, const Field& f, bool)
{
    if (isArray(f.info)) {
        // With grid offset 16 and element size 8, record 3 finds its element at byte 16 + 24 = 40
        // of the first record. Null means that the record has no element, and callers must check
        // for it before they read or write.
        if (record >= static_cast<LONG>(f.info.elements)) return nullptr;
        return recordPtr(0) + f.info.gridOffset + f.info.size * static_cast<std::size_t>(record);
    }
    return recordPtr(record) + f.info.gridOffset;
}

// Memo values of the grid's own records are references with a use count:
// the grid holds one for every reference it stores.
void TableGrid::retainMemos(BYTE* record, bool acquire)
{
    // Bound records hold no values in the grid's buffer, so there are no references to count here.
    if (bound()) return;
    for (int i = 0; i < fieldCount_; ++i) {
        const Field& f = fields_[static_cast<std::size_t>(i)];
        if (typeOf(f.info) != QVT_MEMO || f.info.size < 4) continue;
        // The elements of an array are stored once, in the first record. Counting them for other
        // records too would read foreign bytes and release references twice.
        const DWORD n = isArray(f.info) ? (record == recordPtr(0) ? f.info.elements : 0) : 1;
        for (DWORD e = 0; e < n; ++e) {
            BYTE* at = record + f.info.gridOffset + f.info.size * e;
            const DWORD ref = readDword(at);
            if (!ref) continue;
            if (acquire) {
                MemoAddRef(ref);
            } else {
                MemoRelease(ref);
                // The stored reference is cleared after its release, so a second pass over the
                // same record skips it.
                writeDword(at, 0);
            }
        }
    }
}

TableGrid::Scratch TableGrid::readScratch(const Field& f, const BYTE* stored) const
{
    Scratch s;
    // The buffer has room for at least 8 bytes plus one and is filled with zeros: a field of 4
    // bytes gets 9, one of 20 gets 21. The additional byte ends a text that fills its field
    // completely. Without stored data the value stays zero.
    s.bytes.assign(std::max<std::size_t>(f.info.size, 8) + 1, 0);
    if (stored) std::memcpy(s.bytes.data(), stored, f.info.size);
    if (typeOf(f.info) == QVT_MEMO) {
        s.memo = stored && f.info.size >= 4 ? MemoText(readDword(stored)) : "";
        s.memoPtr = s.memo.c_str();
        s.isMemo = true;
    }
    return s;
}

void TableGrid::writeScratch(const Field& f, BYTE* stored, const Scratch& s)
{
    if (!stored) return;
    if (typeOf(f.info) == QVT_MEMO) {
        if (f.info.size < 4) return;
        const DWORD old = readDword(stored);
        // The new text is acquired before the old reference is released, because the pointer may
        // refer to the old text.
        writeDword(stored, MemoAcquire(s.memoPtr ? s.memoPtr : ""));
        MemoRelease(old);
        return;
    }
    std::memcpy(stored, s.bytes.data(), f.info.size);
    // The last byte is forced to zero, so a text field of size 10 keeps at most 9 characters.
    if (typeOf(f.info) == QVT_TEXT && f.info.size > 0) stored[f.info.size - 1] = '\0';
}

void TableGrid::copyFieldIn(BYTE* gridRecord, const Field& f, const tagWUXRECORD* from)
{
    const std::size_t n = typeOf(f.info) == QVT_TEXT ? 1 : std::max<DWORD>(f.info.elements, 1);
    const std::size_t bytes = f.info.size * n;
    // A field that does not fit completely into the module's record is skipped without a report,
    // and the grid's value remains.
    if (!from || f.info.recordOffset + bytes > GetRecordDataSize(from)) return;
    const BYTE* src = static_cast<const BYTE*>(GetRecordData(const_cast<tagWUXRECORD*>(from))) + f.info.recordOffset;
    // Array fields go to the first record as a whole, whichever record was passed, as fieldStorage
    // expects.
    BYTE* dst = (isArray(f.info) ? recordPtr(0) : gridRecord) + f.info.gridOffset;
    if (typeOf(f.info) == QVT_MEMO && f.info.size >= 4) {
        for (std::size_t e = 0; e < n; ++e) {
            const DWORD old = readDword(dst + e * f.info.size);
            const DWORD ref = readDword(src + e * f.info.size);
            // Taking the new reference before releasing the old one matters when both are the
            // same: its use count then cannot drop to zero in between.
            MemoAddRef(ref);
            writeDword(dst + e * f.info.size, ref);
            MemoRelease(old);
        }
        return;
    }
    std::memcpy(dst, src, bytes);
}

void TableGrid::copyFieldOut(const BYTE* gridRecord, const Field& f, tagWUXRECORD* to)
{
    const std::size_t n = typeOf(f.info) == QVT_TEXT ? 1 : std::max<DWORD>(f.info.elements, 1);
    const std::size_t bytes = f.info.size * n;
    if (!to || f.info.recordOffset + bytes > GetRecordDataSize(to)) return;
    BYTE* dst = static_cast<BYTE*>(GetRecordData(to)) + f.info.recordOffset;
    // The mirror of copyFieldIn: arrays come whole from the first record, and the target record
    // gets its own memo references while those it held before are released.
    const BYTE* src = (isArray(f.info) ? recordPtr(0) : gridRecord) + f.info.gridOffset;
    if (typeOf(f.info) == QVT_MEMO && f.info.size >= 4) {
        for (std::size_t e = 0; e < n; ++e) {
            const DWORD old = readDword(dst + e * f.info.size);
            const DWORD ref = readDword(src + e * f.info.size);
            MemoAddRef(ref);
            writeDword(dst + e * f.info.size, ref);
            MemoRelease(old);
        }
        return;
    }
    std::memcpy(dst, src, bytes);
}

// --------------------------------------------------------------- binding

int TableGrid::initOnRecord(const TableInitInfo& info)
{
    // The old binding is wound up first: closing the control still needs the old fields and
    // orientation, and the memo references must be released before the buffer is overwritten.
    deactivate();
    if (hasBuffer_)
        for (LONG r = 0; r <= recordCount_; ++r) retainMemos(recordPtr(r), false);
    flags_ = info.orientation ? (flags_ | TBL_TRANSPOSED) : (flags_ & ~TBL_TRANSPOSED);
    curRow_ = curCol_ = -1;
    const int n = static_cast<int>(std::min<DWORD>(info.fieldCount, 0x7FFF));
    if (flags_ & TBL_TRANSPOSED)
        rows_.resize(n, defRowHeight_);
    else
        cols_.resize(n, defColWidth_);
    fields_.clear();
    // One entry more than there are fields, so that fields_[0] exists even with no fields;
    // setDefaultCellControl and cellControl use it then.
    fields_.resize(static_cast<std::size_t>(n) + 1);
    fieldCount_ = n;
    recordCount_ = (flags_ & TBL_TRANSPOSED) ? cols_.count() : rows_.count();
    userBytes_ = info.userBytes;
    // The fixed 7 bytes are item data (4), extra lines (1) and style word (2), followed by a state
    // byte per field. With 40 user bytes and 5 fields a record takes 52 bytes, or 12 in bound
    // mode.
    stride_ = (bound() ? 0 : userBytes_) + static_cast<std::size_t>(n) + 7;
    selCount_ = 0;
    selAnchor_ = selEnd_ = -1;
    editRow_ = displayRow_ = accessRow_ = -1;
    try {
        // Allocates one record beyond recordCount_ for the template. If memory runs out,
        // hasBuffer_ is false and the methods that test it refuse to work.
        records_.assign((static_cast<std::size_t>(recordCount_) + 1) * stride_, 0);
        hasBuffer_ = true;
    } catch (const std::bad_alloc&) {
        records_.clear();
        hasBuffer_ = false;
    }
    reSize(false);
    return hasBuffer_ ? 1 : 0;
}

int TableGrid::setHCtrl(int index, const TableFieldInfo& info, std::unique_ptr<GridCellControl> control)
{
    if (!hasBuffer_ || index < 0 || index >= fieldCount_) return 0;
    // The value must lie inside the grid's own record.
    const std::size_t n = (info.type & 0xFFFF) == QVT_TEXT ? 1 : std::max<DWORD>(info.elements, 1);
    // At offset 36 two elements of 4 bytes need 44 bytes, so a record of 40 refuses the field.
    // Bound grids skip the test, as their values are addressed by recordOffset in other buffers.
    if (!bound() && static_cast<std::size_t>(info.gridOffset) + info.size * n > userBytes_) return 0;
    Field& f = fields_[static_cast<std::size_t>(index)];
    f.control.reset();
    f.info = info;
    if (f.info.elements == 0) f.info.elements = 1;
    if (control)
        f.control = std::move(control);
    else if (info.control)
        f.control = std::make_unique<GridWindowCell>(info.control);
    // Must follow the assignment of the control, since the states are derived from its class,
    // style and format.
    setDefaultStates(index);
    return 1;
}

bool TableGrid::replaceCellControl(int field, HWND control)
{
    const int index = fieldIndex(field);
    if (index < 0 || !control) return false;
    // A control that is open on this field has to be closed before it is replaced. If it refuses
    // to close, the old control remains in use.
    if (editing() && currentField() == index && !deactivate()) return false;
    Field& f = fields_[static_cast<std::size_t>(index)];
    f.control = std::make_unique<GridWindowCell>(control);
    f.info.control = control;
    markAllDirty();
    return true;
}

void TableGrid::setDefaultStates(int index)
{
    const GridCellControl* c = fields_[static_cast<std::size_t>(index)].control.get();
    BYTE state = 5;
    if (c) {
        const int cls = c->classCode();
        if (c->style() & WS_DISABLED) {
            state = 4;
        } else if (cls == 7 || cls == 8) {
            state = 4;
            FormatAccess fmt(c->format());
            if (cls == 7 && fmt && (fmt->style & (0x0800 | FS_BACKCOLOR)))
                state = fmt->backColor != colors.face ? 36 : 6;
        } else if (cls == 5) {
            state = (c->style() & ES_READONLY) ? 4 : 5;
        }
    }
    // The loop includes the template at recordCount_. It sets the whole state byte, so states
    // given earlier for this field are lost and setCellState has to be called after this.
    for (LONG r = 0; r <= recordCount_; ++r)
        recordPtr(r)[tailOffset() + TAIL_STATES + static_cast<std::size_t>(index)] = state;
}

void TableGrid::setDefaultCellControl(std::unique_ptr<GridCellControl> control)
{
    // The default control is accepted only while the grid has no fields. Otherwise the control
    // passed in is destroyed on return, because the parameter owns it.
    if (fieldCount_ == 0 && control) fields_[0].control = std::move(control);
}

int TableGrid::fieldIndex(int field) const
{
    // Numbers from TABLE_FIELD_ID_BASE up are field ids and are searched for, the first match
    // winning; smaller ones are plain indexes. Both give -1 when there is no such field.
    if (field >= TABLE_FIELD_ID_BASE) {
        for (int i = 0; i < fieldCount_; ++i)
            if (fields_[static_cast<std::size_t>(i)].info.fieldId == static_cast<DWORD>(field)) return i;
        return -1;
    }
    return field >= 0 && field < fieldCount_ ? field : -1;
}

bool TableGrid::fieldInfo(int index, TableFieldInfo& out) const
{
    if (index < 0 || index >= fieldCount_) return false;
    out = fields_[static_cast<std::size_t>(index)].info;
    return true;
}

GridCellControl* TableGrid::cellControl(int field) const
{
    if (fieldCount_ == 0 && field == 0) return fields_[0].control.get();
    const int i = fieldIndex(field);
    return i < 0 ? nullptr : fields_[static_cast<std::size_t>(i)].control.get();
}

// ----------------------------------------------------------- cell states

int TableGrid::setCellState(BYTE state, WORD low, WORD high)
{
    const bool transposed = flags_ & TBL_TRANSPOSED;
    // The two words follow the screen, so in a transposed grid the field is in the low word and
    // the record in the high one.
    const int field = fieldIndex(transposed ? low : high);
    const LONG record = transposed ? high : low;
    if (field < 0) return 0;
    if (!hasBuffer_) return 1;
    // The record equal to recordCount_ passes the test: it sets the state in the template.
    if (record > recordCount_) return 0;
    BYTE* tail = recordPtr(record) + tailOffset();
    BYTE& cell = tail[TAIL_STATES + static_cast<std::size_t>(field)];
    const BYTE old = cell;
    cell = state;
    // Only a change of the break bit alters the line count. Setting it twice counts once: the
    // first call takes extra from 0 to 1, so the row has two lines, and the second finds no
    // difference. Otherwise rowLines would no longer match the breaks that cellGeometry finds.
    if (!transposed && ((old ^ state) & TCS_LINEBREAK)) {
        auto& extra = reinterpret_cast<signed char&>(tail[TAIL_EXTRA]);
        if (state & TCS_LINEBREAK) {
            ++extra;
            flags_ |= TBL_VARHEIGHT;
        } else if (extra > 0) {
            --extra;
        }
        reSize(false);
        markAllDirty();
    }
    if (old != state) {
        if (transposed)
            markDirty(static_cast<int>(record), static_cast<int>(record), field, field);
        else
            markDirty(field, field, static_cast<int>(record), static_cast<int>(record));
    }
    return 1;
}

bool TableGrid::hasEnterStop() const
{
    for (LONG r = 0; r < recordCount_; ++r)
        for (int f = 0; f < fieldCount_; ++f)
            if (cellState(r, f) & TCS_ENTERSTOP) return true;
    return false;
}

// ------------------------------------------------------ item data, style

int TableGrid::setItemData(LONG record, DWORD data)
{
    if (!hasBuffer_ || record < 0 || record >= recordCount_) return 0;
    writeDword(recordPtr(record) + tailOffset() + TAIL_ITEMDATA, data);
    return 1;
}

bool TableGrid::getItemData(LONG record, DWORD& data) const
{
    if (!hasBuffer_ || record < 0 || record >= recordCount_) return false;
    data = readDword(recordPtr(record) + tailOffset() + TAIL_ITEMDATA);
    return true;
}

LONG TableGrid::findItemData(LONG start, DWORD data) const
{
    if (start < 0 || start >= recordCount_) return -1;
    for (LONG k = 0; k < recordCount_; ++k) {
        // The search begins at start itself and wraps around: with five records and start 3 the
        // order is 3, 4, 0, 1, 2.
        const LONG r = (start + k) % recordCount_;
        DWORD d = 0;
        if (getItemData(r, d) && d == data) return r;
    }
    return -1;
}

int TableGrid::setRowStyle(LONG record, WORD bits, bool set, bool redraw)
{
    if (!hasBuffer_ || record < 0 || record >= recordCount_) return 0;
    BYTE* at = recordPtr(record) + tailOffset() + TAIL_STYLE;
    const WORD old = readWord(at);
    // TRS_SELECTED is masked out both when setting and when clearing, so a caller cannot change
    // the selection by way of the row style.
    const WORD now = set ? static_cast<WORD>(old | (bits & ~TRS_SELECTED))
                         : static_cast<WORD>(old & ~(bits & ~TRS_SELECTED));
    writeWord(at, now);
    if (now != old && redraw) {
        if (flags_ & TBL_TRANSPOSED)
            markDirty(static_cast<int>(record), static_cast<int>(record), 0, -1);
        else
            markDirty(0, -1, static_cast<int>(record), static_cast<int>(record));
    }
    return 1;
}

// ----------------------------------------------------------- the callback

bool TableGrid::raise(int event, LONG record, DWORD* itemData)
{
    if (!proc_) return false;
    tagTBLEVENTPARAMS p;
    p.grid = window_;
    p.record = record;
    p.rec = boundRecord_;
    p.itemData = itemData ? *itemData : 0;
    const int ok = proc_(event, &p, user_);
    // The callback may change the item data, and the new value is handed back even when it
    // refuses. Callers in bound mode store it only after success.
    if (itemData) *itemData = p.itemData;
    return ok != 0;
}

// Reads a record through the callback into one of the three buffers.
bool TableGrid::loadBound(LONG record, std::vector<BYTE>& buffer, LONG& held, int event)
{
    DWORD data = 0;
    getItemData(record, data);
    // A refusal returns before the buffer or held is touched, so the record loaded earlier stays
    // valid.
    if (!raise(event, record, &data)) return false;
    setItemData(record, data);
    _CopyRecData(buffer.data(), GetRecordData(boundRecord_), boundRecord_);
    held = record;
    return true;
}

// Stores the record held in the edit buffer (event 1 for the current record,
// 6 for another) and releases the buffer. True when nothing was held or the
// callback stored it; a refusal keeps the buffer.
bool TableGrid::storeHeld(int event)
{
    if (!bound() || editRow_ < 0) return true;
    const LONG row = editRow_;
    _CopyRecData(GetRecordData(boundRecord_), editBuffer_.data(), boundRecord_);
    DWORD data = 0;
    getItemData(row, data);
    if (!raise(event, row, &data)) return false;
    setItemData(row, data);
    // The display buffer may still contain the row as it was before the edit, so it is marked as
    // empty and has to be loaded again.
    if (displayRow_ == row) displayRow_ = -1;
    editRow_ = -1;
    return true;
}

void TableGrid::releaseBuffers()
{
    for (auto* b : {&editBuffer_, &displayBuffer_, &accessBuffer_}) {
        // The offsets in boundMemos_ apply to all three buffers. The size test skips buffers that
        // were already emptied, which makes a repeated call harmless.
        for (std::uint16_t at : boundMemos_)
            if (at + 4u <= b->size()) MemoRelease(readDword(b->data() + at));
        b->clear();
    }
    editRow_ = displayRow_ = accessRow_ = -1;
}

int TableGrid::onEvent(TBLEVENTPROC proc, tagWUXRECORD* record, LPARAM user)
{
    if (proc && !record) return 0;
    // Binding needs an upright grid whose rows are records, with the buffer already created by
    // initOnRecord.
    if ((flags_ & TBL_TRANSPOSED) || rows_.count() > 0 || !hasBuffer_) return 0;
    // Replacing keeps the buffers: the new record must be of the same size.
    if (proc && proc_ && GetRecordDataSize(record) != GetRecordDataSize(boundRecord_)) return 0;
    // An edit of the current record is handed to the old callback before it is replaced or
    // removed. If it refuses, the old binding stays in force.
    if (proc_ && editRow_ >= 0 && editRow_ == currentRecord() && !storeHeld(TE_STORE_CURRENT)) return 0;
    if (!proc) {
        if (!proc_) return 1;
        if (!resetContent()) {
            // The callback goes regardless: without it nobody can give the rows.
            deactivate();
            recordCount_ = 0;
            // Erases everything except the last stride_ bytes, which are the template; with
            // recordCount_ at 0 it is then the record at index 0.
            records_.erase(records_.begin(), records_.end() - static_cast<std::ptrdiff_t>(stride_));
            curRow_ = curCol_ = -1;
        }
        releaseBuffers();
        // The event is raised while proc_ is still set, because raise does nothing without a
        // callback.
        raise(TE_DETACHED, -1, nullptr);
        proc_ = nullptr;
        boundRecord_ = nullptr;
        user_ = 0;
        // Back to records with room for the values: the template keeps its
        // item data, extra lines, style word and states.
        std::vector<BYTE> tmpl(records_.end() - static_cast<std::ptrdiff_t>(stride_), records_.end());
        stride_ += userBytes_;
        // Only the template is left, now with zeroed user bytes in front. With 40 user bytes and a
        // tail of 12 the stride becomes 52 and the saved tail goes to offset 40.
        records_.assign(stride_, 0);
        std::memcpy(records_.data() + userBytes_, tmpl.data(), tmpl.size());
        reSize(false);
        return 1;
    }
    if (!proc_) {
        const std::size_t size = GetRecordDataSize(record);
        try {
            // The buffers are allocated before anything in the grid changes, so that a lack of
            // memory leaves it unbound with its values intact.
            editBuffer_.assign(size, 0);
            displayBuffer_.assign(size, 0);
            accessBuffer_.assign(size, 0);
        } catch (const std::bad_alloc&) {
            editBuffer_.clear(), displayBuffer_.clear(), accessBuffer_.clear();
            return 0;
        }
        // The values now live in the module's records: compact every record
        // (the template too) to its item data, style and states.
        for (LONG r = 0; r <= recordCount_; ++r) retainMemos(recordPtr(r), false);
        const std::size_t tail = stride_ - userBytes_;
        // Moves the tails in ascending order, each to a lower address, so none is overwritten
        // before it has been moved. With stride 52 and tail 12 the tail of record 1 goes from
        // offset 92 to 12. stride_ may change only afterwards, since recordPtr still needs the old
        // one.
        for (LONG r = 0; r <= recordCount_; ++r)
            std::memmove(records_.data() + static_cast<std::size_t>(r) * tail, recordPtr(r) + userBytes_, tail);
        records_.resize((static_cast<std::size_t>(recordCount_) + 1) * tail);
        stride_ = tail;
    }
    proc_ = proc;
    boundRecord_ = record;
    user_ = user;
    boundMemos_ = RecordGetDef(record)->memoOffsets();
    editRow_ = displayRow_ = accessRow_ = -1;
    const LONG current = currentRecord();
    if (current >= 0 && current < recordCount_) {
        DWORD data = 0;
        getItemData(current, data);
        // A refusal here does not undo the binding: editRow_ stays at -1 and the record is
        // requested again when a value is needed.
        if (raise(TE_LOAD_EDIT, current, &data)) {
            _CopyRecData(editBuffer_.data(), GetRecordData(boundRecord_), boundRecord_);
            editRow_ = current;
            setItemData(current, data);
        }
    }
    markAllDirty();
    return 1;
}

int TableGrid::flush()
{
    // The control's value must reach the edit buffer before the buffer is handed over. Unlike
    // storeHeld, this keeps the record in the edit buffer, so editing can go on.
    saveActive(true);
    if (bound() && currentRecord() >= 0 && editRow_ == currentRecord()) {
        _CopyRecData(GetRecordData(boundRecord_), editBuffer_.data(), boundRecord_);
        DWORD data = 0;
        getItemData(editRow_, data);
        if (!raise(TE_STORE_CURRENT, editRow_, &data)) return 0;
        setItemData(editRow_, data);
    }
    return 1;
}

// ---------------------------------------------------- the active value

void TableGrid::moveActiveValue(bool load, bool commit, bool force)
{
    if (curRow_ < 0 || curCol_ < 0 || !hasBuffer_) return;
    const int field = currentField();
    const LONG record = currentRecord();
    if (field < 0 || field >= fieldCount_ || record < 0 || record >= recordCount_) return;
    Field& f = fields_[static_cast<std::size_t>(field)];
    GridCellControl* c = f.control.get();
    BYTE* stored = nullptr;
    if (bound()) {
        if (editRow_ != record) {
            // When saving, a buffer that holds another record means there is nothing to save. When
            // loading, the record held so far is stored first, and a refusal leaves it in the
            // buffer.
            if (!load) return;
            if (editRow_ >= 0 && !storeHeld(TE_STORE)) return;
            if (!loadBound(record, editBuffer_, editRow_, TE_LOAD_EDIT)) {
                // Nothing to show: the control must not keep another record's value.
                if (c) c->clear();
                return;
            }
        }
        if (f.info.recordOffset + f.info.size > editBuffer_.size()) return;
        stored = editBuffer_.data() + f.info.recordOffset;
    } else {
        stored = fieldStorage(record, f, !load);
    }
    Scratch s = readScratch(f, stored);
    if (!load) {
        // Without an open control there is no new value to fetch unless the caller forces it; the
        // cell is merely repainted.
        if (!editing() && !force) {
            markDirty(curCol_, curCol_, curRow_, curRow_);
            return;
        }
        if (!c) return;
        if (commit) c->commit();
        // Must come after commit, so that the amount remembered is the one the user has finished
        // entering.
        rememberAmount(curRow_, curCol_, f);
    }
    if (!c) return;
    if (load) {
        if (stored)
            c->putValue(typeOf(f.info), s.value());
        else
            c->clear();
        return;
    }
    if (!stored) return;
    if (!c->getValue(typeOf(f.info), s.value(), f.info.size)) return;
    // The control may have replaced the pointer with one to its own text. Copying it into the
    // scratch keeps it valid until writeScratch has acquired it.
    if (typeOf(f.info) == QVT_MEMO) s.memo = s.memoPtr ? s.memoPtr : "", s.memoPtr = s.memo.c_str();
    writeScratch(f, stored, s);
    if (displayRow_ == record) displayRow_ = -1;
    markDirty(curCol_, curCol_, curRow_, curRow_);
}

void TableGrid::rememberAmount(int row, int col, const Field& f)
{
    if (typeOf(f.info) != QVT_CURRENCY || !f.control) return;
    Currency amount;
    if (!f.control->getValue(QVT_CURRENCYREC, &amount, sizeof amount)) return;
    LONG first = -1, second = -1;
    if (currencyPair && currencyPair(first, second) && first >= 0 && second >= 0 && first != second)
        amount.DoConvert(first, second);
    // The key holds the row in the upper 16 bits and the column in the lower: row 2, column 3
    // gives 131075. The amount is converted beforehand if currencyPair names two different
    // currencies.
    amounts_[static_cast<DWORD>(row) << 16 | static_cast<DWORD>(col & 0xFFFF)] = amount;
}

// ------------------------------------------------------------ values

int TableGrid::setValue(const TableValueBlock& block) { return transfer(block, true); }

int TableGrid::getValue(const TableValueBlock& block) { return transfer(block, false); }

int TableGrid::transfer(const TableValueBlock& block, bool set)
{
    if (std::memcmp(block.tag, "VSGT", 4) != 0) return 0;
    const int field = fieldIndex(block.field);
    const LONG record = block.record;
    if (field < 0 || fieldCount_ == 0 || recordCount_ == 0 || !hasBuffer_) return 0;
    if (record < 0 || record >= recordCount_) return 0;
    // Reading from the current record first saves the open control, so the caller gets what the
    // user sees and not the older stored value.
    if (!set && record == currentRecord()) saveActive(true);
    Field& f = fields_[static_cast<std::size_t>(field)];
    std::vector<BYTE>* buffer = nullptr;
    BYTE* stored = nullptr;
    if (bound()) {
        if (record == editRow_) {
            buffer = &editBuffer_;
        } else if (record == currentRecord()) {
            if (editRow_ >= 0 && !storeHeld(TE_STORE)) return 0;
            if (!loadBound(record, editBuffer_, editRow_, TE_LOAD)) return 0;
            buffer = &editBuffer_;
        } else {
            // Other records go through the access buffer, so the edit in progress is not
            // disturbed.
            if (!loadBound(record, accessBuffer_, accessRow_, TE_LOAD)) return 0;
            buffer = &accessBuffer_;
        }
        if (f.info.recordOffset + f.info.size > buffer->size()) return 0;
        stored = buffer->data() + f.info.recordOffset;
    } else {
        stored = fieldStorage(record, f, set);
        if (!stored) return 0;
    }
    Scratch s = readScratch(f, stored);
    const int type = typeOf(f.info);
    if (!set) return getFromScratch(f, s, stored, block);

    int result = 0;
    if (!block.value) {
        // A null value clears the cell: the control is emptied and asked for its value, so the
        // control decides what empty means for this type.
        if (GridCellControl* c = f.control.get()) {
            c->clear();
            c->getValue(type, s.value(), f.info.size);
        }
        result = 1;
    } else if (block.type == type) {
        if (type == QVT_TEXT)
            copyText(s.bytes.data(), f.info.size, static_cast<const char*>(block.value));
        else if (type == QVT_MEMO)
            s.memoPtr = *static_cast<const char* const*>(block.value);
        else
            std::memcpy(s.bytes.data(), block.value, f.info.size);
        result = 1;
    } else {
        // Through the text form: the given value as text, read as the field's type.
        std::vector<char> text(1025, '\0');
        if (block.type == QVT_TEXT)
            copyText(text.data(), text.size(), static_cast<const char*>(block.value));
        else if (!ValueToStr(block.type, block.value, text.data(), text.size()))
            return 0;
        // For a text field the size is passed as the limit, for other types 0. A text that cannot
        // be read as the field's type gives 0 and leaves the stored value as it was.
        result = StrToValue(text.data(), type, s.bytes.data(), 0, type == QVT_TEXT ? f.info.size : 0);
    }
    if (!result) return 0;
    if (type == QVT_MEMO) s.memo = s.memoPtr ? s.memoPtr : "", s.memoPtr = s.memo.c_str();
    writeScratch(f, stored, s);
    if (displayRow_ == record) displayRow_ = -1;
    // A change to the current record stays in the edit buffer until flush or storeHeld hands it
    // over. Another record has no such later step and is stored at once.
    if (bound() && record != currentRecord()) {
        _CopyRecData(GetRecordData(boundRecord_), buffer->data(), boundRecord_);
        DWORD data = 0;
        getItemData(record, data);
        if (!raise(TE_STORE, record, &data)) return 0;
        setItemData(record, data);
    }
    // An open control on this record or field is filled again, since it might show the old value;
    // an array element set from another record is stored beside it.
    if ((record == currentRecord() || field == currentField()) && editing()) loadActive();
    // Repaints as many records as the array has elements: record 0 with 4 elements covers 0 to 3.
    // A field that is not an array covers its own record.
    const int last = static_cast<int>(record) + static_cast<int>(isArray(f.info) ? f.info.elements : 1) - 1;
    const bool whole = cellState(record, field) & TCS_WHOLEROW;
    if (flags_ & TBL_TRANSPOSED)
        markDirty(static_cast<int>(record), last, whole ? 0 : field, whole ? -1 : field);
    else
        markDirty(whole ? 0 : field, whole ? -1 : field, static_cast<int>(record), last);
    return 1;
}

int TableGrid::getFromScratch(const Field& f, Scratch& s, const BYTE* stored, const TableValueBlock& block)
{
    const int type = typeOf(f.info);
    if (!block.value) return 0;
    if (block.type == type) {
        if (type == QVT_TEXT) {
            // The length is limited to the field size in case no zero byte is stored. The caller's
            // buffer must hold up to the field size plus one byte.
            const std::size_t n = strnlen(reinterpret_cast<const char*>(s.bytes.data()), f.info.size);
            std::memcpy(block.value, s.bytes.data(), n);
            static_cast<char*>(block.value)[n] = '\0';
        } else if (type == QVT_MEMO) {
            // The text stays valid while the grid holds its reference.
            *static_cast<const char**>(block.value) = MemoText(readDword(stored));
        } else {
            std::memcpy(block.value, s.bytes.data(), f.info.size);
        }
        return 1;
    }
    if (block.type == QVT_TEXT) {
        // The display text, as the cell control would show it: at most 30
        // bytes, so that it fits the 31 bytes the callers provide.
        copyText(block.value, 31, displayText(f, type, s.value(), 30));
        return 1;
    }
    // Two different types are converted by way of text, and the buffer follows the field size for
    // text so that long values are not cut. If either step fails, the result is 0.
    std::vector<char> text(type == QVT_TEXT ? f.info.size + 1 : 129, '\0');
    if (!ValueToStr(type, s.value(), text.data(), text.size())) return 0;
    return StrToValue(text.data(), block.type, block.value, 0);
}

}  // namespace qvx
