/*
 * Reads a document by recursive descent in one pass: parse() sets the text and position,
 * document() runs the grammar in order, and the productions move the shared position pos_ and send
 * events to the receiver as they go. Failure is a flag rather than an exception: once error_ is
 * set, peek() and take() answer false, the moving steps stand still and emitEvent() is silent, so
 * a production can run on without a check after each call. Loops still have to test error_ or be
 * sure to end. Events sent before an error are not taken back.
 */
#include "KtUtils/xml_parser.h"

#include <utility>

#include "KtUtils/xml_parser_p.h"

namespace ktutils {

using namespace xml;

namespace {

// The replacement of the predefined entities; empty for any other name.
std::string_view replacementOf(std::string_view name)
{
    // String literals last for the whole run, so the returned view stays valid after the call.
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
    // A text whose first byte is zero has been cut to nothing and is accepted here like an empty
    // one.
    if (text_.empty()) return 0;
    document();
    return error_;
}

// ------------------------------------------------------------ primitives

unsigned char XmlEventParser::cur() const { return at(0); }

unsigned char XmlEventParser::at(std::size_t offset) const
{
    // 0 stands for the end of the text; parse() cut the text at its first zero byte, so no real
    // byte reads as 0. The cast keeps bytes from 128 up positive where char is signed, as the
    // range tests of the character classes need.
    return pos_ + offset < text_.size() ? static_cast<unsigned char>(text_[pos_ + offset]) : 0;
}

// substr() throws when pos_ lies beyond the end, so every step that moves pos_ must keep it at or
// below text_.size().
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
    // A step past the end is an error; this is what stops systemLiteral() when its closing quote
    // is missing.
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

// The root element has depth 1, so with a limit of 100 the hundredth level is still read and the
// next one sets the error.
bool XmlEventParser::tooDeep(int depth)
{
    if (depth > maxDepth_) fail();
    return error_ != 0;
}

void XmlEventParser::emitEvent(XmlEvent event, std::string_view name, std::string_view text)
{
    // An empty receiver is allowed and leaves a pure check of form. The name views point into
    // name_ or a local string that is soon overwritten or destroyed, so a receiver must copy a
    // name it wants to keep.
    if (!error_ && receiver_) receiver_(event, XmlEventData{name, text});
}

// ----------------------------------------------------------- the prolog

void XmlEventParser::document()
{
    emitEvent(XmlEvent::DocumentStart);
    // The byte after "<?xml" decides: "<?xml-stylesheet" has a hyphen there and is left to misc()
    // as an ordinary processing instruction.
    if (peek("<?xml") && isSpace(at(5))) xmlDecl();
    misc();
    if (take("<!DOCTYPE")) {
        doctypeDecl();
        misc();
    }
    element(1);
    misc();
    emitEvent(XmlEvent::DocumentEnd);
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
    emitEvent(XmlEvent::Version, {}, version);

    // The white space may belong to the next part, so it is given back when "encoding" does not
    // follow; otherwise the spaces() before "standalone" would find none and the keyword would be
    // missed.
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
        emitEvent(XmlEvent::Encoding, {}, encoding);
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
        // The first "--" has to be the end, so a comment closing with "--->" fails as well: at its
        // first hyphen "-->" does not match.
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

// -------------------------------------------------------------- elements

void XmlEventParser::element(int depth)
{
    if (tooDeep(depth)) return;
    require("<");
    if (!readName(name_)) return;
    emitEvent(XmlEvent::StartTag, name_);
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
        // Sent before "/>" is taken, so position() is in front of "/>" here, while for a tag with
        // content it is already behind the ">".
        emitEvent(XmlEvent::StartTagEnd);
        take("/>");
        emitEvent(XmlEvent::EndElement);
        return;
    }
    require(">");
    emitEvent(XmlEvent::StartTagEnd);
    content(depth);
    require("</");
    readName(name_);  // not compared with the start tag's name
    spaces();
    require(">");
    emitEvent(XmlEvent::EndElement);
}

void XmlEventParser::attribute()
{
    std::string name;
    if (!readName(name)) return;
    emitEvent(XmlEvent::AttributeName, name);
    eq();
    // pos_ is at the opening quote, and attValue() leaves it just behind the closing one. For "ab"
    // with its quote at 10, start is 11 and pos_ ends at 14, which gives the length 14 - 1 - 11 =
    // 2.
    const std::size_t start = pos_ + 1;
    attValue(true);
    if (error_) return;
    emitEvent(XmlEvent::Attribute, name, text_.substr(start, pos_ - 1 - start));
    emitEvent(XmlEvent::AttributeEnd);
}

// A quoted value; with report, its pieces between references are reported.
void XmlEventParser::attValue(bool report)
{
    const char q = openQuote();
    std::size_t piece = pos_;
    const auto flush = [&] {
        if (report && pos_ > piece) emitEvent(XmlEvent::AttributeText, {}, text_.substr(piece, pos_ - piece));
    };
    while (!error_ && cur() != static_cast<unsigned char>(q)) {
        if (pos_ >= text_.size() || cur() == '<') {
            fail();
        } else if (cur() == '&') {
            // The text so far goes out before the reference to keep the events in order: a&lt;b
            // gives AttributeText "a", Reference "lt", AttributeText "b". The whole raw value
            // follows from attribute().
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
        // charData() takes nothing at "]]>", at a "<" that opens no known markup or at the end of
        // the text. Without this comparison the loop would then never end; after the break,
        // element() fails on the missing "</".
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
    // Blankness is judged for the run as a whole: " a " is reported with its spaces, while a lone
    // space between two references is dropped by default.
    if (pos_ > start && !(blank && skipBlankText_)) emitEvent(XmlEvent::CharData, {}, text_.substr(start, pos_ - start));
}

void XmlEventParser::reference(bool report)
{
    require("&");
    // "#x" must be tried before "#", which would also match "#x41" and then fail on the "x" as a
    // digit.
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
        if (report) emitEvent(XmlEvent::Reference, name, replacementOf(name));
        return;
    }
    require(";");
}

}  // namespace ktutils
