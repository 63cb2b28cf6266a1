// The closing wizard: pages, their set-up from the fiscal-year headers, the
// summary and the execution of one step per OK.
#include "KtFibu3/closing_wizard.h"

#include <array>
#include <cstdarg>
#include <cstdio>
#include <map>
#include <string>

#include "KtFibu/closing/closing_checks.h"
#include "KtFibu/closing/ledger_constants.h"
#include "KtFibu/closing/period_closing.h"
#include "KtFibu/closing/print_marks_reset.h"
#include "KtFibu/closing/year_delete.h"
#include "KtFibu/closing/year_end.h"
#include "KtFibu/evaluation/account_sheet.h"
#include "KtFibu/evaluation/journal.h"
#include "KtFibu/postings/private_share.h"
#include "KtFibu3/asset_closing.h"
#include "KtFibu3/asset_closing_dialogs.h"
#include "KtFibu3/module_instance.h"
#include "KtFibu3/posting_support.h"
#include "KtFibu3/wizard_items.h"
#include "KtUtils/company_services.h"
#include "KtUtils/context.h"
#include "KtUtils/currencies.h"
#include "KtUtils/euro_conversion_wizard.h"
#include "KtUtils/fiscal_years.h"
#include "KtUtils/ledger_info.h"
#include "KtUtils/module_instance.h"
#include "KtUtils/periods.h"
#include "KtUtils/services.h"
#include "db/db.h"
#include "dlg/cdlg.h"
#include "dlg/dlg.h"
#include "ids/KtFibu3.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "utils/progress.h"
#include "utils/values.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace ktfibu3::wizard {
namespace {

namespace k = ids::KtrWin;
namespace s = ids::KtFibu3;

// The values are the page indexes, because create() adds the pages in this order. The order also
// carries meaning: back() tests kReopenPeriods to kResetAll as one block, and OnSelPage() takes a
// lower number than the current page for a step back, which kSummary in last place relies on.
enum Page : int {
    kStart, kNewYear, kReset, kDeleteYear, kPeriods, kJournal, kSheets, kCarryForward, kDepreciation, kFinal,
    kReopenPeriods, kResetSheets, kResetJournal, kResetDepreciation, kResetAll, kSummary, kPageCount
};

// Position n holds the dialog name of page n, so a new page has to be entered at the same place
// here and in the enum.
constexpr std::array<const char*, kPageCount> kPageNames = {
    "AbschlWizStart",         "AbschlWizNeuBuchJahr",     "AbschlWizZuruecksetzen",  "AbschlWizBuchungsjahrLoeschen",
    "AbschlWizPeriodenabschluss", "AbschlWizJournalDrucken", "AbschlWizKontenDrucken", "AbschlWizSaldenUebernehmen",
    "AbschlWizAfaBuchen",     "AbschlWizJahrAbschl",      "AbschlWizPeriodenZurueck", "AbschlWizKontenZurueck",
    "AbschlWizJournalZurueck", "AbschlWizAfaZurueck",     "AbschlWizAllesZurueck",   "AbschlWizZusammenfassung"};

// Start-page actions 1-9: radio and page; reset actions 1-5 likewise.
constexpr std::array<WORD, 9> kActionRadios = {s::itWizNeuesJahr, s::itWizPerioden, s::itWizAfA,
                                              s::itWizJournal, s::itWizKontenblaetter, s::itWizSalden,
                                              s::itWizJahrAbschluss, s::itWizZuruecksetzen, s::itWizJahrLoeschen};
// Runs parallel to kActionRadios. itWizAfA stands at position 2, so chosen() returns action 3 and
// forward() opens kActionPages[2], the depreciation page. The action numbers are also written out
// in back(), forward(), summary() and runStep(), so reordering the arrays means changing those
// too.
constexpr std::array<Page, 9> kActionPages = {kNewYear, kPeriods, kDepreciation, kJournal, kSheets,
                                              kCarryForward, kFinal, kReset, kDeleteYear};
constexpr std::array<WORD, 5> kResetRadios = {s::itWizResetPerioden, s::itWizResetKontenblaetter,
                                             s::itWizResetJournal, s::itWizResetAfA, s::itWizResetAlles};
// Runs parallel to kResetRadios, again with numbers from 1: reset action 3 is itWizResetJournal
// and opens kResetPages[2]. reset() and the texts of summary() use the same numbering.
constexpr std::array<Page, 5> kResetPages = {kReopenPeriods, kResetSheets, kResetJournal, kResetDepreciation,
                                             kResetAll};
constexpr int kDeleteBoxRecord = 5106;  // the record of the delete page's boxes
// The order is shared with deletes_, whose four values deleteYear() hands on by position.
constexpr std::array<WORD, 4> kDeleteBoxes = {s::DelBudget, s::DelSV, s::DelBewegung, s::DelBuchJahr};

// These item numbers occur on several pages, so an item is identified only together with its page.
// OnClick() therefore compares the current page as well before it treats kYear.
constexpr WORD kYear = s::tDlgBuchJahr, kFrom = s::tDlgMonatVon, kTo = s::tDlgMonatBis;
constexpr WORD kCurrency = s::tDlgWaehrung, kSort = s::tDlgBuchSortierung;
constexpr WORD kPersons = 3058, kBalanceSheet = 3059, kBudgetNone = 3062, kBudgetNext = 3063, kBudgetBalance = 3064;
// The three "posted" numbers are asked through LedgerNumber() for a given year, the accrual
// account through LedgerAccount() without one.
constexpr int kInfoPrivatePosted = 27, kInfoDepreciationPosted = 31, kInfoAccrualsPosted = 33,
              kInfoAccrualAccount = 23;
constexpr int kLedgerRights = 1;
constexpr DWORD kClosingRight = 32;
// A year has twelve months and then the closing period 13. A last closed period of 12 or more
// means that all months are closed; 13 means that the closing period is closed too.
constexpr int kLastMonth = 12, kClosingPeriod = 13;

// True for 41 and for 411 to 413. In these countries the cash basis is stored as kind 2 instead of
// 1, and createYear() leaves out its test for the year 2001.
bool SwissCountry(LONG country) { return country == 41 || (country >= 411 && country <= 413); }

template <typename... Args>
std::string Format(UINT id, Args... args)
{
    return ktutils::FormatText(Instance(), id, args...);
}

// The highest closed period of the year without its year part, 0 when there is none. The year goes
// to the call by address, but it is this function's own copy, so the caller's value cannot change.
LONG LastClosedPeriod(HWND main, LONG year)
{
    PERIODE first = 0, last = 0;
    return FibuGetFirstLastAbgPeriode(main, &year, &first, &last) ? static_cast<LONG>(PeriodeGetPeriode(last)) : 0;
}

// Kind 1 asks for the journal, kind 2 for the account sheets. The period starts at 0, which the
// callers read as "nothing printed yet".
LONG LastPrinted(HWND main, LONG kind, LONG year)
{
    LONG period = 0;
    GetLastDruckPeriode(main, kind, &year, &period);
    return period;
}

// The pages are not walked through in order. OnSelPage() replaces the page asked for by the one
// that back() or forward() derives from action_ and resetAction_. read() copies the cells of a
// page into the members, summary() describes those members, and OnOk() lets runStep() carry them
// out. After a step startOver() sets up all pages again, because each step changes what the ledger
// allows next.
class ClosingWizard : public CMultiDlg {
public:
    ClosingWizard(HWND main, bool conversion) : main_(main), conversion_(conversion) {}

    // The pages have to exist before setUp(), which writes into their cells. Next stays off until
    // the user picks an action or a year on the start page.
    bool create()
    {
        if (!Open(main_, Instance(), Text(s::sWizTitel).c_str(), DLGMULTI_WIZARD, nullptr, nullptr, nullptr))
            return false;
        for (const char* name : kPageNames)
            if (!AddPage(Instance(), name)) return false;
        if (!setUp(true)) return false;
        go(kStart);
        EnableNext(FALSE);
        return true;
    }

