// The flat functions of the dialog engine on top of the model.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "controls/button_control.h"
#include "controls/format_table.h"
#include "dlg/dlg.h"
#include "dlg/model.h"
#include "dlg/user.h"
#include "res/resource.h"
#include "utils/msgbox.h"
#include "utils/strings.h"
#include "win/module.h"
#include "win/window.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

using namespace qvx;

namespace {

// A resource name arrives either as text or as a number packed into the pointer itself. Values
// below 0x10000 are taken as the number, so the pointer value 100 becomes ResId 100 and is not
// read as text. Null would come out as number 0, which is why callers go through validName first.
ResId nameOf(const char* name)
{
    const auto value = reinterpret_cast<std::uintptr_t>(name);
    if (value < 0x10000) return ResId(static_cast<std::uint16_t>(value));
    return ResId(name);
}

// Null and the empty string fail, a packed number from 1 to 0xFFFF passes. The number test has to
// stand before *name, since a packed number is no address that can be read.
bool validName(const char* name)
{
    const auto value = reinterpret_cast<std::uintptr_t>(name);
    return value != 0 && (value < 0x10000 || *name);
}

// Only a plain dialog or a frame runs and ends; a page stands for its frame.
Dialog* runnable(HWND window)
{
    // DialogOf also answers for windows inside a dialog, so the window of an item has to be turned
    // away separately. A page passes and yields the dialog of its frame.
    Dialog* d = DialogOf(window);
    return d && !ItemOf(window) ? d : nullptr;
}

// Null covers both an id that is not found and an item that is no list, so the list functions need
// one test and cannot tell the two cases apart.
DlgItem* listItem(HWND dialog, WORD item)
{
    DlgItem* i = FindItem(dialog, item);
    return i && i->isList() ? i : nullptr;
}

DlgItem* gridItem(HWND dialog, WORD item)
{
    DlgItem* i = FindItem(dialog, item);
    return i && i->cls == CC_TABLE ? i : nullptr;
}

// Every item of the forms whose id is a field of the record.
template <typename F>
BOOL forRecordItems(const std::vector<DlgForm*>& forms, tagWUXRECORD* record, F f)
{
    // No record or no forms counts as failure. Forms in which no item matches a field of the
    // record still give TRUE, because ok starts as true.
    if (!record || forms.empty()) return FALSE;
    EngineCall call;
    bool ok = true;
    // Tables are left out because their id is also the field of their first column, and a single
    // field value would be applied to the whole table. f stands before ok in the condition, so one
    // failing item makes the result FALSE but the remaining items are still handled.
    for (DlgForm* form : forms)
        for (auto& item : form->items)
            if (item->cls != CC_TABLE && item->id >= kFirstFieldId && FindField(record, item->id))
                ok = f(*item) && ok;
    return ok;
}

// Field 0 means that the item's own id is the field, the usual case in which items are numbered
// after the record.
WORD fieldOr(WORD field, WORD item) { return field ? field : item; }

// Shared insertion for the list functions; it returns the place where the entry ended up, or -1
// without a list or text. In a sorted list the requested index is ignored: with "Apfel" and
// "Birne" present, "apfel" passes its equal and stops before "Birne", so it lands at 1, behind the
// older entry.
int insertEntry(DlgItem* i, int index, const char* text, LONG data)
{
    if (!i || !text) return -1;
    const int count = static_cast<int>(i->entries.size());
    // The sort id counts insertions and does not follow the position. It stays with the entry when
    // others are inserted or deleted around it, and counting starts over in DlgListClear.
    DlgListEntry e{text, data, i->nextSortId++, false};
    if (i->sorted()) {
        index = 0;
        while (index < count && compareNoCase(i->entries[index].text, e.text) <= 0) ++index;
    } else if (index < 0 || index > count) {
        // An index outside the list appends. The index equal to count is accepted as it stands and
        // appends as well.
        index = count;
    }
    i->entries.insert(i->entries.begin() + index, std::move(e));
    // The selection has to stay on the same entry: with current 2, an insertion at 1 moves it to
    // 3. A list without selection holds -1, which is below every index, and so remains unselected.
    if (i->current >= index) ++i->current;
    NotifyItem(*i);
    return index;
}

// Gives 0 for a plain dialog too, which DlgDo would run.
int runMulti(HWND frame)
{
    Dialog* d = runnable(frame);
    return d && d->multi ? RunDialog(*d) : 0;
}

}  // namespace

