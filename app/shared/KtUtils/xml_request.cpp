/*
 * Turns one request document into one response document. The parser's events go to RequestReader,
 * which boils them down to a kind, a type, a value and an accepted flag; it reads and sets nothing
 * outside itself. Only when the whole text has parsed does answerOf look at these results and call
 * the record-set or system-item code, so a request with broken XML cannot change a profile value.
 * A request that parses but is refused or unknown still gets a response, with request_fail as its
 * STATE. System items take their answers from the profile, the host window and the ledger, and
 * some of them also write to the profile.
 */
#include "KtUtils/xml_request.h"

#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include "KtUtils/context.h"
#include "KtUtils/currencies.h"
#include "KtUtils/ledger_info.h"
#include "KtUtils/module_instance.h"
#include "KtUtils/xml_parser.h"
#include "KtUtils/xml_recordsets.h"
#include "utils/codepage.h"
#include "utils/registry.h"
#include "utils/strings.h"
#include "utils/values.h"
#include "win/host.h"
#include "win/window.h"
#include "wux/wux.h"

namespace ktutils {

std::string XmlEscaped(std::string_view text)
{
    // The copy supplies the terminating zero that a string_view need not have. A null result
    // becomes an empty string, and any other is copied into the return value before escaped goes
    // out of scope.
    const qvx::StringPtr escaped(MakeXMLCompatible(std::string(text).c_str()));
    return escaped ? escaped.get() : "";
}

long MonateFaellig(HWND mainWindow)
{
    // Starting at 1 covers a read that stores nothing; a stored 0 or -3 is raised to 1 below.
    std::int32_t months = 1;
    RegistryGetValue(mainWindow, kProfileKey, kMonateFaellig, &months, QVT_LONG, kProfileScope);
    return months < 1 ? 1 : months;
}

}  // namespace ktutils

namespace {

using ktutils::XmlEvent;

// What the request asks for: the kind of the last element of interest.
enum class Kind { None, Url, RecordSet, System };

// Reader states, one pushed per start tag and per attribute.
enum class State {
    // Also what top() reports for an empty stack; text that arrives in this state is dropped.
    Ignore,
    RecordSet,
    Request,
    Version,
    Url,
    Navigate,
    NewWindow,
    Help,
    RecordSetType,
    System,
    SystemType
};

// A version text that is wholly a decimal number, else 0.0.
double versionOf(std::string_view text)
{
    // from_chars may stop early, so the end is compared too: "1.0" gives 1.0, but "1.0b", " 1.0"
    // and "1e3" give 0.0, the last because the fixed format stops at the exponent. The isfinite
    // test is needed because from_chars also takes "inf" and "nan".
    double value = 0.0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    return ec == std::errc() && end == text.data() + text.size() && std::isfinite(value) ? value : 0.0;
}

// The request, read from the parser's events.
class RequestReader {
public:
    // Start tags and attribute names push one state each, and their end events pop one, so the top
    // is the element or attribute that owns the current text. A new event that pushes needs a
    // matching one that pops.
    void onEvent(XmlEvent event, const ktutils::XmlEventData& data)
    {
        switch (event) {
        case XmlEvent::StartTag: startTag(data.name); break;
        case XmlEvent::AttributeName: attributeName(data.name); break;
        case XmlEvent::EndElement:
        case XmlEvent::AttributeEnd:
            if (!stack_.empty()) stack_.pop_back();
            break;
        case XmlEvent::CharData:
        case XmlEvent::AttributeText: text(data.text); break;
        // A predefined entity gives its replacement, any other its name.
        case XmlEvent::Reference: text(data.text.empty() ? data.name : data.text); break;
        default: break;
        }
    }

