/*
 * Builds the model of a dialog from its resource template and layout, and ties it to window
 * handles through properties. The dialog, its forms and their items each get a handle whose
 * property points back at the model object, which is how the look-up functions and window
 * procedures get from an HWND to the model. The setters at the end change the model first, then
 * the window text, then tell the observers. Destroying the dialog's window ends the model:
 * WM_DESTROY detaches the handles and frees it, or leaves that to the outermost EngineCall while
 * the dialog is running or an engine call is active.
 */
#include "dlg/model.h"

#include <algorithm>

#include "controls/format_info.h"
#include "controls/format_table.h"
#include "controls/control_messages.h"
#include "res/resource.h"
#include "utils/msgbox.h"
#include "utils/strings.h"
#include "win/window.h"
#include "wux/wux.h"

namespace qvx {
namespace {

constexpr const char* kDialogProp = "QVXDlg";
constexpr const char* kFormProp = "QVXDlgForm";
constexpr const char* kItemProp = "QVXDlgItem";
// Holds the DLGC_ code itself, cast to a pointer; the three properties above hold real addresses
// of model objects.
constexpr const char* kClassProp = "CtlClass";

// Created on first use. newDialog adds the raw pointers and freeModel takes them out again, so a
// pointer found here belongs to a living model.
std::vector<Dialog*>& openDialogs()
{
    static std::vector<Dialog*> list;
    return list;
}

// Changes ASCII letters only and does not depend on the locale; bytes above 0x7F pass through
// unchanged.
std::string upper(std::string_view s)
{
    std::string r(s);
    for (char& c : r)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return r;
}

// Only the type bits count. Type 0x9 gives DLGC_RADIO just as 0x4 does, while a type not listed,
// such as 0x8, ends as DLGC_OTHER.
int buttonClass(DWORD style)
{
    switch (style & DLGS_BUTTONTYPE) {
    case 0x0: case 0x1: case 0xB: return DLGC_PUSH;
    case 0x2: case 0x3: case 0x5: case 0x6: return DLGC_CHECK;
    case 0x4: case 0x9: return DLGC_RADIO;
    case 0x7: return DLGC_GROUP;
    default: return DLGC_OTHER;
    }
}

int staticClass(DWORD style)
{
    // The kind sits in the low five bits. Kinds 0x3 to 0x9, 0xE and 0x10 to 0x12 are pictures; the
    // rest, such as 0x0 or 0xB, are text.
    const DWORD kind = style & 0x1F;
    const bool picture = (kind >= 0x3 && kind <= 0x9) || kind == 0xE || (kind >= 0x10 && kind <= 0x12);
    return picture ? DLGC_PICTURE : DLGC_STATIC;
}

// The caption of a control text: the literal part behind its mask codes.
std::string literalOf(const std::string& text)
{
    if (text.empty() || text[0] != '$') return text;
    tagFORMATINFO f;
    const char* literal = nullptr;
    // A text that cannot be parsed is returned whole, so it stays visible, whereas a mask without
    // a literal part gives an empty caption.
    if (!FormatParse(text.c_str(), &f, &literal)) return text;
    return literal ? literal : "";
}

// Column titles and widths of a table definition: "$W[30'Nr'|200'Name']".
std::vector<std::pair<std::string, int>> gridTitles(const std::string& text)
{
    std::vector<std::pair<std::string, int>> out;
    const size_t start = text.find("$W[");
    if (start == std::string::npos) return out;
    size_t i = start + 3;
    std::pair<std::string, int> entry{"", 0};
    bool any = false;
    while (i < text.size() && text[i] != ']') {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            // Builds the width digit by digit: "200" goes 2, 20, 200.
            entry.second = entry.second * 10 + (c - '0');
            any = true;
            ++i;
        } else if (c == '\'') {
            const size_t end = text.find('\'', i + 1);
            // A title without its closing quote ends the parse. What the entry already has is
            // kept: "$W[30'Nr" gives one entry with width 30 and no title.
            if (end == std::string::npos) break;
            entry.first = text.substr(i + 1, end - i - 1);
            any = true;
            i = end + 1;
        } else if (c == '|') {
            // Pushed even when nothing was read, so that an empty column keeps its position:
            // "30'Nr'||200'Name'" gives three entries, the middle one blank.
            out.push_back(entry);
            entry = {"", 0};
            any = false;
            ++i;
        } else {
            ++i;
        }
    }
    // The last column has no '|' behind it and is added here; after a trailing '|' there is
    // nothing left to add.
    if (any) out.push_back(entry);
    return out;
}

LRESULT itemProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    DlgItem* item = ItemOf(hwnd);
    return item ? ItemMessage(*item, msg, wParam, lParam) : 0;
}

