#pragma once
// The object model of the online-services client: the ordered collections
// of request headers, query parameters, address templates and ticket
// properties, the link menus of a ticket, and the answer of a request.
// Collections keep their items in insertion order; positions are 1-based.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Ticket/response_state.h"
#include "Ticket/text_codec.h"

namespace ticket {

class Ticket;
class Url;

inline constexpr char kSignInNameTemplate[] = "velkaticket:SignInName";
inline constexpr char kPasswordTemplate[] = "velkaticket:Password";

struct NamedValue {
    std::string name;
    std::string value;
};
using NamedValuePtr = std::shared_ptr<NamedValue>;

// A list of name/value items; the base of headers, parameters and properties.
class NamedList {
public:
    int Count() const { return static_cast<int>(items_.size()); }
    // The item at a 1-based position, null outside.
    NamedValuePtr At(int position) const;
    // The first item named exactly so (letter case significant), or null.
    NamedValuePtr Named(std::string_view name) const;
    // The first item whose name equals name without regard to case, or null.
    NamedValuePtr NamedNoCase(std::string_view name) const;
    // A copy of the items as they are now.
    std::vector<NamedValuePtr> Snapshot() const { return items_; }
    void Clear() { items_.clear(); }
    NamedValuePtr Append(std::string name, std::string value);

private:
    std::vector<NamedValuePtr> items_;
};

class Headers : public NamedList {
public:
    // The header named so, appended with an empty value when missing.
    NamedValuePtr Item(std::string_view name);
    // Appends unless the name is empty or a header of it (any case) exists.
    void AddHeader(std::string_view name, std::string_view value);
    // "Name: Value\r\n" for each header in order.
    std::string BuildHeaderBlock() const;
};

class Parameters : public NamedList {
public:
    // Appends when the name is not empty; duplicates remain.
    void AddParameter(std::string_view name, std::string_view value);
};

class Properties : public NamedList {
public:
    NamedValuePtr AddProperty() { return Append({}, {}); }
};

// An address template: a name written "[name]" in a URL's Data and the
// value filled in for it. The sign-in name and password are credential
// templates, kept by the ticket's own URL for all its links.
struct Template {
    std::string name;
    std::string value;
    bool credential = false;
};
using TemplatePtr = std::shared_ptr<Template>;

class Templates {
public:
    int Count() const { return static_cast<int>(items_.size()); }
    TemplatePtr At(int position) const;
    TemplatePtr Find(std::string_view name) const;  // letter case ignored
    TemplatePtr FindOrAdd(std::string_view name);
    bool AnyCredentialEmpty() const;
    void Clear() { items_.clear(); }
    const std::vector<TemplatePtr>& Items() const { return items_; }

private:
    std::vector<TemplatePtr> items_;
};

class Links;
using LinksPtr = std::shared_ptr<Links>;

// One entry of a ticket's menu: a description, the URL it opens and, for a
// sub-menu, its own link collection.
class Link {
public:
    explicit Link(Ticket* owner);
    const std::string& Description() const { return description_; }
    void AppendDescription(std::string_view text) { description_ += text; }
    const std::string& ID() const { return id_; }
    void SetID(std::string id) { id_ = std::move(id); }
    Url& URL() { return *url_; }
    const std::shared_ptr<Url>& UrlPtr() const { return url_; }
    LinksPtr SubMenu() const { return links_; }
    LinksPtr GetOrCreateLinks();

private:
    Ticket* owner_;
    std::string description_;
    std::string id_;
    std::shared_ptr<Url> url_;
    LinksPtr links_;
};
using LinkPtr = std::shared_ptr<Link>;

class Links {
public:
    explicit Links(Ticket* owner) : owner_(owner) {}
    int Count() const { return static_cast<int>(items_.size()); }
    LinkPtr At(int position) const;
    const std::vector<LinkPtr>& Items() const { return items_; }
    const std::string& ID() const { return id_; }
    void SetID(std::string id) { id_ = std::move(id); }
    const std::string& Description() const { return description_; }
    void AppendDescription(std::string_view text) { description_ += text; }
    LinkPtr AddLink();
    // Depth-first in menu order: the first link with that non-empty ID.
    LinkPtr ItemByID(std::string_view id) const;

private:
    Ticket* owner_;
    std::string id_;
    std::string description_;
    std::vector<LinkPtr> items_;
};

// The answer to a request: the bytes received and the state they carry.
class Response {
public:
    // Takes the bytes received and reads their state keyword.
    void SetData(std::string bytes);
    // Takes a text answer (stored with its closing zero byte) likewise.
    void SetText(std::string_view text);
    void Reset();
    const std::string& GetBody() const { return body_; }
    // The body read as Windows-1252.
    std::string GetRawText() const;
    // The body in the character set its XML declaration names.
    std::string GetText() const;
    ResponseState& State() { return state_; }
    const ResponseState& State() const { return state_; }
    void SetStateKeyword(std::string_view keyword) { state_.SetKeyword(keyword); }
    bool IsSignInRejected() const { return state_.IsSignInError(); }

private:
    void interpret();

    std::string body_;
    ResponseState state_;
};

}  // namespace ticket
