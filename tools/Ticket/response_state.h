#pragma once
// The state of an answer of the online services: the keyword the portal
// wrote into <Response><State>, or a state of the client's own (sign-in
// cancelled, offline, transport error, sending switched off), as a code and
// a message in the user's language.
#include <string>
#include <string_view>

namespace ticket {

enum ResponseStateConstants : int {
    rscSuccess = 0,
    rscError = 1,
    rscUnknown = 2,
    rscWinINetError = 3,  // transport error; Text holds its number
    rscSignInDialogCanceled = 16,
    rscInvalidSignInName = 17,
    rscInvalidPassword = 18,
    rscOfflineMode = 19,
    rscInvalidSiteID = 24,
    rscDeactivatedSite = 25,
    rscDeactivatedMember = 26,
    rscDeactivatedService = 27,
    rscExpiredSite = 28,
    rscDeactivatedSend = 64,
};

inline constexpr char kSignInCanceledKeyword[] = "velkaticket:SignInDialogCanceled";

class ResponseState {
public:
    int Code() const { return code_; }
    const std::string& Text() const { return text_; }
    const std::string& Message() const { return message_; }

    // A keyword of the portal (letter case ignored); an empty one changes
    // nothing, an unknown one gives rscUnknown.
    void SetKeyword(std::string_view keyword);
    // A state of the client; number is the transport error for rscWinINetError.
    void SetCode(int code, int number = 0);
    void Reset();
    // The portal rejected the sign-in name or the password.
    bool IsSignInError() const;

private:
    int code_ = rscSuccess;
    std::string text_;
    std::string message_;
};

// Shows the message box for a state under caption and answers whether the
// caller should repeat the request.
bool ShowResponseError(const ResponseState& state, const std::string& caption);

}  // namespace ticket
