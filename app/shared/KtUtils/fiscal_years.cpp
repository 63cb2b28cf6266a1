/*
 * Creates the next fiscal year of a company and builds the rows of the fiscal-year list. Creation
 * runs inside one transaction: a proposal is derived from the existing headers, checked against
 * the euro rule, offered in the dialog until a free year is chosen or the user gives up, and then
 * written. Once the transaction has been requested, each way out leads through endCreation, which
 * commits or aborts and then notifies the dialogs. The list side walks the same headers in year
 * order and turns each into tab-separated text plus a number that identifies the row.
 */
#include "KtUtils/fiscal_years.h"

#include <string>

#include "KtUtils/company_setup.h"
#include "KtUtils/context.h"
#include "KtUtils/ledger_info.h"
#include "KtUtils/module_instance.h"
#include "KtUtils/periods.h"
#include "KtUtils/queries.h"
#include "db/db.h"
#include "dlg/dlg.h"
#include "ids/KtUtils.h"
#include "ids/KtrWin.h"
#include "utils/currency.h"
#include "utils/date.h"
#include "utils/msgbox.h"
#include "utils/strings.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;
namespace u = ids::KtUtils;

namespace ktutils {

namespace {

// What the next year starts from: the last year not marked deleted, or the
// current calendar year for a company without one (whose deleted headers
// then go).
struct Proposal {
    YearChoice choice;
    // Not offered in the dialog: it passes from the proposal straight to writeHeader.
    LONG incomeSurplus = 0;
};

// Walks back from the last header to the first one not marked deleted. False means that removing
// the deleted headers failed, and the caller then aborts.
bool propose(HWND mainWindow, tagWUXRECORD* header, Proposal& p)
{
    tagKDATE today{};
    GetCurDate(&today);
    p.choice.country = KtGetLand(mainWindow);
    if (!dbGetLast(header, k::FKopfBuchJahr)) {
        // The first year keeps income-surplus accounting when the country
        // offers a chart for it.
        p.choice.firstYear = true;
        p.choice.year = today.year;
        p.incomeSurplus = ChartsOfCountry(mainWindow, p.choice.country).offersIncomeSurplus() ? 1 : 0;
        return true;
    }
    // Preset from the last header even if it is marked deleted: when the loop finds no usable
    // year, the new first year still keeps this accounting method.
    p.incomeSurplus = LongField(header, k::FKopfEUR);
    for (BOOL ok = TRUE; ok; ok = dbGetPrev(header, k::FKopfBuchJahr)) {
        if (YearIsDeleted(header)) continue;
        // With 2022, 2023 and a deleted 2024, the loop skips 2024 and proposes 2023 + 1 = 2024,
        // which writeHeader then puts over the deleted row.
        p.choice.year = LongField(header, k::FKopfBuchJahr) + 1;
        p.choice.taxation = LongField(header, k::FKopfIstVersteuerung);
        p.incomeSurplus = LongField(header, k::FKopfEUR);
        p.choice.currency = LongField(header, k::FKopfBuchWaehrung);
        return true;
    }
    p.choice.firstYear = true;
    p.choice.year = today.year;
    // Runs within the caller's transaction, so cancelling the dialog afterwards brings these
    // headers back.
    return dbCommandSQL(mainWindow, sql::kGeloeschteBuchJahreLoeschen) != 0;
}

// Falls back to January when the constants cannot be read or hold no valid month; the zeroed date
// has month 0 and ends there as well.
LONG startMonth(HWND mainWindow)
{
    tagWUXRECORD* konst = nullptr;
    tagKDATE start{};
    if (KtGetFKonst(mainWindow, &konst, FALSE)) GetFieldValue(konst, k::FKonstAnfBuchJahr, &start);
    return start.month >= 1 && start.month <= 12 ? start.month : 1;
}

// A fiscal year that begins in 2001 off January runs into 2002 and must
// book in euro from its start.
bool refusedBeforeEuro(HWND mainWindow, const YearChoice& c, LONG ledgerCurrency)
{
    // One exception is enough to let the year pass. A July start in 2001 with a national ledger is
    // refused; the same year starting in January, or a ledger already in euro, is not.
    if (c.country == kSchweiz || startMonth(mainWindow) == 1 || c.year != 2001 || ledgerCurrency != kNational)
        return false;
    DLLMsgBox(Instance(), kInfoBox, mainWindow, u::sBuJahr2001Euro, LoadText(u::sBuJahrKonvertieren).c_str());
    return true;
}

// Stores the first day of the chosen month: month 7 and year 2024 give 1 July 2024. startMonth
// reads the month back from this field, so it also decides the month names in the list.
bool storeFirstYearStart(HWND mainWindow, const YearChoice& c)
{
    tagWUXRECORD* konst = nullptr;
    if (!KtGetFKonst(mainWindow, &konst, TRUE)) return false;
    tagKDATE start{1, static_cast<BYTE>(c.startMonth), static_cast<WORD>(c.year)};
    SetFieldValue(konst, k::FKonstAnfBuchJahr, &start);
    return KtUpdate(mainWindow) != 0;
}

// Writes the header of the chosen year over a deleted one of that year, or
// as a new row.
bool writeHeader(HWND mainWindow, tagWUXRECORD* header, const YearChoice& c, LONG incomeSurplus)
{
    LONG year = c.year;
    SetFieldValue(header, k::FKopfBuchJahr, &year);
    // The search has to come before ClearRecord, as its result decides between update and store at
    // the end. Clearing then empties the buffer of the old row's values, which is why the year is
    // set a second time.
    const bool exists = dbFind(header, k::FKopfBuchJahr);
    ClearRecord(header);
    SetFieldValue(header, k::FKopfBuchJahr, &year);
    SetFieldValue(header, k::FKopfIstVersteuerung, &c.taxation);
    SetFieldValue(header, k::FKopfEUR, &incomeSurplus);
    SetFieldValue(header, k::FKopfBuchWaehrung, &c.currency);
    // The start date goes first; if it cannot be stored, no header is written and the caller
    // aborts the transaction.
    if (c.firstYear && !storeFirstYearStart(mainWindow, c)) return false;
    return exists ? dbUpdate(header, k::FKopfBuchJahr) != 0 : dbStore(header, k::FKopfBuchJahr) != 0;
}

// The notice follows the end of the transaction, so dialogs that reload see the final state. An
// abort returns 0 whatever result was passed.
LONG endCreation(HWND mainWindow, bool commit, LONG result)
{
    if (commit)
        dbEndTrans(mainWindow);
    else
        dbAbortTrans(mainWindow);
    DlgCustomEvent(mainWindow, -1, 0);
    return commit ? result : 0;
}

}  // namespace

LONG CashBasisMethod(LONG country)
{
    return country == kSchweiz || (country >= 411 && country <= 413) ? kCashAllTax : kCashOutputTax;
}

}  // namespace ktutils

