#pragma once
// The payments this workspace executed from a house bank, as the statement
// reconciliation offers them for taking over: each run's collective payment
// and its single payments. Taking one over marks it in the executed-payment
// tables, so that it is not taken twice; the marks go when a reconciliation
// is left unposted, and become "posted" with the posting.
#include <string>
#include <vector>

#include "utils/currency.h"
#include "utils/date.h"
#include "win/types.h"

namespace zahlung {

struct AbglZeile;

struct Ausgefuehrt {
    bool sammler = false;  // the run's collective payment, else a single payment
    LONG lauf = 0;         // BZZITranNr / BSZITranNr
    LONG index = 0;        // BZZOPIndex of a single payment
    LONG hausbank = 0;
    tagKDATE datum{};
    std::string titel;  // the run's payment type
    std::string konto;  // the person account of a single payment
    std::string zweck;
    Currency betrag;  // signed as recorded
    int waehrung = 0;
    bool uebernommen = false;  // taken over or posted
    bool teilweise = false;    // a collective some of whose payments were taken over
    std::string text;          // the entry as the list shows it
};

// The house bank's runs with their single payments, by run; with nurOffene
// the posted ones are left out.
std::vector<Ausgefuehrt> AusgefuehrteZahlungen(HWND window, LONG houseBank, bool nurOffene);
// Takes the entry over into the line (account, amount, currency, indexes,
// purpose) and marks it; false (told the user) when it was taken over
// before or, for a collective, any of its payments was.
bool Uebernehmen(HWND window, const Ausgefuehrt& entry, AbglZeile* line);
// Forgets the marks of entries taken over and not posted.
void UebernahmenVergessen(HWND window);

}  // namespace zahlung
