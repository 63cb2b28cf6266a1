#pragma once
// The rules of importing person accounts (customers, suppliers, employees,
// other addresses) from a delimited text file: which lines a run takes, how
// a line's number becomes an account number and kind, and how an imported
// account is merged into a stored one together with its two bank
// connections.
#include <string>
#include <vector>

#include "KtApi/ascii/field_map.h"
#include "KtApi/ascii/refusal.h"
#include "win/types.h"

struct tagWUXRECORD;

namespace ktapi {

// The kinds of person accounts chosen for the run.
struct AsciiPersonKinds {
    bool customers = false, suppliers = false, employees = false, addresses = false;
};

// Whether a line whose account number starts with first is taken: a number
// starting with A, D, K or M only when its kind is chosen.
bool PersKtoLineTaken(char first, const AsciiPersonKinds& kinds);

// Completes the number, kind and short name of an imported account in the
// record: "K12" becomes K000012 (A gives kind R), a number of digits only
// takes the first chosen kind (customers, suppliers, employees, else
// addresses). A number of 0 is refused except for suppliers; so is a
// number beyond six digits or a letter of no kind, which the number field
// could not keep as given; and an empty short name.
AsciiRefusal PersKtoImportRefusal(tagWUXRECORD* account, const AsciiPersonKinds& kinds);

// The tables a person-account import writes, open for reading and writing.
struct PersKtoImportTables {
    tagWUXRECORD* account = nullptr;    // *sPersKto, holding the imported values
    tagWUXRECORD* duplicate = nullptr;  // a duplicate of it
};

// Writes the imported account: a stored one keeps every field no column
// assigns (all fields are taken when map is empty); the bank connections of
// PersKtoBLZ1/PersKtoBankKto1 and PersKtoBLZ2/PersKtoBankKto2 are added
// unless the account has them already. One transaction: false leaves
// account and connections as they were.
bool StorePersKtoImport(HWND mainWindow, const PersKtoImportTables& tables, const std::vector<AsciiFieldMap>& map);

}  // namespace ktapi