    // The last matching start tag wins: a SYSTEM followed by a URL leaves Url, which answerOf
    // refuses.
    Kind kind = Kind::None;
    // Goes from true to false and never back, so a single misplaced attribute or bad flag fails
    // the whole request.
    bool accepted = true;
    double version = 0.0;
    std::string type;   // UTF-8
    std::string value;  // UTF-8
    std::string url;    // UTF-8
    bool navigate = false, newWindow = false, help = false;

private:
    static bool is(std::string_view name, std::string_view word) { return qvx::compareNoCase(name, word) == 0; }
    State top() const { return stack_.empty() ? State::Ignore : stack_.back(); }

    // An element without a branch here leaves kind alone but still pushes Ignore; otherwise its
    // end tag would pop the state of its parent.
    void startTag(std::string_view name)
    {
        State pushed = State::Ignore;
        if (is(name, "REQUEST")) {
            kind = Kind::None;
            pushed = State::Request;
        } else if (is(name, "URL")) {
            kind = Kind::Url;
            pushed = State::Url;
        } else if (is(name, "RECORDSET")) {
            kind = Kind::RecordSet;
            pushed = State::RecordSet;
        } else if (is(name, "SYSTEM")) {
            kind = Kind::System;
            // text() appends to value, so the text of an earlier SYSTEM element must go first.
            value.clear();
            pushed = State::System;
        }
        stack_.push_back(pushed);
    }

    // Known names are tied to their element: VERSION to REQUEST, TYPE to RECORDSET or SYSTEM, the
    // three flags to URL. In the wrong place, as in a URL with TYPE, they fail the request,
    // whereas an unknown attribute is merely ignored.
    void attributeName(std::string_view name)
    {
        // Must be taken before the push below, which covers the element with the attribute's own
        // state.
        const State on = top();
        State pushed = State::Ignore;
        bool allowed = true;
        if (is(name, "VERSION")) {
            allowed = on == State::Request;
            if (allowed) version = 0.0, pushed = State::Version;
        } else if (is(name, "TYPE")) {
            allowed = on == State::RecordSet || on == State::System;
            if (allowed) type.clear(), pushed = on == State::RecordSet ? State::RecordSetType : State::SystemType;
        } else if (is(name, "NAVIGATE") || is(name, "NEWWINDOW") || is(name, "HELP")) {
            allowed = on == State::Url;
            pushed = is(name, "NAVIGATE") ? State::Navigate : is(name, "NEWWINDOW") ? State::NewWindow : State::Help;
        }
        if (!allowed) {
            accepted = false;
            pushed = State::Ignore;
        }
        stack_.push_back(pushed);
    }

    // The whole piece must be the one letter: "YES" or "Y " fails the request and leaves the
    // target as it was.
    void flag(bool& target, std::string_view text)
    {
        if (text == "Y" || text == "y")
            target = true;
        else if (text == "N" || text == "n")
            target = false;
        else
            accepted = false;
    }

    // The parser was fed Windows-1252, so each piece is turned back into UTF-8 here, before it
    // reaches a field. One value can come in several pieces, since a reference is an event of its
    // own: A&amp;B arrives as "A", "&" and "B". That is why url, type and value are appended to.
    void text(std::string_view cp1252)
    {
        const std::string utf8 = qvx::cp1252ToUtf8(cp1252);
        switch (top()) {
        case State::Version: version = versionOf(utf8); break;
        case State::Url: url += utf8; break;
        case State::Navigate: flag(navigate, utf8); break;
        case State::NewWindow: flag(newWindow, utf8); break;
        case State::Help: flag(help, utf8); break;
        case State::RecordSetType:
        case State::SystemType: type += utf8; break;
        case State::System: value += utf8; break;
        default: break;
        }
    }