LONG CreateNeuesBuchJahr(HWND mainWindow)
{
    using namespace ktutils;
    qvx::RecordPtr header(dbCreateOpenRecord(mainWindow, nullptr, "*bFibuHd", 1));
    // No transaction is open at this point, so this exit sends the notice itself and does not use
    // endCreation.
    if (!header) {
        DlgCustomEvent(mainWindow, -1, 0);
        return 0;
    }
    if (!dbBeginTrans(mainWindow)) return endCreation(mainWindow, false, 0);
    Proposal p;
    if (!propose(mainWindow, header.get(), p)) return endCreation(mainWindow, false, 0);
    // The national currency stands if the query leaves the variable untouched.
    LONG ledgerCurrency = kNational;
    FibuGetInfo(mainWindow, 0, kInfoLedgerCurrency, &ledgerCurrency);
    if (refusedBeforeEuro(mainWindow, p.choice, ledgerCurrency)) return endCreation(mainWindow, false, 0);
    // A ledger kept in euro overrides the currency copied from the previous year's header.
    if (ledgerCurrency == kEuro) p.choice.currency = kEuro;

    // Taken after the euro override, so a year that turns to euro through it is not refused below
    // as a change of currency.
    const LONG proposedCurrency = p.choice.currency;
    for (;;) {
        // Each round starts from the proposal again, so entries from a refused attempt do not
        // carry over.
        YearChoice chosen = p.choice;
        const int code = RunYearDialog(mainWindow, chosen);
        if (!code) return endCreation(mainWindow, false, 0);
        // An existing year is the only refusal that reopens the dialog; the ones below end the
        // creation.
        if (FindFiscalYear(header.get(), chosen.year)) {
            DLLMsgBox(Instance(), kInfoBox, mainWindow, u::sBuJahrExistiert, static_cast<int>(chosen.year));
            continue;
        }
        // A company changes its currency only through the euro conversion.
        if (chosen.currency != proposedCurrency) {
            DLLMsgBox(Instance(), kInfoBox, mainWindow, u::sBuJahrWaehrungWechsel);
            return endCreation(mainWindow, false, 0);
        }
        if (!writeHeader(mainWindow, header.get(), chosen, p.incomeSurplus)) {
            DLLMsgBox(Instance(), kInfoBox, mainWindow, u::sBuJahrNichtAngelegt, static_cast<int>(chosen.year));
            return endCreation(mainWindow, false, 0);
        }
        // The dialog's end code is nonzero here, which gives callers their sign of success.
        return endCreation(mainWindow, true, code);
    }
}

LONG CreateNeuesBuchJahrMitBilanz(HWND mainWindow, LONG, LONG) { return CreateNeuesBuchJahr(mainWindow); }

