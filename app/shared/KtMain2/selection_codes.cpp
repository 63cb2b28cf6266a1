// Selection codes: the list of the codes by which ledger accounts are
// selected, with the name as their edit page.
#include "KtMain2/evaluation_texts.h"
#include "KtMain2/list_support.h"
#include "KtMain2/module_instance.h"
#include "br/br.h"
#include "ids/KtrWin.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;

namespace {

constexpr DWORD kCodeEditFlags = BRF_NEW | BRF_EDIT | BRF_COPY | BRF_DELETE | BRF_CHOOSE | BRF_SEARCH;
constexpr DWORD kCodeViewFlags = BRF_CHOOSE | BRF_SEARCH;

// The edit dialog opens for every kind of edit; nothing else is handled.
int onSelectionCodeEvent(int event, tagBROWSEREVENTPARAMS*, LPARAM) { return event == BREVENT_EDITOPEN ? 1 : 0; }

}  // namespace

int BrowseSelKzBaum(HWND mainWindow, tagWUXRECORD* record, const char* search)
{
    const DWORD flags = ktmain2::ListFlags(mainWindow, kCodeEditFlags, kCodeViewFlags);
    HBROWSER browser = BrowserOpen(mainWindow, ktmain2::Instance(), "SelKzBaum", record, flags, 0);
    if (!browser) return 0;
    BrowserAddEditDlg(browser, ktmain2::Instance(), "sdSelKzBaum");
    BrowserOnEvent(browser, onSelectionCodeEvent);
    const int result = BrowserDo(browser, k::SelKzBaumCode, search ? search : "");
    BrowserClose(browser);
    return result;
}
