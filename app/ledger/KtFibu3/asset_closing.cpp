// The depreciation accruals and the year-end closing of the fixed assets.
#include "KtFibu3/asset_closing.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "KtFibu/closing/ledger_constants.h"
#include "KtFibu/postings/flat_posting.h"
#include "KtFibu/postings/posting_browse.h"
#include "KtFibu/postings/posting_delete.h"
#include "KtFibu/postings/reversal.h"
#include "KtFibu3/asset_postings.h"
#include "KtFibu3/depreciation_rows.h"
#include "KtFibu3/module_instance.h"
#include "KtFibu3/posting_support.h"
#include "KtFibu3/queries.h"
#include "KtUtils/module_instance.h"
#include "KtUtils/periods.h"
#include "db/db.h"
#include "ids/KtFibu3.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "utils/progress.h"
#include "utils/strings.h"
#include "win/text.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace ktfibu3::closing {
namespace {

namespace k = ids::KtrWin;
namespace s = ids::KtFibu3;

constexpr DWORD kOrigin = 13;  // origin and line flag of asset postings
constexpr int kMonths = 12;
constexpr int kInfoMonthly = 11, kInfoSpecialAccount = 20, kInfoAccrualAccount = 23;
constexpr LONG kKindTransfer = 9;  // history entry: moved to another asset account
constexpr std::size_t kSplitAccountSize = 10;

using Amounts = std::array<Currency, kMonths>;

std::string PeriodText(PERIODE periode)
{
    char text[PERIODE_TEXT_SIZE + 4] = "";
    periodetoa(periode, text);
    return text;
}

LONG FiscalYearOf(HWND window, const tagKDATE& date)
{
    PERIODE periode = 0;
    DateToPeriode(window, &date, &periode);
    return static_cast<LONG>(PeriodeGetJahr(periode));
}

// Where depreciation of an asset starts: the effective date of a taken-over
// asset, else its acquisition.
tagKDATE StartDate(const tagWUXRECORD* asset)
{
    const auto effective = qvx::FieldValue<tagKDATE>(asset, k::AnlEffDate);
    return effective.year ? effective : qvx::FieldValue<tagKDATE>(asset, k::AnlDate);
}

std::string SplitAccount() { return Text(s::sSplitKonto).substr(0, kSplitAccountSize); }

std::string EngineError(BUCHHANDLE handle)
{
    std::string reason;
    BuchungGetError(handle, &reason);
    return reason;
}

// The opened records of a run; `ok` false when one could not be opened.
struct Tables {
    Tables(HWND window, std::initializer_list<const char*> names)
    {
        for (const char* name : names) {
            records.emplace_back(dbCreateOpenRecord(window, nullptr, name, ktutils::kOpenReadWrite));
            ok = ok && records.back();
        }
    }
    tagWUXRECORD* operator[](std::size_t i) const { return records[i].get(); }
    std::vector<qvx::RecordPtr> records;
    bool ok = true;
};

// The asset's depreciation row of the period into the record; false when
// it has none.
bool FindRow(tagWUXRECORD* rows, const tagWUXRECORD* asset, PERIODE periode)
{
    qvx::SetLongField(rows, k::tAnlID, qvx::LongField(asset, k::AnlNummer));
    qvx::SetLongField(rows, k::sAuswPer, static_cast<LONG>(periode));
    return dbFind(rows, k::AuswIdPer) != FALSE;
}

// The total depreciation of the asset's row of the period; a missing row
// and a negative amount count as nothing.
Currency RowDepreciation(tagWUXRECORD* rows, const tagWUXRECORD* asset, PERIODE periode)
{
    if (!FindRow(rows, asset, periode)) return Currency();
    const Currency amount = qvx::MoneyField(rows, k::sAuswAfAGes);
    return amount > Currency() ? amount : Currency();
}

bool FindYearRecord(tagWUXRECORD* accruals, LONG year)
{
    qvx::SetLongField(accruals, k::AbgrBuchJahr, year);
    return dbFind(accruals, k::AbgrBuchJahr) != FALSE;
}

using Numbers = std::array<DWORD, kMonths + 1>;

Numbers AccrualNumbers(const tagWUXRECORD* accruals)
{
    Numbers numbers{};
    GetFieldValue(accruals, k::AbgrBuchNr, numbers.data());
    return numbers;
}

// Deletes an asset posting inside the run's transaction. A posting that is
// no longer there is nothing to delete; one that stays is a failure.
bool DeleteAssetPosting(HWND window, DWORD number, PERIODE periode)
{
    if (!number || !BuchungExist(window, number, periode)) return true;
    return BuchungDelAnbu(window, FALSE, number, periode) != 0;
}

void ClearAccrualFields(tagWUXRECORD* asset)
{
    for (WORD id : {k::CAfA, k::CAfA12, k::CSAfA, k::CSAfA12}) FieldValueSetNull(asset, id);
}

bool SetFiscalYearFlag(tagWUXRECORD* headers, LONG year, LONG posted)
{
    qvx::SetLongField(headers, k::FKopfBuchJahr, year);
    if (!dbFind(headers, k::FKopfBuchJahr)) return true;
    qvx::SetLongField(headers, k::FKopfAfAGebucht, posted);
    return dbUpdate(headers, k::FKopfBuchJahr) != FALSE;
}

// Sets (close) or clears the closed mark of the asset's history entries of
// one year.
bool MarkHistoryYear(tagWUXRECORD* history, LONG assetNumber, LONG year, bool close)
{
    qvx::SetLongField(history, k::wAnlID, assetNumber);
    qvx::SetLongField(history, k::sHistPer, 0);
    qvx::SetLongField(history, k::sHistVorgang, 0);
    for (BOOL found = dbFindGreaterEq(history, k::HistIdPerVor);
         found && qvx::LongField(history, k::wAnlID) == assetNumber; found = dbGetNext(history, k::HistIdPerVor)) {
        if (static_cast<LONG>(PeriodeGetJahr(qvx::LongField(history, k::sHistPer))) != year) continue;
        const bool marked = qvx::LongField(history, k::sHistJA) != 0;
        if (marked == close) continue;
        qvx::SetLongField(history, k::sHistJA, close ? 1 : 0);
        if (!dbUpdate(history, k::HistIdPerVor)) return false;
    }
    return true;
}

// Whether the accounts a run posts to are in the chart: the ledger
// constants' accrual account and, of every asset whose life includes the
// year, its asset account (and for the closing its expense account).
// Otherwise tells what is missing and where it is entered; false. A year
// without assets needs none of them.
bool AccountsReady(HWND window, LONG year, bool closing)
{
    qvx::RecordPtr accounts(dbCreateOpenRecord(window, nullptr, "*sSachKto", ktutils::kOpenRead));
    qvx::RecordPtr assets(dbCreateOpenRecord(window, nullptr, "*sAnlagen", ktutils::kOpenRead));
    // The run reports a table it cannot open itself.
    if (!accounts || !assets) return true;
    const auto inChart = [&](const std::string& account) {
        SetFieldValue(accounts.get(), k::SachKtoNummer, account.c_str());
        return !account.empty() && dbFind(accounts.get(), k::SachKtoNummer) != FALSE;
    };
    const auto refuse = [&](UINT message, const tagWUXRECORD* asset) {
        if (asset)
            DLLMsgBox(Instance(), ktutils::kInfoBox, window, message,
                      static_cast<int>(qvx::LongField(asset, k::AnlNummer)),
                      qvx::TextField(asset, k::AnlKurzBez).c_str());
        else
            DLLMsgBox(Instance(), ktutils::kInfoBox, window, message);
        return false;
    };
    bool accrualChecked = false;
    for (BOOL found = dbGetFirst(assets.get(), k::AnlNummer); found; found = dbGetNext(assets.get(), k::AnlNummer)) {
        if (!BuchJahrInAnlLife(window, assets.get(), year)) continue;
        if (!accrualChecked) {
            const std::string accrual = LedgerAccount(window, kInfoAccrualAccount);
            if (!inChart(accrual))
                return refuse(accrual.empty() ? s::sAbgrKontoFehlt : s::sAbgrKontoUnbekannt, nullptr);
            accrualChecked = true;
        }
        if (!inChart(qvx::TextField(assets.get(), k::AnlKonto))) return refuse(s::sAnlagenKontoFehlt, assets.get());
        if (closing && !inChart(qvx::TextField(assets.get(), k::AnlAfAKto)))
            return refuse(s::sAfAKontoFehlt, assets.get());
    }
    return true;
}

// ---- accruals

// The accrual amounts of one asset account.
struct AccountGroup {
    std::string account;
    std::array<Currency, kMonths + 1> total{};  // by period; the year amount in [0] when yearly
    Amounts difference{};                       // closed months: now computed less accrued before
};

class AccrualRun {
public:
    AccrualRun(HWND window, PERIODE from)
        : window_(window), first_(PeriodeGetPeriode(from)), year_(static_cast<LONG>(PeriodeGetJahr(from)))
    {
        LONG monthly = 0;
        ktfibu::LedgerInfo(window, 0, kInfoMonthly, &monthly);
        monthly_ = monthly != 0;
        accrualAccount_ = LedgerAccount(window, kInfoAccrualAccount);
    }

