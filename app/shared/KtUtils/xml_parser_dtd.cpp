// The DTD productions of the XML event parser: declarations are checked
// for form only and nothing of them is kept.
#include "KtUtils/xml_parser.h"

#include "KtUtils/xml_parser_p.h"

namespace ktutils {

using namespace xml;

// Called with "<!DOCTYPE" already taken. The external identifier and the bracketed declarations
// are both optional, and the white space taken while looking for the first may equally precede "["
// or ">".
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
    // Each round takes something or sets the error, so the loop ends; at the end of the text no
    // branch matches and fail() stops it. Declarations are entered behind their keyword, whereas
    // comment(), pi() and peReference() take their own opening and are therefore only peeked at.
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
        // Mixed content and a content model both begin with "(", and only what follows tells them
        // apart. Without "#PCDATA" the position returns to the bracket, because contentModel()
        // takes it itself.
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
    // Nesting is counted from 1 for each element declaration, apart from the depth of elements. In
    // "(a,(b|c)*)+" the outer call reads "a", a call at depth 2 reads "(b|c)*", and the outer one
    // then takes ")" and "+".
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
    // A list without attributes is accepted, and the white space before the closing ">" is taken
    // by the same test that looks for another attribute.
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
    // take() matches prefixes, so a longer keyword stands before the one it begins with. With "ID"
    // first, "IDREF" would leave "REF" behind and the white space required after the type would be
    // missing.
    static constexpr std::string_view kTypes[] = {"CDATA",    "IDREFS", "IDREF",    "ID",
                                                  "ENTITIES", "ENTITY", "NMTOKENS", "NMTOKEN"};
    for (std::string_view type : kTypes)
        if (take(type)) return;
    // Both forms list alternatives in brackets, but a notation needs full names, while a plain
    // enumeration such as "(1|2)" may use tokens that begin with a digit.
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
    // A default value gets the same check as an attribute in a start tag, but without reports, so
    // the receiver sees nothing of it.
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
        // Only a general entity may name a notation with NDATA; for a parameter entity the keyword
        // is left standing and the closing ">" then fails.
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
    // References are checked for form and not expanded, so an entity's value never grows the text
    // being read.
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
        // After a public literal the white space may lead to a system literal or just to the
        // closing ">". A notation may stop here, so the space is given back and notationDecl()
        // goes on as if it had not been looked at.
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
    // The closing quote is tested before the character class, since an apostrophe is also a
    // permitted character: it is content between double quotes and the end between single ones.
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

}  // namespace ktutils
