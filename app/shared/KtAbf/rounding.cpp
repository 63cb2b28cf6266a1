/*
 * Rounds money amounts and tax amounts by settings taken from the order-processing constants. The
 * two exported functions read the settings anew on each call, round a Currency copy and write it
 * back only after a successful read, so a failed read leaves the caller's amount alone. The
 * rounding choice is an index into two parallel tables, the steps and the spreading limits, which
 * must keep the same order and length.
 */
#include "KtAbf/rounding.h"

#include "KtUtils/context.h"
#include "ids/KtrWin.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;

namespace ktabf {
namespace {

struct RoundStep {
    int decimals;
    int multiple;
};

// The rounding step of each amount choice. Choice 4 ("0,25") is a quarter
// of a unit: 25 hundredths.
constexpr RoundStep kSumSteps[] = {{2, 1}, {2, 2}, {2, 5}, {1, 1}, {2, 25}, {1, 5}, {0, 1}, {0, 2}, {0, 5}};

// Keeps the index inside the nine entries of kSumSteps and kLimits: a stored choice of 9 or -1
// falls back to 0, the cent.
LONG validChoice(LONG choice) { return choice >= 1 && choice <= 8 ? choice : 0; }

Currency currencyField(const tagWUXRECORD* record, WORD field)
{
    tagCY value;
    GetFieldValue(record, field, &value);
    return Currency(value);
}

}  // namespace

bool ReadOrderRounding(HWND mainWindow, OrderRounding* rules)
{
    tagWUXRECORD* constants = nullptr;
    // Nothing is written to rules before this check, so after a failure the struct still holds its
    // defaults.
    if (!KtGetFKAbf(mainWindow, &constants, FALSE) || !constants) return false;
    rules->tierLimit1 = currencyField(constants, k::FKAbfRundenBis1);
    rules->tierStep1 = currencyField(constants, k::FKAbfRundung1);
    rules->tierLimit2 = currencyField(constants, k::FKAbfRundenBis2);
    rules->tierStep2 = currencyField(constants, k::FKAbfRundung2);
    rules->tierStep3 = currencyField(constants, k::FKAbfRundung3);
    LONG choice = 0;
    GetFieldValue(constants, k::FKABFRundungSumme, &choice);
    rules->sumChoice = choice;
    rules->country = KtGetLand(mainWindow);
    return true;
}

void RoundAmount(const OrderRounding& rules, Currency& amount, bool unitPrice)
{
    if (unitPrice) {
        // The comparison is signed: with limits of zero or more, a negative unit price takes the
        // first tier whatever its size.
        const Currency& step = amount <= rules.tierLimit1   ? rules.tierStep1
                               : amount <= rules.tierLimit2 ? rules.tierStep2
                                                            : rules.tierStep3;
        if (amount != Currency() && step != Currency()) {
            // Counts the steps, rounds the count to a whole number and multiplies back: 12.37 by a
            // step of 0.05 is 247.4 steps, so 247, giving 12.35. The zero test above also keeps
            // the division from dividing by zero.
            Currency units = amount / step;
            units.Round(0, 0, 1);
            amount = units * step;
        }
    }
    // This runs after the tier rounding too, so a coarser choice overrides a finer tier step.
    const RoundStep s = kSumSteps[validChoice(rules.sumChoice)];
    amount.Round(s.decimals, 0, s.multiple);
}

void RoundTax(const OrderRounding& rules, Currency& tax)
{
    switch (rules.country) {
    case 41:
        // With choice 2, a tax of 7.68 becomes 7.70; with choice 0 or 1 it stays 7.68.
        tax.Round(2, 0, rules.sumChoice >= 2 ? 5 : 1);
        break;
    case 43:
        if (rules.sumChoice >= 3)
            tax.Round(1, 0, 1);
        else
            tax.Round(2, 0, 1);
        break;
    case 49: tax.Round(2, 0, 1); break;
    default: break;
    }
}

Currency SpreadingLimit(LONG sumChoice)
{
    // Ten-thousandths; the "2,00" step stops one short of its pattern.
    constexpr int kLimits[] = {149, 299, 749, 1499, 2999, 7499, 14999, 29998, 74999};
    // Choice 0 gives 0.0149, so an amount of 0.01 lies below the limit and 0.02 above it.
    return Currency(0, kLimits[validChoice(sumChoice)]);
}

}  // namespace ktabf

LONG ABFRoundSumme(HWND mainWindow, tagCY* amount, BOOL unitPrice)
{
    ktabf::OrderRounding rules;
    if (!amount || !ktabf::ReadOrderRounding(mainWindow, &rules)) return 1;
    Currency value(*amount);
    ktabf::RoundAmount(rules, value, unitPrice != 0);
    *amount = value.Cy();
    return 1;
}

LONG ABFRoundSteuer(HWND mainWindow, tagCY* tax)
{
    ktabf::OrderRounding rules;
    if (!tax || !ktabf::ReadOrderRounding(mainWindow, &rules)) return 0;
    Currency value(*tax);
    ktabf::RoundTax(rules, value);
    *tax = value.Cy();
    return 1;
}
