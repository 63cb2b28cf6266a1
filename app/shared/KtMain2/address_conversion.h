#pragma once
// Converting an address ('R' account, "A" number) into a customer,
// supplier or employee account.
//
// Kept: a copy of the address becomes the new account; the address's bank
// connections (with new connection numbers, the active one followed) and
// communication rows are copied, and its correspondence is shared out: the
// new account refers to the documents themselves, the address to copies
// "Kopie von <name>" beside them. Not kept: the address is renumbered and
// its bank connections, communication rows and correspondence move along.
//
// Everything runs in one transaction: when any step fails (the number is
// taken meanwhile, a row cannot be written, a document cannot be copied)
// nothing is changed, the copies made so far are removed again and the user
// is told. The new number is checked again right before the conversion;
// it goes into the statements as a bound value only.
#include <string>

#include "win/types.h"

struct tagWUXRECORD;

namespace ktmain2 {

enum class NewNumberCheck { Valid, Invalid, Taken };
// A number for an account of the kind: seven characters, the kind's letter
// and six digits, not yet used by any person account.
NewNumberCheck CheckNewAccountNumber(HWND mainWindow, char kind, const std::string& number);

struct AddressConversion {
    std::string address;  // number of the address
    char kind = 'D';      // 'D', 'K' or 'M'
    std::string number;   // number of the new account
    bool keep = false;    // the address stays in the address master
};

// Converts as described above; owner is the window of the messages. False
// when nothing was changed (the user has been told why).
bool ConvertAddress(HWND mainWindow, HWND owner, const AddressConversion& conversion);

}  // namespace ktmain2

// The dialog "AdrUmwandeln" over the address of the record (only its
// number is read); preset 'D', 'K' or 'M' fixes the kind, 0 lets the user
// choose. Nonzero when the dialog ended with OK; the caller refreshes its
// list.
int PersKtoDoAdresseUmwandeln(HWND mainWindow, tagWUXRECORD* address);
int PersKtoDoAdresseUmwandelnEx(HWND mainWindow, tagWUXRECORD* address, char preset);
