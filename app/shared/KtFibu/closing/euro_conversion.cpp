// The ledger of the new euro company: one euro year, converted balances,
// carry-forward postings and collected open items.
#include "KtFibu/closing/euro_conversion.h"

#include <algorithm>
#include <map>
#include <string>

#include "KtFibu/closing/carry_forward.h"
#include "KtFibu/module_instance.h"
#include "KtFibu/records_p.h"
#include "KtMain1/dunning_levels.h"
#include "KtUtils/context.h"
#include "KtUtils/module_instance.h"
#include "KtUtils/periods.h"
#include "db/db.h"
#include "ids/KtFibu.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "utils/strings.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace ktfibu {

namespace {

namespace f = ids::KtFibu;
namespace k = ids::KtrWin;
using ktutils::EuroRun;
using ktutils::kOpenReadWrite;
using qvx::LongField;

// The old balances are summed over slots 0 to 12, so a change here changes every amount that is
// carried forward.
constexpr int kSlots = 13;  // period slots of a balance row

// What the open items of the old ledger of one account give the collected
// item: the highest value of each term; every maximum starts at zero.
struct ItemMaxima {
    // Zero stands for "no due date found"; when the due date is taken from the old items,
    // setItemTerms then leaves the date of the new item alone.
    LONG faellig = 0;  // Julian day of the latest due date
    LONG mahnKz = 0, zkd = 0, tage1 = 0, tage2 = 0, tage3 = 0;
    Currency satz1, satz2;
};

// Skip is not a failure: postCarryForwards goes on with the next account, while Fail ends the
// whole conversion.
enum class Carry { Take, Skip, Fail };

qvx::RecordPtr openForWriting(HWND mainWindow, HINSTANCE instance, const char* table)
{
    return qvx::RecordPtr(dbCreateOpenRecord(mainWindow, instance, table, kOpenReadWrite));
}

// Holds what must outlive the emptying of the ledger: collectOldLedger fills the two maps,
// emptyLedger deletes their source, and postCarryForwards and setItemTerms use them afterwards.
// The balances are added up and never cleared, so an object serves one run only.
class LedgerConversion {
public:
    explicit LedgerConversion(EuroRun& run) : run_(run), w_(run.mainWindow) {}
    bool convert();

private:
    bool newYear();
    bool ledgerConstants();
    bool collectOldLedger();
    bool emptyLedger();
    bool convertBalances();
    bool postCarryForwards();
    bool postOne(const std::string& account, const Currency& balance);
    qvx::RecordPtr accountRow(const char* table, WORD key, const std::string& account, UINT missing);
    Carry carryForward(const std::string& account);
    bool setItemTerms(tagWUXRECORD* item);

