/*
 * Runs the export dialog with its three pages and the choice of a file for the import of postings.
 * Export creates the records behind the fields, opens the pages and hangs its ExportDialog on the
 * frame as a window property, through which onExportEvent finds it again. OK starts the export of
 * the page in front: postings go through the ledger's own export function, while movements and
 * balances are summed here from the yearly balance rows and written row by row. A result of 0 from
 * an export leaves the dialog open.
 */
#include "BuchhaltMain/posting_exchange.h"

#include <algorithm>
#include <array>
#include <string>

#include "BuchhaltMain/module_instance.h"
#include "KtFibu/postings/booking_file.h"
#include "KtMain2/account_lookup.h"
#include "KtMain2/balances.h"
#include "KtMain2/evaluation_texts.h"
#include "KtUtils/ledger_info.h"
#include "KtUtils/module_instance.h"
#include "KtUtils/periods.h"
#include "controls/edit_control.h"
#include "db/db.h"
#include "db/export_file.h"
#include "dlg/dlg.h"
#include "ids/BuchhaltMain.h"
#include "ids/KtrWin.h"
#include "utils/currency.h"
#include "utils/date.h"
#include "utils/files.h"
#include "utils/msgbox.h"
#include "utils/values.h"
#include "win/window.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace buchhaltmain {
namespace {

namespace m = ids::BuchhaltMain;
namespace k = ids::KtrWin;

// The last period of a fiscal year, one more than there are months. Amount arrays are indexed by
// period - 1, so it also bounds the loop in Sums::add.
constexpr unsigned kClosingPeriod = 13;
// Numbers by which CreateRecord finds the module's own records: the first four back the dialog's
// fields, the last two lay out the rows of the export files.
constexpr int kRecordSelectionCodes = 5025, kRecordAccountBounds = 5026, kRecordAccount = 5027, kRecordPeriods = 5028,
              kRecordMovements = 5029, kRecordBalances = 5030;
constexpr int kPagePostings = 0, kPageMovements = 1, kPageBalances = 2;
// Listed in the order of the kPage numbers, because Export opens the pages in this order and the
// rest of the code addresses them by number.
constexpr const char* kPages[] = {"ExpBuchungen", "ExpKtoBew", "ExpKtoBest"};
// Accounts the quick entry of the account fields offers.
constexpr char kPersonKinds[] = "KDMR";

std::string text(UINT id) { return ktutils::LoadText(id, Instance()); }

// The booking text file the user chooses (flags DOF_SAVE to write one);
// "" when the choice is cancelled.
std::string chooseBookingFile(HWND owner, UINT title, int flags)
{
    // The module's default file name presets the dialog, which puts the chosen name in its place.
    std::string name = text(m::sBuchungsDatei);
    if (!DlgOpenFile(owner, text(title).c_str(), text(m::sBuchungsDateiFilter).c_str(), name, flags)) return {};
    return name;
}

// Lives on the stack of Export for as long as the dialog runs. The frame's property holds a plain
// pointer to it, and it owns the records attached to the pages.
struct ExportDialog {
    HWND mainWindow = nullptr;
    HWND frame = nullptr;
    qvx::RecordPtr periods, account, bounds, codes;
};

std::string textItem(HWND page, WORD item)
{
    char buffer[64] = "";
    DlgGetItemValue(page, item, QVT_TEXT, buffer, sizeof buffer);
    return buffer;
}

bool ticked(HWND page, WORD item)
{
    LONG on = 0;
    DlgGetItemValue(page, item, QVT_LONG, &on);
    return on != 0;
}

struct PeriodRange {
    PERIODE from = 0, to = 0;
};

PeriodRange periodsOf(HWND page)
{
    // Reads the items of the given page rather than the shared periods record, so the range is the
    // one entered on the page being exported.
    PeriodRange r;
    DlgGetItemValue(page, m::ieBVonPeriode, QVT_PERIODE, &r.from);
    DlgGetItemValue(page, m::ieBBisPeriode, QVT_PERIODE, &r.to);
    return r;
}

// The periods the range takes of a year: from its first period in the
// first year (else 1) to its last in the last year (else 13).
std::pair<unsigned, unsigned> periodsOfYear(const PeriodRange& r, unsigned year)
{
    // For a range from period 10 of 2022 to period 3 of 2024 this gives 10 to 13 for 2022, 1 to 13
    // for 2023 and 1 to 3 for 2024. A range within one year takes both ends from the range.
    const unsigned first = year == PeriodeGetJahr(r.from) ? PeriodeGetPeriode(r.from) : 1;
    const unsigned last = year == PeriodeGetJahr(r.to) ? PeriodeGetPeriode(r.to) : kClosingPeriod;
    return {first, last};
}

// An account field left empty: the message, the focus on the field.
bool accountGiven(HWND page, WORD item, const std::string& account)
{
    if (!account.empty()) return true;
    DLLMsgBox(Instance(), ktutils::kInfoBox, page, m::sKontoFehlt);
    DlgItemSetFocus(page, item);
    return false;
}

// The five amounts of a balance row summed over periods first..last.
struct Sums {
    Currency vortrag, soll, haben, saldo, budget;
    void add(const ktmain2::PeriodAmounts& a, unsigned first, unsigned last)
    {
        // Periods count from 1 and the arrays from 0. Adding does not clear anything, so a caller
        // can collect several periods or years in one object and has to reset it for the next row.
        for (unsigned p = first; p <= last && p <= kClosingPeriod; ++p) {
            vortrag += a.vortrag[p - 1];
            soll += a.soll[p - 1];
            haben += a.haben[p - 1];
            saldo += a.saldo[p - 1];
            budget += a.budget[p - 1];
        }
    }
    void write(tagWUXRECORD* r, const std::array<WORD, 5>& fields) const
    {
        // The order here is the order in which callers must list their fields: carry-forward,
        // debit, credit, balance, budget. A swapped field id would put an amount into the wrong
        // column without any error.
        const Currency* values[] = {&vortrag, &soll, &haben, &saldo, &budget};
        for (std::size_t i = 0; i < fields.size(); ++i) SetFieldValue(r, fields[i], &values[i]->Cy());
    }
};

// The amounts of the account's row of the year; all empty without a row.
ktmain2::PeriodAmounts balancesOf(tagWUXRECORD* balances, const std::string& account, LONG year)
{
    // The record is used again for one year and account after the other, so it is emptied before
    // the key is set. It is emptied once more after a failed search, since the key fields are
    // still filled then.
    ClearRecord(balances);
    SetFieldValue(balances, k::SaldenKonto, account.c_str());
    SetFieldValue(balances, k::SaldenJahr, &year);
    if (!dbFind(balances, k::SaldenMainIndex)) ClearRecord(balances);
    return ktmain2::ReadAmounts(balances);
}

LONG yearCurrency(HWND mainWindow, LONG year)
{
    LONG currency = 0;
    FibuGetInfo(mainWindow, year, ktutils::kInfoYearCurrency, &currency);
    return currency;
}

// The last day of the month of the period's first day.
tagKDATE monthEndOf(HWND mainWindow, PERIODE periode)
{
    tagKDATE date{};
    PeriodeToDate(mainWindow, periode, &date);
    // Goes to the first of the following month and one day back, which spares a table of month
    // lengths: a date in February 2024 leads to 1 March and so to 29 February, one in December to
    // 1 January of the next year and so to 31 December. The day is set to 1 first so that the
    // month can be raised without producing a date such as 31 February.
    tagKDATE next = date;
    next.day = 1;
    if (++next.month > 12) {
        next.month = 1;
        ++next.year;
    }
    JulianToDate(&date, DateToJulian(&next) - 1);
    return date;
}

// The export file and its format of the user's choice; false on cancel.
bool chooseExportFile(HWND mainWindow, bool ask, char (&path)[260], int* format)
{
    // Without `ask` the path stays empty, the format is text and the answer is true. The path is
    // taken as a reference to the array so that sizeof yields its 260 bytes and not the size of a
    // pointer.
    path[0] = '\0';
    *format = EXPORT_TEXT;
    return !ask || ExportGetFile(mainWindow, path, sizeof path, format, EXPORT_WRITE);
}

LONG exportPostings(const ExportDialog& d, HWND page)
{
    // A cancelled file choice gives 0 and the dialog stays open; otherwise the result of the
    // ledger's export decides whether it closes.
    const std::string file = chooseBookingFile(page, m::sExportTitel, DOF_SAVE);
    if (file.empty()) return 0;
    const PeriodRange range = periodsOf(page);
    // The ticked kinds form a bit mask: incoming invoices and general-ledger postings together
    // give 1 + 16 = 17. The "all" box is not read here, because a click on it has already set the
    // five single boxes.
    int kinds = 0;
    const std::pair<WORD, int> kindBits[] = {{m::itExpRechnungseingaenge, 1},
                                             {m::itExpRechnungsausgaenge, 2},
                                             {m::itExpZahlungseingaenge, 4},
                                             {m::itExpZahlungsausgaenge, 8},
                                             {m::itExpSachkonten, 16}};
    for (const auto& [item, bit] : kindBits)
        if (ticked(page, item)) kinds |= bit;
    return FibuExportBuchungenEx(d.mainWindow, range.from, range.to, kinds, file.c_str(),
                                 ticked(page, m::itExpNurManuelle) ? 1 : 0,
                                 ticked(page, m::itExpBelegwaehrung) ? 1 : 0);
}

LONG movementSpanOf(HWND page)
{
    // The span values serve as index into this array, so its order must follow theirs. With no
    // button ticked the export falls back to single periods.
    const WORD buttons[] = {m::itExpPeriodenwerte, m::itExpQuartalswerte, m::itExpHalbjahreswerte, m::itExpJahreswerte};
    for (LONG span = kSpanPeriods; span <= kSpanYears; ++span)
        if (ticked(page, buttons[span])) return span;
    return kSpanPeriods;
}

// Writes one row per interval for a single account. The account is checked before the file is
// asked for, so a missing one sends the user back to the field without a file dialog in between.
LONG exportMovements(const ExportDialog& d, HWND page, bool ask)
{
    const PeriodRange range = periodsOf(page);
    const std::string account = textItem(page, m::tDlgKontoSingle);
    if (!accountGiven(page, m::tDlgKontoSingle, account)) return 0;
    const LONG span = movementSpanOf(page);
    char path[260];
    int format = EXPORT_TEXT;
    if (!chooseExportFile(d.mainWindow, ask, path, &format)) return 0;

    qvx::RecordPtr row(CreateRecord(d.mainWindow, Instance(), kRecordMovements));
    qvx::RecordPtr balances(dbCreateOpenRecord(d.mainWindow, nullptr, "*bSalden", ktutils::kOpenRead));
    if (!row || !balances) return 0;
    HEXPORT out = ExportInit(d.mainWindow, path, row.get(), format, EXPORT_WRITE, nullptr, 0);
    if (!out) return 0;
    // Read once for the first year of the range and written into every row, also into those of
    // later years.
    const LONG currency = yearCurrency(d.mainWindow, static_cast<LONG>(PeriodeGetJahr(range.from)));
    LONG result = 1;
    for (unsigned year = PeriodeGetJahr(range.from); result && year <= PeriodeGetJahr(range.to); ++year) {
        const ktmain2::PeriodAmounts amounts = balancesOf(balances.get(), account, static_cast<LONG>(year));
        const auto [first, last] = periodsOfYear(range, year);
        Sums sums;
        // Adds period after period and writes a row where an interval ends. With quarters and a
        // range from period 2 to 8 of one year, the rows come at period 3 (sum of 2 and 3), 6 (4
        // to 6) and 8 (7 and 8). Date, period, quarter and half-year of a row are those of its
        // last period.
        for (unsigned p = first; p <= last; ++p) {
            sums.add(amounts, p, p);
            if (!EndsInterval(span, p, last)) continue;
            ClearRecord(row.get());
            const PERIODE periode = MakePeriode(p, year);
            const tagKDATE date = monthEndOf(d.mainWindow, periode);
            const LONG quarter = QuarterOf(p), half = HalfYearOf(p), fiscalYear = static_cast<LONG>(year);
            SetFieldValue(row.get(), m::ieWDatum, &date);
            SetFieldValue(row.get(), m::ieWPeriode, &periode);
            SetFieldValue(row.get(), m::iewQuartal, &quarter);
            SetFieldValue(row.get(), m::iewHalbJahr, &half);
            SetFieldValue(row.get(), m::iewJahr, &fiscalYear);
            sums.write(row.get(), {m::iewVortrag, m::iewSoll, m::iewHaben, m::iewSaldo, m::iewBudget});
            SetFieldValue(row.get(), m::iewWaehrung, &currency);
            // The break leaves just the loop over the periods; the result of 0 then stops the loop
            // over the years. ExportExit still runs, and the dialog stays open.
            if (!ExportWrite(out, row.get())) {
                ExportGetError(out, TRUE);
                result = 0;
                break;
            }
            // The next interval starts from zero; without this each row would contain the rows
            // before it.
            sums = Sums{};
        }
    }
    ExportExit(out);
    return result;
}

// The accounts of the balances export: general-ledger accounts when the
// from-account begins with "S", else person accounts.
struct AccountTable {
    const char* table;
    WORD number, selectionCode;
};

// Only the first character of the from-account counts, and only a capital "S". The to-account has
// no say, so one export covers general-ledger accounts or person accounts, not both.
AccountTable accountTableOf(const std::string& fromAccount)
{
    if (!fromAccount.empty() && fromAccount[0] == 'S') return {"*sSachKto", k::SachKtoNummer, k::SachKtoSelektionsKz};
    return {"*sPersKto", k::PersKtoNummer, k::PersKtoSelmerkmal};
}

std::string textField(const tagWUXRECORD* r, WORD field)
{
    char buffer[64] = "";
    GetFieldValue(r, field, buffer);
    return buffer;
}

// Writes one row per account, with its amounts summed over the whole range, however many years it
// spans. Accounts without a balance row are written too, with empty amounts.
LONG exportBalances(const ExportDialog& d, HWND page, bool ask)
{
    const PeriodRange range = periodsOf(page);
    const std::string from = textItem(page, m::tDlgKontoVon), to = textItem(page, m::tDlgKontoBis);
    const std::string codeFrom = textItem(page, m::tDlgSelektionsKzVon),
                      codeTo = textItem(page, m::tDlgSelektionsKzBis);
    // The second check is skipped when the first fails, so the user gets one message at a time and
    // the focus stays on the first empty field.
    if (!accountGiven(page, m::tDlgKontoVon, from) || !accountGiven(page, m::tDlgKontoBis, to)) return 0;
    const AccountTable kind = accountTableOf(from);
    char path[260];
    int format = EXPORT_TEXT;
    if (!chooseExportFile(d.mainWindow, ask, path, &format)) return 0;

    qvx::RecordPtr row(CreateRecord(d.mainWindow, Instance(), kRecordBalances));
    qvx::RecordPtr accounts(dbCreateOpenRecord(d.mainWindow, nullptr, kind.table, ktutils::kOpenRead));
    qvx::RecordPtr balances(dbCreateOpenRecord(d.mainWindow, nullptr, "*bSalden", ktutils::kOpenRead));
    if (!row || !accounts || !balances) return 1;
    HEXPORT out = ExportInit(d.mainWindow, path, row.get(), format, EXPORT_WRITE, nullptr, 0);
    if (!out) return 1;
    const LONG currency = yearCurrency(d.mainWindow, static_cast<LONG>(PeriodeGetJahr(range.from)));
    // The from-account need not exist: the search starts at the first number equal to or above it
    // and then follows the number index upwards.
    SetFieldValue(accounts.get(), kind.number, from.c_str());
    for (BOOL found = dbFindGreaterEq(accounts.get(), kind.number); found;
         found = dbGetNext(accounts.get(), kind.number)) {
        const std::string number = textField(accounts.get(), kind.number);
        // Numbers are compared as text, character by character, so "S1000" lies below "S200". The
        // first number above the upper bound ends the walk.
        if (number > to) break;
        const std::string code = textField(accounts.get(), kind.selectionCode);
        // An empty bound sets no limit on its side. An account without a code counts as the lowest
        // one: it drops out as soon as a lower bound is given, but passes when there is only an
        // upper bound.
        if ((!codeFrom.empty() && code < codeFrom) || (!codeTo.empty() && code > codeTo)) continue;
        Sums sums;
        for (unsigned year = PeriodeGetJahr(range.from); year <= PeriodeGetJahr(range.to); ++year) {
            const auto [first, last] = periodsOfYear(range, year);
            sums.add(balancesOf(balances.get(), number, static_cast<LONG>(year)), first, last);
        }
        ClearRecord(row.get());
        SetFieldValue(row.get(), m::iesKonto, number.c_str());
        sums.write(row.get(), {m::iesVortrag, m::iesSoll, m::iesHaben, m::iesSaldo, m::iesBudget});
        SetFieldValue(row.get(), m::iesWaehrung, &currency);
        if (!ExportWrite(out, row.get())) {
            ExportGetError(out, TRUE);
            break;
        }
    }
    ExportExit(out);
    return 1;
}

// The account or selection code the user looks up for the field.
void lookUp(const ExportDialog& d, HWND page, WORD item)
{
    // Selection codes are picked from their tree, every other look-up field from the accounts. A
    // look-up that ends without a choice leaves the field as typed.
    if (item == m::tDlgSelektionsKzVon || item == m::tDlgSelektionsKzBis) {
        qvx::RecordPtr codes(dbCreateOpenRecord(d.mainWindow, nullptr, "*sKzBaum", ktutils::kOpenRead));
        if (codes && BrowseSelKzBaum(d.mainWindow, codes.get(), textItem(page, item).c_str()))
            DlgSetField(page, item, codes.get(), k::SelKzBaumCode);
        return;
    }
    char number[16] = "";
    const std::string typed = textItem(page, item);
    // Copies at most 15 characters; the buffer starts zeroed, so the text stays terminated.
    // BrowseKto starts from the typed number and returns the chosen one in the same buffer.
    typed.copy(number, sizeof number - 1);
    if (BrowseKto(d.mainWindow, 0, number)) DlgSetItemValue(page, item, QVT_TEXT, number);
}

bool isLookUpField(WORD item)
{
    return item == m::tDlgSelektionsKzVon || item == m::tDlgSelektionsKzBis || item == m::tDlgKontoVon ||
           item == m::tDlgKontoBis || item == m::tDlgKontoSingle;
}

constexpr char kDialogProperty[] = "BuchhaltMainExport";

// Serves all three pages. The property must be on the frame before an event arrives, because it is
// dereferenced without a test; Export therefore sets it before DlgMultiDo.
int onExportEvent(int event, tagDLGEVENTPARAMS* p, LPARAM)
{
    const ExportDialog& d = *static_cast<const ExportDialog*>(GetProp(p->hFrame, kDialogProperty));
    if (event == DLGEVENT_SELPAGE) return 1;
    if (event == DLGEVENT_LOOKUP) {
        if (!isLookUpField(p->nItemID)) return 0;
        lookUp(d, p->hDlg, p->nItemID);
        return 1;
    }
    if (event != DLGEVENT_CLICK) return 0;
    if (p->nItemID == m::itExpAlle) {
        // The state of the "all" box is carried over to the five kinds in both directions, ticking
        // or clearing them. Clicking a single kind does not change the "all" box.
        const LONG all = ticked(p->hDlg, m::itExpAlle) ? 1 : 0;
        for (WORD item : {m::itExpRechnungseingaenge, m::itExpZahlungsausgaenge, m::itExpRechnungsausgaenge,
                          m::itExpZahlungseingaenge, m::itExpSachkonten})
            DlgSetItemValue(p->hDlg, item, QVT_LONG, &all);
        return 1;
    }
    if (p->nItemID != IDOK) return 0;
    // OK exports the page in front and no other. The frame is closed only on a result other than
    // 0, so that a missing account or a cancelled file choice can be put right in the open dialog.
    const int current = DlgMultiGetDlgNum(d.frame);
    const HWND page = DlgMultiGetDlg(d.frame, current);
    const LONG done = current == kPagePostings    ? exportPostings(d, page)
                      : current == kPageMovements ? exportMovements(d, page, true)
                                                  : exportBalances(d, page, true);
    if (done) DlgMultiEnd(d.frame, 0);
    return 1;
}

// Every page starts on the whole current year (within the company's
// fiscal years); periods of the first to the last year can be entered.
void presetPeriods(const ExportDialog& d)
{
    LONG first = 0, last = 0;
    FibuGetFirstLastJahr(d.mainWindow, &first, &last);
    tagKDATE today{};
    GetCurDate(&today);
    // The inner max keeps the upper limit from falling below the lower one, which std::clamp
    // requires. With fiscal years 2020 to 2023 and today in 2025 the preset year is 2023.
    const LONG year = std::clamp<LONG>(today.year, first, std::max(first, last));
    // The limits are written as two digits of period and the year: for 2020 to 2024 the format
    // reads "$W[012020;132024]".
    const std::string mask = "$W[01" + std::to_string(first) + ";13" + std::to_string(last) + "]";
    const PERIODE from = MakePeriode(1, static_cast<unsigned>(year));
    const PERIODE to = MakePeriode(kClosingPeriod, static_cast<unsigned>(year));
    SetFieldValue(d.periods.get(), m::ieBVonPeriode, &from);
    SetFieldValue(d.periods.get(), m::ieBBisPeriode, &to);
    for (int page = kPagePostings; page <= kPageBalances; ++page) {
        const HWND dialog = DlgMultiGetDlg(d.frame, page);
        DlgSetRecord(dialog, d.periods.get());
        for (WORD item : {m::ieBVonPeriode, m::ieBBisPeriode}) DlgItemSetFormat(dialog, item, mask.c_str());
    }
}

void attachAccountLookUp(HWND page, WORD item)
{
    auto* lookUp = new CMiniBrowserKonto;
    lookUp->SetKontoArt(kPersonKinds);
    // The field takes over the look-up object when the call succeeds; it is deleted here only when
    // the call fails.
    if (!EditSetMiniBrowser(DlgGetItem(page, item), lookUp)) delete lookUp;
}

void presetPages(const ExportDialog& d)
{
    const HWND postings = DlgMultiGetDlg(d.frame, kPagePostings);
    // Sets the "all" box and the five kinds separately, as onExportEvent is not registered yet and
    // no click would carry the tick over.
    const LONG on = 1;
    for (WORD item : {m::itExpAlle, m::itExpRechnungseingaenge, m::itExpZahlungsausgaenge, m::itExpRechnungsausgaenge,
                      m::itExpZahlungseingaenge, m::itExpSachkonten, m::itExpBelegwaehrung})
        DlgSetItemValue(postings, item, QVT_LONG, &on);
    const HWND movements = DlgMultiGetDlg(d.frame, kPageMovements);
    DlgSetItemValue(movements, m::itExpPeriodenwerte, QVT_LONG, &on);
    DlgSetRecord(movements, d.account.get());
    attachAccountLookUp(movements, m::tDlgKontoSingle);
    const HWND balances = DlgMultiGetDlg(d.frame, kPageBalances);
    DlgSetRecord(balances, d.bounds.get());
    DlgSetRecord(balances, d.codes.get());
    attachAccountLookUp(balances, m::tDlgKontoVon);
    attachAccountLookUp(balances, m::tDlgKontoBis);
    presetPeriods(d);
}

}  // namespace