// ------------------------------------------------------------- dialogs

HWND DlgOpen(HWND mainWindow, HINSTANCE instance, const char* name, LPARAM parameter)
{
    if (!validName(name)) return nullptr;
    Dialog* d = CreateDialogModel(mainWindow, instance, nameOf(name), parameter);
    return d ? d->hwnd : nullptr;
}

HWND DlgOpen(HWND mainWindow, HINSTANCE instance, int numericName, LPARAM parameter)
{
    // The range is checked before the cast to 16 bits, which would otherwise wrap: 65537 would
    // become 1 and open a different dialog.
    if (numericName <= 0 || numericName > 0xFFFF) return nullptr;
    Dialog* d = CreateDialogModel(mainWindow, instance, ResId(static_cast<std::uint16_t>(numericName)), parameter);
    return d ? d->hwnd : nullptr;
}

BOOL DlgOnEvent(HWND dialog, WORD item, int mask, DLGEVENTPROC proc)
{
    Dialog* d = DialogOf(dialog);
    if (!d || ItemOf(dialog)) return FALSE;
    // The window is passed on as the caller gave it, not as d->hwnd, so a page stays
    // distinguishable from its frame. The dialog's user value goes into the registration as it is
    // at this moment; setting it later does not change the argument passed here.
    return AddEventHandler(dialog, item, mask, proc, d->user);
}

int DlgDo(HWND dialog)
{
    Dialog* d = runnable(dialog);
    return d ? RunDialog(*d) : 0;
}

BOOL DlgEnd(HWND dialog, int code)
{
    // A page handle is accepted here and ends the whole frame, unlike in DlgClose.
    Dialog* d = runnable(dialog);
    if (!d) return FALSE;
    EndDialog(*d, code);
    return TRUE;
}

BOOL DlgClose(HWND dialog)
{
    Dialog* d = DialogOf(dialog);
    // Only the dialog's own window may close it. A page or an item also leads to the dialog
    // through DialogOf, but its handle differs from d->hwnd and is refused.
    if (!d || d->hwnd != dialog) return FALSE;
    CloseDialog(*d);
    return TRUE;
}

// ------------------------------------------------------------- items

BOOL DlgGetItemValue(HWND dialog, WORD item, int type, void* buffer, std::size_t size)
{
    DlgItem* i = FindItem(dialog, item);
    return i && ItemGetValue(*i, type, buffer, size);
}

BOOL DlgSetItemValue(HWND dialog, WORD item, int type, const void* value)
{
    DlgItem* i = FindItem(dialog, item);
    return i && ItemSetValue(*i, type, value);
}

BOOL DlgSetField(HWND dialog, WORD item, tagWUXRECORD* record, WORD field)
{
    DlgItem* i = FindItem(dialog, item);
    return i && ItemSetField(*i, record, fieldOr(field, item));
}

BOOL DlgGetField(HWND dialog, WORD item, tagWUXRECORD* record, WORD field)
{
    DlgItem* i = FindItem(dialog, item);
    return i && ItemGetField(*i, record, fieldOr(field, item));
}

BOOL DlgSetRecord(HWND dialog, tagWUXRECORD* record)
{
    // Each matching item takes the field with its own id. FALSE can mean a partial result: the
    // items that succeeded have already been set.
    return forRecordItems(FormsOf(dialog), record, [&](DlgItem& i) { return ItemSetField(i, record, i.id); });
}

BOOL DlgGetRecord(HWND dialog, tagWUXRECORD* record)
{
    return forRecordItems(FormsOf(dialog), record, [&](DlgItem& i) { return ItemGetField(i, record, i.id); });
}

BOOL DlgItemEnable(HWND dialog, WORD item, BOOL enable)
{
    DlgItem* i = FindItem(dialog, item);
    if (!i) return FALSE;
    ItemSetEnabled(*i, enable != 0);
    return TRUE;
}

BOOL DlgItemEnableMenuEntry(HWND dialog, WORD item, WORD command, BOOL enable)
{
    DlgItem* i = FindItem(dialog, item);
    // The item must have a button menu and the menu must accept the command; the item is notified
    // only after the change succeeded.
    if (!i || !i->buttonMenu || !EnableMenuCommand(*i->buttonMenu, command, enable != FALSE)) return FALSE;
    NotifyItem(*i);
    return TRUE;
}

