#pragma once
// House banks ("Hausbanken", company table *sHBank): the company's own bank
// accounts with the ledger accounts their payments post to and the payment
// types agreed with the bank; the browse list with its three edit pages,
// the checks before storing, the removal of a deleted house bank's payment
// rows and the house-bank list.
#include <string>

#include "win/types.h"

struct tagWUXRECORD;

namespace ktmain2 {

// What the checks before storing read of a house bank.
// The cheque creditor of a house bank without one.
inline constexpr char kNoChequeCreditor[] = "K000000";

struct HouseBankEntry {
    std::string shortName;
    std::string bankAccount;
    std::string bankCode;
    std::string ledgerAccount;
    std::string transitAccount;
    std::string iban;
    std::string bic;
};

// The entry as stored: IBAN and BIC in compact form; an IBAN fills an empty
// bank code as a person's connection does (NormalizedBankDetails), a German
// one also an empty account number (places 13-22).
HouseBankEntry CompletedHouseBank(const HouseBankEntry& bank);
// The first check the completed house bank fails in the country
// (Switzerland has no bank code, and its account numbers carry dashes): the
// id of its message, 0 when it may be stored. An IBAN typed as account
// number is refused, never turned into something else.
UINT HouseBankRefusal(const HouseBankEntry& bank, LONG country);
// The number of a new house bank: the highest one + 1.
LONG NextHouseBankNumber(HWND mainWindow);
// The defaults of a new house bank (a row of *sHBank): the next number,
// the chart's "Bank" and "Geldtransit" accounts, no cheque creditor, no
// payment types and the currency of the company's ledger.
void HouseBankDefaults(HWND mainWindow, tagWUXRECORD* row);

// Why a house bank may not be stored: the message's id (0: it may), the
// account the message names, and whether it concerns the ledger page.
struct HouseBankRefusalOf {
    UINT message = 0;
    std::string account;
    bool onLedgerPage = false;
};
// The house bank of the row (with what was entered) made ready to store as
// its dialog does on OK: the checks of HouseBankRefusal and of its ledger
// account (an existing finance account open for postings); then the
// completed bank details go into the row, and a cheque creditor missing
// from the person accounts is offered for creation (MakeScheckKreditor).
// The caller stores or updates the row when nothing refuses it.
HouseBankRefusalOf PrepareHouseBankStore(HWND mainWindow, tagWUXRECORD* row, LONG country);
// Removes what the payments keep for the house bank (payments with their
// collective and open-item rows, statement reconciliation, payment lists),
// all or nothing. Tables the company does not have are skipped.
bool DeleteHouseBankPayments(HWND mainWindow, LONG number);

}  // namespace ktmain2

// The house-bank list; with a number or name given the user chooses a bank,
// whose number and short name (at most 42 bytes) are copied out. Editing
// needs the right to edit master data and editable.
LONG BrowseHausbankEx(HWND mainWindow, LONG* number, char* name, BOOL editable);
LONG BrowseHausbank(HWND mainWindow, LONG* number, char* name);
// The short name of the house bank into name (size bytes); 1 when found.
LONG HausbankGetName(HWND mainWindow, LONG number, char* name, size_t size);
// The cheque creditor's supplier account ("K000000" for an empty number):
// when it is missing the user is asked and on Yes it is stored. 0 when the
// person accounts cannot be opened or the account could not be stored.
LONG MakeScheckKreditor(HWND mainWindow, const char* number);
// The list "Hausbankenliste" of every house bank; 1 when printed.
LONG HausBankList(HWND mainWindow, tagWUXRECORD* record);
