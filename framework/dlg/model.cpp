/*
 * Builds and owns the model behind open dialogs: a dialog holds forms, a form holds items, and
 * each of them is tied to a window handle whose property points back to it. Templates and layouts
 * are read from a module's resources and turned into this tree. Messages reaching the windows are
 * translated into dialog events, while changes to the model are reported to the observers of the
 * dialog. Destroying the dialog window frees the model, but while the dialog runs or an engine
 * call is under way this is put off until the outermost call returns.
 */
#include "dlg/model.h"

#include <algorithm>

#include "controls/button_control.h"
#include "controls/chart.h"
#include "controls/control_messages.h"
#include "controls/dialog_control.h"
#include "controls/format_info.h"
#include "controls/format_table.h"
#include "controls/grid_api.h"
#include "controls/library.h"
#include "controls/listview.h"
#include "controls/listview_common.h"
#include "controls/treeview.h"
#include "controls/win_messages.h"
#include "dlg/item_places.h"
#include "res/resource.h"
#include "utils/msgbox.h"
#include "utils/strings.h"
#include "win/window.h"
#include "wux/wux.h"

namespace qvx {
namespace {

// These properties lead from a window to its object. The window of a single dialog carries both
// the dialog and the form property, since its only form uses the dialog's own window.
constexpr const char* kDialogProp = "QVXDlg";
constexpr const char* kFormProp = "QVXDlgForm";
constexpr const char* kItemProp = "QVXDlgItem";
constexpr const char* kClassProp = "CtlClass";

// The models not yet freed, in order of creation. newDialog adds to it and freeModel removes; a
// pointer found here is still valid.
std::vector<Dialog*>& openDialogs()
{
    static std::vector<Dialog*> list;
    return list;
}

// Several button styles fall into one class; what tells them apart stays in control.style, where
// threeState reads it again.
int buttonClass(DWORD style)
{
    switch (style & DLGS_BUTTONTYPE) {
    case 0x0: case 0x1: case 0xB: return CC_PUSHBUTTON;
    case 0x2: case 0x3: case 0x5: case 0x6: return CC_CHECKBOX;
    case 0x4: case 0x9: return CC_RADIOBUTTON;
    case 0x7: return CC_GROUPBOX;
    default: return CC_OTHER;
    }
}

int staticClass(DWORD style)
{
    // Only the low five bits select the kind: a style of 0x5000000E gives 0xE and so a picture,
    // 0x50000000 gives 0 and so a static text.
    const DWORD kind = style & 0x1F;
    const bool picture = (kind >= 0x3 && kind <= 0x9) || kind == 0xE || (kind >= 0x10 && kind <= 0x12);
    return picture ? CC_PICTURE : CC_STATIC;
}

// The caption of a control text: the literal part behind its mask codes.
std::string literalOf(const std::string& text)
{
    if (text.empty() || text[0] != '$') return text;
    tagFORMATINFO f;
    const char* literal = nullptr;
    // An unreadable mask comes back whole, codes included, which is why makeItem clears the
    // caption of such a text item.
    if (!FormatParse(text.c_str(), &f, &literal)) return text;
    return literal ? literal : "";
}

LRESULT itemProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // The property is gone once detachWindows has run; a late message then gets 0.
    DlgItem* item = ItemOf(hwnd);
    return item ? ItemMessage(*item, msg, wParam, lParam) : 0;
}

// Cuts the ties in both directions: the windows no longer find the model, and the model's handles
// become null. CloseDialog relies on the null handle to know that the window has already gone.
void detachWindows(Dialog& d)
{
    for (auto& form : d.forms) {
        for (auto& item : form->items) {
            RemoveProp(item->hwnd, kItemProp);
            // The library's controls keep their handler: they free
            // themselves when the window goes.
            if (!ControlFromWindow(item->hwnd)) SetWindowProc(item->hwnd, {});
            item->hwnd = nullptr;
        }
        RemoveProp(form->hwnd, kFormProp);
        SetWindowProc(form->hwnd, {});
        form->hwnd = nullptr;
    }
    RemoveProp(d.hwnd, kDialogProp);
    SetWindowProc(d.hwnd, {});
    d.hwnd = nullptr;
}

// Number of EngineCall objects alive, counted over all dialogs together. While it is above 0,
// neither WM_DESTROY nor CloseDialog frees a model, so handlers may close the dialog they are
// called from.
int engineDepth = 0;

void freeModel(Dialog* d)
{
    // Runs over a copy, so an observer may take itself off the list while being told. The model is
    // still whole at this point.
    for (DialogObserver* o : std::vector<DialogObserver*>(d->observers)) o->dialogClosed();
    auto& list = openDialogs();
    // Off the list before the delete, so that the loop in ~EngineCall sees that this dialog is
    // gone.
    list.erase(std::remove(list.begin(), list.end(), d), list.end());
    delete d;
}

// A chart clicked with either button: a click of the chart; the handler
// asks the chart for the button and the point (GrGetMouseButton,
// GrGetMousePos).
// The mouse moved onto another point: the chart's hover event, the handler
// asks the chart for the point.
bool chartClicked(HWND from, WORD code)
{
    DlgItem* item = ItemOf(from);
    const bool click = code == GRN_POINT_CLICK || code == GRN_POINT_RCLICK;
    // With false the caller goes on and offers the command to the grids.
    if (!item || item->cls != CC_CHART || (!click && code != GRN_HOVER_POINT)) return false;
    // Holds the model until the handler has returned, even if the handler closes the dialog.
    EngineCall call;
    FireItemEvent(*item, click ? static_cast<int>(DLGEVENT_CLICK) : static_cast<int>(DLGEVENT_HOVER));
    return true;
}

// A tree's node opening (DLGEVENT_EXPAND) or its text edited in place
// (DLGEVENT_CHANGE with the node and the text; taken when a handler answers
// nonzero).
LRESULT treeNotification(Dialog& d, const TreeViewNotify& n)
{
    DlgItem* item = ItemOf(n.hdr.hwndFrom);
    if (!item || item->cls != CC_TREEVIEW) return 0;
    EngineCall call;
    if (n.hdr.code == TVN_ITEMEXPANDING) {
        // The handlers' answer is dropped: they can fill the node but not stop it from opening.
        FireItemEvent(*item, DLGEVENT_EXPAND, -1, false, 0, reinterpret_cast<LPARAM>(n.itemNew));
        return 0;
    }
    tagDLGEVENTPARAMS p = EventParams(d, item->form, item->id);
    p.hItem = item->hwnd;
    p.lParam = reinterpret_cast<LPARAM>(n.itemNew);
    // Points into the notification's own string, so a handler that wants to keep the text has to
    // copy it.
    p.lParam2 = reinterpret_cast<LPARAM>(n.text.c_str());
    return FireEvent(d, DLGEVENT_CHANGE, p) ? 1 : 0;
}

// What a dialog and its pages answer to their controls: the table grids'
// notifications, focus requests, the currency pair.
LRESULT formMessage(Dialog& d, DlgForm* form, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // form is null for messages to the dialog's own window, even in a single dialog, and set for
    // those to a page.
    switch (msg) {
    case WM_COMMAND:
        // Without a control: a menu's command, such as one of a menu
        // button's menu, whose owner is the page; a click of that id.
        if (!lParam) return FireEvent(d, DLGEVENT_CLICK, EventParams(d, form, LoWord(wParam)));
        if (chartClicked(reinterpret_cast<HWND>(lParam), HiWord(wParam))) return 0;
        return GridNotification(reinterpret_cast<HWND>(lParam), LoWord(wParam), HiWord(wParam));
    case wm::Notify: {
        // A tree's selection changed: a click of the tree, by the user or
        // by the program alike. A list view clicked or right-clicked by
        // the user.
        const auto* h = reinterpret_cast<const NotifyHeader*>(lParam);
        // Handled first, because only these two codes are read as the larger TreeViewNotify; the
        // others are used through the header alone.
        if (h && (h->code == TVN_ITEMEXPANDING || h->code == TVN_ENDLABELEDIT))
            return treeNotification(d, *reinterpret_cast<const TreeViewNotify*>(lParam));
        const bool list = h && (h->code == NM_CLICK || h->code == NM_RCLICK);
        DlgItem* item = h && (h->code == TVN_SELCHANGED || list) ? ItemOf(h->hwndFrom) : nullptr;
        // Class and code must match. A plain NM_CLICK from a tree is dropped here, as the tree's
        // click is reported by its change of selection.
        if (!item || item->cls != (list ? CC_LISTVIEW : CC_TREEVIEW)) return 0;
        EngineCall call;
        // The right click also carries the current row of the list view; the left click does not.
        if (h->code == NM_RCLICK) FireItemEvent(*item, DLGEVENT_RCLICK, ListViewGetCurSel(item->hwnd));
        else FireItemEvent(*item, DLGEVENT_CLICK);
        return 0;
    }
    case WM_NEXTDLGCTL:
        // lParam 1: to the window in wParam; 0: to the next tab stop
        // (backward with wParam 1), as a table left by Tab asks.
        if (lParam) RequestFocus(d, ItemOf(reinterpret_cast<HWND>(wParam)), false);
        else RequestFocus(d, nullptr, wParam != 0);
        return 0;
    case QM_NEXTRETURNSTOP: RequestFocus(d, nullptr, LoWord(wParam) != 0); return 0;
    case QM_GIVEFOCUS: {
        // DlgTableItemPostSetFocus: the cell at (row, column) of the grid.
        DlgItem* item = ItemOf(reinterpret_cast<HWND>(wParam));
        TableGrid* g = item ? GridOf(*item) : nullptr;
        if (!g) return 0;
        EngineCall call;  // the cell's focus event follows from the grid
        // Low word is the row, high word the column: lParam 0x00030005 activates row 5, column 3.
        g->activate(LoWord(static_cast<WPARAM>(lParam)), HiWord(static_cast<WPARAM>(lParam)));
        return 1;
    }
    case QM_CURRENCYPAIR:
        // Both currencies must be set, a negative one meaning none. Otherwise the answer is 0 and
        // the caller's variables stay untouched.
        if (d.currency < 0 || d.secondCurrency < 0 || !wParam || !lParam) return 0;
        *reinterpret_cast<LONG*>(wParam) = d.currency;
        *reinterpret_cast<LONG*>(lParam) = d.secondCurrency;
        return 1;
    case QM_CLASSCODE: return CC_DIALOG;
    default: return 0;
    }
}

LRESULT pageProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    DlgForm* form = FormOf(hwnd);
    return form ? formMessage(*form->dialog, form, msg, wParam, lParam) : 0;
}

