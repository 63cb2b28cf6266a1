#pragma once
// Person accounts (company table *sPersKto): customers, suppliers,
// employees and addresses, told apart by a kind letter that also begins the
// account number. Numbering and the defaults of a new account; the browse
// lists, the edit dialog, the look-ups and the lists build on these.
#include <optional>
#include <string>

#include "win/types.h"

struct tagWUXRECORD;

namespace ktmain2 {

// Kinds of person accounts (the value of PersKtoArt).
inline constexpr char kKindCustomer = 'D';
inline constexpr char kKindSupplier = 'K';
inline constexpr char kKindEmployee = 'M';
inline constexpr char kKindAddress = 'R';
// No kind; refused by every operation on person accounts.
inline constexpr char kKindNone = '-';

// The highest account number of a kind.
inline constexpr LONG kPersonNumberLimit = 999999;

// What belongs to one kind of account.
struct PersonKind {
    char kind;
    char prefix;          // first letter of the number ('A' for addresses)
    const char* mask;     // display mask of the number
    UINT titleString;     // "Kunde ", "Lieferant ", ...
    const char* browse;   // browse definition of the kind's list
};

// The kind's entry; nullopt for no kind or an unknown letter.
std::optional<PersonKind> PersonKindOf(char kind);
// The first letter of the kind's numbers; the kind itself when unknown.
char PersonNumberPrefix(char kind);
// "D000012": the letter and the number in six digits.
std::string PersonNumber(char prefix, LONG number);

// The next free number of the kind at or below limit into the record (a
// record open on *sPersKto), with PersKtoArt set: normally the highest
// number of the kind + 1; when the limit is taken, the free number just
// below the unbroken run of taken numbers at the top. The record's values
// and position are kept otherwise. False (with message 9618 when no number
// is left or the limit is below 1) when the record keeps its number.
bool PersKtoNextFreeNumber(HWND mainWindow, tagWUXRECORD* record, char kind, LONG limit);

// The next free DATEV number of a kind: the one after the highest its
// accounts have within its range (customers 10000-69999, suppliers
// 70000-99999), the range's first while none is given; empty for other
// kinds, when the range is used up or the accounts cannot be read.
std::string PersKtoNextDatevNumber(HWND mainWindow, char kind);
// The record of a new account gets its DATEV number: a customer or
// supplier the number the lists show it by (ktutils::AccountDisplayNumber,
// "10002" for D000002), or the next free one when another account has that
// number or it lies outside the range; other kinds none.
void PersKtoSetDatevNumber(HWND mainWindow, tagWUXRECORD* record, char kind);

}  // namespace ktmain2

// The next free number of the kind into the record (a record open on
// *sPersKto); 1 when one was assigned.
LONG FindNextFreeNumberPublic(HWND mainWindow, tagWUXRECORD* record, char kind);
// The defaults of a new account of the kind: kind, the next free number
// when the record is open on its table, the company's country, tax key 1,
// taxes inclusive in Switzerland and exclusive elsewhere, dunning letters,
// price group 1, the ledger currency and, for customers and suppliers, the
// first group of their kind and the next DATEV number. Always 1.
LONG SetDefaultFields(HWND mainWindow, tagWUXRECORD* record, char kind);