    std::vector<State> stack_;
};

// ------------------------------------------------------------ system items

std::string profileText(HWND window, const char* name)
{
    std::string text;
    RegistryGetString(window, ktutils::kProfileKey, name, text, ktutils::kProfileScope);
    return text;
}

// "v.rr.Revision" from the characters 2 to 4 of the product-variant code and
// the profile's revision; empty without revision.
std::string versionText(HWND window)
{
    const std::string revision = profileText(window, ktutils::kRevision);
    if (revision.empty()) return {};
    char code[40] = {};
    SendMessage(window, HM_VARIANT_CODE, sizeof code, reinterpret_cast<LPARAM>(code));
    // Keeps the text terminated even if the window filled all 40 bytes.
    code[sizeof code - 1] = 0;
    const std::string variant = code;
    // Counts from zero and gives an empty string past the end, so a short code is never read out
    // of range. With code "X512" and revision "7" the result is "5.12.7"; with code "X5" it is
    // "5..7".
    const auto at = [&](std::size_t i) { return i < variant.size() ? std::string(1, variant[i]) : std::string(); };
    return at(1) + "." + at(2) + at(3) + "." + revision;
}

// The message carries no size, so the answering window has to keep to HOST_TEXT_BUFFER bytes. A
// zero result gives an empty text, whatever the buffer holds.
std::string hostText(HWND window, UINT message)
{
    char buffer[HOST_TEXT_BUFFER] = {};
    if (!SendMessage(window, message, 0, reinterpret_cast<LPARAM>(buffer))) return {};
    buffer[HOST_TEXT_BUFFER - 1] = 0;
    return buffer;
}

// HOTNEWS: set from "TRUE" (any case) or anything else, else read (1 when
// never set); answered "TRUE" or "FALSE".
std::string hotNews(HWND window, const std::string& value)
{
    // An empty value means a query. A SYSTEM element with the text "false" or "yes" stores 0, and
    // one without text only reads.
    std::int32_t show = 1;
    if (!value.empty()) {
        show = qvx::compareNoCase(value, "TRUE") == 0 ? 1 : 0;
        RegistrySetValue(window, ktutils::kProfileKey, ktutils::kShowHotNews, &show, QVT_BOOL, ktutils::kProfileScope);
    } else if (!RegistryGetValue(window, ktutils::kProfileKey, ktutils::kShowHotNews, &show, QVT_BOOL,
                                 ktutils::kProfileScope)) {
        show = 1;
        // Writing the default back makes even a query store a value the first time.
        RegistrySetValue(window, ktutils::kProfileKey, ktutils::kShowHotNews, &show, QVT_BOOL, ktutils::kProfileScope);
    }
    return show ? "TRUE" : "FALSE";
}

// MONTHSFAELLIG: set from the value's leading number (at least 1), else
// read (and set to 1 when it never was).
std::string monthsDue(HWND window, const std::string& value)
{
    std::int32_t months = 0;
    if (!value.empty()) {
        // from_chars leaves months at 0 when there is no leading number or it overflows, and the
        // next line lifts that to 1: "12abc" stores 12, while "abc" and "-3" store 1.
        std::from_chars(value.data(), value.data() + value.size(), months);
        if (months < 1) months = 1;
    } else if (!RegistryGetValue(window, ktutils::kProfileKey, ktutils::kMonateFaellig, &months, QVT_LONG,
                                 ktutils::kProfileScope)) {
        months = 1;
    } else {
        // Reads once more through MonateFaellig for its lower limit and returns before the write
        // below, so a stored 0 is answered as "1" but stays 0 in the profile.
        return std::to_string(ktutils::MonateFaellig(window));
    }
    RegistrySetValue(window, ktutils::kProfileKey, ktutils::kMonateFaellig, &months, QVT_LONG, ktutils::kProfileScope);
    return std::to_string(months);
}

// The answer of a system item into *answer; false for an unknown item.
bool systemItem(HWND window, const std::string& type, const std::string& value, std::string* answer)
{
    const auto is = [&](std::string_view word) { return qvx::compareNoCase(type, word) == 0; };
    if (is("MANDANT")) {
        char name[HOST_TEXT_BUFFER] = {};
        GetMandantInfo(window, 0, nullptr, name, 0, sizeof name);
        *answer = name;
    } else if (is("PRODUCTNAME")) {
        *answer = hostText(window, HM_PRODUCT_NAME);
    } else if (is("VERSION")) {
        *answer = versionText(window);
    } else if (is("UPDATEURL")) {
        const std::string version = versionText(window);
        std::string url;
        // Without a known version the profile is not asked and the answer stays empty, which still
        // counts as success.
        if (!version.empty()) RegistryGetString(window, ktutils::kProfileKey, ktutils::kUpdateUrl, url, 1);
        *answer = url;
    } else if (is("DATE") || is("RIGHTS")) {
        *answer = value;
    } else if (is("CURRENCY")) {
        // Stays 0 if FibuGetInfo stores nothing, and the code of currency 0 is then asked for.
        LONG index = 0;
        FibuGetInfo(window, 0, ktutils::kInfoLedgerCurrency, &index);
        char code[ktutils::kWaehrungCodeSize] = {};
        KtGetWaehrungCode(index, code);
        *answer = code;
    } else if (is("COUNTRY")) {
        *answer = std::to_string(KtGetLand(window));
    } else {
        // "Preference:HotNews" is split at its first colon. A type without that prefix is unknown
        // and returns false, but an unknown name after the prefix succeeds with an empty answer.
        const std::size_t colon = type.find(':');
        if (colon == std::string::npos || qvx::compareNoCase(type.substr(0, colon), "PREFERENCE") != 0) return false;
        const std::string name = type.substr(colon + 1);
        if (qvx::compareNoCase(name, "HOTNEWS") == 0)
            *answer = hotNews(window, value);
        else if (qvx::compareNoCase(name, "MONTHSFAELLIG") == 0)
            *answer = monthsDue(window, value);
        else
            answer->clear();
    }
    return true;
}

std::string versionAttribute(double version)
{
    // In fixed form the largest double has 309 digits before the point; with sign, point and one
    // decimal that makes 312 characters, so 400 are enough. A requested version 1.26 is answered
    // as "1.3".
    char buffer[400];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, version, std::chars_format::fixed, 1);
    return ec == std::errc() ? std::string(buffer, end) : "0.0";
}

