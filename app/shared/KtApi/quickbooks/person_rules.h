#pragma once
// The plain rules by which the QuickBooks importer turns the free address
// lines and the VAT identification of an IIF person line into the fields of
// a person account. No data is read or written here.
#include <array>
#include <string>

#include "win/types.h"

namespace ktapi::quickbooks {

// The widths of the person-account texts the rules fill.
inline constexpr std::size_t kShortNameLength = 41;

struct ResolvedAddress {
    std::string name1, name2, street, postalCode, city;
};

// Takes five free address lines apart. The postal-code line is the last
// line that begins with a postal code of at least five digits followed by
// another character (a line of digits only is a telephone or customer
// number, not an address); the city is what follows the code after blanks.
// The lines before it give first name, second name and street by its
// position (fifth line: first, second and fourth; fourth line: first,
// second and third; third line: first and second as name and street).
// Everything empty when no line qualifies or it is the first or second.
ResolvedAddress ResolveAddress(const std::array<std::string, 5>& lines);

// The short name of an account: "name - city" when it fits, otherwise the
// name shortened to the field.
std::string PersonShortName(const std::string& name, const std::string& city);

// The tax key a VAT identification gives in a company of the country: "DE"
// in it is a domestic identification (1) in Germany and a foreign one (2)
// elsewhere, "AT" the same for Austria; in Switzerland every identification
// gives 0; any other text the whole number at its start. False for an
// empty text (no key is set).
bool TaxKeyOfVatId(const std::string& vatId, LONG country, LONG* key);

// The currency flag of an IIF person line ("Y" 1, "N" 0); other texts give
// fallback.
LONG CurrencyFlag(const std::string& text, LONG fallback);

}  // namespace ktapi::quickbooks
