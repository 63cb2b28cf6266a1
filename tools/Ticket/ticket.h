#pragma once
// The customer's ticket of online services: an XML document issued and
// signed by the portal that lists the site's services as menus of links,
// carries name/value properties and a validity date. A Ticket keeps the
// current ticket text, reads it into link collections and properties,
// fetches a new one from the portal through its own URL, checks signature
// and validity, and reports a state. A new Ticket holds a built-in default
// ticket whose only link asks for a ticket query.
//
// Signature: the attribute "signature" of the Ticket element holds the
// Base64 signature, made with the portal's private key, of the Ticket
// element's text (UTF-8) with the attribute left out, from the first letter
// of "signature" through the closing quote of its value. It is verified
// against the public key in the PEM file named by the setting
// "Ticket\SignatureKey"; without that setting no ticket but the built-in
// one is accepted.
//
// Settings (section "Ticket"): "PortalURL" is the address a new ticket
// queries; "SignatureKey" as above.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Ticket/objects.h"
#include "Ticket/url.h"
#include "utils/date.h"

namespace ticket {

enum TicketStateConstants : int {
    tscSuccess = 0,
    tscError = 1,
    tscIsExpired = 16,
    tscRedirectFailed = 17,
    tscSignatureInvalid = 18,
    tscMissingTicket = 32,
    tscURLResponseError = 64,
};
enum TicketOptionsConstants : int { tocDisableErrorHandling = 1 };

inline constexpr int kMaxRedirects = 5;

class Ticket {
public:
    Ticket();
    Ticket(const Ticket&) = delete;
    Ticket& operator=(const Ticket&) = delete;

    const std::string& Source() const { return record_.text; }
    // A ticket text (beginning with "<") or the name of a file holding one;
    // the current ticket stays when it does not load.
    bool Load(const std::string& source);
    // Fetches the ticket from the portal, following its redirects.
    bool Query(int options = 0);
    // The last top-level link collection with that ID (letter case
    // significant), or null.
    LinksPtr Links(const std::string& id) const;
    tagKDATE Expiration() const { return record_.expiration; }
    bool IsExpired() const;
    bool IsDefault() const { return record_.isDefault; }
    Url& URL() { return *url_; }
    int State() const { return state_; }
    const std::string& Message() const { return record_.message; }
    const std::string& Signature() const { return record_.signature; }
    Properties& PropertiesOf() { return properties_; }

    // Reads the current ticket text into the record.
    void ReadTicket();

private:
    struct Record {
        std::string text;
        tagKDATE expiration{};
        bool isDefault = true;
        std::string redirect;
        std::string message;
        bool ticketSeen = false;
        std::string signature;
        std::vector<LinksPtr> links;
        long ticketStart = -1, ticketEnd = -1;
        long signatureStart = -1, signatureEnd = -1;
    };

    bool fetch();
    bool request();
    void checkSignature();
    bool signatureMatches() const;

    Record record_;
    Record saved_;
    std::string defaultText_;
    int state_ = tscSuccess;
    std::unique_ptr<Url> url_;
    Properties properties_;
};

}  // namespace ticket