    // Returns 0 to let a page change stand and 1 after the wizard went to a page of its own
    // choice. With action 3, Next on the start page asks for page 1, but forward() shows
    // kDepreciation, page 8.
    int OnSelPage(tagDLGEVENTPARAMS* p) override
    {
        const int wanted = p->nPage, from = p->nPrevPage;
        if (wanted == going_ || from < 0) {
            // The page this wizard chose itself, or the first one shown.
            going_ = -1;
            return 0;
        }
        if (wanted == from) {
            // The event names the page already shown, so only the Next button is brought up to
            // date.
            EnableNext(complete(from) && !summaryReached_ && from != kSummary);
            return 0;
        }
        if (wanted < from || from == kSummary) return back(from);
        return forward(from);
    }

    int OnClick(tagDLGEVENTPARAMS* p) override
    {
        const WORD item = p->nItemID;
        const int page = GetCurrentPage();
        // These items decide whether the page is complete. complete() also stores the choice, so
        // action_ or resetAction_ is current right after the click.
        if (contains(kActionRadios, item) || contains(kResetRadios, item) || item == s::itWizKunden ||
            item == s::itWizLieferanten || item == s::itWizSachkonten || item == kFrom || item == kTo) {
            // The range is worked out again before complete() reads the page, which puts back the
            // defaults when the user returns to this action.
            if (item == s::itWizJournal) journalRange();
            if (item == s::itWizKontenblaetter) sheetRange();
            EnableNext(complete(page));
            return 1;
        }
        if (item == s::itWizSoll || item == s::itWizIst) {
            taxMethodClicked(item);
            return 1;
        }
        if (item == kYear && page == kDeleteYear) {
            deleteYearChanged(false);
            return 1;
        }
        if (item == kYear && page == kSheets) {
            // The sheets' periods depend on the year, so a change of year derives the range and
            // the currency list anew.
            selectedYear_ = itemLong(kSheets, kYear);
            sheetRange();
            return 1;
        }
        // DelSV follows DelBewegung: with the movements switched off it is cleared and locked,
        // with them switched on it is set and can be changed again.
        if (item == s::DelBewegung) {
            const LONG movements = itemLong(kDeleteYear, s::DelBewegung);
            setLong(kDeleteYear, s::DelSV, movements);
            enable(kDeleteYear, s::DelSV, movements != 0);
            return 1;
        }
        if (item == s::itWizStatus) {
            const int row = DlgListGetCurIndex(GetPage(kStart), s::itWizStatus);
            if (row >= 0) {
                // The marked row supplies the year for the delete page and for the accrual test
                // that forward() makes before a reset. Next is enabled even if no action is chosen
                // yet; forward() then simply shows the start page again.
                selectedYear_ = ktutils::FiscalYearOfRow(DlgListGetItemData(GetPage(kStart), s::itWizStatus, row));
                setLong(kDeleteYear, kYear, selectedYear_);
                EnableNext(TRUE);
            }
            return 1;
        }
        return 0;
    }

    int OnDblClick(tagDLGEVENTPARAMS* p) override
    {
        const bool start = p->nItemID == s::itWizStatus;
        if (!start && p->nItemID != s::itWizResetStatus) return 0;
        const HWND page = GetPage(start ? kStart : kReset);
        const int row = DlgListGetCurIndex(page, p->nItemID);
        if (row < 0) return 1;
        LONG& expanded = start ? expandedStart_ : expandedReset_;
        const LONG year = ktutils::FiscalYearOfRow(DlgListGetItemData(page, p->nItemID, row));
        // A second double click on the same year folds it up again: 2004 opens 2004, and once more
        // sets 0, which stands for no open year. The start page and the reset page each remember
        // their own.
        expanded = expanded == year ? 0 : year;
        MouseWait();
        FillBuchJahrListFromAbschlWiz(main_, page, p->nItemID, expanded);
        MouseNormal();
        return 1;
    }

    int OnExit(tagDLGEVENTPARAMS* p) override
    {
        // Leaving the year cell repeats the check of OnClick(), this time with show set.
        if (p->nItemID != kYear || GetCurrentPage() != kDeleteYear) return 0;
        deleteYearChanged(true);
        return 1;
    }

    int OnCancel(tagDLGEVENTPARAMS*) override
    {
        // The header record is released before the wizard may close. If it has to stay,
        // startOver() opens the record again.
        headers_.reset();
        if (FibuGetFirstLastJahr(main_, nullptr, nullptr)) return 0;
        // Without any fiscal year the wizard stays until one is created.
        DLLMsgBox(Instance(), 560, main_, s::sWizKeinJahr);
        startOver(true);
        setLong(kStart, s::itWizNeuesJahr, 1);
        // startOver() has just cleared the radios, so the new-year action is preselected
        // afterwards, in the radio and in action_ alike.
        action_ = 1;
        EnableNext(TRUE);
        return 1;
    }

    int OnOk() override
    {
        // Only forward() sets summaryReached_, so a step cannot run before its summary was shown.
        // Otherwise OK ends the wizard with 0 and does nothing.
        if (!summaryReached_) return finish(0);
        MouseWait();
        std::string message;
        const bool done = runStep(message);
        MouseNormal();
        // The main window gets this event after a failed step as well, before any further message
        // or question.
        DlgCustomEvent(main_, -1, 0);
        if (stayed_) return 1;  // the last year was deleted: the wizard starts over
        if (!done) {
            DLLMsgBox(Instance(), ktutils::kInfoBox, main_, s::sWizAbgebrochen);
            return finish(0);
        }
        const std::string question = message + Text(s::sWeiterarbeiten);
        if (DLLMsgBox(Instance(), 36, main_, "%s", question.c_str()) == IDYES) {
            // The ledger has changed, so all pages are set up from the headers again. The radios
            // of the start page keep their state, except those that a step cleared or that are no
            // longer offered.
            startOver(false);
            EnableNext(TRUE);
            return 1;
        }
        return finish(1);
    }

    // Writes the header record of the new fiscal year; 1 when written.
    int NeuBuchJahr()
    {
        tagWUXRECORD* h = headers_.get();
        if (!h) return 0;
        qvx::SetLongField(h, k::FKopfBuchJahr, newYear_);
        // A header marked as deleted still occupies its year. Such a record is found but counts as
        // free: it is filled anew and updated, while a year that was not found is stored. Only a
        // found header without the mark is refused.
        const bool found = dbFind(h, k::FKopfBuchJahr) != FALSE;
        if (found && FieldValueIsNull(h, k::FKopfIsDeleted)) {
            DLLMsgBox(Instance(), ktutils::kInfoBox, main_, s::sJahrExistiert, static_cast<int>(newYear_));
            return 0;
        }
        // The search loaded the old header. Clearing drops its contents, the deletion mark
        // included, and also the year, which is why the year is set a second time.
        ClearRecord(h);
        qvx::SetLongField(h, k::FKopfBuchJahr, newYear_);
        qvx::SetLongField(h, k::FKopfIstVersteuerung, cashBasisKind_);
        qvx::SetLongField(h, k::FKopfEUR, newProfitMethod_);
        qvx::SetLongField(h, k::FKopfBuchWaehrung, newYearCurrency_);
        const bool written =
            found ? dbUpdate(h, k::FKopfBuchJahr) != FALSE : dbStore(h, k::FKopfBuchJahr) != FALSE;
        if (!written) {
            DLLMsgBox(Instance(), ktutils::kInfoBox, main_, s::sJahrNichtAngelegt, static_cast<int>(newYear_));
            return 0;
        }
        return 1;
    }

private:
    // ---- items