LRESULT dialogProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    Dialog* d = static_cast<Dialog*>(GetProp(hwnd, kDialogProp));
    if (!d) return 0;
    switch (msg) {
    case WM_DESTROY:
        // Comes first in either case: the handles are about to become invalid while the model may
        // live on for a while.
        detachWindows(*d);
        if (d->running || engineDepth > 0) {
            // The window went while the engine works on the dialog: free it
            // when the outermost call returns.
            d->closePending = true;
            // Only asks the dialog to end with result 0; the model is freed by ~EngineCall once
            // running is off.
            if (d->running) EndDialog(*d, 0);
        } else {
            freeModel(d);
        }
        return 0;
    case DLGM_CUSTOMEVENT: {
        // Belongs to no form or item. The sender's wParam arrives as lParam and its lParam as
        // lParam2.
        tagDLGEVENTPARAMS p = EventParams(*d, nullptr, 0);
        p.lParam = static_cast<LPARAM>(wParam);
        p.lParam2 = lParam;
        return FireEvent(*d, DLGEVENT_CUSTOM, p);
    }
    default: return formMessage(*d, nullptr, msg, wParam, lParam);
    }
}

// A plain window that also carries its class code as a property, the number being stored directly
// in the pointer value.
HWND makeWindow(HWND parent, HINSTANCE inst, const std::string& text, int cls)
{
    HWND w = CreateWindowHandle(parent, inst, text);
    SetProp(w, kClassProp, reinterpret_cast<void*>(static_cast<intptr_t>(cls)));
    return w;
}

