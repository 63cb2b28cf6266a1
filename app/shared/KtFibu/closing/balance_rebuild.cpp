#include "KtFibu/closing/balance_rebuild.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>

#include "KtFibu/module_instance.h"
#include "KtFibu/queries.h"
#include "KtFibu/records_p.h"
#include "KtMain2/balances.h"
#include "KtUtils/module_instance.h"
#include "KtUtils/periods.h"
#include "db/db.h"
#include "dlg/dlg.h"
#include "ids/KtFibu.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "utils/progress.h"
#include "utils/values.h"
#include "win/text.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace f = ids::KtFibu;
namespace k = ids::KtrWin;

namespace ktfibu {

namespace {

using detail::MoneyAt;

// The sums of one account: per period the carry-forwards (debit minus
// credit of carry-forward postings), the debits and the credits.
struct AccountSums {
    std::array<Currency, ktmain2::kPeriods> carryForward, debit, credit;
};

class YearSums {
public:
    void add(std::string_view konto, bool carryForward, int slot, const Currency& debit, const Currency& credit)
    {
        // The key is built in a kept string: a map entry copies it only when
        // the account is new.
        key_.assign(konto);
        for (char& c : key_) c = qvx::asciiUpper(c);
        AccountSums& s = sums_[key_];
        if (carryForward) {
            s.carryForward[slot] += debit - credit;
        } else {
            s.debit[slot] += debit;
            s.credit[slot] += credit;
        }
    }
    std::unordered_map<std::string, AccountSums>& accounts() { return sums_; }

private:
    std::unordered_map<std::string, AccountSums> sums_;
    std::string key_;
};

bool isPersonAccount(std::string_view konto)
{
    const char c = konto.empty() ? '\0' : qvx::asciiUpper(konto[0]);
    return c == 'D' || c == 'K';
}

int slotOf(DWORD periode)
{
    const int p = static_cast<int>(PeriodeGetPeriode(periode));
    return p >= 1 && p <= ktmain2::kPeriods ? p - 1 : -1;
}

std::vector<qvx::SqlValue> yearRange(LONG year)
{
    return {qvx::SqlValue(static_cast<LONG>(MakePeriode(1, year))),
            qvx::SqlValue(static_cast<LONG>(MakePeriode(ktmain2::kPeriods, year)))};
}

// Pass over the headers (the columns of sql::kJahrBuchungsKoepfe by
// position): what each posting adds to its person account, and which
// postings are carry-forwards (by posting number).
bool sumHeaders(HWND mainWindow, LONG year, YearSums& sums, std::unordered_map<DWORD, std::pair<bool, int>>& postings)
{
    return dbEachRowSQL(mainWindow, sql::kJahrBuchungsKoepfe, yearRange(year), [&](const qvx::DbRow& r) {
               const int slot = slotOf(static_cast<DWORD>(r.integer(1)));
               if (slot < 0) return true;
               const bool carryForward = r.integer(4) != 0;
               postings[static_cast<DWORD>(r.integer(0))] = {carryForward, slot};
               const std::string_view konto = r.text(2);
               if (!isPersonAccount(konto)) return true;
               // The engine books a person account from the header alone: its
               // side with the discount (taken back by a general reversal), less
               // the rounding difference.
               const bool debitSide = r.integer(3) != 0;
               const Currency discount = MoneyAt(r, 8);
               const Currency amount = MoneyAt(r, debitSide ? 6 : 7) + (r.integer(5) ? -discount : discount) -
                                       MoneyAt(r, 9);
               sums.add(konto, carryForward, slot, debitSide ? amount : Currency(), debitSide ? Currency() : amount);
               return true;
           }) != 0;
}

// Pass over the lines of the year's postings (the columns of
// sql::kJahrBuchungsZeilen by position).
bool sumLines(HWND mainWindow, LONG year, YearSums& sums,
              const std::unordered_map<DWORD, std::pair<bool, int>>& postings)
{
    return dbEachRowSQL(mainWindow, sql::kJahrBuchungsZeilen, yearRange(year), [&](const qvx::DbRow& r) {
               const auto posting = postings.find(static_cast<DWORD>(r.integer(0)));
               if (posting == postings.end()) return true;  // a line without its posting counts nowhere
               sums.add(r.text(2), posting->second.first, posting->second.second, MoneyAt(r, 3), MoneyAt(r, 4));
               return true;
           }) != 0;
}

// Writes the account's figures (none: empty) into the balance record.
void setFigures(tagWUXRECORD* row, const AccountSums* sums)
{
    const AccountSums empty{};
    const AccountSums& s = sums ? *sums : empty;
    for (int i = 0; i < ktmain2::kPeriods; ++i) {
        const Currency balance = s.carryForward[i] + s.debit[i] - s.credit[i];
        SetVectorFieldValue(row, k::SaldenVortrag, i, &s.carryForward[i].Cy());
        SetVectorFieldValue(row, k::SaldenSoll, i, &s.debit[i].Cy());
        SetVectorFieldValue(row, k::SaldenHaben, i, &s.credit[i].Cy());
        SetVectorFieldValue(row, k::SaldenSaldo, i, &balance.Cy());
    }
    const LONG posted = sums ? 1 : 0;
    SetFieldValue(row, k::SaldenHasBuchung, &posted);
}

bool sameFigures(tagWUXRECORD* row, const AccountSums* sums)
{
    const AccountSums empty{};
    const AccountSums& s = sums ? *sums : empty;
    for (int i = 0; i < ktmain2::kPeriods; ++i) {
        tagCY vortrag{}, soll{}, haben{};
        GetVectorFieldValue(row, k::SaldenVortrag, i, &vortrag);
        GetVectorFieldValue(row, k::SaldenSoll, i, &soll);
        GetVectorFieldValue(row, k::SaldenHaben, i, &haben);
        if (Currency(vortrag) != s.carryForward[i] || Currency(soll) != s.debit[i] || Currency(haben) != s.credit[i])
            return false;
    }
    return true;
}

// Whether the row holds what setFigures would write: the figures, each
// period's balance and the posted mark.
bool asWritten(tagWUXRECORD* row, const AccountSums* sums)
{
    if (!sameFigures(row, sums) || qvx::LongField(row, k::SaldenHasBuchung) != (sums ? 1 : 0)) return false;
    const AccountSums empty{};
    const AccountSums& s = sums ? *sums : empty;
    for (int i = 0; i < ktmain2::kPeriods; ++i) {
        tagCY saldo{};
        GetVectorFieldValue(row, k::SaldenSaldo, i, &saldo);
        if (Currency(saldo) != s.carryForward[i] + s.debit[i] - s.credit[i]) return false;
    }
    return true;
}

// Replaces the figures of the year's rows and stores rows for accounts
// that have none yet.
bool writeBack(HWND mainWindow, LONG year, YearSums& sums, HDLGCOMP progress)
{
    qvx::RecordPtr rows(dbCreateOpenRecord(mainWindow, nullptr, "*bSalden", ktutils::kOpenReadWrite));
    if (!rows) return false;
    ClearRecord(rows.get());
    SetFieldValue(rows.get(), k::SaldenJahr, &year);
    if (!dbOpenQueryFilter(rows.get(), ktutils::kOpenReadWrite, k::SaldenSuchIndex)) return false;
    std::unordered_map<std::string, AccountSums>& accounts = sums.accounts();
    std::unordered_map<std::string, bool> written;
    const std::string format = Text(f::sSaldenAufbauKonto);
    for (BOOL ok = dbStepFirst(rows.get()); ok; ok = dbStepNext(rows.get())) {
        const std::string konto = qvx::asciiUpper(qvx::TextField(rows.get(), k::SaldenKonto));
        char line[64] = "";
        std::snprintf(line, sizeof line, format.c_str(), konto.c_str());
        if (!DlgCompUpdateText(progress, line)) return false;
        const auto found = accounts.find(konto);
        const AccountSums* figures = found == accounts.end() ? nullptr : &found->second;
        if (found != accounts.end()) written[konto] = true;
        // A row that holds its figures already is left as it is.
        if (asWritten(rows.get(), figures)) continue;
        setFigures(rows.get(), figures);
        if (!dbUpdate(rows.get(), k::SaldenMainIndex)) return false;
    }
    qvx::RecordPtr fresh(dbCreateOpenRecord(mainWindow, nullptr, "*bSalden", ktutils::kOpenReadWrite));
    if (!fresh) return false;
    // New rows in account order.
    std::vector<std::string> missing;
    for (const auto& [konto, s] : accounts)
        if (!written.count(konto)) missing.push_back(konto);
    std::sort(missing.begin(), missing.end());
    for (const std::string& konto : missing) {
        ClearRecord(fresh.get());
        SetFieldValue(fresh.get(), k::SaldenKonto, konto.c_str());
        SetFieldValue(fresh.get(), k::SaldenJahr, &year);
        setFigures(fresh.get(), &accounts[konto]);
        if (!dbStore(fresh.get(), k::SaldenMainIndex)) return false;
    }
    return true;
}

}  // namespace

std::vector<std::string> AccountsOffTheirPostings(HWND mainWindow, LONG year, bool* ok)
{
    YearSums sums;
    std::unordered_map<DWORD, std::pair<bool, int>> postings;
    std::vector<std::string> off;
    qvx::RecordPtr rows(dbCreateOpenRecord(mainWindow, nullptr, "*bSalden", ktutils::kOpenRead));
    const bool read = rows && sumHeaders(mainWindow, year, sums, postings) &&
                      sumLines(mainWindow, year, sums, postings);
    if (ok) *ok = read;
    if (!read) return off;
    ClearRecord(rows.get());
    SetFieldValue(rows.get(), k::SaldenJahr, &year);
    if (!dbOpenQueryFilter(rows.get(), ktutils::kOpenRead, k::SaldenSuchIndex)) {
        if (ok) *ok = false;
        return off;
    }
    std::unordered_map<std::string, AccountSums>& accounts = sums.accounts();
    std::map<std::string, bool> seen;
    for (BOOL more = dbStepFirst(rows.get()); more; more = dbStepNext(rows.get())) {
        const std::string konto = qvx::asciiUpper(qvx::TextField(rows.get(), k::SaldenKonto));
        const auto found = accounts.find(konto);
        seen[konto] = !sameFigures(rows.get(), found == accounts.end() ? nullptr : &found->second);
    }
    for (const auto& [konto, s] : accounts)
        if (!seen.count(konto)) seen[konto] = true;
    for (const auto& [konto, differs] : seen)
        if (differs) off.push_back(konto);
    return off;
}

bool RebuildYearBalances(HWND mainWindow, LONG year)
{
    HDLGCOMP progress = DlgCompOpen(mainWindow, 3, Text(f::sSaldenAufbauTitel).c_str(), 0, 0);
    if (!progress) return false;
    YearSums sums;
    std::unordered_map<DWORD, std::pair<bool, int>> postings;
    const bool done = sumHeaders(mainWindow, year, sums, postings) && sumLines(mainWindow, year, sums, postings) &&
                      writeBack(mainWindow, year, sums, progress);
    DlgCompClose(progress);
    return done;
}

}  // namespace ktfibu