    int run()
    {
        if (!AccountsReady(window_, year_, false)) return 0;
        Tables t(window_, {"*AbgrBuch", "*sAnlagen", "*sAusw"});
        if (!t.ok) return 0;
        BUCHHANDLE handle = nullptr;
        if (!BuchungOpen(window_, 0, &handle)) return 0;
        // Everything below runs in the handle's transaction: old postings
        // removed, asset fields written and new postings made stay together
        // or not at all.
        const bool known = FindYearRecord(t[0], year_);
        numbers_ = known ? AccrualNumbers(t[0]) : Numbers{};
        bool ok = removeOldPostings() && collect(t[1], t[2]) && post(handle);
        if (ok) {
            SetFieldValue(t[0], k::AbgrBuchNr, numbers_.data());
            ok = known ? dbUpdate(t[0], k::AbgrBuchJahr) != FALSE : dbStore(t[0], k::AbgrBuchJahr) != FALSE;
        }
        const std::string reason = ok ? std::string() : EngineError(handle);
        ok = BuchungClose(handle, ok ? 1 : 0) != 0 && ok;
        if (!ok) ShowPostingError(window_, reason);
        return ok ? 1 : 0;
    }

private:
    bool removeOldPostings()
    {
        for (unsigned p = first_; p <= kMonths + 1; ++p) {
            DWORD& number = numbers_[p - 1];
            if (!DeleteAssetPosting(window_, number, MakePeriode(p, static_cast<unsigned>(year_)))) return false;
            number = 0;  // a deleted posting leaves no number behind
        }
        return true;
    }

