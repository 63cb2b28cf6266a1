#pragma once
#include <cstdint>

#include "utils/currency.h"

namespace qvx {
// A conversion between two currencies at the current rates of the moment it
// is made, for a run that converts many amounts the same way: applied, it
// gives what Currency::DoConvert gives without a date, without looking the
// rates up again.
class CurrencyConversion {
public:
    CurrencyConversion(int from, int to);
    // False (the amount left) where the source had no rate or the amount
    // would overflow.
    bool apply(Currency& amount) const;

private:
    struct Rate {
        std::int64_t num = 1, den = 1;
    };
    bool found_ = false, viaFrom_ = false, viaTo_ = false;
    Rate from_, to_;
};
}  // namespace qvx