BOOL DlgItemSetFocus(HWND dialog, WORD item)
{
    DlgItem* i = FindItem(dialog, item);
    if (!i || !UserFocus(*i)) return FALSE;
    RequestFocus(i->dialog(), i, false);
    return TRUE;
}

namespace {
// The selection functions work on single-line and multi-line edit fields only; other items yield
// null and make them fail.
DlgItem* textItem(HWND dialog, WORD item)
{
    DlgItem* i = FindItem(dialog, item);
    return i && (i->cls == CC_EDIT || i->cls == CC_MLEDIT) ? i : nullptr;
}
}  // namespace

BOOL DlgItemGetSel(HWND dialog, WORD item, int* start, int* end)
{
    DlgItem* i = textItem(dialog, item);
    if (!i) return FALSE;
    // Either pointer may be null when the caller wants just one end. The positions count
    // characters, not bytes.
    if (start) *start = i->selStart;
    if (end) *end = i->selEnd;
    return TRUE;
}

BOOL DlgItemSetSel(HWND dialog, WORD item, int start, int end)
{
    DlgItem* i = textItem(dialog, item);
    if (!i) return FALSE;
    // The limit is in characters: "Größe" is 5 long here although it takes 7 bytes in UTF-8.
    const int length = static_cast<int>(utf8Length(i->text));
    // The ends may come in either order, so 4 and 1 select from 1 to 4. Values outside the text
    // are pulled to its edges; an end of -1 is therefore no request for the whole text, and 0 with
    // -1 gives an empty selection at the start.
    i->selStart = std::clamp(std::min(start, end), 0, length);
    i->selEnd = std::clamp(std::max(start, end), 0, length);
    NotifyItem(*i);
    return TRUE;
}

BOOL DlgItemReplaceSel(HWND dialog, WORD item, const char* text)
{
    DlgItem* i = textItem(dialog, item);
    if (!i || !text || i->readOnly) return FALSE;
    // The selection counts characters but substr counts bytes, so both ends are converted first.
    // Replacing characters 2 to 4 of "Größe" by "ob" gives byte offsets 2 and 6 and the text
    // "Grobe".
    const std::size_t from = utf8Offset(i->text, static_cast<std::size_t>(i->selStart));
    const std::size_t to = utf8Offset(i->text, static_cast<std::size_t>(i->selEnd));
    // The caret goes behind the inserted text, counted in characters: start 2 plus 2 for "ob" is
    // 4. It is worked out before SetItemText and stored afterwards, so the result does not depend
    // on what that call does to the selection.
    const int caret = i->selStart + static_cast<int>(utf8Length(text));
    i->modified = true;
    SetItemText(*i, i->text.substr(0, from) + text + i->text.substr(to));
    i->selStart = i->selEnd = caret;
    NotifyItem(*i);
    return TRUE;
}

BOOL DlgItemShow(HWND dialog, WORD item, BOOL show)
{
    DlgItem* i = FindItem(dialog, item);
    if (!i) return FALSE;
    ItemSetVisible(*i, show != 0);
    return TRUE;
}

BOOL DlgItemSetCaption(HWND dialog, WORD item, const char* text)
{
    DlgItem* i = FindItem(dialog, item);
    if (!i || !text) return FALSE;
    // Only items whose text is a label are accepted. For an edit field the text is its content,
    // which is why it falls to the default and stays unchanged.
    switch (i->cls) {
    case CC_PUSHBUTTON: case CC_CHECKBOX: case CC_RADIOBUTTON: case CC_GROUPBOX:
        SetItemText(*i, text);
        return TRUE;
    default:
        return FALSE;
    }
}

HWND DlgGetItem(HWND dialog, WORD item)
{
    DlgItem* i = FindItem(dialog, item);
    return i ? i->hwnd : nullptr;
}

BOOL DlgItemSetFormat(HWND dialog, WORD item, const char* mask)
{
    // A table shares its id with the field of its first column: the mask is
    // that column's.
    if (DlgItem* i = FindItem(dialog, item); i && i->cls != CC_TABLE) return ItemSetFormat(*i, mask);
    // Reached when the id belongs to no item or to a table. The tables are then asked in form
    // order, and the first one that accepts the mask for a column of this id ends the search.
    for (DlgForm* form : FormsOf(dialog))
        for (auto& i : form->items)
            if (GridSetColumnFormat(*i, item, mask)) return TRUE;
    return FALSE;
}