// The library's control for an item that the control itself keeps; null
// when the control refuses its template text (reported in the log).
HWND makeControl(DlgForm& form, const DlgItem& item)
{
    const DialogControl& c = item.control;
    ControlCreate create;
    create.parent = form.hwnd;
    create.id = c.id;
    create.style = c.style;
    create.exStyle = c.exStyle;
    create.text = c.text;
    create.instance = form.instance;
    // The template measures in dialog units, the control expects pixels.
    const DlgPixels place = PixelsOf(c);
    create.x = place.x;
    create.y = place.y;
    create.width = place.width;
    create.height = place.height;
    HWND hwnd = CreateLibraryControl(DlgLibraryClass(item.cls), create);
    if (!hwnd)
        LogMsg(-1, "Dialog %s: %s %u mit Text \"%s\" nicht angelegt", form.name.c_str(), c.windowClass.c_str(), c.id,
               c.text.c_str());
    return hwnd;
}

// A table the layout binds to a record: its columns from the start.
void bindTable(DlgForm& form, DlgItem& item)
{
    // The record is needed only for the binding and is destroyed afterwards whether that worked or
    // not. A failure is logged and the dialog still opens.
    tagWUXRECORD* record = CreateRecord(form.dialog->mainWindow, form.instance, item.layout.text.c_str());
    if (!record) {
        LogMsg(-1, "Dialog %s: Tabelle %u: Satz %s nicht gefunden", form.name.c_str(), item.id,
               item.layout.text.c_str());
        return;
    }
    if (!GridBind(item, record)) LogMsg(-1, "Dialog %s: Tabelle %u: Satz %s nicht gebunden", form.name.c_str(), item.id,
                                        item.layout.text.c_str());
    DestroyRecord(record);
}

