#pragma once
// The quick look-up of a ledger-account field: attached to an edit field
// (EditSetMiniBrowser), it completes the typed start of an account number to
// the one account that fits, or shows the accounts from the typed text on
// ("MiniBrowser" list: number and name) for the user to choose. The filter
// of the account lists (kinds, tax kind, locked accounts) applies.
#include <string>

#include "KtMain2/ledger_accounts.h"
#include "br/minibrowser.h"
#include "wux/record_ptr.h"

namespace ktmain2 {

class CMiniBrowserSachKto : public CMiniBrowser {
public:
    // kinds: account-kind letters ("" or "*": every account).
    CMiniBrowserSachKto(HWND mainWindow, std::string kinds = {}, char taxKind = '*', bool allowLocked = false);

    int Do(HWND edit, int mode) override;
    int OnFilter(HWND window, tagWUXRECORD* record) override;
    // The account taken by the last look-up (null before one was taken).
    const tagWUXRECORD* account() const { return taken_ ? account_.get() : nullptr; }

private:
    HWND mainWindow_;
    std::string kinds_;
    AccountFilter filter_;
    qvx::RecordPtr account_;
    bool taken_ = false;
};

// The choice of a general-ledger account from the pages of this library
// (the account list, without restriction by kind): true when an account was
// chosen; number and name receive it.
bool ChooseLedgerAccount(HWND owner, std::string& number, std::string& name);

}  // namespace ktmain2
