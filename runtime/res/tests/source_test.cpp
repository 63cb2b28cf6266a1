/*
 * Checks the text parser for resource sources and the accessors that read numbers and texts from
 * its nodes. Each test feeds a short text to the parser, then looks at the tree of blocks and
 * lines or at the messages gathered in a Diagnostics. Faults are reported there and not thrown, so
 * one Diagnostics passes through parsing and the accessor calls that follow, and its messages keep
 * the order of those calls.
 */
#include "res/source.h"

#include <gtest/gtest.h>

using namespace qvx;

namespace {

// The file name given here is the start of each message expected below, as in "t.rc:1: error:".
std::vector<Block> parse(std::string_view text, Diagnostics& d)
{
    return ParseResourceSource(text, "t.rc", d);
}

}  // namespace

TEST(ResourceSource, BlocksLinesAttributesAndValues)
{
    Diagnostics d;
    auto blocks = parse(R"(# comment
toolbar STVORTB group=1074 {
  label 1162 width=8 help=0x04D20000 "&Gruppe:"   // trailing comment
  button 2 right text="$A$I9[19,20]Zurück_" \
         flags=1
  popup "A \"q\" \\ \n\u{20AC}" { }
  nested {
    deep x=#5006
  }
}
strings {
}
)",
                        d);
    ASSERT_TRUE(d.ok()) << d.messages().front();
    ASSERT_EQ(blocks.size(), 2u);
    const Block& tb = blocks[0];
    EXPECT_EQ(tb.kind, "toolbar");
    EXPECT_EQ(tb.name(), "STVORTB");
    EXPECT_EQ(tb.line, 2);
    EXPECT_TRUE(tb.isBlock);
    EXPECT_EQ(AttrInt(tb, "group", 0, 0, 65535, d), 1074);
    ASSERT_EQ(tb.children.size(), 4u);
    const Node& label = tb.children[0];
    EXPECT_EQ(label.kind, "label");
    EXPECT_EQ(ArgInt(label, 0, 0, 65535, d), 1162);
    EXPECT_EQ(AttrInt(label, "help", 0, 0, 0xFFFFFFFF, d), 80871424);
    // Attributes do not count as arguments: width= and help= stand between the id and this text,
    // yet it is args[1].
    EXPECT_EQ(label.args[1].text, "&Gruppe:");
    EXPECT_TRUE(label.args[1].quoted);
    const Node& button = tb.children[1];
    // The backslash joins two lines into one node, which keeps the number of the first; flags=1
    // comes from the second.
    EXPECT_EQ(button.line, 4);
    EXPECT_TRUE(button.hasFlag("right"));
    EXPECT_EQ(AttrText(button, "text"), "$A$I9[19,20]Zurück_");
    EXPECT_EQ(AttrInt(button, "flags", 0, 0, 1, d), 1);
    const Node& popup = tb.children[2];
    EXPECT_EQ(popup.name(), "A \"q\" \\ \n\xE2\x82\xAC");
    EXPECT_TRUE(popup.isBlock);
    EXPECT_TRUE(popup.children.empty());
    ASSERT_NE(tb.child("nested"), nullptr);
    // A # inside a word is plain text, though at the start of the source it opened a comment.
    EXPECT_EQ(AttrText(*tb.child("nested")->child("deep"), "x"), "#5006");
    EXPECT_EQ(blocks[1].kind, "strings");
    EXPECT_TRUE(d.ok());
}

TEST(ResourceSource, SyntaxErrorsNameTheLine)
{
    struct Case {
        const char* text;
        const char* message;
    } cases[] = {
        {"a {\n  b\n", "t.rc:1: error: block not closed"},
        {"a\n}\n", "t.rc:2: error: \"}\" without an open block"},
        {"a \"open\n", "t.rc:1: error: quoted text not closed"},
        {"a x=1 x=2\n", "t.rc:1: error: attribute \"x\" given twice"},
        {"\n\na { b\n}\n", "t.rc:3: error: a brace stands only"},
        {"\"kind\" 1\n", "t.rc:1: error: a line begins with its kind"},
        {"a \"\\q\"\n", "t.rc:1: error: unknown escape"},
        {"a b\"c\"\n", "t.rc:1: error: a quote inside a word"},
        {"a\n\xC3(\n", "t.rc:2: error: the file is not valid UTF-8"},
        {"a \"x\"y\n", "t.rc:1: error: a blank must follow"},
    };
    for (const auto& c : cases) {
        Diagnostics d;
        parse(c.text, d);
        ASSERT_FALSE(d.ok()) << c.text;
        // With position 0, rfind gives 0 only if the message begins with the expected text.
        EXPECT_EQ(d.messages().front().rfind(c.message, 0), 0u)
            << c.text << " -> " << d.messages().front();
    }
}

TEST(ResourceSource, NumberAccessorsCheckFormAndRange)
{
    EXPECT_EQ(ParseSourceInteger("0x2A80"), 0x2A80);
    EXPECT_EQ(ParseSourceInteger("-170"), -170);
    EXPECT_EQ(ParseSourceInteger("+150"), 150);
    EXPECT_FALSE(ParseSourceInteger("12a"));
    EXPECT_FALSE(ParseSourceInteger("0x"));
    EXPECT_FALSE(ParseSourceInteger(""));
    // Twenty digits exceed a 64-bit integer; the result must be empty, not a wrapped number.
    EXPECT_FALSE(ParseSourceInteger("99999999999999999999"));

    Diagnostics d;
    auto blocks = parse("item 70000 \"5\" size=x\n", d);
    ASSERT_TRUE(d.ok());
    const Node& n = blocks[0];
    EXPECT_EQ(ArgInt(n, 0, 0, 65535, d), 0);
    EXPECT_EQ(ArgInt(n, 1, 0, 65535, d), 0);  // quoted text is no number
    EXPECT_EQ(ArgInt(n, 2, 0, 65535, d), 0);
    EXPECT_EQ(RequireAttrInt(n, "size", 0, 9, d), 0);
    EXPECT_EQ(RequireAttrInt(n, "width", 0, 9, d), 0);
    EXPECT_EQ(AttrInt(n, "height", 7, 0, 9, d), 7);
    // Five faults from six calls: the absent height takes its default 7 without a message. The
    // indexes below follow the call order, so moving a call shifts them.
    ASSERT_EQ(d.count(), 5u);
    EXPECT_NE(d.messages()[0].find("must lie in 0..65535"), std::string::npos);
    EXPECT_NE(d.messages()[2].find("is missing"), std::string::npos);
    EXPECT_NE(d.messages()[4].find("needs width="), std::string::npos);
}