// Makes one item in one of two ways: a library control that keeps its own message handler, or a
// plain window served by itemProc. A window is made in either case, so a refused control does not
// stop the form from being built.
std::unique_ptr<DlgItem> makeItem(DlgForm& form, const DialogControl& c)
{
    auto item = std::make_unique<DlgItem>();
    item->form = &form;
    item->control = c;
    item->id = c.id;
    item->cls = DlgClassOf(c);
    // The first layout entry with the control's id is copied into the item; managed marks that
    // there was one.
    for (const auto& li : form.layout.items)
        if (li.control == c.id) {
            item->managed = true;
            item->layout = li;
            break;
        }
    item->visible = (c.style & DLGS_VISIBLE) != 0;
    item->enabled = (c.style & DLGS_DISABLED) == 0;
    // The style bit counts only for edit fields; further down a mask can make any text item
    // read-only as well.
    item->readOnly = (item->cls == CC_EDIT || item->cls == CC_MLEDIT) && (c.style & DLGS_READONLY);
    if (DlgControlBacked(item->cls)) {
        item->hwnd = makeControl(form, *item);
        if (item->hwnd) {
            SetProp(item->hwnd, kItemProp, item.get());
            if (item->cls == CC_TABLE && item->managed && !item->layout.text.empty()) bindTable(form, *item);
            return item;
        }
        // Goes on below as a plain window. The item keeps its id and FindItem still finds it, but
        // as CC_OTHER it gets no mask.
        item->cls = CC_OTHER;  // the place stays, empty
    }
    item->caption = literalOf(c.text);
    if (item->isText()) {
        item->format = FormatCreate(c.text.c_str());
        if (!item->format) {
            // A mask the resource got wrong: the field starts empty under no
            // mask and the log names it, its codes are never shown as text.
            LogMsg(-1, "Dialog %s: Maske \"%s\" von Feld %u unlesbar", form.name.c_str(), c.text.c_str(), item->id);
            item->caption.clear();
            // The empty mask stands in, so that a text item still has a format to work with.
            item->format = FormatCreate("");
        }
        FormatAccess f(item->format);
        if (f && (f->style & FS_READONLY)) item->readOnly = true;
    }
    item->text = item->caption;
    if (item->cls == CC_PUSHBUTTON) item->buttonMenu = LoadButtonMenu(c.text);
    item->hwnd = makeWindow(form.hwnd, form.instance, item->text, item->cls);
    SetProp(item->hwnd, kItemProp, item.get());
    SetWindowProc(item->hwnd, itemProc);
    return item;
}

