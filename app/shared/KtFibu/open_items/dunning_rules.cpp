/*
 * Decides which items are dunned and computes the level, fee and texts that go on a letter and its
 * payment form. The functions keep no state between calls and return their results by value. Dates
 * are compared and shifted as Julian day numbers, where 0 stands for no date.
 */
#include "KtFibu/open_items/dunning_rules.h"

#include <algorithm>

#include "win/text.h"

namespace ktfibu::dunning {

namespace {

constexpr std::size_t kPurposeLength = 108;
// Two printed lines of 54 make up the 108 above; change both together.
constexpr std::size_t kPurposeLine = 54;

}  // namespace

bool IsDue(const DueFacts& item, const tagKDATE& lastDunning, const tagKDATE& printDate, const tagKDATE& keyDate)
{
    if (item.rest < Currency()) return true;
    if (item.rest == Currency()) return false;
    if (DateToJulian(&lastDunning) != 0) {
        // Dunned on day 1000 with a period of 14, an item is held back until day 1014.
        const DWORD allowed = DateToJulian(&lastDunning) + static_cast<DWORD>(std::max<LONG>(item.periodDays, 0));
        if (DateToJulian(&printDate) < allowed) return false;
    }
    if (!item.hasPosting) return false;
    const tagKDATE reached = AddDays(item.due, item.periodDays);
    return DateToJulian(&reached) <= DateToJulian(&keyDate);
}

// With a highest level of 3, 2 becomes 3 and 3 stays; a level already above it is not lowered.
LONG RaisedLevel(LONG level, LONG highest) { return level < highest ? level + 1 : level; }

std::string DateText(const tagKDATE& date)
{
    char text[16] = "";
    DateToStr(&date, text);
    return text;
}

tagKDATE AddDays(const tagKDATE& date, LONG days)
{
    const DWORD julian = DateToJulian(&date);
    tagKDATE result{};
    if (julian == 0) return result;
    if (!JulianToDate(&result, static_cast<DWORD>(static_cast<LONG>(julian) + days))) return tagKDATE{};
    return result;
}

// With only P set to 10001, "a$Pb$Qc$" gives "a10001bc": unknown letters and a trailing $ vanish.
// Inserted values are not expanded again.
std::string ExpandPlaceholders(const std::string& text, const std::map<char, std::string>& values)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '$') {
            out += text[i];
            continue;
        }
        if (i + 1 >= text.size()) break;
        const auto value = values.find(text[++i]);
        if (value != values.end()) out += value->second;
    }
    return out;
}

Currency LetterFee(const Currency& levelFee, bool percent, const Currency& total, int ledgerCurrency,
                   int accountCurrency)
{
    Currency fee;
    if (percent) {
        // Needs no conversion, as the total is already in the account currency; a flat fee is in
        // ledger currency.
        fee = total.GetPercent(levelFee, 1);
    } else {
        fee = levelFee;
        fee.Convert(ledgerCurrency, accountCurrency);
    }
    fee.Round(2, 0);
    return fee;
}

Purpose PaymentPurpose(const std::string& head, const std::vector<std::string>& lines)
{
    std::string text = head;
    for (const std::string& line : lines) {
        // The 1 is the joining space: 60 plus 46 fits at 107, 60 plus 47 does not. Later lines are
        // dropped too.
        if (text.size() + line.size() + 1 >= kPurposeLength) {
            // The dots must stay inside the two printed lines.
            text = std::string(qvx::utf8Cut(text, kPurposeLength - 3)) + "...";
            break;
        }
        text += ' ';
        text += line;
    }
    Purpose p;
    p.line1 = text.substr(0, kPurposeLine);
    if (text.size() > kPurposeLine) p.line2 = text.substr(kPurposeLine, kPurposeLine);
    return p;
}

AmountText SplitAmount(const Currency& amount, char decimalSeparator)
{
    AmountText a;
    a.whole = amount.ToStr(2, 0);
    // Searches from the end; without a separator, units takes the whole text and cents stays
    // empty.
    const std::size_t at = a.whole.rfind(decimalSeparator);
    a.units = a.whole.substr(0, at);
    if (at != std::string::npos) a.cents = a.whole.substr(at + 1);
    return a;
}

}  // namespace ktfibu::dunning
