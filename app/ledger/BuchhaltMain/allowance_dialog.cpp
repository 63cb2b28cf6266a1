// The allocation dialog of the investment allowance: search the additions
// of a year, mark some, give them a rate and a retention period. Nothing is
// stored before OK; OK stores the rows and the year's protocol together.
#include <string>

#include "BuchhaltMain/investment_allowance.h"
#include "BuchhaltMain/module_instance.h"
#include "KtFibu2/dialog_support.h"
#include "KtMain2/ledger_accounts.h"
#include "KtUtils/company_dialog.h"
#include "KtUtils/module_instance.h"
#include "KtUtils/periods.h"
#include "db/db.h"
#include "dlg/dlg.h"
#include "ids/BuchhaltMain.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;
namespace m = ids::BuchhaltMain;

namespace buchhaltmain {

namespace {

// Runs one dialog over a single state object that lives on the stack of DotierungIFB and reaches
// the event handler as the dialog's user value. A search replaces the entries, a double click
// flips one mark, and an assignment recomputes entries and total in memory; the list is refilled
// when the entries change as a whole. Each entry holds a saved position in the history record,
// which has to be freed with that same record before the entries go. On OK the entries, total,
// protocol year and account go to StoreAllowances in one call.
struct AllocationDialog {
    HWND main;
    LONG year;  // of the protocol row
    qvx::RecordPtr history;
    std::vector<AllowanceEntry> entries;
    Currency total;
};

// The user value is the address of DotierungIFB's local d, which outlives the dialog because DlgDo
// returns before d goes out of scope.
AllocationDialog& dialogOf(LPARAM user) { return *reinterpret_cast<AllocationDialog*>(user); }

// The list row of an entry: mark, short name, date, amount, rate, years.
std::string rowText(const AllowanceEntry& e)
{
    char date[16] = "";
    DateToStr(&e.date, date);
    return std::string(e.marked ? "✓ " : "    ") + e.name + "   " + date + "   " + e.value.ToStr(2, 1) + "   IFB " +
           e.rate.ToStr(2, 1) + " %   " + std::to_string(e.years) + " Jahre";
}

void showTotal(HWND dialog, const Currency& total)
{
    DlgSetItemValue(dialog, m::IFBDotierung, QVT_CURRENCY, &total.Cy());
}

// The item data of a row is the index of its entry, which is how toggle gets from the selected row
// back to the entry.
void refill(HWND dialog, const AllocationDialog& d)
{
    DlgListClear(dialog, m::itIFBListe);
    for (std::size_t i = 0; i < d.entries.size(); ++i)
        DlgListAddString(dialog, m::itIFBListe, rowText(d.entries[i]).c_str(), static_cast<LONG>(i));
}

void search(HWND dialog, AllocationDialog& d)
{
    // The old positions are freed before the next line drops the entries that hold them. Marks and
    // rates not yet stored are lost with the old entries, while d.total stays as it is.
    for (const AllowanceEntry& e : d.entries) dbFreePos(d.history.get(), e.position);
    d.entries = FindAdditions(d.main, d.history.get(), ktfibu2::ItemLong(dialog, m::IFBJahr));
    refill(dialog, d);
}

void toggle(HWND dialog, AllocationDialog& d)
{
    const int row = DlgListGetCurIndex(dialog, m::itIFBListe);
    if (row < 0) return;
    const LONG n = DlgListGetItemData(dialog, m::itIFBListe, row);
    if (n < 0 || static_cast<std::size_t>(n) >= d.entries.size()) return;
    AllowanceEntry& e = d.entries[static_cast<std::size_t>(n)];
    e.marked = !e.marked;
    DlgListChangeString(dialog, m::itIFBListe, rowText(e).c_str(), row);
}

// The previous total is passed in and replaced by the result, so a second assignment starts from
// the first one's total and not from zero.
void assign(HWND dialog, AllocationDialog& d, const Currency& rate, LONG years)
{
    d.total = AssignAllowance(d.entries, rate, years, d.total);
    refill(dialog, d);
    showTotal(dialog, d.total);
}

void assignGiven(HWND dialog, AllocationDialog& d)
{
    const std::string account = ktutils::ItemText(dialog, m::IFBKonto);
    tagCY rate{};
    DlgGetItemValue(dialog, m::IFBSatz, QVT_CURRENCY, &rate);
    const LONG years = ktfibu2::ItemLong(dialog, m::IFBKeep);
    // An account is needed as soon as rate or years is not zero: 10 % with 0 years and no account
    // is refused and changes nothing, while 0 and 0 pass without an account.
    if ((Currency(rate) != Currency() || years != 0) && account.empty()) {
        DLLMsgBox(Instance(), ktutils::kInfoBox, dialog, m::sKeinIFBKonto);
        return;
    }
    assign(dialog, d, Currency(rate), years);
}

void lookUpAccount(HWND dialog, const AllocationDialog& d)
{
    qvx::RecordPtr account(CreateRecord(d.main, nullptr, "*sSachKto"));
    if (!account) return;
    const std::string current = ktutils::ItemText(dialog, m::IFBKonto);
    if (BrowseSachKto(d.main, account.get(), current.c_str(), "A"))
        DlgSetItemValue(dialog, m::IFBKonto, QVT_TEXT, qvx::TextField(account.get(), k::SachKtoNummer).c_str());
}

int onAllowanceEvent(int event, tagDLGEVENTPARAMS* p, LPARAM user)
{
    AllocationDialog& d = dialogOf(user);
    if (event == DLGEVENT_DBLCLICK && p->nItemID == m::itIFBListe) {
        toggle(p->hDlg, d);
        return 1;
    }
    if (event == DLGEVENT_LOOKUP && p->nItemID == m::IFBKonto) {
        lookUpAccount(p->hDlg, d);
        return 1;
    }
    if (event != DLGEVENT_CLICK) return 0;
    switch (p->nItemID) {
    case m::itIFBSuchen: search(p->hDlg, d); return 1;
    case m::itIFBZuordnen: assignGiven(p->hDlg, d); return 1;
    case m::itIFBLoeschen:
        if (DLLMsgBox(Instance(), ktutils::kYesNoBox, p->hDlg, m::sIFBZuruecksetzen) == IDYES) {
            DlgItemEnable(p->hDlg, m::IFBKonto, TRUE);
            // A reset is an assignment of rate 0 and 0 years that does not go through the account
            // check of assignGiven.
            assign(p->hDlg, d, Currency(), 0);
        }
        return 1;
    case IDOK:
        // After a successful store 0 leaves the OK to the dialog; after a failed one 1 marks the
        // click as handled, and the entries remain for another try.
        if (StoreAllowances(d.main, d.history.get(), d.entries, d.year, d.total,
                            ktutils::ItemText(p->hDlg, m::IFBKonto)))
            return 0;
        DLLMsgBox(Instance(), ktutils::kInfoBox, p->hDlg, m::sIFBNichtGespeichert);
        return 1;
    default: return 0;
    }
}

}  // namespace

}  // namespace buchhaltmain