// Template and layout must both load, else the result is null and the reason is in the log. As
// root the form takes over the dialog's window and leaves dialogProc in charge; as a page it gets
// a window of its own with pageProc.
std::unique_ptr<DlgForm> makeForm(Dialog& d, HWND parent, HINSTANCE inst, const ResId& name, bool root)
{
    std::string error;
    auto tpl = LoadDialogTemplate(inst, name, &error);
    if (!tpl) {
        LogMsg(-1, "Dialog %s/%s: %s", ModuleName(inst).c_str(), name.toString().c_str(), error.c_str());
        return nullptr;
    }
    auto layout = LoadDialogLayout(inst, name, &error);
    if (!layout) {
        LogMsg(-1, "Dialog %s/%s: %s", ModuleName(inst).c_str(), name.toString().c_str(), error.c_str());
        return nullptr;
    }
    // Items keep a pointer to their form, so it lives on the heap and keeps its address when the
    // owning pointer moves into the dialog.
    auto form = std::make_unique<DlgForm>();
    form->dialog = &d;
    form->name = name.toString();
    form->instance = inst;
    form->tpl = std::move(*tpl);
    form->layout = std::move(*layout);
    if (root) {
        form->hwnd = d.hwnd;
        SetWindowText(d.hwnd, form->caption());
    } else {
        form->hwnd = makeWindow(parent, inst, form->caption(), CC_DIALOG);
        SetWindowProc(form->hwnd, pageProc);
    }
    SetProp(form->hwnd, kFormProp, form.get());
    // Items follow the order of the template; with a repeated id DlgForm::find returns the earlier
    // one.
    for (const auto& c : form->tpl.controls) form->items.push_back(makeItem(*form, c));
    // Laid out: neighbouring tables join their edges.
    DialogLaidOut(form->hwnd);
    return form;
}

// Toolbar and menu are optional: if one cannot be loaded, the log says so and the dialog opens
// without it.
void loadLayoutExtras(Dialog& d, const DlgForm& form)
{
    std::string error;
    if (!form.layout.toolbar.empty()) {
        d.toolbar = LoadToolbarResource(form.instance, ResId(form.layout.toolbar), &error);
        if (!d.toolbar) LogMsg(-1, "Dialog %s: %s", form.name.c_str(), error.c_str());
    }
    if (!form.layout.menu.empty()) {
        d.menu = LoadMenuResource(form.instance, ResId(form.layout.menu), &error);
        if (!d.menu) LogMsg(-1, "Dialog %s: %s", form.name.c_str(), error.c_str());
    }
}

Dialog* newDialog(HWND mainWindow, HINSTANCE instance, LPARAM user)
{
    auto* d = new Dialog;
    d->mainWindow = mainWindow;
    d->instance = instance;
    d->user = user;
    d->hwnd = makeWindow(mainWindow, instance, "", CC_DIALOG);
    // Property before handler: dialogProc finds its dialog through it and answers 0 without one.
    SetProp(d->hwnd, kDialogProp, d);
    SetWindowProc(d->hwnd, dialogProc);
    openDialogs().push_back(d);
    return d;
}

}  // namespace

// ------------------------------------------------------------ classes