    bool collect(tagWUXRECORD* assets, tagWUXRECORD* rows)
    {
        std::optional<AccountGroup> group;
        for (BOOL found = dbGetFirst(assets, k::AnlKtoId); found; found = dbGetNext(assets, k::AnlKtoId)) {
            if (!BuchJahrInAnlLife(window_, assets, year_)) continue;
            const std::string account = qvx::TextField(assets, k::AnlKonto);
            if (!group || group->account != account) {
                if (group) closeGroup(*group);
                group = AccountGroup{account, {}, {}};
            }
            if (!(monthly_ ? addMonths(*group, assets, rows) : addYear(*group, assets, rows))) return false;
        }
        if (group) closeGroup(*group);
        return true;
    }

    bool addYear(AccountGroup& group, tagWUXRECORD* asset, tagWUXRECORD* rows)
    {
        const Currency amount = RowDepreciation(rows, asset, MakePeriode(13, static_cast<unsigned>(year_)));
        group.total[0] += amount;
        qvx::SetMoneyField(asset, k::CAfA, amount);
        FieldValueSetNull(asset, k::CAfA12);
        return dbUpdate(asset, k::AnlNummer) != FALSE;
    }

    bool addMonths(AccountGroup& group, tagWUXRECORD* asset, tagWUXRECORD* rows)
    {
        Currency sum;
        for (unsigned m = 1; m <= kMonths; ++m) {
            const Currency amount = RowDepreciation(rows, asset, MakePeriode(m, static_cast<unsigned>(year_)));
            tagCY accrued{};
            GetVectorFieldValue(asset, k::CAfA12, static_cast<int>(m - 1), &accrued);
            if (m < first_)
                group.difference[m - 1] += amount - Currency(accrued);
            else
                group.total[m - 1] += amount;
            const tagCY value = amount.Cy();
            SetVectorFieldValue(asset, k::CAfA12, static_cast<int>(m - 1), &value);
            sum += amount;
        }
        qvx::SetMoneyField(asset, k::CAfA, sum);
        return dbUpdate(asset, k::AnlNummer) != FALSE;
    }

