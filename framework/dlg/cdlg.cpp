/*
 * Ties dialog windows to CDlg objects: calls go out to the Dlg functions by window handle, and
 * events come back through DispatchToObject into the virtual operations. Both sides hold the link,
 * m_hWnd in the object and a raw object pointer in the Dialog; bind makes it and Close undoes it
 * before giving up the window. CMultiDlg attaches to a frame of pages and looks through them for
 * the page that holds a list.
 */
#include "dlg/cdlg.h"

#include "dlg/model.h"
#include "win/window.h"

using namespace qvx;

namespace qvx {

int DispatchToObject(CDlg* object, int event, tagDLGEVENTPARAMS* params)
{
    // Without an object the answer is 0, not handled, so the engine goes on with its own handling.
    return object ? object->Dispatch(event, params) : 0;
}

}  // namespace qvx

namespace {

void bind(HWND dialog, CDlg* object)
{
    if (Dialog* d = DialogOf(dialog)) {
        d->object = object;
        // An attached dialog was not opened with this object as its parameter, so the user word is
        // set here as well.
        d->user = reinterpret_cast<LPARAM>(object);
    }
}

}  // namespace

// ------------------------------------------------------------------ CDlg

BOOL CDlg::Open(HWND parent, HINSTANCE instance, const char* name)
{
    Close();
    m_hWnd = DlgOpen(parent, instance, name, reinterpret_cast<LPARAM>(this));
    bind(m_hWnd, this);
    return m_hWnd != nullptr;
}

void CDlg::AttachDialog(HWND dialog)
{
    // The object owns one dialog at a time and frees the previous one first, so the handle passed
    // in must not be the one it already holds.
    Close();
    m_hWnd = dialog;
    bind(m_hWnd, this);
}

int CDlg::Run() { return m_hWnd ? DlgDo(m_hWnd) : 0; }

void CDlg::End(int code) { DlgEnd(m_hWnd, code); }

BOOL CDlg::SetRecord(tagWUXRECORD* record) { return DlgSetRecord(m_hWnd, record); }

BOOL CDlg::GetRecord(tagWUXRECORD* record) { return DlgGetRecord(m_hWnd, record); }

BOOL CDlg::Clear()
{
    if (!m_hWnd) return FALSE;
    for (DlgForm* form : FormsOf(m_hWnd))
        for (auto& item : form->items) ItemClear(*item);
    return TRUE;
}

BOOL CDlg::SetItemValue(WORD item, int type, const void* value) { return DlgSetItemValue(m_hWnd, item, type, value); }

BOOL CDlg::GetItemValue(WORD item, int type, void* buffer, std::size_t size)
{
    return DlgGetItemValue(m_hWnd, item, type, buffer, size);
}

BOOL CDlg::CheckButton(WORD item, BOOL on)
{
    if (!m_hWnd) return FALSE;
    DlgItem* i = FindItem(m_hWnd, item);
    if (!i || (i->cls != CC_CHECKBOX && i->cls != CC_RADIOBUTTON)) return FALSE;
    const LONG state = on ? 1 : 0;
    // Type 3 is a long, hence the LONG variable; a caller's state 8 arrives here as 1.
    return ItemSetValue(*i, 3, &state);
}

CDlg::~CDlg() { Close(); }

void CDlg::Close()
{
    if (!m_hWnd) return;
    // Unhooked before DlgClose so that closing raises no events on an object that may be in its
    // destructor. A dialog since bound to another object keeps that binding.
    if (Dialog* d = DialogOf(m_hWnd); d && d->object == this) d->object = nullptr;
    DlgClose(m_hWnd);
    m_hWnd = nullptr;
}

