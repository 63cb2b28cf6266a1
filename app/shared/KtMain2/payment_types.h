#pragma once
// The payment types a house bank can agree with its bank: the known type
// numbers, the bit set of agreed types kept in the house bank (bit type - 1)
// and the defaults of a new house bank by country. The list of the types a
// country offers belongs to the payments library (FillComboHB).
#include "win/types.h"

namespace ktmain2 {

// Countries whose house banks differ from the German ones.
inline constexpr LONG kCountrySwitzerland = 41;
inline constexpr LONG kCountryAustria = 43;

inline constexpr LONG kPaymentTypeBtx = 5;
inline constexpr LONG kPaymentTypeOnline = 6;

// The types a new house bank agrees in the country (41 Switzerland, 43
// Austria, any other the German set).
DWORD PresetZArten(LONG country);
// Sets (on) or clears the type's bit; 1.
LONG UpdateZArten(DWORD* types, LONG type, BOOL on);
// Whether the known type is agreed in the bit set.
bool HatZArt(DWORD types, LONG type);

// Whether agreeing the type next to the agreed ones is allowed: BTX and
// ONLINE exclude each other. 0 when allowed, else the id of the message.
UINT PaymentTypeConflict(DWORD agreed, LONG type);

}  // namespace ktmain2