namespace ktutils {

namespace {

// The marks of the list: a check mark, and a year expanded or collapsed.
constexpr char kMark[] = "\u2713";
constexpr char kExpanded[] = "\u2212";
constexpr char kCollapsed[] = "+";

std::string mark(bool on) { return on ? kMark : " "; }

std::string taxationText(LONG method)
{
    return LoadText(method == kCashAllTax      ? u::sBuJahrIstUStVSt
                    : method == kCashOutputTax ? u::sBuJahrIstUSt
                                               : u::sBuJahrSoll);
}

// An index outside the currency list gives an empty column instead of reading past its end.
std::string currencyCode(LONG index)
{
    const qvx::CurrencyList list = qvx::currencyList();
    return index >= 0 && index < static_cast<LONG>(list.codes.size()) ? list.codes[index] : "";
}

// The columns are marker, year, taxation, an empty one, journal, sheets, closed, depreciation flag
// and currency. The empty one lines up with the month name in periodRow, so both kinds of row must
// change together. A mark appears here only when the state has reached the closing period, that
// is, for the whole year.
FiscalYearRow yearRow(tagWUXRECORD* header, bool expanded)
{
    const LONG year = LongField(header, k::FKopfBuchJahr);
    std::string text = expanded ? kExpanded : kCollapsed;
    text += "\t" + std::to_string(year) + "\t" + taxationText(LongField(header, k::FKopfIstVersteuerung)) + "\t";
    text += "\t" + mark(LongField(header, k::FKopfJournalGedrBis) >= kClosingPeriod);
    text += "\t" + mark(LastSheetPrintPeriod(header, SheetKind::All) >= kClosingPeriod);
    text += "\t" + mark(LongField(header, k::FKopfAbgMonat) >= kClosingPeriod);
    text += "\t" + mark(LongField(header, k::FKopfAfAGebucht) != 0);
    text += "\t" + currencyCode(LongField(header, k::FKopfBuchWaehrung));
    return {text, FiscalYearRowData(year)};
}

FiscalYearRow periodRow(tagWUXRECORD* header, LONG period, LONG firstMonth)
{
    const LONG year = LongField(header, k::FKopfBuchJahr);
    char periodText[16] = "";
    periodetoa(MakePeriode(period, year), periodText);
    char month[32] = "";
    // Wraps around the year end: with firstMonth 7, period 1 gives (7 + 1 - 2) % 12 + 1 = 7 and
    // period 7 gives 12 % 12 + 1 = 1, January. The closing period has no month and takes a fixed
    // text instead.
    if (period < kClosingPeriod) GetLongMonName((firstMonth + period - 2) % 12 + 1, month);
    const std::string monthText = period == kClosingPeriod ? LoadText(u::sBuJahrAbschluss) : month;
    std::string sheets;
    // Each kind of sheet keeps its own place, with a blank when not printed: "S K" means that the
    // customers' sheets are still open for this period.
    sheets += LastSheetPrintPeriod(header, SheetKind::GeneralLedger) >= period ? 'S' : ' ';
    sheets += LastSheetPrintPeriod(header, SheetKind::Customers) >= period ? 'D' : ' ';
    sheets += LastSheetPrintPeriod(header, SheetKind::Suppliers) >= period ? 'K' : ' ';
    std::string text = "\t\t" + std::string(periodText) + "\t" + monthText;
    text += "\t" + mark(period <= LongField(header, k::FKopfJournalGedrBis)) + "\t" + sheets;
    text += "\t" + mark(period <= LongField(header, k::FKopfAbgMonat));
    // For 2024, period 5 this is 124 * 16 + 5 = 1989. Period 1 has the same number as the year's
    // own row, which stands above it; the factor 16 leaves room for periods up to 15.
    return {text, (year - 1900) * 16 + period};
}

}  // namespace

std::vector<FiscalYearRow> FiscalYearRows(HWND mainWindow, LONG expandedYear)
{
    std::vector<FiscalYearRow> rows;
    qvx::RecordPtr header(dbCreateOpenRecord(mainWindow, nullptr, "*bFibuHd", 3));
    if (!header) return rows;
    const LONG firstMonth = startMonth(mainWindow);
    const unsigned periods = PeriodsOfYear(mainWindow);
    for (BOOL ok = dbGetFirst(header.get(), k::FKopfBuchJahr); ok; ok = dbGetNext(header.get(), k::FKopfBuchJahr)) {
        if (YearIsDeleted(header.get())) continue;
        const bool expanded = LongField(header.get(), k::FKopfBuchJahr) == expandedYear;
        rows.push_back(yearRow(header.get(), expanded));
        for (LONG period = 1; expanded && period <= static_cast<LONG>(periods); ++period)
            rows.push_back(periodRow(header.get(), period, firstMonth));
    }
    return rows;
}

}  // namespace ktutils

LONG FillBuchJahrListFromAbschlWiz(HWND mainWindow, HWND dialog, WORD item, LONG expandedYear)
{
    // FiscalYearRows returns an empty vector both for unreadable headers and for a company without
    // years. This extra open tells the two apart, and it comes before the clearing so that a
    // failure leaves the old rows in place.
    qvx::RecordPtr probe(dbCreateOpenRecord(mainWindow, nullptr, "*bFibuHd", 3));
    if (!probe) return 0;
    DlgListClear(dialog, item);
    for (const ktutils::FiscalYearRow& row : ktutils::FiscalYearRows(mainWindow, expandedYear))
        DlgListAddString(dialog, item, row.text.c_str(), row.data);
    return 1;
}
