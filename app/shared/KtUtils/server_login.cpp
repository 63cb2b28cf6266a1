/*
 * Gets a database server's password from the user and returns it to the database layer, which
 * calls back through the prompt installed here. The dialog is filled, run and read before it is
 * closed, since its controls are gone afterwards.
 */
#include "KtUtils/server_login.h"

#include <algorithm>

#include "KtUtils/module_instance.h"
#include "dlg/dlg.h"
#include "ids/KtUtils.h"
#include "utils/msgbox.h"
#include "utils/strings.h"
#include "utils/values.h"

namespace u = ids::KtUtils;

namespace ktutils {

std::optional<std::string> AskServerPassword(HWND owner, const qvx::DbServerName& server)
{
    HWND dialog = DlgOpen(owner, Instance(), "ServerKennwort", 0);
    if (!dialog) return std::nullopt;
    const std::string user = server.user.empty() ? LoadText(u::sServerAnmeldename) : server.user;
    const std::string host = server.host.empty() ? std::string("localhost") : server.host;
    qvx::StringPtr question(StringLoadf(nullptr, Instance(), u::sServerKennwortFrage, FALSE, user.c_str(),
                                        server.database.c_str(), host.c_str()));
    DlgSetItemValue(dialog, u::itServerAnmeldung, QVT_TEXT, question ? question.get() : "");
    const int code = DlgDo(dialog);
    // The buffer starts as 256 zeros, and the cut at the first zero drops the padding; without it
    // the password would have 256 characters.
    std::string password(256, '\0');
    DlgGetItemValue(dialog, u::itServerKennwort, QVT_TEXT, password.data(), password.size());
    password.resize(password.find('\0'));
    // Nothing of it stays in the control.
    DlgSetItemValue(dialog, u::itServerKennwort, QVT_TEXT, "");
    DlgClose(dialog);
    if (code == IDOK) return password;
    std::fill(password.begin(), password.end(), '\0');
    return std::nullopt;
}

void InstallServerPasswordPrompt(HWND mainWindow)
{
    // The handle is captured by value because the prompt runs after this function has returned.
    qvx::dbSetPasswordPrompt([mainWindow](const qvx::DbServerName& server) { return AskServerPassword(mainWindow, server); });
}

}  // namespace ktutils