    // Differences of closed months go into the first open period once the
    // user agreed; a "No" drops that difference and asks again at the next.
    void closeGroup(AccountGroup& group)
    {
        if (monthly_ && first_ > 1) {
            for (unsigned m = 1; m < first_; ++m) {
                const Currency difference = group.difference[m - 1];
                if (difference == Currency()) continue;
                if (!consent_)
                    consent_ = DLLMsgBox(Instance(), ktutils::kYesNoBox, window_, s::sAbgrenzungDifferenzen) == IDYES;
                if (consent_) group.total[first_ - 1] += difference;
            }
        }
        groups_.push_back(group);
    }

    bool post(BUCHHANDLE handle)
    {
        const tagKDATE today = Today();
        const int currency = PostingCurrency(window_);
        for (unsigned p = monthly_ ? 1 : 13; p <= kMonths + 1; ++p) {
            // The entries of period p: asset account and amount.
            std::vector<std::pair<std::string, Currency>> entries;
            Currency sum;
            for (const AccountGroup& g : groups_) {
                const Currency amount = monthly_ ? (p >= first_ ? g.total[p - 1] : Currency())
                                                 : (p == 13 ? g.total[0] : Currency());
                if (amount == Currency()) continue;
                entries.emplace_back(g.account, amount);
                sum += amount;
            }
            if (sum == Currency()) continue;
            const PERIODE periode = MakePeriode(p, static_cast<unsigned>(year_));
            const std::string voucher = "AfA " + PeriodText(periode);
            const std::string counter = entries.size() > 1 ? SplitAccount() : entries.front().first;
            bool ok = BuchungBeginW(handle, currency, periode, 0, accrualAccount_.c_str(), voucher.c_str(), today,
                                    "AfA-Abgrenzungsbuchung", '-', '-', kOrigin, 0, 0, 0) &&
                      BuchungAddBuchZeile(handle, accrualAccount_.c_str(), counter.c_str(), sum, Currency(), 0,
                                          Currency(), kOrigin);
            for (const auto& [account, amount] : entries)
                ok = ok && BuchungAddBuchZeile(handle, account.c_str(), accrualAccount_.c_str(), Currency(), amount, 0,
                                               Currency(), kOrigin);
            const DWORD number = ok ? BuchungEnd(handle, nullptr) : 0;
            if (!number) return false;
            numbers_[p - 1] = number;
        }
        return true;
    }