int DlgClassOf(const DialogControl& c)
{
    // Classes the table does not know, or that are no dialog items, become CC_OTHER and keep an
    // empty place.
    const LibraryClass* cls = TemplateClass(c.windowClass);
    if (!cls || cls->dialog == DialogItemKind::None) return CC_OTHER;
    const DWORD s = c.style;
    // One template class can stand for several item classes; the style decides between them.
    switch (cls->code) {
    case CC_PUSHBUTTON: return buttonClass(s);
    case CC_EDIT: return (s & 0x4) ? CC_MLEDIT : CC_EDIT;
    case CC_STATIC: return staticClass(s);
    // Both low bits must be set for a drop list: 0x3 gives CC_DROPLIST, while 0x2 stays CC_COMBO.
    case CC_COMBO: return (s & 0x3) == 0x3 ? CC_DROPLIST : CC_COMBO;
    // Either of the two bits is enough for a list with multiple selection.
    case CC_LISTBOX: return (s & (0x8 | 0x800)) ? CC_LISTBOX_MULTI : CC_LISTBOX;
    default: return cls->code;
    }
}

bool DlgControlBacked(int cls)
{
    const LibraryClass* c = LibraryClassOfCode(cls);
    return c && c->dialog == DialogItemKind::Backed;
}

const char* DlgLibraryClass(int cls)
{
    if (cls == CC_TOOLBAR) return nullptr;  // the dialog's toolbar is drawn from its layout
    const LibraryClass* c = LibraryClassOfCode(cls);
    return c && c->dialog != DialogItemKind::None ? c->name : nullptr;
}

DlgPixels PixelsOf(const DialogControl& c)
{
    // The cast cuts off the fraction instead of rounding: 7.9 becomes 7. Position and size are cut
    // separately.
    return {static_cast<int>(c.x * kDluX), static_cast<int>(c.y * kDluY), static_cast<int>(c.width * kDluX),
            static_cast<int>(c.height * kDluY)};
}

// The item owns its format and its table record; the window is not destroyed here.
DlgItem::~DlgItem()
{
    if (format) FormatDestroy(format);
    DestroyRecord(tableRecord);
}

bool DlgItem::isText() const
{
    return cls == CC_EDIT || cls == CC_MLEDIT || cls == CC_STATIC;
}

bool DlgItem::sorted() const
{
    // The layout can ask for sorting by itself; otherwise the style bit of the item's class
    // decides.
    if (managed && layout.kind == static_cast<WORD>(LayoutItemKind::ListBoxSorted)) return true;
    if (cls == CC_LISTBOX || cls == CC_LISTBOX_MULTI) return control.style & DLGS_LISTSORT;
    if (cls == CC_COMBO || cls == CC_DROPLIST) return control.style & DLGS_COMBOSORT;
    return false;
}

bool DlgItem::threeState() const
{
    const DWORD t = control.style & DLGS_BUTTONTYPE;
    // Two-state and three-state boxes share CC_CHECKBOX, so the button type in the style has to be
    // looked at again.
    return cls == CC_CHECKBOX && (t == DLGS_3STATE || t == DLGS_AUTO3STATE);
}

bool DlgItem::hasLookup() const
{
    if (!format) return false;
    FormatAccess f(format);
    return f && (f->style & FS_LOOKUP);
}

Dialog& DlgItem::dialog() const { return *form->dialog; }

DlgItem* DlgForm::find(WORD id) const
{
    for (const auto& item : items)
        if (item->id == id) return item.get();
    return nullptr;
}

// A caption in the layout takes precedence over the one in the template.
std::string DlgForm::caption() const { return layout.caption.empty() ? tpl.caption : layout.caption; }

DlgForm* Dialog::currentForm() const
{
    if (forms.empty()) return nullptr;
    if (!multi) return forms.front().get();
    // Null if page lies outside the existing pages, so callers have to check. A single dialog does
    // not look at page at all.
    return page >= 0 && page < static_cast<int>(forms.size()) ? forms[page].get() : nullptr;
}

std::string Dialog::name() const
{
    // With several pages there is no one resource to name the dialog after, so the title serves.
    if (multi) return title;
    return forms.empty() ? std::string() : forms.front()->name;
}

std::string Dialog::caption() const
{
    // A title set by SetDialogCaption wins over the caption from the resources.
    if (multi || !title.empty()) return title;
    return forms.empty() ? std::string() : forms.front()->caption();
}

// ------------------------------------------------------------ look-up