BOOL DlgClearItem(HWND dialog, WORD item)
{
    DlgItem* i = FindItem(dialog, item);
    if (!i) return FALSE;
    ItemClear(*i);
    return TRUE;
}

LRESULT DlgItemSendMessage(HWND dialog, WORD item, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return SendMessage(DlgGetItem(dialog, item), msg, wParam, lParam);
}

// ------------------------------------------------- lists and combo boxes

int DlgListAddString(HWND dialog, WORD item, const char* text, LONG data)
{
    // The index -1 appends in an unsorted list; a sorted one finds the place by itself.
    return insertEntry(listItem(dialog, item), -1, text, data);
}

int DlgListInsertString(HWND dialog, WORD item, int index, const char* text, LONG data)
{
    return insertEntry(listItem(dialog, item), index < 0 ? -1 : index, text, data);
}

BOOL DlgListGetString(HWND dialog, WORD item, int index, char* buffer, std::size_t size)
{
    DlgItem* i = listItem(dialog, item);
    if (!i || !buffer) return FALSE;
    // Size 0 is a promise by the caller that the buffer holds at least DLG_TEXT_SIZE bytes.
    if (size == 0) size = DLG_TEXT_SIZE;
    // From here on a failure leaves an empty string. Without a list the buffer keeps its old
    // content.
    buffer[0] = 0;
    if (index < 0 || index >= static_cast<int>(i->entries.size())) return FALSE;
    const std::string& text = i->entries[index].text;
    // Text is not cut off: 10 bytes need a size of 11 for the closing zero, and with size 10 the
    // call fails.
    if (text.size() >= size) return FALSE;
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    return TRUE;
}

BOOL DlgListChangeString(HWND dialog, WORD item, const char* text, int index)
{
    DlgItem* i = listItem(dialog, item);
    if (!i || !text || index < 0 || index >= static_cast<int>(i->entries.size())) return FALSE;
    // Only the text changes. The entry keeps its data, sort id and position, even in a sorted
    // list.
    i->entries[index].text = text;
    // Selecting again comes after the assignment, so SelectEntry finds the new text in the entry.
    // The two list box kinds are left out and get by with the notification.
    if (index == i->current && i->cls != CC_LISTBOX && i->cls != CC_LISTBOX_MULTI) SelectEntry(*i, index);
    NotifyItem(*i);
    return TRUE;
}

LONG DlgListGetItemData(HWND dialog, WORD item, int index)
{
    DlgItem* i = listItem(dialog, item);
    // The value -1 reports a missing list or entry, so data of -1 cannot be told from a failure.
    if (!i || index < 0 || index >= static_cast<int>(i->entries.size())) return -1;
    return i->entries[index].data;
}

BOOL DlgListClear(HWND dialog, WORD item)
{
    DlgItem* i = listItem(dialog, item);
    if (!i) return FALSE;
    i->entries.clear();
    // The next entry gets sort id 0 again, which cannot collide because no older entry is left.
    i->nextSortId = 0;
    SelectEntry(*i, -1);
    return TRUE;
}

int DlgListGetSize(HWND dialog, WORD item)
{
    DlgItem* i = listItem(dialog, item);
    return i ? static_cast<int>(i->entries.size()) : 0;
}

int DlgListGetCurIndex(HWND dialog, WORD item)
{
    DlgItem* i = listItem(dialog, item);
    return i ? i->current : -1;
}

BOOL DlgListSetCurIndex(HWND dialog, WORD item, int index)
{
    DlgItem* i = listItem(dialog, item);
    // Index -1 is valid and removes the selection.
    if (!i || index < -1 || index >= static_cast<int>(i->entries.size())) return FALSE;
    SelectEntry(*i, index);
    return TRUE;
}

BOOL DlgListDelIndex(HWND dialog, WORD item, int index)
{
    DlgItem* i = listItem(dialog, item);
    if (!i || index < 0 || index >= static_cast<int>(i->entries.size())) return FALSE;
    i->entries.erase(i->entries.begin() + index);
    // Both comparisons use the numbering from before the deletion. Deleting the selected entry
    // leaves nothing selected, while deleting entry 1 with current 3 moves the selection to 2, the
    // same entry as before.
    if (i->current == index) SelectEntry(*i, -1);
    else if (i->current > index) --i->current;
    NotifyItem(*i);
    return TRUE;
}

