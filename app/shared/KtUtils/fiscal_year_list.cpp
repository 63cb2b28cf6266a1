/*
 * Drives the fiscal-year list on a dialog page and the creation, deletion and balance takeover
 * started from it. A row carries its year in its item data, so an index is turned into a year
 * through that number and never through the displayed text. The expanded year is the only state
 * that changes; a method sets it first and then calls fill, which reads it while rebuilding the
 * rows.
 */
#include "KtUtils/fiscal_years.h"

#include <string>

#include "KtUtils/company_files.h"
#include "KtUtils/module_instance.h"
#include "dlg/dlg.h"
#include "host/module_exports.h"
#include "ids/KtUtils.h"
#include "utils/msgbox.h"
#include "wux/wux.h"

namespace ktutils {

namespace {

// The year deletion and the balance takeover belong to the ledger, which
// stands above these services: reached through the module registry.
using FibuDelBuchJahrProc = LONG (*)(HWND mainWindow, tagWUXRECORD* header, LONG year);
using PersKontoWriteProc = LONG (*)(HWND mainWindow, const char* otherCompanyFile);

// Looks the function up at the moment of use and tells the user when the ledger module does not
// provide it, so a caller only has to stop on null. The string id names the missing function in
// that message.
template <class Proc>
Proc ledgerProc(HWND owner, const char* name, UINT function)
{
    const auto proc = qvx::GetModuleProc<Proc>("KtFibu", name);
    if (!proc) DLLMsgBox(Instance(), kInfoBox, owner, ids::KtUtils::sNichtEnthalten, LoadText(function).c_str());
    return proc;
}

}  // namespace

FiscalYearList::FiscalYearList(HWND mainWindow, HWND page, WORD list)
    : mainWindow_(mainWindow), page_(page), list_(list)
{
}

bool FiscalYearList::fill() { return FillBuchJahrListFromAbschlWiz(mainWindow_, page_, list_, expanded_) != 0; }

// Gives 0 for a negative index, which callers read as "no year". A period's row yields its year
// too: data 1989 is 2024, period 5, as 1989 / 16 = 124 and 124 + 1900 = 2024.
LONG FiscalYearList::yearAt(int index) const
{
    return index >= 0 ? FiscalYearOfRow(DlgListGetItemData(page_, list_, index)) : 0;
}

void FiscalYearList::toggle(int index)
{
    const LONG year = yearAt(index);
    if (!year) return;
    // At most one year is open: the same year again closes it, another year takes its place.
    expanded_ = expanded_ == year ? 0 : year;
    fill();
    // The refill dropped the selection, and a clicked period row may be gone, so the year's own
    // row is selected.
    DlgListSetCurIndex(page_, list_, DlgListFindIndex(page_, list_, FiscalYearRowData(year)));
}

bool FiscalYearList::createNext()
{
    if (!CreateNeuesBuchJahr(mainWindow_)) return false;
    // Size and selection are read before fill, which clears the list.
    const int size = DlgListGetSize(page_, list_);
    const int selected = DlgListGetCurIndex(page_, list_);
    // The new year follows the selected one, else the last one listed.
    const LONG year = (selected >= 0 ? yearAt(selected) : yearAt(size - 1)) + 1;
    expanded_ = year;
    fill();
    DlgListSetCurIndex(page_, list_, DlgListFindIndex(page_, list_, FiscalYearRowData(year)));
    return true;
}

bool FiscalYearList::deleteSelected()
{
    // With a period's row selected this is the year it belongs to, so the whole year goes.
    const LONG year = yearAt(DlgListGetCurIndex(page_, list_));
    if (!year) return false;
    const auto remove = ledgerProc<FibuDelBuchJahrProc>(page_, "FibuDelBuchJahr", ids::KtUtils::sBuJahrLoeschenFunktion);
    if (!remove) return false;
    const bool deleted = remove(mainWindow_, nullptr, year) != 0;
    // Collapse, refill and notice run after a failed deletion too, so the list shows what the
    // database holds now.
    expanded_ = 0;
    fill();
    DlgCustomEvent(mainWindow_, -1, 0);
    return deleted;
}

bool FiscalYearList::takeOverBalances()
{
    std::string other;
    if (!SelectMandantFile(mainWindow_, page_, other)) return false;
    char open[260] = "";
    // The open company cannot be its own source; this is settled before the ledger is looked up.
    if (GetMandantInfo(mainWindow_, 0, open, nullptr, sizeof open) && other == open) {
        DLLMsgBox(Instance(), kInfoBox, page_, ids::KtUtils::sSaldenUebernahmeGleich);
        return false;
    }
    const auto takeOver =
        ledgerProc<PersKontoWriteProc>(page_, "PersKontoWrite", ids::KtUtils::sSaldenUebernahmeFunktion);
    if (!takeOver) return false;
    const bool done = takeOver(mainWindow_, other.c_str()) != 0;
    DLLMsgBox(Instance(), kInfoBox, page_,
              done ? ids::KtUtils::sSaldenUebernahmeOk : ids::KtUtils::sSaldenUebernahmeFehler);
    return done;
}

}  // namespace ktutils
