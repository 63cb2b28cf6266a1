// Row operations of the grid (insert, set, read, delete, remove all) and the
// display text of a value by the field's cell control.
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

namespace {

// The list index a value stands for in a combo or list box.
LONG listIndexOf(int type, const void* value)
{
    // No value gives index 0, the same result as a type that has no case below.
    if (!value) return 0;
    switch (type) {
    case QVT_CHAR:
    case QVT_BYTE:
        // The byte is read as signed, so 0xFF gives -1, which displayText shows as empty text in a
        // combo whose values are list values.
        return *static_cast<const signed char*>(value);
    case QVT_LONG:
    case QVT_BOOL:
    case QVT_CHOICE:
    case QVT_LISTVALUE: {
        std::int32_t v;
        std::memcpy(&v, value, sizeof v);
        return v;
    }
    case QVT_SHORT: {
        std::int16_t v;
        std::memcpy(&v, value, sizeof v);
        return v;
    }
    case QVT_OPTIONSET: {
        DWORD bits;
        std::memcpy(&bits, value, sizeof bits);
        // The result is the 1-based position of the highest set bit: bits 0b0110 set highest to 2,
        // then to 3, and return 3. With no bit set it stays 0.
        LONG highest = 0;
        for (LONG b = 1; bits; ++b, bits >>= 1)
            if (bits & 1) highest = b;
        return highest;
    }
    default:
        return 0;
    }
}


}  // namespace

using namespace grid;

// The control's class code picks the way to the text, and the value type picks the branch within
// it. Without a control or a value the text is empty, as it is for a class code with no case here.
std::string TableGrid::displayText(const Field& f, int type, const void* value, std::size_t maxBytes)
{
    GridCellControl* c = f.control.get();
    if (!c || !value) return {};
    std::string text;
    const int cls = c->classCode();
    char buffer[128] = {};
    switch (cls) {
    case 5:
    case 28: {
        if (type == QVT_TEXT) {
            text = static_cast<const char*>(value);
        } else if (type == QVT_MEMO) {
            // A memo value is a pointer to the text pointer, and that inner pointer may be null. A
            // text value above is the characters themselves.
            const char* memo = *static_cast<const char* const*>(value);
            text = memo ? memo : "";
        } else {
            // The result tells only where the text came from: the text counts.
            FormatSetString(c->format(), type, value, buffer, sizeof buffer);
            text = buffer;
        }
        // Each line break character becomes one blank, so the text stays on one line; a CR LF pair
        // leaves two blanks.
        std::replace(text.begin(), text.end(), '\n', ' ');
        std::replace(text.begin(), text.end(), '\r', ' ');
        FormatAccess fmt(c->format());
        if (fmt && (fmt->style & FS_PASSWORD)) {
            std::string stars;
            // UTF-8 continuation bytes (10xxxxxx) are skipped, so there is one star per character:
            // a two-byte umlaut gives one star, not two.
            for (unsigned char ch : text)
                if ((ch & 0xC0) != 0x80) stars += '*';
            text = stars;
        }
        break;
    }
    case 7:
        if (type == QVT_MEMO) break;
        FormatSetString(c->format(), type, value, buffer, sizeof buffer);
        text = buffer;
        break;
    case 9:
    case 10: {
        const LONG index = listIndexOf(type, value);
        // Without CTL_CBS_VALUEITEMS the number is an index into the control's entries. With it,
        // the value itself is shown, except -1, which leaves the text empty. A text value is shown
        // as it stands in both cases.
        if (type != QVT_TEXT && !(c->style() & CTL_CBS_VALUEITEMS)) {
            c->entryText(index, text);
        } else if (!((c->style() & CTL_CBS_VALUEITEMS) && index == -1 && type != QVT_TEXT)) {
            if (type == QVT_TEXT)
                text = static_cast<const char*>(value);
            else if (ValueToStr(type, value, buffer, sizeof buffer))
                text = buffer;
        }
        // "K100 - Kunde": an entry of a code, a blank, a dash and a name
        // shows only the code.
        const std::size_t blank = text.find(' ');
        // Just the first blank is looked at: "K100 - Kunde" has it at 4 with the dash at 5 and
        // becomes "K100", while "New York - X" has 'Y' after it and stays whole.
        if (blank != std::string::npos && blank + 1 < text.size() && text[blank + 1] == '-') text.resize(blank);
        break;
    }
    case 11:
    case 12:
        c->entryText(listIndexOf(type, value), text);
        break;
    default:
        break;
    }
    // The cut comes last, so that the masking and the shortening to a code work on the whole text.
    text.resize(utf8Cut(text, maxBytes).size());
    return text;
}

// ------------------------------------------------------------- inserting

