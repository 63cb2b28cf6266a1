#pragma once
// The password of a company's database server, asked in a small dialog when
// the server wants one that the user's ~/.pgpass does not hold. The
// password goes to the database layer for that one login and is cleared
// after it; it is never stored, logged or shown.
#include <optional>
#include <string>

#include "db/db.h"
#include "win/types.h"

namespace ktutils {

// Asks for the password of the server database; nullopt when cancelled.
std::optional<std::string> AskServerPassword(HWND owner, const qvx::DbServerName& server);
// Makes AskServerPassword, over the main window, the database layer's prompt.
void InstallServerPasswordPrompt(HWND mainWindow);

}  // namespace ktutils
