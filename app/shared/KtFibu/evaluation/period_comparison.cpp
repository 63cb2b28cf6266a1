// The period comparison: range values from the balances, the account
// filter and the print through the form "Periodenvergleich" (header block
// 1, account line 2, subtotal 3, last footer 4 with the total, page footer
// 5).
#include "KtFibu/evaluation/period_comparison.h"

#include <algorithm>

#include "KtFibu/evaluation/evaluation_common.h"
#include "KtFibu/module_instance.h"
#include "KtFibu/postings/balances.h"
#include "KtUtils/account_display.h"
#include "KtUtils/ledger_info.h"
#include "KtUtils/module_instance.h"
#include "KtUtils/services.h"
#include "db/db.h"
#include "forms/qvxform.h"
#include "ids/KtFibu.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "utils/strings.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace f = ids::KtFibu;
namespace k = ids::KtrWin;

namespace ktfibu {

namespace {

constexpr char kComparisonForm[] = "Periodenvergleich";
constexpr int kComparisonHeadRecord = 5052, kComparisonLineRecord = 5053;
enum { kHeadBlock = 1, kAccountBlock = 2, kSubtotalBlock = 3, kLastFootBlock = 4, kFootBlock = 5 };

// The fallback is the caller's choice: -1 for the form's currency, 0 for the ledger currency in
// RangeValue, and there the ledger currency itself for a year without one of its own.
LONG LedgerInfoOr(HWND mainWindow, LONG year, int item, LONG fallback)
{
    LONG value = 0;
    return FibuGetInfo(mainWindow, year, item, &value) ? value : fallback;
}

// First, second, difference and percent of a line; the two values and
// the percent may be empty. An account line's difference is second minus
// first; a sum line's (subtotal, total) is first minus second.
struct ComparisonLine {
    // Empty means that no balance record was found for any year of the range, which is not the
    // same as a balance of zero.
    std::optional<Currency> first, second;
    Currency difference;

    // An empty operand leaves the sum as it is, so a column stays empty until one account has a
    // value: empty, 100 and empty add up to 100. The difference is not added; asSum works it out
    // from the finished sums.
    void add(const ComparisonLine& o)
    {
        if (o.first) first = first.value_or(Currency()) + *o.first;
        if (o.second) second = second.value_or(Currency()) + *o.second;
    }
    // Works on a copy, so the running sums stay untouched. Sums of 300 and 250 give a difference
    // of 50, where an account line with the same values shows -50.
    ComparisonLine asSum() const
    {
        ComparisonLine sum = *this;
        sum.difference = first.value_or(Currency()) - second.value_or(Currency());
        return sum;
    }
};

// A missing value clears the field, while a value of zero is written as a number.
void SetOptional(tagWUXRECORD* record, WORD id, const std::optional<Currency>& value)
{
    if (value)
        SetFieldValue(record, id, &value->Cy());
    else
        ClearField(record, id);
}

// The title names the year of the range's first period, also when the range runs into later years.
// Any kind other than budget and Umsatz takes the Saldo title.
std::string ValueTitle(const ComparisonRange& range)
{
    const UINT id = range.kind == kVglBudget   ? f::sVglBudgetJahr
                    : range.kind == kVglUmsatz ? f::sVglUmsatzJahr
                                               : f::sVglSaldoJahr;
    qvx::StringPtr text(StringLoadf(nullptr, Instance(), id, FALSE, static_cast<int>(PeriodeGetJahr(range.from))));
    return text ? text.get() : "";
}

// One object serves one print. The form is opened only when the first account with a value turns
// up, and a single line record is refilled for account lines, subtotals and the total.
class PeriodComparisonPrint {
public:
    PeriodComparisonPrint(HWND mainWindow, const PeriodComparisonChoices& choices)
        : mainWindow_(mainWindow), choices_(choices)
    {
        accounts_.reset(dbCreateOpenRecord(mainWindow, nullptr, "*sSachKto", ktutils::kOpenRead));
        balances_.reset(dbCreateOpenRecord(mainWindow, nullptr, "*bSalden", ktutils::kOpenRead));
        head_.reset(CreateRecord(mainWindow, Instance(), kComparisonHeadRecord));
        line_.reset(CreateRecord(mainWindow, Instance(), kComparisonLineRecord));
        // The form is created only when all four records exist, so run needs to test nothing but
        // form_.
        if (accounts_ && balances_ && head_ && line_) form_ = FormInit(mainWindow, Text(f::sVglAuftrag).c_str());
    }

