#pragma once
// The arithmetic of the standard posting mask on plain values: the sums
// below the rows, the tax proposal of a contra row, the open remainder
// proposed for a new contra row, whether the rows balance, the spreading of
// a tax difference, the posting text's macros and the question whether the
// posting period should follow the voucher date. Nothing here reads the
// database or shows anything; the mask (standard_mask.h) reads its grids,
// calls these rules and shows their answers.
//
// Amounts are exact Currency values. The tax mode is 'E' (amounts are net,
// the tax is added), 'I' (amounts are gross and hold the tax) or '-'.
#include <optional>
#include <string>
#include <vector>

#include "utils/currency.h"
#include "utils/date.h"

namespace buchhalt {

// One contra row as the rules see it: its amount on its side and its tax.
struct ContraAmounts {
    Currency amount;
    Currency tax;
};

struct MaskSums {
    Currency contraTotal;  // in mode 'E' with the contra tax added
    Currency contraTax;    // sum of the contra rows' tax
    Currency debitSum;     // shown in the sum row
    Currency creditSum;
    Currency taxDifference;  // mode 'E': contra tax - main tax; else the contra tax
};

MaskSums ComputeSums(char taxMode, bool mainSideDebit, const Currency& mainAmount, const Currency& mainTax,
                     const std::vector<ContraAmounts>& contra);

// The tax a contra row should carry. With one contra row whose amount
// equals the main amount (in mode 'E' the main amount less the main tax)
// within 0.01 and a main tax, the main tax; otherwise the rate's share of
// the amount (mode 'E': rate per cent of the net amount; else the tax
// contained in the gross amount). The keyed tax stays when it lies within
// 0.015 of the proposal; else the proposal rounded to cents replaces it.
Currency ProposeContraTax(char taxMode, const Currency& rate, const Currency& amount, const Currency& keyedTax,
                          int contraRows, const Currency& mainAmount, const Currency& mainTax);

// Amount and tax proposed for a new contra row from the open remainder.
struct Remainder {
    Currency amount;
    Currency tax;
};
Remainder OpenRemainder(char taxMode, char taxKind, const Currency& rate, const Currency& remainder);

// Whether the rows balance: main amount - contra amounts (mode 'E' less the
// contra tax) below 0.015 in size; the difference into *difference.
bool RowsBalance(char taxMode, const Currency& mainAmount, const std::vector<ContraAmounts>& contra,
                 Currency* difference);

// Whether the amounts allow "Ok" (the row checks and the text aside): at
// least one contra row, a main amount, and main = contra total, in mode 'I'
// also main + main tax = contra total + contra tax.
bool AmountsAllowOk(char taxMode, const Currency& mainAmount, const Currency& mainTax, const MaskSums& sums,
                    int contraRows);

// A tax difference of the posting step is large when it exceeds half a
// cent per row (the contra rows and the main row).
bool TaxDifferenceIsLarge(const Currency& difference, int contraRows);

// Spreads the whole cents of the difference onto the row with the largest
// tax in size: its tax moves by the difference's cents and, with
// adjustAmount, its amount by the opposite. Nothing without rows.
void DistributeTaxDifference(std::vector<ContraAmounts>& rows, const Currency& difference, bool adjustAmount);

// The standard-text number a typed text stands for: a text of digits only
// with a value above 0 ("12", "012"); nullopt for any other text.
std::optional<long> StandardTextNumber(const std::string& text);

// The values of the posting text's macros: %T day, %M month, %J year and %D
// date of the voucher, %O the open-item numbers, %B the voucher number, %P
// the posting period; %% is a percent sign. Other letters stay as written.
struct TextMacros {
    tagKDATE voucherDate{};
    std::string openItems;
    std::string voucherNumber;
    PERIODE period = 0;
};
std::string ExpandPostingText(const std::string& text, const TextMacros& values);

// The open-item numbers of a posting for the %O macro: all joined by ", ",
// and the short form (the first, "..." and the last when there are more
// than one; noItems when there is none).
std::string OpenItemsLong(const std::vector<std::string>& numbers);
std::string OpenItemsShort(const std::vector<std::string>& numbers, const std::string& noItems);
// Longest expanded posting text kept whole; a longer one is expanded again
// with the short open-item text.
inline constexpr std::size_t kLongestPostingText = 254;

// What follows when the voucher date was left. P the mask's period, DP the
// date's period, F and L the first and last bookable period, RD/RP the date
// and period remembered from the last decision (or the user's own choice of
// the period). With ask (the user's option "Warnung, wenn Belegdatum
// außerhalb der aktuellen Buchungsperiode") the mask asks whether P should
// follow the date; without it P follows the date. A date outside F..L is
// named once and P stays.
enum class PeriodQuestion {
    None,           // nothing to do
    ClosedMessage,  // the date lies in a closed period: say so once
    NoYearMessage,  // the date lies after the last fiscal year: say so once
    Ask,            // ask whether the period should follow the date
    Follow,         // the period follows the date
};
PeriodQuestion DecidePeriodQuestion(const tagKDATE& date, PERIODE datePeriod, PERIODE maskPeriod, PERIODE first,
                                    PERIODE last, const tagKDATE& rememberedDate, PERIODE rememberedPeriod, bool ask);
// The remembered period of a mask whose period and date were never agreed
// (its first date lies in another period): the first decision settles it.
inline constexpr PERIODE kNoPeriodAgreed = MakePeriode(1, 1950);
// Periods compared as year, then period.
bool PeriodBefore(PERIODE a, PERIODE b);

}  // namespace buchhalt