    LONG itemLong(int page, WORD item) { return PageLong(*this, page, item); }
    void setLong(int page, WORD item, LONG value) { SetPageLong(*this, page, item, value); }
    void setText(int page, WORD item, const std::string& text) { SetItemValue(item, QVT_TEXT, text.c_str(), page); }
    void enable(int page, WORD item, bool on) { EnablePageItem(*this, page, item, on); }
    void show(int page, WORD item, bool on) { DlgItemShow(GetPage(page), item, on); }
    // Limits the cell to whole numbers from low to high. For months 4 to 12 the format is
    // "$W[4;12]".
    void range(int page, WORD item, LONG low, LONG high)
    {
        char mask[40];
        std::snprintf(mask, sizeof mask, "$W[%ld;%ld]", static_cast<long>(low), static_cast<long>(high));
        SetItemFormat(item, mask, page);
    }
    // The list carries the currency index as item data, so the position in the list does not
    // matter. Without a selection the ledger currency applies.
    LONG chosenCurrency(int page)
    {
        const HWND dialog = GetPage(page);
        const int index = DlgListGetCurIndex(dialog, kCurrency);
        return index >= 0 ? DlgListGetItemData(dialog, kCurrency, index) : ledgerCurrency_;
    }
    // The choice depends on the country and the year, so the list is filled again whenever the
    // year of a page is set. With editable set the cell is left as it is; it is not switched on
    // here.
    void fillCurrencies(int page, LONG year, bool editable)
    {
        MyFillComboWaehrung(GetPage(page), kCurrency, country_, year, FALSE);
        HandleEuroJahr(main_, GetPage(page), kCurrency, country_, year);
        if (!editable) enable(page, kCurrency, false);
    }
    template <std::size_t N>
    static bool contains(const std::array<WORD, N>& items, WORD item)
    {
        for (WORD i : items)
            if (i == item) return true;
        return false;
    }
    // The position of the first radio that is set, counted from 1. 0 means that none is set, which
    // read() reports as an incomplete page.
    template <std::size_t N>
    int chosen(int page, const std::array<WORD, N>& radios)
    {
        for (std::size_t i = 0; i < N; ++i)
            if (itemLong(page, radios[i])) return static_cast<int>(i) + 1;
        return 0;
    }

    // Shows the page; the page event it causes is taken as it is.
    void go(int page)
    {
        // going_ is valid only during SelectPage(). OnSelPage() recognises the page by it and does
        // not send the change through forward() or back() again. The reset afterwards covers the
        // case that no event came, which would otherwise let a later click on that page pass
        // unchecked.
        going_ = page;
        SelectPage(page);
        going_ = -1;
    }

    // Code 1 is used after a completed step when the user does not want to go on, code 0 in the
    // other cases. The header record is released before the dialog ends.
    int finish(int code)
    {
        headers_.reset();
        DlgMultiEnd(m_hWnd, code);
        return 1;
    }

    // ---- navigation

    int back(int from)
    {
        Page to = kStart;
        if (from >= kReopenPeriods && from <= kResetAll) to = kReset;
        // The summary leads back to the page its values came from: action 8 with reset action 3
        // returns to kResetPages[2], the journal reset. std::max keeps the index at 0 or above
        // even when no action is set.
        if (from == kSummary)
            to = action_ == 8 ? kResetPages[static_cast<std::size_t>(std::max(resetAction_, 1) - 1)]
                              : kActionPages[static_cast<std::size_t>(std::max(action_, 1) - 1)];
        summaryReached_ = false;
        go(to);
        EnableNext(TRUE);
        EnableOk(FALSE);
        return 1;
    }

    int forward(int from)
    {
        // Reading comes first, because the target follows from the action read here and summary()
        // describes the values read here. The result is not needed, since the Next button already
        // follows it.
        read(from);
        if (from == kStart) {
            if (!action_) {
                go(kStart);
                return 1;
            }
            if (action_ == 8) {
                // With accruals posted in the selected year no reset is offered; the message
                // appears and the start page stays.
                accrualsPosted_ = LedgerNumber(main_, selectedYear_, kInfoAccrualsPosted);
                if (accrualsPosted_) {
                    DLLMsgBox(Instance(), ktutils::kInfoBox, main_, s::sAbgrenzungenOffen,
                              static_cast<int>(selectedYear_));
                    go(kStart);
                    return 1;
                }
            }
            const Page to = kActionPages[static_cast<std::size_t>(action_ - 1)];
            go(to);
            // This also copies the page's default values into the members, so Next is right at
            // once, before the user touches a cell.
            EnableNext(complete(to));
            return 1;
        }
        if (from == kReset) {
            if (!resetAction_) {
                go(kReset);
                return 1;
            }
            go(kResetPages[static_cast<std::size_t>(resetAction_ - 1)]);
            EnableNext(TRUE);
            return 1;
        }
        // The text is built while the values are fresh, then the page is shown. This is the one
        // place that enables OK; back() and startOver() take it away again.
        setText(kSummary, s::itWizZusammenfassung, summary());
        go(kSummary);
        summaryReached_ = true;
        EnableNext(FALSE);
        EnableOk(TRUE);
        return 1;
    }

    // Reads the page's choices into the wizard; whether the page is complete.
    bool read(int page)
    {
        switch (page) {
        case kStart: action_ = chosen(kStart, kActionRadios); return action_ != 0;
        case kNewYear: {
            selectedYear_ = itemLong(kNewYear, kYear);
            LONG first = 0, last = 0;
            // Once there are fiscal years the new one has to follow the last: with 2004 as the
            // last year it is 2005, whatever the cell says. Only for the very first year does the
            // entry count.
            if (FibuGetFirstLastJahr(main_, &first, &last)) selectedYear_ = last + 1;
            newYear_ = selectedYear_;
            taxMethod_ = itemLong(kNewYear, s::itWizIst) ? 1 : 0;
            // Kind 0 stands for itWizSoll, 1 for itWizIst and 2 for itWizIst in a Swiss country.
            // NeuBuchJahr() writes this number into the header and summary() picks its text by it.
            cashBasisKind_ = taxMethod_ ? (SwissCountry(country_) ? 2 : 1) : 0;
            newYearCurrency_ = chosenCurrency(kNewYear);
            return true;
        }
        case kReset: resetAction_ = chosen(kReset, kResetRadios); return resetAction_ != 0;
        case kDeleteYear:
            selectedYear_ = itemLong(kDeleteYear, kYear);
            for (std::size_t i = 0; i < kDeleteBoxes.size(); ++i) deletes_[i] = itemLong(kDeleteYear, kDeleteBoxes[i]);
            return CanFibuDelBuchJahr(main_, selectedYear_, firstYear_, lastYear_, FALSE) != 0;
        case kPeriods:
            readRange(kPeriods);
            balanceSheet_ = itemLong(kPeriods, s::itWizPerBilanz);
            return FibuCanPerAbschluss(main_, selectedYear_, to_, TRUE) != 0;
        case kJournal:
            readRange(kJournal);
            // Without a selection the list returns a negative position, which is taken as the
            // first sort order.
            sortOrder_ = std::max<LONG>(0, DlgListGetCurIndex(GetPage(kJournal), kSort));
            printMemo_ = itemLong(kJournal, s::itWizJournalMemo);
            journalWithoutPrint_ = itemLong(kJournal, s::itWizJournalOhneDruck);
            reportCurrency_ = chosenCurrency(kJournal);
            return journalCheck();
        case kSheets:
            readRange(kSheets);
            reportCurrency_ = chosenCurrency(kSheets);
            customers_ = itemLong(kSheets, s::itWizKunden);
            suppliers_ = itemLong(kSheets, s::itWizLieferanten);
            ledgerAccounts_ = itemLong(kSheets, s::itWizSachkonten);
            sheetsWithoutPrint_ = itemLong(kSheets, s::itWizKontenOhneDruck);
            return customers_ || suppliers_ || ledgerAccounts_;
        case kCarryForward:
        case kFinal:
            // Both closing pages use the same item numbers, so one branch reads either of them.
            selectedYear_ = itemLong(page, kYear);
            balanceSheet_ = itemLong(page, kBalanceSheet);
            persons_ = itemLong(page, kPersons);
            budgetNext_ = itemLong(page, kBudgetNext);
            balanceAsBudget_ = itemLong(page, kBudgetBalance);
            return true;
        case kDepreciation:
            selectedYear_ = itemLong(kDepreciation, kYear);
            closeDepreciation_ = itemLong(kDepreciation, s::itWizAfAJahr);
            return true;
        case kReopenPeriods:
        case kResetSheets:
        case kResetJournal: readRange(page); return true;
        case kResetDepreciation:
        case kResetAll: selectedYear_ = itemLong(page, kYear); return true;
        default: return true;
        }
    }
    // Not a mere test: it overwrites the members with the cells of the page, and on the journal
    // page it can show a message.
    bool complete(int page) { return read(page); }

