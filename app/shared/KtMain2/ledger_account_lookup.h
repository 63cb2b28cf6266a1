#pragma once
// The choice of a general-ledger account from the pages of this library:
// the account list of the ledger accounts, without restriction by kind.
#include <string>

#include "win/types.h"

namespace ktmain2 {

// True when an account was chosen; number and name receive it.
bool ChooseLedgerAccount(HWND owner, std::string& number, std::string& name);

}  // namespace ktmain2
