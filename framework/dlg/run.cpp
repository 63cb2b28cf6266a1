// Events and runs of dialogs: handler dispatch, the modal run through the
// presenter, ending, page changes and the OK and Cancel rules.
#include <algorithm>
#include <vector>

#include "controls/edit_control.h"
#include "controls/grid.h"
#include "dlg/model.h"
#include "utils/msgbox.h"

namespace qvx {
namespace {

DialogPresenter* presenter = nullptr;

constexpr int kMaxPageEventDepth = 16;

// A handler of an item hears its events; one of a table also those of
// its cells.
bool matches(const DlgHandler& h, int event, const tagDLGEVENTPARAMS& p, bool itemPass)
{
    if (!(h.mask & event)) return false;
    if (itemPass) {
        const DlgItem* owner = ItemOf(p.hItem);
        if (h.item == 0 || (h.item != p.nItemID && !(owner && owner->id == h.item))) return false;
    } else if (h.item != 0) {
        return false;
    }
    return h.page < 0 || p.nPage < 0 || h.page == p.nPage;
}

void wizardDefaults(Dialog& d)
{
    const int last = static_cast<int>(d.forms.size()) - 1;
    d.prevEnabled = d.page > 0;
    d.nextEnabled = d.page < last;
    d.okEnabled = d.page == last;
}

bool selectPage(Dialog& d, int page, int previous)
{
    if (!d.multi || page < 0 || page >= static_cast<int>(d.forms.size())) return false;
    EngineCall call;
    if (d.focus && d.focus->form->index != page && !LeaveFocus(d)) return false;
    d.page = page;
    if (d.wizard()) wizardDefaults(d);
    d.buttonsTouched = false;
    // The view learns of the page after its handlers ran: a handler that
    // refuses the page (a message, then back to the page left) never shows
    // it behind its message.
    if (d.running && d.pageEventDepth < kMaxPageEventDepth) {
        ++d.pageEventDepth;
        tagDLGEVENTPARAMS p = EventParams(d, d.forms[page].get(), 0);
        p.nPage = page;
        p.nPrevPage = previous;
        FireEvent(d, DLGEVENT_SELPAGE, p);
        --d.pageEventDepth;
    }
    NotifyDialog(d);
    return true;
}

// The text an edit item, or a table's active edit cell, holds as typed,
// with its format; false for other items.
bool typedInput(DlgItem& item, DWORD& format, std::string& text)
{
    if (item.cls == CC_EDIT) {
        if (!item.modified) return false;  // a value put in, not typed
        format = item.format;
        text = item.text;
        return true;
    }
    const TableGrid* g = GridOf(item);
    GridCellControl* c = g && g->editing() ? g->activeControl() : nullptr;
    if (!c || c->classCode() != CC_EDIT) return false;
    format = c->format();
    text = c->typedText();
    return true;
}

bool inputAccepted(Dialog& d, DlgItem& item)
{
    DWORD format = 0;
    std::string text;
    if (!typedInput(item, format, text)) return true;
    if (d.refusedItem == &item && d.refusedText == text) return false;
    if (EditInputAccepted(item.hwnd, format, text)) return true;
    d.refusedItem = &item;
    d.refusedText = text;
    return false;
}

}  // namespace

bool LeaveFocus(Dialog& d, bool judge)
{
    DlgItem* item = d.focus;
    if (!item) return true;
    EngineCall call;
    if (judge && !inputAccepted(d, *item)) {
        RequestFocus(d, item, false);
        return false;
    }
    d.refusedItem = nullptr;
    if (item->cls == CC_TABLE && GridLeave(*item)) {
        // The grid took the cell's value and reported the exit; a handler
        // that activated a cell again is overruled by the focus moving on.
        if (d.focus == item) d.focus = nullptr;
        return true;
    }
    const int row = d.focusRow;
    const WORD field = d.focusField;
    d.focus = nullptr;
    d.focusRow = -1;
    d.focusField = 0;
    bool changed;
    if (item->cls == CC_TABLE) {
        changed = field && GridCellText(*item, row, field) != d.focusText;
    } else {
        if (ItemNormalise(*item)) NotifyItem(*item);
        changed = item->text != d.focusText || item->modified;
    }
    FireItemEvent(*item, DLGEVENT_EXIT, row, changed, item->cls == CC_TABLE ? field : 0);
    return true;
}

tagDLGEVENTPARAMS EventParams(Dialog& d, DlgForm* form, WORD item)
{
    tagDLGEVENTPARAMS p;
    p.hFrame = d.hwnd;
    DlgForm* shown = form ? form : d.currentForm();
    p.hDlg = shown ? shown->hwnd : d.hwnd;
    p.nItemID = item;
    if (form && item)
        if (DlgItem* i = form->find(item)) p.hItem = i->hwnd;
    p.nPage = d.multi && form ? form->index : -1;
    p.lUser = d.user;
    return p;
}

int FireEvent(Dialog& d, int event, tagDLGEVENTPARAMS p)
{
    EngineCall call;
    const std::vector<DlgHandler> handlers = d.handlers;  // a handler may add handlers
    for (bool itemPass : {true, false})
        for (const DlgHandler& h : handlers) {
            if (!matches(h, event, p, itemPass)) continue;
            p.lUser = h.user;
            if (int r = h.proc(event, &p, h.user)) return r;
        }
    if (d.object) {
        p.lUser = d.user;
        return DispatchToObject(d.object, event, &p);
    }
    return 0;
}

int FireItemEvent(DlgItem& item, int event, int row, bool changed, WORD id, LPARAM lParam)
{
    Dialog& d = item.dialog();
    tagDLGEVENTPARAMS p = EventParams(d, item.form, item.id);
    if (id) p.nItemID = id;
    p.hItem = item.hwnd;
    p.nRow = row;
    p.bChanged = changed ? TRUE : FALSE;
    p.lParam = lParam;
    return FireEvent(d, event, p);
}

bool AddEventHandler(HWND dialog, WORD item, int mask, DLGEVENTPROC proc, LPARAM user)
{
    Dialog* d = DialogOf(dialog);
    if (!d || !proc) return false;
    DlgForm* page = d->multi ? FormOf(dialog) : nullptr;
    d->handlers.push_back({item, mask, proc, user, page ? page->index : -1});
    return true;
}

void RemoveEventHandler(HWND dialog, DLGEVENTPROC proc, LPARAM user)
{
    Dialog* d = DialogOf(dialog);
    if (!d) return;
    auto& h = d->handlers;
    h.erase(std::remove_if(h.begin(), h.end(), [&](const DlgHandler& x) { return x.proc == proc && x.user == user; }),
            h.end());
}

void SetDialogPresenter(DialogPresenter* p) { presenter = p; }

DialogPresenter* CurrentDialogPresenter() { return presenter ? presenter : &HeadlessDialogPresenter(); }

int RunDialog(Dialog& d)
{
    if (d.running || d.closePending || !d.hwnd) return 0;
    EngineCall call;
    d.running = true;
    d.ended = false;
    d.endCode = 0;
    ++d.initCount;
    FireEvent(d, DLGEVENT_INIT, EventParams(d, nullptr, 0));
    if (d.multi && !d.ended && !d.forms.empty()) {
        if (d.page < 0 || d.page >= static_cast<int>(d.forms.size())) d.page = 0;
        const bool keep = d.buttonsTouched;
        const bool prev = d.prevEnabled, next = d.nextEnabled, ok = d.okEnabled;
        selectPage(d, d.page, -1);
        if (keep && !d.buttonsTouched) {  // buttons the caller set before the run stay
            d.prevEnabled = prev;
            d.nextEnabled = next;
            d.okEnabled = ok;
            NotifyDialog(d);
        }
    }
    if (!d.ended) CurrentDialogPresenter()->run(d);
    if (!d.ended) EndDialog(d, 0);
    d.running = false;
    d.focus = nullptr;
    d.focusRow = -1;
    return d.endCode;
}

void EndDialog(Dialog& d, int code)
{
    d.ended = true;
    d.endCode = code;
    for (DialogObserver* o : std::vector<DialogObserver*>(d.observers)) o->dialogEnded();
}

bool SelectPage(Dialog& d, int page)
{
    return selectPage(d, page, d.page);
}

bool RequestOk(Dialog& d)
{
    EngineCall call;
    if (d.wizard() && !d.okEnabled) return false;
    if (FireEvent(d, DLGEVENT_OK, EventParams(d, nullptr, IDOK))) return false;
    EndDialog(d, IDOK);
    return true;
}

bool RequestCancel(Dialog& d)
{
    EngineCall call;
    if (FireEvent(d, DLGEVENT_CANCEL, EventParams(d, nullptr, IDCANCEL))) return false;
    EndDialog(d, 0);
    return true;
}

}  // namespace qvx
