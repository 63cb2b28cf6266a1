#pragma once
// The expert posting mask "ExpMask", the second posting-entry window of the
// ledger workspace: the user keys a voucher head, a debit and a credit
// account, a gross amount, a tax key and a text; the mask finds the business
// transaction from the kinds of the two accounts, works out the tax and
// posts (expert_posting.h). A side whose account is "SDIV" (or the split
// buttons) is split in the split-posting mask (split_mask.h). With
// income-surplus accounting the user chooses income or expense and a
// revenue key instead of the debit account.
//
// The module entry opens and closes it (expert_entry.h) while the profile
// value "FibuExpertModus" is set. Everything works from the keyboard: Tab,
// Enter on the default button "&Ok", Ctrl+Return and Alt+O to post, Alt+L
// and Alt+H to split, the look-up key on the accounts, the text and the
// gross amount.
#include "BuchhaltDialog/expert_entry.h"

namespace buchhalt {

// The open mask's dialog, null when it is closed.
HWND ExpertMaskDialog();

}  // namespace buchhalt
