/*
 * Holds one ticket, an XML document with properties and menus of links, and fills it from a
 * string, a file or the portal. Load and Query both lead to ReadTicket, which parses record_.text
 * into a new record, checks signature and expiration, and leaves its finding in state_. Before
 * that the current record is copied to saved_, and a failure puts it back. state_ must be success
 * before ReadTicket runs, because it writes only failures there. Query adds redirects, messages
 * and retries.
 */
#include "Ticket/ticket.h"

#include <cstdio>
#include <fstream>
#include <iterator>

#include "KtUtils/xml_parser.h"
#include "Ticket/text_codec.h"
#include "Ticket/texts.h"
#include "utils/crypto_library.h"
#include "utils/msgbox.h"
#include "utils/registry.h"
#include "utils/strings.h"
#include "utils/values.h"

namespace ticket {

namespace {

constexpr char kQueryAddress[] = "velkaticket:Ticket.Query";

tagKDATE today()
{
    tagKDATE d{};
    GetCurDate(&d);
    return d;
}

std::string setting(const char* name)
{
    std::string value;
    RegistryGetString(nullptr, "Ticket", name, value, 1);
    return value;
}

// A validity date written "YYYY-MM-DD" or "DD.MM.YYYY".
std::optional<tagKDATE> parseValidity(const std::string& text)
{
    tagKDATE date{};
    if (text.size() < 8) return std::nullopt;
    // Index 4 tells the two forms apart: it is the first dash in "YYYY-MM-DD" but a month digit in
    // "DD.MM.YYYY".
    const bool iso = text.size() > 4 && text[4] == '-';
    if (!StrToDateEx(text.c_str(), &date, iso ? 2 : 1, iso ? '-' : '.')) return std::nullopt;
    return date;
}

bool verifySignature(const std::string& signedText, const std::string& signatureBase64)
{
    const std::string keyPath = setting("SignatureKey");
    const auto signature = Base64Decode(signatureBase64);
    const qvx::CryptoLibrary& c = qvx::Crypto();
    if (keyPath.empty() || !signature || signature->empty() || !c.error().empty()) return false;
    FILE* file = std::fopen(keyPath.c_str(), "rb");
    if (!file) return false;
    EVP_PKEY* key = c.PEM_read_PUBKEY(file, nullptr, nullptr, nullptr);
    std::fclose(file);
    if (!key) return false;
    // Ed25519 and Ed448 sign the message itself, the others its SHA-256.
    const int type = c.EVP_PKEY_get_base_id(key);
    const EVP_MD* md = type == EVP_PKEY_ED25519 || type == EVP_PKEY_ED448 ? nullptr : c.EVP_sha256();
    EVP_MD_CTX* ctx = c.EVP_MD_CTX_new();
    // OpenSSL returns 1 for success and 0 or a negative number for failure, so the results are
    // compared with 1; a plain truth test would take a negative error for a match. The chain stops
    // at the first failure, so a null ctx is not used.
    bool ok = ctx && c.EVP_DigestVerifyInit(ctx, nullptr, md, nullptr, key) == 1 &&
              c.EVP_DigestVerify(ctx, reinterpret_cast<const unsigned char*>(signature->data()), signature->size(),
                                 reinterpret_cast<const unsigned char*>(signedText.data()), signedText.size()) == 1;
    c.EVP_MD_CTX_free(ctx);
    c.EVP_PKEY_free(key);
    return ok;
}

std::optional<std::string> readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

enum class Kind {
    Other, Response, Message, TicketElement, Properties, Property, Name, Value, Links, Link, Description, Address,
    Validity, Redirect, Version, Signature, LinksId
};

// One open element or attribute on the parse stack. At most one of the pointers is set, and it can
// be null even for a fitting kind, such as a Link outside Links, so it is tested before use.
struct Entry {
    Kind kind = Kind::Other;
    LinksPtr links;
    LinkPtr link;
    NamedValuePtr property;
};

}  // namespace

Ticket::Ticket() : url_(std::make_unique<Url>(this))
{
    record_.expiration = today();
    // defaultText_ must be complete before Load, because checkSignature recognises the unsigned
    // built-in document by comparing with it. The label of its link is taken in the language set
    // at construction and does not follow later changes.
    defaultText_ = std::string("<?xml version=\"1.0\" encoding=\"windows-1252\"?><Ticket version=\"2.0\">"
                               "<Links ID=\"LinkMenu\"><Link><Description>") +
                   qvx::xmlEscape(LoadText(560)) + "</Description><URL>" + kQueryAddress + "</URL></Link></Links></Ticket>";
    Load(defaultText_);
    if (const std::string portal = setting("PortalURL"); !portal.empty()) url_->SetData(portal);
}

LinksPtr Ticket::Links(const std::string& id) const
{
    // The loop goes on after a match, so with duplicate ids the last group wins; without a match
    // the result is null. ReadTicket does not enter nested groups in record_.links, so they are
    // not found here.
    LinksPtr found;
    for (const auto& links : record_.links)
        if (links->ID() == id) found = links;
    return found;
}

bool Ticket::IsExpired() const
{
    const tagKDATE now = today();
    // Only a later day counts, so a ticket is still valid on its expiration date. ReadTicket
    // presets today, so a ticket without a date passes on the day it is read.
    return DateCmp(&now, &record_.expiration) > 0;
}

bool Ticket::Load(const std::string& source)
{
    saved_ = record_;
    if (source.empty()) {
        record_ = saved_;
        return false;
    }
    // A leading '<' marks the source as the document itself; anything else is a file path. Text
    // given directly is used without conversion, while file bytes go through DecodeDocument.
    if (source[0] == '<') {
        record_.text = source;
    } else {
        const auto bytes = readFile(source);
        if (!bytes || bytes->empty()) {
            record_ = saved_;
            return false;
        }
        record_.text = DecodeDocument(*bytes);
    }
    state_ = tscSuccess;
    ReadTicket();
    if (state_ == tscSuccess) return true;
    record_ = saved_;
    return false;
}

void Ticket::ReadTicket()
{
    properties_.Clear();
    // Copied out first because resetting record_ would wipe the text about to be parsed.
    const std::string text = record_.text;
    record_ = Record{};
    record_.text = text;
    record_.expiration = today();

    // Elements and attributes share this stack. An attribute lies on top of its element, so in
    // onText top() tells what the text is and parent() which object receives it. Each start pushes
    // one entry, recognised or not, and each end pops one; leaving out a push would shift
    // everything after it.
    std::vector<Entry> stack;
    // The handlers need the parser's position, but the parser is built from them, so they reach it
    // through this pointer, which is set before parse runs.
    ktutils::XmlEventParser* readerRef = nullptr;
    auto top = [&]() -> Entry* { return stack.empty() ? nullptr : &stack.back(); };
    auto parent = [&]() -> Entry* { return stack.size() < 2 ? nullptr : &stack[stack.size() - 2]; };
    auto onElement = [&](std::string_view name) {
        Entry e;
        Entry* t = top();
        const Kind tk = t ? t->kind : Kind::Other;
        if (EqualsNoCase(name, "Response")) {
            e.kind = Kind::Response;
        } else if (EqualsNoCase(name, "TicketMessage")) {
            e.kind = tk == Kind::Response ? Kind::Message : Kind::Other;
        } else if (EqualsNoCase(name, "Ticket")) {
            e.kind = Kind::TicketElement;
            // Steps back from behind the name to the '<'. With "<Ticket" at offset 10 the position
            // is 17, and 17 - 6 - 1 = 10.
            record_.ticketStart = static_cast<long>(readerRef->position() - name.size() - 1);
            record_.ticketSeen = true;
        } else if (EqualsNoCase(name, "Properties")) {
            e.kind = Kind::Properties;
        } else if (EqualsNoCase(name, "Property")) {
            e.kind = tk == Kind::Properties ? Kind::Property : Kind::Other;
            if (e.kind == Kind::Property) e.property = properties_.AddProperty();
        } else if (EqualsNoCase(name, "Name")) {
            e.kind = Kind::Name;
        } else if (EqualsNoCase(name, "Value")) {
            e.kind = Kind::Value;
        } else if (EqualsNoCase(name, "Links")) {
            if (tk == Kind::TicketElement) {
                e.kind = Kind::Links;
                e.links = std::make_shared<ticket::Links>(this);
                record_.links.push_back(e.links);
            } else if (tk == Kind::Links && t->links) {
                // A Links directly inside Links becomes the submenu of a new link in the outer
                // group.
                e.kind = Kind::Links;
                e.links = t->links->AddLink()->GetOrCreateLinks();
            }
        } else if (EqualsNoCase(name, "Link")) {
            e.kind = Kind::Link;
            if (tk == Kind::Links && t->links) e.link = t->links->AddLink();
        } else if (EqualsNoCase(name, "Description")) {
            e.kind = Kind::Description;
        } else if (EqualsNoCase(name, "URL")) {
            e.kind = Kind::Address;
        } else if (EqualsNoCase(name, "ValidUntil") || EqualsNoCase(name, "Expiration")) {
            e.kind = Kind::Validity;
        }
        // Comes last because t points into the vector, and push_back may move its entries.
        stack.push_back(std::move(e));
    };
    auto onAttribute = [&](std::string_view name) {
        Entry e;
        const Kind tk = top() ? top()->kind : Kind::Other;
        if (tk == Kind::TicketElement && EqualsNoCase(name, "redirect")) {
            e.kind = Kind::Redirect;
            record_.redirect.clear();
        } else if (tk == Kind::TicketElement && EqualsNoCase(name, "version")) {
            e.kind = Kind::Version;
        } else if (tk == Kind::TicketElement && EqualsNoCase(name, "signature")) {
            e.kind = Kind::Signature;
            // Marks the start of the attribute's name; with signatureEnd, taken at the attribute's
            // end, signatureMatches can cut the whole attribute out.
            record_.signatureStart = static_cast<long>(readerRef->position() - name.size());
        } else if (tk == Kind::Links && EqualsNoCase(name, "ID")) {
            e.kind = Kind::LinksId;
        }
        stack.push_back(std::move(e));
    };
    auto onText = [&](std::string_view piece) {
        Entry* t = top();
        Entry* p = parent();
        if (!t) return;
        switch (t->kind) {
        case Kind::Message: record_.message += piece; break;
        case Kind::Signature: record_.signature += piece; break;
        case Kind::Redirect: record_.redirect += piece; break;
        case Kind::LinksId:
            if (p && p->links) p->links->SetID(p->links->ID() + std::string(piece));
            break;
        case Kind::Description:
            if (p && p->kind == Kind::Link && p->link) p->link->AppendDescription(piece);
            else if (p && p->kind == Kind::Links && p->links) p->links->AppendDescription(piece);
            break;
        case Kind::Address:
            // An address with "&amp;" in it arrives in several pieces, so each is joined to what
            // is there. SetData gets the complete address only when the URL element ends.
            if (p && p->kind == Kind::Link && p->link)
                p->link->URL().SetDataKeepTemplates(p->link->URL().Data() + std::string(piece));
            break;
        case Kind::Validity:
            if (p && p->kind == Kind::TicketElement) {
                // Each piece is parsed on its own, and one that is no date leaves expiration and
                // isDefault as they were.
                if (const auto date = parseValidity(std::string(piece))) {
                    record_.expiration = *date;
                    record_.isDefault = false;
                }
            }
            break;
        // Name and value replace: a text split by a reference keeps its last piece.
        case Kind::Name:
            if (p && p->property) p->property->name = std::string(piece);
            break;
        case Kind::Value:
            if (p && p->property) p->property->value = std::string(piece);
            break;
        default: break;
        }
    };
    ktutils::XmlEventParser reader([&](ktutils::XmlEvent event, const ktutils::XmlEventData& data) {
        using ktutils::XmlEvent;
        switch (event) {
        case XmlEvent::StartTag: onElement(data.name); break;
        case XmlEvent::AttributeName: onAttribute(data.name); break;
        case XmlEvent::CharData:
        case XmlEvent::AttributeText: onText(data.text); break;
        case XmlEvent::Reference: onText(data.text.empty() ? data.name : data.text); break;
        case XmlEvent::AttributeEnd:
            if (top() && top()->kind == Kind::Signature)
                record_.signatureEnd = static_cast<long>(readerRef->position());
            if (!stack.empty()) stack.pop_back();
            break;
        case XmlEvent::EndElement:
            if (top() && top()->kind == Kind::Address && parent() && parent()->kind == Kind::Link && parent()->link) {
                Url& url = parent()->link->URL();
                url.SetData(url.Data());
            }
            if (top() && top()->kind == Kind::TicketElement) {
                record_.ticketEnd = static_cast<long>(readerRef->position());
                // Runs here because ticketEnd is the last of the four offsets the check needs.
                checkSignature();
            }
            if (!stack.empty()) stack.pop_back();
            break;
        default: break;
        }
    });
    readerRef = &reader;
    reader.setSkipBlankText(false);
    const int error = reader.parse(record_.text);
    // These writes come after checkSignature and replace its finding: a document that is both
    // unsigned and expired is reported as expired.
    if (!record_.ticketSeen || error) state_ = tscError;
    else if (IsExpired()) state_ = tscIsExpired;
}

bool Ticket::signatureMatches() const
{
    const Record& r = record_;
    if (r.ticketStart < 0 || r.ticketEnd <= r.ticketStart || r.signatureStart < 0 ||
        r.signatureEnd <= r.signatureStart)
        return false;
    // The signed text is the Ticket element without its signature attribute. With ticketStart 10,
    // signatureStart 30, signatureEnd 50 and ticketEnd 100, a is 20 and b is 50, so characters 10
    // to 29 and 50 to 99 are checked.
    const long a = r.signatureStart - r.ticketStart;
    const long b = r.ticketEnd - r.signatureEnd;
    if (a < 1 || b < 1) return false;
    const std::string signedText = r.text.substr(static_cast<std::size_t>(r.ticketStart), static_cast<std::size_t>(a)) +
                                   r.text.substr(static_cast<std::size_t>(r.signatureEnd), static_cast<std::size_t>(b));
    return verifySignature(signedText, r.signature);
}

void Ticket::checkSignature()
{
    if (record_.text == defaultText_) return;
    const bool ok = signatureMatches();
    record_.signature.clear();
    if (!ok) state_ = tscSignatureInvalid;
}

bool Ticket::request()
{
    // Stays in force when nothing was sent and the response gives no verdict. Otherwise the
    // verdict decides, and "missingTicket" goes before the response code so that Query can show
    // its own message for it.
    state_ = tscError;
    const bool sent = url_->PerformRequest(std::nullopt);
    const ResponseState& rs = url_->ResponseOf().State();
    int verdict = 0;
    if (EqualsNoCase(rs.Text(), "missingTicket")) verdict = tscMissingTicket;
    else if (rs.Code() != rscSuccess) verdict = tscURLResponseError;
    if (sent) {
        record_.text = url_->ResponseOf().GetText();
        state_ = verdict;
    } else if (verdict != 0) {
        state_ = verdict;
    }
    return state_ == tscSuccess;
}

// Requests and reads documents until one has no redirect. saved_ is taken once, before the first
// request, so a failure at any hop brings back the record from before the call. state_ is not put
// back, since Query chooses its message by it.
bool Ticket::fetch()
{
    saved_ = record_;
    bool ok = request();
    int redirects = 0;
    while (ok) {
        ReadTicket();
        if (record_.redirect.empty()) {
            ok = state_ == tscSuccess;
            break;
        }
        // Tested before following, so at most kMaxRedirects redirects are followed and
        // kMaxRedirects + 1 requests made.
        if (redirects == kMaxRedirects) {
            state_ = tscRedirectFailed;
            ok = false;
            break;
        }
        url_->SetDataKeepTemplates(record_.redirect);
        ++redirects;
        ok = request();
    }
    if (!ok) record_ = saved_;
    return ok;
}

// Repeats fetch until it succeeds or the user gives up. Leaving the switch by break means another
// try, which happens only when ShowResponseError returns true or the question of the default case
// is answered with Yes. The other states end the loop, and tocDisableErrorHandling ends it before
// any message.
bool Ticket::Query(int options)
{
    for (;;) {
        if (fetch()) return true;
        if (options & tocDisableErrorHandling) return false;
        SetCaption(url_->DialogCaption());
        constexpr UINT kNotice = MB_OK | MB_ICONWARNING;
        switch (state_) {
        case tscSuccess: return false;
        case tscIsExpired: ShowMessage(688, kNotice); return false;
        case tscRedirectFailed: ShowMessage(689, kNotice); return false;
        case tscSignatureInvalid: ShowMessage(690, kNotice); return false;
        case tscMissingTicket: ShowMessage(691, kNotice); return false;
        case tscURLResponseError:
            if (!url_->ShowResponseError()) return false;
            break;
        default:
            if (ShowMessageFormatted(state_, 703, MB_YESNO | MB_ICONERROR) != IDYES) return false;
        }
    }
}

}  // namespace ticket