    void readRange(int page)
    {
        selectedYear_ = itemLong(page, kYear);
        from_ = itemLong(page, kFrom);
        to_ = itemLong(page, kTo);
    }

    bool journalCheck()
    {
        // These two conditions concern only a journal that runs through the closing period. One
        // that ends with a month goes straight to the ledger's own check.
        if (to_ == kClosingPeriod) {
            if (!assetsComplete(selectedYear_)) {
                DLLMsgBox(Instance(), ktutils::kInfoBox, main_, s::sAnlagenOffen);
                return false;
            }
            // Private shares block the journal only if the year uses this profit method, they are
            // not posted yet and there are any at all.
            if (newProfitMethod_ && !LedgerNumber(main_, selectedYear_, kInfoPrivatePosted) && DoExistPrivatanteil(main_)) {
                DLLMsgBox(Instance(), ktutils::kInfoBox, main_, s::sPrivatanteileBuchen);
                return false;
            }
        }
        return FibuCanJournalDruck(main_, selectedYear_, to_, TRUE) != 0;
    }

    // ---- clicks

    void taxMethodClicked(WORD item)
    {
        // The method taken over from the last year needs no question. Any other choice has to be
        // confirmed, and a refusal sets the radio back to the original one.
        if (item == initialTaxRadio_) return;
        const WORD other = item == s::itWizSoll ? s::itWizIst : s::itWizSoll;
        if (DLLMsgBox(Instance(), 33, main_, s::sVersteuerungAendern) == IDOK) {
            setLong(kNewYear, item, 1);
            setLong(kNewYear, other, 0);
        } else {
            setLong(kNewYear, initialTaxRadio_, 1);
            setLong(kNewYear, item, 0);
        }
    }

    void deleteYearChanged(bool show)
    {
        selectedYear_ = itemLong(kDeleteYear, kYear);
        const bool may = CanFibuDelBuchJahr(main_, selectedYear_, firstYear_, lastYear_, show ? TRUE : FALSE) != 0;
        // The oldest of several years can only be deleted as a whole. With the years 2001 to 2004,
        // choosing 2001 sets DelBuchJahr and locks all boxes; choosing 2003 unlocks them and
        // clears DelBuchJahr.
        const bool oldest = selectedYear_ == firstYear_ && firstYear_ < lastYear_;
        for (WORD box : kDeleteBoxes) enable(kDeleteYear, box, !oldest);
        setLong(kDeleteYear, s::DelBuchJahr, oldest ? 1 : 0);
        EnableNext(may);
    }

    // ---- page set-up

    bool setUp(bool firstTime)
    {
        // The order matters. readLastYear() supplies the years that all pages build on,
        // startPage() makes the first offer of each action, and the later pages can only withdraw
        // it. resetOptions() moves the header record to another year, and the rights test comes
        // after all other conditions so that none can offer its actions again.
        resetState();
        country_ = KtGetLand(main_);
        show(kStart, s::itWizHinweis, false);
        if (firstTime) {
            // Only a first set-up clears the choice of action and opens the header record. A
            // repeated one keeps both.
            for (WORD radio : kActionRadios) setLong(kStart, radio, 0);
            headers_.reset(dbCreateOpenRecord(main_, nullptr, "*bFibuHd", ktutils::kOpenReadWrite));
            if (!headers_) return false;
        }
        const bool exists = readLastYear();
        startPage(exists);
        newYearPage(exists);
        for (WORD radio : kResetRadios) setLong(kReset, radio, 0);
        deletePage();
        periodsPage();
        depreciationPage();
        journalPage();
        sheetsPage();
        carryForwardPage();
        finalPage();
        resetOptions();
        if (!HasModuleRight(main_, kLedgerRights, kClosingRight))
            for (WORD radio : {s::itWizAfA, s::itWizJahrAbschluss, s::itWizPerioden}) offer(radio, false);
        return FillBuchJahrListFromAbschlWiz(main_, GetPage(kStart), s::itWizStatus, expandedStart_) &&
               FillBuchJahrListFromAbschlWiz(main_, GetPage(kReset), s::itWizResetStatus, expandedReset_);
    }

    void startOver(bool firstTime)
    {
        // OnCancel() may have released the record. setUp(false) does not open it itself, and
        // readLastYear() uses it without a test.
        if (!headers_) headers_.reset(dbCreateOpenRecord(main_, nullptr, "*bFibuHd", ktutils::kOpenReadWrite));
        setUp(firstTime);
        go(kStart);
        summaryReached_ = false;
        EnableOk(FALSE);
    }

    void resetState()
    {
        // By default everything of a year is deleted except the year itself. action_ is not
        // touched here: forward() reads it from the start page again.
        deletes_ = {1, 1, 1, 0};
        balanceSheet_ = persons_ = 1;
        customers_ = suppliers_ = ledgerAccounts_ = 1;
        budgetNext_ = balanceAsBudget_ = printMemo_ = 0;
        ledgerCurrency_ = 0;
        FibuGetInfo(main_, 0, ktutils::kInfoLedgerCurrency, &ledgerCurrency_);
        reportCurrency_ = newYearCurrency_ = ledgerCurrency_;
        newYear_ = resetAction_ = selectedYear_ = firstYear_ = lastYear_ = 0;
        summaryReached_ = false;
        stayed_ = false;
        // A conversion run keeps its tax method across a new set-up; a normal run starts from
        // itWizSoll.
        if (!conversion_) taxMethod_ = cashBasisKind_ = 0;
    }

    // The last fiscal year not marked deleted; false (and the deleted
    // headers removed) when there is none.
    bool readLastYear()
    {
        tagWUXRECORD* h = headers_.get();
        // Walks back from the newest header past those marked as deleted. The first one left is
        // the last year, and its tax, profit method and currency become the defaults for the next
        // year, which gets its number plus 1.
        for (BOOL found = dbGetLast(h, k::FKopfBuchJahr); found; found = dbGetPrev(h, k::FKopfBuchJahr)) {
            if (!FieldValueIsNull(h, k::FKopfIsDeleted)) continue;
            newYear_ = qvx::LongField(h, k::FKopfBuchJahr) + 1;
            lastCashBasis_ = qvx::LongField(h, k::FKopfIstVersteuerung);
            lastProfitMethod_ = newProfitMethod_ = qvx::LongField(h, k::FKopfEUR);
            reportCurrency_ = qvx::LongField(h, k::FKopfBuchWaehrung);
            FibuGetFirstLastJahr(main_, &firstYear_, &lastYear_);
            return true;
        }
        tagKDATE today = Today();
        newYear_ = today.year;
        cashBasisKind_ = newProfitMethod_ = 0;
        // Reached only when every header is marked as deleted. The first record is removed until
        // none is left or a deletion fails, so the first new year can be any year and does not
        // meet an old record.
        while (dbGetFirst(h, k::FKopfBuchJahr) && dbDeleteCurr(h, k::FKopfBuchJahr)) {
        }
        firstYear_ = lastYear_ = newYear_;
        return false;
    }

    // Offers a start-page action or not; what is offered is remembered for
    // the later conditions of the set-up.
    void offer(WORD radio, bool on)
    {
        // offered() reads this note back, so each page can add its condition to those before it.
        // Withdrawing also clears the radio; otherwise chosen() would still return an action that
        // the user can no longer switch off.
        offered_[radio] = on;
        enable(kStart, radio, on);
        if (!on) setLong(kStart, radio, 0);
    }
    bool offered(WORD radio) const
    {
        const auto it = offered_.find(radio);
        return it != offered_.end() && it->second;
    }

    void startPage(bool exists)
    {
        // Creating a year goes without offer(), because it has no later condition and must remain
        // possible when no year exists. A conversion leaves only the steps that lead to the
        // closing, which then also converts; new year, carry-forward, reset and deletion are
        // locked.
        enable(kStart, s::itWizNeuesJahr, !conversion_);
        if (conversion_) setText(kStart, s::itWizJahrAbschluss, Text(s::sAbschliessenKonvertieren));
        for (WORD radio : {s::itWizPerioden, s::itWizAfA, s::itWizJournal, s::itWizKontenblaetter,
                           s::itWizJahrAbschluss})
            offer(radio, exists);
        for (WORD radio : {s::itWizSalden, s::itWizZuruecksetzen, s::itWizJahrLoeschen})
            offer(radio, exists && !conversion_);
    }