// Cuts the links from the handles to the model before the model can be freed, so that a late
// message or look-up finds no stale pointer. In a single dialog the form shares the dialog's
// handle, which loses both of its properties here.
void detachWindows(Dialog& d)
{
    for (auto& form : d.forms) {
        for (auto& item : form->items) {
            RemoveProp(item->hwnd, kItemProp);
            SetWindowProc(item->hwnd, {});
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

// Number of EngineCall objects alive. While it is above 0, closing or destroying a dialog marks
// the model closePending instead of freeing it.
int engineDepth = 0;

void freeModel(Dialog* d)
{
    // The observers hear of the end while the model can still be read. The loop runs over a copy
    // because an observer may leave the list during the call.
    for (DialogObserver* o : std::vector<DialogObserver*>(d->observers)) o->dialogClosed();
    auto& list = openDialogs();
    list.erase(std::remove(list.begin(), list.end(), d), list.end());
    delete d;
}

LRESULT dialogProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    Dialog* d = static_cast<Dialog*>(GetProp(hwnd, kDialogProp));
    if (!d) return 0;
    switch (msg) {
    case WM_DESTROY:
        // Needed on both paths below. The null d->hwnd it leaves tells a later CloseDialog to free
        // the model instead of destroying the window a second time.
        detachWindows(*d);
        if (d->running || engineDepth > 0) {
            // The window went while the engine works on the dialog: free it
            // when the outermost call returns.
            d->closePending = true;
            if (d->running) EndDialog(*d, 0);
        } else {
            freeModel(d);
        }
        return 0;
    case DLGM_CUSTOMEVENT: {
        // A custom event belongs to no item, hence the null. The message's wParam travels in
        // lParam and its lParam in lParam2.
        tagDLGEVENTPARAMS p = EventParams(*d, nullptr, 0);
        p.lParam = static_cast<LPARAM>(wParam);
        p.lParam2 = lParam;
        return FireEvent(*d, DLGEVENT_CUSTOM, p);
    }
    case QM_CLASSCODE: return DLGC_DIALOG;
    default: return 0;
    }
}

HWND makeWindow(HWND parent, HINSTANCE inst, const std::string& text, int cls)
{
    HWND w = CreateWindowHandle(parent, inst, text);
    SetProp(w, kClassProp, reinterpret_cast<void*>(static_cast<intptr_t>(cls)));
    return w;
}

// Fills the item in dependent steps: the class decides which state, grid or format applies, and
// the window comes last because it is created with the finished text.
std::unique_ptr<DlgItem> makeItem(DlgForm& form, const DialogControl& c)
{
    auto item = std::make_unique<DlgItem>();
    item->form = &form;
    item->control = c;
    item->id = c.id;
    item->cls = DlgClassOf(c);
    // The first layout entry for the control's id wins. Without one the item stays unmanaged, and
    // a grid then gets neither a record nor columns here.
    for (const auto& li : form.layout.items)
        if (li.control == c.id) {
            item->managed = true;
            item->layout = li;
            break;
        }
    item->visible = (c.style & DLGS_VISIBLE) != 0;
    item->enabled = (c.style & DLGS_DISABLED) == 0;
    // The flag is read for edit classes only, since style bits mean different things from one
    // control class to another.
    item->readOnly = (item->cls == DLGC_EDIT || item->cls == DLGC_MLEDIT) && (c.style & DLGS_READONLY);
    if (item->cls == DLGC_GRID) {
        item->grid = std::make_unique<DlgGrid>();
        item->grid->titles = gridTitles(c.text);
        if (item->managed && !item->layout.text.empty()) {
            item->grid->proto = CreateRecord(form.dialog->mainWindow, form.instance, item->layout.text.c_str());
            // A missing record is logged and does not stop the dialog; the columns are still
            // built, without a prototype.
            if (!item->grid->proto)
                LogMsg(-1, "Dialog %s: Tabelle %u: Satz %s nicht gefunden", form.name.c_str(), c.id,
                       item->layout.text.c_str());
            GridBuildColumns(*item->grid);
        }
    } else {
        // Both start out equal. SetItemText later changes only text, so caption keeps the
        // original.
        item->caption = literalOf(c.text);
        item->text = item->caption;
    }
    if (item->isText()) {
        item->format = FormatCreate(c.text.c_str());
        // A text that yields no format is replaced by an empty one, so that the item can still
        // have a format.
        if (!item->format) item->format = FormatCreate("");
        FormatAccess f(item->format);
        // The format can add read-only to what the style said but does not take it away.
        if (f && (f->style & FS_READONLY)) item->readOnly = true;
    }
    item->hwnd = makeWindow(form.hwnd, form.instance, item->text, item->cls);
    // The property keeps the raw address. It stays valid when the unique_ptr moves into
    // form->items, because the object itself does not move.
    SetProp(item->hwnd, kItemProp, item.get());
    SetWindowProc(item->hwnd, itemProc);
    return item;
}

// Loads template and layout before it touches a window, so that a failure can return null with
// nothing to undo.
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
    auto form = std::make_unique<DlgForm>();
    form->dialog = &d;
    form->name = name.toString();
    form->instance = inst;
    form->tpl = std::move(*tpl);
    form->layout = std::move(*layout);
    // A single dialog's form uses the dialog's own window, which then carries both properties;
    // pages get a child window each.
    if (root) {
        form->hwnd = d.hwnd;
        SetWindowText(d.hwnd, form->caption());
    } else {
        form->hwnd = makeWindow(parent, inst, form->caption(), DLGC_DIALOG);
    }
    SetProp(form->hwnd, kFormProp, form.get());
    // Comes after the handle and the layout are set, because makeItem uses form.hwnd as parent and
    // searches form.layout.
    for (const auto& c : form->tpl.controls) form->items.push_back(makeItem(*form, c));
    return form;
}

// A toolbar or menu that cannot be loaded is logged, and the dialog opens without it. Called only
// for single dialogs, not for pages.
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
    d->hwnd = makeWindow(mainWindow, instance, "", DLGC_DIALOG);
    // The property must be there before dialogProc is set, since the procedure ignores messages
    // when it finds no model.
    SetProp(d->hwnd, kDialogProp, d);
    SetWindowProc(d->hwnd, dialogProc);
    openDialogs().push_back(d);
    return d;
}

}  // namespace