LONG FibuRebuildSalden(HWND mainWindow, LONG year)
{
    using namespace ktfibu;
    bool done = false;
    if (dbBeginTrans(mainWindow)) {
        done = RebuildYearBalances(mainWindow, year);
        done = done ? dbEndTrans(mainWindow) != 0 : (dbAbortTrans(mainWindow), false);
    }
    DLLMsgBox(Instance(), ktutils::kInfoBox, mainWindow, done ? f::sSaldenNeuAufgebaut : f::sSaldenAufbauFehler);
    return done ? 1 : 0;
}

LONG FibuRebuildSaldenDlg(HWND mainWindow)
{
    using namespace ktfibu;
    LONG first = 0, last = 0;
    if (!FibuGetFirstLastJahr(mainWindow, &first, &last)) return 0;
    HWND dialog = DlgOpen(mainWindow, Instance(), "SaldenRebuild", 0);
    if (!dialog) return 0;
    const std::string range = "$L[4]$SS$F%$W[" + std::to_string(first) + ";" + std::to_string(last) + ";1]";
    DlgItemSetFormat(dialog, f::itSaldenRebuildJahr, range.c_str());
    DlgSetItemValue(dialog, f::itSaldenRebuildJahr, QVT_LONG, &last);
    const int code = DlgDo(dialog);
    LONG year = 0;
    DlgGetItemValue(dialog, f::itSaldenRebuildJahr, QVT_LONG, &year);
    DlgClose(dialog);
    if (code != 1 || year < first || year > last) return 0;
    return FibuRebuildSalden(mainWindow, year);
}