    HWND window_;
    unsigned first_;
    LONG year_;
    bool monthly_ = false;
    bool consent_ = false;
    std::string accrualAccount_;
    Numbers numbers_{};
    std::vector<AccountGroup> groups_;
};

// Reverses the year's accruals as one posting of period 13 and records its
// number. Accruals already reversed are not reversed again. False when the
// reversal could not be posted (the message is shown).
bool ReverseAccruals(HWND window, LONG year)
{
    qvx::RecordPtr accruals(dbCreateOpenRecord(window, nullptr, "*AbgrBuch", ktutils::kOpenReadWrite));
    if (!accruals) return false;
    if (!FindYearRecord(accruals.get(), year) || qvx::LongField(accruals.get(), k::AbgrBuchNrStorno) != 0)
        return true;
    BUCHHANDLE handle = nullptr;
    if (!BuchungOpen(window, 0, &handle)) {
        ShowPostingError(window, "");
        return false;
    }
    const Numbers numbers = AccrualNumbers(accruals.get());
    DWORD reversal = 0;
    bool ok = StornoAfAAbgr(window, MakePeriode(13, static_cast<unsigned>(year)), handle,
                            LedgerAccount(window, kInfoAccrualAccount).c_str(), numbers.data(), &reversal) != 0;
    if (ok) {
        qvx::SetLongField(accruals.get(), k::AbgrBuchNrStorno, static_cast<LONG>(reversal));
        ok = dbUpdate(accruals.get(), k::AbgrBuchJahr) != FALSE;
    }
    const std::string reason = ok ? std::string() : EngineError(handle);
    ok = BuchungClose(handle, ok ? 1 : 0) != 0 && ok;
    if (!ok) ShowPostingError(window, reason);
    return ok;
}

// ---- closing

// One asset's depreciation of the year: the asset account credited, the
// expense accounts debited (special depreciation on the constants' own
// account). The posting number goes into the row; true also when there is
// nothing to post.
bool PostYearDepreciation(HWND window, const tagWUXRECORD* asset, BUCHHANDLE handle, tagKDATE date, PERIODE periode,
                          const std::string& text, const std::string& voucher, const std::string& account,
                          tagWUXRECORD* row)
{
    const Currency total = qvx::MoneyField(row, k::sAuswAfAGes);
    if (total == Currency()) return true;
    const Currency normal = qvx::MoneyField(row, k::sAuswAfA), special = qvx::MoneyField(row, k::sAuswSonder);
    const std::string expense = qvx::TextField(asset, k::AnlAfAKto);
    const std::string counter = special != Currency() ? SplitAccount() : expense;
    bool ok = BuchungBeginW(handle, PostingCurrency(window), periode, 0, account.c_str(), voucher.c_str(), date,
                            text.c_str(), '-', '-', kOrigin, 0, 0, 0) &&
              BuchungAddBuchZeile(handle, account.c_str(), counter.c_str(), Currency(), total, 0, Currency(), kOrigin);
    if (ok && (normal != Currency() || special == Currency()))
        ok = BuchungAddBuchZeile(handle, expense.c_str(), account.c_str(), normal, Currency(), 0, Currency(), kOrigin);
    if (ok && special != Currency())
        ok = BuchungAddBuchZeile(handle, LedgerAccount(window, kInfoSpecialAccount).c_str(), account.c_str(), special,
                                 Currency(), 0, Currency(), kOrigin);
    const DWORD number = ok ? BuchungEnd(handle, nullptr) : 0;
    if (!number) {
        ShowPostingError(window, EngineError(handle));
        return false;
    }
    qvx::SetLongField(row, k::sAuswBuchNr, static_cast<LONG>(number));
    return true;
}

class YearClosing {
public:
    YearClosing(HWND window, LONG year)
        : window_(window), year_(year), p13_(MakePeriode(13, static_cast<unsigned>(year))), today_(Today()),
          transferVoucher_("AfA" + PeriodText(p13_))
    {
    }

