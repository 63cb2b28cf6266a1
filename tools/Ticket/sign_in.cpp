#include "Ticket/sign_in.h"

#include "utils/registry.h"
#include "utils/values.h"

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

    if (!prompt() || !prompt()(entry, DialogCaption())) {
        response_.SetStateKeyword(kSignInCanceledKeyword);
        return false;
    }
    WriteRememberedSignIn(entry.name, entry.password, entry.savePassword);
    SetTemplateValue(kSignInNameTemplate, entry.name);
    SetTemplateValue(kPasswordTemplate, entry.password);
    return true;
}

}  // namespace ticket