    void newYearPage(bool exists)
    {
        setLong(kNewYear, kYear, newYear_);
        // Only the first year of a ledger may be typed in; later years follow the last one without
        // a gap.
        enable(kNewYear, kYear, !exists);
        initialTaxRadio_ = lastCashBasis_ ? s::itWizIst : s::itWizSoll;
        setLong(kNewYear, s::itWizIst, lastCashBasis_ ? 1 : 0);
        setLong(kNewYear, s::itWizSoll, lastCashBasis_ ? 0 : 1);
        // After a year on itWizSoll the cash basis is hidden, so a ledger can leave the cash basis
        // from one year to the next but not return to it. For the first year both choices are
        // shown.
        const bool hideIst = !lastCashBasis_ && exists;
        show(kNewYear, s::itWizIst, !hideIst);
        show(kNewYear, s::itWizIstHinweis, !hideIst);
        fillCurrencies(kNewYear, newYear_, true);
    }

    void deletePage()
    {
        selectedYear_ = lastYear_;
        range(kDeleteYear, kYear, firstYear_, lastYear_);
        setLong(kDeleteYear, kYear, lastYear_);
        for (std::size_t i = 0; i < kDeleteBoxes.size(); ++i) setLong(kDeleteYear, kDeleteBoxes[i], deletes_[i]);
        // With a single year left, the page starts with the box for the whole year cleared and
        // locked.
        if (firstYear_ == lastYear_) {
            setLong(kDeleteYear, s::DelBuchJahr, 0);
            enable(kDeleteYear, s::DelBuchJahr, false);
        }
    }

    void periodsPage()
    {
        closingYear_ = lastYear_;
        // Periods are closed in sequence, so the page takes the first year with an open month. If
        // 2003 is closed through 12 and 2004 through 3, it shows 2004 with period 4, and the end
        // can be set from 4 to 12. If all months are closed it shows the last year with period 12
        // and locked cells.
        for (LONG y = firstYear_; y <= lastYear_; ++y)
            if (LastClosedPeriod(main_, y) < kLastMonth) {
                closingYear_ = y;
                break;
            }
        range(kPeriods, kYear, firstYear_, lastYear_);
        setLong(kPeriods, kYear, closingYear_);
        enable(kPeriods, kYear, false);
        setLong(kPeriods, s::itWizPerBilanz, balanceSheet_);
        const LONG closed = LastClosedPeriod(main_, closingYear_);
        const LONG from = closed >= kLastMonth ? kLastMonth : closed + 1;
        setLong(kPeriods, kFrom, from);
        setLong(kPeriods, kTo, from);
        range(kPeriods, kTo, from, kLastMonth);
        for (WORD cell : {kFrom, kTo}) enable(kPeriods, cell, closed < kLastMonth);
        // The start stays locked even with open months, because closing has to continue right
        // after the last closed period.
        enable(kPeriods, kFrom, false);
        offer(s::itWizPerioden, offered(s::itWizPerioden) &&
                                    FibuCanPerAbschluss(main_, closingYear_, from, FALSE) != 0);
    }

    // The year after the last fully closed one (the first year when none is).
    LONG depreciationYear(bool earlier = false)
    {
        PERIODE last = 0;
        // With 2003 as the last fully closed year this is 2004, and 2003 with earlier set.
        // closingAllowed() asks for the earlier year in a conversion run.
        LONG year = FibuGetLastAbgBuchJahr(main_, &last) ? static_cast<LONG>(PeriodeGetJahr(last)) + 1 : firstYear_;
        return earlier ? year - 1 : year;
    }

    bool assetsComplete(LONG year)
    {
        // Without assets, or with the depreciation of the year marked as posted, nothing is open.
        // Otherwise the year is complete when no asset lacks its posting. The call also fills
        // none, which is not used here.
        if (CountAnlagen(main_) <= 0 || LedgerNumber(main_, year, kInfoDepreciationPosted)) return true;
        int none = 0;
        return AnlagenOhneBuchung(main_, year, &none) == 0;
    }

    void depreciationPage()
    {
        PERIODE first = 0, last = 0;
        FibuGetFirstLastBuchPeriode(main_, &first, &last);
        const LONG year = first ? static_cast<LONG>(PeriodeGetJahr(first)) : lastYear_;
        setLong(kDepreciation, kYear, year);
        enable(kDepreciation, kYear, false);
        // The posted mark is tested for the year after the last fully closed one, which can differ
        // from the year shown on the page, that of the first posting period.
        const LONG assetYear = depreciationYear();
        offer(s::itWizAfA, offered(s::itWizAfA) && !LedgerNumber(main_, assetYear, kInfoDepreciationPosted) &&
                               CountAnlagen(main_) > 0);
        const LONG closed = LastClosedPeriod(main_, year);
        // The period after the last closed one: closed through 5 in 2004 gives period 6 of 2004,
        // and closed through 13 gives period 1 of 2005. With nothing closed it is period 1 of the
        // year.
        nextOpen_ = closed ? MakePeriode(static_cast<unsigned>(closed), static_cast<unsigned>(year)) + 1
                           : MakePeriode(1, static_cast<unsigned>(year));
        if (closed >= kClosingPeriod) nextOpen_ = MakePeriode(1, static_cast<unsigned>(year + 1));
        // The depreciation of the whole year can be posted once period 12 is the next open one.
        // Closed through 11 switches the box on; closed through 5 switches it off and locks it,
        // and depreciation() then posts only the accrual for nextOpen_.
        closeDepreciation_ = static_cast<LONG>(PeriodeGetJahr(nextOpen_)) > year ||
                             static_cast<LONG>(PeriodeGetPeriode(nextOpen_)) >= kLastMonth;
        enable(kDepreciation, s::itWizAfAJahr, closeDepreciation_ != 0);
        setLong(kDepreciation, s::itWizAfAJahr, closeDepreciation_);
    }

    // 0 when there is no posting period. The journal page and the final page then fall back to the
    // last year.
    LONG firstPostingYear()
    {
        PERIODE first = 0, last = 0;
        FibuGetFirstLastBuchPeriode(main_, &first, &last);
        return first ? static_cast<LONG>(PeriodeGetJahr(first)) : 0;
    }

    void journalPage()
    {
        const LONG year = firstPostingYear() ? firstPostingYear() : lastYear_;
        const LONG closed = LastClosedPeriod(main_, year), printed = LastPrinted(main_, 1, year);
        // Printing is due while the journal lags behind the closed periods, for example printed
        // through 4 and closed through 6. Printed through 12 is due as well, because the closing
        // period is still to come, and 13 is due until the journal counts as printed.
        const bool due = printed < closed || printed == kLastMonth ||
                             (printed == kClosingPeriod && !JournalGedruckt(main_, year));
        offer(s::itWizJournal, offered(s::itWizJournal) && due);
        range(kJournal, kYear, firstYear_, lastYear_);
        range(kJournal, kFrom, 1, kClosingPeriod);
        setLong(kJournal, s::itWizJournalMemo, printMemo_);
        for (WORD cell : {kYear, kFrom}) enable(kJournal, cell, false);
        DlgListClear(GetPage(kJournal), kSort);
        // The position in this list is the sort order that read() stores: 0 by posting number, 1
        // by posting date. The list is cleared first because the set-up can run several times.
        DlgListAddString(GetPage(kJournal), kSort, Text(s::sZfBuchungsnr).c_str(), 0);
        DlgListAddString(GetPage(kJournal), kSort, Text(s::sZfBuchungsdatum).c_str(), 1);
        DlgListSetCurIndex(GetPage(kJournal), kSort, 0);
        journalRange();
    }

