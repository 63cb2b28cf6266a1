#pragma once
// One address of the online services and all that is needed to use it:
// opening it in the browser, sending data to it by HTTP and keeping the
// answer, filling named templates into it, splitting its query parameters,
// and the client's own "velkaticket:" addresses.
//
// A URL of a ticket's link belongs to that ticket: its dialog caption,
// switches and sign-in values are those of the ticket's own URL.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "Ticket/objects.h"

namespace ticket {

enum URLTypeConstants : int { utcNavigate = 0, utcTicketQuery = 1, utcWebShop = 2, utcCOM = 3 };
enum CodePageConstants : int { cpcNone = -1, cpcANSI = 0, cpcUTF8 = 65001 };
enum URLOptionsConstants : int { uocDisableErrorHandling = 1 };

inline constexpr char kDefaultDialogCaption[] = "Velka Online Services";

// The type of an address by its beginning (letter case ignored).
URLTypeConstants UrlTypeOf(std::string_view address);

// Opens an http or https address in the user's browser; true when started.
using BrowserLauncher = std::function<bool(const std::string& address)>;
void SetBrowserLauncher(BrowserLauncher launcher);  // empty: the desktop's

// A component reachable by "velkaticket:com://Name/Member": called with the
// member and the request body; nothing when the call failed, else its text.
using ComponentCall = std::function<std::optional<std::string>(const std::string& member, const std::string& body)>;
void RegisterComponent(const std::string& name, ComponentCall call);

// Asks the user for the sign-in name and password (the sign-in dialog);
// false when cancelled.
struct SignInEntry {
    std::string name;
    std::string password;
    bool savePassword = false;
};
using SignInPrompt = std::function<bool(SignInEntry& entry, const std::string& caption)>;

class Url {
public:
    explicit Url(Ticket* owner = nullptr);

    const std::string& Data() const { return data_; }
    // Sets the address; its templates are derived anew from it.
    void SetData(std::string data);
    // Sets the address keeping the templates (a ticket's redirect).
    void SetDataKeepTemplates(std::string data);
    URLTypeConstants Type() const { return type_; }

    int CodePage() const { return codePage_; }
    void SetCodePage(int codePage);  // only cpcNone, cpcANSI, cpcUTF8 taken

    Templates& TemplatesOf() { return templates_; }
    Parameters& ParametersOf() { return parameters_; }
    Headers& RequestHeaders() { return headers_; }
    Response& ResponseOf() { return response_; }

    // The address (or Data) form-encoded; templates are not filled.
    std::string Encode(const std::optional<std::string>& address = std::nullopt) const;
    // Opens the address (or Data) as its type says.
    bool Navigate(const std::optional<std::string>& address = std::nullopt);
    // Sends the body (none: GET), and with error handling on repeats while
    // the state's message asks for a retry and the user agrees.
    bool Send(const std::optional<std::string>& body = std::nullopt, int options = 0);
    // Send with the header "Content-Type: text/xml".
    bool SendXML(const std::string& xml, int options = 0);
    // One request without messages.
    bool PerformRequest(const std::optional<std::string>& body);
    // Shows the state of the last answer; true when the user wants a retry.
    bool ShowResponseError();

    // Caption, switches and sign-in values, shared with the ticket's own URL.
    const std::string& DialogCaption() const { return service().caption_; }
    void SetDialogCaption(std::string caption) { service().caption_ = std::move(caption); }
    bool DeactivateNavigate() const { return service().deactivateNavigate_; }
    void SetDeactivateNavigate(bool on) { service().deactivateNavigate_ = on; }
    bool DeactivateSend() const { return service().deactivateSend_; }
    void SetDeactivateSend(bool on) { service().deactivateSend_ = on; }

    // Value of a template (credential templates read the ticket's URL).
    std::string TemplateValue(std::string_view name, bool create);
    void SetTemplateValue(std::string_view name, std::string value);
    // The address with the template values filled in, form-encoded.
    std::string FillTemplates(std::string_view address);

    Ticket* OwnerTicket() const { return owner_; }
    void SetOwnerTicket(Ticket* owner) { owner_ = owner; }
    // The ticket's own URL when this one belongs to a ticket, else this.
    Url& service();
    const Url& service() const;

    // The sign-in step before a request or navigation; false when cancelled.
    bool SignIn();
    // Called before the sign-in dialog; setting hide skips the dialog.
    std::function<void(bool& hide)> EvSignInDialog;

private:
    void deriveTemplatesAndParameters(bool clear);
    bool belongsToTicket() const;

    Ticket* owner_ = nullptr;
    std::string data_;
    URLTypeConstants type_ = utcNavigate;
    int codePage_ = cpcANSI;
    std::string caption_ = kDefaultDialogCaption;
    bool deactivateNavigate_ = false;
    bool deactivateSend_ = false;
    Templates templates_;
    Parameters parameters_;
    Headers headers_;
    Response response_;
};

// Files to and from Base64 text; false for an empty, missing or unwritable file.
bool Base64FromFile(const std::string& fileName, std::string& data);
bool Base64ToFile(const std::string& fileName, std::string_view data);

}  // namespace ticket