int DlgListFindIndex(HWND dialog, WORD item, LONG data)
{
    DlgItem* i = listItem(dialog, item);
    if (!i) return -1;
    // With equal data in several entries the lowest index wins.
    for (std::size_t k = 0; k < i->entries.size(); ++k)
        if (i->entries[k].data == data) return static_cast<int>(k);
    return -1;
}

int DlgListGetSortId(HWND dialog, WORD item, int index)
{
    DlgItem* i = listItem(dialog, item);
    if (!i) return -1;
    // A negative index asks for the selected entry. If nothing is selected, current is -1 as well
    // and the next test returns -1.
    if (index < 0) index = i->current;
    if (index < 0 || index >= static_cast<int>(i->entries.size())) return -1;
    return i->entries[index].sortId;
}

BOOL DlgListIsSelected(HWND dialog, WORD item, int index)
{
    DlgItem* i = listItem(dialog, item);
    if (!i || index < 0 || index >= static_cast<int>(i->entries.size())) return FALSE;
    // A multiple selection is kept as a flag in each entry; the other lists have just the one
    // current index.
    return i->cls == CC_LISTBOX_MULTI ? i->entries[index].selected : index == i->current;
}

// ------------------------------------------------------------- tables

BOOL DlgTableSetColumns(HWND dialog, WORD item, const tagWUXRECORD* record, const WORD* fields, int count)
{
    DlgItem* i = gridItem(dialog, item);
    // Columns can be bound once: a table that already has its record refuses a second set.
    if (!i || i->tableRecord || !fields || count <= 0) return FALSE;
    return GridBindColumns(*i, record, std::span<const WORD>(fields, static_cast<std::size_t>(count)));
}

int DlgTableAddRecord(HWND dialog, WORD item, tagWUXRECORD* record, int position)
{
    DlgItem* i = gridItem(dialog, item);
    return i ? GridAddRow(*i, record, position) : -1;
}

int DlgTableGetRecord(HWND dialog, WORD item, tagWUXRECORD* record, int row)
{
    DlgItem* i = gridItem(dialog, item);
    return i ? GridGetRow(*i, record, row) : -1;
}

BOOL DlgTableSetRecord(HWND dialog, WORD item, tagWUXRECORD* record, int row)
{
    DlgItem* i = gridItem(dialog, item);
    return i && GridSetRow(*i, record, row);
}

int DlgTableGetSize(HWND dialog, WORD item)
{
    DlgItem* i = gridItem(dialog, item);
    return i ? GridRows(*i) : 0;
}

int DlgTableGetCurIndex(HWND dialog, WORD item)
{
    DlgItem* i = gridItem(dialog, item);
    return i ? GridCurrent(*i) : -1;
}

BOOL DlgTableSetCurIndex(HWND dialog, WORD item, int row)
{
    DlgItem* i = gridItem(dialog, item);
    return i && GridSetCurrent(*i, row);
}

BOOL DlgTableDelIndex(HWND dialog, WORD item, int row)
{
    DlgItem* i = gridItem(dialog, item);
    if (!i) return FALSE;
    EngineCall call;  // the grid reports the end of an edit in that row
    return GridDeleteRow(*i, row);
}

BOOL DlgTableClear(HWND dialog, WORD item)
{
    DlgItem* i = gridItem(dialog, item);
    if (!i) return FALSE;
    // Stands before GridClear and lasts to the end of the function, as in DlgTableDelIndex,
    // because clearing can also end an edit.
    EngineCall call;
    GridClear(*i);
    return TRUE;
}

// ---------------------------------------------------- multi-page dialogs

HWND DlgMultiOpen(HWND mainWindow, HINSTANCE instance, const char* title, DWORD style, const char* text,
                  const char* toolbar, const char* text2)
{
    Dialog* d = CreateMultiModel(mainWindow, instance, title, style);
    d->text = text ? text : "";
    d->text2 = text2 ? text2 : "";
    // A toolbar that cannot be loaded is only logged. The frame is still returned and works
    // without it.
    if (toolbar && *toolbar && !DlgSetToolbar(d->hwnd, instance, toolbar))
        LogMsg(-1, "Dialog %s: Toolbar %s fehlt", d->title.c_str(), toolbar);
    return d->hwnd;
}

HWND DlgMultiSubOpen(HWND frame, HINSTANCE instance, const char* name)
{
    return DlgMultiInsertPage(frame, -1, instance, name);
}