int TableGrid::insertRecord(LONG index, tagWUXRECORD* record)
{
    if (!hasBuffer_ || !rowsAreRecords()) return 0;
    // A negative index appends.
    if (index < 0) index = recordCount_;
    // The limit keeps index + 1 and the counts below from overflowing.
    if (index > 0x7FFFFFF) return 0;
    DWORD data = 0;
    // The callback is asked before anything changes, so a refusal leaves the records as they were.
    // The item data it returns goes into the new record further down.
    if (bound() && !raise(TE_INSERT, index, &data)) return 0;
    const LONG oldCount = recordCount_;
    // With 3 records, index 5 gives newCount 6, so three records are added at 3; index 1 gives
    // newCount 4, so one is added at 1.
    const LONG newCount = std::max(oldCount + 1, index + 1);
    // The template record lies directly behind the last record, so records_ holds one stride more
    // than recordCount_ says.
    const std::size_t tmpl = static_cast<std::size_t>(oldCount) * stride_;
    // New records (the gap up to the index and the new one) are copies of
    // the template, put in before the old record at the index (or the template).
    const LONG added = newCount - oldCount;
    const LONG at = std::min(index, oldCount);
    try {
        // The copies are built in a vector of their own because the insert may move the storage
        // the template is read from.
        std::vector<BYTE> copies(static_cast<std::size_t>(added) * stride_);
        for (LONG k = 0; k < added; ++k)
            std::memcpy(copies.data() + static_cast<std::size_t>(k) * stride_, records_.data() + tmpl, stride_);
        records_.insert(records_.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(at) * stride_),
                        copies.begin(), copies.end());
    } catch (const std::bad_alloc&) {
        return 0;
    }
    recordCount_ = newCount;
    // The byte copies carry the template's memo pointers, so each new record has to retain them;
    // deleting or clearing a record calls retainMemos with false in turn.
    for (LONG r = at; r < at + added; ++r) retainMemos(recordPtr(r), true);
    writeDword(recordPtr(index) + tailOffset() + TAIL_ITEMDATA, data);
    if (index < oldCount) adjustAfterInsert(index);
    reSize(false);
    if (flags_ & TBL_TRANSPOSED)
        markDirty(static_cast<int>(index), -1, 0, -1);
    else
        markDirty(0, -1, static_cast<int>(index), -1);
    // The index now lies below recordCount_, so setRecord fills the record and does not come back
    // here.
    return setRecord(index, record);
}

// Called when one record was put in before existing ones: a mark at or behind the index moves up
// by one, so current record 4 becomes 5 after an insert at 2. Marks of -1 stay, as the index is
// not negative. accessRow_ is dropped instead of moved.
void TableGrid::adjustAfterInsert(LONG index)
{
    int& current = (flags_ & TBL_TRANSPOSED) ? curCol_ : curRow_;
    if (current >= index) ++current;
    if (editRow_ >= index) ++editRow_;
    if (displayRow_ >= index) ++displayRow_;
    if (accessRow_ >= index) accessRow_ = -1;
    if (selAnchor_ >= index) ++selAnchor_;
    if (selEnd_ >= index) ++selEnd_;
}

// --------------------------------------------------------------- setting

int TableGrid::setRecord(LONG index, tagWUXRECORD* record)
{
    if (!hasBuffer_ || index < 0) return 0;
    // An index at or past the end becomes an insert, which fills the gap and then calls setRecord
    // again for an existing record.
    if (index >= recordCount_) return insertRecord(index, record);
    if (bound()) {
        // In a bound grid the values of the current record go into the edit buffer; those of
        // another record go through boundRecord_ to the callback at once.
        const bool current = index == currentRecord();
        if (record && !current) {
            _CopyRecData(GetRecordData(boundRecord_), GetRecordData(record), boundRecord_);
            DWORD data = 0;
            getItemData(index, data);
            if (!raise(TE_STORE, index, &data)) return 0;
            // The callback may have changed the item data, so it is written back.
            setItemData(index, data);
        } else if (!record) {
            _ClearRecData(GetRecordData(boundRecord_), boundRecord_);
        }
        if (current) {
            if (record)
                _CopyRecData(editBuffer_.data(), GetRecordData(record), boundRecord_);
            else
                _ClearRecData(editBuffer_.data(), boundRecord_);
            editRow_ = index;
        }
    } else {
        BYTE* target = recordPtr(index);
        if (!record) {
            // The memos must be released before the memset wipes their pointers.
            retainMemos(target, false);
            std::memset(target, 0, userBytes_);
        } else {
            for (int i = 0; i < fieldCount_; ++i) copyFieldIn(target, fields_[static_cast<std::size_t>(i)], record);
        }
    }
    // The display buffer may hold the old values; -1 forces a new load at the next drawing.
    displayRow_ = -1;
    // An array field spreads its elements over the following records, so these are drawn too:
    // index 2 with 3 elements marks 2 to 4.
    const int last = static_cast<int>(index) + maxElements() - 1;
    if (flags_ & TBL_TRANSPOSED)
        markDirty(static_cast<int>(index), last, 0, -1);
    else
        markDirty(0, -1, static_cast<int>(index), last);
    // An open cell control still shows the old value and is loaded again.
    if (index == currentRecord() && editing()) loadActive();
    return 1;
}

