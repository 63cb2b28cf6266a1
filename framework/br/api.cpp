// The calls of br/br.h on the model, and the class CBrowser.
#include <cstdarg>

#include "br/br.h"
#include "br/browser.h"
#include "db/db.h"
#include "utils/msgbox.h"
#include "wux/wux.h"

using qvx::br::Browser;
using qvx::br::BrowserOf;

namespace {

// Looks up the list behind the handle and runs f on it; f's result, read as true or false, becomes
// the answer. FALSE therefore means either that no list belongs to the handle or that the list
// refused the setting, and callers cannot tell the two apart.
template <typename F>
BOOL with(HBROWSER h, F f)
{
    Browser* b = BrowserOf(h);
    return b && f(*b) ? TRUE : FALSE;
}

}  // namespace

HBROWSER BrowserOpen(HWND mainWindow, HINSTANCE instance, const char* name, tagWUXRECORD* record, DWORD flags,
                     LPARAM parameter)
{
    // The opened list is held by an owning pointer that moves into the registration, so the caller
    // only ever has the handle and must give it back through BrowserClose.
    auto b = Browser::Open(mainWindow, instance, name, record, flags, parameter);
    return b ? qvx::br::RegisterBrowser(std::move(b)) : nullptr;
}

HBROWSER BrowserOpenPortal(HWND mainWindow, HINSTANCE instance, const char* name, tagWUXRECORD* record, DWORD flags,
                           const char* portal, LPARAM parameter)
{
    HBROWSER h = BrowserOpen(mainWindow, instance, name, record, flags, parameter);
    // A failed open has no list to look up, so the panel name is skipped and the null handle is
    // passed on. A null name is set as an empty one.
    if (Browser* b = BrowserOf(h)) b->setPortal(portal ? portal : "");
    return h;
}

BOOL BrowserClose(HBROWSER browser) { return qvx::br::ReleaseBrowser(browser) ? TRUE : FALSE; }

BOOL BrowserOnEvent(HBROWSER browser, BROWSEREVENTPROC proc)
{
    return with(browser, [&](Browser& b) {
        b.setEventProc(proc);
        return true;
    });
}

int BrowserAddEditDlg(HBROWSER browser, HINSTANCE instance, const char* name)
{
    Browser* b = BrowserOf(browser);
    // Page numbers start at 0, so an unknown handle has to answer -1 and not 0.
    return b ? b->addEditPage(instance, name) : -1;
}

int BrowserDo(HBROWSER browser, WORD key, const char* start)
{
    Browser* b = BrowserOf(browser);
    // A list that is already running is not entered a second time. The 0 given here is the same
    // answer as for a list closed without a choice.
    if (!b || b->running()) return 0;
    const int code = b->run(key, start);
    // A close still pending when the run returns is carried out only now, because run works on the
    // object until then. The code was copied to a local first, and b must not be used after the
    // release.
    if (b->closePending()) qvx::br::ReleaseBrowser(browser);
    return code;
}

BOOL BrowserEnd(HBROWSER browser, int code)
{
    return with(browser, [&](Browser& b) {
        // Only a running list can be ended; otherwise the code is dropped and the caller gets
        // FALSE.
        if (!b.running()) return false;
        b.end(code);
        return true;
    });
}

BOOL BrowserFill(HBROWSER browser)
{
    return with(browser, [](Browser& b) {
        b.refill();
        return true;
    });
}

BOOL BrowserUpdate(HBROWSER browser) { return BrowserFill(browser); }

BOOL BrowserUpdateCurSel(HBROWSER browser)
{
    return with(browser, [](Browser& b) {
        b.refreshCurrent();
        return true;
    });
}

BOOL BrowserDeleteCurSel(HBROWSER browser)
{
    return with(browser, [](Browser& b) {
        // The 0 stands where BrowserTreeRefresh passes the id of the row it found: the deleted row
        // cannot be named as the one to return to.
        b.refillKeeping(0);
        return true;
    });
}

BOOL BrowserTreeRefresh(HBROWSER browser, const void* code)
{
    return with(browser, [&](Browser& b) {
        b.refill();
        if (!code) return true;
        tagWUXRECORD* rec = b.record();
        // The search goes through the list's own record and overwrites its key field. The row
        // found is not compared with the code: if 20 is gone and 30 comes next, the list is
        // positioned at 30. When nothing is found, the rows stay as the first refill left them and
        // the answer is still TRUE.
        if (!SetFieldValue(rec, b.key(), code) || !dbFindGreaterEq(rec, b.key())) return true;
        b.refillKeeping(qvx::dbGetRowId(rec));
        return true;
    });
}

