#include "Ticket/sign_in.h"

#include <utility>

#include "Ticket/texts.h"
#include "dlg/dlg.h"
#include "ids/Ticket.h"
#include "utils/registry.h"
#include "utils/values.h"
#include "win/module.h"

namespace ticket {

namespace {

SignInPrompt& prompt()
{
    static SignInPrompt p;
    return p;
}

std::string& processPassword()
{
    static std::string password;
    return password;
}

}  // namespace

RememberedSignIn ReadRememberedSignIn()
{
    RememberedSignIn r;
    std::string name;
    if (!RegistryGetString(nullptr, "Ticket", "SignInName", name, 1) || name.empty() || name.size() > kMaxSignInName)
        return r;
    r.name = name;
    LONG save = 0;
    r.savePassword = RegistryGetValue(nullptr, "Ticket", "SavePassword", &save, QVT_LONG, 1) && save != 0;
    if (r.savePassword) r.password = processPassword();
    return r;
}

void WriteRememberedSignIn(const std::string& name, const std::string& password, bool savePassword)
{
    const std::size_t kept = savePassword ? password.size() : 0;
    if (name.empty() || name.size() > kMaxSignInName || kept > kMaxPassword) return;
    const LONG save = savePassword ? 1 : 0;
    RegistrySetValue(nullptr, "Ticket", "SignInName", name.c_str(), QVT_TEXT, 1);
    RegistrySetValue(nullptr, "Ticket", "SavePassword", &save, QVT_LONG, 1);
    processPassword() = savePassword ? password : std::string();
}

void ForgetRememberedPassword() { processPassword().clear(); }

void SetSignInPrompt(SignInPrompt p) { prompt() = std::move(p); }

bool SignInDialog(SignInEntry& entry, const std::string& caption)
{
    namespace r = ids::Ticket;
    HWND d = DlgOpen(OwnerWindow(), ModuleRegister("Ticket"), "SignIn", 0);
    if (!d) return false;
    DlgSetCaption(d, caption.c_str());
    const std::pair<WORD, int> labels[] = {{r::itSignInOk, 568},        {r::itSignInCancel, 562},
                                           {r::itSignInPrompt, 572},    {r::itSignInNameLabel, 570},
                                           {r::itPasswordLabel, 571},   {r::itSavePassword, 573}};
    for (const auto& [item, text] : labels) SetWindowText(DlgGetItem(d, item), LoadText(text));
    DlgSetItemValue(d, r::itSignInName, QVT_TEXT, entry.name.c_str());
    DlgSetItemValue(d, r::itPassword, QVT_TEXT, entry.password.c_str());
    const BOOL save = entry.savePassword ? 1 : 0;
    DlgSetItemValue(d, r::itSavePassword, QVT_BOOL, &save);
    const bool ok = DlgDo(d) == IDOK;
    if (ok) {
        char name[kMaxSignInName + 1] = "";
        char password[kMaxPassword + 1] = "";
        BOOL checked = 0;
        DlgGetItemValue(d, r::itSignInName, QVT_TEXT, name, sizeof name);
        DlgGetItemValue(d, r::itPassword, QVT_TEXT, password, sizeof password);
        DlgGetItemValue(d, r::itSavePassword, QVT_BOOL, &checked);
        entry = {name, password, checked != 0};
    }
    DlgClose(d);
    return ok;
}

bool Url::SignIn()
{
    bool needed = false;
    if (templates_.AnyCredentialEmpty()) {
        if (&service() == this) {
            needed = true;
        } else {
            Templates& shared = service().TemplatesOf();
            shared.FindOrAdd(kSignInNameTemplate);
            shared.FindOrAdd(kPasswordTemplate);
            needed = shared.AnyCredentialEmpty();
        }
    }
    if (!needed && !response_.IsSignInRejected()) return true;

    bool hide = false;
    if (EvSignInDialog) EvSignInDialog(hide);
    if (hide) return true;

    SignInEntry entry{TemplateValue(kSignInNameTemplate, true), TemplateValue(kPasswordTemplate, true), false};
    const RememberedSignIn remembered = ReadRememberedSignIn();
    if (entry.name.empty()) entry.name = remembered.name;
    if (entry.password.empty()) entry.password = remembered.password;
    entry.savePassword = remembered.savePassword;
    entry.name = entry.name.substr(0, kMaxSignInName);
    entry.password = entry.password.substr(0, kMaxPassword);

    const bool entered = prompt() ? prompt()(entry, DialogCaption()) : SignInDialog(entry, DialogCaption());
    if (!entered) {
        response_.SetStateKeyword(kSignInCanceledKeyword);
        return false;
    }
    WriteRememberedSignIn(entry.name, entry.password, entry.savePassword);
    SetTemplateValue(kSignInNameTemplate, entry.name);
    SetTemplateValue(kPasswordTemplate, entry.password);
    return true;
}

}  // namespace ticket
