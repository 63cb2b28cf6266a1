#pragma once
// The evaluation lists of a company: balance sheet ("B" rows), profit and
// loss ("G") and the short economic evaluation BWA ("W"), described as rows
// of the list definitions *sBilzTxt. A general account names its rows by
// its two evaluation codes; its value over a period range comes from the
// account balances *bSalden, and every row code collects the values of all
// longer codes that begin with it (BA12 lies below BA1, BA and B). An amount
// row whose sum reference names a row of another list takes that row's
// value into its own code, so the balance sheet carries the year's result.
//
// Sums are plain values in memory: nothing is written. A summation reports
// a missing definition row of the balance sheet or the profit and loss
// (message 5952) and stops; a cancel of its progress window stops it as
// well. Amounts are exact money.
#include <array>
#include <map>
#include <optional>
#include <string>

#include "utils/currency.h"
#include "utils/date.h"
#include "win/types.h"
#include "wux/record_ptr.h"

struct tagWUXRECORD;

namespace ktfibu {

// The three lists; their bits in a run's list mask are 1 << list.
enum EvaluationList : int { kListBilanz = 0, kListGuV = 1, kListBWA = 2 };
// Which values of the balances: carry-forwards, movements, closing balances.
enum BalanceValueKind : int { kOpeningValues = 1, kMovementValues = 2, kClosingValues = 3 };
// Kinds of definition rows.
enum BilanzRowKind : int { kRowAmount = 0, kRowText = 1, kRowSum = 2, kRowAuxiliary = 3 };

// The list letter of a list: B, G, W; B for anything else.
char ListLetter(int list);

// The current value and the comparison value of a row or an account.
struct LineValues {
    Currency current, comparison;

    LineValues& operator+=(const LineValues& o)
    {
        current += o.current;
        comparison += o.comparison;
        return *this;
    }
};

// One value table per list letter; a code of another first letter goes to
// the balance sheet's table. A code never added reads as absent.
class ValueTables {
public:
    // Adds the values to every prefix of the (trimmed) code.
    void addToCodePrefixes(const std::string& code, const LineValues& values);
    const LineValues* find(const std::string& code) const;
    bool empty(char letter) const;

private:
    using Table = std::map<std::string, LineValues>;
    static std::size_t slot(char letter);
    std::array<Table, 3> tables_;
};

// The choices of one run.
struct BalanceListOptions {
    PERIODE start = 0, end = 0;  // one fiscal year
    int valueKind = kClosingValues;
    bool previousYear = true;  // comparison with the previous year, else with the budget
    int printCurrency = 0;
    bool convert = false;  // profile switch "BlzConv": amounts converted into the print currency here
};

// The summation of one run over the company's records.
class BalanceListSums {
public:
    BalanceListSums(HWND mainWindow, const BalanceListOptions& options);

    bool ready() const { return accounts_ && balances_ && definitions_; }
    const BalanceListOptions& options() const { return options_; }
    // The ledger currency of the start period's year: the amounts' currency.
    int startCurrency() const { return startCurrency_; }

    // Sums every taking-part account into the value table of the list's
    // letter and then applies the sum references. False on a cancel or,
    // for the balance sheet and profit and loss, on an account with a value
    // whose code has no definition row (the sums so far stay).
    bool sumAccounts(int list);
    // Carries the values of rows of other lists named by amount rows of
    // this list into their own codes; false on a cancel.
    bool applySumReferences(int list);
    // The values of a code; false (values zero) when the code has none or
    // does not begin with a list letter (message "Falscher Summenbezug").
    bool lookUpLineValues(int list, const std::string& code, LineValues* values) const;
    bool summed(char letter) const { return !tables_.empty(letter); }

    // The account's value over the periods (one fiscal year) by the run's
    // value kind, rounded to cents; absent when it has no balances row.
    std::optional<Currency> accountValue(const std::string& account, PERIODE start, PERIODE end);
    // The account's budget over the run's periods; absent without a row.
    std::optional<Currency> accountBudget(const std::string& account);
    // Current and comparison value of the account for the run.
    LineValues accountValues(const std::string& account);
    // The code under which the account (a *sSachKto row) takes part in the
    // list of the letter, or nothing when it does not take part.
    std::optional<std::string> chooseListCode(const tagWUXRECORD* account, char letter, PERIODE start, PERIODE end);
    PERIODE comparisonPeriod(PERIODE periode) const;

    // The open records, for the print.
    tagWUXRECORD* definitions() const { return definitions_.get(); }
    tagWUXRECORD* accounts() const { return accounts_.get(); }
    HWND mainWindow() const { return mainWindow_; }

private:
    bool definitionExists(const std::string& code);
    // The sum of the periods of a balances vector; nothing without a row.
    std::optional<Currency> vectorSum(const std::string& account, PERIODE start, PERIODE end, bool budget);
    int yearCurrency(LONG year) const;

    HWND mainWindow_;
    BalanceListOptions options_;
    int startCurrency_ = 0;
    qvx::RecordPtr accounts_, balances_, definitions_, rowCheck_;
    ValueTables tables_;
};

}  // namespace ktfibu

// Prints the lists of the mask (bits 1 balance sheet, 2 profit and loss, 4
// BWA) in one job for the periods start..end of one fiscal year: value kind
// 1 opening, 2 movement, 3 closing values; comparison with the previous
// year (nonzero) or the budget; optionally the account detail after each
// list, rows and accounts without values left out, and the difference of
// assets and liabilities after the balance sheet; amounts in the print
// currency. 1 when a list header was printed (also when the run was aborted
// afterwards: nothing is output then), else 0.
int BilanzListen(HWND mainWindow, PERIODE start, PERIODE end, int valueKind, int lists, int previousYear,
                 int accountDetail, int suppressZero, int roundingDifference, int printCurrency);
