#pragma once
// The login of the system module.
//
// No participant logs in without a checked password: while the built-in
// participant 1 has the empty password, the start first asks for an
// administrator password (at least ktutils::kMinAdminPassword characters,
// typed twice) and stores its salted hash. The login dialog repeats after a
// wrong name or password; from the third failure on each further attempt
// waits longer (two seconds doubling up to half a minute), so that trying
// passwords by hand or by script is slow. Failed attempts are logged with the
// name only, never the password.
#include <functional>
#include <string>

#include "win/types.h"

namespace ktsys {

// Asks for the administrator password while participant 1 has none
// (ktutils::AdministratorNeedsPassword); true
// when none is needed or it was stored, false when the user cancelled.
bool EnsureAdministratorPassword(HWND mainWindow);

// The wait before the attempt that follows the given number of failures, in
// milliseconds.
int LoginDelayMs(int failures);
// Replaces the wait (tests); an empty function restores the sleep.
void SetLoginWait(std::function<void(int ms)> wait);

// KtFastLogin with the given name and password (none without a name); on 0
// the login dialog asks
// until the login succeeds (1), the company file is damaged (-1) or the user
// cancels (0). The password is wiped before the function returns.
int LoginWithDialog(HWND mainWindow, const std::string& name, std::string& password, const std::string& companyFile);

// The logged-in participant changes his password: the present one, then the
// new one twice (at least ktutils::kMinAdminPassword characters). A wrong
// present password or an unusable new one keeps the dialog open with the
// reason; the stored password changes only on OK with all three in order.
// True when it was changed, false when cancelled or nobody is logged in.
bool ChangeOwnPassword(HWND mainWindow);

}  // namespace ktsys