// ------------------------------------------------------------ classes

int DlgClassOf(const DialogControl& c)
{
    // Own and standard Windows class names lead to the same codes, in any letter case: "Button"
    // and "QVXBUTTON32" both go to buttonClass.
    const std::string cls = upper(c.windowClass);
    const DWORD s = c.style;
    if (cls == "QVXBUTTON32" || cls == "BUTTON") return buttonClass(s);
    if (cls == "QVXEDIT32" || cls == "EDIT") return (s & 0x4) ? DLGC_MLEDIT : DLGC_EDIT;
    if (cls == "QVXMLEDIT32") return DLGC_MLEDIT;
    if (cls == "QVXSTATIC32" || cls == "STATIC") return staticClass(s);
    // Both low bits must be set for a drop list; 0x2 alone gives DLGC_COMBO.
    if (cls == "QVXCOMBO32" || cls == "COMBOBOX") return (s & 0x3) == 0x3 ? DLGC_DROPLIST : DLGC_COMBO;
    // Either of the two bits is enough for multiple selection.
    if (cls == "QVXLIST32" || cls == "LISTBOX") return (s & (0x8 | 0x800)) ? DLGC_LISTMULTI : DLGC_LIST;
    if (cls == "QVXTABLE32") return DLGC_GRID;
    if (cls == "QVXTOOLBAR32" || cls == "TOOLBARWINDOW32") return DLGC_TOOLBAR;
    if (cls == "QVXSTATUS32" || cls == "MSCTLS_STATUSBAR32") return DLGC_STATUS;
    if (cls == "QVXGRAPHIC32") return DLGC_CHART;
    if (cls == "QVXVIEW32") return DLGC_VIEWER;
    if (cls == "QVXLISTVIEW32" || cls == "SYSLISTVIEW32") return DLGC_LISTVIEW;
    if (cls == "QVXTREEVIEW32" || cls == "SYSTREEVIEW32") return DLGC_TREEVIEW;
    if (cls == "QVXRICHEDIT32" || cls == "RICHEDIT") return DLGC_RICHEDIT;
    if (cls == "QVXPROGRESS32" || cls == "MSCTLS_PROGRESS32") return DLGC_PROGRESS;
    return DLGC_OTHER;
}