tagWUXRECORD* BrowserGetRecord(HBROWSER browser)
{
    Browser* b = BrowserOf(browser);
    return b ? b->currentRecord() : nullptr;
}

tagWUXRECORD* BrowserGetBrowserRecord(HBROWSER browser)
{
    Browser* b = BrowserOf(browser);
    return b ? b->record() : nullptr;
}

int BrowserGetSelCount(HBROWSER browser)
{
    Browser* b = BrowserOf(browser);
    return b ? b->selectedCount() : 0;
}

tagWUXRECORD* BrowserGetSel(HBROWSER browser, int index)
{
    Browser* b = BrowserOf(browser);
    return b ? b->selectedRecord(index) : nullptr;
}

BOOL BrowserSetFilter(HBROWSER browser, BROWSERFILTERPROC proc)
{
    return with(browser, [&](Browser& b) { return b.setFilterProc(proc); });
}

BOOL BrowserSetFilterFields(HBROWSER browser, const std::vector<WORD>& fields)
{
    return with(browser, [&](Browser& b) { return b.setFilterFields(fields); });
}

BOOL BrowserSetFilterFields(HBROWSER browser, int count, ...)
{
    std::vector<WORD> fields;
    va_list ap;
    va_start(ap, count);
    // Arguments passed through "..." are promoted, so a WORD arrives as an int and must be read as
    // one before it is narrowed again. The count has to match the ids given; with 0 or less none
    // is read and an empty list is set.
    for (int i = 0; i < count; ++i) fields.push_back(static_cast<WORD>(va_arg(ap, int)));
    va_end(ap);
    return BrowserSetFilterFields(browser, fields);
}

BOOL BrowserSetSQLFilter(HBROWSER browser, const char* condition, const std::vector<qvx::SqlValue>& params)
{
    return with(browser, [&](Browser& b) {
        std::string error;
        if (b.setSqlFilter(condition ? condition : "", params, &error)) return true;
        LogMsg(-1, "Liste %s: Filter \"%s\" nicht verwendbar: %s", b.name().c_str(), condition, error.c_str());
        return false;
    });
}

BOOL BrowserSetSelectionField(HBROWSER browser, WORD field, const char* value)
{
    return with(browser, [&](Browser& b) { return b.setSelection(field, value); });
}

BOOL BrowserSetTreeFilter(HBROWSER browser, BROWSERTREEFILTERPROC proc)
{
    return with(browser, [&](Browser& b) { return b.setTreeFilter(proc); });
}

BOOL BrowserSetFieldTitle(HBROWSER browser, WORD column, const char* title, int width)
{
    return with(browser, [&](Browser& b) { return b.setColumnTitle(column, title, width); });
}

BOOL BrowserSetFieldFormat(HBROWSER browser, WORD column, const char* mask)
{
    return with(browser, [&](Browser& b) { return b.setColumnFormat(column, mask); });
}

BOOL BrowserSetTitle(HBROWSER browser, const char* title)
{
    return with(browser, [&](Browser& b) {
        b.setTitle(title ? title : "");
        return true;
    });
}

BOOL BrowserSetMemoField(HBROWSER browser, WORD field)
{
    return with(browser, [&](Browser& b) { return b.setMemoField(field); });
}

BOOL BrowserSetDefaultCmd(HBROWSER browser, WORD command)
{
    return with(browser, [&](Browser& b) {
        b.setDefaultCommand(command);
        return true;
    });
}

BOOL BrowserSetScrollIdxName(HBROWSER browser, const char* name)
{
    return with(browser, [&](Browser& b) {
        b.setSearchCaption(name ? name : "");
        return true;
    });
}

BOOL BrowserSetAlpha(HBROWSER browser, WORD field)
{
    return with(browser, [&](Browser& b) { return b.setAlphaField(field); });
}

BOOL BrowserSetChangeDateField(HBROWSER browser, WORD field)
{
    return with(browser, [&](Browser& b) { return b.setChangeDateField(field); });
}

BOOL BrowserSetFavoritField(HBROWSER browser, WORD field)
{
    return with(browser, [&](Browser& b) { return b.setFavouriteField(field); });
}

BOOL BrowserShowFavorites(HBROWSER browser, BOOL only)
{
    return with(browser, [&](Browser& b) { return b.showFavouritesOnly(only != 0); });
}

