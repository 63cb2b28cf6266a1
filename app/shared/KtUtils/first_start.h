#pragma once
// The first-start wizard: from an empty data folder (or any start) to a
// logged-in participant and an open, upgraded company. Its pages ask for
// the administrator's password while the built-in participant 1 "QVX" has
// none (it is never left without one and never logged in silently), else
// for name and password when the login is not obvious; then for the
// company (a new one through the set-up wizard, the example company or one
// of the company list) and the document date.
#include <string>

#include "win/types.h"

namespace ktutils {

// Minimum length of the administrator's password.
inline constexpr std::size_t kMinAdminPassword = 8;

// Whether participant 1 is missing or carries an empty password.
bool AdministratorNeedsPassword(HWND mainWindow);
// Stores participant 1 "QVX" with every right and the password (its salted
// hash), or gives an existing participant 1 that password: false when the
// password is shorter than kMinAdminPassword or the write failed.
bool SetAdministratorPassword(HWND mainWindow, const std::string& password);
// Gives the existing participant the password (its salted hash): false when
// the password is shorter than kMinAdminPassword, the participant is
// missing or the write failed.
bool SetParticipantPassword(HWND mainWindow, LONG number, const std::string& password);

}  // namespace ktutils

// Runs the wizard: 1 when a participant is logged in and a company is open
// and upgraded (the host then gets message 1446); 0 when the user cancelled
// or the start failed (on the first start the caller ends the program).
int AppStartWizard(HWND mainWindow);
