/*
 * Derives account fields from the free texts of a person line, without state or data access.
 * ResolveAddress finds the postal-code line and reads the others by their distance from it; the
 * remaining functions each map one or two texts to a short name, a tax key or a flag.
 */
#include "KtApi/quickbooks/person_rules.h"

#include <cctype>
#include <optional>

#include "KtApi/quickbooks/iif_reader.h"
#include "utils/strings.h"

namespace ktapi::quickbooks {

namespace {

bool isDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// The postal code at the start of the line, when the line is a postal-code
// line.
std::optional<std::size_t> postalCodeLength(const std::string& line)
{
    std::size_t digits = 0;
    while (digits < line.size() && isDigit(line[digits])) ++digits;
    // "80331 Ort" gives 5, while "0891234567" alone gives nothing.
    if (digits < 5 || digits == line.size()) return std::nullopt;
    return digits;
}

}  // namespace

ResolvedAddress ResolveAddress(const std::array<std::string, 5>& lines)
{
    ResolvedAddress out;
    // Searching from the bottom lets the last matching line win. A match on the first or second
    // line fills just code and city, and name1 stays empty.
    for (int z = 4; z >= 0; --z) {
        const std::string& line = lines[static_cast<std::size_t>(z)];
        const std::optional<std::size_t> code = postalCodeLength(line);
        if (!code) continue;
        out.postalCode = line.substr(0, *code);
        out.city = std::string(qvx::trim(line.substr(*code), " "));
        if (z >= 2) {
            out.name1 = lines[0];
            out.street = lines[static_cast<std::size_t>(z - 1)];
            if (z >= 3) out.name2 = lines[1];
        }
        return out;
    }
    return out;
}

std::string PersonShortName(const std::string& name, const std::string& city)
{
    // The 3 is the length of " - ": 20 and 18 characters just fit into 41.
    if (qvx::utf8Length(name) + qvx::utf8Length(city) + 3 <= kShortNameLength) return name + " - " + city;
    return ShortenText(name, kShortNameLength);
}

bool TaxKeyOfVatId(const std::string& vatId, LONG country, LONG* key)
{
    if (vatId.empty()) return false;
    std::string text = vatId;
    // "DE" is tested first and replaced by a digit, so "AT" can no longer match.
    if (text.find("DE") != std::string::npos) text = country == 49 ? "1" : "2";
    if (text.find("AT") != std::string::npos) text = country == 43 ? "1" : "2";
    if (country == 41) text = "0";
    *key = WholeNumber(text);
    return true;
}

LONG CurrencyFlag(const std::string& text, LONG fallback)
{
    if (text == "Y") return 1;
    if (text == "N") return 0;
    return fallback;
}

}  // namespace ktapi::quickbooks
