#pragma once
// The revenue account of a revenue group and tax key: the collective
// revenue account of the tax key (tax table, kind 'U') with the group's
// digits written where the order-processing constants say
// (FKAbfErlKtoAufbau).
#include <string>

#include "win/types.h"

namespace ktfibu {
class CBuchungsAutomat;
}

namespace auftraglib {

// Where the group goes into an account number "S" and six digits: the
// character position (0 is the "S") and one or two digits.
struct RevenueDigits {
    int position = 4;
    bool twoDigits = false;
};
// The digits of a value of FKAbfErlKtoAufbau (1..9; other values: one
// digit at position 4).
RevenueDigits RevenueDigitsOf(LONG structure);

}  // namespace auftraglib

// The revenue account of the tax key and revenue group into *account, made
// by the posting handle's engine from the collective account valid at the
// posting's voucher date. A missing account is created as a copy of the
// collective account, named "*** Erlöse Steuersatz <key> Erlöscode
// <group>". 1 on success; 0 with the engine's error when the constants
// cannot be read, the tax key has no collective account or the account
// cannot be created.
LONG GetErloesKonto(HWND window, ktfibu::CBuchungsAutomat* handle, LONG key, LONG group, std::string* account);
