#pragma once
// A small event parser of XML 1.0 over single-byte text (Windows-1252), for
// the request documents that HTML pages send (xml_request.h). It checks the
// document's form, keeps no tree, validates nothing against a DTD (DTD
// declarations are checked for form only) and reports what it reads as a
// stream of events to one receiver. Its first error ends the parse: no
// further event is delivered and parse() answers nonzero.
//
// Deviations from XML 1.0 that readers of the events rely on: end-tag names
// are not matched with their start tags; text after the root element and the
// comments, processing instructions and white space after it is not read;
// character references and CDATA sections are checked and dropped; only the
// five predefined entities have a replacement (any other name is reported
// with an empty one); character data consisting only of white space is not
// reported. A zero byte ends the document.
//
// Elements (and DTD content models) nested deeper than the depth limit are
// an error, so no input can exhaust the stack.
#include <functional>
#include <string>
#include <string_view>

namespace ktutils {

enum class XmlEvent {
    DocumentStart = 1,
    DocumentEnd = 2,     // after the root element and the items after it
    StartTag = 3,        // name
    EndElement = 4,      // after "/>" or the end tag
    Attribute = 5,       // name, raw value between the quotes
    CharData = 6,        // text
    Version = 7,         // text: version number of the XML declaration
    Encoding = 8,        // text: encoding name of the XML declaration
    Reference = 9,       // name, replacement text (empty for unknown names)
    StartTagEnd = 10,    // the start tag is complete
    AttributeName = 11,  // name
    AttributeEnd = 12,   // after Attribute
    AttributeText = 13,  // text: a non-empty piece of an attribute value
};

struct XmlEventData {
    std::string_view name;
    std::string_view text;
};

using XmlReceiver = std::function<void(XmlEvent, const XmlEventData&)>;

class XmlEventParser {
public:
    static constexpr int kDefaultMaxDepth = 100;

    explicit XmlEventParser(XmlReceiver receiver, int maxDepth = kDefaultMaxDepth);

    // 0 when the text is a document of the accepted grammar, nonzero when it
    // broke it. An empty text is accepted without events.
    int parse(std::string_view text);

    // Whether runs of white space between markup are left out (the default).
    void setSkipBlankText(bool skip) { skipBlankText_ = skip; }
    // Byte offset of the parse in the text, valid inside the receiver: just
    // after the name at StartTag and AttributeName, after the value's closing
    // quote at AttributeEnd, after "/>" or the end tag's ">" at EndElement.
    std::size_t position() const { return pos_; }

private:
    // Primitive steps; each does nothing once an error is set.
    unsigned char cur() const;
    unsigned char at(std::size_t offset) const;
    bool peek(std::string_view literal) const;
    bool take(std::string_view literal);
    void require(std::string_view literal);
    void advance(std::size_t n = 1);
    void fail() { error_ = 1; }
    // Past the depth limit (an error), or an error already set.
    bool tooDeep(int depth);
    bool spaces();
    void requireSpaces();
    void eq();
    bool readName(std::string& out);
    bool readNmtoken();
    char openQuote();
    void emitEvent(XmlEvent event, std::string_view name = {}, std::string_view text = {});

    // Productions.
    void document();
    void xmlDecl();
    void misc();
    void comment();
    void pi();
    void doctypeDecl();
    void markupDecls();
    void elementDecl();
    void contentModel(int depth);
    void attlistDecl();
    void attType();
    void defaultDecl();
    void entityDecl();
    void entityValue();
    void notationDecl();
    void externalId(bool publicIdAlone);
    void systemLiteral();
    void publicLiteral();
    void peReference();
    void element(int depth);
    void attribute();
    void attValue(bool report);
    void content(int depth);
    void cdata();
    void charData();
    void reference(bool report);

    XmlReceiver receiver_;
    int maxDepth_;
    std::string_view text_;
    std::size_t pos_ = 0;
    int error_ = 0;
    bool skipBlankText_ = true;
    std::string name_;
};

}  // namespace ktutils