HWND DlgMultiInsertPage(HWND frame, int index, HINSTANCE instance, const char* name)
{
    Dialog* d = runnable(frame);
    if (!d || !d->multi || !validName(name)) return nullptr;
    // The result is the window of the new page, not of the frame. Functions that go through
    // runnable accept it in place of the frame.
    DlgForm* f = AddForm(*d, index, instance, nameOf(name));
    return f ? f->hwnd : nullptr;
}

HWND DlgMultiSelect(HWND frame, int page)
{
    Dialog* d = runnable(frame);
    // SelectPage has to accept the number before it is used as an index into the forms.
    if (!d || !d->multi || !SelectPage(*d, page)) return nullptr;
    return d->forms[page]->hwnd;
}

HWND DlgMultiGetDlg(HWND frame, int page)
{
    Dialog* d = runnable(frame);
    // Looks a page up without switching to it, in contrast to DlgMultiSelect.
    if (!d || !d->multi || page < 0 || page >= static_cast<int>(d->forms.size())) return nullptr;
    return d->forms[page]->hwnd;
}

int DlgMultiGetDlgNum(HWND frame)
{
    Dialog* d = runnable(frame);
    return d && d->multi ? d->page : -1;
}

int DlgMultiGetPageCount(HWND frame)
{
    Dialog* d = runnable(frame);
    return d && d->multi ? static_cast<int>(d->forms.size()) : 0;
}

BOOL DlgMultiOnEvent(HWND frame, int page, WORD item, int mask, DLGEVENTPROC proc)
{
    Dialog* d = runnable(frame);
    if (!d || !d->multi || !proc) return FALSE;
    // Negative page numbers are stored uniformly as -1. The number is not compared with the
    // existing pages, so a handler can be registered before its page is added.
    d->handlers.push_back({item, mask, proc, d->user, page < 0 ? -1 : page});
    return TRUE;
}

int DlgMultiDo(HWND frame) { return runMulti(frame); }

BOOL DlgMultiEnd(HWND frame, int code)
{
    Dialog* d = runnable(frame);
    return d && d->multi && DlgEnd(frame, code);
}

BOOL DlgMultiClose(HWND frame)
{
    Dialog* d = runnable(frame);
    // The frame's own window is passed on, since DlgClose would refuse the handle of a page.
    return d && d->multi && DlgClose(d->hwnd);
}

BOOL DlgMultiSetRecord(HWND frame, int page, tagWUXRECORD* record)
{
    return forRecordItems(FormsOf(frame, page), record, [&](DlgItem& i) { return ItemSetField(i, record, i.id); });
}

BOOL DlgMultiGetRecord(HWND frame, int page, tagWUXRECORD* record)
{
    return forRecordItems(FormsOf(frame, page), record, [&](DlgItem& i) { return ItemGetField(i, record, i.id); });
}

// TRUE means that the caller may drop the input. The question appears only if something changed,
// either because the caller says so through edited or because the items differ from the record
// shown.
BOOL DlgMultiMayDiscard(HWND frame, const tagWUXRECORD* shown, BOOL edited)
{
    constexpr UINT kAskDiscard = 6;
    bool changed = edited != FALSE;
    if (!changed && shown) {
        // The items are read into a copy of the shown record. Fields without an item keep the
        // copied value and compare equal, so only what can be entered on the pages counts as a
        // change.
        RecordPtr now(CreateDuplicateRecord(shown));
        // Page -1 reads the items of the whole frame, since a change may sit on a page that is not
        // in front.
        if (now && DlgMultiGetRecord(frame, -1, now.get()))
            for (const auto& f : now->def->fields())
                if (CompareField(now.get(), f.id, shown, f.id) != 0) {
                    changed = true;
                    break;
                }
    }
    if (!changed) return TRUE;
    // Any answer other than yes keeps the input.
    return DLLMsgBox(ModuleFind("QVXDlg"), MB_YESNO | MB_ICONQUESTION, frame, kAskDiscard) == IDYES;
}

namespace {

DlgItem* pageItem(HWND frame, int page, WORD item)
{
    // If the page argument covers several pages, the first one in order that holds the id supplies
    // the item.
    for (DlgForm* f : FormsOf(frame, page))
        if (DlgItem* i = f->find(item)) return i;
    return nullptr;
}

}  // namespace

BOOL DlgMultiSetField(HWND frame, int page, WORD item, tagWUXRECORD* record, WORD field)
{
    DlgItem* i = pageItem(frame, page, item);
    return i && ItemSetField(*i, record, fieldOr(field, item));
}