int CDlg::Dispatch(int event, tagDLGEVENTPARAMS* p)
{
    // Codes are compared whole, not as masks: DLGEVENT_CHANGE, for instance, has no case and
    // reaches OnEvent.
    switch (event) {
    case DLGEVENT_INIT: return OnInitDialog();
    case DLGEVENT_CLICK: return OnClick(p);
    case DLGEVENT_DBLCLICK: return OnDblClick(p);
    case DLGEVENT_FOCUS: return OnFocus(p);
    case DLGEVENT_EXIT: return OnExit(p);
    case DLGEVENT_LOOKUP: return OnLookup(p);
    case 0x20: return OnEvent0020(p);
    case 0x40: return OnEvent0040(p);
    case 0x80: return OnEvent0080(p);
    case 0x100: return OnEvent0100(p);
    case 0x200: return OnEvent0200(p);
    case DLGEVENT_TABLENEWROW: return OnTableNewRow(p);
    case DLGEVENT_CUSTOM: return OnCustomEvent(p);
    case DLGEVENT_TIMER: return OnTimer(p);
    case DLGEVENT_SELPAGE: return OnSelPage(p);
    case 0x4000: return OnEvent4000(p);
    case DLGEVENT_CANCEL: return OnCancel(p);
    case DLGEVENT_OK: return OnOk();
    default: return OnEvent(event, p);
    }
}

// ------------------------------------------------------------- CMultiDlg

BOOL CMultiDlg::Open(HWND parent, HINSTANCE instance, const char* title, DWORD style, const char* text,
                     const char* toolbar, const char* text2)
{
    // The new frame is opened before AttachDialog closes the old one, as the argument is evaluated
    // first.
    AttachDialog(DlgMultiOpen(parent, instance, title, style, text, toolbar, text2));
    return m_hWnd != nullptr;
}

HWND CMultiDlg::GetItem(WORD item, int page)
{
    if (!m_hWnd) return nullptr;
    if (page >= 0) return DlgGetItem(GetPage(page), item);
    // Pages are tried in order until GetPage returns null, so an id present on two pages yields
    // the earlier one.
    for (int p = 0; HWND pageWindow = GetPage(p); ++p)
        if (HWND w = DlgGetItem(pageWindow, item)) return w;
    return nullptr;
}

HWND CMultiDlg::listParent(WORD item)
{
    HWND w = m_hWnd ? GetItem(item, -1) : nullptr;
    // The item window's parent serves as the page handle that the list functions need, which is
    // why the callers' page argument goes unused.
    return w ? GetParent(w) : nullptr;
}

int CMultiDlg::ListAddString(WORD item, const char* text, LONG data, int)
{
    HWND page = listParent(item);
    return page ? DlgListAddString(page, item, text, data) : 0;
}

BOOL CMultiDlg::ListChangeString(WORD item, int index, const char* text, int)
{
    HWND page = listParent(item);
    return page ? DlgListChangeString(page, item, text, index) : 0;
}

BOOL CMultiDlg::ListGetString(WORD item, int index, char* buffer, int, std::size_t size)
{
    HWND page = listParent(item);
    return page ? DlgListGetString(page, item, index, buffer, size) : 0;
}

int CMultiDlg::ListGetSize(WORD item, int)
{
    HWND page = listParent(item);
    return page ? DlgListGetSize(page, item) : 0;
}

BOOL CMultiDlg::ListSetCurIndex(WORD item, int index, int)
{
    HWND page = listParent(item);
    return page ? DlgListSetCurIndex(page, item, index) : 0;
}

int CMultiDlg::ListGetCurIndex(WORD item, int)
{
    HWND page = listParent(item);
    return page ? DlgListGetCurIndex(page, item) : 0;
}

BOOL CMultiDlg::ListClear(WORD item, int)
{
    HWND page = listParent(item);
    return page ? DlgListClear(page, item) : 0;
}

int CMultiDlg::ListAddStringIdx(WORD item, const char* text, LONG data, int)
{
    HWND page = listParent(item);
    // A list that is not found gives -1, since 0 is the index of a first entry.
    return page ? DlgListAddString(page, item, text, data) : -1;
}
