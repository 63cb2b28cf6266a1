#pragma once
// The form in which a printed list names an account. The books store a
// kind letter and six digits ("S840000", "D000002", "K000001"); a
// bookkeeper reads the chart's number and the customer and supplier numbers
// of the German charts' person ranges: general-ledger accounts as the
// chart's number without the letter and the fill of the stored form, at
// least the four digits every shipped chart gives its accounts ("8400",
// "0027", a longer own account "84001"); customers as 10000 + their number
// and suppliers as 70000 + theirs ("10002", "70001"). Any other account (an
// employee, an address, the sundry account, a person number beyond its
// range) prints as stored, so that two accounts never print alike.
#include <string>
#include <string_view>

namespace ktutils {

std::string AccountDisplayNumber(std::string_view stored);

}  // namespace ktutils
