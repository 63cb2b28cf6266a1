// German number words of cheque amounts.
#include "KtZvk/amount_words.h"

namespace ktzvk {

namespace {

// Runs to 19 so that the irregular words from eleven on need no rule. Entry 0 is empty, so a round
// hundred adds nothing after "hundert".
constexpr const char* kEiner[] = {"",       "ein",      "zwei",     "drei",     "vier",
                                  "fünf",   "sechs",    "sieben",   "acht",     "neun",
                                  "zehn",   "elf",      "zwölf",    "dreizehn", "vierzehn",
                                  "fünfzehn", "sechzehn", "siebzehn", "achtzehn", "neunzehn"};
constexpr const char* kZehner[] = {"", "", "zwanzig", "dreißig", "vierzig", "fünfzig", "sechzig", "siebzig", "achtzig",
                                   "neunzig"};
constexpr const char* kZiffern[] = {"Null ", "Eins ", "Zwei ", "Drei ", "Vier ",
                                    "Fünf ", "Sechs ", "Sieben ", "Acht ", "Neun "};

// A group of up to three digits.
std::string gruppe(long long value)
{
    // The value must be below 1000. For 234 this gives "zweihundert", then "vier" and "und", then
    // "dreißig": the unit comes before the ten.
    std::string words;
    if (value >= 100) words += std::string(kEiner[value / 100]) + "hundert";
    const long long rest = value % 100;
    if (rest >= 20)
        words += (rest % 10 ? std::string(kEiner[rest % 10]) + "und" : "") + kZehner[rest / 10];
    else
        words += kEiner[rest];
    return words;
}

bool endsInEin(const std::string& words) { return words.size() >= 3 && words.compare(words.size() - 3, 3, "ein") == 0; }

}  // namespace

std::string BetragInWorten(const Currency& amount, bool longForm)
{
    // Value() is divided by 10000 to get whole units, so 12345678 becomes 1234.
    const long long units = (amount.Value() < 0 ? -amount.Value() : amount.Value()) / 10000;
    const std::string digits = std::to_string(units);
    if (!longForm) {
        std::string words;
        for (char c : digits) words += kZiffern[c - '0'];
        return words;
    }
    // Needed because gruppe(0) is empty.
    if (units < 1) return "null";
    std::string words;
    if (const long long millions = units / 1000000; millions > 0) {
        const std::string group = gruppe(millions % 1000) ;
        const std::string lead = millions >= 1000 ? gruppe(millions / 1000) + "tausend" : "";
        // 1 gives "einemillion", 2 "zweimillionen" and 101 "einhunderteinemillion".
        words += lead + group + (endsInEin(lead + group) ? "emillion" : "millionen");
    }
    // For 1234567 the division gives 1234 and the remainder 234, which leaves the millions out.
    if (const long long thousands = units / 1000 % 1000; thousands > 0) words += gruppe(thousands) + "tausend";
    words += gruppe(units % 1000);
    // Looks at the very end only: 101 becomes "einhunderteins", while 1000 ends in "tausend" and
    // stays.
    if (endsInEin(words)) words += "s";
    return words;
}

}  // namespace ktzvk
