#pragma once
// Signing in to the online services. Addresses may carry the user's sign-in
// name and password as the templates "[velkaticket:SignInName]" and
// "[velkaticket:Password]"; before a request or a navigation the URL asks
// for them (the sign-in prompt) when they are missing or the portal has
// just rejected them, prefilled from what is known and remembered.
//
// Remembered: the sign-in name and the save-password choice in the settings
// ("Ticket\SignInName", "Ticket\SavePassword"); the password only for the
// running process (there is no protected store for secrets to keep it in,
// and it is never written anywhere).
#include <string>

#include "Ticket/url.h"

namespace ticket {

inline constexpr std::size_t kMaxSignInName = 80;
inline constexpr std::size_t kMaxPassword = 20;

struct RememberedSignIn {
    std::string name;
    std::string password;
    bool savePassword = false;
};

RememberedSignIn ReadRememberedSignIn();
// Nothing is remembered unless the name has 1 to 80 characters and the
// password at most 20; the password only when savePassword is set.
void WriteRememberedSignIn(const std::string& name, const std::string& password, bool savePassword);
// Forgets the password kept for the process.
void ForgetRememberedPassword();

// Replaces the sign-in dialog (empty: the dialog again).
void SetSignInPrompt(SignInPrompt prompt);

// The sign-in dialog ("SignIn" of the library's resources), owned by the
// client's owner window: name and password prefilled, texts in the user's
// language; false when cancelled.
bool SignInDialog(SignInEntry& entry, const std::string& caption);

}  // namespace ticket