// The STATE and the answer after it, by what the request asked for.
std::string answerOf(HWND window, const RequestReader& request)
{
    std::string body;
    bool ok = false;
    if (request.accepted && request.kind == Kind::RecordSet) {
        char pages[HOST_TEXT_BUFFER] = {};
        // "images/" is appended as it stands, so the page path has to end in a separator.
        const std::string images = GetPagePath(window, pages, sizeof pages) && *pages ? std::string(pages) + "images/"
                                                                                      : "";
        ok = ktutils::XmlRecordSet(window, images, request.type, body);
    } else if (request.accepted && request.kind == Kind::System) {
        std::string value;
        ok = systemItem(window, request.type, request.value, &value);
        if (ok)
            body = "<SYSTEM TYPE=\"" + ktutils::XmlEscaped(request.type) + "\">" + ktutils::XmlEscaped(value) +
                   "</SYSTEM>";
    }
    return ok ? "request_ok</STATE>" + body : "request_fail</STATE>";
}

}  // namespace

int QVXCOMEventProc(HWND* window, std::string_view request, std::string* response)
{
    if (!window || !*window || !response) return 0;
    // Declared before the parser, whose callback holds a reference to it, and therefore destroyed
    // after it.
    RequestReader reader;
    ktutils::XmlEventParser parser(
        [&reader](XmlEvent event, const ktutils::XmlEventData& data) { reader.onEvent(event, data); });
    if (parser.parse(qvx::utf8ToCp1252(request)) != 0) {
        response->clear();
        return 0;
    }
    *response = "<?xml version=\"1.0\"?><RESPONSE VERSION=\"" + versionAttribute(reader.version) + "\"><STATE>" +
                answerOf(*window, reader) + "</RESPONSE>";
    return 1;
}