// --------------------------------------------------------------- reading

LONG TableGrid::readRecord(LONG index, tagWUXRECORD* record)
{
    // Success returns the index, failure -1. With a null record the call just tests whether the
    // index exists.
    if (!hasBuffer_ || index < 0 || index >= recordCount_) return -1;
    if (!record) return index;
    // Input still in the active cell control has to reach the record before it is copied out.
    if (index == currentRecord()) saveActive(true);
    if (!bound()) {
        for (int i = 0; i < fieldCount_; ++i) copyFieldOut(recordPtr(index), fields_[static_cast<std::size_t>(i)], record);
        return index;
    }
    // The data is copied as a block, so both records must have the same data size.
    if (GetRecordDataSize(record) != GetRecordDataSize(boundRecord_)) return -1;
    // Another record is loaded through boundRecord_, which leaves the edit buffer and its unsaved
    // changes alone.
    if (index != curRow_) {
        if (!raise(TE_LOAD, index, nullptr)) return -1;
        _CopyRecData(GetRecordData(record), GetRecordData(boundRecord_), record);
        return index;
    }
    if (editRow_ != index) {
        // The record held in the edit buffer is stored before the load overwrites it; if that
        // fails, the buffer keeps it and the read fails.
        if (editRow_ >= 0 && !storeHeld(TE_STORE)) return -1;
        if (!loadBound(index, editBuffer_, editRow_, TE_LOAD)) return -1;
    }
    _CopyRecData(GetRecordData(record), editBuffer_.data(), record);
    return index;
}

// -------------------------------------------------------------- deleting

void TableGrid::selectionAfterDelete(LONG index)
{
    // Must run while the record still exists, since its style is read and recordCount_ still
    // counts it. A range end on the deleted record steps toward the other end: with anchor 1 and
    // end 3, deleting 1 moves the anchor to 2, and deleteRecord then lowers both to 1 and 2.
    if (!(rowStyle(index) & TRS_SELECTED)) return;
    --selCount_;
    const LONG last = recordCount_ - 2;  // the last index once the record is gone
    auto toward = [](LONG mark, LONG other) { return mark < other ? mark + 1 : mark > other ? mark - 1 : mark; };
    if (selAnchor_ == index) {
        selAnchor_ = toward(selAnchor_, selEnd_);
        if (selAnchor_ > last) selAnchor_ = last;
    } else if (selEnd_ == index) {
        selEnd_ = toward(selEnd_, selAnchor_);
        if (selEnd_ > last) selEnd_ = last;
    }
}

int TableGrid::deleteRecord(LONG index)
{
    if (!rowsAreRecords() || !hasBuffer_ || index < 0 || index >= recordCount_) return 0;
    // Remembered here because deactivate ends the editing; it is taken up again after a refusal or
    // after the delete.
    const bool wasEditing = editing();
    if (index == currentRecord()) saveActive(true);
    deactivate();
    if (bound()) {
        DWORD data = 0;
        getItemData(index, data);
        if (!raise(TE_DELETE, index, &data)) {
            if (wasEditing) activate(curRow_, curCol_);
            return 0;
        }
        // The edit buffer keeps a record other than the deleted one (its
        // changes are stored when it is left); the display buffer is read again.
        if (editRow_ == index) {
            // With the buffer cleared and editRow_ at -1, the deleted record is not stored later
            // on.
            _ClearRecData(editBuffer_.data(), boundRecord_);
            editRow_ = -1;
        } else if (editRow_ > index) {
            --editRow_;
        }
        displayRow_ = accessRow_ = -1;
    }
    selectionAfterDelete(index);
    if (selAnchor_ > index) --selAnchor_;
    if (selEnd_ > index) --selEnd_;
    retainMemos(recordPtr(index), false);
    const auto from = records_.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(index) * stride_);
    // The template behind the last record moves down with the rest and so stays directly behind
    // it.
    records_.erase(from, from + static_cast<std::ptrdiff_t>(stride_));
    // Tooltip amounts of the moved records' cells no longer fit them.
    for (auto it = amounts_.begin(); it != amounts_.end();) {
        // The key holds the row in the high and the column in the low 16 bits: 0x00050002 belongs
        // to record 5, or to record 2 when transposed. Amounts of records before the deleted one
        // stay.
        const int screenRecord = (flags_ & TBL_TRANSPOSED) ? static_cast<int>(it->first & 0xFFFF)
                                                           : static_cast<int>(it->first >> 16);
        it = screenRecord >= index ? amounts_.erase(it) : std::next(it);
    }
    --recordCount_;
    int& current = (flags_ & TBL_TRANSPOSED) ? curCol_ : curRow_;
    // A current record behind the deleted one keeps its content under the lower number (5 becomes
    // 4 after deleting 2). If it was itself deleted, the one before it becomes current, or the new
    // first one after deleting 0.
    if (current >= index) {
        --current;
        if (current < 0 && recordCount_ > 0) current = 0;
        if (recordCount_ == 0) curRow_ = curCol_ = -1;
    }
    reSize(false);
    // After deleting the last of 4 records, index 3 is gone and drawing starts at 2; in an empty
    // grid it starts at 0.
    const int first = static_cast<int>(std::min(index, std::max<LONG>(recordCount_ - 1, 0)));
    if (flags_ & TBL_TRANSPOSED)
        markDirty(first, -1, 0, -1);
    else
        markDirty(0, -1, first, -1);
    if (curRow_ >= 0 && curCol_ >= 0) {
        // If the deleted record was the last selected one, the current record is selected in its
        // place.
        if ((flags_ & TBL_MULTISEL) && selCount_ == 0 && recordCount_ > 0) setSel(currentRecord(), true);
        if (wasEditing) activate(curRow_, curCol_);
    }
    return 1;
}