    // The destructor's body runs before the members are destroyed, so the form is released while
    // the records bound to it still exist.
    ~PeriodComparisonPrint()
    {
        if (form_) FormExit(form_);
    }

    // Whether the dialog may close: true once the header was printed.
    bool run()
    {
        if (!form_) return noData();
        const int p = choices_.subtotalPosition;
        char previous = '\0';
        bool cancelled = false;
        {
            // The inner block ends the life of the progress window before a message box or the
            // closing form calls follow.
            ProgressWindow progress(mainWindow_, Text(f::sVglAuftrag), dbGetRecordCount(accounts_.get()));
            MouseWait();
            long step = 0;
            // The test of failed_ ends the loop after a form that did not open. As printed_ is
            // still false then, the next account with a value would otherwise try to open it
            // again.
            for (BOOL more = dbGetFirst(accounts_.get(), k::SachKtoNummer); more && !failed_;
                 more = dbGetNext(accounts_.get(), k::SachKtoNummer)) {
                if (PassesSelection(accounts_.get(), choices_.selection)) {
                    const std::string number = qvx::TextField(accounts_.get(), k::SachKtoNummer);
                    ComparisonLine line;
                    line.first = RangeValue(mainWindow_, balances_.get(), number, choices_.first);
                    line.second = RangeValue(mainWindow_, balances_.get(), number, choices_.second);
                    // A missing side counts as zero here: an empty first value and a second of 80
                    // give a difference of 80.
                    line.difference = line.second.value_or(Currency()) - line.first.value_or(Currency());
                    // The position counts from 0 within the account number: with p = 1, account
                    // 1200 gives '2' and 1300 gives '3'. A number too short for the position gives
                    // the null character instead of a read past its end.
                    const char digit = p >= 1 && static_cast<std::size_t>(p) < number.size() ? number[p] : '\0';
                    // The subtotal has to come before the new account's line, as it closes the
                    // group before it. The line count prevents a subtotal for a group of which
                    // nothing was printed.
                    if (p >= 1 && previous && digit != previous && linesSinceSubtotal_) printSubtotal();
                    if (line.first || line.second) printAccount(number, line);
                    // Also set for accounts without values, which print no line of their own but
                    // can still close a group.
                    if (p >= 1) previous = digit;
                }
                if (!progress.step(++step)) {
                    cancelled = true;
                    break;
                }
            }
            MouseNormal();
        }
        // Checked before printed_, because a form that failed to open has printed nothing either
        // and would otherwise be reported as missing data.
        if (failed_) return false;
        if (!printed_) return noData();
        if (cancelled) return true;
        // The last group has no following account whose digit would close it.
        if (p >= 1 && linesSinceSubtotal_) printSubtotal();
        // The last footer is bound to the line record, so the total must be in the record before
        // the footer is printed.
        setLine(Text(f::sVglEndsumme), total_.asSum());
        FormPrintFooter(form_);
        FormClose(form_);
        FormPrint(form_);
        return true;
    }

private:
    bool noData()
    {
        DLLMsgBox(Instance(), ktutils::kInfoBox, mainWindow_, f::sVglKeineDaten);
        return false;
    }

    void printAccount(const std::string& number, const ComparisonLine& line)
    {
        // When the form cannot be opened, the function leaves before the sums and the line count
        // change.
        if (!printed_ && !start()) return;
        setLine(qvx::TextField(accounts_.get(), k::SachKtoBezeichnung), line);
        // Written after setLine, which clears the whole record and would wipe the account number.
        SetFieldValue(line_.get(), f::fbPerVglKonto, ktutils::AccountDisplayNumber(number).c_str());
        FormPrintBlock(form_, kAccountBlock);
        subtotal_.add(line);
        total_.add(line);
        ++linesSinceSubtotal_;
    }