BOOL DlgMultiGetField(HWND frame, int page, WORD item, tagWUXRECORD* record, WORD field)
{
    DlgItem* i = pageItem(frame, page, item);
    return i && ItemGetField(*i, record, fieldOr(field, item));
}

BOOL DlgMultiSetItemValue(HWND frame, int page, WORD item, int type, const void* value)
{
    DlgItem* i = pageItem(frame, page, item);
    return i && ItemSetValue(*i, type, value);
}

BOOL DlgMultiGetItemValue(HWND frame, int page, WORD item, int type, void* buffer, std::size_t size)
{
    DlgItem* i = pageItem(frame, page, item);
    return i && ItemGetValue(*i, type, buffer, size);
}

namespace {

// The member pointer selects which of the three button flags is written, so the checks and the
// notification exist once. buttonsTouched is set even if the flag keeps its value: it records that
// the caller took a decision, not that something changed.
BOOL setButton(HWND frame, bool Dialog::*flag, BOOL enable)
{
    Dialog* d = runnable(frame);
    if (!d || !d->multi) return FALSE;
    d->*flag = enable != 0;
    d->buttonsTouched = true;
    NotifyDialog(*d);
    return TRUE;
}

}  // namespace

BOOL DlgMultiEnableNext(HWND frame, BOOL enable) { return setButton(frame, &Dialog::nextEnabled, enable); }
BOOL DlgMultiEnablePrev(HWND frame, BOOL enable) { return setButton(frame, &Dialog::prevEnabled, enable); }
BOOL DlgMultiEnableOk(HWND frame, BOOL enable) { return setButton(frame, &Dialog::okEnabled, enable); }

// ------------------------------------------------------------- further

namespace {

// Lists a window before its children, depth first.
void collectWindows(HWND window, std::vector<HWND>& out)
{
    out.push_back(window);
    for (HWND child : GetChildWindows(window)) collectWindows(child, out);
}

}  // namespace

int DlgCustomEvent(HWND window, LPARAM id, LPARAM parameter)
{
    if (!IsWindow(window)) return 0;
    EngineCall call;
    std::vector<HWND> windows;
    // The windows are gathered before the first message goes out, because handlers may open or
    // destroy windows and would disturb a walk through the living tree.
    collectWindows(window, windows);
    // Counts dialogs, not messages. For a plain window with two dialogs of ten items each, three
    // messages are sent and the result is 2: the plain window gets the message but is not counted,
    // and the items are skipped.
    int reached = 0;
    for (HWND w : windows) {
        if (!IsWindow(w)) continue;  // freed by a handler on the way
        Dialog* d = DialogOf(w);
        if (d && d->hwnd == w) {
            ++reached;
        } else if (d) {
            continue;  // pages and items hear through their dialog
        }
        SendMessage(w, DLGM_CUSTOMEVENT, static_cast<WPARAM>(id), parameter);
    }
    return reached;
}

BOOL DlgSetCurrency(HWND dialog, int currency, int second)
{
    Dialog* d = runnable(dialog);
    if (!d) return FALSE;
    d->currency = currency;
    d->secondCurrency = second;
    for (auto& form : d->forms)
        for (auto& item : form->items) {
            if (!item->format) continue;
            {
                FormatAccess f(item->format);
                if (!f || !f->realCurrency) continue;
                f->fieldCurrency = currency;
                f->entryCurrency = second;
            }
            NotifyItem(*item);
        }
    NotifyDialog(*d);
    return TRUE;
}

BOOL DlgSetCaption(HWND dialog, const char* caption)
{
    // DialogOf is enough here, so the window of a page or an item also sets the caption of its
    // dialog.
    Dialog* d = DialogOf(dialog);
    if (!d || !caption) return FALSE;
    SetDialogCaption(*d, caption);
    return TRUE;
}

BOOL DlgSetToolbar(HWND dialog, HINSTANCE instance, const char* name)
{
    Dialog* d = runnable(dialog);
    if (!d || !validName(name)) return FALSE;
    std::string error;
    // Loaded into a local first: if the resource is missing or unreadable, the dialog keeps its
    // present toolbar.
    auto toolbar = LoadToolbarResource(instance, nameOf(name), &error);
    if (!toolbar) {
        LogMsg(-1, "Dialog %s: %s", d->name().c_str(), error.c_str());
        return FALSE;
    }
    d->toolbar = std::move(*toolbar);
    NotifyDialog(*d);
    return TRUE;
}