BOOL BrowserSetPortalFields(HBROWSER browser, const tagBROWSERPORTALFIELD* fields, int count)
{
    // Checked before the vector is built, since a negative count or a null pointer with entries
    // would give an invalid range. Null with count 0 is allowed and sets an empty list of fields.
    if (count < 0 || (count > 0 && !fields)) return FALSE;
    return with(browser, [&](Browser& b) {
        b.setPortalFields(std::vector<tagBROWSERPORTALFIELD>(fields, fields + count));
        return true;
    });
}

BOOL BrowserEnableCommand(HBROWSER browser, WORD command, BOOL enable)
{
    return with(browser, [&](Browser& b) { return b.enableCommand(command, enable != 0); });
}

BOOL BrowserShowCommand(HBROWSER browser, WORD command, BOOL show)
{
    return with(browser, [&](Browser& b) { return b.showCommand(command, show != 0); });
}

BOOL BrowserCheckCommand(HBROWSER browser, WORD command, BOOL check)
{
    return with(browser, [&](Browser& b) { return b.checkCommand(command, check != 0); });
}

BOOL BrowserSetCommandText(HBROWSER browser, WORD command, const char* text)
{
    // A null text is refused before the handle is looked up, unlike in BrowserSetTitle, where null
    // becomes an empty title.
    return text && with(browser, [&](Browser& b) { return b.setCommandText(command, text); });
}

// ------------------------------------------------------------- CBrowser

CBrowser::~CBrowser() { Close(); }

BOOL CBrowser::Open(HWND mainWindow, HINSTANCE instance, const char* name, tagWUXRECORD* record, DWORD flags,
                    LPARAM parameter)
{
    // Lets one object be opened repeatedly: the previous list is detached and released before the
    // handle is overwritten.
    Close();
    m_browser = BrowserOpen(mainWindow, instance, name, record, flags, parameter);
    Browser* b = BrowserOf(m_browser);
    if (!b) return FALSE;
    // The list keeps a plain pointer to this object, which Close must clear before the object goes
    // away.
    b->setObject(this);
    return TRUE;
}

int CBrowser::AddEditDlg(HINSTANCE instance, const char* name) { return BrowserAddEditDlg(m_browser, instance, name); }

BOOL CBrowser::UseFilter(int count, const WORD* fields)
{
    Browser* b = BrowserOf(m_browser);
    if (!b || count < 0 || (count > 0 && !fields)) return FALSE;
    // The fields are set first, so if they are refused the object's filter is not switched on.
    // With count 0 this step is skipped and fields set earlier stay as they are.
    if (count > 0 && !b->setFilterFields(std::vector<WORD>(fields, fields + count))) return FALSE;
    return b->setObjectFilter(true) ? TRUE : FALSE;
}

int CBrowser::Run(WORD key, const char* start) { return BrowserDo(m_browser, key, start); }

BOOL CBrowser::End(int code) { return BrowserEnd(m_browser, code); }

BOOL CBrowser::Fill() { return BrowserFill(m_browser); }

void CBrowser::Close()
{
    // Detached before the release, so that closing cannot call back into this object. That matters
    // most in the destructor, where the derived class's part is already destroyed. Clearing the
    // handle afterwards makes a further Close do nothing.
    if (Browser* b = BrowserOf(m_browser)) b->setObject(nullptr);
    if (m_browser) BrowserClose(m_browser);
    m_browser = nullptr;
}

tagWUXRECORD* CBrowser::GetRecord() const { return BrowserGetRecord(m_browser); }

int CBrowser::OnEvent(int event, tagBROWSEREVENTPARAMS* params)
{
    // These defaults keep a list working when a derived class handles nothing: the three events
    // answered with 1 would be refused by 0, while BREVENT_CHECKSTORE and BREVENT_CHECKDELETE are
    // refused by 1 and so fall to the 0 below. An override should pass on the events it does not
    // handle.
    switch (event) {
    case BREVENT_COMMAND: return OnCommand(params->nID, params);
    case BREVENT_SELCHANGE: return OnNotify(event, params);
    case BREVENT_EDITOPEN:
    case BREVENT_TREEDELETE:
    case BREVENT_DELETEBEGIN: return 1;
    default: return 0;
    }
}

// 0 reports the command as not handled, so the list goes on to run its own action.
int CBrowser::OnCommand(WORD, tagBROWSEREVENTPARAMS*) { return 0; }

// Until a derived class overrides this, switching on UseFilter leaves out no row.
int CBrowser::OnFilter(tagWUXRECORD*) { return BRFILTER_SHOW; }

int CBrowser::OnNotify(int, tagBROWSEREVENTPARAMS*) { return 0; }
