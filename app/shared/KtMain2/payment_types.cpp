/*
 * Holds agreed payment types as a DWORD bit set, type n in bit n - 1, and derives a new house
 * bank's starting set, changes single bits and tests them.
 */
#include "KtMain2/payment_types.h"

#include <algorithm>
#include <array>

#include "KtMain2/module_instance.h"
#include "ids/KtMain2.h"

namespace m = ids::KtMain2;

namespace ktmain2 {
namespace {

constexpr std::array<LONG, 19> kKnown = {1, 2, 3, 4, 5, 6, 9, 10, 11, 12, 13, 17, 18, 19, 20, 21, 22, 23, 25};

bool known(LONG type) { return std::find(kKnown.begin(), kKnown.end(), type) != kKnown.end(); }

DWORD bit(LONG type) { return DWORD(1) << (type - 1); }

}  // namespace

DWORD PresetZArten(LONG country)
{
    if (country == kCountrySwitzerland) return bit(22);
    if (country == kCountryAustria) return bit(9) | bit(10) | bit(11) | bit(13);
    return bit(1) | bit(2) | bit(3);
}

LONG UpdateZArten(DWORD* types, LONG type, BOOL on)
{
    // A shift outside 0 to 31 is undefined, so such types leave the set untouched; the result is 1
    // either way.
    if (!types || type < 1 || type > 32) return 1;
    *types = on ? (*types | bit(type)) : (*types & ~bit(type));
    return 1;
}

// The list test comes first and keeps the shift in range for whatever type is passed.
bool HatZArt(DWORD types, LONG type) { return known(type) && (types & bit(type)) != 0; }

UINT PaymentTypeConflict(DWORD agreed, LONG type)
{
    if (type == kPaymentTypeOnline && HatZArt(agreed, kPaymentTypeBtx)) return m::sHBBtxMitOnline;
    if (type == kPaymentTypeBtx && HatZArt(agreed, kPaymentTypeOnline)) return m::sHBOnlineMitBtx;
    return 0;
}

}  // namespace ktmain2
