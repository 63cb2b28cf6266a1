#pragma once
// Carry-forward postings of single accounts, outside the closing runs: the
// opening balance of one account posted against its carry-forward account,
// for customers and suppliers with the open item that stands behind it.
// Each posting has an engine and a transaction of its own: it is written
// whole or not at all. Also the list of system accounts that may receive no
// opening balance, and the deletion of carry-forward postings.
#include <string>
#include <vector>

#include "utils/currency.h"
#include "utils/date.h"
#include "win/types.h"

namespace ktfibu {

// One row of the opening-balance assistant as it is posted.
struct SVAssistZeile {
    std::string konto;
    Currency soll, haben;
    LONG steuerSchl = 0;  // tax key of the carry-forward line
    LONG herkunft = 0;    // nonzero: a general account goes against the DATEV sum account
    std::string opNr;     // open-item number of a customer or supplier
    LONG zkdNr = 0;       // payment terms
    int tage[3] = {};     // term days
    Currency saetze[2];   // cash-discount rates
    tagKDATE rgDatum{};   // invoice (and voucher) date
    DWORD inkassoFlags = 0;
    LONG mahnKz = 0;  // dunning mark
};

}  // namespace ktfibu

// The opening balance of the account (debit and credit amount) in the target
// period, voucher "SV", dated today; tax key of the carry-forward line from
// *taxKey; datev (may be null) nonzero: a general account goes against the
// DATEV sum account. 1 when written and committed; 0 (nothing written) for
// an account that is no customer, supplier or general account, a person
// without group, or any failure of the engine.
LONG BuchSVneu(HWND mainWindow, PERIODE target, const char* account, const Currency* debit, const Currency* credit,
               const LONG* taxKey, const char* opNumber, const LONG* datev);
// The same with the voucher number and text given (no tax key, no item
// number): the carry-forwards of the euro conversion, with origin "Stat."
// and a person's tax side S for a credit balance, H otherwise.
LONG BuchSVBeleg(HWND mainWindow, PERIODE target, const char* account, const Currency& debit, const Currency& credit,
                 const char* voucher, const char* text);
// The same for a row of the opening-balance assistant, with the row's
// voucher, date and open-item details.
LONG SVAssistZeileBuchen(HWND mainWindow, PERIODE target, const ktfibu::SVAssistZeile& row);
// Appends the carry-forward and DATEV sum accounts of the first fixed-accounts
// row and the collective accounts of the customer and supplier groups:
// always 1.
LONG HoleFestKto(HWND mainWindow, std::vector<std::string>* accounts);
// Deletes the carry-forward postings of the account and every account after
// it (an empty account: all) from the period to the end of its year, each in
// its own transaction; a refused deletion is passed over. Always 1.
LONG FindDeleteSVBuchung(HWND mainWindow, const char* account, PERIODE start);
