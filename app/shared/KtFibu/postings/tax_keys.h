#pragma once
// Tax keys ("Steuerschlüssel", company table $sStTab): per tax type (U output
// tax, V input tax) and key number dated entries with the rate and the
// accounts a posting with the key touches. An entry applies from its
// valid-from date until the next entry of the same type and number; every
// look-up takes the last entry at or before the date asked for.
//
// All functions take the main window first. They return 1 (found or done)
// or 0: when the table cannot be opened, when no entry lies at or before the
// date, or when the nearest entry belongs to another type or number. A null
// output is skipped; outputs that were not filled keep their contents
// (except where a function says it clears them). Accounts are general-ledger
// numbers of seven characters ("S" and six digits).
#include <string>

#include "KtMain2/key_descriptions.h"
#include "utils/currency.h"
#include "utils/date.h"
#include "win/types.h"

struct tagWUXRECORD;

namespace ktfibu {

inline constexpr char kOutputTax = 'U';
inline constexpr char kInputTax = 'V';
// The tax type of a posting without tax.
inline constexpr char kNoTax = '-';

// The kind of key descriptions that names the keys of a tax type.
inline LONG DescriptionKind(char type) { return type == kOutputTax ? ktmain2::kStbezUst : ktmain2::kStbezVst; }

// Kinds of the automatic transfer posting of a key (StTabAutoFunktion).
enum TransferKind : LONG { kTransferFromTotal = 0, kTransferFromTax = 1, kTransferEuTax = 2 };

// One entry of the table as plain values.
struct TaxKeyEntry {
    char type = kOutputTax;
    LONG number = 0;
    tagKDATE validFrom{};
    Currency rate;
    std::string taxAccount;       // due
    std::string discountAccount;  // tax share of cash discounts
    std::string revenueAccount;   // revenue (U) or expense (V) account
    std::string statisticsAccount;
    std::string privateAccount;  // input tax only
    LONG datevKey = 0;
    std::string downPaymentAccount;  // output tax only
    std::string taxAccountNotDue;    // cash-basis taxation
    LONG vatReturnCode = 0;
    bool autoPosting = false;
    LONG transferKind = kTransferFromTotal;
    std::string transferAccount;
    Currency transferShare;
};

// The record's current row as an entry, and an entry into the record.
TaxKeyEntry ReadTaxKey(const tagWUXRECORD* record);
void WriteTaxKey(tagWUXRECORD* record, const TaxKeyEntry& entry);

// Positions the open $sStTab record on the entry of the type and number
// valid at the date; false when there is none.
bool FindTaxKey(tagWUXRECORD* record, char type, LONG number, const tagKDATE& date);

// The outputs of GetStTabSatz from an entry found; every output may be null.
void PutTaxKeyValues(const TaxKeyEntry& entry, Currency* rate, std::string* taxAccount, std::string* flaggedTaxAccount,
                     LONG* vatReturnCode, std::string* discountAccount, std::string* revenueAccount,
                     std::string* statisticsAccount, std::string* extraAccount, LONG notDue);

}  // namespace ktfibu

// The core look-up on an open $sStTab record. flaggedTaxAccount is the tax
// account not due when notDue is nonzero, else the due one; extraAccount is
// the down-payment account for U and the private-share account for V.
LONG GetStTabSatz(HWND mainWindow, tagWUXRECORD* record, char type, LONG number, const tagKDATE* date, Currency* rate,
                  std::string* taxAccount, std::string* flaggedTaxAccount, LONG* vatReturnCode,
                  std::string* discountAccount, std::string* revenueAccount, std::string* statisticsAccount,
                  std::string* extraAccount, LONG notDue);

// The same, each opening and closing the table itself.
LONG GetStTab(HWND mainWindow, char type, LONG number, const tagKDATE* date, Currency* rate, std::string* taxAccount,
              std::string* discountAccount, std::string* revenueAccount, std::string* statisticsAccount,
              std::string* extraAccount, LONG notDue);
// GetStTab with the due tax account always.
LONG GetStTabFaellig(HWND mainWindow, char type, LONG number, const tagKDATE* date, Currency* rate,
                     std::string* taxAccount, std::string* discountAccount, std::string* revenueAccount,
                     std::string* statisticsAccount, std::string* extraAccount);
LONG GetStTabAuswKz(HWND mainWindow, char type, LONG number, const tagKDATE* date, LONG* vatReturnCode);
LONG GetVStSatz(HWND mainWindow, LONG number, const tagKDATE* date, Currency* rate);
LONG GetUStSatz(HWND mainWindow, LONG number, const tagKDATE* date, Currency* rate);
// The tax account of key 0 of the type: the account of tax differences.
LONG GetStDiffKto(HWND mainWindow, char type, const tagKDATE* date, std::string* account);

// The automatic transfer posting of a key, on an open record.
LONG GetStTabAutomatik(HWND mainWindow, tagWUXRECORD* record, char type, LONG number, const tagKDATE* date,
                       BOOL* autoPosting, LONG* transferKind, std::string* transferAccount, std::string* taxAccount,
                       Currency* transferShare);
// Whether the key valid at the date has an automatic transfer posting (0 also
// when there is no entry); its kind into *transferKind.
LONG StTabIstAutoBuchung(HWND mainWindow, char type, LONG number, const tagKDATE* date, LONG* transferKind);

// The tax keys as the DATEV exchange maps them. OpenStTabDATEV opens the
// table read-only, OpenStTabDATEVEx read-write; the caller closes the record.
LONG OpenStTabDATEV(HWND mainWindow, tagWUXRECORD** record);
LONG OpenStTabDATEVEx(HWND mainWindow, tagWUXRECORD** record);
// Stores the DATEV key into the entry of the type and number valid today.
LONG StTabSetDATEVKto(tagWUXRECORD* record, char type, LONG number, LONG datevKey);
// Whether the account is the due or not-due tax account of any entry (its
// type into *type); customer and supplier accounts never are.
LONG IstSteuerKtoDATEV(HWND mainWindow, tagWUXRECORD* record, const char* account, char* type);
// The DATEV key, rate and due tax account of a tax key; the outputs are
// cleared first. 1 with cleared outputs for a type other than U and V.
LONG GetStSchlVerweisDATEV(HWND mainWindow, tagWUXRECORD* record, char type, LONG number, const tagKDATE* date,
                           LONG* datevKey, Currency* rate, std::string* taxAccount);
// Maps a DATEV key back to a tax key: type, number, rate and due tax
// account. Key 10 also needs the rate (an input, kept). An entry with an
// automatic posting is taken only when the account (may be null) has its key.
LONG GetStSchlVerweisKTR(HWND mainWindow, tagWUXRECORD* record, LONG datevKey, const tagKDATE* date, char* type,
                         LONG* number, Currency* rate, std::string* taxAccount, const char* account);

// The browse list of the output-tax (U) or input-tax (V) keys; 0 for any
// other type.
LONG BrowseStTab(HWND mainWindow, char type);
// Prints the list of one table; the parameter is the browse list's (its
// type first). 1 when printed.
LONG StTabList(HWND mainWindow, tagWUXRECORD* record, LPARAM parameter);
// Takes the tax table of the earlier small ledger product over; 1 when done.
// A damaged file is refused whole with a German message.
LONG ImportKompaktaStTab(HWND mainWindow, const char* path);