    void journalRange()
    {
        const LONG year = firstPostingYear() ? firstPostingYear() : lastYear_;
        // The range starts with the last printed period itself, not the one after it, and ends
        // with the last closed one. Printed 4 and closed 6 gives 4 to 6. Once twelve months are
        // closed the end is 13, so printed 12 gives 12 to 13. With nothing printed or closed it is
        // 1 to 1.
        LONG from = LastPrinted(main_, 1, year);
        if (from == 0) from = 1;
        if (from > kLastMonth) from = kClosingPeriod;
        const LONG closed = LastClosedPeriod(main_, year);
        LONG to = closed >= kLastMonth ? kClosingPeriod : closed;
        if (to < from) to = from;
        setLong(kJournal, kYear, year);
        setLong(kJournal, kFrom, from);
        setLong(kJournal, kTo, to);
        range(kJournal, kTo, from, to);
        fillCurrencies(kJournal, year, false);
        setText(kJournal, s::itWizJournalHinweis, Format(s::sJournalHinweis, static_cast<int>(from)));
    }

    LONG sheetsYear()
    {
        // The newest year with a printed journal, since the account sheets build on the journal.
        // If there is none the result lies one year before the first.
        for (LONG y = lastYear_; y >= firstYear_; --y)
            if (LastPrinted(main_, 1, y)) return y;
        return firstYear_ - 1;
    }

    void sheetsPage()
    {
        const LONG year = sheetsYear();
        const LONG journal = LastPrinted(main_, 1, year), sheets = LastPrinted(main_, 2, year);
        // Sheets are due while they lag behind the journal, such as sheets through 4 and journal
        // through 6. When both have reached period 13 the numbers no longer tell, so the print
        // marks of the sheets and of the journal decide.
        const bool due = sheets < journal || (sheets == kClosingPeriod && !KtoBlGedruckt(main_, journal, year) &&
                                                  JournalGedruckt(main_, year));
        offer(s::itWizKontenblaetter, offered(s::itWizKontenblaetter) && due);
        setLong(kSheets, kYear, year);
        range(kSheets, kYear, firstYear_, year);
        for (WORD cell : {kFrom, kTo}) enable(kSheets, cell, false);
        setLong(kSheets, s::itWizKunden, customers_);
        setLong(kSheets, s::itWizLieferanten, suppliers_);
        setLong(kSheets, s::itWizSachkonten, ledgerAccounts_);
        selectedYear_ = year;
        sheetRange();
    }

    void sheetRange()
    {
        const LONG year = itemLong(kSheets, kYear);
        // The sheets run from their own last period up to the last printed journal period and no
        // further. 0 on either side becomes 1, so the cells hold a valid period even before the
        // first print.
        LONG from = GetLastKtoBlPeriode(main_, year), to = LastPrinted(main_, 1, year);
        if (from == 0) from = 1;
        if (to == 0) to = 1;
        setLong(kSheets, kFrom, from);
        setLong(kSheets, kTo, to);
        range(kSheets, kTo, from, to);
        fillCurrencies(kSheets, year, false);
    }

    // The final closing's conditions: more than one year, the year not
    // closed through period 13, (with the asset test) the fixed assets
    // complete, and the ledger's own checks.
    bool closingAllowed(LONG year, bool assetTest)
    {
        // A conversion run passes over the first two conditions, because it creates the following
        // year itself and may also convert a year that is already closed. It then tests the assets
        // of the earlier year.
        if (lastYear_ <= firstYear_ && !conversion_) return false;
        if (LastClosedPeriod(main_, year) == kClosingPeriod && !conversion_) return false;
        if (assetTest && !assetsComplete(depreciationYear(conversion_))) return false;
        return FibuCanJahresabschluss(main_, year, FALSE, conversion_ ? TRUE : FALSE) != 0;
    }

    void budgetDefaults(int page)
    {
        // read() asks only for the other two budget radios, so "none" is simply the state in which
        // both are 0.
        setLong(page, kBudgetNone, 1);
        setLong(page, kBudgetNext, 0);
        setLong(page, kBudgetBalance, 0);
        setLong(page, kBalanceSheet, balanceSheet_);
        setLong(page, kPersons, persons_);
    }

    void carryForwardPage()
    {
        const LONG year = sheetsYear();
        LONG last = firstPostingYear();
        // The end of the range is the year before the first postings if these begin after the
        // sheets' year. Sheets of 2003 and postings from 2005 allow 2003 to 2004; postings from
        // 2004 allow just 2003. std::max keeps the range valid when there are no postings at all.
        if (year < last) --last;
        setLong(kCarryForward, kYear, year);
        range(kCarryForward, kYear, year, std::max(year, last));
        budgetDefaults(kCarryForward);
        offer(s::itWizSalden,
              offered(s::itWizSalden) && !conversion_ && closingAllowed(year, false));
    }

    void finalPage()
    {
        LONG year = firstPostingYear();
        if (year == 0) year = lastYear_;
        setLong(kFinal, kYear, year);
        enable(kFinal, kYear, false);
        budgetDefaults(kFinal);
        // The hint depends on whether the last year could be closed by a conversion, also when the
        // wizard runs without one.
        show(kStart, s::itWizHinweis, FibuCanJahresabschluss(main_, lastYear_, FALSE, TRUE) != 0);
        offer(s::itWizJahrAbschluss, offered(s::itWizJahrAbschluss) && closingAllowed(year, true));
    }

    void resetOptions()
    {
        tagWUXRECORD* h = headers_.get();
        bool found = false;
        // Looks for the newest year that is not deleted and has something to reset: closed
        // periods, a printed journal, printed sheets, posted depreciation or posted accruals.
        for (BOOL ok = dbGetLast(h, k::FKopfBuchJahr); ok && !found; ok = ok ? dbGetPrev(h, k::FKopfBuchJahr) : ok) {
            if (!FieldValueIsNull(h, k::FKopfIsDeleted)) continue;
            for (WORD field : {k::FKopfAbgMonat, k::FKopfJournalGedrBis, k::FKopfKontenblGedrBis, k::FKopfAfAGebucht,
                               k::FKopfAbgrGebucht})
                found = found || qvx::LongField(h, field) != 0;
            // Leaving here keeps the record on the year just found; the loop's own step would
            // first move it to the year before.
            if (found) break;
        }
        if (!found) dbGetFirst(h, k::FKopfBuchJahr);
        const LONG year = qvx::LongField(h, k::FKopfBuchJahr);
        const LONG a = qvx::LongField(h, k::FKopfAbgMonat), j = qvx::LongField(h, k::FKopfJournalGedrBis);
        LONG kk = 0;
        for (WORD field : {k::FKopfDebKtoBlGedrBis, k::FKopfKredKtoBlGedrBis, k::FKopfSachKtoBlGedrBis})
            kk = std::max(kk, qvx::LongField(h, field));
        bool sheets = qvx::LongField(h, k::FKopfKontenblGedrBis) != 0 || kk != 0;
        // The order is close periods, print journal, print sheets, and only the latest stage of a
        // period can be undone. With 8 periods closed, the journal printed through 6 and sheets
        // through 4, the sheets cover 1 to 4, the journal 5 to 6 and the periods 7 to 8.
        bool journal = j != 0 && j > kk;
        bool periods = a != 0 && a > j;
        // Once period 13 is closed the single resets are withdrawn. openYearMode_ then becomes
        // true, and the last option opens the year again instead.
        if (a == kClosingPeriod) sheets = journal = periods = false;
        const bool accrualAccount = !LedgerAccount(main_, kInfoAccrualAccount).empty();
        const bool anything = sheets || journal || periods ||
                              (lastProfitMethod_ && qvx::LongField(h, k::FKopfAbgrGebucht)) ||
                              (accrualAccount && LedgerNumber(main_, depreciationYear(), kInfoDepreciationPosted));
        resetOption(s::itWizResetKontenblaetter, kResetSheets, sheets, year, 1, kk);
        resetOption(s::itWizResetJournal, kResetJournal, journal, year, kk + 1, j);
        resetOption(s::itWizResetPerioden, kReopenPeriods, periods, year, j + 1, a);
        resetOption(s::itWizResetAfA, kResetDepreciation, j != kClosingPeriod && kk != kClosingPeriod &&
                                                              a != kClosingPeriod, year, 0, 0);
        resetOption(s::itWizResetAlles, kResetAll, anything, year, 0, 0);
        offer(s::itWizZuruecksetzen, offered(s::itWizZuruecksetzen) && anything);
        openYearMode_ = (static_cast<int>(sheets) + static_cast<int>(journal) + static_cast<int>(periods)) % 2 == 0;
        setText(kReset, s::itWizResetAlles, Text(openYearMode_ ? s::sJahrOeffnen : s::sAllesZurueck));
        setText(kResetAll, s::itWizAllesText1, Text(openYearMode_ ? s::sOeffnenText1 : s::sAllesText1));
        setText(kResetAll, s::itWizAllesText2, Text(openYearMode_ ? s::sOeffnenText2 : s::sAllesText2));
        setText(kResetAll, s::itWizAllesGruppe, Text(openYearMode_ ? s::sJahrOeffnen : s::sAllesGruppe));
    }

