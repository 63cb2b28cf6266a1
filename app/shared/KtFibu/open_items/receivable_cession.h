#pragma once
// The assignment (cession) of a customer's open item: whether it is
// assigned, since when and to whom. The dialog only asks; the caller stores
// the values with the item. An assignment once made can neither be
// withdrawn nor re-dated here, only its assignee changed.
#include "utils/date.h"
#include "win/types.h"

// Size of the assignee text, terminator included.
inline constexpr std::size_t kZessionPartSize = 52;

// zediert, datum and partner (kZessionPartSize bytes) carry the current
// values in and the entered values out; a null pointer starts from the
// empty value and receives nothing. 1 after OK (outputs written), 0 after
// cancel or when the dialog cannot be opened (outputs untouched).
int OPZession(HWND window, tagKDATE rgDatum, int* zediert, tagKDATE* datum, char* partner);
