/*
 * Shows the fiscal years in a modal dialog, where a year can be expanded into its periods or
 * deleted, and separately computes the first page of a period's final journal. BrowseFibuKopf
 * opens one header record for reading and writing and keeps it, with the main window and the list,
 * in a BrowseState on its stack. The event handlers get that state back through their LPARAM. A
 * successful deletion refills the list. The journal lookup shares none of this and opens its own
 * read-only record.
 */
#include "KtFibu/closing/fiscal_year_browse.h"

#include <cstdio>

#include "KtFibu/closing/closing_checks.h"
#include "KtFibu/closing/year_delete.h"
#include "KtFibu/module_instance.h"
#include "KtUtils/fiscal_years.h"
#include "KtUtils/module_instance.h"
#include "db/db.h"
#include "dlg/dlg.h"
#include "ids/KtFibu.h"
#include "ids/KtrWin.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace f = ids::KtFibu;
namespace k = ids::KtrWin;

namespace ktfibu {

namespace {

struct BrowseState {
    HWND main = nullptr;
    tagWUXRECORD* header = nullptr;
    ktutils::FiscalYearList* list = nullptr;
};

BrowseState& stateOf(LPARAM user) { return *reinterpret_cast<BrowseState*>(user); }

// The year of the selected line (a year line or one of its periods), 0
// when none is selected.
LONG selectedYear(HWND dialog)
{
    // A negative index means no line is selected. The item data of year and period lines alike is
    // turned into the year by FiscalYearOfRow.
    const int index = DlgListGetCurIndex(dialog, f::itFibuKopfListe);
    return index >= 0 ? ktutils::FiscalYearOfRow(DlgListGetItemData(dialog, f::itFibuKopfListe, index)) : 0;
}

// Expands the selected year (a double click on the expanded one collapses
// it).
int onDetails(int event, tagDLGEVENTPARAMS* p, LPARAM user)
{
    BrowseState& s = stateOf(user);
    const int index = DlgListGetCurIndex(p->hDlg, f::itFibuKopfListe);
    const LONG year = selectedYear(p->hDlg);
    if (!year) return 1;
    // The button only expands, so clicking it on the year already expanded does nothing, while a
    // double click toggles in both directions.
    if (event == DLGEVENT_DBLCLICK || s.list->expandedYear() != year) s.list->toggle(index);
    return 1;
}

int onDelete(int, tagDLGEVENTPARAMS* p, LPARAM user)
{
    BrowseState& s = stateOf(user);
    const LONG year = selectedYear(p->hDlg);
    // The list is refilled only after a successful deletion, so a refused or failed one leaves the
    // display as it was.
    if (year && FibuDelBuchJahr(s.main, s.header, year)) s.list->fill();
    return 1;
}

}  // namespace

}  // namespace ktfibu

LONG BrowseFibuKopfMitRecht(HWND mainWindow)
{
    constexpr int kSystemRights = 0;
    constexpr DWORD kFiscalYearRight = 16;
    return BrowseFibuKopf(mainWindow, HasModuleRight(mainWindow, kSystemRights, kFiscalYearRight));
}

LONG BrowseFibuKopf(HWND mainWindow, BOOL deleteAllowed)
{
    using namespace ktfibu;
    qvx::RecordPtr header(dbCreateOpenRecord(mainWindow, nullptr, "*bFibuHd", ktutils::kOpenReadWrite));
    if (!header) return 0;
    // The dialog holds a raw pointer to s, so s has to outlive it. s.list is set once the dialog
    // handle exists and before DlgDo, because the handlers use it without a null check.
    BrowseState s;
    s.main = mainWindow;
    s.header = header.get();
    HWND dialog = DlgOpen(mainWindow, Instance(), "FibuKopf", reinterpret_cast<LPARAM>(&s));
    if (!dialog) return 0;
    ktutils::FiscalYearList list(mainWindow, dialog, f::itFibuKopfListe);
    s.list = &list;
    list.fill();
    if (!deleteAllowed) DlgItemShow(dialog, f::itFibuKopfLoeschen, FALSE);
    DlgOnEvent(dialog, f::itFibuKopfDetails, DLGEVENT_CLICK, onDetails);
    DlgOnEvent(dialog, f::itFibuKopfListe, DLGEVENT_DBLCLICK, onDetails);
    DlgOnEvent(dialog, f::itFibuKopfLoeschen, DLGEVENT_CLICK, onDelete);
    DlgDo(dialog);
    DlgClose(dialog);
    return 1;
}

LONG GetJournalSeiteDATEV(HWND mainWindow, LONG year, LONG period, LONG* page, char* text, std::size_t size)
{
    using namespace ktfibu;
    auto setText = [&](UINT id) {
        if (text && size) std::snprintf(text, size, "%s", id ? Text(id).c_str() : "");
    };
    setText(0);
    if (page) *page = 0;
    qvx::RecordPtr header(dbCreateOpenRecord(mainWindow, nullptr, "*bFibuHd", ktutils::kOpenRead));
    if (!header) {
        setText(f::sFibuKopfOeffnen);
        return 0;
    }
    dbError(mainWindow);  // forgets an earlier failure
    const bool found = FindYearForVariant(mainWindow, header.get(), year);
    // A period beyond the last finally printed one leaves the page at 0.
    if (found && page && period >= 1 && period <= qvx::LongField(header.get(), k::FKopfJournalGedrBis)) {
        // With 4 pages in period 1 and 6 in period 2, period 3 starts on page 1 + 4 + 6 = 11.
        // Period 1 adds nothing and starts on page 1.
        LONG pages = 1;
        for (int i = 0; i < period - 1 && i < 13; ++i) {
            DWORD n = 0;
            GetVectorFieldValue(header.get(), k::FKopfJournalSeite, i, &n);
            pages += static_cast<LONG>(n);
        }
        *page = pages;
    }
    if (found && dbError(mainWindow)) setText(f::sFibuKopfZugriff);
    return found ? 1 : 0;
}