    void resetOption(WORD radio, Page page, bool allowed, LONG year, LONG from, LONG to)
    {
        enable(kReset, radio, allowed);
        if (!allowed) setLong(kReset, radio, 0);
        setLong(page, kYear, year);
        enable(page, kYear, false);
        // Two zeros mean a reset without a period range; the period cells of that page are then
        // left alone. Otherwise the range is fixed here, and readRange() takes it back from the
        // locked cells.
        if (from || to) {
            setLong(page, kFrom, from);
            setLong(page, kTo, to);
            enable(page, kFrom, false);
            enable(page, kTo, false);
        }
    }

    // ---- summary

    std::string summary()
    {
        std::string text;
        int n = 0;
        // Numbers the entries as they come, "1. ", "2. " and so on, with a blank line after each,
        // so a skipped option leaves no gap in the count.
        auto entry = [&](const std::string& line) {
            text += std::to_string(++n) + ". " + line + "\r\n\r\n";
        };
        auto year = [&](LONG y) { entry(Format(s::sZfJahr, static_cast<int>(y))); };
        auto currency = [&](LONG index) {
            char code[16] = "";
            KtGetWaehrungCode(static_cast<int>(index), code, sizeof code);
            entry(Format(s::sZfWaehrung, code));
        };
        auto periods = [&] {
            entry(Format(s::sZfVon, static_cast<int>(from_)));
            entry(Format(s::sZfBis, static_cast<int>(to_)));
        };
        switch (action_) {
        case 1: {
            // A currency other than the ledger's needs a conversion, which the summary announces
            // here. createYear() does not carry it out but refers to the conversion assistant.
            if (newYearCurrency_ != ledgerCurrency_)
                for (UINT id : {s::sZfNeuesJahrEuro, s::sZfAltesJahr, s::sZfKonvertieren}) entry(Text(id));
            else
                entry(Text(s::sZfNeuesJahr));
            year(newYear_);
            currency(newYearCurrency_);
            const UINT tax = cashBasisKind_ == 0 ? s::sZfSoll : cashBasisKind_ == 1 ? s::sZfIstUSt : s::sZfIstUStVSt;
            entry(Format(s::sZfVersteuerung, Text(tax).c_str()));
            break;
        }
        case 2:
            entry(Text(s::sZfPerioden));
            year(selectedYear_);
            periods();
            entry(Text(balanceSheet_ ? s::sZfKorrBilanz : s::sZfKeineKorrBilanz));
            break;
        case 3:
            entry(Text(s::sZfAfA));
            year(selectedYear_);
            if (closeDepreciation_) entry(Text(s::sZfAfAJahr));
            break;
        case 4:
            entry(Text(s::sZfJournal));
            year(selectedYear_);
            currency(reportCurrency_);
            periods();
            entry(Format(s::sZfSortierung, Text(sortOrder_ ? s::sZfBuchungsdatum : s::sZfBuchungsnr).c_str()));
            entry(Text(printMemo_ ? s::sZfMitMemo : s::sZfOhneMemo));
            break;
        case 5:
            entry(Text(s::sZfKontenblaetter));
            year(selectedYear_);
            currency(reportCurrency_);
            periods();
            if (customers_) entry(Text(s::sZfKunden));
            if (suppliers_) entry(Text(s::sZfLieferanten));
            if (ledgerAccounts_) entry(Text(s::sZfSachkonten));
            break;
        case 6:
        case 7:
            entry(Text(action_ == 6 ? s::sZfSalden : conversion_ ? s::sZfAbschliessenKonvertieren : s::sZfJahrAbschluss));
            year(selectedYear_);
            if (balanceSheet_) entry(Text(action_ == 6 ? s::sZfKorrBilanz : s::sZfVortragBilanz));
            if (persons_) entry(Text(action_ == 6 ? s::sZfKorrPersonen : s::sZfVortragPersonen));
            if (budgetNext_) entry(Text(s::sZfBudgetUebernehmen));
            if (balanceAsBudget_) entry(Text(s::sZfSaldoAlsBudget));
            break;
        case 8: {
            constexpr std::array<UINT, 5> kTexts = {s::sZfPeriodenOeffnen, s::sZfKontenblaetterZurueck,
                                                    s::sZfJournalZurueck, s::sZfAfAZurueck, s::sZfAllesZurueck};
            const std::size_t i = static_cast<std::size_t>(std::max(resetAction_, 1) - 1);
            // Reset action 5 has two meanings. While openYearMode_ is set it opens the year,
            // otherwise it resets everything.
            entry(Text(resetAction_ == 5 && openYearMode_ ? s::sZfJahrOeffnen : kTexts[i]));
            year(selectedYear_);
            break;
        }
        case 9: {
            entry(Format(s::sZfJahrLoeschen, static_cast<int>(selectedYear_)));
            // Each box that is on by its caption as the page shows it.
            qvx::RecordPtr boxes(CreateRecord(main_, Instance(), kDeleteBoxRecord));
            for (std::size_t i = 0; i < kDeleteBoxes.size(); ++i) {
                const char* caption = boxes && deletes_[i] ? GetFieldTitle(boxes.get(), kDeleteBoxes[i]) : nullptr;
                if (!caption) continue;
                std::string shown = caption;
                // The ampersand marks the access key in a dialog caption and would show up in
                // plain text.
                std::erase(shown, '&');
                entry(shown);
            }
            break;
        }
        default: break;
        }
        return text;
    }

    // ---- execution

    bool runStep(std::string& message)
    {
        // Each branch sets the message before its step runs, but OnOk() shows it only after a
        // success. A step that returns false ends the wizard, so a branch that wants to let the
        // user continue has to return true.
        const int year = static_cast<int>(selectedYear_);
        switch (action_) {
        case 1: return createYear(message);
        case 2:
            // The radio is cleared so that this action is not preselected when the user goes on
            // working.
            setLong(kStart, s::itWizPerioden, 0);
            message = Format(s::sErgPerioden, static_cast<int>(from_), static_cast<int>(to_));
            // Only the end of the range is passed, because the closing continues from the last
            // closed period.
            return FibuPeriodenabschluss(main_, selectedYear_, to_, balanceSheet_, 0, 0) != 0;
        case 3: return depreciation(message);
        case 4:
            message = Format(s::sErgJournal, static_cast<int>(from_), static_cast<int>(to_));
            return BuchungsJournalFromAblWiz(main_, selectedYear_, from_, to_, printMemo_, reportCurrency_, FALSE,
                                             sortOrder_, journalWithoutPrint_) != 0;
        case 5:
            message = Format(s::sErgKontenblaetter, static_cast<int>(from_), static_cast<int>(to_));
            return KontenBlaetterDruckFromAblWiz(main_, selectedYear_, from_, to_, reportCurrency_, ledgerAccounts_,
                                                 customers_, suppliers_, sheetsWithoutPrint_) != 0;
        case 6:
            message = Format(s::sErgSalden, year, year + 1);
            // The same call as in finalClosing(), but with FALSE at the end: the balances go into
            // the next year while this one stays open.
            return FibuJahresabschluss(main_, selectedYear_, balanceSheet_, persons_, budgetNext_, balanceAsBudget_,
                                       FALSE) != 0;
        case 7: return finalClosing(message);
        case 8: return reset(message);
        case 9: return deleteYear(message);
        default: return false;
        }
    }

