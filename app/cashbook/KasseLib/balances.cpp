/*
 * Works out cash book figures from stored lines: balances come from one SQL sum added to the
 * register's opening amount, while voucher-type and tax lists are built by walking the lines of a
 * period and merging them into the caller's vector. Those lists are added to, not cleared, so a
 * caller wanting fresh figures passes an empty one. The tax list relies on each line's stored rate
 * and tax, the fields that KabuSteuerBerechnen fills. The period functions ask FibuWasInstalled
 * where ledger periods and calendar months differ.
 */
#include "KasseLib/balances.h"

#include <cstdint>

#include "KasseLib/lines.h"
#include "KasseLib/module_instance.h"
#include "KasseLib/queries.h"
#include "KasseLib/registers.h"
#include "KtFibu/closing/closing_checks.h"
#include "KtFibu/postings/tax_keys.h"
#include "KtUtils/periods.h"
#include "db/db.h"
#include "ids/KasseLib.h"
#include "utils/progress.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace kasse {

namespace {

// Any one of these three application flags is enough for the ledger to count as not installed.
constexpr DWORD kOhneFibu = 0x20 | 0x40 | 0x80;

Currency Summe(HWND mainWindow, const char* text, const std::vector<qvx::SqlValue>& params)
{
    // The query has to deliver the sum in the raw scale of tagCY, ten-thousandths: 12.50 arrives
    // as 125000 and goes into int64 unconverted.
    std::int64_t sum = 0;
    if (!dbGetNumberFromSQLEx(mainWindow, text, params, &sum)) return Currency();
    tagCY cy{};
    cy.int64 = sum;
    return Currency(cy);
}

std::int64_t Julian(const tagKDATE& d) { return DateToJulian(&d); }

// Where a new tax element goes (see FillListStBetraege).
std::size_t EinfuegeStelle(const std::vector<SteuerWert>& liste, const SteuerWert& neu)
{
    // Within one period this puts kind 'V' before 'U' and sorts keys upwards within a kind: with
    // U3 in the list, U2 and V5 go before it and U5 after it. An element of another period ends
    // the search at once.
    for (std::size_t i = 0; i < liste.size(); ++i) {
        const SteuerWert& e = liste[i];
        if (e.periode != neu.periode) return i;
        if (neu.stSchl <= e.stSchl && neu.stArt >= e.stArt) return i;
        if (neu.stSchl > e.stSchl && neu.stArt > e.stArt) return i;
    }
    return liste.size();
}

void Einfuegen(std::vector<SteuerWert>& liste, const SteuerWert& neu)
{
    // The rate is not part of the match, so a merged element keeps the rate it was created with.
    for (SteuerWert& e : liste) {
        if (e.stSchl == neu.stSchl && e.stArt == neu.stArt && e.periode == neu.periode) {
            e.netto += neu.netto;
            e.steuer += neu.steuer;
            e.brutto += neu.brutto;
            return;
        }
    }
    liste.insert(liste.begin() + static_cast<std::ptrdiff_t>(EinfuegeStelle(liste, neu)), neu);
}

// The tax elements of a line's split rows: amounts as absolute values,
// negated for a negative output-tax row and a positive input-tax row.
bool SplitSteuern(HWND mainWindow, const KassenZeile& z, std::vector<SteuerWert>& liste)
{
    // One query per split line; on failure the elements merged from earlier lines stay in the
    // caller's list.
    qvx::RecordPtr r(dbCreateOpenRecord(mainWindow, Instance(), "$tKasSplit", 3));
    if (!r || !dbOpenQuerySQL(r.get(), 3, sql::kSplitZeilen, {z.splitId})) return false;
    namespace s = ids::KasseLib;
    for (BOOL ok = dbStepFirst(r.get()); ok; ok = dbStepNext(r.get())) {
        SteuerWert e;
        e.stSchl = qvx::LongField(r.get(), s::KbSStSchl);
        e.stArt = qvx::CharField(r.get(), s::KbSStArt);
        e.periode = z.buchPer;
        GetStTab(mainWindow, e.stArt, e.stSchl, &z.belegDatum, &e.satz, nullptr, nullptr, nullptr, nullptr, nullptr,
                 0);
        const Currency betrag = qvx::MoneyField(r.get(), s::KbSBetrag);
        e.steuer = qvx::MoneyField(r.get(), s::KbSStBetrag).Abs();
        e.brutto = betrag.Abs();
        // A 'U' row of -119 with tax 19 becomes gross -119, tax -19, net -100; a 'V' row of +119
        // gives the same. Both signs flip together, so net stays gross minus tax.
        if ((betrag < 0 && e.stArt == 'U') || (betrag > Currency() && e.stArt == 'V')) {
            e.steuer = -e.steuer;
            e.brutto = -e.brutto;
        }
        e.netto = e.brutto - e.steuer;
        Einfuegen(liste, e);
    }
    return true;
}

}  // namespace

}  // namespace kasse

using namespace kasse;

PERIODE KabuNextPeriode(PERIODE periode)
{
    const unsigned p = PeriodeGetPeriode(periode), y = PeriodeGetJahr(periode);
    // Periods 12 and 13 both lead to period 1 of the next year: 12/2023 and 13/2023 give 1/2024,
    // while 5/2023 gives 6/2023.
    return p >= 12 ? MakePeriode(1, y + 1) : MakePeriode(p + 1, y);
}