// The grid owns its row records, column formats and prototype, so none of them may be shared with
// another owner or stand in two rows.
DlgGrid::~DlgGrid()
{
    for (auto& r : rows) DestroyRecord(r.record);
    for (auto& c : columns) FormatDestroy(c.format);
    DestroyRecord(proto);
}

// Gives the index among all columns, hidden ones included, which is not the column number a view
// shows; -1 if the field has no column.
int DlgGrid::column(WORD field) const
{
    for (size_t i = 0; i < columns.size(); ++i)
        if (columns[i].field == field) return static_cast<int>(i);
    return -1;
}

DlgItem::~DlgItem()
{
    if (format) FormatDestroy(format);
}

// Also decides which items makeItem gives a format, so a class added here gets one too.
bool DlgItem::isText() const
{
    return cls == DLGC_EDIT || cls == DLGC_MLEDIT || cls == DLGC_STATIC || cls == DLGC_VIEWER ||
           cls == DLGC_RICHEDIT;
}

bool DlgItem::sorted() const
{
    // The layout can switch sorting on whatever the style says; it cannot switch it off.
    if (managed && layout.kind == static_cast<WORD>(LayoutItemKind::ListBoxSorted)) return true;
    if (cls == DLGC_LIST || cls == DLGC_LISTMULTI) return control.style & DLGS_LISTSORT;
    if (cls == DLGC_COMBO || cls == DLGC_DROPLIST) return control.style & DLGS_COMBOSORT;
    return false;
}