BOOL DlgTrackPopupMenu(HWND dialog, const Menu& menu)
{
    Dialog* d = runnable(dialog);
    // A page handle opens the menu for that page. For a handle without a form of its own, the
    // current page steps in.
    DlgForm* form = d ? FormOf(dialog) : nullptr;
    if (!form && d) form = d->currentForm();
    if (!form || menu.items.empty()) return FALSE;
    // The dialog keeps its own copy of the menu and the owner. Both must be in place before popup,
    // which is handed nothing but the dialog.
    d->popupMenu = menu;
    d->popupOwner = form->hwnd;
    CurrentDialogPresenter()->popup(*d);
    return TRUE;
}

BOOL DlgToolbarDeleteItem(HWND dialog, WORD command)
{
    Dialog* d = runnable(dialog);
    if (!d || !d->toolbar) return FALSE;
    auto& items = d->toolbar->items;
    // Every button with this command goes, not just the first. Separators are exempt whatever
    // their id holds.
    const auto gone = std::remove_if(items.begin(), items.end(),
                                     [&](const ToolbarItem& t) { return !t.isSeparator() && t.id == command; });
    if (gone == items.end()) return FALSE;
    items.erase(gone, items.end());
    NotifyDialog(*d);
    return TRUE;
}

BOOL DlgToolbarCheckItem(HWND dialog, WORD command, BOOL check)
{
    Dialog* d = runnable(dialog);
    if (!d || !d->toolbar) return FALSE;
    const auto& items = d->toolbar->items;
    const auto isRadio = [](const ToolbarItem& t) { return t.kind == static_cast<std::uint16_t>(ToolbarItemKind::RadioButton); };
    const auto at = std::find_if(items.begin(), items.end(),
                                 [&](const ToolbarItem& t) { return !t.isSeparator() && t.id == command; });
    if (at == items.end()) return FALSE;
    if (check && isRadio(*at)) {
        // Adjacent radio buttons form a group, and any other item ends it. With R1, R2, Save, R3,
        // checking R2 spans R1 to R2 and clears both before R2 is entered again below; R3 keeps
        // its state. Unchecking does not come here and can leave a group with nothing checked.
        auto first = at, last = at;
        while (first != items.begin() && isRadio(*std::prev(first))) --first;
        while (std::next(last) != items.end() && isRadio(*std::next(last))) ++last;
        for (auto i = first; i <= last; ++i) d->toolbarChecked.erase(i->id);
    }
    if (check)
        d->toolbarChecked.insert(command);
    else
        d->toolbarChecked.erase(command);
    NotifyDialog(*d);
    return TRUE;
}

BOOL DlgToolbarSetItemText(HWND dialog, WORD command, const char* text)
{
    Dialog* d = runnable(dialog);
    if (!d || !d->toolbar || !text) return FALSE;
    auto& items = d->toolbar->items;
    const auto at = std::find_if(items.begin(), items.end(),
                                 [&](const ToolbarItem& t) { return !t.isSeparator() && t.id == command; });
    if (at == items.end()) return FALSE;
    // The same text counts as success but causes no notification, so repeated calls do not trigger
    // needless updates.
    if (at->text == text) return TRUE;
    at->text = text;
    NotifyDialog(*d);
    return TRUE;
}

BOOL DlgToolbarIsItemChecked(HWND dialog, WORD command)
{
    Dialog* d = runnable(dialog);
    // The check marks are kept by command id in the dialog, apart from the toolbar items, so no
    // toolbar is needed to ask.
    return d && d->toolbarChecked.count(command) ? TRUE : FALSE;
}

BOOL DlgSetTimer(HWND dialog, UINT id, UINT interval)
{
    Dialog* d = runnable(dialog);
    if (!d) return FALSE;
    auto& timers = d->timers;
    // An older timer with this id is removed first, so each id occurs once and a new interval
    // replaces the old. Setting id 1 to 500 and then to 0 leaves no timer 1; removing one that
    // does not exist also returns TRUE.
    timers.erase(std::remove_if(timers.begin(), timers.end(), [&](const DlgTimer& t) { return t.id == id; }),
                 timers.end());
    if (interval) timers.push_back({id, interval});
    NotifyDialog(*d);
    return TRUE;
}
