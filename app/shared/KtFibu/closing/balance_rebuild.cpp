#include "KtFibu/closing/balance_rebuild.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>

#include "KtFibu/closing/stored_balances.h"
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

void addTo(AccountSums& s, bool carryForward, int slot, const Currency& debit, const Currency& credit)
{
    if (carryForward) {
        s.carryForward[slot] += debit - credit;
    } else {
        s.debit[slot] += debit;
        s.credit[slot] += credit;
    }
}

class YearSums {
public:
    // The sums of the account (without regard to case), new ones empty. The
    // reference stays valid while further accounts are added.
    AccountSums& of(std::string_view konto)
    {
        // The key is built in a kept string: a map entry copies it only when
        // the account is new.
        key_.assign(konto);
        for (char& c : key_) c = qvx::asciiUpper(c);
        return sums_[key_];
    }
    std::unordered_map<std::string, AccountSums>& accounts() { return sums_; }

private:
    std::unordered_map<std::string, AccountSums> sums_;
    std::string key_;
};

// The accounts' sums by their text as stored, in an open-addressing table
// that keeps short texts in its slots: finding an account reads one slot of
// a small array, without upper-casing the text and without a map node (on a
// large year the nodes of a thousand person accounts miss the cache). Texts
// that differ in case share their sums through YearSums.
class AccountsByText {
public:
    explicit AccountsByText(YearSums& sums) : sums_(sums), slots_(64) {}
    AccountSums& of(std::string_view konto)
    {
        if (konto.empty() || konto.size() > kKeyBytes) return sums_.of(konto);
        const std::size_t mask = slots_.size() - 1;
        std::size_t i = hashOf(konto) & mask;
        for (; slots_[i].sums; i = (i + 1) & mask)
            if (slots_[i].length == konto.size() && std::memcmp(slots_[i].key, konto.data(), konto.size()) == 0)
                return *slots_[i].sums;
        AccountSums& sums = sums_.of(konto);
        if (2 * (used_ + 1) > slots_.size()) {
            grow();
            put(konto, &sums);
        } else {
            fill(slots_[i], konto, &sums);
        }
        ++used_;
        return sums;
    }

private:
    static constexpr std::size_t kKeyBytes = 15;
    struct Slot {
        char key[kKeyBytes];
        std::uint8_t length = 0;
        AccountSums* sums = nullptr;
    };

    static std::size_t hashOf(std::string_view text)
    {
        std::uint64_t h = 14695981039346656037ull;  // FNV-1a
        for (const char c : text) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
        return static_cast<std::size_t>(h ^ (h >> 32));
    }
    static void fill(Slot& slot, std::string_view konto, AccountSums* sums)
    {
        std::memcpy(slot.key, konto.data(), konto.size());
        slot.length = static_cast<std::uint8_t>(konto.size());
        slot.sums = sums;
    }
    void put(std::string_view konto, AccountSums* sums)
    {
        const std::size_t mask = slots_.size() - 1;
        std::size_t i = hashOf(konto) & mask;
        while (slots_[i].sums) i = (i + 1) & mask;
        fill(slots_[i], konto, sums);
    }
    void grow()
    {
        std::vector<Slot> old(slots_.size() * 2);
        old.swap(slots_);
        for (const Slot& slot : old)
            if (slot.sums) put(std::string_view(slot.key, slot.length), slot.sums);
    }

    YearSums& sums_;
    std::vector<Slot> slots_;  // a power of two, at most half used
    std::size_t used_ = 0;
};

