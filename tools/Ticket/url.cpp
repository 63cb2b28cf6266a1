/*
 * Works out from its beginning what an address is, and then uses it: in the browser, as an HTTP
 * request, as a call to a registered component or as a query of the owning ticket. Setting the
 * address also derives its type, templates and query parameters. Before the browser or a request
 * is started, the sign-in step runs first, then the templates are filled into a copy of the
 * address, and that copy goes out. Credential values and switches are read through the ticket's
 * own URL, so its links share them. The browser launcher and the components are shared by the
 * whole process.
 */
#include "Ticket/url.h"

#include <fstream>
#include <iterator>
#include <map>

#include "Ticket/http_transport.h"
#include "Ticket/text_codec.h"
#include "Ticket/texts.h"
#include "Ticket/ticket.h"
#include "utils/codepage.h"
#include "utils/process.h"
#include "utils/strings.h"

namespace ticket {

namespace {

constexpr char kComPrefix[] = "velkaticket:com://";

// A static inside the function is built on the first call, so a launcher can be set even while
// other static objects are still being constructed.
BrowserLauncher& browserLauncher()
{
    static BrowserLauncher launcher;
    return launcher;
}

std::map<std::string, ComponentCall>& components()
{
    static std::map<std::string, ComponentCall> map;
    return map;
}

bool startBrowser(const std::string& address)
{
    // Only web addresses go to the browser: no local files or programs.
    if (!qvx::startsWithNoCase(address, "http://") && !qvx::startsWithNoCase(address, "https://")) return false;
    if (browserLauncher()) return browserLauncher()(address);
    return qvx::StartProgram("xdg-open", {address}) == 0;
}

// Scheme with "://", host, and the object from the first slash after it;
// nothing when the address does not split so.
struct SplitAddress {
    std::string scheme, host, object;
};

std::optional<SplitAddress> splitHttp(std::string_view target)
{
    const auto sep = target.find("://");
    if (target.size() < 7 || sep == std::string_view::npos || sep + 6 > target.size()) return std::nullopt;
    const std::size_t hostStart = sep + 3;
    const auto slash = target.find_first_of("/\\", hostStart);
    if (slash == std::string_view::npos) return std::nullopt;
    return SplitAddress{std::string(target.substr(0, hostStart)), std::string(target.substr(hostStart, slash - hostStart)),
                        std::string(target.substr(slash))};
}

bool errorHandlingOff(int options) { return (options & uocDisableErrorHandling) != 0; }

}  // namespace

URLTypeConstants UrlTypeOf(std::string_view address)
{
    if (qvx::startsWithNoCase(address, "velkaticket:Ticket.Query")) return utcTicketQuery;
    if (qvx::startsWithNoCase(address, "velkaticket:WebShop")) return utcWebShop;
    if (qvx::startsWithNoCase(address, "velkaticket:com")) return utcCOM;
    return utcNavigate;
}

void SetBrowserLauncher(BrowserLauncher launcher) { browserLauncher() = std::move(launcher); }

// A second call with the same name replaces the earlier component. Names are later looked up with
// letter case significant.
void RegisterComponent(const std::string& name, ComponentCall call) { components()[name] = std::move(call); }

Url::Url(Ticket* owner) : owner_(owner) {}

// The ticket's own URL may have an owner as well; comparing the addresses tells it from the
// ticket's links, so that it uses its own values.
bool Url::belongsToTicket() const { return owner_ && &owner_->URL() != this; }

Url& Url::service() { return belongsToTicket() ? owner_->URL() : *this; }
const Url& Url::service() const { return belongsToTicket() ? owner_->URL() : *this; }

void Url::SetData(std::string data)
{
    data_ = std::move(data);
    type_ = UrlTypeOf(data_);
    deriveTemplatesAndParameters(true);
}

void Url::SetDataKeepTemplates(std::string data)
{
    data_ = std::move(data);
    type_ = UrlTypeOf(data_);
    deriveTemplatesAndParameters(false);
}

void Url::SetCodePage(int codePage)
{
    if (codePage == cpcNone || codePage == cpcANSI || codePage == cpcUTF8) codePage_ = codePage;
}

// With clear off, FindOrAdd leaves the templates already there in place and adds the names that
// are new. Parameters are read from the address as it stands, with its templates not yet filled.
void Url::deriveTemplatesAndParameters(bool clear)
{
    if (clear) templates_.Clear();
    constexpr std::size_t kNone = std::string::npos;
    std::size_t open = kNone;  // start of the name being read
    for (std::size_t i = 0; i < data_.size(); ++i) {
        if (data_[i] == '[') {
            // A second "[" moves the start, so "[a[b]" gives the name "b" alone; "[]" gives none.
            open = i + 1;
        } else if (data_[i] == ']' && open != kNone) {
            if (i > open) templates_.FindOrAdd(std::string_view(data_).substr(open, i - open));
            open = kNone;
        }
    }
    parameters_.Clear();
    const auto split = splitHttp(data_);
    if (!split) return;
    const auto query = split->object.find('?');
    if (query == std::string::npos) return;
    std::string_view rest = std::string_view(split->object).substr(query + 1);
    while (!rest.empty()) {
        const auto amp = rest.find('&');
        // Without a further "&", amp is npos and substr takes all that is left. A piece lacking
        // "=" is skipped: "a=1&b&c=2" gives a and c.
        const std::string_view piece = rest.substr(0, amp);
        const auto eq = piece.find('=');
        if (eq != std::string_view::npos) parameters_.AddParameter(piece.substr(0, eq), piece.substr(eq + 1));
        // The loop must end here: npos + 1 wraps to 0, so remove_prefix would take nothing off and
        // the loop would run forever.
        if (amp == std::string_view::npos) break;
        rest.remove_prefix(amp + 1);
    }
}

std::string Url::TemplateValue(std::string_view name, bool create)
{
    TemplatePtr own = create ? templates_.FindOrAdd(name) : templates_.Find(name);
    if (!own) return {};
    // This URL's own template only tells that the name is a credential; the value lives in the
    // ticket's URL, where the template is added when absent, even with create off.
    if (own->credential && belongsToTicket()) return service().templates_.FindOrAdd(name)->value;
    return own->value;
}

void Url::SetTemplateValue(std::string_view name, std::string value)
{
    TemplatePtr own = templates_.FindOrAdd(name);
    if (own->credential && belongsToTicket()) {
        service().templates_.FindOrAdd(name)->value = std::move(value);
        return;
    }
    own->value = std::move(value);
}

// Only the values are form-encoded; the text around them is copied unchanged. A name without a
// template is dropped together with its brackets.
std::string Url::FillTemplates(std::string_view address)
{
    std::string out;
    std::size_t i = 0;
    while (i < address.size()) {
        if (address[i] != '[') {
            out += address[i++];
            continue;
        }
        const auto close = address.find(']', i + 1);
        if (close == std::string_view::npos) break;  // an unclosed "[" drops the rest
        std::string_view name = address.substr(i + 1, close - i - 1);
        // A "[" inside the name restarts it.
        if (const auto inner = name.rfind('['); inner != std::string_view::npos) {
            // Copies the text before the inner bracket: in "a[x[n]b" the name starts as "x[n",
            // "[x" goes to the output and "n" is looked up.
            out += address.substr(i, inner + 1);
            name = name.substr(inner + 1);
        }
        if (templates_.Find(name)) out += FormEncode(TemplateValue(name, false));
        i = close + 1;
    }
    return out;
}

std::string Url::Encode(const std::optional<std::string>& address) const
{
    return FormEncode(address && !address->empty() ? *address : data_);
}

bool Url::Navigate(const std::optional<std::string>& address)
{
    const std::string target = address && !address->empty() ? *address : data_;
    switch (UrlTypeOf(target)) {
    case utcTicketQuery:
        if (!owner_) return false;
        owner_->Query();
        return true;
    case utcWebShop: return true;
    case utcCOM: return false;
    case utcNavigate: break;
    }
    // Sign-in has to come before the filling, which reads the credential values.
    if (!SignIn()) return false;
    const std::string filled = FillTemplates(target);
    if (DeactivateNavigate()) return false;
    return startBrowser(filled);
}

// The switch is tested first, so a deactivated send asks for no sign-in and leaves its own state
// code. The kind of request follows the type derived from Data, not the filled address.
bool Url::PerformRequest(const std::optional<std::string>& body)
{
    if (DeactivateSend()) {
        response_.Reset();
        response_.State().SetCode(rscDeactivatedSend);
        return false;
    }
    if (!SignIn()) return false;
    response_.Reset();
    std::string bytes;
    if (body) {
        if (codePage_ == cpcANSI) bytes = qvx::utf8ToCp1252(*body);
        else bytes = *body;  // UTF-8 as held
    }
    const std::string target = FillTemplates(data_);
    switch (type_) {
    case utcNavigate: {
        if (!splitHttp(target)) return false;
        const HttpResult result = HttpExchange({target, headers_.BuildHeaderBlock(), bytes});
        response_.SetData(result.body);
        if (!result.failure.empty()) ShowText(result.failure, MB_OK | MB_ICONERROR);
        if (!result.sent) response_.State().SetCode(rscWinINetError, result.error);
        return result.sent;
    }
    case utcCOM: {
        // sizeof counts the closing null character, hence the - 1. The three further characters
        // are the shortest possible rest, such as "A/B".
        if (!qvx::startsWithNoCase(target, kComPrefix) || target.size() < sizeof(kComPrefix) - 1 + 3) return false;
        const std::string_view rest = std::string_view(target).substr(sizeof(kComPrefix) - 1);
        const auto slash = rest.find('/');
        if (slash == std::string_view::npos || slash + 1 >= rest.size()) return false;
        const std::string name(rest.substr(0, slash));
        // For "Name/Member?x=1" the slash is at 4 and the "?" at 11, so 6 characters are taken.
        // Without "?" the count becomes huge and substr stops at the end of the text.
        const std::string member(rest.substr(slash + 1, rest.find('?', slash) - slash - 1));
        const auto it = components().find(name);
        if (it == components().end()) return false;
        const auto answer = it->second(member, codePage_ == cpcNone ? std::string() : body.value_or(std::string()));
        if (!answer) return false;
        response_.SetText(*answer);
        return true;
    }
    case utcTicketQuery:
    case utcWebShop: return false;
    }
    return false;
}

// Each repeat is a whole new request, with sign-in and template filling done again, so changed
// values take effect.
bool Url::Send(const std::optional<std::string>& body, int options)
{
    for (;;) {
        const bool ok = PerformRequest(body);
        if (response_.State().Code() == rscSuccess || errorHandlingOff(options) || !ShowResponseError()) return ok;
    }
}

bool Url::SendXML(const std::string& xml, int options)
{
    // The header goes into this URL's request headers and is not taken out after the sending.
    headers_.AddHeader("Content-Type", "text/xml");
    return Send(xml, options);
}

// The qualified name is needed because this member hides the free function of the same name.
bool Url::ShowResponseError() { return ticket::ShowResponseError(response_.State(), DialogCaption()); }

bool Base64FromFile(const std::string& fileName, std::string& data)
{
    data.clear();
    std::ifstream in(fileName, std::ios::binary);
    if (!in) return false;
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    data = Base64Encode(bytes);
    return !data.empty();
}

bool Base64ToFile(const std::string& fileName, std::string_view data)
{
    // Decoding comes before the file is opened, so text that does not decode leaves an existing
    // file untouched.
    const auto bytes = Base64Decode(data);
    if (!bytes || bytes->empty()) return false;
    std::ofstream out(fileName, std::ios::binary | std::ios::trunc);
    out.write(bytes->data(), static_cast<std::streamsize>(bytes->size()));
    // Flushing here brings out write errors that the destructor would swallow; a failed open also
    // ends up as false.
    return static_cast<bool>(out.flush());
}

}  // namespace ticket
