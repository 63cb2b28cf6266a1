#include "KtUtils/xml_parser.h"

#include <utility>

namespace ktutils {

namespace {

bool isSpace(unsigned char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool isChar(unsigned char c) { return c == '\t' || c == '\n' || c == '\r' || c >= 32; }
bool isLetter(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= 192 && c <= 214) || (c >= 216 && c <= 246) ||
           c >= 248;
}
bool isDigit(unsigned char c) { return c >= '0' && c <= '9'; }
bool isHexDigit(unsigned char c) { return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
bool isNameStart(unsigned char c) { return isLetter(c) || c == '_' || c == ':'; }
bool isNameChar(unsigned char c) { return isNameStart(c) || isDigit(c) || c == '.' || c == '-' || c == 183; }
bool isVersionChar(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || isDigit(c) || c == '_' || c == '.' || c == ':' ||
           c == '-';
}
bool isPublicChar(unsigned char c)
{
    static constexpr std::string_view kMarks = " \r\n-'()+,./:=?;!*#@$_%";
    return isLetter(c) || isDigit(c) || (c < 128 && kMarks.find(static_cast<char>(c)) != std::string_view::npos);
}
bool isQuote(unsigned char c) { return c == '"' || c == '\''; }

// The replacement of the predefined entities; empty for any other name.
std::string_view replacementOf(std::string_view name)
{
    if (name == "lt") return "<";
    if (name == "gt") return ">";
    if (name == "amp") return "&";
    if (name == "apos") return "'";
    if (name == "quot") return "\"";
    return {};
}

}  // namespace

XmlEventParser::XmlEventParser(XmlReceiver receiver, int maxDepth) : receiver_(std::move(receiver)), maxDepth_(maxDepth)
{
}

int XmlEventParser::parse(std::string_view text)
{
    // The document ends at its first zero byte.
    text_ = text.substr(0, text.find('\0'));
    pos_ = 0;
    error_ = 0;
    if (text_.empty()) return 0;
    document();
    return error_;
}

// ------------------------------------------------------------ primitives

unsigned char XmlEventParser::cur() const { return at(0); }

unsigned char XmlEventParser::at(std::size_t offset) const
{
    return pos_ + offset < text_.size() ? static_cast<unsigned char>(text_[pos_ + offset]) : 0;
}

bool XmlEventParser::peek(std::string_view literal) const { return !error_ && text_.substr(pos_).starts_with(literal); }

bool XmlEventParser::take(std::string_view literal)
{
    if (!peek(literal)) return false;
    pos_ += literal.size();
    return true;
}

void XmlEventParser::require(std::string_view literal)
{
    if (!take(literal)) fail();
}

void XmlEventParser::advance(std::size_t n)
{
    if (error_) return;
    if (pos_ + n > text_.size()) {
        fail();
        return;
    }
    pos_ += n;
}

bool XmlEventParser::spaces()
{
    if (error_ || !isSpace(cur())) return false;
    while (pos_ < text_.size() && isSpace(cur())) ++pos_;
    return true;
}

void XmlEventParser::requireSpaces()
{
    if (!spaces()) fail();
}

void XmlEventParser::eq()
{
    spaces();
    require("=");
    spaces();
}

bool XmlEventParser::readName(std::string& out)
{
    out.clear();
    if (error_) return false;
    if (!isNameStart(cur())) {
        fail();
        return false;
    }
    const std::size_t start = pos_;
    while (pos_ < text_.size() && isNameChar(cur())) ++pos_;
    out.assign(text_.substr(start, pos_ - start));
    return true;
}

bool XmlEventParser::readNmtoken()
{
    if (error_ || !isNameChar(cur())) {
        fail();
        return false;
    }
    while (pos_ < text_.size() && isNameChar(cur())) ++pos_;
    return true;
}

// Takes an opening quote and gives it; 0 (and the error) when there is none.
char XmlEventParser::openQuote()
{
    if (error_) return 0;
    const unsigned char q = cur();
    if (!isQuote(q)) {
        fail();
        return 0;
    }
    ++pos_;
    return static_cast<char>(q);
}

bool XmlEventParser::tooDeep(int depth)
{
    if (depth > maxDepth_) fail();
    return error_ != 0;
}

void XmlEventParser::emit(XmlEvent event, std::string_view name, std::string_view text)
{
    if (!error_ && receiver_) receiver_(event, XmlEventData{name, text});
}

// ----------------------------------------------------------- the prolog

void XmlEventParser::document()
{
    emit(XmlEvent::DocumentStart);
    if (peek("<?xml") && isSpace(at(5))) xmlDecl();
    misc();
    if (take("<!DOCTYPE")) {
        doctypeDecl();
        misc();
    }
    element(1);
    misc();
    emit(XmlEvent::DocumentEnd);
}

void XmlEventParser::xmlDecl()
{
    require("<?xml");
    requireSpaces();
    require("version");
    eq();
    const char q = openQuote();
    const std::size_t start = pos_;
    while (pos_ < text_.size() && isVersionChar(cur())) ++pos_;
    if (pos_ == start) fail();
    const std::string_view version = text_.substr(start, pos_ - start);
    require(std::string_view(&q, 1));
    emit(XmlEvent::Version, {}, version);

    std::size_t back = pos_;
    if (spaces() && take("encoding")) {
        eq();
        const char qe = openQuote();
        const std::size_t from = pos_;
        if (!isLetter(cur()) || cur() >= 128) fail();
        while (!error_ && pos_ < text_.size() &&
               ((isLetter(cur()) && cur() < 128) || isDigit(cur()) || cur() == '.' || cur() == '_' || cur() == '-'))
            ++pos_;
        const std::string_view encoding = text_.substr(from, pos_ - from);
        require(std::string_view(&qe, 1));
        emit(XmlEvent::Encoding, {}, encoding);
    } else if (!error_) {
        pos_ = back;
    }
    back = pos_;
    if (spaces() && take("standalone")) {
        eq();
        if (!take("'yes'") && !take("'no'") && !take("\"yes\"") && !take("\"no\"")) fail();
    } else if (!error_) {
        pos_ = back;
    }
    spaces();
    require("?>");
}

void XmlEventParser::misc()
{
    while (!error_) {
        if (peek("<!--"))
            comment();
        else if (peek("<?"))
            pi();
        else if (!spaces())
            break;
    }
}

void XmlEventParser::comment()
{
    require("<!--");
    while (!error_) {
        if (peek("--")) {
            require("-->");  // "--" inside a comment is an error
            return;
        }
        if (pos_ >= text_.size() || !isChar(cur())) fail();
        advance();
    }
}

void XmlEventParser::pi()
{
    require("<?");
    std::string target;
    if (!readName(target)) return;
    // "xml" in any case is reserved for the declaration ('|0x20' lowers only X, M and L onto x, m and l).
    if (target.size() == 3 && (target[0] | 0x20) == 'x' && (target[1] | 0x20) == 'm' && (target[2] | 0x20) == 'l')
        fail();
    if (take("?>")) return;
    requireSpaces();
    while (!error_ && !take("?>")) {
        if (pos_ >= text_.size() || !isChar(cur())) fail();
        advance();
    }
}

// ------------------------------------------------------------------- DTD

void XmlEventParser::doctypeDecl()
{
    requireSpaces();
    readName(name_);
    if (spaces() && (peek("SYSTEM") || peek("PUBLIC"))) {
        externalId(false);
        spaces();
    }
    if (take("[")) {
        markupDecls();
        require("]");
        spaces();
    }
    require(">");
}

void XmlEventParser::markupDecls()
{
    while (!error_ && !peek("]")) {
        if (spaces()) continue;
        if (peek("%"))
            peReference();
        else if (take("<!ELEMENT"))
            elementDecl();
        else if (take("<!ATTLIST"))
            attlistDecl();
        else if (take("<!ENTITY"))
            entityDecl();
        else if (take("<!NOTATION"))
            notationDecl();
        else if (peek("<!--"))
            comment();
        else if (peek("<?"))
            pi();
        else
            fail();
    }
}

void XmlEventParser::elementDecl()
{
    requireSpaces();
    readName(name_);
    requireSpaces();
    if (!take("EMPTY") && !take("ANY")) {
        const std::size_t open = pos_;
        require("(");
        spaces();
        if (take("#PCDATA")) {
            // Mixed content: names after "|", then ")*"; ")" alone without names.
            bool names = false;
            for (;;) {
                spaces();
                if (!take("|")) break;
                spaces();
                readName(name_);
                names = true;
            }
            if (names)
                require(")*");
            else
                require(")");
        } else if (!error_) {
            pos_ = open;
            contentModel(1);
        }
    }
    spaces();
    require(">");
}

// A choice or sequence: "(" cp (sep cp)* ")" with an optional suffix, where
// a cp is a name or a nested model.
void XmlEventParser::contentModel(int depth)
{
    if (tooDeep(depth)) return;
    require("(");
    do {
        spaces();
        if (peek("("))
            contentModel(depth + 1);
        else {
            readName(name_);
            if (!take("?") && !take("*")) take("+");
        }
        spaces();
    } while (!error_ && (take("|") || take(",")));
    require(")");
    if (!take("?") && !take("*")) take("+");
}

void XmlEventParser::attlistDecl()
{
    requireSpaces();
    readName(name_);
    while (spaces() && isNameStart(cur())) {
        readName(name_);
        requireSpaces();
        attType();
        requireSpaces();
        defaultDecl();
    }
    require(">");
}

void XmlEventParser::attType()
{
    static constexpr std::string_view kTypes[] = {"CDATA",    "IDREFS", "IDREF",    "ID",
                                                  "ENTITIES", "ENTITY", "NMTOKENS", "NMTOKEN"};
    for (std::string_view type : kTypes)
        if (take(type)) return;
    const bool notation = take("NOTATION");
    if (notation) requireSpaces();
    require("(");
    do {
        spaces();
        if (notation)
            readName(name_);
        else
            readNmtoken();
        spaces();
    } while (!error_ && take("|"));
    require(")");
}

void XmlEventParser::defaultDecl()
{
    if (take("#REQUIRED") || take("#IMPLIED")) return;
    if (take("#FIXED")) requireSpaces();
    attValue(false);
}

void XmlEventParser::entityDecl()
{
    requireSpaces();
    const bool parameter = take("%");
    if (parameter) requireSpaces();
    readName(name_);
    requireSpaces();
    if (isQuote(cur())) {
        entityValue();
    } else {
        externalId(false);
        const std::size_t back = pos_;
        if (!parameter && spaces() && take("NDATA")) {
            requireSpaces();
            readName(name_);
        } else if (!error_) {
            pos_ = back;
        }
    }
    spaces();
    require(">");
}

void XmlEventParser::entityValue()
{
    const char q = openQuote();
    while (!error_ && cur() != static_cast<unsigned char>(q)) {
        if (pos_ >= text_.size() || cur() == '<')
            fail();
        else if (cur() == '%')
            peReference();
        else if (cur() == '&')
            reference(false);
        else
            advance();
    }
    advance();
}

void XmlEventParser::notationDecl()
{
    requireSpaces();
    readName(name_);
    requireSpaces();
    externalId(true);
    spaces();
    require(">");
}

// SYSTEM S literal | PUBLIC S public literal S literal; a notation may name
// the public literal alone.
void XmlEventParser::externalId(bool publicIdAlone)
{
    if (take("SYSTEM")) {
        requireSpaces();
        systemLiteral();
    } else if (take("PUBLIC")) {
        requireSpaces();
        publicLiteral();
        const std::size_t back = pos_;
        const bool space = spaces();
        if (publicIdAlone && (!space || !isQuote(cur()))) {
            if (!error_) pos_ = back;
            return;
        }
        if (!space) fail();
        systemLiteral();
    } else {
        fail();
    }
}

void XmlEventParser::systemLiteral()
{
    const char q = openQuote();
    while (!error_ && cur() != static_cast<unsigned char>(q)) advance();
    advance();
}

void XmlEventParser::publicLiteral()
{
    const char q = openQuote();
    while (!error_ && cur() != static_cast<unsigned char>(q)) {
        if (!isPublicChar(cur())) fail();
        advance();
    }
    advance();
}

void XmlEventParser::peReference()
{
    require("%");
    readName(name_);
    require(";");
}

// -------------------------------------------------------------- elements

void XmlEventParser::element(int depth)
{
    if (tooDeep(depth)) return;
    require("<");
    if (!readName(name_)) return;
    emit(XmlEvent::StartTag, name_);
    for (;;) {
        const bool space = spaces();
        if (error_ || cur() == '/' || cur() == '>') break;
        if (!space) {
            fail();  // attributes need white space before them
            return;
        }
        attribute();
    }
    if (peek("/>")) {
        emit(XmlEvent::StartTagEnd);
        take("/>");
        emit(XmlEvent::EndElement);
        return;
    }
    require(">");
    emit(XmlEvent::StartTagEnd);
    content(depth);
    require("</");
    readName(name_);  // not compared with the start tag's name
    spaces();
    require(">");
    emit(XmlEvent::EndElement);
}

void XmlEventParser::attribute()
{
    std::string name;
    if (!readName(name)) return;
    emit(XmlEvent::AttributeName, name);
    eq();
    const std::size_t start = pos_ + 1;
    attValue(true);
    if (error_) return;
    emit(XmlEvent::Attribute, name, text_.substr(start, pos_ - 1 - start));
    emit(XmlEvent::AttributeEnd);
}

// A quoted value; with report, its pieces between references are reported.
void XmlEventParser::attValue(bool report)
{
    const char q = openQuote();
    std::size_t piece = pos_;
    const auto flush = [&] {
        if (report && pos_ > piece) emit(XmlEvent::AttributeText, {}, text_.substr(piece, pos_ - piece));
    };
    while (!error_ && cur() != static_cast<unsigned char>(q)) {
        if (pos_ >= text_.size() || cur() == '<') {
            fail();
        } else if (cur() == '&') {
            flush();
            reference(report);
            piece = pos_;
        } else {
            advance();
        }
    }
    flush();
    advance();
}

void XmlEventParser::content(int depth)
{
    while (!error_ && !peek("</")) {
        const std::size_t before = pos_;
        if (peek("<?"))
            pi();
        else if (peek("<!--"))
            comment();
        else if (peek("<![CDATA["))
            cdata();
        else if (cur() == '<' && isNameStart(at(1)))
            element(depth + 1);
        else if (cur() == '&')
            reference(true);
        else
            charData();
        if (pos_ == before) break;  // nothing applies: the end tag must follow
    }
}

void XmlEventParser::cdata()
{
    require("<![CDATA[");
    while (!error_ && !take("]]>")) {
        if (pos_ >= text_.size() || !isChar(cur())) fail();
        advance();
    }
}

void XmlEventParser::charData()
{
    const std::size_t start = pos_;
    bool blank = true;
    while (pos_ < text_.size() && cur() != '<' && cur() != '&' && !peek("]]>")) {
        blank = blank && isSpace(cur());
        ++pos_;
    }
    if (pos_ > start && !blank) emit(XmlEvent::CharData, {}, text_.substr(start, pos_ - start));
}

void XmlEventParser::reference(bool report)
{
    require("&");
    if (take("#x")) {
        if (!isHexDigit(cur())) fail();
        while (!error_ && isHexDigit(cur())) advance();
    } else if (take("#")) {
        if (!isDigit(cur())) fail();
        while (!error_ && isDigit(cur())) advance();
    } else {
        std::string name;
        readName(name);
        require(";");
        if (report) emit(XmlEvent::Reference, name, replacementOf(name));
        return;
    }
    require(";");
}

}  // namespace ktutils
