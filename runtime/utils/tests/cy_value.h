// The currency value of a count of ten-thousandths, as the currency and the
// value tests write their amounts.
#pragma once

#include <cstdint>

#include "utils/currency.h"

inline tagCY cy(std::int64_t v) { return tagCY{v}; }