    bool createYear(std::string& message)
    {
        if (newYearCurrency_ != ledgerCurrency_) {
            DLLMsgBox(Instance(), ktutils::kInfoBox, main_, s::sKonvertierungsassistent);
            return false;
        }
        tagWUXRECORD* konst = nullptr;
        tagKDATE start{};
        // Without company constants the start date stays zero. Its month is then not greater than
        // 1, and the test for 2001 below does not apply.
        if (KtGetFKonst(main_, &konst, FALSE) && konst) start = qvx::FieldValue<tagKDATE>(konst, k::FKonstAnfBuchJahr);
        constexpr int kEuroIndex = 1;
        // Applies only to a fiscal year that starts after January, outside the Swiss countries,
        // with a ledger that is not yet kept in euro. Such a ledger has to be converted before
        // 2001 can be created.
        if (!SwissCountry(country_) && start.month > 1 && newYear_ == 2001 && ledgerCurrency_ != kEuroIndex) {
            DLLMsgBox(Instance(), ktutils::kInfoBox, main_, s::sAbweichendesJahr2001,
                      Text(s::sKonvertierungZuerst).c_str());
            return false;
        }
        message = Format(s::sErgNeuesJahr, static_cast<int>(newYear_));
        return NeuBuchJahr() != 0;
    }

    bool depreciation(std::string& message)
    {
        setLong(kStart, s::itWizAfA, 0);
        if (!closeDepreciation_) {
            message = Format(s::sErgAbgrenzung, static_cast<int>(PeriodeGetJahr(nextOpen_)));
            return BuchenAfAAbgrenzung(main_, nextOpen_) != 0;
        }
        // Leaving the asset dialog without posting counts as a completed step. The user gets the
        // matching message and the question whether to go on, instead of the wizard ending.
        if (!EditAfA(main_)) {
            message = Text(s::sErgAfAAbgebrochen);
            return true;
        }
        message = Format(s::sErgAfA, static_cast<int>(selectedYear_));
        return AnlJahresAbschluss(main_, selectedYear_) != 0;
    }

    bool finalClosing(std::string& message)
    {
        // Both questions let the user leave before the closing. If private shares are posted, Yes
        // takes them back and stops, and No closes with them. If none are posted, Yes stops so
        // that correcting postings can be made first.
        if (LedgerNumber(main_, selectedYear_, kInfoPrivatePosted)) {
            if (DLLMsgBox(Instance(), 36, main_, s::sPrivatanteileGebucht) == IDYES) {
                PrivAnteilReset(main_);
                return false;
            }
        } else if (DLLMsgBox(Instance(), 36, main_, s::sKorrekturbuchungen) == IDYES) {
            return false;
        }
        setLong(kStart, s::itWizJahrAbschluss, 0);
        if (conversion_) {
            message = Text(s::sErgKonvertierung);
            // The conversion creates the euro year itself.
            const bool done = EuroCnvMitAbschluss(main_, selectedYear_ + 1, nullptr) != 0;
            // Cleared whatever the outcome. If the user goes on, startOver() sets up the pages of
            // the normal wizard, with new year, reset and deletion available again.
            conversion_ = false;
            return done;
        }
        message = Format(s::sErgJahrAbschluss, static_cast<int>(selectedYear_));
        return FibuJahresabschluss(main_, selectedYear_, balanceSheet_, persons_, budgetNext_, balanceAsBudget_,
                                   TRUE) != 0;
    }

    bool reset(std::string& message)
    {
        const LONG year = selectedYear_;
        const int y = static_cast<int>(year);
        switch (resetAction_) {
        // Only the start is needed: the periods from from_ up to the last closed one are opened.
        case 1: message = Format(s::sErgPeriodenOeffnen, y); return BuchJahrResetPeriode(main_, year, from_) != 0;
        case 2:
            message = Format(s::sErgKontenblaetterZurueck, y);
            return KontenBlaetterResetPeriode(main_, year, from_, to_) != 0;
        case 3:
            message = Format(s::sErgJournalZurueck, y);
            return BuchJournalResetPeriode(main_, year, from_, to_) != 0;
        case 4: message = Format(s::sErgAfAZurueck, y); return AnbuRuecksetzenBJ(main_, year, 0) != 0;
        case 5:
            if (openYearMode_) {
                message = Format(s::sErgJahrOeffnen, y);
                return BuchJahrResetPeriode(main_, year, kClosingPeriod) != 0;
            }
            message = Format(s::sErgAllesZurueck, y);
            // The calls run in this order and stop at the first failure, so the later ones are not
            // started when an earlier one could not do its part.
            return BuchJahrReset(main_, year) && KontenBlaetterReset(main_, year) && BuchJournalReset(main_, year) &&
                   AnbuRuecksetzenBJ(main_, year, 0);
        default: return false;
        }
    }

    bool deleteYear(std::string& message)
    {
        message = Format(s::sErgJahrGeloescht, static_cast<int>(selectedYear_));
        const bool done = DeleteBuchungsJahr(main_, headers_.get(), selectedYear_, deletes_[0], deletes_[1],
                                              deletes_[2], deletes_[3]) != 0;
        // Asked after the deletion, because it may have removed the last year. A ledger without
        // any year can only be given a new one, so the wizard goes straight to that action.
        if (done && !FibuGetFirstLastJahr(main_, nullptr, nullptr)) {
            // No year is left: the wizard starts over with a new one.
            DLLMsgBox(Instance(), 560, main_, s::sWizKeinJahr);
            startOver(true);
            setLong(kStart, s::itWizNeuesJahr, 1);
            setLong(kStart, s::itWizJahrLoeschen, 0);
            action_ = 1;
            EnableNext(TRUE);
            // Set after startOver(), whose resetState() clears it. OnOk() then returns without its
            // question, since the start page is already shown.
            stayed_ = true;
        }
        return done;
    }

    HWND main_;
    bool conversion_;
    // The fiscal-year headers, one open record that the set-up, NeuBuchJahr() and deleteYear()
    // share. Its position changes with each of them, so every user has to find its own year first.
    qvx::RecordPtr headers_;
    bool summaryReached_ = false, stayed_ = false, openYearMode_ = false;
    LONG expandedStart_ = 0, expandedReset_ = 0;
    int action_ = 0, resetAction_ = 0;
    LONG newYear_ = 0, taxMethod_ = 0, reportCurrency_ = 0, newYearCurrency_ = 0, ledgerCurrency_ = 0;
    LONG country_ = 0, cashBasisKind_ = 0, lastCashBasis_ = 0, newProfitMethod_ = 0, lastProfitMethod_ = 0;
    // selectedYear_ is the year the next step works on. The set-up, the status list and read() all
    // write it, and the value read from the page left last is the one that runStep() uses.
    LONG accrualsPosted_ = 0, selectedYear_ = 0, firstYear_ = 0, lastYear_ = 0, closingYear_ = 0;
    std::array<LONG, 4> deletes_{};
    // Which start actions are still open during the set-up; a radio without an entry counts as not
    // offered.
    std::map<WORD, bool> offered_;
    // The page that go() is just showing, -1 at all other times.
    int going_ = -1;
    LONG balanceSheet_ = 1, from_ = 0, to_ = 0, printMemo_ = 0, sortOrder_ = 0;
    LONG customers_ = 1, suppliers_ = 1, ledgerAccounts_ = 1, persons_ = 1, budgetNext_ = 0, balanceAsBudget_ = 0;
    LONG closeDepreciation_ = 0, journalWithoutPrint_ = 0, sheetsWithoutPrint_ = 0;
    // The period that an accrual posting goes to; depreciationPage() works it out on each set-up.
    PERIODE nextOpen_ = 0;
    WORD initialTaxRadio_ = s::itWizSoll;
};

// Returns 0 when the window, a page or the set-up fails, without running the dialog.
int Run(HWND main, bool conversion)
{
    ClosingWizard wizard(main, conversion);
    if (!wizard.create()) return 0;
    return wizard.Run();
}

}  // namespace
}  // namespace ktfibu3::wizard

int StartAbschlWiz(HWND mainWindow) { return ktfibu3::wizard::Run(mainWindow, false); }
int StartAbschlKonvertWiz(HWND mainWindow) { return ktfibu3::wizard::Run(mainWindow, true); }