// ---------------------------------------------------------- removing all

int TableGrid::resetContent()
{
    amounts_.clear();
    if (recordCount_ == 0) return 1;
    deactivate();
    if (bound()) {
        // A refusal keeps the records, but the tooltip amounts are gone and the cell control is
        // closed by then.
        if (!raise(TE_DELETE_ALL, -1, nullptr)) return 0;
        if (editRow_ >= 0) _ClearRecData(editBuffer_.data(), boundRecord_);
        editRow_ = displayRow_ = accessRow_ = -1;
    }
    if (!rowsAreRecords()) {
        // Fixed rows stay; array fields live in the first record.
        retainMemos(recordPtr(0), false);
        std::memset(recordPtr(0), 0, bound() ? 0 : userBytes_);
    } else {
        for (LONG r = 0; r < recordCount_; ++r) retainMemos(recordPtr(r), false);
        // Exactly recordCount_ strides are erased, so the template stays as the first one, where
        // the next insertRecord looks for it.
        records_.erase(records_.begin(), records_.begin() + static_cast<std::ptrdiff_t>(
                                                               static_cast<std::size_t>(recordCount_) * stride_));
        records_.shrink_to_fit();
        recordCount_ = 0;
        selCount_ = 0;
        selAnchor_ = selEnd_ = -1;
    }
    curRow_ = curCol_ = -1;
    reSize(false);
    markAllDirty();
    return 1;
}

// ------------------------------------------------------- display source

const BYTE* TableGrid::displaySource(LONG record, const Field& f)
{
    // The result points into the grid's storage or into a buffer that the next load reuses, so it
    // has to be used before another record is asked for.
    if (!bound()) return record < recordCount_ ? fieldStorage(record, f, false) : nullptr;
    const std::vector<BYTE>* buffer = &displayBuffer_;
    // The edit buffer comes first because it may hold changes the callback has not stored yet.
    if (record == editRow_) {
        buffer = &editBuffer_;
    } else if (record != displayRow_) {
        ++displayReads_;
        if (!loadBound(record, displayBuffer_, displayRow_, TE_LOAD_DISPLAY)) {
            // After a failed load the buffer counts as holding no record, so the next call tries
            // again.
            displayRow_ = -1;
            return nullptr;
        }
    }
    // A field that reaches past the end of the buffer gives no source, and cellText then returns
    // empty text.
    if (f.info.recordOffset + f.info.size > buffer->size()) return nullptr;
    return buffer->data() + f.info.recordOffset;
}

std::string TableGrid::cellText(LONG record, int field, std::size_t maxBytes)
{
    // The number may be a field id or an index; fieldIndex turns it into the position in fields_,
    // negative if there is none.
    const int i = fieldIndex(field);
    if (i < 0 || !hasBuffer_ || record < 0 || record >= recordCount_) return {};
    const Field& f = fields_[static_cast<std::size_t>(i)];
    const BYTE* stored = displaySource(record, f);
    if (!stored) return {};
    Scratch s = readScratch(f, stored);
    return displayText(f, typeOf(f.info), s.value(), maxBytes);
}

}  // namespace qvx
