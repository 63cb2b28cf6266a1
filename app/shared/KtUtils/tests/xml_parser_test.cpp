// The event parser of the request documents: the events of well-formed
// documents, the documents it refuses, and inputs that must neither crash
// nor recurse without bound.
#include <gtest/gtest.h>

#include <string>

#include "KtUtils/xml_parser.h"

namespace {

using ktutils::XmlEvent;
using ktutils::XmlEventParser;

// The events as one line: "3:A" a start tag, "10" its end, "6:x" text,
// "9:lt=<" a reference, "11:B" "13:v" "5:B=v" "12" an attribute, "4" an
// element's end, "7:1.0"/"8:ISO" the declaration; 1 and 2 frame the document.
std::string trace(std::string_view text, int* result = nullptr, int maxDepth = XmlEventParser::kDefaultMaxDepth)
{
    std::string out;
    XmlEventParser parser(
        [&out](XmlEvent event, const ktutils::XmlEventData& d) {
            if (!out.empty()) out += ' ';
            out += std::to_string(static_cast<int>(event));
            switch (event) {
            case XmlEvent::StartTag:
            case XmlEvent::AttributeName: out += ":" + std::string(d.name); break;
            case XmlEvent::CharData:
            case XmlEvent::AttributeText:
            case XmlEvent::Version:
            case XmlEvent::Encoding: out += ":" + std::string(d.text); break;
            case XmlEvent::Reference:
            case XmlEvent::Attribute: out += ":" + std::string(d.name) + "=" + std::string(d.text); break;
            default: break;
            }
        },
        maxDepth);
    const int r = parser.parse(text);
    if (result) *result = r;
    return out;
}

TEST(XmlParser, EventsOfAcceptedDocuments)
{
    struct Case {
        const char* text;
        const char* events;
    };
    const Case cases[] = {
        {"<A></B>", "1 3:A 10 4 2"},  // end-tag names are not matched
        {"<A>x&lt;y</A>", "1 3:A 10 6:x 9:lt=< 6:y 4 2"},
        {"<A>&#65;&#x4a;</A>", "1 3:A 10 4 2"},  // character references are dropped
        {"<A><![CDATA[z<&]]></A>", "1 3:A 10 4 2"},
        {"<A>&foo;</A>", "1 3:A 10 9:foo= 4 2"},
        {"<A B='1' C=\"x&amp;y\"/>", "1 3:A 11:B 13:1 5:B=1 12 11:C 13:x 9:amp=& 13:y 5:C=x&amp;y 12 10 4 2"},
        {"<A B=\"\"/>", "1 3:A 11:B 5:B= 12 10 4 2"},
        {"<A>  \r\n\t</A>", "1 3:A 10 4 2"},  // white space alone is not reported
        {"<A/><B>never read", "1 3:A 10 4 2"},
        {"<?xml version=\"1.0\" encoding='ISO-8859-1' standalone=\"yes\" ?>\n<A/>", "1 7:1.0 8:ISO-8859-1 3:A 10 4 2"},
        {"<!-- c --><?pi data?><A><!--x--><?t?></A >\n<!--after-->", "1 3:A 10 4 2"},
        {"<A><B/><C>t</C></A>", "1 3:A 10 3:B 10 4 3:C 10 6:t 4 4 2"},
        {"<!DOCTYPE A [<!ELEMENT A (#PCDATA|B)*><!ELEMENT B EMPTY><!ELEMENT C ((A|B)+,C?)>"
         "<!ATTLIST A x CDATA #IMPLIED y (a|b) 'a' z NOTATION (n) #FIXED \"n\">"
         "<!ENTITY e \"v&amp;%p;\"><!ENTITY % p SYSTEM 'p.dtd'><!ENTITY u PUBLIC \"-//X//EN\" 'u' NDATA n>"
         "<!NOTATION n PUBLIC 'pub'> %p; <!-- c -->]><A/>",
         "1 3:A 10 4 2"},
        {"<!DOCTYPE A SYSTEM \"a.dtd\"><A/>", "1 3:A 10 4 2"},
        {"<REQUEST VERSION=\"1.0\"><SYSTEM TYPE=\"Country\"></SYSTEM></REQUEST>",
         "1 3:REQUEST 11:VERSION 13:1.0 5:VERSION=1.0 12 10 3:SYSTEM 11:TYPE 13:Country 5:TYPE=Country 12 10 4 4 2"},
    };
    for (const Case& c : cases) {
        int result = -1;
        EXPECT_EQ(trace(c.text, &result), c.events) << c.text;
        EXPECT_EQ(result, 0) << c.text;
    }
}

TEST(XmlParser, BrokenDocumentsAreRefusedWithoutFurtherEvents)
{
    const char* const cases[] = {
        "<A B=\"1\"C=\"2\"/>",          // attributes need white space before them
        "<A B=\"a<b\"/>",               // "<" inside an attribute value
        "<?XML version=\"1.0\"?><A/>",  // a processing instruction named xml in another case
        "<?xml?><A/>",
        "<!-- a -- b --><A/>",  // "--" inside a comment
        "<A>",                  // not closed
        "<A",
        "<A B/>",
        "<A B=x/>",
        "<A>&#;</A>",
        "<A>&#xZ;</A>",
        "<A>&lt</A>",
        "<A>]]></A>",
        "<A><1/></A>",
        "text",
        "<!DOCTYPE A [<!ELEMENT A (B,)>]><A/>",
        "<!DOCTYPE A [<!ENTITY e \"<\">]><A/>",
        "<!DOCTYPE A [<!NOTATION n PUBLIC 'a{b'>]><A/>",
        "<!DOCTYPE A [junk]><A/>",
        "<?xml version=\"\"?><A/>",
        "<?xml version=\"1.0\" standalone=\"maybe\"?><A/>",
        "<A><![CDATA[open</A>",
        "<A B=\"1\"",
    };
    for (const char* text : cases) {
        int result = 0;
        const std::string events = trace(text, &result);
        EXPECT_NE(result, 0) << text;
        EXPECT_EQ(events.find(" 2"), std::string::npos) << text << " -> " << events;
    }
}

TEST(XmlParser, EmptyTextAndZeroByte)
{
    int result = -1;
    EXPECT_EQ(trace("", &result), "");
    EXPECT_EQ(result, 0);
    // The zero byte ends the document.
    EXPECT_EQ(trace(std::string_view("<A/>\0<<<", 8), &result), "1 3:A 10 4 2");
    EXPECT_EQ(result, 0);
    trace(std::string_view("<A>\0</A>", 8), &result);
    EXPECT_NE(result, 0);
}

TEST(XmlParser, NestingBeyondTheLimitIsAnErrorNotACrash)
{
    const auto nested = [](int depth) {
        std::string text;
        for (int i = 0; i < depth; ++i) text += "<A>";
        for (int i = 0; i < depth; ++i) text += "</A>";
        return text;
    };
    int result = -1;
    trace(nested(10), &result, 10);
    EXPECT_EQ(result, 0);
    trace(nested(11), &result, 10);
    EXPECT_NE(result, 0);
    // Far deeper than any stack could take by recursion.
    trace(nested(1'000'000), &result);
    EXPECT_NE(result, 0);
    std::string model = "<!DOCTYPE A [<!ELEMENT A ";
    for (int i = 0; i < 1'000'000; ++i) model += "(";
    trace(model, &result);
    EXPECT_NE(result, 0);
}

TEST(XmlParser, EveryPrefixOfADocumentEndsCleanly)
{
    const std::string document = "<?xml version=\"1.0\"?><!DOCTYPE R [<!ENTITY e 'x'>]><R "
                                 "A=\"a&amp;b\"><S>t&lt;<![CDATA[c]]>&#9;</S><!--k--></R>";
    for (std::size_t n = 0; n < document.size(); ++n) {
        int result = 0;
        trace(std::string_view(document).substr(0, n), &result);
        EXPECT_EQ(result != 0, n > 0) << n;
    }
    int result = -1;
    trace(document, &result);
    EXPECT_EQ(result, 0);
}

}  // namespace

// Blank runs between tags are reported on request, and the position inside
// the receiver marks the ends of names, attribute values and elements.
TEST(XmlParser, BlankTextOnRequestAndPositions)
{
    const std::string_view text = "<a k=\"v\"> <b/></a>";
    std::string blanks;
    std::string positions;
    XmlEventParser* self = nullptr;
    XmlEventParser parser([&](XmlEvent event, const ktutils::XmlEventData& d) {
        if (event == XmlEvent::CharData) blanks += "[" + std::string(d.text) + "]";
        if (event == XmlEvent::StartTag || event == XmlEvent::AttributeName || event == XmlEvent::AttributeEnd ||
            event == XmlEvent::EndElement)
            positions += std::to_string(self->position()) + " ";
    });
    self = &parser;
    EXPECT_EQ(parser.parse(text), 0);
    EXPECT_EQ(blanks, "");
    parser.setSkipBlankText(false);
    positions.clear();
    EXPECT_EQ(parser.parse(text), 0);
    EXPECT_EQ(blanks, "[ ]");
    EXPECT_EQ(positions, "2 4 8 12 14 18 ");
}