// What the lines take from their posting, by posting number: the slot of
// its period and whether it carries forward. The numbers of a year run
// nearly without gaps: they index an array over their range, else a hash
// map does.
class YearPostings {
public:
    void add(DWORD number, bool carryForward, int slot) { read_.push_back({number, markOf(carryForward, slot)}); }
    // After the last add.
    void index()
    {
        if (read_.empty()) return;
        const auto [low, high] = std::minmax_element(read_.begin(), read_.end());
        first_ = low->first;
        const std::uint64_t span = std::uint64_t{high->first} - first_ + 1;
        if (span <= 4 * std::uint64_t{read_.size()} + 4096) {
            dense_.assign(span, 0);
            for (const auto& [number, mark] : read_) dense_[number - first_] = mark;
        } else {
            for (const auto& [number, mark] : read_) sparse_[number] = mark;
        }
        read_.clear();
        read_.shrink_to_fit();
    }
    // False for a number that is no posting of the year.
    bool find(DWORD number, bool* carryForward, int* slot) const
    {
        std::uint8_t mark = 0;
        if (!dense_.empty()) {
            if (number >= first_ && number - first_ < dense_.size()) mark = dense_[number - first_];
        } else if (const auto found = sparse_.find(number); found != sparse_.end()) {
            mark = found->second;
        }
        if (!mark) return false;
        *carryForward = (mark - 1) & 1;
        *slot = (mark - 1) >> 1;
        return true;
    }

private:
    // 0 for none, so that the array's gaps read as no posting.
    static std::uint8_t markOf(bool carryForward, int slot)
    {
        return static_cast<std::uint8_t>(1 + (slot << 1) + (carryForward ? 1 : 0));
    }
    std::vector<std::pair<DWORD, std::uint8_t>> read_;
    DWORD first_ = 0;
    std::vector<std::uint8_t> dense_;
    std::unordered_map<DWORD, std::uint8_t> sparse_;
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
bool sumHeaders(HWND mainWindow, LONG year, YearSums& sums, YearPostings& postings)
{
    AccountsByText accounts(sums);
    const bool read = dbEachRowSQL(mainWindow, sql::kJahrBuchungsKoepfe, yearRange(year), [&](const qvx::DbRow& r) {
               const int slot = slotOf(static_cast<DWORD>(r.integer(1)));
               if (slot < 0) return true;
               const bool carryForward = r.integer(4) != 0;
               postings.add(static_cast<DWORD>(r.integer(0)), carryForward, slot);
               const std::string_view konto = r.text(2);
               if (!isPersonAccount(konto)) return true;
               // The engine books a person account from the header alone: its
               // side with the discount (taken back by a general reversal), less
               // the rounding difference.
               const bool debitSide = r.integer(3) != 0;
               const Currency discount = MoneyAt(r, 8);
               const Currency amount = MoneyAt(r, debitSide ? 6 : 7) + (r.integer(5) ? -discount : discount) -
                                       MoneyAt(r, 9);
               addTo(accounts.of(konto), carryForward, slot, debitSide ? amount : Currency(),
                     debitSide ? Currency() : amount);
               return true;
           }) != 0;
    postings.index();
    return read;
}

// Pass over the lines of the year's postings (the columns of
// sql::kJahrBuchungsZeilen by position).
bool sumLines(HWND mainWindow, LONG year, YearSums& sums, const YearPostings& postings)
{
    AccountsByText accounts(sums);
    return dbEachRowSQL(mainWindow, sql::kJahrBuchungsZeilen, yearRange(year), [&](const qvx::DbRow& r) {
               bool carryForward = false;
               int slot = 0;
               // A line without its posting counts nowhere.
               if (!postings.find(static_cast<DWORD>(r.integer(0)), &carryForward, &slot)) return true;
               addTo(accounts.of(r.text(1)), carryForward, slot, MoneyAt(r, 2), MoneyAt(r, 3));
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

bool sameFigures(const StoredBalance& row, const AccountSums* sums)
{
    const AccountSums empty{};
    const AccountSums& s = sums ? *sums : empty;
    return row.vortrag == s.carryForward && row.soll == s.debit && row.haben == s.credit;
}

// Whether the row holds what setFigures would write: the figures, each
// period's balance and the posted mark.
bool asWritten(const StoredBalance& row, const AccountSums* sums)
{
    if (!sameFigures(row, sums) || row.posted != (sums ? 1 : 0)) return false;
    const AccountSums empty{};
    const AccountSums& s = sums ? *sums : empty;
    for (int i = 0; i < ktmain2::kPeriods; ++i)
        if (row.saldo[i] != s.carryForward[i] + s.debit[i] - s.credit[i]) return false;
    return true;
}

// Replaces the figures of the year's rows and stores rows for accounts
// that have none yet. The rows are compared as read by column; only those
// whose figures change are found and updated through the record.
bool writeBack(HWND mainWindow, LONG year, YearSums& sums, HDLGCOMP progress)
{
    std::unordered_map<std::string, AccountSums>& accounts = sums.accounts();
    std::unordered_map<std::string, bool> written;
    std::vector<std::string> changed;  // the accounts as their rows spell them
    const std::string format = Text(f::sSaldenAufbauKonto);
    bool cancelled = false;
    const bool read = EachStoredBalance(mainWindow, year, [&](const StoredBalance& row) {
        const std::string konto = qvx::asciiUpper(std::string(row.konto));
        char line[64] = "";
        std::snprintf(line, sizeof line, format.c_str(), konto.c_str());
        if (!DlgCompUpdateText(progress, line)) {
            cancelled = true;
            return false;
        }
        const auto found = accounts.find(konto);
        const AccountSums* figures = found == accounts.end() ? nullptr : &found->second;
        if (figures) written[konto] = true;
        // A row that holds its figures already is left as it is.
        if (!asWritten(row, figures)) changed.emplace_back(row.konto);
        return true;
    });
    if (!read || cancelled) return false;
    qvx::RecordPtr rows(dbCreateOpenRecord(mainWindow, nullptr, "*bSalden", ktutils::kOpenReadWrite));
    if (!rows) return false;
    for (const std::string& konto : changed) {
        ClearRecord(rows.get());
        SetFieldValue(rows.get(), k::SaldenKonto, konto.c_str());
        SetFieldValue(rows.get(), k::SaldenJahr, &year);
        if (!dbFind(rows.get(), k::SaldenMainIndex)) return false;
        const auto found = accounts.find(qvx::asciiUpper(konto));
        setFigures(rows.get(), found == accounts.end() ? nullptr : &found->second);
        if (!dbUpdate(rows.get(), k::SaldenMainIndex)) return false;
    }
    // New rows in account order.
    std::vector<std::string> missing;
    for (const auto& [konto, s] : accounts)
        if (!written.count(konto)) missing.push_back(konto);
    std::sort(missing.begin(), missing.end());
    for (const std::string& konto : missing) {
        ClearRecord(rows.get());
        SetFieldValue(rows.get(), k::SaldenKonto, konto.c_str());
        SetFieldValue(rows.get(), k::SaldenJahr, &year);
        setFigures(rows.get(), &accounts[konto]);
        if (!dbStore(rows.get(), k::SaldenMainIndex)) return false;
    }
    return true;
}

}  // namespace

std::vector<std::string> AccountsOffTheirPostings(HWND mainWindow, LONG year, bool* ok)
{
    YearSums sums;
    YearPostings postings;
    std::vector<std::string> off;
    std::unordered_map<std::string, AccountSums>& accounts = sums.accounts();
    std::map<std::string, bool> seen;
    const bool read = sumHeaders(mainWindow, year, sums, postings) && sumLines(mainWindow, year, sums, postings) &&
                      EachStoredBalance(mainWindow, year, [&](const StoredBalance& row) {
                          const std::string konto = qvx::asciiUpper(std::string(row.konto));
                          const auto found = accounts.find(konto);
                          seen[konto] = !sameFigures(row, found == accounts.end() ? nullptr : &found->second);
                          return true;
                      });
    if (ok) *ok = read;
    if (!read) return off;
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
    YearPostings postings;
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