    void printSubtotal()
    {
        setLine(Text(f::sVglZwischensumme), subtotal_.asSum());
        FormPrintBlock(form_, kSubtotalBlock);
        // Only the group's sums start again; total_ runs on to the end.
        subtotal_ = ComparisonLine{};
        linesSinceSubtotal_ = 0;
    }

    void setLine(const std::string& text, const ComparisonLine& line)
    {
        // Without clearing, a subtotal or total would still show the account number of the line
        // before it.
        ClearRecord(line_.get());
        SetFieldValue(line_.get(), f::fbPerVglBez, text.c_str());
        SetOptional(line_.get(), f::fbPerVglWert1, line.first);
        SetOptional(line_.get(), f::fbPerVglWert2, line.second);
        SetFieldValue(line_.get(), f::fbPerVglDiff, &line.difference.Cy());
        // The percent follows the sign of the line's difference: values of 200 and 250 give 25 on
        // an account line, but -25 on a sum line, whose difference is -50.
        SetOptional(line_.get(), f::fbPerVglDiffProz, DiffPercent(line.first, line.difference));
    }

    // Opens the form at the first line and prints the header.
    bool start()
    {
        if (!FormOpen(form_, kFormLibrary, kComparisonForm, kShowPrintDialog)) {
            failed_ = true;
            return false;
        }
        const ComparisonRange& a = choices_.first;
        const ComparisonRange& b = choices_.second;
        const UINT title = choices_.selection == kVglGuVKonten      ? f::sVglTitelGuV
                           : choices_.selection == kVglBilanzKonten ? f::sVglTitelBilanz
                                                                    : f::sVglTitelAlle;
        auto per = [](PERIODE x) { return static_cast<int>(PeriodeGetPeriode(x)); };
        auto year = [](PERIODE x) { return static_cast<int>(PeriodeGetJahr(x)); };
        // The order of the eight numbers must match the placeholders in all three title texts:
        // period and year of each end, the first range before the second.
        qvx::StringPtr text(StringLoadf(nullptr, Instance(), title, FALSE, per(a.from), year(a.from), per(a.to),
                                        year(a.to), per(b.from), year(b.from), per(b.to), year(b.to)));
        ClearRecord(head_.get());
        SetFieldValue(head_.get(), f::fbPerVglWertTxt1, ValueTitle(a).c_str());
        SetFieldValue(head_.get(), f::fbPerVglWertTxt2, ValueTitle(b).c_str());
        const LONG ledger = LedgerInfoOr(mainWindow_, 0, ktutils::kInfoLedgerCurrency, -1);
        FormSetSysFields(mainWindow_, form_, text ? text.get() : "", ledger, choices_.printCurrency, TRUE, -1);
        FormSetRecord(form_, SETFIRSTHEADER, kHeadBlock, head_.get());
        FormSetRecord(form_, SETHEADER, kHeadBlock, head_.get());
        // Footers, account lines and subtotals share one record, so what is printed is whatever
        // setLine stored last. The records are bound before the first header is printed.
        FormSetRecord(form_, SETFOOTER, kFootBlock, line_.get());
        FormSetRecord(form_, SETLASTFOOTER, kLastFootBlock, line_.get());
        FormSetRecord(form_, SETBLOCK, kAccountBlock, line_.get());
        FormSetRecord(form_, SETBLOCK, kSubtotalBlock, line_.get());
        FormPrintHeader(form_);
        // From here on printAccount no longer calls start, and run no longer reports missing data.
        printed_ = true;
        return true;
    }