bool DlgItem::threeState() const
{
    const DWORD t = control.style & DLGS_BUTTONTYPE;
    return cls == DLGC_CHECK && (t == DLGS_3STATE || t == DLGS_AUTO3STATE);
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

std::string DlgForm::caption() const { return layout.caption.empty() ? tpl.caption : layout.caption; }

DlgForm* Dialog::currentForm() const
{
    // A single dialog ignores page. With pages, an index outside the list gives null, such as page
    // 3 of three forms.
    if (forms.empty()) return nullptr;
    if (!multi) return forms.front().get();
    return page >= 0 && page < static_cast<int>(forms.size()) ? forms[page].get() : nullptr;
}

std::string Dialog::name() const
{
    if (multi) return title;
    return forms.empty() ? std::string() : forms.front()->name;
}

std::string Dialog::caption() const
{
    // In a single dialog a title set by SetDialogCaption goes before the form's caption; an empty
    // one falls back to it.
    if (multi || !title.empty()) return title;
    return forms.empty() ? std::string() : forms.front()->caption();
}

// ------------------------------------------------------------ look-up

Dialog* DialogOf(HWND window)
{
    if (!window) return nullptr;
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
    // A handle with a form property yields that form whatever page says. This also covers the
    // window of a single dialog.
    if (DlgForm* f = FormOf(window)) {
        out.push_back(f);
        return out;
    }
    Dialog* d = static_cast<Dialog*>(window ? GetProp(window, kDialogProp) : nullptr);
    if (!d) return out;
    // Only a negative page means all forms; one past the end gives an empty list.
    if (page >= 0) {
        if (page < static_cast<int>(d->forms.size())) out.push_back(d->forms[page].get());
        return out;
    }
    for (auto& f : d->forms) out.push_back(f.get());
    return out;
}

DlgItem* FindItem(HWND window, WORD id)
{
    // Id 0 stands for the window itself. Other ids are searched in page order, so if two pages use
    // the same id the first one wins unless the page's own handle is passed.
    if (id == 0) return ItemOf(window);
    for (DlgForm* f : FormsOf(window))
        if (DlgItem* item = f->find(id)) return item;
    return nullptr;
}

// Returns a copy, so closing a dialog does not disturb the caller's loop, but pointers in it may
// outlive their models.
std::vector<Dialog*> OpenDialogs() { return openDialogs(); }

// ------------------------------------------------------------ building

Dialog* CreateDialogModel(HWND mainWindow, HINSTANCE instance, const ResId& name, LPARAM user)
{
    if (!instance) return nullptr;
    Dialog* d = newDialog(mainWindow, instance, user);
    auto form = makeForm(*d, nullptr, instance, name, true);
    if (!form) {
        // Releases the registered model too, through WM_DESTROY, at once or when the running
        // engine call ends; d must not be used after it.
        DestroyWindow(d->hwnd);
        return nullptr;
    }
    loadLayoutExtras(*d, *form);
    d->forms.push_back(std::move(form));
    return d;
}

Dialog* CreateMultiModel(HWND mainWindow, HINSTANCE instance, const char* title, DWORD style)
{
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
    // An index outside 0 to count means append.
    if (index < 0 || index > count) index = count;
    auto form = makeForm(d, d.hwnd, instance, name, false);
    if (!form) return nullptr;
    DlgForm* raw = form.get();
    d.forms.insert(d.forms.begin() + index, std::move(form));
    for (int i = 0; i < static_cast<int>(d.forms.size()); ++i) d.forms[i]->index = i;
    // With page 1 current, inserting at 0 moves that form to 2 and page follows. The first form
    // ever added shifts nothing, hence the test on count.
    if (index <= d.page && count > 0) ++d.page;  // the current page keeps its place
    NotifyDialog(d);
    return raw;
}

void CloseDialog(Dialog& d)
{
    if (d.running || engineDepth > 0) {
        d.closePending = true;
        if (d.running) EndDialog(d, 0);
        return;
    }
    if (d.hwnd) {
        DestroyWindow(d.hwnd);  // frees the model in its WM_DESTROY
        return;
    }
    // The window went earlier, while the model was still in use, so only the model is left to
    // free.
    freeModel(&d);
}

EngineCall::EngineCall() { ++engineDepth; }

EngineCall::~EngineCall()
{
    if (--engineDepth > 0) return;
    // Runs over a copy because CloseDialog removes entries from the list. A dialog that is still
    // running keeps its flag and is looked at again when a later outermost call ends.
    for (Dialog* d : std::vector<Dialog*>(openDialogs())) {
        auto& open = openDialogs();
        if (std::find(open.begin(), open.end(), d) == open.end()) continue;  // freed with another
        if (d->closePending && !d->running) {
            d->closePending = false;
            CloseDialog(*d);
        }
    }
}

// ------------------------------------------------------------ changes

void NotifyItem(DlgItem& item)
{
    // A copy again, so that observers may come or go during the call.
    for (DialogObserver* o : std::vector<DialogObserver*>(item.dialog().observers)) o->itemChanged(item);
}

void NotifyDialog(Dialog& d)
{
    for (DialogObserver* o : std::vector<DialogObserver*>(d.observers)) o->dialogChanged();
}

void SetItemText(DlgItem& item, std::string text)
{
    item.text = std::move(text);
    SetWindowText(item.hwnd, item.text);
    NotifyItem(item);
}

void SetDialogCaption(Dialog& d, std::string caption)
{
    d.title = std::move(caption);
    SetWindowText(d.hwnd, d.title);
    NotifyDialog(d);
}

void SelectEntry(DlgItem& item, int index)
{
    // Turns an index out of range into -1, no selection: with five entries, index 5 becomes -1.
    if (index < -1 || index >= static_cast<int>(item.entries.size())) index = -1;
    item.current = index;
    if (item.cls == DLGC_LISTMULTI)
        for (int i = 0; i < static_cast<int>(item.entries.size()); ++i) item.entries[i].selected = (i == index);
    // Combos carry the chosen entry's text as their own, empty for no selection; plain lists keep
    // their text.
    if (item.cls == DLGC_COMBO || item.cls == DLGC_DROPLIST) {
        item.text = index >= 0 ? item.entries[index].text : std::string();
        SetWindowText(item.hwnd, item.text);
    }
    NotifyItem(item);
}

}  // namespace qvx
