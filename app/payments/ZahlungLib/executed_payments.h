#pragma once
// The payments this workspace executed from a house bank, as the statement
// reconciliation offers them for taking over: each run's collective payment
// and its single payments. Taking one over marks it in the executed-payment
// tables, so that it is not taken twice; the marks go when a reconciliation
// is left unposted, and become "posted" with the posting. A run can be
// deleted from the tables as a whole, never a single payment of it.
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
    LONG zart = 0;      // BZZZArt: 1 a debit run, 2 any other
    std::string konto;  // the person account of a single payment
    std::string zweck;
    Currency betrag;  // signed as recorded
    int waehrung = 0;
    bool uebernommen = false;  // taken over or posted
    bool teilweise = false;    // a collective some of whose payments were taken over
    std::string text;          // the entry as the list shows it
    // Below a single payment: its purpose, the open items it paid and the
    // recipient's bank and account ("VZ: ", "OP: ", "Bank: ", "Konto: ").
    std::vector<std::string> details;
};

// The house bank's runs, each collective payment followed by its single
// payments (a payment whose collective is not recorded stands alone); with
// nurOffene the posted payments, and the runs posted as a whole, are left
// out. A collective's amount has the sign of its first payment.
std::vector<Ausgefuehrt> AusgefuehrteZahlungen(HWND window, LONG houseBank, bool nurOffene);
// Whether the entry's date lies in the range; an entry without date does.
bool ImZeitraum(const Ausgefuehrt& entry, const tagKDATE& von, const tagKDATE& bis);
// The list kind of a run: 0 for a debit run (money in), else 1.
int LaufArt(const Ausgefuehrt& entry);
// Deletes a run from the executed-payment tables: its collective payment,
// its single payments and their open items, in one transaction. Only a
// collective entry deletes anything; false (nothing changed) otherwise or
// when a delete fails.
bool LaufLoeschen(HWND window, const Ausgefuehrt& entry);
// The date from which the house bank's executed payments are shown
// ("Auszüge ab"); false when the bank has none stored.
bool AuszuegeAbLesen(HWND window, LONG houseBank, tagKDATE* von);
bool AuszuegeAbSpeichern(HWND window, LONG houseBank, const tagKDATE& von);
// Takes the entry over into the line (account, amount, currency, indexes,
// purpose) and marks it; false (told the user) when it was taken over
// before or, for a collective, any of its payments was.
bool Uebernehmen(HWND window, const Ausgefuehrt& entry, AbglZeile* line);
// Forgets the marks of entries taken over and not posted.
void UebernahmenVergessen(HWND window);

}  // namespace zahlung
