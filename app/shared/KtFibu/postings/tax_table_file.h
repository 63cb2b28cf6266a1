#pragma once
// The tax-table file of the earlier small ledger product: a 1024-byte header
// and records of 68 bytes, each a dated rate of tax key 1, 2 or 3 with its
// output-tax and input-tax account (digits as ASCII, the rate class as a
// little-endian 32-bit number). The reader trusts nothing in the file: a
// truncated record, a date or rate that is not made of digits, an invalid
// date, a rate above 100 % or an account of more than six digits makes the
// whole file unusable.
#include <string>
#include <string_view>
#include <vector>

#include "utils/currency.h"
#include "utils/date.h"
#include "win/types.h"

namespace ktfibu {

inline constexpr std::size_t kTaxFileHeaderSize = 1024;
inline constexpr std::size_t kTaxFileRecordSize = 68;

struct TaxFileRate {
    LONG key = 0;  // 1 standard, 2 reduced, 3 other rate
    tagKDATE validFrom{};
    Currency rate;
    std::string outputAccount;  // "S" and six digits
    std::string inputAccount;
};

struct TaxFileContents {
    enum class Status { Ok, Truncated, Invalid };
    Status status = Status::Ok;
    int badRecord = 0;               // 1-based record of a Truncated or Invalid file
    std::vector<TaxFileRate> rates;  // the records taken, in file order
};

TaxFileContents ReadTaxTableFile(std::string_view bytes);

// An account of the file as a general-ledger number: leading non-digits
// skipped, "S" before, "0" appended up to seven characters; empty when it
// holds more than six digits or other characters after them.
std::string TaxFileAccount(std::string_view text);

}  // namespace ktfibu
