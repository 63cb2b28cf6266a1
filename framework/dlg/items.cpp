// Values of dialog items: the transfer between typed values and the items
// by class (text under the display mask, button states, list choices), the
// record fields bound to items, display masks and the item windows' answers.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "controls/control.h"
#include "controls/control_messages.h"
#include "controls/edit_text.h"
#include "controls/format_mask.h"
#include "controls/format_table.h"
#include "controls/grid_api.h"
#include "dlg/model.h"
#include "rtf/rtftext.h"
#include "utils/strings.h"
#include "utils/values.h"
#include "win/window.h"
#include "wux/wux.h"

namespace qvx {
namespace {

// Numeric value of a buffer by type; false for the types that are no
// whole numbers of 1, 2 or 4 bytes.
bool readNumber(int type, const void* v, LONG& out)
{
    // The one-byte types are read unsigned and the two-byte type signed: a byte 0xFF gives 255, a
    // short 0xFFFF gives -1. For a type outside the list, out is left as it was, so callers must
    // test the result before using it.
    switch (type) {
    case QVT_CHAR: case QVT_BYTE: out = *static_cast<const std::uint8_t*>(v); return true;
    case QVT_SHORT: out = *static_cast<const std::int16_t*>(v); return true;
    case QVT_LONG: case QVT_LFDNR: case QVT_ULONG: case QVT_BOOL:
    case QVT_CHOICE: case QVT_LISTVALUE: out = *static_cast<const std::int32_t*>(v); return true;
    default: return false;
    }
}

// Takes the same types as readNumber, so a number put by one type can be got back by it. Narrow
// types keep the low bits: 300 written as a byte becomes 44, and -1 becomes 255.
bool writeNumber(int type, void* v, LONG value)
{
    switch (type) {
    case QVT_CHAR: case QVT_BYTE: *static_cast<std::uint8_t*>(v) = static_cast<std::uint8_t>(value); return true;
    case QVT_SHORT: *static_cast<std::int16_t*>(v) = static_cast<std::int16_t>(value); return true;
    case QVT_LONG: case QVT_LFDNR: case QVT_ULONG: case QVT_BOOL:
    case QVT_CHOICE: case QVT_LISTVALUE: *static_cast<std::int32_t*>(v) = value; return true;
    default: return false;
    }
}

// A size of 0 stands for the engine's usual text buffer.
bool writeText(const std::string& text, void* out, std::size_t size)
{
    return copyWholeText(out, size ? size : DLG_TEXT_SIZE, text);
}

// When several entries carry the same data, the first one wins. The -1 for no match goes straight
// on to SelectEntry, where it stands for no selection.
int entryWithData(const DlgItem& item, LONG data)
{
    for (std::size_t i = 0; i < item.entries.size(); ++i)
        if (item.entries[i].data == data) return static_cast<int>(i);
    return -1;
}

// The entry may be longer than the text, and case does not count: "ber" picks "Berlin" if it
// stands before "Bern" in the list.
int entryBeginningWith(const DlgItem& item, const std::string& text)
{
    for (std::size_t i = 0; i < item.entries.size(); ++i)
        if (startsWithNoCase(item.entries[i].text, text)) return static_cast<int>(i);
    return -1;
}

// ----------------------------------------------------------------- text

bool textSet(DlgItem& item, int type, const void* value)
{
    // The conversion works on a copy, so a value that cannot be converted leaves the shown text as
    // it is.
    std::string text = item.text;
    bool ok;
    // A memo value is the address of a char pointer, not the text itself. A null pointer there is
    // shown as an empty text, and rich text loses its formatting because this item shows plain
    // text.
    if (type == QVT_MEMO) {
        const char* memo = *static_cast<const char* const*>(value);
        text = rtfToPlain(memo ? memo : "");
        ok = true;
    } else {
        ok = editTextFromValue(item.format, type, value, text) != 0;
    }
    // The converted text goes through the same normalising as typed text, so an edit shows one
    // form whoever filled it. If normalising refuses the text, the converted one is shown
    // unchanged.
    if (ok && item.cls == CC_EDIT && item.format) {
        FormatAccess f(item.format);
        EditState s{text, 0, 0};
        if (f && editNormalise(*f.get(), s)) text = s.text;
    }
    // A text put by the program does not count as the user's edit.
    item.modified = false;
    if (ok) SetItemText(item, text);
    return ok;
}

bool textGet(DlgItem& item, int type, void* out, std::size_t size)
{
    if (type == QVT_MEMO) return item.modified;  // a plain view of the memo is not written back
    if (type == QVT_TEXT) return writeText(item.text, out, size);
    // The text is read back under the mask that textSet wrote it with, so a change of item.format
    // between the two changes how the same characters are understood.
    return editValueFromText(item.format, item.text, type, out, size) != 0;
}

// ----------------------------------------------------------------- buttons

bool buttonSet(DlgItem& item, int type, const void* value)
{
    LONG v = 0;
    // These two types address the whole group, counted from this item. An option set of 5 (bits 0
    // and 2) checks the first and third buttons and clears the others. A choice of 2 checks the
    // third alone, and a choice outside the group, such as -1, checks none.
    if (type == QVT_OPTIONSET || type == QVT_CHOICE) {
        v = *static_cast<const LONG*>(value);
        const auto group = RadioGroup(item);
        // The value has 32 bits, so buttons past the 32nd keep their state.
        for (std::size_t k = 0; k < group.size() && k < 32; ++k) {
            const bool on = type == QVT_OPTIONSET ? ((static_cast<DWORD>(v) >> k) & 1) : (static_cast<LONG>(k) == v);
            group[k]->check = on ? 1 : 0;
            NotifyItem(*group[k]);
        }
        return true;
    }
    // The order of the tests matters: readNumber fills v as the last one, after the types a single
    // button refuses have been ruled out.
    if (type == QVT_CHAR || type == QVT_BYTE || type == QVT_CHOICE || type == QVT_LISTVALUE || !readNumber(type, value, v))
        return false;
    // Switching a radio button on first clears its group, this item included, and the assignment
    // below then sets it again. Switching one off touches no other button, so a group can end up
    // with none checked.
    if (item.cls == CC_RADIOBUTTON && v) {
        for (DlgItem* other : RadioGroup(item)) {
            other->check = 0;
            NotifyItem(*other);
        }
    }
    // A three-state box also takes its third state (2, neither on nor off).
    item.check = item.threeState() && v == 2 ? 2 : v ? 1 : 0;
    NotifyItem(item);
    return true;
}

bool buttonGet(DlgItem& item, int type, void* out)
{
    // Reads the group as buttonSet fills it: bit 0 or choice 0 is this item, the next number the
    // next button. A choice stops at the first checked button, and a group with none checked reads
    // as 0, just like one whose first button is checked.
    if (type == QVT_OPTIONSET || type == QVT_CHOICE) {
        const auto group = RadioGroup(item);
        LONG v = 0;
        if (type == QVT_OPTIONSET) {
            for (std::size_t k = 0; k < group.size() && k < 32; ++k)
                if (group[k]->check) v |= static_cast<LONG>(1u << k);
        } else {
            for (std::size_t k = 0; k < group.size(); ++k)
                if (group[k]->check) {
                    v = static_cast<LONG>(k);
                    break;
                }
        }
        *static_cast<LONG*>(out) = v;
        return true;
    }
    // The four-byte types hand out the third state as 2. The two-byte type folds it into -1 with
    // plain "on", and buttonSet takes that -1 as "on" again.
    switch (type) {
    case QVT_LONG: case QVT_LFDNR: case QVT_ULONG: case QVT_BOOL:
        *static_cast<std::int32_t*>(out) = item.threeState() && item.check == 2 ? 2 : item.check ? 1 : 0;
        return true;
    case QVT_SHORT:  // a two-byte yes/no field
        *static_cast<std::int16_t*>(out) = item.check ? -1 : 0;
        return true;
    default: return false;
    }
}

// ----------------------------------------------------------------- lists

bool comboSet(DlgItem& item, int type, const void* value)
{
    LONG v;
    if (type == QVT_TEXT) {
        const std::string text = static_cast<const char*>(value);
        // A combo holds free text, so the text is kept even when no entry equals it, with current
        // at -1. Here the whole text must match, apart from case, and among equal entries the last
        // one wins.
        if (item.cls == CC_COMBO) {
            item.current = -1;
            for (std::size_t i = 0; i < item.entries.size(); ++i)
                if (compareNoCase(item.entries[i].text, text) == 0) item.current = static_cast<int>(i);
            item.modified = false;
            SetItemText(item, text);
        } else {
            // A drop list can show nothing but its entries, so the beginning of one is enough. The
            // empty text is handled apart, as it would count as the beginning of the first entry;
            // it clears the selection.
            SelectEntry(item, text.empty() ? -1 : entryBeginningWith(item, text));
        }
        return true;
    }
    // Takes the highest of the low 16 bits and looks for the entry whose data is its position
    // counted from 1. For 0x14 (bits 2 and 4) the loop stops at k = 4, so the entry with data 5 is
    // selected. With no bit set, data 0 is looked for.
    if (type == QVT_OPTIONSET) {
        const DWORD bits = *static_cast<const DWORD*>(value) & 0xFFFF;
        LONG position = 0;
        for (int k = 15; k >= 0; --k)
            if (bits & (1u << k)) {
                position = k + 1;
                break;
            }
        SelectEntry(item, entryWithData(item, position));
        return true;
    }
    if (!readNumber(type, value, v)) return false;
    SelectEntry(item, entryWithData(item, v));
    item.modified = false;
    return true;
}

bool comboGet(DlgItem& item, int type, void* out, std::size_t size)
{
    // Guards each access to entries below: current may be -1, or may lie past the end of the list.
    const bool has = item.current >= 0 && item.current < static_cast<int>(item.entries.size());
    if (type == QVT_TEXT) return writeText(item.cls == CC_COMBO ? item.text : (has ? item.entries[item.current].text : ""), out, size);
    // Turns the entry's data back into one bit: data 5 gives 0x10. Without a usable entry the top
    // bit is set, which comboSet masks away, so putting that value back looks for data 0.
    if (type == QVT_OPTIONSET) {
        const LONG data = has ? item.entries[item.current].data : 0;
        *static_cast<DWORD*>(out) = data > 0 && data <= 32 ? (1u << (data - 1)) : 0x80000000u;
        return true;
    }
    // A byte is read back unsigned, so "nothing selected" is 255 here and -1 for the wider types.
    // An entry whose own data is that number cannot be told apart from no selection.
    if (type == QVT_CHAR || type == QVT_BYTE) return writeNumber(type, out, has ? item.entries[item.current].data : 0xFF);
    return writeNumber(type, out, has ? item.entries[item.current].data : -1);
}

bool listSet(DlgItem& item, int type, const void* value)
{
    LONG v;
    if (type == QVT_TEXT) {
        SelectEntry(item, entryBeginningWith(item, static_cast<const char*>(value)));
        return true;
    }
    // Bits count rows here, whereas in comboSet they stand for the entries' data. The first
    // selected row becomes the current one, and rows from the 33rd on are deselected because no
    // bit can name them.
    if (type == QVT_OPTIONSET) {
        const DWORD bits = *static_cast<const DWORD*>(value);
        item.current = -1;
        for (std::size_t k = 0; k < item.entries.size(); ++k) {
            item.entries[k].selected = k < 32 && ((bits >> k) & 1);
            if (item.entries[k].selected && item.current < 0) item.current = static_cast<int>(k);
        }
        NotifyItem(item);
        return true;
    }
    if (!readNumber(type, value, v)) return false;
    SelectEntry(item, entryWithData(item, v));
    return true;
}

bool listGet(DlgItem& item, int type, void* out, std::size_t size)
{
    const bool has = item.current >= 0 && item.current < static_cast<int>(item.entries.size());
    if (type == QVT_TEXT) return writeText(has ? item.entries[item.current].text : "", out, size);
    if (type == QVT_OPTIONSET) {
        DWORD bits = 0;
        for (std::size_t k = 0; k < item.entries.size() && k < 32; ++k) {
            // A multiple-choice list answers from the flags of its rows, a single-choice one from
            // the current row alone. Putting 6 (rows 1 and 2) into a single-choice list therefore
            // reads back as 2.
            const bool on = item.cls == CC_LISTBOX_MULTI ? item.entries[k].selected : static_cast<int>(k) == item.current;
            if (on) bits |= 1u << k;
        }
        *static_cast<DWORD*>(out) = bits;
        return true;
    }
    return writeNumber(type, out, has ? item.entries[item.current].data : -1);
}

// The field's mask, with the template's own codes and the masks the module
// set laid over it; a text field limits typing to its size.
void applyFieldFormat(DlgItem& item, const tagWUXRECORD* record, WORD field, const FIELDDEF& def)
{
    // The new format is built completely before the old one is destroyed. If it cannot be created,
    // the item goes on with the format it has.
    const std::string mask = RecordFieldFormat(record, field);
    const DWORD handle = FormatCreate(mask.c_str());
    if (handle) {
        {
            FormatAccess f(handle);
            if (!item.control.text.empty() && item.control.text[0] == '$')
                ParseMask(f.get(), item.control.text.c_str(), nullptr);
            // The fresh format knows nothing of earlier ItemSetFormat calls, so their masks are
            // applied again in the order they were set.
            for (const auto& m : item.setMasks) ParseMask(f.get(), m.c_str(), nullptr);
        }
        FormatDestroy(item.format);
        item.format = handle;
    }
    {
        FormatAccess f(item.format);
        // A length already given by a mask is kept. Otherwise one byte of the field is left for
        // the closing zero: a size of 32 allows 31 characters.
        if (f && def.type == QVT_TEXT && f->fieldLen == 0 && def.size > 1) f->fieldLen = static_cast<WORD>(def.size - 1);
    }
    item.formatField = field;
}

// A buffer for the value a field id moves (texts aside): a vector named by
// its own id all its elements (an item shows and takes the first of them),
// an element id one element. Never smaller than the largest plain value.
struct ValueBuffer {
    // The byte count is rounded up to whole 16-byte words, which also keeps the buffer aligned for
    // each value type. For 10 elements in 400 bytes, the vector's id gets 25 words (400 bytes);
    // one element needs 40, is raised to 64 and gets 4 words. The words start zeroed.
    ValueBuffer(const FIELDDEF& def, WORD field)
        : words((std::max<std::size_t>(field == def.id || def.count <= 1 ? def.size : def.size / def.count, 64) + 15) /
                16)
    {
    }
    void* bytes() { return words.data(); }

private:
    struct alignas(16) Word {
        std::uint8_t b[16];
    };
    std::vector<Word> words;
};

// The engine's own controls take and give their values by the library's
// messages; a text get carries the buffer size in the high word.
bool controlSet(const DlgItem& item, int type, const void* value)
{
    return SendMessage(item.hwnd, QM_PUTVALUE, static_cast<WPARAM>(type), reinterpret_cast<LPARAM>(value)) != 0;
}

bool controlGet(const DlgItem& item, int type, void* out, std::size_t size)
{
    if (type == QVT_TEXT) {
        // As for every item: a text that does not fit is not cut.
        std::string text;
        return ControlGetText(item.hwnd, text) && writeText(text, out, size);
    }
    return SendMessage(item.hwnd, QM_GETVALUE, static_cast<WPARAM>(type), reinterpret_cast<LPARAM>(out)) != 0;
}

}  // namespace

// The type decides what value points to: the characters for a text, a char pointer for a memo, the
// number itself for the numeric types. A wrong type makes the helpers read the wrong memory, as
// nothing here can check it.
bool ItemSetValue(DlgItem& item, int type, const void* value)
{
    if (!value) return false;
    // Asked before the class switch because these items keep their value in their own control, not
    // in the item's text, check or entries.
    if (DlgControlBacked(item.cls)) {
        if (item.cls == CC_TABLE) return false;
        const bool ok = controlSet(item, type, value);
        if (ok) NotifyItem(item);
        return ok;
    }
    if (item.isText()) return textSet(item, type, value);
    switch (item.cls) {
    case CC_CHECKBOX: case CC_RADIOBUTTON: return buttonSet(item, type, value);
    case CC_COMBO: case CC_DROPLIST: return comboSet(item, type, value);
    case CC_LISTBOX: case CC_LISTBOX_MULTI: return listSet(item, type, value);
    case CC_TABLE: return false;
    default:
        if (type != QVT_TEXT) return false;
        SetItemText(item, static_cast<const char*>(value));
        return true;
    }
}

// The size is used for texts alone. A size of 0 there means DLG_TEXT_SIZE, so a caller passing 0
// for a text must own a buffer of at least that many bytes.
bool ItemGetValue(DlgItem& item, int type, void* out, std::size_t size)
{
    if (!out) return false;
    if (DlgControlBacked(item.cls)) return item.cls != CC_TABLE && controlGet(item, type, out, size);
    if (item.isText()) return textGet(item, type, out, size);
    switch (item.cls) {
    case CC_CHECKBOX: case CC_RADIOBUTTON: return buttonGet(item, type, out);
    case CC_COMBO: case CC_DROPLIST: return comboGet(item, type, out, size);
    case CC_LISTBOX: case CC_LISTBOX_MULTI: return listGet(item, type, out, size);
    case CC_TABLE: return false;
    default: return type == QVT_TEXT && writeText(item.text, out, size);
    }
}

bool ItemSetField(DlgItem& item, tagWUXRECORD* record, WORD field)
{
    const FIELDDEF* def = FindField(record, field);
    if (!def || item.cls == CC_TABLE) return false;
    const int type = GetFieldType(record, field);
    // The mask has to be in place before the value arrives, since textSet formats with it. It is
    // rebuilt when the item turns to another field, not at each transfer.
    if (item.isText() && item.formatField != field) applyFieldFormat(item, record, field, *def);
    bool ok;
    if (type == QVT_TEXT) {
        std::vector<char> text(def->size + 1, 0);
        ok = GetFieldValue(record, field, text.data()) && ItemSetValue(item, type, text.data());
    } else if (type == QVT_MEMO) {
        const char* memo = nullptr;
        ok = GetFieldValue(record, field, &memo) && ItemSetValue(item, type, &memo);
    } else {
        ValueBuffer buffer(*def, field);
        ok = GetFieldValue(record, field, buffer.bytes()) && ItemSetValue(item, type, buffer.bytes());
    }
    const bool readOnly = RecordFieldProtected(record, field);
    // A protected field makes the item read-only. When the field is not protected, the item
    // becomes editable again unless the template itself made it read-only.
    if (readOnly != item.readOnly && (readOnly || !(item.control.style & DLGS_READONLY))) {
        item.readOnly = readOnly;
        NotifyItem(item);
    }
    return ok;
}

bool ItemGetField(DlgItem& item, tagWUXRECORD* record, WORD field)
{
    const FIELDDEF* def = FindField(record, field);
    if (!def || item.cls == CC_TABLE) return false;
    const int type = GetFieldType(record, field);
    if (type == QVT_TEXT) {
        // The record cuts a text longer than its field, as for every write.
        std::vector<char> text(item.text.size() + 64, 0);
        return ItemGetValue(item, type, text.data(), text.size()) && SetFieldValue(record, field, text.data());
    }
    if (type == QVT_MEMO) {
        if (item.cls != CC_MEMO) return true;  // shown, not edited: the field keeps its text
        // The memo control hands out a run-time string of its rich text.
        char* memo = nullptr;
        const bool ok = ItemGetValue(item, type, &memo, 0) && SetFieldValue(record, field, &memo);
        StringFree(&memo);
        return ok;
    }
    ValueBuffer buffer(*def, field);
    // The buffer is loaded with the field's present value first. An item bound to a whole vector
    // replaces just the first element, and the write below stores the entire buffer, so without
    // this the other elements would be overwritten with zeros.
    if (!GetFieldValue(record, field, buffer.bytes())) return false;
    return ItemGetValue(item, type, buffer.bytes(), 0) && SetFieldValue(record, field, buffer.bytes());
}

bool ItemSetFormat(DlgItem& item, const char* mask)
{
    if (!mask) return false;
    if (item.cls == CC_TABLE) return false;
    if (DlgControlBacked(item.cls)) {
        const bool ok = SendMessage(item.hwnd, QM_SETFORMAT, 0, reinterpret_cast<LPARAM>(mask)) != 0;
        if (ok) NotifyItem(item);
        return ok;
    }
    // An item without editable text has no format to keep: the mask serves to carry a caption. If
    // it parses, its literal is shown, or nothing when it has none; if it does not parse, the
    // string itself is the caption.
    if (!item.isText()) {
        SetItemText(item, [&] {
            tagFORMATINFO f;
            const char* literal = nullptr;
            return FormatParse(mask, &f, &literal) ? std::string(literal ? literal : "") : std::string(mask);
        }());
        item.caption = item.text;
        return true;
    }
    const char* literal = nullptr;
    {
        FormatAccess f(item.format);
        if (!f || !ParseMask(f.get(), mask, &literal)) return false;
    }
    // Stored after the mask has parsed, so a refused one is not applied again when
    // applyFieldFormat builds a new format for another field.
    item.setMasks.emplace_back(mask);
    // A literal in the mask replaces the item's text. Without one the present text is brought into
    // the new form, and the item is notified if that changed it.
    if (literal && *literal) {
        SetItemText(item, literal);
    } else if (ItemNormalise(item)) {
        NotifyItem(item);
    }
    return true;
}

// Returns true when the text really changed, and false also for items that cannot be normalised.
// It updates the item and its window but does not call NotifyItem; that is left to the caller, as
// in ItemSetFormat.
bool ItemNormalise(DlgItem& item)
{
    if (item.cls != CC_EDIT || !item.format) return false;
    FormatAccess f(item.format);
    if (!f) return false;
    EditState s{item.text, 0, 0};
    if (!editNormalise(*f.get(), s, item.modified) || s.text == item.text) return false;
    item.text = s.text;
    SetWindowText(item.hwnd, item.text);
    return true;
}

void ItemClear(DlgItem& item)
{
    switch (item.cls) {
    case CC_CHECKBOX: case CC_RADIOBUTTON:
        item.check = 0;
        NotifyItem(item);
        break;
    case CC_COMBO: case CC_DROPLIST: case CC_LISTBOX: case CC_LISTBOX_MULTI:
        // The rows' flags and the current entry are separate records of the selection, and a
        // multiple-choice list is read from the flags, so both are cleared.
        for (auto& e : item.entries) e.selected = false;
        SelectEntry(item, -1);
        // A combo's text can exist without a selected entry, so it is emptied separately.
        if (item.cls == CC_COMBO) SetItemText(item, "");
        break;
    case CC_TABLE: GridClear(item); break;
    case CC_MEMO: case CC_IMAGE: controlSet(item, QVT_TEXT, ""); break;
    case CC_CHART: case CC_LISTVIEW: case CC_TREEVIEW: case CC_VIEWER: break;  // filled by their own calls
    case CC_PUSHBUTTON: case CC_GROUPBOX: break;  // captions stay
    default:
        item.modified = false;
        SetItemText(item, "");
    }
}

std::vector<DlgItem*> RadioGroup(DlgItem& item)
{
    // The group runs from a control with WS_GROUP to the next one; the walk
    // starts at the item and wraps round inside the group.
    auto& items = item.form->items;
    std::size_t at = 0;
    while (at < items.size() && items[at].get() != &item) ++at;
    // An item that is not in its form's list makes up a group of its own, so callers get at least
    // one button back.
    if (at == items.size()) return {&item};
    std::size_t first = at;
    while (first > 0 && !(items[first]->control.style & DLGS_GROUP)) --first;
    // The search starts behind the item, so its own group style does not end the group it opens.
    std::size_t end = at + 1;
    while (end < items.size() && !(items[end]->control.style & DLGS_GROUP)) ++end;
    std::vector<DlgItem*> group;
    for (std::size_t k = 0; k < end - first; ++k) {
        // With a group at places 3 to 6 and the item at 5, the order is 5, 6, 3, 4. The item comes
        // first, so bit 0 and choice 0 in buttonSet and buttonGet depend on which button is asked.
        // Items of another class inside the group are skipped and take no number.
        DlgItem* other = items[first + (at - first + k) % (end - first)].get();
        if (other->cls == item.cls) group.push_back(other);
    }
    return group;
}

void ItemSetEnabled(DlgItem& item, bool enabled)
{
    item.enabled = enabled;
    // A disabled item must not remain the dialog's focus, so the dialog is left without one; no
    // other item is chosen here.
    if (!enabled && item.dialog().focus == &item) item.dialog().focus = nullptr;
    if (Control* c = ControlFromWindow(item.hwnd)) {
        // A table is told by message as well as through its control.
        if (item.cls == CC_TABLE) SendMessage(item.hwnd, gwm::ENABLE, enabled ? 1 : 0, 0);
        c->setEnabled(enabled);
    }
    NotifyItem(item);
}

void ItemSetVisible(DlgItem& item, bool visible)
{
    item.visible = visible;
    if (!visible && item.dialog().focus == &item) item.dialog().focus = nullptr;
    if (Control* c = ControlFromWindow(item.hwnd)) {
        // A table's grid has a visible state of its own and is switched together with the control
        // around it. For items that have no grid, the control alone is switched.
        if (TableGrid* g = GridOf(item)) g->setVisible(visible);
        c->setVisible(visible);
    }
    NotifyItem(item);
}

LRESULT ItemMessage(DlgItem& item, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // Values as the library's controls take them: the type in the low
    // word; a text get needs the buffer size in the high word, without it
    // the get fails rather than write past the caller's buffer.
    const int type = LoWord(wParam);
    switch (msg) {
    case QM_CLASSCODE: return item.cls;
    case QM_SETFORMAT: return ItemSetFormat(item, reinterpret_cast<const char*>(lParam));
    case QM_PUTVALUE: return ItemSetValue(item, type, reinterpret_cast<const void*>(lParam));
    case QM_GETVALUE: {
        // The size travels in 16 bits, so a text get by message can announce a buffer of at most
        // 65535 bytes.
        const std::size_t size = HiWord(wParam);
        if (type == QVT_TEXT && size == 0) return 0;
        return ItemGetValue(item, type, reinterpret_cast<void*>(lParam), size);
    }
    default: return 0;
    }
}

}  // namespace qvx
