#pragma once
// Dialog objects: CDlg runs one dialog and reports its events to virtual
// operations that a derived class overrides; CMultiDlg does the same for
// property pages and wizards. The virtual operations keep the order the
// derived dialogs rely on. Event operations return 1 when they handled the
// event (the engine then skips its own handling); OnOk returns 0 to let the
// dialog close and nonzero to keep it open.
//
// The dialog window stays valid after Run, so that a caller reads the
// items; the destructor (or Close) frees it.
#include <cstddef>

#include "dlg/dlg.h"

class CDlg {
public:
    CDlg() = default;
    CDlg(const CDlg&) = delete;
    CDlg& operator=(const CDlg&) = delete;

    virtual BOOL Open(HWND parent, HINSTANCE instance, const char* name);
    virtual int Run();
    virtual int DoDialog() { return Run(); }
    virtual void End(int code);
    virtual BOOL SetRecord(tagWUXRECORD* record);
    virtual BOOL GetRecord(tagWUXRECORD* record);
    virtual BOOL Clear();
    virtual BOOL SetItemValue(WORD item, int type, const void* value);
    virtual BOOL GetItemValue(WORD item, int type, void* buffer, std::size_t size = 0);
    virtual BOOL ClearItem(WORD item) { return m_hWnd ? DlgClearItem(m_hWnd, item) : 0; }
    virtual BOOL SetField(WORD item, tagWUXRECORD* record, WORD field = 0)
    {
        return DlgSetField(m_hWnd, item, record, field ? field : item);
    }
    virtual BOOL GetField(WORD item, tagWUXRECORD* record, WORD field = 0)
    {
        return DlgGetField(m_hWnd, item, record, field ? field : item);
    }
    virtual HWND GetItem(WORD item) { return DlgGetItem(m_hWnd, item); }
    virtual BOOL SetItemFormat(WORD item, const char* mask) { return m_hWnd ? DlgItemSetFormat(m_hWnd, item, mask) : 0; }
    virtual BOOL EnableItem(WORD item, BOOL on) { return m_hWnd ? DlgItemEnable(m_hWnd, item, on) : 0; }
    virtual BOOL ShowItem(WORD item, BOOL on) { return m_hWnd ? DlgItemShow(m_hWnd, item, on) : 0; }
    // State 8 (on) and 0 (off) as the callers pass it; any nonzero state
    // marks the button.
    virtual BOOL CheckButton(WORD item, BOOL on);
    virtual int ListAddString(WORD item, const char* text, LONG data)
    {
        return m_hWnd ? DlgListAddString(m_hWnd, item, text, data) : 0;
    }
    virtual BOOL ListChangeString(WORD item, int index, const char* text)
    {
        return m_hWnd ? DlgListChangeString(m_hWnd, item, text, index) : 0;
    }
    virtual BOOL ListGetString(WORD item, int index, char* buffer, std::size_t size = 0)
    {
        return m_hWnd ? DlgListGetString(m_hWnd, item, index, buffer, size) : 0;
    }
    virtual int ListGetSize(WORD item) { return m_hWnd ? DlgListGetSize(m_hWnd, item) : 0; }
    virtual int ListGetCurIndex(WORD item) { return m_hWnd ? DlgListGetCurIndex(m_hWnd, item) : 0; }
    virtual BOOL ListClear(WORD item) { return m_hWnd ? DlgListClear(m_hWnd, item) : 0; }
    virtual int ListAddStringIdx(WORD item, const char* text, LONG data)
    {
        return m_hWnd ? DlgListAddString(m_hWnd, item, text, data) : -1;
    }

    // Events.
    virtual int OnInitDialog() { return 0; }
    virtual int OnEvent(int /*event*/, tagDLGEVENTPARAMS* /*params*/) { return 0; }  // events without an operation
    virtual int OnClick(tagDLGEVENTPARAMS*) { return 0; }
    virtual int OnDblClick(tagDLGEVENTPARAMS*) { return 0; }
    virtual int OnFocus(tagDLGEVENTPARAMS*) { return 0; }
    virtual int OnExit(tagDLGEVENTPARAMS*) { return 0; }
    virtual int OnLookup(tagDLGEVENTPARAMS*) { return 0; }
    virtual int OnEvent0020(tagDLGEVENTPARAMS*) { return 0; }
    virtual int OnEvent0040(tagDLGEVENTPARAMS*) { return 0; }
    virtual int OnEvent0080(tagDLGEVENTPARAMS*) { return 0; }
    virtual int OnEvent0100(tagDLGEVENTPARAMS*) { return 0; }
    virtual int OnEvent0200(tagDLGEVENTPARAMS*) { return 0; }
    virtual int OnEventReserved(tagDLGEVENTPARAMS*) { return 0; }
    virtual int OnTableNewRow(tagDLGEVENTPARAMS*) { return 0; }
    virtual int OnCustomEvent(tagDLGEVENTPARAMS*) { return 0; }
    virtual int OnTimer(tagDLGEVENTPARAMS*) { return 0; }
    virtual int OnSelPage(tagDLGEVENTPARAMS*) { return 0; }
    virtual int OnEvent4000(tagDLGEVENTPARAMS*) { return 0; }
    virtual int OnCancel(tagDLGEVENTPARAMS*) { return 0; }
    virtual int OnEvent10000(tagDLGEVENTPARAMS*) { return 0; }
    virtual int OnOk() { return 0; }