    int run()
    {
        if (!AccountsReady(window_, year_, true)) return 0;
        Tables t(window_, {"*sAnlagen", "*sAusw", "*sAnlHist", "*bFibuHd"});
        if (!t.ok) return 0;
        assets_ = t[0];
        rows_ = t[1];
        history_ = t[2];
        // Without the reversal the year's depreciation would stand twice.
        if (!ReverseAccruals(window_, year_)) return 0;
        BUCHHANDLE handle = nullptr;
        if (!BuchungOpen(window_, 0, &handle)) {
            DLLMsgBox(Instance(), ktutils::kInfoBox, window_, s::sBuchungNichtErzeugt);
            return 0;
        }
        handle_ = handle;
        HDLGCOMP progress = DlgCompOpen(window_, 0, Text(s::sJahresAfA).c_str(), 0,
                                        dbGetNumberFromSQL(window_, sql::kAnlagenAnzahl));
        long done = 0;
        bool ok = true;
        qvx::SetLongField(assets_, k::AnlJahrFertig, year_);
        qvx::SetLongField(assets_, k::AnlNummer, 0);
        for (BOOL found = dbFindGreaterEq(assets_, k::AnlJahrFertigId); found && ok;
             found = dbGetNext(assets_, k::AnlJahrFertigId)) {
            if (progress) DlgCompUpdate(progress, ++done);
            ok = closeAsset();
        }
        if (progress) DlgCompClose(progress);
        ok = ok && SetFiscalYearFlag(t[3], year_, 1);
        ok = BuchungClose(handle, ok ? 1 : 0) != 0 && ok;
        return ok ? 1 : 0;
    }

private:
    bool closeAsset()
    {
        if (FiscalYearOf(window_, StartDate(assets_)) > year_) return true;
        const LONG number = qvx::LongField(assets_, k::AnlNummer);
        // The account of last year's posting, else the asset's own.
        const bool lastYear = FindRow(rows_, assets_, MakePeriode(13, static_cast<unsigned>(year_ - 1)));
        std::string oldAccount = lastYear ? qvx::TextField(rows_, k::sAuswAnlKto) : std::string();
        if (oldAccount.empty()) oldAccount = qvx::TextField(assets_, k::AnlKonto);
        const Currency openingValue = lastYear ? qvx::MoneyField(rows_, k::sAuswRest) : Currency();
        std::string account = oldAccount;
        // A move to another asset account during the year.
        qvx::SetLongField(history_, k::sHistVorgang, kKindTransfer);
        qvx::SetLongField(history_, k::wAnlID, number);
        const bool moved = dbFind(history_, k::HistVorId) &&
                           static_cast<LONG>(PeriodeGetJahr(qvx::LongField(history_, k::sHistPer))) == year_;
        Currency transfer;
        if (moved) {
            account = qvx::TextField(history_, k::sHistKonto);
            if (!qvx::equalNoCaseAscii(account, oldAccount)) transfer = openingValue;
        }
        bool posted = true;
        if (FindRow(rows_, assets_, p13_)) {
            if (moved && transfer != Currency() && qvx::LongField(history_, k::sHistBuchNr) == 0)
                posted = postTransfer(account, oldAccount, transfer);
            if (posted && qvx::LongField(rows_, k::sAuswBuchNr) == 0) posted = postYear(account);
            if (!posted)
                DLLMsgBox(Instance(), ktutils::kInfoBox, window_, s::sAfANichtGebucht, static_cast<int>(number));
        }
        if (posted) {
            qvx::SetLongField(assets_, k::AnlLastBuchJahr, static_cast<LONG>(p13_));
            ClearAccrualFields(assets_);
            posted = dbUpdate(assets_, k::AnlNummer) != FALSE;
        }
        return MarkHistory() && posted;
    }

    // The opening book value moved from the old to the new asset account.
    bool postTransfer(const std::string& to, const std::string& from, const Currency& amount)
    {
        DWORD number = 0;
        AnbuUmbuchung(handle_, today_, p13_, "Anbu-Umbuchung", transferVoucher_.c_str(), to.c_str(), from.c_str(),
                      amount.Cy(), &number);
        if (!number) return false;
        qvx::SetLongField(history_, k::sHistBuchNr, static_cast<LONG>(number));
        qvx::SetLongField(history_, k::sHistBuchPer, static_cast<LONG>(p13_));
        return dbUpdate(history_, k::HistVorId) != FALSE;
    }

