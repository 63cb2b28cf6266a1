#include "Ticket/objects.h"

#include "KtUtils/xml_parser.h"
#include "Ticket/text_codec.h"
#include "Ticket/url.h"
#include "utils/codepage.h"

namespace ticket {

NamedValuePtr NamedList::At(int position) const
{
    return position >= 1 && position <= Count() ? items_[static_cast<std::size_t>(position - 1)] : nullptr;
}

NamedValuePtr NamedList::Named(std::string_view name) const
{
    for (const auto& item : items_)
        if (item->name == name) return item;
    return nullptr;
}

NamedValuePtr NamedList::NamedNoCase(std::string_view name) const
{
    for (const auto& item : items_)
        if (EqualsNoCase(item->name, name)) return item;
    return nullptr;
}

NamedValuePtr NamedList::Append(std::string name, std::string value)
{
    items_.push_back(std::make_shared<NamedValue>(NamedValue{std::move(name), std::move(value)}));
    return items_.back();
}

NamedValuePtr Headers::Item(std::string_view name)
{
    if (auto found = Named(name)) return found;
    return Append(std::string(name), {});
}

void Headers::AddHeader(std::string_view name, std::string_view value)
{
    if (name.empty() || NamedNoCase(name)) return;
    Append(std::string(name), std::string(value));
}

std::string Headers::BuildHeaderBlock() const
{
    std::string block;
    for (const auto& h : Snapshot()) block += h->name + ": " + h->value + "\r\n";
    return block;
}

void Parameters::AddParameter(std::string_view name, std::string_view value)
{
    if (!name.empty()) Append(std::string(name), std::string(value));
}

TemplatePtr Templates::At(int position) const
{
    return position >= 1 && position <= Count() ? items_[static_cast<std::size_t>(position - 1)] : nullptr;
}

TemplatePtr Templates::Find(std::string_view name) const
{
    for (const auto& t : items_)
        if (EqualsNoCase(t->name, name)) return t;
    return nullptr;
}

TemplatePtr Templates::FindOrAdd(std::string_view name)
{
    if (auto found = Find(name)) return found;
    const bool credential = EqualsNoCase(name, kSignInNameTemplate) || EqualsNoCase(name, kPasswordTemplate);
    items_.push_back(std::make_shared<Template>(Template{std::string(name), {}, credential}));
    return items_.back();
}

bool Templates::AnyCredentialEmpty() const
{
    for (const auto& t : items_)
        if (t->credential && t->value.empty()) return true;
    return false;
}

Link::Link(Ticket* owner) : owner_(owner), url_(std::make_shared<Url>(owner)) {}

LinksPtr Link::GetOrCreateLinks()
{
    if (!links_) links_ = std::make_shared<Links>(owner_);
    return links_;
}

LinkPtr Links::At(int position) const
{
    return position >= 1 && position <= Count() ? items_[static_cast<std::size_t>(position - 1)] : nullptr;
}

LinkPtr Links::AddLink()
{
    items_.push_back(std::make_shared<Link>(owner_));
    return items_.back();
}

LinkPtr Links::ItemByID(std::string_view id) const
{
    if (id.empty()) return nullptr;
    for (const auto& link : items_) {
        if (link->ID() == id) return link;
        if (auto sub = link->SubMenu())
            if (auto found = sub->ItemByID(id)) return found;
    }
    return nullptr;
}

void Response::SetData(std::string bytes)
{
    state_.Reset();
    body_ = std::move(bytes);
    interpret();
}

void Response::SetText(std::string_view text)
{
    state_.Reset();
    body_ = qvx::utf8ToCp1252(text);
    body_ += '\0';
    interpret();
}

void Response::Reset()
{
    body_.clear();
    state_.Reset();
}

std::string Response::GetRawText() const
{
    return qvx::cp1252ToUtf8(std::string_view(body_).substr(0, body_.find('\0')));
}

std::string Response::GetText() const
{
    return DecodeDocument(std::string_view(body_).substr(0, body_.find('\0')));
}

// The keyword is all text of a State element directly inside a Response
// element, blanks included; a body that is no XML keeps what was read.
void Response::interpret()
{
    std::vector<int> open;  // 1 Response, 2 its State, 0 anything else
    std::string keyword;
    ktutils::XmlEventParser reader([&](ktutils::XmlEvent event, const ktutils::XmlEventData& data) {
        using ktutils::XmlEvent;
        if (event == XmlEvent::StartTag) {
            int kind = 0;
            if (EqualsNoCase(data.name, "Response")) kind = 1;
            else if (EqualsNoCase(data.name, "State") && !open.empty() && open.back() == 1) kind = 2;
            open.push_back(kind);
        } else if (event == XmlEvent::EndElement) {
            if (!open.empty()) open.pop_back();
        } else if (event == XmlEvent::CharData || event == XmlEvent::Reference) {
            if (!open.empty() && open.back() == 2) keyword += data.text.empty() ? data.name : data.text;
        }
    });
    reader.setSkipBlankText(false);
    reader.parse(GetText());
    state_.SetKeyword(keyword);
}

}  // namespace ticket
