/*
 * Computes new article prices from old ones and prepares rule formulas, working on plain values.
 * Changes by amount or per cent, rounding steps and threshold prices are independent entry points.
 * The extended threshold price first picks a table row by limit, then rounds by that row; it
 * relies on the ascending limits that the table check enforces. Most failures come back as an
 * empty result or false, so the caller can keep its old value.
 */
#include "KtAbf/quick_change_rules.h"

#include <cctype>

namespace ktabf {

std::optional<Currency> ChangedAmount(ChangeKind kind, const Currency& old, const Currency& amount)
{
    // Works on a copy, so a failed addition or rounding never reaches the old amount.
    Currency value = old;
    switch (kind) {
    case ChangeKind::Add:
        if (!CurrAdd(value.CyPtr(), amount.Cy())) return std::nullopt;
        return value;
    case ChangeKind::Percent:
        if (!CurrAddPercent(value.CyPtr(), amount.Cy(), 1) || !value.Round(2, 0, 1)) return std::nullopt;
        return value;
    case ChangeKind::Set: return amount;
    default: return std::nullopt;
    }
}

bool RoundByChoice(Currency& value, LONG choice)
{
    struct Step {
        int decimals, multiple;
    };
    // The choice is the index, so the order of the rows must stay. The multiple counts units of
    // the last kept decimal: {2, 5} rounds to 0.05, {1, 5} to 0.50, and {-1, 1} to tens.
    constexpr Step kSteps[] = {{2, 1}, {2, 5}, {1, 1}, {1, 5}, {0, 1}, {-1, 1}, {-2, 1}};
    if (choice < 0 || choice >= LONG(std::size(kSteps))) return false;
    return value.Round(kSteps[choice].decimals, 0, kSteps[choice].multiple);
}

Currency StandardThreshold(const Currency& price)
{
    Currency p = price;
    p.Round(0, 0, 1);
    // The second argument counts ten-thousandths, so 200 is 0.02.
    return p - Currency(0, 200);
}

// With limits 5, 10 and then 0, a price of 7 takes row 1, and so does 12, because the last row
// before the empty limit also serves everything above it.
std::optional<int> ThresholdRuleFor(const ThresholdRules& rules, const Currency& price)
{
    int last = -1;
    for (int k = 0; k < int(rules.size()); ++k) {
        if (rules[k].upTo == Currency()) break;
        last = k;
        if (price <= rules[k].upTo) return k;
    }
    if (last < 0) return std::nullopt;
    return last;
}

namespace {

// The amount of a text with the decimal comma; 0 for an empty text.
Currency amountOf(const std::string& text)
{
    tagCY value{};
    atocurr(text.c_str(), &value, 1);
    return Currency(value);
}

}  // namespace

std::optional<Currency> ExtendedThreshold(const ThresholdRules& rules, const Currency& price)
{
    const std::optional<int> k = ThresholdRuleFor(rules, price);
    if (!k) return std::nullopt;
    const ThresholdRule& rule = rules[*k];
    // The step is the divisor below, so a zero must leave here.
    if (rule.roundTo == Currency()) return std::nullopt;
    // The significant part of "Aufrunden ab": its digits from the first
    // nonzero one (0,03 -> "3"); the same number of the price's last
    // characters decides whether the price is rounded up.
    const std::string from = rule.roundFrom.ToStr(2, 0);
    const std::size_t first = from.find_first_of("123456789");
    const std::string significant = first == std::string::npos ? "" : from.substr(first);
    const std::string priceText = price.ToStr(2, 0);
    // The price text can be shorter than the digits compared; without the minimum the start
    // position would wrap below zero.
    const std::size_t n = std::min(significant.size(), priceText.size());
    // For 4,73 with 0,03 | 0,10 | 0,02 the tail is 3. The price divided by the step, 47.3, becomes
    // 47 and then 4.70; since 3 reaches 3, one step is added, and 4.80 less 0.02 gives 4.78.
    const Currency tail = amountOf(priceText.substr(priceText.size() - n));
    Currency p = price / rule.roundTo;
    p.Round(0, 2, 1);
    p = p * rule.roundTo;
    if (tail >= amountOf(significant)) p += rule.roundTo;
    return p - rule.deduction;
}

// Limits must rise strictly from above 0: 5 followed by 5 reports row 1, counted from 0. An empty
// limit ends the table even if later rows are filled, so 5, 0, 20 keeps only the first row.
std::optional<ThresholdTableError> CheckThresholdRules(ThresholdRules& rules)
{
    Currency previous;
    bool ended = false;
    for (int k = 0; k < int(rules.size()); ++k) {
        if (ended || rules[k].upTo == Currency()) {
            rules[k] = ThresholdRule{};
            ended = true;
            continue;
        }
        if (previous >= rules[k].upTo) return ThresholdTableError{k, false};
        previous = rules[k].upTo;
        if (rules[k].roundTo == Currency()) return ThresholdTableError{k, true};
    }
    return std::nullopt;
}

std::optional<std::string> SubstituteOperands(const std::string& formula,
                                              const std::function<std::optional<Currency>(int)>& valueOf)
{
    std::string text;
    for (std::size_t i = 0; i < formula.size(); ++i) {
        if (formula[i] != '#') {
            text += formula[i];
            continue;
        }
        // The length is tested first, so the two characters after the sign exist before they are
        // read; a formula ending in "#1" is refused.
        if (i + 2 >= formula.size() || (formula[i + 1] != '0' && formula[i + 1] != '1') ||
            !std::isdigit(static_cast<unsigned char>(formula[i + 2])))
            return std::nullopt;
        const int number = (formula[i + 1] - '0') * 10 + (formula[i + 2] - '0');
        // The digit test still admits 00 and 13 to 19; they are refused here without asking
        // valueOf.
        const std::optional<Currency> value = number >= 1 && number <= 12 ? valueOf(number) : std::nullopt;
        if (!value) return std::nullopt;
        // A negative operand in brackets, so that "5-#01" stays a difference.
        const std::string written = value->ToStr(4, 0);
        text += *value < Currency() ? "(" + written + ")" : written;
        i += 2;
    }
    return text;
}

}  // namespace ktabf