    bool postYear(const std::string& account)
    {
        char* text = StringLoadf(nullptr, Instance(), s::sJahresAfAText, FALSE,
                                 qvx::TextField(assets_, k::AnlKurzBez).c_str());
        const std::string postingText = text ? text : "";
        StringFree(&text);
        if (!PostYearDepreciation(window_, assets_, handle_, today_, p13_, postingText, Text(s::sJahresAfA), account,
                                  rows_))
            return false;
        SetFieldValue(rows_, k::sAuswAnlKto, account.c_str());
        return dbUpdate(rows_, k::AuswIdPer) != FALSE;
    }

    // The history entries of the year closed last for the asset.
    bool MarkHistory()
    {
        const auto closed = static_cast<PERIODE>(qvx::LongField(assets_, k::AnlLastBuchJahr));
        const LONG year = closed ? static_cast<LONG>(PeriodeGetJahr(closed)) : FiscalYearOf(window_, StartDate(assets_));
        return MarkHistoryYear(history_, qvx::LongField(assets_, k::AnlNummer), year, true);
    }

    HWND window_;
    LONG year_;
    PERIODE p13_;
    tagKDATE today_;
    std::string transferVoucher_;
    BUCHHANDLE handle_ = nullptr;
    tagWUXRECORD* assets_ = nullptr;
    tagWUXRECORD* rows_ = nullptr;
    tagWUXRECORD* history_ = nullptr;
};

// ---- resets

// Takes back the closing of the year for one asset: its year posting
// deleted, the closed mark moved back a year, its history entries of the
// year reopened, its accrual fields cleared.
bool ReopenAsset(HWND window, tagWUXRECORD* asset, tagWUXRECORD* rows, tagWUXRECORD* history, LONG year)
{
    const PERIODE p13 = MakePeriode(13, static_cast<unsigned>(year));
    if (FindRow(rows, asset, p13)) {
        const auto number = static_cast<DWORD>(qvx::LongField(rows, k::sAuswBuchNr));
        if (number) {
            if (!DeleteAssetPosting(window, number, p13)) return false;
            FieldValueSetNull(rows, k::sAuswBuchNr);
            if (!dbUpdate(rows, k::AuswIdPer)) return false;
        }
    }
    const bool firstYear = FiscalYearOf(window, StartDate(asset)) == year;
    qvx::SetLongField(asset, k::AnlLastBuchJahr,
                      firstYear ? 0 : static_cast<LONG>(MakePeriode(13, static_cast<unsigned>(year - 1))));
    ClearAccrualFields(asset);
    return MarkHistoryYear(history, qvx::LongField(asset, k::AnlNummer), year, false) &&
           dbUpdate(asset, k::AnlNummer) != FALSE;
}

// The assets closed for the year, by number: collected first, since
// reopening one moves it within the index the walk would follow.
std::vector<LONG> AssetsClosedIn(tagWUXRECORD* assets, LONG year)
{
    std::vector<LONG> numbers;
    qvx::SetLongField(assets, k::AnlLastBuchJahr, static_cast<LONG>(MakePeriode(13, static_cast<unsigned>(year))));
    qvx::SetLongField(assets, k::AnlNummer, 0);
    for (BOOL found = dbFindGreaterEq(assets, k::AnlLastBJId);
         found && static_cast<LONG>(PeriodeGetJahr(qvx::LongField(assets, k::AnlLastBuchJahr))) == year;
         found = dbGetNext(assets, k::AnlLastBJId))
        numbers.push_back(qvx::LongField(assets, k::AnlNummer));
    return numbers;
}

bool FindAsset(tagWUXRECORD* assets, LONG number)
{
    qvx::SetLongField(assets, k::AnlNummer, number);
    return dbFind(assets, k::AnlNummer) != FALSE;
}

// Runs the work in one transaction of the window: 1 when it succeeded and
// was committed, else 0 with nothing changed.
template <typename Work>
int InTransaction(HWND window, Work work)
{
    if (!dbBeginTrans(window)) return 0;
    if (!work()) {
        dbAbortTrans(window);
        return 0;
    }
    return dbEndTrans(window) ? 1 : 0;
}

}  // namespace
}  // namespace ktfibu3::closing