using namespace buchhaltmain;

int DotierungIFB(HWND mainWindow)
{
    AllocationDialog d{mainWindow, 0,
                       qvx::RecordPtr(dbCreateOpenRecord(mainWindow, nullptr, "*sAnlHist", ktutils::kOpenReadWrite)),
                       {}, Currency()};
    // Opened only to find out before the dialog whether the protocol can be opened for writing;
    // this record is released again at once.
    qvx::RecordPtr protocol(dbCreateOpenRecord(mainWindow, Instance(), "*IFBProt", ktutils::kOpenReadWrite));
    if (!d.history || !protocol) return 0;
    protocol.reset();
    PERIODE closed = 0;
    FibuGetLastAbgBuchJahr(mainWindow, &closed);
    // The year after the last closed one: closed 2023 gives 2024. It stays fixed for the protocol
    // row, whereas a year typed into IFBJahr only steers the search.
    d.year = static_cast<LONG>(PeriodeGetJahr(closed)) + 1;
    HWND dialog = DlgOpen(mainWindow, Instance(), "AnIFB", reinterpret_cast<LPARAM>(&d));
    if (!dialog) return 1;
    ktfibu2::SetItemLong(dialog, m::IFBJahr, d.year);
    if (const auto row = ReadAllowanceProtocol(mainWindow, d.year)) {
        d.total = row->first;
        DlgSetItemValue(dialog, m::IFBKonto, QVT_TEXT, row->second.c_str());
    }
    showTotal(dialog, d.total);
    DlgItemEnable(dialog, m::IFBDotierung, FALSE);
    DlgOnEvent(dialog, 0, DLGEVENT_CLICK | DLGEVENT_DBLCLICK | DLGEVENT_LOOKUP, onAllowanceEvent);
    DlgDo(dialog);
    DlgClose(dialog);
    // Reached after OK and cancel alike; it frees the positions of the last search, as search has
    // freed those of earlier ones.
    for (const AllowanceEntry& e : d.entries) dbFreePos(d.history.get(), e.position);
    return 1;
}
