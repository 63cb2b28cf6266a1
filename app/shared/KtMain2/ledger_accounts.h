#pragma once
#include <functional>
#include <string>
// General-ledger accounts ("Sachkonten", company table *sSachKto): the
// browse list through which every module picks or edits an account, with
// its kind, tax-kind and posting-lock filters and four edit pages; the
// checks before storing and deleting; the combo fillers for account kinds
// and tax kinds; and the account list with its selection, print and export.
//
// Every function takes the main window (or the dialog) first; browse
// functions give the browse list's result (1 when an account was chosen
// into the caller's record, 0 when closed without or when the list cannot
// be opened).
#include <string>
#include <string_view>

#include "win/types.h"

struct tagWUXRECORD;

namespace ktmain2 {

// What a browse list over the accounts shows: the user word of the list.
struct AccountFilter {
    const char* kinds = nullptr;  // account-kind letters; null or "*...": every account
    char taxKind = '*';           // tax kind asked for ('U', 'V', '-', or any other: all)
    char excludedTaxKind = 0;     // mode 1: the tax kind left out
    bool allowLocked = false;     // accounts locked for postings stay
    int mode = 0;                 // 0 tax-kind filter, 1 exclusion filter
};

// The columns of an account the filters read.
struct AccountFlags {
    bool locked = false;
    char kind = 0;
    char taxKind = 0;
    LONG taxKey = 0;
};

// Whether the list of the filter shows the account.
bool AccountPasses(const AccountFlags& account, const AccountFilter& filter);

// The DATEV number a new general-ledger account starts with: the chart's
// four digits of an account stored as "S" + four digits + "00" ("S840000"
// gives "8400", as DATEV's charts number it); empty for any other form.
std::string SachKtoDatevNumber(std::string_view number);

// The id of the message that refuses storing the account (a row of
// *sSachKto with what was entered: no name), 0 when it may be stored.
UINT SachKtoStoreRefusal(const tagWUXRECORD* row);

// The account's name into *name; false when the account does not exist.
bool SachKtoBezeichnung(HWND mainWindow, const char* number, std::string* name);
// The account's row into the record (a record of *sSachKto); false when
// there is none.
bool FindSachKto(tagWUXRECORD* record, const char* number);

}  // namespace ktmain2

LONG BrowseSachKtoExEx(HWND mainWindow, tagWUXRECORD* record, const char* search, const char* kinds, char taxKind,
                       LONG mode, char excludedTaxKind, BOOL allowLocked);
LONG BrowseSachKto(HWND mainWindow, tagWUXRECORD* record, const char* search, const char* kinds);
LONG BrowseSachKtoEx(HWND mainWindow, tagWUXRECORD* record, const char* search, const char* kinds, char taxKind);
// Collective accounts: locked ones are shown too.
LONG BrowseSachKtoSammel(HWND mainWindow, tagWUXRECORD* record, const char* search, const char* kinds);
// The same list without edit pages, buttons or event handling.
LONG BrowseSachKtoReadOnly(HWND mainWindow, tagWUXRECORD* record, const char* search, const char* kinds, char taxKind);
// "Keine Steuerbuchung" ("-"), "Umsatzsteuerbuchung" ("U"), "Vorsteuerbuchung"
// ("V"), "USt oder VSt" ("B"); the first selected.
LONG FillComboStArt(HWND dialog, WORD item);
// The seven account kinds with their letters as data; "Bilanzkonto" selected.
LONG FillComboKontenArt(HWND dialog, WORD item);
// The list "Sachkontenliste": selection dialog, then print, export or
// clipboard copy. 1 when printed or exported.
LONG SachKtoList(HWND mainWindow, tagWUXRECORD* record);

namespace ktmain2 {

// The ledger's data check of the sections of the mask (8 supplier groups,
// 16 customer groups: each collective account given, existing and locked
// for postings): 1 when consistent, else the first finding is shown and
// the result is 0. The check belongs to the ledger core, which stands above
// the master data; without the ledger in this installation nothing is
// checked and 1 comes back.
LONG LedgerCheck(HWND mainWindow, DWORD mask);
using FibuCheckProc = LONG (*)(HWND mainWindow, DWORD mask);
inline constexpr char kLedgerCheckLibrary[] = "KtFibu";
inline constexpr char kLedgerCheckExport[] = "FibuCheck";

// Hands every supplier (kind 2) or customer (kind 1) group whose collective
// account is missing, unknown or open for postings to `finding`, as the
// message text, in group order; false from it stops. False when stopped or
// a table could not be opened.
bool CheckGroupCollectiveAccounts(HWND mainWindow, LONG kind, const std::function<bool(const std::string&)>& finding);

}  // namespace ktmain2