    HWND mainWindow_;
    PeriodComparisonChoices choices_;
    qvx::RecordPtr accounts_, balances_, head_, line_;
    HFORM form_ = nullptr;
    bool printed_ = false, failed_ = false;
    int linesSinceSubtotal_ = 0;
    ComparisonLine subtotal_, total_;
};

}  // namespace

// Adds up the range year by year in the ledger currency. The result is empty only when no year of
// the range has a balance record for the account.
std::optional<Currency> RangeValue(HWND mainWindow, tagWUXRECORD* balances, const std::string& account,
                                   const ComparisonRange& range)
{
    const LONG firstYear = static_cast<LONG>(PeriodeGetJahr(range.from));
    const LONG lastYear = static_cast<LONG>(PeriodeGetJahr(range.to));
    const int ledger = static_cast<int>(LedgerInfoOr(mainWindow, 0, ktutils::kInfoLedgerCurrency, 0));
    std::optional<Currency> value;
    for (LONG year = firstYear; year <= lastYear; ++year) {
        SetFieldValue(balances, k::SaldenKonto, account.c_str());
        SetFieldValue(balances, k::SaldenJahr, &year);
        // A year without a record is skipped and does not turn an empty result into zero.
        if (!dbFind(balances, k::SaldenMainIndex)) continue;
        // Only the first and last year are cut to the range; the years between count in full. A
        // range from 11/2022 to 2/2024 takes 2022 from period 11 on, all of 2023, and periods 1
        // and 2 of 2024.
        const int from = year == firstYear ? static_cast<int>(PeriodeGetPeriode(range.from)) : 1;
        const int to = year == lastYear ? std::min(static_cast<int>(PeriodeGetPeriode(range.to)), kBalancePeriods)
                                        : kBalancePeriods;
        Currency sum;
        // Periods count from 1 and the slots of the balance fields from 0, so periods 3 to 5 read
        // slots 2, 3 and 4.
        for (int slot = from - 1; slot < to; ++slot) {
            if (range.kind == kVglBudget) {
                sum += BalanceElement(balances, k::SaldenBudget, slot);
                continue;
            }
            const Currency movement = BalanceElement(balances, k::SaldenSoll, slot) -
                                      BalanceElement(balances, k::SaldenHaben, slot);
            // Only the Saldo kind adds the slot's Vortrag. With Soll 500, Haben 200 and Vortrag
            // 50, a slot gives 350 for Saldo and 300 otherwise.
            sum += range.kind == kVglSaldo ? BalanceElement(balances, k::SaldenVortrag, slot) + movement : movement;
        }
        const int currency = static_cast<int>(LedgerInfoOr(mainWindow, year, ktutils::kInfoYearCurrency, ledger));
        // Each year is converted before it is added, since the years of a range can be kept in
        // different currencies. A year whose currency cannot be read counts as being in the ledger
        // currency.
        if (currency != ledger) sum.DoConvert(currency, ledger);
        value = value.value_or(Currency()) + sum;
    }
    return value;
}

// Accounts of kind W and T are turned away first, so they are missing even when all accounts are
// chosen.
bool PassesSelection(const tagWUXRECORD* account, int selection)
{
    const char kind = qvx::CharField(account, k::SachKtoKontenArt);
    if (kind == 'W' || kind == 'T') return false;
    if (selection == kVglAlleKonten) return true;
    const char letter = selection == kVglGuVKonten ? 'G' : 'B';
    // A match in either of the two codes is enough, and only the first letter counts. An account
    // with both codes empty appears only in the selection of all accounts.
    for (const WORD id : {k::SachKtoSysAuswertKz1, k::SachKtoSysAuswertKz2}) {
        const std::string code = EvaluationCode(account, id);
        if (!code.empty() && code[0] == letter) return true;
    }
    return false;
}

// An empty or zero base has no percentage, which also keeps the division from dividing by zero.
// Dividing by the absolute value lets the sign follow the difference: base -200 and difference 50
// give 25, not -25.
std::optional<Currency> DiffPercent(const std::optional<Currency>& base, const Currency& difference)
{
    if (!base || *base == Currency()) return std::nullopt;
    return difference * 100 / Abs(*base);
}

bool PrintPeriodComparison(HWND mainWindow, const PeriodComparisonChoices& choices)
{
    PeriodComparisonPrint print(mainWindow, choices);
    return print.run();
}

}  // namespace ktfibu