Dialog* DialogOf(HWND window)
{
    if (!window) return nullptr;
    // Accepts the window of a dialog, a page or an item, and finds the dialog from each of them.
    if (auto* d = static_cast<Dialog*>(GetProp(window, kDialogProp))) return d;
    if (auto* f = static_cast<DlgForm*>(GetProp(window, kFormProp))) return f->dialog;
    if (auto* i = static_cast<DlgItem*>(GetProp(window, kItemProp))) return i->form->dialog;
    return nullptr;
}

DlgForm* FormOf(HWND window)
{
    return window ? static_cast<DlgForm*>(GetProp(window, kFormProp)) : nullptr;
}

DlgItem* ItemOf(HWND window)
{
    return window ? static_cast<DlgItem*>(GetProp(window, kItemProp)) : nullptr;
}

std::vector<DlgForm*> FormsOf(HWND window, int page)
{
    std::vector<DlgForm*> out;
    // A window that is itself a form yields just that form, whatever page says. This includes the
    // window of a single dialog.
    if (DlgForm* f = FormOf(window)) {
        out.push_back(f);
        return out;
    }
    Dialog* d = static_cast<Dialog*>(window ? GetProp(window, kDialogProp) : nullptr);
    if (!d) return out;
    // For a dialog with several pages, 0 or more picks one page and an index past the end gives an
    // empty result; a negative value takes all pages.
    if (page >= 0) {
        if (page < static_cast<int>(d->forms.size())) out.push_back(d->forms[page].get());
        return out;
    }
    for (auto& f : d->forms) out.push_back(f.get());
    return out;
}

DlgItem* FindItem(HWND window, WORD id)
{
    // Id 0 means the window is the item itself, so callers holding an item's handle need no id.
    if (id == 0) return ItemOf(window);
    // The same id may occur on several pages: given the dialog window the first page having it
    // wins, given a page window only that page is searched.
    for (DlgForm* f : FormsOf(window))
        if (DlgItem* item = f->find(id)) return item;
    return nullptr;
}

// Returns a copy, so the caller can close dialogs while going through it; pointers to closed ones
// are then no longer valid.
std::vector<Dialog*> OpenDialogs() { return openDialogs(); }

// ------------------------------------------------------------ building

std::vector<std::string> DialogTemplateNames(HINSTANCE library)
{
    std::vector<std::string> names;
    for (const ResEntry& e : ModuleListResources(library))
        if (e.type == ResId(kResDialog)) names.push_back(e.name.toString());
    return names;
}

bool DialogHasLayout(HINSTANCE library, const ResId& name)
{
    return ModuleFindResource(library, ResId(kResDialogLayout), name) != nullptr;
}

Dialog* CreateDialogModel(HWND mainWindow, HINSTANCE instance, const ResId& name, LPARAM user)
{
    if (!instance) return nullptr;
    Dialog* d = newDialog(mainWindow, instance, user);
    auto form = makeForm(*d, nullptr, instance, name, true);
    if (!form) {
        // No delete here: destroying the window leads to WM_DESTROY in dialogProc, which frees the
        // model or marks it for later.
        DestroyWindow(d->hwnd);
        return nullptr;
    }
    // Has to come before the move below, which leaves form empty.
    loadLayoutExtras(*d, *form);
    d->forms.push_back(std::move(form));
    return d;
}

Dialog* CreateMultiModel(HWND mainWindow, HINSTANCE instance, const char* title, DWORD style)
{
    // Starts without pages; AddForm adds them, and currentForm is null until then.
    Dialog* d = newDialog(mainWindow, instance, 0);
    d->multi = true;
    d->style = style;
    d->title = title ? title : "";
    SetWindowText(d->hwnd, d->title);
    return d;
}

