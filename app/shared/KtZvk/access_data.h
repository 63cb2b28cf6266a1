#pragma once
// The access data of an online-banking session: the dialog that asks the
// account holder for the PIN(s) and, for payment orders, the TAN(s). It only
// checks the form of what is typed; the caller keeps the answers in memory
// for the session and never writes them anywhere.
#include <string>

#include "win/types.h"

namespace ktzvk {

// pin1 and pin2 in and out (a text given is shown), tan1 and tan2 in and
// out (an empty TAN entry leaves the value), storedTans the TANs the caller
// still holds (1: TAN1 shown and fixed; 2: both held), orderFlag whether
// TANs are asked at all. Nonzero when confirmed; 0 when cancelled or the
// dialog could not open (the places then unchanged).
int GetZugangsdaten(HWND window, std::string* pin1, std::string* pin2, LONG* tan1, LONG* tan2, int storedTans,
                    int orderFlag);

}  // namespace ktzvk
