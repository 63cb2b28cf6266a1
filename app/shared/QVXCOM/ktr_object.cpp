/*
 * Puts questions to the program as XML requests and turns the XML answers into status codes,
 * texts, numbers and record sets. Free functions build the requests, and the methods of KTRObject
 * send them through ask, which leaves kind, type and value of the answer in members. The callers
 * check these members before they hand anything out, so an answer of the wrong kind is an error
 * even when its state says ok. The members hold only the latest answer and must be read before the
 * next request. SetSrcApp has to accept "NL" first; until then the queries return Pending.
 */
#include "QVXCOM/ktr_object.h"

#include <charconv>
#include <vector>

#include "KtUtils/xml_parser.h"
#include "KtUtils/xml_request.h"
#include "utils/codepage.h"
#include "utils/strings.h"

namespace qvxcom {
namespace {

using ktutils::XmlEscaped;
using ktutils::XmlEvent;

// Tells a complete request from a bare record set name. The closing bracket is left off because
// attributes follow the tag name.
constexpr std::string_view kRequestMark = "<REQUEST";

// The part of a response from the first "<RECORDSET" to the end of the
// first "</RECORDSET>" after it; empty when either is missing.
std::string recordSetPart(const std::string& response)
{
    const std::size_t start = response.find("<RECORDSET");
    if (start == std::string::npos) return {};
    constexpr std::string_view kEnd = "</RECORDSET>";
    const std::size_t end = response.find(kEnd, start);
    return end == std::string::npos ? std::string() : response.substr(start, end + kEnd.size() - start);
}

// The text behind key up to the next ";" after it; empty when either is missing.
std::string keyed(const std::string& text, std::string_view key)
{
    // From "URL=abc;Descr=New;" the key "URL=" yields "abc". A last entry without its semicolon
    // counts as missing.
    const std::size_t at = text.find(key);
    if (at == std::string::npos) return {};
    const std::size_t from = at + key.size();
    const std::size_t end = text.find(';', from);
    return end == std::string::npos ? std::string() : text.substr(from, end - from);
}

// Whether the type text answers a preference question ("Preference:…").
bool isPreferenceType(const std::string& type)
{
    const std::size_t colon = type.find(':');
    // The part before the colon must match exactly: "Preference:Width" passes, "Preferences:Width"
    // and a plain "Preference" do not.
    return colon != std::string::npos && type.compare(0, colon, "Preference") == 0;
}

}  // namespace

std::string SystemRequest(std::string_view type)
{
    return "<REQUEST VERSION=\"1.0\"><SYSTEM TYPE=\"" + XmlEscaped(type) + "\"></SYSTEM></REQUEST>";
}

std::string PreferenceRequest(std::string_view name)
{
    return "<REQUEST VERSION=\"1.0\"><SYSTEM TYPE=\"Preference:" + XmlEscaped(name) + "\"></SYSTEM></REQUEST>";
}

// Differs from the reading request only by the text inside the element, so an empty value would
// make it a read. SetPreference always passes digits, TRUE or FALSE.
std::string PreferenceWriteRequest(std::string_view name, std::string_view value)
{
    return "<REQUEST VERSION=\"1.0\"><SYSTEM TYPE=\"Preference:" + XmlEscaped(name) + "\">" + XmlEscaped(value) +
           "</SYSTEM></REQUEST>";
}

std::string RecordSetRequest(std::string_view name)
{
    return "<REQUEST VERSION=\"1.0\"><RECORDSET TYPE=\"" + XmlEscaped(name) + "\"></RECORDSET></REQUEST>";
}

// The name is stored even when it is refused, and a refused name also unbinds an object that was
// bound before.
KtrStatus KTRObject::SetSrcApp(std::string_view app)
{
    srcApp_ = std::string(app);
    // The request procedure is this program's own (KtUtils); no library is
    // loaded by name.
    bound_ = srcApp_ == "NL";
    if (bound_) return KtrStatus::Ok;
    return srcApp_ == "AL" || srcApp_ == "VL" ? KtrStatus::NotImplemented : KtrStatus::InvalidArgument;
}

// Sends the request and parses the answer in one pass into kind_, type_, value_ and state_. These
// are meaningful only when Ok is returned, since a parse that breaks off can leave them half
// filled.
KtrStatus KTRObject::ask(const std::string& request, std::string* response)
{
    if (!bound_) return KtrStatus::Pending;
    // Nothing of an earlier answer counts for this one.
    state_ = KtrStatus::Failed;
    kind_ = Kind::None;
    type_.clear();
    value_.clear();
    if (!QVXCOMEventProc(&window_, request, response) || response->empty()) return KtrStatus::Failed;

    enum class Ctx { Other, State, RecordSet, System, Type };
    // Each start tag and attribute name pushes one entry and each end pops one, unknown names
    // included, to keep the stack in step. Text belongs to the top entry alone, so text in a child
    // of SYSTEM does not get into value_.
    std::vector<Ctx> stack;
    std::string stateWord;
    const auto is = [](std::string_view a, std::string_view b) { return qvx::compareNoCase(a, b) == 0; };
    const auto top = [&] { return stack.empty() ? Ctx::Other : stack.back(); };
    const auto text = [&](std::string_view piece) {
        // The parser works on code page 1252, so its text is turned back into UTF-8 here. Pieces
        // are appended because text around a reference arrives in several parts.
        const std::string utf8 = qvx::cp1252ToUtf8(piece);
        if (top() == Ctx::State) stateWord += utf8;
        if (top() == Ctx::Type) type_ += utf8;
        if (top() == Ctx::System) value_ += utf8;
    };
    ktutils::XmlEventParser parser([&](XmlEvent event, const ktutils::XmlEventData& data) {
        switch (event) {
        case XmlEvent::StartTag: {
            Ctx pushed = Ctx::Other;
            if (is(data.name, "STATE")) {
                stateWord.clear();
                pushed = Ctx::State;
            } else if (is(data.name, "RECORDSET")) {
                kind_ = Kind::RecordSet;
                pushed = Ctx::RecordSet;
            } else if (is(data.name, "SYSTEM")) {
                kind_ = Kind::System;
                // If an answer holds several such elements, the last one sets the kind, and its
                // value replaces the earlier one.
                value_.clear();
                pushed = Ctx::System;
            }
            stack.push_back(pushed);
            break;
        }
        case XmlEvent::AttributeName: {
            // At this point the top entry is still the element that owns the attribute, so a TYPE
            // on any other element is ignored.
            const bool typed = is(data.name, "TYPE") && (top() == Ctx::RecordSet || top() == Ctx::System);
            if (typed) type_.clear();
            stack.push_back(typed ? Ctx::Type : Ctx::Other);
            break;
        }
        case XmlEvent::EndElement:
        case XmlEvent::AttributeEnd:
            if (!stack.empty()) stack.pop_back();
            break;
        case XmlEvent::CharData:
        case XmlEvent::AttributeText: text(data.text); break;
        // Falls back to the name of the reference when the parser has no replacement text for it.
        case XmlEvent::Reference: text(data.text.empty() ? data.name : data.text); break;
        default: break;
        }
    });
    if (parser.parse(qvx::utf8ToCp1252(*response)) != 0) return KtrStatus::Failed;
    // The request procedure answers an invalid request "request_invalid".
    if (stateWord == "request_ok")
        state_ = KtrStatus::Ok;
    else if (stateWord == "request_notimpl")
        state_ = KtrStatus::NotImplemented;
    else if (stateWord == "request_invalidarg" || stateWord == "request_invalid")
        state_ = KtrStatus::InvalidArgument;
    // A missing or unknown state word leaves the Failed set at the start.
    return state_;
}

KtrStatus KTRObject::GetXMLData(std::string_view request, std::string* response)
{
    if (!bound_) return KtrStatus::Pending;
    if (!response) return KtrStatus::InvalidArgument;
    // A text that contains the mark is sent unchanged; anything else is taken as the name of a
    // record set and wrapped into a request.
    const std::string text = request.find(kRequestMark) != std::string_view::npos ? std::string(request)
                                                                                   : RecordSetRequest(request);
    std::string answer;
    const KtrStatus status = ask(text, &answer);
    // On failure *response keeps its content. The same holds for an Ok answer that contains
    // neither a record set nor a system element.
    if (status != KtrStatus::Ok) return status;
    if (kind_ == Kind::RecordSet)
        *response = recordSetPart(answer);
    else if (kind_ == Kind::System)
        *response = answer;
    return KtrStatus::Ok;
}

KtrStatus KTRObject::systemValue(std::string_view type, std::string* value)
{
    if (!bound_) return KtrStatus::Pending;
    std::string answer;
    KtrStatus status = ask(SystemRequest(type), &answer);
    // The answer must repeat the type that was asked for, character by character; otherwise its
    // value belongs to another question.
    if (status == KtrStatus::Ok && (kind_ != Kind::System || type_ != type)) status = KtrStatus::InvalidArgument;
    if (value) *value = status == KtrStatus::Ok ? value_ : std::string();
    return status;
}

KtrStatus KTRObject::ProductName(std::string* value) { return systemValue("ProductName", value); }
KtrStatus KTRObject::Mandant(std::string* value) { return systemValue("Mandant", value); }
KtrStatus KTRObject::Productversion(std::string* value) { return systemValue("Version", value); }

KtrStatus KTRObject::System(std::string_view type, std::string* value)
{
    const KtrStatus status = systemValue(type, value);
    // Stricter than systemValue: an empty value is an error as well, and every failure except
    // Pending is reported as InvalidArgument. value_ is looked at only after Ok, when it stems
    // from this request.
    if (status != KtrStatus::Ok || value_.empty()) {
        if (value) value->clear();
        return status == KtrStatus::Pending ? status : KtrStatus::InvalidArgument;
    }
    return status;
}

KtrStatus KTRObject::Preference(std::string_view name, std::string_view type, KtrValue* value)
{
    if (!bound_) return KtrStatus::Pending;
    // The type is checked before anything is sent.
    if (type != "INT" && type != "BOOL") {
        if (value) *value = std::string();
        return KtrStatus::InvalidArgument;
    }
    std::string answer;
    KtrStatus status = ask(PreferenceRequest(name), &answer);
    if (status == KtrStatus::Ok && (kind_ != Kind::System || !isPreferenceType(type_)))
        status = KtrStatus::InvalidArgument;
    // Without a place for the value the text is not converted, so a value that is no number goes
    // unreported here.
    if (!value) return status;
    // Only the exact text "TRUE" counts as true; any other text, or a failed request, gives false.
    if (type == "BOOL") {
        *value = status == KtrStatus::Ok && value_ == "TRUE";
        return status;
    }
    std::int32_t number = 0;
    if (status == KtrStatus::Ok) {
        // The whole text has to be a number that fits 32 bits: "12" gives 12, while "12px", an
        // empty text or 99999999999 give Conversion and 0.
        const auto [end, ec] = std::from_chars(value_.data(), value_.data() + value_.size(), number);
        if (ec != std::errc() || end != value_.data() + value_.size()) status = KtrStatus::Conversion, number = 0;
    }
    *value = number;
    return status;
}

KtrStatus KTRObject::SetPreference(std::string_view name, std::string_view type, const KtrValue& value)
{
    if (!bound_) return KtrStatus::Pending;
    std::string text;
    if (type == "INT") {
        std::int32_t number = 0;
        // Conversion and type errors return before the request, so a wrong argument changes no
        // stored preference.
        if (!KtrToInt(value, &number)) return KtrStatus::Conversion;
        text = std::to_string(number);
    } else if (type == "BOOL") {
        const bool* yes = std::get_if<bool>(&value);
        text = yes && *yes ? "TRUE" : "FALSE";
    } else {
        return KtrStatus::InvalidArgument;
    }
    std::string answer;
    const KtrStatus status = ask(PreferenceWriteRequest(name, text), &answer);
    // Only the prefix of the type is checked, not whether the answer names the same preference.
    if (status == KtrStatus::Ok && !isPreferenceType(type_)) return KtrStatus::InvalidArgument;
    return status;
}

KtrStatus KTRObject::GetUpdateURL(std::string* url, std::string* description, bool* found)
{
    if (!bound_) return KtrStatus::Pending;
    std::string value;
    const KtrStatus status = systemValue("UpdateURL", &value);
    const std::string address = status == KtrStatus::Ok ? keyed(value, "URL=") : std::string();
    if (url) *url = address;
    if (description) *description = status == KtrStatus::Ok ? keyed(value, "Descr=") : std::string();
    // A missing address is no error: the status stays Ok, and found tells the caller whether there
    // is one. A description alone does not set it.
    if (found) *found = !address.empty();
    return status;
}

KtrStatus KTRObject::GetRecordset(std::string_view name, std::unique_ptr<KTRRecordset>* recordSet)
{
    if (!bound_) return KtrStatus::Pending;
    if (!recordSet) return KtrStatus::InvalidArgument;
    // For a complete request the expected set name is not known, so the comparison of names
    // further down is skipped.
    const bool whole = name.find(kRequestMark) != std::string_view::npos;
    std::string answer;
    const KtrStatus status = ask(whole ? std::string(name) : RecordSetRequest(name), &answer);
    if (status != KtrStatus::Ok) return status;
    if (kind_ != Kind::RecordSet) return KtrStatus::Failed;
    // Some record sets carry no TYPE; one that names another set is no answer.
    if (!whole && !type_.empty() && type_ != name) return KtrStatus::InvalidArgument;
    // The set is filled before it is handed over, so on every failure *recordSet keeps what it
    // held.
    auto set = std::make_unique<KTRRecordset>();
    if (set->FillFromXML(recordSetPart(answer)) != KtrStatus::Ok) return KtrStatus::Failed;
    *recordSet = std::move(set);
    return KtrStatus::Ok;
}

}  // namespace qvxcom
