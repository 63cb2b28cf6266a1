#pragma once
// The payment proposal list ($DlgDaten): one line per open item that is due
// in the chosen window, or that can still be paid with cash discount, with
// the proposed payment amount, the discount, the currency and the payment
// class. MakeListEx only adds lines for items the list does not hold yet,
// so lines the user edited stay as they are.
#include <string>

#include "utils/currency.h"
#include "utils/date.h"
#include "win/types.h"

namespace ktzvk {

struct VorschlagsEinstellungen {
    bool zahlen = true;          // pay suppliers; false: collect from customers
    bool probe = false;          // count what would be added, store nothing
    bool skontoTermine = true;   // propose items by their discount dates
    bool immerSkonto = false;    // deduct the first discount rate always
    tagKDATE periodenEnde{};     // last day of the payment period
    tagKDATE stichtag{};         // key date of the discount dates
    bool waehrung0 = true;       // items in currency 0
    bool waehrung1 = true;       // items in currency 1
    Currency scheckVon, scheckBis;  // payment amounts that become cheques
    std::string vonKonto, bisKonto;  // account range; empty: the whole kind
};

// Builds or extends the list; *added gets the number of lines added (in
// probe mode the number that would be). 1, or 0 when the list or the open
// items cannot be read (the list then as it was).
int MakeListEx(HWND mainWindow, const VorschlagsEinstellungen& settings, int* added);
// MakeListEx with the defaults: discount dates considered, period end and
// key date in 14 days, both currencies, no cheques, every account.
int GetZVorschlagAutoDefault(HWND mainWindow, bool pay, int* added, bool probe);
// The statement that reads the payment (pay flag 1) or debit (0) lines of
// the list with a class, by account, or counts them; the pay flag is its
// one parameter.
const char* GetSQLFilter4DlgDaten(bool count);

// With automatic proposals switched on in the payment constants: renews the
// to-do entries of due payments (998) and due debits (999) unless an entry
// is switched off or not due before tomorrow, and when one was made, opens
// the payments application on its list. 1, or 0 when the to-do list cannot
// be opened (told to the user).
LONG AutoMakeToDoList(HWND mainWindow);

}  // namespace ktzvk