namespace cl = ktfibu3::closing;

int BuchenAfAAbgrenzung(HWND window, PERIODE from) { return cl::AccrualRun(window, from).run(); }

int AfABuchungenZurueckgesetzt(HWND window, LONG year)
{
    qvx::RecordPtr accruals(dbCreateOpenRecord(window, nullptr, "*AbgrBuch", ktutils::kOpenRead));
    if (!accruals || !cl::FindYearRecord(accruals.get(), year)) return 1;
    return qvx::LongField(accruals.get(), cl::k::AbgrBuchNrStorno) == 0 ? 1 : 0;
}

// The reversal of the accruals and the year's postings in one transaction:
// a failure or a kill in between leaves the accruals standing, so that
// neither the depreciation goes missing nor a later run counts it twice.
int AnlJahresAbschluss(HWND window, LONG year)
{
    return cl::InTransaction(window, [&] { return cl::YearClosing(window, year).run() != 0; });
}

int AnbuRuecksetzenBJ(HWND window, LONG year, int next)
{
    const LONG target = next ? year + 1 : year;
    cl::Tables t(window, {"*AbgrBuch", "*sAnlagen", "*sAusw", "*sAnlHist", "*bFibuHd"});
    if (!t.ok) return 0;
    return cl::InTransaction(window, [&] {
        if (cl::FindYearRecord(t[0], target)) {
            const auto reversal = static_cast<DWORD>(qvx::LongField(t[0], cl::k::AbgrBuchNrStorno));
            if (!cl::DeleteAssetPosting(window, reversal, MakePeriode(13, static_cast<unsigned>(target)))) return false;
            FieldValueSetNull(t[0], cl::k::AbgrBuchNrStorno);
            if (!dbUpdate(t[0], cl::k::AbgrBuchJahr)) return false;
        }
        for (LONG number : cl::AssetsClosedIn(t[1], target))
            if (cl::FindAsset(t[1], number) && BuchJahrInAnlLife(window, t[1], target) &&
                !cl::ReopenAsset(window, t[1], t[2], t[3], target))
                return false;
        return cl::SetFiscalYearFlag(t[4], year, 0);
    });
}

int AnbuRuecksetzenOhne(HWND window, LONG year)
{
    cl::Tables t(window, {"*AbgrBuch", "*sAnlagen", "*sAusw", "*sAnlHist"});
    if (!t.ok) return 0;
    return cl::InTransaction(window, [&] {
        if (cl::FindYearRecord(t[0], year)) {
            const auto reversal = static_cast<DWORD>(qvx::LongField(t[0], cl::k::AbgrBuchNrStorno));
            if (reversal) {
                if (!cl::DeleteAssetPosting(window, reversal, MakePeriode(13, static_cast<unsigned>(year)))) return false;
                for (LONG number : cl::AssetsClosedIn(t[1], year))
                    if (cl::FindAsset(t[1], number) && BuchJahrInAnlLife(window, t[1], year) &&
                        !cl::ReopenAsset(window, t[1], t[2], t[3], year))
                        return false;
            }
            const cl::Numbers numbers = cl::AccrualNumbers(t[0]);
            for (unsigned p = 1; p <= numbers.size(); ++p)
                if (!cl::DeleteAssetPosting(window, numbers[p - 1], MakePeriode(p, static_cast<unsigned>(year))))
                    return false;
            if (!dbDeleteCurr(t[0], cl::k::AbgrBuchJahr)) return false;
        }
        for (BOOL found = dbGetFirst(t[1], cl::k::AnlNummer); found; found = dbGetNext(t[1], cl::k::AnlNummer)) {
            if (!BuchJahrInAnlLife(window, t[1], year)) continue;
            cl::ClearAccrualFields(t[1]);
            if (!dbUpdate(t[1], cl::k::AnlNummer)) return false;
        }
        return true;
    });
}
