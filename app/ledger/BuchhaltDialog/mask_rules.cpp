/*
 * Holds the arithmetic and decisions of a posting mask as functions that work on their arguments
 * and keep no state. The tax mode steers the amounts: with 'E' a contra row's amount is net and
 * its tax comes on top, otherwise the amount is totalled as it stands. ComputeSums delivers the
 * sums that AmountsAllowOk judges. The remaining functions expand posting texts and decide whether
 * a changed date or period needs a message or a question.
 */
#include "BuchhaltDialog/mask_rules.h"

#include <cctype>
#include <cstdio>

namespace buchhalt {
namespace {

// The second argument counts ten-thousandths: 100 is 0.01 and 50 is 0.005.
const Currency kCent(0, 100);
const Currency kTolerance(0, 150);  // 0.015: below a cent and a half the rows balance
const Currency kHalfCent(0, 50);

Currency rounded(Currency value)
{
    value.Round(2, 0, 1);
    return value;
}

std::string number(int value, const char* format)
{
    char text[16];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

}  // namespace

MaskSums ComputeSums(char taxMode, bool mainSideDebit, const Currency& mainAmount, const Currency& mainTax,
                     const std::vector<ContraAmounts>& contra)
{
    MaskSums s;
    for (const ContraAmounts& row : contra) {
        s.contraTotal += row.amount;
        s.contraTax += row.tax;
    }
    if (taxMode == 'E') {
        // Rows of 100 and 50 with tax 19 and 9.50 total 178.50. From here on contraTotal includes
        // the tax, so it must not be added again for 'E'.
        s.contraTotal += s.contraTax;
        s.taxDifference = s.contraTax - mainTax;
    } else {
        s.taxDifference = s.contraTax;
    }
    s.debitSum = mainSideDebit ? mainAmount : s.contraTotal;
    s.creditSum = mainSideDebit ? s.contraTotal : mainAmount;
    return s;
}

Currency ProposeContraTax(char taxMode, const Currency& rate, const Currency& amount, const Currency& keyedTax,
                          int contraRows, const Currency& mainAmount, const Currency& mainTax)
{
    std::optional<Currency> proposal;
    // A single row that matches the main amount within a cent takes the main tax itself, so that
    // rounding cannot make the two differ. With 'E', main 119 and tax 19 give the base 100.
    if (contraRows == 1 && mainTax != Currency()) {
        const Currency base = taxMode == 'E' ? mainAmount - mainTax : mainAmount;
        if ((amount - base).Abs() <= kCent) proposal = mainTax;
    }
    if (!proposal) proposal = amount.GetPercent(rate, taxMode == 'E' ? 1 : 0);
    // Keyed tax stays while it is at most 0.015 off: for a proposal of 19.00, 19.01 is kept and
    // 19.02 is replaced.
    return (keyedTax - *proposal).Abs() > kTolerance ? rounded(*proposal) : keyedTax;
}

Remainder OpenRemainder(char taxMode, char taxKind, const Currency& rate, const Currency& remainder)
{
    if (taxMode == '-' || taxKind == '-' || rate <= Currency()) return {remainder, Currency()};
    const Currency contained = rounded(remainder.GetPercent(rate, 0));
    // A remainder of 119 at 19 % becomes 100 plus 19. The net comes by subtraction, so both parts
    // add up to the remainder exactly.
    if (taxMode == 'E') return {remainder - contained, contained};
    return {remainder, contained};
}

bool RowsBalance(char taxMode, const Currency& mainAmount, const std::vector<ContraAmounts>& contra,
                 Currency* difference)
{
    Currency d = mainAmount;
    for (const ContraAmounts& row : contra) {
        d -= row.amount;
        if (taxMode == 'E') d -= row.tax;
    }
    // Set also when the rows balance; a positive value means they fall short of the main amount.
    if (difference) *difference = d;
    return d.Abs() < kTolerance;
}

bool AmountsAllowOk(char taxMode, const Currency& mainAmount, const Currency& mainTax, const MaskSums& sums,
                    int contraRows)
{
    if (contraRows < 1 || mainAmount == Currency()) return false;
    // Compared exactly, without the tolerance of RowsBalance.
    if (mainAmount == sums.contraTotal) return true;
    // Main 119 without tax passes against a row of 100 with tax 19, as 119 + 0 = 100 + 19.
    return taxMode == 'I' && mainAmount + mainTax == sums.contraTotal + sums.contraTax;
}

bool TaxDifferenceIsLarge(const Currency& difference, int contraRows)
{
    // Allows half a cent for each contra row and for the main line: 0.01 with one row, 0.02 with
    // three.
    return difference.Abs() > kHalfCent * (contraRows + 1);
}

void DistributeTaxDifference(std::vector<ContraAmounts>& rows, const Currency& difference, bool adjustAmount)
{
    if (rows.empty()) return;
    // The row with the largest absolute tax takes the whole difference; on a tie the first one
    // does.
    std::size_t largest = 0;
    for (std::size_t i = 1; i < rows.size(); ++i)
        if (rows[i].tax.Abs() > rows[largest].tax.Abs()) largest = i;
    Currency cents = difference.Abs();
    cents.Round(2, 2, 1);  // whole cents, the fraction cut off
    // The sign returns after the cut, so -0.027 gives -0.02; less than a cent changes nothing.
    const Currency step = difference < Currency() ? -cents : cents;
    rows[largest].tax += step;
    // Keeps the row's amount plus tax: 100 and 19 with step 0.02 become 99.98 and 19.02.
    if (adjustAmount) rows[largest].amount -= step;
}

std::optional<long> StandardTextNumber(const std::string& text)
{
    // Nine digits fit a 32-bit long, so std::stol cannot overflow.
    if (text.empty() || text.size() > 9) return std::nullopt;
    for (char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
    const long n = std::stol(text);
    return n > 0 ? std::optional<long>(n) : std::nullopt;
}

std::string ExpandPostingText(const std::string& text, const TextMacros& v)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A percent sign at the very end has no code and is copied.
        if (text[i] != '%' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        const char code = text[i + 1];
        const tagKDATE& d = v.voucherDate;
        switch (code) {
        case 'T': out += number(d.day, "%d"); break;
        case 'M': out += number(d.month, "%d"); break;
        case 'J': out += number(d.year, "%d"); break;
        case 'D': out += number(d.day, "%02d") + "." + number(d.month, "%02d") + "." + number(d.year, "%04d"); break;
        case 'O': out += v.openItems; break;
        case 'B': out += v.voucherNumber; break;
        case 'P':
            out += number(static_cast<int>(PeriodeGetPeriode(v.period)), "%02d") + "/" +
                   number(static_cast<int>(PeriodeGetJahr(v.period)), "%04d");
            break;
        case '%': out += '%'; break;
        // An unknown code stays in the text with its percent sign. Inserted values are not scanned
        // for macros again.
        default: out += text.substr(i, 2); break;
        }
        ++i;
    }
    return out;
}

std::string OpenItemsLong(const std::vector<std::string>& numbers)
{
    std::string out;
    for (const std::string& n : numbers) out += (out.empty() ? "" : ", ") + n;
    return out;
}

std::string OpenItemsShort(const std::vector<std::string>& numbers, const std::string& noItems)
{
    if (numbers.empty()) return noItems;
    if (numbers.size() == 1) return numbers.front();
    // First and last follow the order of the list, which is not sorted here.
    return numbers.front() + "..." + numbers.back();
}

bool PeriodBefore(PERIODE a, PERIODE b)
{
    // The year decides before the period: 12/2023 lies before 01/2024.
    if (PeriodeGetJahr(a) != PeriodeGetJahr(b)) return PeriodeGetJahr(a) < PeriodeGetJahr(b);
    return PeriodeGetPeriode(a) < PeriodeGetPeriode(b);
}

PeriodQuestion DecidePeriodQuestion(const tagKDATE& date, PERIODE datePeriod, PERIODE maskPeriod, PERIODE first,
                                    PERIODE last, const tagKDATE& rememberedDate, PERIODE rememberedPeriod, bool ask)
{
    const bool sameDate = date.day == rememberedDate.day && date.month == rememberedDate.month &&
                          date.year == rememberedDate.year;
    // Neither date nor period differs from the remembered pair, so the user is not asked again.
    if (sameDate && maskPeriod == rememberedPeriod) return PeriodQuestion::None;
    const bool closed = PeriodBefore(datePeriod, first);
    const bool noYear = !closed && PeriodBefore(last, datePeriod);
    if (closed && !sameDate) return PeriodQuestion::ClosedMessage;
    if (noYear && !sameDate) return PeriodQuestion::NoYearMessage;
    // Without asking, the mask follows the date when its period is open and differs from the
    // mask's.
    if (!ask) return closed || noYear || maskPeriod == datePeriod ? PeriodQuestion::None : PeriodQuestion::Follow;
    if (maskPeriod != datePeriod && !closed && !sameDate) return PeriodQuestion::Ask;
    // Reached when the date is unchanged or the mask already has its period; a period other than
    // the remembered one still asks.
    return maskPeriod != rememberedPeriod ? PeriodQuestion::Ask : PeriodQuestion::None;
}

}  // namespace buchhalt