    EuroRun& run_;
    HWND w_;
    // Kept unconverted on purpose: postOne converts each account's total once.
    std::map<std::string, Currency> balances_;  // national-currency balance of year Y - 1 per account
    std::map<std::string, ItemMaxima> maxima_;  // per account with open items
};

// The year headers replaced by the one euro year, which keeps the taxation
// kind and cash-basis mark of the first year.
bool LedgerConversion::newYear()
{
    ktutils::EuroStatus(run_, Text(f::sEuroStNeuesJahr));
    qvx::RecordPtr head = openForWriting(w_, nullptr, "*bFibuHd");
    if (!head) return true;
    LONG taxation = 0, cashBasis = 0;
    // The two marks must be read before the loop below deletes their row; with no header at all
    // both stay 0.
    if (dbGetFirst(head.get(), k::FKopfBuchJahr)) {
        taxation = LongField(head.get(), k::FKopfIstVersteuerung);
        cashBasis = LongField(head.get(), k::FKopfEUR);
    }
    // Each pass starts again at the first row, because the previous first row has just been
    // deleted; the loop ends when no header is left.
    while (dbGetFirst(head.get(), k::FKopfBuchJahr))
        if (!dbDeleteCurr(head.get(), k::FKopfBuchJahr)) return false;
    // The record may still hold the values of a deleted header, so it is cleared before the fields
    // of the euro year are set.
    ClearRecord(head.get());
    qvx::SetLongField(head.get(), k::FKopfBuchJahr, run_.euroYear);
    qvx::SetLongField(head.get(), k::FKopfIstVersteuerung, taxation);
    qvx::SetLongField(head.get(), k::FKopfEUR, cashBasis);
    qvx::SetLongField(head.get(), k::FKopfBuchWaehrung, ktutils::kEuro);
    return dbStore(head.get(), k::FKopfBuchJahr) != 0;
}

// Sets the three asset limits to fixed euro values by country and converts only the control sum. A
// company without a constants row has nothing to change and counts as success.
bool LedgerConversion::ledgerConstants()
{
    ktutils::EuroStatus(run_, Text(f::sEuroStKonstanten));
    qvx::RecordPtr konst = openForWriting(w_, Instance(), "$sFibuK");
    if (!konst || !dbGetFirst(konst.get(), f::FKFibuMandantenNr)) return true;
    const EuroAssetLimits limits = EuroAssetLimitsFor(KtGetLand(w_));
    qvx::SetMoneyField(konst.get(), f::FKAnbuGwG, limits.gwg);
    qvx::SetMoneyField(konst.get(), f::FKAnbuRem, limits.rem);
    qvx::SetMoneyField(konst.get(), f::FKAnbuAb, limits.ab);
    ktutils::EuroConvertField(konst.get(), f::FKFibuKontrollSumme);
    return dbUpdate(konst.get(), f::FKFibuMandantenNr) != 0;
}

// The balances of the last national year and the terms of the open items,
// read before the ledger is emptied.
bool LedgerConversion::collectOldLedger()
{
    // With 2002 as the euro year only the rows of 2001 are collected.
    const LONG lastYear = run_.euroYear - 1;
    qvx::RecordPtr salden(dbCreateOpenRecord(w_, nullptr, "*bSalden", ktutils::kOpenRead));
    if (!salden) return false;
    for (BOOL ok = dbGetFirst(salden.get(), k::SaldenMainIndex); ok; ok = dbGetNext(salden.get(), k::SaldenMainIndex)) {
        if (LongField(salden.get(), k::SaldenJahr) != lastYear) continue;
        Currency sum;
        for (int i = 0; i < kSlots; ++i) {
            tagCY slot{};
            GetVectorFieldValue(salden.get(), k::SaldenSaldo, i, &slot);
            sum += Currency(slot);
        }
        // Adding instead of assigning lets several rows of one account in that year count
        // together.
        balances_[qvx::TextField(salden.get(), k::SaldenKonto)] += sum;
    }
    qvx::RecordPtr items = detail::OpenForReading(w_, "$bOpoMain");
    if (!items) return false;
    for (BOOL ok = dbGetFirst(items.get(), f::OpMainMainIndex); ok; ok = dbGetNext(items.get(), f::OpMainMainIndex)) {
        tagWUXRECORD* r = items.get();
        // Items with a nonzero OpMainAusgleich give no terms to the collected item.
        if (LongField(r, f::OpMainAusgleich)) continue;
        // The lookup creates the entry with zeros, so an account whose items carry no terms still
        // gets one.
        ItemMaxima& m = maxima_[qvx::TextField(r, f::OpMainKonto)];
        const tagKDATE due = detail::ValueOf<tagKDATE>(r, f::OpMainFaelligDatum);
        // Julian days make due dates comparable as plain numbers; a date with year 0 counts as not
        // set and is left out.
        if (due.year) m.faellig = std::max(m.faellig, static_cast<LONG>(DateToJulian(&due)));
        m.mahnKz = std::max(m.mahnKz, LongField(r, f::OpMainMahnKz));
        m.zkd = std::max(m.zkd, LongField(r, f::OpMainZKD));
        // Each maximum is taken on its own, so the result can mix items: 10 days at 3 percent in
        // one item and 14 days at 2 percent in another give 14 days at 3 percent.
        m.tage1 = std::max(m.tage1, LongField(r, f::OpMainZKDSktTage1));
        m.tage2 = std::max(m.tage2, LongField(r, f::OpMainZKDSktTage2));
        m.tage3 = std::max(m.tage3, LongField(r, f::OpMainZKDSktTage3));
        m.satz1 = std::max(m.satz1, detail::MoneyOf(r, f::OpMainZKDSktSatz1));
        m.satz2 = std::max(m.satz2, detail::MoneyOf(r, f::OpMainZKDSktSatz2));
    }
    return true;
}

// Postings and open items emptied; balances before the last national year
// deleted.
bool LedgerConversion::emptyLedger()
{
    ktutils::EuroStatus(run_, Text(f::sEuroStTabellen));
    // collectOldLedger must have run before this, since it reads its terms from $bOpoMain. A table
    // that cannot be opened or reset stops the conversion.
    for (const char* table : {"$bBuchung", "$bBuchSub", "$bOpoMain", "$bOpoSub"}) {
        qvx::RecordPtr r = openForWriting(w_, Instance(), table);
        if (!r || !dbReset(r.get())) return false;
    }
    ktutils::EuroStatus(run_, Formatted(f::sEuroStSaldenLoeschen, std::to_string(run_.euroYear - 1).c_str()));
    qvx::RecordPtr salden = openForWriting(w_, nullptr, "*bSalden");
    if (!salden) return false;
    // With 2002 as the euro year the rows of 2000 and earlier go, while those of 2001 and later
    // stay for convertBalances.
    for (BOOL ok = dbGetFirst(salden.get(), k::SaldenMainIndex); ok; ok = dbGetNext(salden.get(), k::SaldenMainIndex))
        if (LongField(salden.get(), k::SaldenJahr) < run_.euroYear - 1 &&
            !dbDeleteCurr(salden.get(), k::SaldenMainIndex))
            return false;
    return true;
}

// Runs after emptyLedger, so only the rows that are kept are converted, and after
// collectOldLedger, so that the collected sums are still national currency. In the reverse order
// postOne would convert them a second time.
bool LedgerConversion::convertBalances()
{
    ktutils::EuroStatus(run_, Text(f::sEuroStSalden));
    return ktutils::EuroTablePass(run_, "*bSalden", k::SaldenMainIndex, [](tagWUXRECORD* r) {
        for (WORD field : {k::SaldenVortrag, k::SaldenSoll, k::SaldenHaben, k::SaldenSaldo, k::SaldenBudget})
            if (!ktutils::EuroConvertField(r, field)) return false;
        return true;
    });
}

// The master row of the account; null after the message when it is missing.
qvx::RecordPtr LedgerConversion::accountRow(const char* table, WORD key, const std::string& account, UINT missing)
{
    qvx::RecordPtr row(dbCreateOpenRecord(w_, nullptr, table, ktutils::kOpenRead));
    if (!row) return nullptr;
    SetFieldValue(row.get(), key, account.c_str());
    if (dbFind(row.get(), key)) return row;
    DLLMsgBox(Instance(), ktutils::kInfoBox, w_, missing, account.c_str());
    return nullptr;
}

// General accounts take a carry-forward only when they are balance-sheet or
// financial accounts and no system accounts; person accounts always. A
// general-account table that cannot be read stops the conversion.
Carry LedgerConversion::carryForward(const std::string& account)
{
    // The first letter decides, in either case: accounts beginning with S are looked up as general
    // accounts, while others are taken without a lookup.
    if (account.empty() || qvx::asciiUpper(account[0]) != 'S') return Carry::Take;
    qvx::RecordPtr sach(dbCreateOpenRecord(w_, nullptr, "*sSachKto", ktutils::kOpenRead));
    if (!sach) {
        DLLMsgBox(Instance(), ktutils::kInfoBox, w_, f::sEuroSachKtoFehler);
        return Carry::Fail;
    }
    SetFieldValue(sach.get(), k::SachKtoNummer, account.c_str());
    if (!dbFind(sach.get(), k::SachKtoNummer)) {
        // A missing master row is shown but does not end the run; the account is left without a
        // carry-forward.
        DLLMsgBox(Instance(), ktutils::kInfoBox, w_, f::sEuroSachKtoFehlt, account.c_str());
        return Carry::Skip;
    }
    const char kind = qvx::CharField(sach.get(), k::SachKtoKontenArt);
    return !LongField(sach.get(), k::SachKtoSysKto) && (kind == 'B' || kind == 'F') ? Carry::Take : Carry::Skip;
}

// Converts the balance and posts it by its sign: a balance that gives 100.00 euro is passed as
// 100.00 and 0, one that gives -50.00 as 0 and 50.00. The amounts themselves are thus not
// negative. A refused posting is shown with its account and ends the conversion.
bool LedgerConversion::postOne(const std::string& account, const Currency& balance)
{
    Currency euro = balance;
    if (!ktutils::EuroConvert(euro)) return false;
    const Currency zero;
    const bool debit = euro > zero;
    const Currency amount = euro.Abs();
    const std::string text = Formatted(f::sEuroSVText, account.c_str());
    if (BuchSVBeleg(w_, run_.euroPeriod, account.c_str(), debit ? amount : zero, debit ? zero : amount,
                    Text(f::sEuroSVBeleg).c_str(), text.c_str()))
        return true;
    DLLMsgBox(Instance(), ktutils::kInfoBox, w_, f::sEuroSVFehler, account.c_str());
    return false;
}

// Posts the accounts in the order of the map. A zero balance needs no posting but still moves the
// progress, so that the position reaches the range set from the map's size.
bool LedgerConversion::postCarryForwards()
{
    ktutils::EuroStatus(run_, Text(f::sEuroStVortraege));
    ktutils::EuroRange(run_, static_cast<long>(balances_.size()));
    long position = 0;
    for (const auto& [account, balance] : balances_) {
        if (balance != Currency()) {
            const Carry carry = carryForward(account);
            if (carry == Carry::Fail || (carry == Carry::Take && !postOne(account, balance))) return false;
        }
        if (ktutils::EuroCancelRequested(run_)) return false;
        ktutils::EuroStep(run_, ++position);
    }
    return true;
}

// Terms, dunning mark and due date of a collected item by the options.
bool LedgerConversion::setItemTerms(tagWUXRECORD* item)
{
    const std::string account = qvx::TextField(item, f::OpMainKonto);
    // The person account is needed whichever options are set; without it the pass over the items
    // fails.
    qvx::RecordPtr person = accountRow("*sPersKto", k::PersKtoNummer, account, f::sEuroPersKtoFehlt);
    if (!person) return false;
    const auto found = maxima_.find(account);
    // An account without old open items gets zeros for all terms.
    const ItemMaxima m = found != maxima_.end() ? found->second : ItemMaxima{};
    if (run_.opTerms == 1) {
        CopyField(item, f::OpMainZKD, person.get(), k::PersKtoZKD);
        CopyField(item, f::OpMainZKDSktTage1, person.get(), k::PersKtoSktTage1);
        CopyField(item, f::OpMainZKDSktSatz1, person.get(), k::PersKtoSktSatz1);
        CopyField(item, f::OpMainZKDSktTage2, person.get(), k::PersKtoSktTage2);
        CopyField(item, f::OpMainZKDSktSatz2, person.get(), k::PersKtoSktSatz2);
        CopyField(item, f::OpMainZKDSktTage3, person.get(), k::PersKtoSktTage3);
    } else {
        qvx::SetLongField(item, f::OpMainZKD, m.zkd);
        qvx::SetLongField(item, f::OpMainZKDSktTage1, m.tage1);
        qvx::SetMoneyField(item, f::OpMainZKDSktSatz1, m.satz1);
        qvx::SetLongField(item, f::OpMainZKDSktTage2, m.tage2);
        qvx::SetMoneyField(item, f::OpMainZKDSktSatz2, m.satz2);
        qvx::SetLongField(item, f::OpMainZKDSktTage3, m.tage3);
    }
    // Any other option leaves the dunning mark as the posting wrote it.
    if (run_.opDunning == 2) qvx::SetLongField(item, f::OpMainMahnKz, m.mahnKz);
    LONG dueDay = 0;
    if (run_.opDue == 1) {
        // The days are read back from the item, so they follow the terms chosen above. With Julian
        // day 2452276 as today and 30 days the item is due on day 2452306; with 0 days its date is
        // not touched.
        const LONG netDays = LongField(item, f::OpMainZKDSktTage3);
        if (netDays) dueDay = run_.todayJulian + netDays;
    } else {
        dueDay = m.faellig;
    }
    if (dueDay) {
        tagKDATE due{};
        JulianToDate(&due, static_cast<DWORD>(dueDay));
        SetFieldValue(item, f::OpMainFaelligDatum, &due);
    }
    return true;
}

// The order is binding: the old values are collected before the ledger is emptied, the year header
// exists before the euro period is derived from it, and the carry-forwards are posted before the
// terms of the items are set. The first step that fails ends the run, and the caller has to roll
// back.
bool LedgerConversion::convert()
{
    // A caller may preset the day; only a zero is filled with the current date.
    if (!run_.todayJulian) {
        GetCurDate(&run_.today);
        run_.todayJulian = static_cast<LONG>(DateToJulian(&run_.today));
    }
    if (!newYear() || !ledgerConstants() || !collectOldLedger() || !emptyLedger() || !convertBalances()) return false;
    // The new company's fiscal year begins with the first euro month.
    const tagKDATE first{1, static_cast<BYTE>(run_.euroMonth), static_cast<WORD>(run_.euroYear)};
    // postOne books into this period, so it must be known before the first carry-forward.
    if (!DateToPeriode(w_, &first, &run_.euroPeriod)) return false;
    if (!postCarryForwards()) return false;
    ktutils::EuroStatus(run_, Text(f::sEuroStOps));
    // The table was emptied above, so the pass meets the items that came with the carry-forward
    // postings.
    return ktutils::EuroTablePass(
        run_, "$bOpoMain", f::OpMainMainIndex, [this](tagWUXRECORD* item) { return setItemTerms(item); }, Instance());
}

// The slots of the conversion this library serves.
const bool kRegistered = [] {
    // Runs during static initialisation, when the library is loaded; the constant exists only to
    // trigger the assignments.
    ktutils::EuroLedger().convertFiBu = ConvertFiBu;
    ktutils::EuroLedger().konvertMahnBetrag = KonvertMahnBetrag;
    return true;
}();

}  // namespace

EuroAssetLimits EuroAssetLimitsFor(LONG country)
{
    // The second argument counts ten-thousandths: (363, 3600) is 363.36 and (0, 5000) is 0.50.
    if (country == ktutils::kOesterreich) return {Currency(363, 3600), Currency(), Currency()};
    return {Currency(410), Currency(0, 5000), Currency(50)};
}

// Turns the success flag into the wizard's code, where 0 means success.
int ConvertFiBu(EuroRun& run)
{
    LedgerConversion conversion(run);
    return conversion.convert() ? 0 : 1;
}

}  // namespace ktfibu