bool EndsInterval(LONG span, unsigned period, unsigned last)
{
    // The last period of the range closes its interval early, whatever the span. This is also what
    // closes the fourth quarter, the second half-year and the year: over a full year the quarters
    // end at 3, 6, 9 and 13.
    if (period == last) return true;
    switch (span) {
    case kSpanPeriods: return true;
    case kSpanQuarters: return period == 3 || period == 6 || period == 9;
    case kSpanHalfYears: return period == 6;
    default: return false;
    }
}

// Periods 1 to 9 go by threes, for example (4 + 2) / 3 = 2. From 10 on the answer is fixed at 4,
// since the formula would give 5 for period 13.
LONG QuarterOf(unsigned period) { return period >= 10 ? 4 : static_cast<LONG>((period + 2) / 3); }

LONG HalfYearOf(unsigned period) { return period <= 6 ? 1 : 2; }

LONG Export(HWND mainWindow)
{
    ExportDialog d;
    d.mainWindow = mainWindow;
    d.periods.reset(CreateRecord(mainWindow, Instance(), kRecordPeriods));
    d.account.reset(CreateRecord(mainWindow, Instance(), kRecordAccount));
    d.bounds.reset(CreateRecord(mainWindow, Instance(), kRecordAccountBounds));
    d.codes.reset(CreateRecord(mainWindow, Instance(), kRecordSelectionCodes));
    // Nothing has been opened at this point, and the record pointers release what was created, so
    // returning is enough. Once the frame is open, each way out has to close it.
    if (!d.periods || !d.account || !d.bounds || !d.codes) return 0;
    d.frame = DlgMultiOpen(mainWindow, Instance(), text(m::sExportDialog).c_str(), DLGMULTI_PAGES, nullptr, "TbExport",
                           nullptr);
    if (!d.frame) return 0;
    for (const char* page : kPages) {
        if (!DlgMultiSubOpen(d.frame, Instance(), page)) {
            DlgMultiClose(d.frame);
            return 0;
        }
    }
    presetPages(d);
    DlgMultiSelect(d.frame, kPagePostings);
    // Registered after the presets and the page selection, so these run without the handler. Page
    // -1 and item 0 go with a handler that tells pages and items apart itself.
    DlgMultiOnEvent(d.frame, -1, 0, DLGEVENT_CLICK | DLGEVENT_LOOKUP | DLGEVENT_SELPAGE, onExportEvent);
    SetProp(d.frame, kDialogProperty, &d);
    DlgMultiDo(d.frame);
    // The property points to a local variable and is taken off before that goes out of scope. The
    // result is 1 once the dialog has run, whether or not anything was exported.
    RemoveProp(d.frame, kDialogProperty);
    DlgMultiClose(d.frame);
    return 1;
}

LONG Import(HWND mainWindow)
{
    // The flags lack DOF_SAVE, so the dialog picks a file to read. A cancelled choice gives 0;
    // otherwise the result is that of the ledger's import.
    const std::string file = chooseBookingFile(mainWindow, m::sImportTitel, 0);
    if (file.empty()) return 0;
    return FibuImportBuchungen(mainWindow, file.c_str());
}

}  // namespace buchhaltmain
