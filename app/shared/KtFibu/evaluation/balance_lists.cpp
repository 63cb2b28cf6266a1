// Summation of the evaluation lists: account values from the balances, the
// code an account takes part under, the value tables by code prefix and the
// sum references between the lists.
#include "KtFibu/evaluation/balance_lists.h"

#include <algorithm>

#include "KtFibu/evaluation/evaluation_common.h"
#include "KtFibu/module_instance.h"
#include "KtFibu/postings/balances.h"
#include "KtUtils/ledger_info.h"
#include "KtUtils/module_instance.h"
#include "db/db.h"
#include "ids/KtFibu.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "utils/progress.h"
#include "utils/strings.h"
#include "wux/field_values.h"
#include "wux/wux.h"

namespace f = ids::KtFibu;
namespace k = ids::KtrWin;

namespace ktfibu {

namespace {


std::string Trimmed(const std::string& text) { return std::string(qvx::trim(text)); }

// An empty code is false for every letter, so callers can test a code without checking its length
// first.
bool BeginsWith(const std::string& code, char letter) { return !code.empty() && code[0] == letter; }

}  // namespace

char ListLetter(int list)
{
    switch (list) {
    case kListGuV: return 'G';
    case kListBWA: return 'W';
    default: return 'B';
    }
}

// ---- value tables

std::size_t ValueTables::slot(char letter) { return letter == 'G' ? 1 : letter == 'W' ? 2 : 0; }

void ValueTables::addToCodePrefixes(const std::string& code, const LineValues& values)
{
    const std::string c = Trimmed(code);
    // A blank code adds nothing; the return also guards the read of c[0] below.
    if (c.empty()) return;
    Table& table = tables_[slot(c[0])];
    // BA12 with a value of 100 adds 100 to BA12, BA1, BA and B, creating missing entries from
    // zero. A row's total is therefore one lookup later. The count stops at 1 because n is
    // unsigned and the empty prefix is no code.
    for (std::size_t n = c.size(); n >= 1; --n) table[c.substr(0, n)] += values;
}

// The pointer leads into the table itself: it shows later additions to that code, so a caller that
// wants a fixed value has to copy it.
const LineValues* ValueTables::find(const std::string& code) const
{
    const std::string c = Trimmed(code);
    if (c.empty()) return nullptr;
    const Table& table = tables_[slot(c[0])];
    const auto it = table.find(c);
    return it == table.end() ? nullptr : &it->second;
}

bool ValueTables::empty(char letter) const { return tables_[slot(letter)].empty(); }

// ---- the summation

BalanceListSums::BalanceListSums(HWND mainWindow, const BalanceListOptions& options)
    : mainWindow_(mainWindow), options_(options)
{
    // Must come before any other use of yearCurrency, which falls back to startCurrency_; in this
    // first call the fallback is still the initial 0.
    startCurrency_ = yearCurrency(PeriodeGetJahr(options.start));
    accounts_.reset(dbCreateOpenRecord(mainWindow, nullptr, "*sSachKto", ktutils::kOpenRead));
    balances_.reset(dbCreateOpenRecord(mainWindow, nullptr, "*bSalden", ktutils::kOpenRead));
    definitions_.reset(dbCreateOpenRecord(mainWindow, nullptr, "*sBilzTxt", ktutils::kOpenRead));
    // A second record on the definitions, so that the searches of definitionExists do not move the
    // row on which a walk through definitions_ stands.
    rowCheck_.reset(dbCreateOpenRecord(mainWindow, nullptr, "*sBilzTxt", ktutils::kOpenRead));
}

int BalanceListSums::yearCurrency(LONG year) const
{
    LONG currency = 0;
    if (!FibuGetInfo(mainWindow_, year, ktutils::kInfoYearCurrency, &currency)) return startCurrency_;
    return static_cast<int>(currency);
}

PERIODE BalanceListSums::comparisonPeriod(PERIODE periode) const
{
    // Keeps the period number and goes back one year: period 3 of 2024 is compared with period 3
    // of 2023.
    return MakePeriode(PeriodeGetPeriode(periode), PeriodeGetJahr(periode) - 1);
}

std::optional<Currency> BalanceListSums::vectorSum(const std::string& account, PERIODE start, PERIODE end, bool budget)
{
    // The year comes from start alone and end supplies just its period number, so a range across
    // two years would be read from the first year's row.
    const LONG year = PeriodeGetJahr(start);
    SetFieldValue(balances_.get(), k::SaldenKonto, account.c_str());
    SetFieldValue(balances_.get(), k::SaldenJahr, &year);
    if (!dbFind(balances_.get(), k::SaldenMainIndex)) return std::nullopt;
    // Movements and closing values stay in the year's currency unless the
    // profile converts them into the print currency; the budget is kept in
    // the start year's currency.
    const int from = budget ? startCurrency_ : yearCurrency(year);
    // Without conversion into the print currency the target is still the start year's currency, so
    // that a previous year kept in another currency can be compared and added.
    const int to = options_.convert ? options_.printCurrency : startCurrency_;
    Currency sum;
    // The cap keeps the slot index inside the balances vector. A start behind the last period
    // gives a zero sum, not an absent one.
    const int last = std::min(static_cast<int>(PeriodeGetPeriode(end)), kBalancePeriods);
    for (int p = static_cast<int>(PeriodeGetPeriode(start)); p <= last; ++p) {
        // Periods count from 1, slots from 0: periods 1 to 3 read slots 0 to 2.
        const int slot = p - 1;
        Currency value = budget ? BalanceElement(balances_.get(), k::SaldenBudget, slot)
                                : ValueKindElement(balances_.get(), options_.valueKind, slot);
        if (from != to) value.DoConvert(from, to);
        sum += value;
    }
    // Rounds the total once after all periods are added, not each converted slot; a budget sum is
    // returned as it adds up.
    if (!budget) sum.Round(2, 0, 1);
    return sum;
}

std::optional<Currency> BalanceListSums::accountValue(const std::string& account, PERIODE start, PERIODE end)
{
    return vectorSum(account, start, end, false);
}

std::optional<Currency> BalanceListSums::accountBudget(const std::string& account)
{
    // The budget ignores the value kind and covers the run's own periods, as there is no budget
    // comparison with another year.
    return vectorSum(account, options_.start, options_.end, true);
}

LineValues BalanceListSums::accountValues(const std::string& account)
{
    LineValues v;
    // A missing balances row counts as zero here; a caller that must tell the two apart has to use
    // accountValue.
    v.current = accountValue(account, options_.start, options_.end).value_or(Currency());
    v.comparison = (options_.previousYear
                        ? accountValue(account, comparisonPeriod(options_.start), comparisonPeriod(options_.end))
                        : accountBudget(account))
                       .value_or(Currency());
    return v;
}

std::optional<std::string> BalanceListSums::chooseListCode(const tagWUXRECORD* account, char letter, PERIODE start,
                                                           PERIODE end)
{
    const std::string first = EvaluationCode(account, k::SachKtoSysAuswertKz1);
    const std::string second = EvaluationCode(account, k::SachKtoSysAuswertKz2);
    const char kind = qvx::CharField(account, k::SachKtoKontenArt);
    std::string code;
    bool takesPart = false;
    if (letter == 'B') {
        const Currency value = accountValue(qvx::TextField(account, k::SachKtoNummer), start, end).value_or(Currency());
        // With the codes BA12 and BP31 a value of 500 goes to BA12 and -500 to BP31. Zero, and a
        // negative value without a second code, stay with the first code.
        code = value < Currency() && !second.empty() ? second : first;
        // The kinds B and F take part whatever their code is, so the returned code may be empty or
        // belong to another list.
        takesPart = kind == 'B' || kind == 'F' || BeginsWith(code, 'B');
    } else {
        // The first code wins when both begin with the letter. When neither does, the second is
        // kept, and an account of kind A or E still takes part in the profit and loss under it.
        code = BeginsWith(first, letter) ? first : second;
        takesPart = BeginsWith(code, letter) || (letter == 'G' && (kind == 'A' || kind == 'E'));
    }
    if (!takesPart) return std::nullopt;
    return code;
}

bool BalanceListSums::definitionExists(const std::string& code)
{
    // An empty code counts as missing, so that an account taking part by its kind alone is
    // reported once it has a value.
    if (code.empty()) return false;
    SetFieldValue(rowCheck_.get(), k::BilanzTxtKz, code.c_str());
    return dbKeyFind(rowCheck_.get(), k::BilanzTxtKz) != 0;
}

// Adds to the tables, which are not cleared anywhere, so a list may be summed only once per
// object; a second call would double its values.
bool BalanceListSums::sumAccounts(int list)
{
    const char letter = ListLetter(list);
    const long count = dbGetRecordCount(accounts_.get());
    ProgressWindow progress(mainWindow_, EvaluationProgressTitle(f::sEvalSummiere, list), count);
    long step = 0;
    for (BOOL more = dbGetFirst(accounts_.get(), k::SachKtoNummer); more;
         more = dbGetNext(accounts_.get(), k::SachKtoNummer)) {
        const std::string number = qvx::TextField(accounts_.get(), k::SachKtoNummer);
        std::optional<std::string> code = chooseListCode(accounts_.get(), letter, options_.start, options_.end);
        if (code) {
            const LineValues values = accountValues(number);
            // An account that is zero now but was negative a year ago stays
            // under the code of its negative value.
            if (options_.previousYear && values.comparison < Currency() && values.current == Currency())
                code = chooseListCode(accounts_.get(), letter, comparisonPeriod(options_.start),
                                      comparisonPeriod(options_.end));
            // The second choice can come out empty: a second code of another list takes an account
            // out unless its kind is B or F.
            if (code) {
                // Only a current value demands a definition row. An account with nothing but a
                // comparison value passes, and the BWA accepts codes without a row.
                if (list != kListBWA && values.current != Currency() && !definitionExists(*code)) {
                    DLLMsgBox(Instance(), ktutils::kWarningBox, nullptr, f::sEvalKeinePosition, number.c_str(), code->c_str(),
                              Text(list == kListBilanz ? f::sEvalBilanzposition : f::sEvalGuVPosition).c_str());
                    return false;
                }
                tables_.addToCodePrefixes(*code, values);
            }
        }
        if (!progress.step(++step)) return false;
    }
    return applySumReferences(list);
}

// Reads the other lists' tables as they stand now, so a list whose rows are referenced has to be
// summed before this one.
bool BalanceListSums::applySumReferences(int list)
{
    const char letter = ListLetter(list);
    ProgressWindow progress(mainWindow_, EvaluationProgressTitle(f::sEvalSummenbezug, list),
                            dbGetRecordCount(definitions_.get()));
    long step = 0;
    for (BOOL more = FirstDefinitionRow(definitions_.get(), letter); more;
         more = NextDefinitionRow(definitions_.get(), letter)) {
        const std::string code = EvaluationCode(definitions_.get(), k::BilanzTxtKz);
        const std::string reference = EvaluationCode(definitions_.get(), k::BilanzTxtSummenbezug);
        // A reference into the same list is not carried over: its value is already in this table
        // and would count twice in the common prefixes. The print reads such a row through its
        // reference.
        if (qvx::LongField(definitions_.get(), k::BilanzTxtPosArt) == kRowAmount && !reference.empty() &&
            !BeginsWith(reference, letter)) {
            LineValues values;
            lookUpLineValues(list, reference, &values);
            // A row BP3 that refers to a G row worth -700 adds -700 to BP3, BP and B. A referenced
            // code without values adds zeros.
            tables_.addToCodePrefixes(code, values);
        }
        if (!progress.step(++step)) return false;
    }
    return true;
}

bool BalanceListSums::lookUpLineValues(int, const std::string& code, LineValues* values) const
{
    *values = LineValues{};
    const std::string c = Trimmed(code);
    // Needed before the search, because the tables would look up an unknown letter among the
    // balance sheet codes. An empty code gets the message as well.
    if (c.empty() || (c[0] != 'B' && c[0] != 'G' && c[0] != 'W')) {
        DLLMsgBox(Instance(), ktutils::kInfoBox, nullptr, f::sEvalFalscherSummenbezug, c.c_str());
        return false;
    }
    const LineValues* found = tables_.find(c);
    // A valid code without values is no error: no message appears, and the caller can go on with
    // the zeros set above.
    if (!found) return false;
    *values = *found;
    return true;
}

}  // namespace ktfibu