    // Tables, by table window (item 0) or by item.
    virtual BOOL TableClear(HWND table) { return DlgTableClear(table, 0); }
    virtual BOOL TableClear(WORD item) { return DlgTableClear(m_hWnd, item); }
    virtual BOOL TableSetRecord(HWND table, tagWUXRECORD* record, int row)
    {
        return DlgTableSetRecord(table, 0, record, row);
    }
    virtual BOOL TableSetRecord(WORD item, tagWUXRECORD* record, int row)
    {
        return DlgTableSetRecord(m_hWnd, item, record, row);
    }
    virtual int TableAddRecord(HWND table, tagWUXRECORD* record, int position)
    {
        return DlgTableAddRecord(table, 0, record, position);
    }
    virtual int TableAddRecord(WORD item, tagWUXRECORD* record, int position)
    {
        return DlgTableAddRecord(m_hWnd, item, record, position);
    }
    virtual int TableGetRecord(HWND table, tagWUXRECORD* record, int row)
    {
        return DlgTableGetRecord(table, 0, record, row);
    }
    virtual int TableGetRecord(WORD item, tagWUXRECORD* record, int row)
    {
        return DlgTableGetRecord(m_hWnd, item, record, row);
    }
    virtual BOOL TableItemSetState(WORD item, WORD field, BYTE state, int row)
    {
        return DlgTableItemSetState(m_hWnd, item, static_cast<WORD>(row), field, state);
    }

    virtual ~CDlg();

    // Frees the dialog (also done by the destructor).
    void Close();
    HWND GetSafeHwnd() const { return m_hWnd; }

    // The engine's entry into the event operations.
    int Dispatch(int event, tagDLGEVENTPARAMS* params);

protected:
    // Binds the object to a dialog opened elsewhere (the multi-page frame).
    void AttachDialog(HWND dialog);

    HWND m_hWnd = nullptr;
};

class CMultiDlg : public CDlg {
public:
    using CDlg::ClearItem;
    using CDlg::GetItem;
    using CDlg::GetItemValue;
    using CDlg::GetRecord;
    using CDlg::ListAddString;
    using CDlg::ListAddStringIdx;
    using CDlg::ListChangeString;
    using CDlg::ListClear;
    using CDlg::ListGetCurIndex;
    using CDlg::ListGetSize;
    using CDlg::ListGetString;
    using CDlg::Open;
    using CDlg::SetItemFormat;
    using CDlg::SetItemValue;
    using CDlg::SetRecord;

    // Style DLGMULTI_PAGES or DLGMULTI_WIZARD; toolbar may be null.
    virtual BOOL Open(HWND parent, HINSTANCE instance, const char* title, DWORD style, const char* text,
                      const char* toolbar, const char* text2);
    virtual HWND SelectPage(int page) { return DlgMultiSelect(m_hWnd, page); }
    virtual BOOL MultiSetField(WORD item, tagWUXRECORD* record, WORD field, int page)
    {
        return DlgMultiSetField(m_hWnd, page, item, record, field ? field : item);
    }
    virtual BOOL MultiGetField(WORD item, tagWUXRECORD* record, WORD field, int page)
    {
        return DlgMultiGetField(m_hWnd, page, item, record, field ? field : item);
    }
    virtual BOOL ClearItem(WORD item, int page) { return m_hWnd ? DlgClearItem(GetPage(page), item) : 0; }
    virtual BOOL SetItemFormat(WORD item, const char* mask, int page)
    {
        return m_hWnd ? DlgItemSetFormat(GetPage(page), item, mask) : 0;
    }
    // Page -1: the first page that holds the item.
    virtual HWND GetItem(WORD item, int page);
    // The list operations find the list on whatever page holds it.
    virtual int ListAddString(WORD item, const char* text, LONG data, int page);
    virtual BOOL ListChangeString(WORD item, int index, const char* text, int page);
    virtual BOOL ListGetString(WORD item, int index, char* buffer, int page, std::size_t size = 0);
    virtual int ListGetSize(WORD item, int page);
    virtual BOOL ListSetCurIndex(WORD item, int index, int page);
    virtual int ListGetCurIndex(WORD item, int page);
    virtual BOOL ListClear(WORD item, int page);
    virtual int ListAddStringIdx(WORD item, const char* text, LONG data, int page);

    HWND AddPage(HINSTANCE instance, const char* name) { return DlgMultiSubOpen(m_hWnd, instance, name); }
    HWND InsertPage(int index, HINSTANCE instance, const char* name)
    {
        return DlgMultiInsertPage(m_hWnd, index, instance, name);
    }
    HWND GetPage(int page) { return DlgMultiGetDlg(m_hWnd, page); }
    int GetCurrentPage() { return DlgMultiGetDlgNum(m_hWnd); }
    int GetPageCount() { return DlgMultiGetPageCount(m_hWnd); }
    // Page -1: all pages.
    BOOL SetRecord(tagWUXRECORD* record, int page) { return DlgMultiSetRecord(m_hWnd, page, record); }
    BOOL GetRecord(tagWUXRECORD* record, int page) { return DlgMultiGetRecord(m_hWnd, page, record); }
    BOOL SetItemValue(WORD item, int type, const void* value, int page)
    {
        return DlgMultiSetItemValue(m_hWnd, page, item, type, value);
    }
    BOOL GetItemValue(WORD item, int type, void* buffer, int page, std::size_t size = 0)
    {
        return DlgMultiGetItemValue(m_hWnd, page, item, type, buffer, size);
    }
    BOOL EnableNext(BOOL enable) { return DlgMultiEnableNext(m_hWnd, enable); }
    BOOL EnablePrev(BOOL enable) { return DlgMultiEnablePrev(m_hWnd, enable); }
    BOOL EnableOk(BOOL enable) { return DlgMultiEnableOk(m_hWnd, enable); }

private:
    HWND listParent(WORD item);
};
