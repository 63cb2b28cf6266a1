/*
 * Brings the carry-forwards of a year into line with the closing balances of the year before.
 * ReadCarryForwardAccounts supplies the contra accounts, PostCarryForwardDifferences works out
 * what is still to be carried for each account, and WriteCarryForwardPosting turns a difference
 * into a posting with two lines. The posting engine is shared by all postings of a run, so one
 * posting has to be ended before the next begins.
 */
#include "KtFibu/closing/year_carry_forward.h"

#include <vector>

#include "KtFibu/closing/year_rules.h"
#include "KtFibu/module_instance.h"
#include "KtUtils/module_instance.h"
#include "db/db.h"
#include "ids/KtFibu.h"
#include "ids/KtrWin.h"
#include "win/text.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace f = ids::KtFibu;
namespace k = ids::KtrWin;

namespace ktfibu {

namespace {

// An empty account gives the NUL character, which matches no case in forAccount and so has no
// carry-forward account.
char firstLetter(const std::string& konto) { return konto.empty() ? '\0' : qvx::asciiUpper(konto[0]); }

// The accounts a run visits, in this order: customers and suppliers, then
// the balance-sheet and financial accounts that are no system accounts
// and no carry-forward accounts.
std::vector<std::string> accountsToCarry(HWND mainWindow, const CarryForwardAccounts& accounts,
                                         const CarryForwardRun& run)
{
    // The list is complete before the first posting is written, so the walk over the account
    // tables is not mixed with the engine's work.
    std::vector<std::string> result;
    if (run.persons) {
        qvx::RecordPtr persons(dbCreateOpenRecord(mainWindow, nullptr, "*sPersKto", ktutils::kOpenRead));
        for (BOOL ok = persons && dbGetFirst(persons.get(), k::PersKtoNummer); ok;
             ok = dbGetNext(persons.get(), k::PersKtoNummer))
            result.push_back(qvx::TextField(persons.get(), k::PersKtoNummer));
    }
    if (run.balanceSheet) {
        qvx::RecordPtr general(dbCreateOpenRecord(mainWindow, nullptr, "*sSachKto", ktutils::kOpenRead));
        for (BOOL ok = general && dbGetFirst(general.get(), k::SachKtoNummer); ok;
             ok = dbGetNext(general.get(), k::SachKtoNummer)) {
            const char kind = qvx::asciiUpper(qvx::CharField(general.get(), k::SachKtoKontenArt));
            const std::string konto = qvx::TextField(general.get(), k::SachKtoNummer);
            // The carry-forward accounts are the contra side of these postings; carrying one of
            // them forward would post it against a carry-forward account again.
            if (qvx::LongField(general.get(), k::SachKtoSysKto) || (kind != 'B' && kind != 'F') ||
                accounts.isOneOf(konto))
                continue;
            result.push_back(konto);
        }
    }
    return result;
}

// The sum of the field's first count periods in the account's row of the
// year (empty when there is none).
Currency yearSum(tagWUXRECORD* balances, const std::string& konto, LONG year, WORD field, LONG count)
{
    // Both key fields must be set before the search. A missing row counts as zero, so an account
    // without a row in the target year gets its full closing balance carried.
    SetFieldValue(balances, k::SaldenKonto, konto.c_str());
    SetFieldValue(balances, k::SaldenJahr, &year);
    return dbFind(balances, k::SaldenMainIndex) ? SumOfPeriods(balances, field, count) : Currency();
}

}  // namespace

std::string CarryForwardAccounts::forAccount(const std::string& konto) const
{
    // The letter arrives in upper case, so "d1000" and "D1000" both lead to the customers'
    // account.
    switch (firstLetter(konto)) {
    case 'D': return customers;
    case 'K': return suppliers;
    case 'S': return general;
    default: return "";
    }
}

bool CarryForwardAccounts::isOneOf(const std::string& konto) const
{
    // Carry-forward accounts left blank are skipped, as a blank one would otherwise equal an empty
    // account number.
    for (const std::string* a : {&customers, &suppliers, &general})
        if (!a->empty() && qvx::equalNoCaseAscii(*a, konto)) return true;
    return false;
}

bool ReadCarryForwardAccounts(HWND mainWindow, CarryForwardAccounts* accounts)
{
    qvx::RecordPtr fixed(dbCreateOpenRecord(mainWindow, Instance(), "$sFestKto", ktutils::kOpenRead));
    // The three accounts come from the first row in the order of FestJahr. A blank account is no
    // failure here; it makes WriteCarryForwardPosting return false once a posting needs it.
    if (!fixed || !dbGetFirst(fixed.get(), f::FestJahr)) return false;
    accounts->customers = qvx::TextField(fixed.get(), f::FestSVDebitor);
    accounts->suppliers = qvx::TextField(fixed.get(), f::FestSVKreditor);
    accounts->general = qvx::TextField(fixed.get(), f::FestSVSachkonten);
    return true;
}

bool WriteCarryForwardPosting(CBuchungsAutomat& engine, const CarryForwardAccounts& accounts,
                              const std::string& konto, const Currency& difference, PERIODE periode,
                              tagKDATE voucherDate)
{
    // This is settled before BeginBuchung, so an account that cannot be carried leaves no posting
    // begun in the engine.
    const std::string svKonto = accounts.forAccount(konto);
    if (svKonto.empty()) return false;
    if (!engine.BeginBuchung(periode, 0, konto.c_str(), Text(f::sSaldovortrag).c_str(), voucherDate,
                             Text(f::sSaldovortragsbuchung).c_str(), '-', '-', 0, -1, false, 1, 0))
        return false;
    const Currency none;
    // The sign picks the side and the amount itself is posted as a positive figure. A difference
    // of 150 debits the account with 150 and credits the carry-forward account with 150; -80
    // credits the account with 80 and debits the other. The two lines therefore balance.
    const bool debit = difference > none;
    const Currency amount = debit ? difference : -difference;
    const bool lines = engine.AddZeile(konto.c_str(), svKonto.c_str(), debit ? amount : none, debit ? none : amount, 0,
                                       none, 1) &&
                       engine.AddZeile(svKonto.c_str(), konto.c_str(), debit ? none : amount, debit ? amount : none, 0,
                                       none, 1);
    // The posting is ended even after a failed line, so that the engine is
    // idle again; the failure is kept.
    const bool ended = engine.EndBuchung() != 0;
    return lines && ended;
}

bool PostCarryForwardDifferences(HWND mainWindow, CBuchungsAutomat& engine, const CarryForwardAccounts& accounts,
                                 const CarryForwardRun& run)
{
    qvx::RecordPtr balances(dbCreateOpenRecord(mainWindow, nullptr, "*bSalden", ktutils::kOpenRead));
    if (!balances) return false;
    const LONG sourceYear = run.targetYear - 1;
    const LONG sourceCurrency = YearCurrency(mainWindow, sourceYear);
    const LONG targetCurrency = YearCurrency(mainWindow, run.targetYear);
    const PERIODE target = MakePeriode(run.targetPeriod, run.targetYear);
    for (const std::string& konto : accountsToCarry(mainWindow, accounts, run)) {
        Currency closing = yearSum(balances.get(), konto, sourceYear, k::SaldenSaldo, run.periods);
        // The closing balance is converted before the subtraction, so that both figures are in the
        // target year's currency. A negative currency value for either year leaves the amount as
        // it is.
        if (sourceCurrency >= 0 && targetCurrency >= 0 && sourceCurrency != targetCurrency)
            closing.Convert(sourceCurrency, targetCurrency);
        // With a closing balance of 500 and carry-forwards of 420 in the target year, 80 is
        // posted; if 550 had been carried, the result is -50 and the posting goes to the other
        // side.
        const Currency difference =
            closing - yearSum(balances.get(), konto, run.targetYear, k::SaldenVortrag, run.periods);
        // Skipping zero comes before the posting, so an account without a carry-forward account
        // does no harm as long as nothing has to be carried.
        if (difference == Currency()) continue;
        if (!WriteCarryForwardPosting(engine, accounts, konto, difference, target, run.voucherDate)) return false;
    }
    return true;
}

}  // namespace ktfibu