void KabuSteuerBerechnen(HWND mainWindow, kasse::KassenZeile* z)
{
    if (!z) return;
    // Cleared before the early returns, so a line whose kind, key or date has changed does not
    // keep its former tax.
    z->stProzSatz = Currency();
    z->stBetrag = Currency();
    z->tmpStSchl = z->stSchl;
    if ((z->stArt != 'U' && z->stArt != 'V') || z->belegDatum.year == 0) return;
    Currency satz;
    if (!GetStTab(mainWindow, z->stArt, z->stSchl, &z->belegDatum, &satz, nullptr, nullptr, nullptr, nullptr, nullptr,
                  0))
        return;
    z->stProzSatz = satz;
    tagCY steuer{};
    // The amount is gross: 119 at 19 percent contains 19 of tax, which FillListStBetraege later
    // subtracts to get the net.
    CurrGetPercent(&steuer, z->betrag().Cy(), satz.Cy(), 0, 1);
    z->stBetrag = Currency(steuer);
}

LONG CalcSaldoKabu(HWND mainWindow, PERIODE periode, Currency* saldo)
{
    KassenDaten d;
    GetKasseDaten(&d);
    MouseWait();
    // Only the sum depends on the query; if it fails, the result is the opening amount alone.
    const Currency sum = Summe(mainWindow, sql::kSummeVorPeriode,
                               {static_cast<std::int64_t>(periode), d.nummer, Julian(d.eroeffDatum)});
    MouseNormal();
    if (saldo) *saldo = d.eroeffBestand + sum;
    return 1;
}

LONG CalcSaldoKabuKSturz(HWND mainWindow, const tagKDATE* datum, Currency* saldo)
{
    KassenDaten d;
    GetKasseDaten(&d);
    MouseWait();
    // Without a date no query runs and the balance is the opening amount.
    const Currency sum =
        datum ? Summe(mainWindow, sql::kSummeVorTag, {Julian(*datum), d.nummer, Julian(d.eroeffDatum)}) : Currency();
    MouseNormal();
    if (saldo) *saldo = d.eroeffBestand + sum;
    return 1;
}

LONG GetBelegartenWerte(HWND mainWindow, LONG kasse, PERIODE periode, LONG von, LONG bis,
                        std::vector<BelegartWert>* liste)
{
    if (!liste) return 0;
    ZeilenCursor cursor(mainWindow, kasse, periode);
    KassenZeile z;
    bool any = false;
    dbError(mainWindow);
    for (bool ok = cursor.first(&z); ok; ok = cursor.next(&z)) {
        // Set before the filter, so a period whose lines are all filtered out still returns 1 and
        // leaves the list as it was.
        any = true;
        if (z.belegArt < von || z.belegArt > bis || z.verarb == kGeloescht) continue;
        BelegartWert* found = nullptr;
        // The pointer is looked up anew for each line because push_back may move the elements.
        for (BelegartWert& e : *liste)
            if (e.belegArt == z.belegArt && e.periode == z.buchPer) found = &e;
        if (!found) {
            liste->push_back({z.belegArt, z.buchPer, Currency(), Currency()});
            found = &liste->back();
        }
        found->betrag += z.betrag();
        found->steuer += z.stBetrag;
    }
    if (!any) return 0;
    const int error = dbError(mainWindow);
    // Codes 3 and 10 are accepted like 0 after the walk; any other code turns the result into 0
    // although the list already holds the sums.
    return error == 0 || error == 3 || error == 10 ? 1 : 0;
}

LONG FillListStBetraege(HWND mainWindow, LONG kasse, PERIODE periode, std::vector<SteuerWert>* liste)
{
    if (!liste) return 0;
    for (const KassenZeile& z : ReadZeilen(mainWindow, kasse, periode)) {
        if (z.verarb == kGeloescht || z.verarb == kUebernommen) continue;
        if (z.splitId != 0) {
            // A split line contributes the tax of its rows and never its own stBetrag, otherwise
            // the tax would count twice.
            if (!SplitSteuern(mainWindow, z, *liste)) return 0;
            continue;
        }
        if (z.stBetrag.Value() == 0) continue;
        SteuerWert e;
        e.stSchl = z.stSchl;
        e.periode = z.buchPer;
        e.stArt = z.stArt;
        e.satz = z.stProzSatz;
        e.brutto = z.betrag();
        e.steuer = z.stBetrag;
        e.netto = e.brutto - e.steuer;
        Einfuegen(*liste, e);
    }
    return 1;
}

LONG FibuWasInstalled(HWND mainWindow)
{
    // Evaluated on the first call and kept for the life of the process, so flags changed later
    // have no effect.
    static const LONG installed = (GetAppFlags(mainWindow) & kOhneFibu) == 0 ? 1 : 0;
    return installed;
}

LONG KabuGetFirstLastBuchPeriode(HWND mainWindow, PERIODE* first, PERIODE* last)
{
    return FibuGetFirstLastBuchPeriode(mainWindow, first, last);
}

LONG KabuGetFirstLastJahr(HWND mainWindow, LONG* first, LONG* last)
{
    return FibuGetFirstLastJahr(mainWindow, first, last);
}

LONG KabuDateToPeriode(HWND mainWindow, const tagKDATE* datum, PERIODE* periode)
{
    if (!datum || !periode) return 0;
    if (FibuWasInstalled(mainWindow)) return DateToPeriode(mainWindow, datum, periode);
    *periode = MakePeriode(datum->month, datum->year);
    return 1;
}

LONG KabuPeriodeToDate(HWND mainWindow, PERIODE periode, tagKDATE* datum)
{
    if (!datum) return 0;
    if (FibuWasInstalled(mainWindow)) return PeriodeToDate(mainWindow, periode, datum);
    const unsigned p = PeriodeGetPeriode(periode);
    if (p > 13) return 0;
    // Only month and year are written, so the caller must supply a valid day. Period 13 of 2023
    // gives December 2023.
    datum->month = static_cast<BYTE>(p == 13 ? 12 : p);
    datum->year = static_cast<WORD>(PeriodeGetJahr(periode));
    return 1;
}