DlgForm* AddForm(Dialog& d, int index, HINSTANCE instance, const ResId& name)
{
    if (!d.multi || !instance) return nullptr;
    const int count = static_cast<int>(d.forms.size());
    // An index out of range appends: with 3 pages, 7 or -1 becomes 3.
    if (index < 0 || index > count) index = count;
    auto form = makeForm(d, d.hwnd, instance, name, false);
    if (!form) return nullptr;
    // Taken before the move; the form's address does not change by it.
    DlgForm* raw = form.get();
    d.forms.insert(d.forms.begin() + index, std::move(form));
    // Pages behind the new one have moved up by one, so all are numbered again.
    for (int i = 0; i < static_cast<int>(d.forms.size()); ++i) d.forms[i]->index = i;
    // With page 1 current, inserting at 0 makes it page 2, while inserting at 2 leaves it at 1.
    // The very first page must not count, or page would point behind it.
    if (index <= d.page && count > 0) ++d.page;  // the current page keeps its place
    NotifyDialog(d);
    return raw;
}

// The model may be gone on return, so d must not be used afterwards. In a running dialog or during
// an engine call only the request is noted, and ~EngineCall carries it out.
void CloseDialog(Dialog& d)
{
    if (d.running || engineDepth > 0) {
        d.closePending = true;
        if (d.running) EndDialog(d, 0);
        return;
    }
    // The handle is already null if the window was destroyed while the engine was busy; then only
    // the model is left to free.
    if (d.hwnd) {
        DestroyWindow(d.hwnd);  // frees the model in its WM_DESTROY
        return;
    }
    freeModel(&d);
}

EngineCall::EngineCall() { ++engineDepth; }

EngineCall::~EngineCall()
{
    // Inner calls only count down; the outermost one clears up for all dialogs.
    if (--engineDepth > 0) return;
    // A copy, since closing changes the list. Its pointers are first only compared with the
    // current list, never followed, because an entry may already have been freed.
    for (Dialog* d : std::vector<Dialog*>(openDialogs())) {
        auto& open = openDialogs();
        if (std::find(open.begin(), open.end(), d) == open.end()) continue;  // freed with another
        // A dialog still running keeps its mark and is closed when a later outermost call ends.
        if (d->closePending && !d->running) {
            d->closePending = false;
            CloseDialog(*d);
        }
    }
}

// ------------------------------------------------------------ changes

void NotifyItem(DlgItem& item)
{
    // Works on a copy of the observers, so one may add or remove itself while it is being told.
    for (DialogObserver* o : std::vector<DialogObserver*>(item.dialog().observers)) o->itemChanged(item);
}

void NotifyDialog(Dialog& d)
{
    for (DialogObserver* o : std::vector<DialogObserver*>(d.observers)) o->dialogChanged();
}

void SetItemText(DlgItem& item, std::string text)
{
    item.text = std::move(text);
    // The selection counts characters, not bytes, and is pulled back into the new text: 8 to 10
    // becomes 5 to 5 when the text has 5 characters.
    const int length = static_cast<int>(utf8Length(item.text));
    item.selStart = std::min(item.selStart, length);
    item.selEnd = std::min(item.selEnd, length);
    SetWindowText(item.hwnd, item.text);
    NotifyItem(item);
}

// Moves nothing in the model itself; the observers decide what gets the focus. Without an item
// they are asked for the next stop, or the previous one with backward.
void RequestFocus(Dialog& d, DlgItem* item, bool backward)
{
    for (DialogObserver* o : std::vector<DialogObserver*>(d.observers)) o->focusRequested(item, backward);
}

void SetDialogCaption(Dialog& d, std::string caption)
{
    // In a dialog with several pages this also changes what Dialog::name returns.
    d.title = std::move(caption);
    SetWindowText(d.hwnd, d.title);
    NotifyDialog(d);
}

void SelectEntry(DlgItem& item, int index)
{
    // Every index outside the entries becomes -1, which means no selection.
    if (index < -1 || index >= static_cast<int>(item.entries.size())) index = -1;
    item.current = index;
    if (item.cls == CC_LISTBOX_MULTI)
        for (int i = 0; i < static_cast<int>(item.entries.size()); ++i) item.entries[i].selected = (i == index);
    // Combo boxes show the chosen entry as their text, so -1 also clears what was there before.
    if (item.cls == CC_COMBO || item.cls == CC_DROPLIST) {
        item.text = index >= 0 ? item.entries[index].text : std::string();
        SetWindowText(item.hwnd, item.text);
    }
    NotifyItem(item);
}

}  // namespace qvx
