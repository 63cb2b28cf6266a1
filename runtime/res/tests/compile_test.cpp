// The compiler on sources with faults, the key and style notations, the
// registration of further compilers, and readers on crafted input.
#include <gtest/gtest.h>

#include <functional>

#include "res/resource.h"
#include "res/stringtable.h"

using namespace qvx;

namespace {

// Parse faults and compile faults land in the same d, in that order, so callers see both. The name
// "t.rsc" is what the expected messages begin with.
std::vector<CompiledResource> compile(std::string_view text, Diagnostics& d)
{
    SourceSet s;
    s.blocks = ParseResourceSource(text, "t.rsc", d);
    return CompileResources(s, d);
}

// Only the first message counts, so follow-on errors don't matter to the cases. The placeholder
// for a source without faults matches no expected message, which makes such a case fail with
// readable output instead of calling front() on an empty list.
std::string firstError(std::string_view text)
{
    Diagnostics d;
    compile(text, d);
    return d.ok() ? std::string("(no error)") : d.messages().front();
}

// For sources that yield exactly one resource. A function that returns a value cannot use
// ASSERT_*, so the checks are EXPECT_* and the code goes on after a failure; hence the guard
// before front(), which gives empty bytes if nothing was compiled.
std::vector<std::uint8_t> compileOne(std::string_view text)
{
    Diagnostics d;
    auto r = compile(text, d);
    EXPECT_TRUE(d.ok()) << (d.ok() ? "" : d.messages().front());
    EXPECT_EQ(r.size(), 1u);
    return r.empty() ? std::vector<std::uint8_t>() : r.front().data;
}

}  // namespace

TEST(ResourceCompiler, FaultsAreReportedWithTheirLine)
{
    struct Case {
        const char* source;
        const char* message;
    } cases[] = {
        {"gadget X {\n}\n", "t.rsc:1: error: unknown resource kind \"gadget\""},
        {"toolbar A {\n button 1\n}\ntoolbar a {\n button 2\n}\n", "defined twice"},
        {"toolbar {\n button 1\n}\n", "t.rsc:1: error: \"toolbar\" needs a resource name"},
        {"toolbar 70000 {\n button 1\n}\n", "numeric resource name 70000 lies outside"},
        {"strings {\n 5 \"a\"\n}\nstrings {\n 5 \"b\"\n}\n", "t.rsc:5: error: string 5 defined twice"},
        {"strings {\n 5 \"\"\n}\n", "t.rsc:2: error: string 5 is empty"},
        {"strings {\n 5 \"Pfeil \u2192\"\n}\n", "t.rsc:2: error: text \"Pfeil \u2192\" holds characters outside"},
        {"strings {\n x5 \"a\"\n}\n", "begins with its id"},
        {"commands {\n 1043 DatenSichern\n}\n", "t.rsc:2: error: command 1043 needs module="},
        {"commands module=11 {\n 1043 Daten-Sichern\n}\n", "is no export name"},
        {"commands module=11 {\n 1043 A\n}\ncommands module=12 {\n 1043 B\n}\n", "resource 1001 1043 defined twice"},
        {"tasktree T module=11 {\n group \"Extras\" { }\n}\n", "t.rsc:2: error: \"group\" needs at least one node"},
        {"tasktree T {\n command \"A\" Cmd id=1\n}\n", "needs module="},
        {"tasktree T module=11 {\n command \"A\" Cmd\n}\n", "t.rsc:2: error: \"command\" needs id="},
        {"tasktree T module=1 {\n group a {\n  group b {\n   group c {\n    group d {\n     command e X id=1\n"
         "    }\n   }\n  }\n }\n}\n",
         "t.rsc:5: error: task trees are at most 4 levels deep"},
        {"layout L {\n number 1\n word 2\n item 3000 static \"x\"\n}\n", "t.rsc:4: error: \"item\" needs b="},
        {"layout L {\n number 1\n word 2\n item 3000 static b=1 \"x\"\n}\n", "needs c= or a \"group\" line"},
        {"layout L {\n word 2\n}\n", "needs its \"number\" and \"word\" lines"},
        {"layout L {\n number 1\n word 2\n item 8200 spinner\n}\n", "unknown item kind \"spinner\""},
        {"dialog D {\n place 0 0 10 10\n control 1 QVXEdit32 \"\" 0 0 1 1 style=WS_CHILD|ES_BOGUS\n}\n",
         "t.rsc:3: error: bad style"},
        {"dialog D {\n caption \"x\"\n}\n", "needs \"place x y width height\""},
        {"toolbar T {\n label 5 right \"x\"\n}\n", "only buttons stand in the right-hand group"},
        {"toolbar T {\n button 1 size=3\n}\n", "unknown toolbar item attribute \"size\""},
        {"toolbar T {\n button 70000\n}\n", "bad toolbar item id"},
        {"menu M {\n popup \"&Datei\" { }\n}\n", "t.rsc:2: error: \"popup\" needs at least one item"},
        {"menu M {\n item 5 \"x\" bold\n}\n", "unknown menu item option \"bold\""},
        {"menu M {\n item 0 \"\"\n}\n", "write \"separator\""},
        {"accelerators A {\n key Ctrl+Hyper 5\n}\n", "t.rsc:2: error: unknown key \"Ctrl+Hyper\""},
        {"accelerators A {\n}\n", "needs at least one key"},
        {"browse B {\n title \"\"\n}\n", "needs a \"table\" line"},
        {"browse B {\n title \"\"\n table \"*t\" key=1\n link tree\n}\n", "need a \"second\" line"},
        {"browse B {\n title \"\"\n table \"*t\"\n}\n", "t.rsc:3: error: \"table\" needs key="},
        {"rcdata R {\n bytes 4G\n}\n", "is no pair of hex digits"},
        {"bitmap 5 {\n colour . c0c0c0\n}\n", "needs at least one \"row\""},
        {"bitmap 5 {\n colour . c0c0c0\n row \"..\"\n row \"...\"\n}\n", "t.rsc:4: error: every row"},
        {"bitmap 5 {\n colour . c0c0c0\n row \".x\"\n}\n", "t.rsc:3: error: no colour for \"x\""},
        {"bitmap 5 {\n colour . c0c0cg\n row \".\"\n}\n", "is no colour rrggbb"},
    };
    for (const auto& c : cases) {
        std::string e = firstError(c.source);
        EXPECT_NE(e.find(c.message), std::string::npos) << c.source << "\n-> " << e;
    }
}

// Checks the flags and modules the compiler derives when the source gives none: they depend on the
// level of a command, on "flat" at its group, and on whether it is the last in that group.
TEST(ResourceCompiler, TaskTreeFlagsFollowLevelAndPlace)
{
    auto data = compileOne(R"(tasktree T module=12 {
  command "Eins" A_1 id=1
  group "Extras" module=13 flat {
    command "Zwei" B id=2
    command "Drei" B id=3
  }
  group "Report" {
    command "Vier" C id=4 flags=1
    command "Fünf" C id=5 description="mit Text"
  }
  command "Sechs" D id=6 flags=25
})");
    auto tree = ReadTaskTree(data);
    ASSERT_TRUE(tree);
    const auto& n = tree->nodes;
    ASSERT_EQ(n.size(), 4u);
    // A command at the top level counts as flat without the word "flat" in the source.
    EXPECT_EQ(n[0].flags, kTaskCommand | kTaskFlat);
    EXPECT_EQ(n[0].module, 12);
    EXPECT_EQ(n[1].module, 0);  // groups carry no module
    // The module is inherited: "Extras" sets 13 for its commands in place of the tree's 12, though
    // the group node itself stores 0.
    EXPECT_EQ(n[1].children[0].module, 13);
    EXPECT_EQ(n[1].children[0].flags, kTaskCommand | kTaskFlat);
    // "Drei" closes its group and so gets kTaskLastOfGroup on top of what its sibling "Zwei" has.
    EXPECT_EQ(n[1].children[1].flags, kTaskCommand | kTaskFlat | kTaskLastOfGroup);
    EXPECT_EQ(n[2].children[0].flags, kTaskCommand);
    EXPECT_EQ(n[2].children[1].flags, kTaskCommand | kTaskLastOfGroup);
    EXPECT_EQ(n[2].children[1].description, "mit Text");
    EXPECT_EQ(n[2].children[1].caption, "Fünf");
    // A written flags= is taken as it stands; nothing derived is added for the level or the place.
    EXPECT_EQ(n[3].flags, 25);
}

// A bitmap drawn in rows becomes a BMP file read from the bottom row up,
// each point blue, green, red, each row padded to four bytes.
TEST(ResourceCompiler, BitmapRowsBecomeABmpFile)
{
    auto data = compileOne("bitmap 502 {\n colour . c0c0c0\n colour r ff0000\n colour b 0000ff\n"
                           " row \"r.\"\n row \".b\"\n}\n");
    // 54 bytes of headers, then two rows. A row of two points takes 2 * 3 = 6 bytes and is padded
    // to 8, so the file has 54 + 16 = 70 bytes.
    ASSERT_EQ(data.size(), 54u + 2 * 8);
    EXPECT_EQ(data[0], 'B');
    EXPECT_EQ(data[1], 'M');
    // Low byte of the file size. BMP numbers are little-endian and these are small, so checking
    // the first byte of each is enough to see the value.
    EXPECT_EQ(data[2], 54 + 16);
    EXPECT_EQ(data[18], 2);  // width
    EXPECT_EQ(data[22], 2);  // height
    // Bits per point: three bytes of colour, no palette.
    EXPECT_EQ(data[28], 24);
    // The row stored first is the last one drawn, ".b". Its second point 0000ff has only blue set
    // and blue comes first, hence 0xff, 0, 0, followed by two bytes of padding.
    const std::vector<std::uint8_t> bottom(data.begin() + 54, data.begin() + 62);
    const std::vector<std::uint8_t> top(data.begin() + 62, data.end());
    EXPECT_EQ(bottom, (std::vector<std::uint8_t>{0xc0, 0xc0, 0xc0, 0xff, 0, 0, 0, 0}));
    EXPECT_EQ(top, (std::vector<std::uint8_t>{0, 0, 0xff, 0xc0, 0xc0, 0xc0, 0, 0}));
}

TEST(ResourceCompiler, AcceleratorKeys)
{
    // Ctrl with a single letter becomes the control character without flags, in either case of the
    // letter: x is the 24th letter, so "Ctrl+x" gives 24. A further modifier or a named key gives
    // a virtual key with flags instead. Function keys count from 0x70 for F1, so F9 is 0x70 + 8 =
    // 0x78 and F24 is 0x87. A lone character stands for its own code.
    struct Case {
        const char* key;
        std::uint16_t flags;
        std::uint16_t code;
    } cases[] = {
        {"F9", kAccelVirtKey, 0x78},
        {"F24", kAccelVirtKey, 0x87},
        {"Ctrl+A", 0, 1},
        {"Ctrl+x", 0, 24},
        {"Shift+F7", kAccelVirtKey | kAccelShift, 0x76},
        {"Ctrl+Delete", kAccelVirtKey | kAccelControl, 0x2E},
        {"Ctrl+Insert", kAccelVirtKey | kAccelControl, 0x2D},
        {"Ctrl+Shift+S", kAccelVirtKey | kAccelControl | kAccelShift, 'S'},
        {"Alt+X", kAccelVirtKey | kAccelAlt, 'X'},
        {"a", 0, 'a'},
        {"+", 0, '+'},
    };
    for (const auto& c : cases) {
        Accelerator a;
        ASSERT_TRUE(ParseAcceleratorKey(c.key, a)) << c.key;
        EXPECT_EQ(a.flags, c.flags) << c.key;
        EXPECT_EQ(a.key, c.code) << c.key;
    }
    // F0 and F25 lie just outside the range F1 to F24. "Ctrl+" names no key after the modifier,
    // whereas "+" alone is a valid key, as the table above shows.
    for (const char* bad : {"", "F0", "F25", "Hyper+A", "Ctrl+", "Ctrl+ä", "Blah"}) {
        Accelerator a;
        EXPECT_FALSE(ParseAcceleratorKey(bad, a)) << bad;
    }
}

// The second argument holds the default style, the text changes it, and the result arrives in v.
// Names and numbers add bits, a leading ~ takes them away.
TEST(ResourceCompiler, WindowStyles)
{
    std::uint32_t v = 0;
    // 0x50000000 with WS_TABSTOP (0x00010000) and BS_AUTOCHECKBOX (3) added.
    ASSERT_TRUE(ParseWindowStyle("WS_TABSTOP|BS_AUTOCHECKBOX", 0x50000000, v));
    EXPECT_EQ(v, 0x50010003u);
    // Removing WS_VISIBLE (0x10000000) from 0x50000000 leaves 0x40000000; the plain number 0x20 is
    // then added.
    ASSERT_TRUE(ParseWindowStyle("~WS_VISIBLE|0x20", 0x50000000, v));
    EXPECT_EQ(v, 0x40000020u);
    // An empty text is valid and yields the default unchanged, while an empty part beside a bar,
    // as in the cases below, is a fault.
    ASSERT_TRUE(ParseWindowStyle("", 0x50000000, v));
    EXPECT_EQ(v, 0x50000000u);
    EXPECT_FALSE(ParseWindowStyle("WS_CHILD|", 0, v));
    EXPECT_FALSE(ParseWindowStyle("WS_CHILD||WS_VISIBLE", 0, v));
    // Style names are matched with their case.
    EXPECT_FALSE(ParseWindowStyle("ws_child", 0, v));
}

namespace {

// Argument 0 is the resource name, so the number is argument 1. For a number outside 0..255 ArgInt
// reports into d and this function still returns two bytes; leaving the resource out is up to the
// caller.
std::vector<std::uint8_t> compileTwoBytes(const Block& b, Diagnostics& d)
{
    return {static_cast<std::uint8_t>(ArgInt(b, 1, 0, 255, d)), 0xAB};
}

}  // namespace

// A kind can be registered once: the second call fails although its type number differs, and the
// first registration stays in force, as type 4711 below shows. The first ASSERT therefore needs a
// process in which "testpair" is not yet registered.
TEST(ResourceCompiler, FurtherCompilersPlugInByKind)
{
    ASSERT_TRUE(RegisterResourceCompiler("testpair", 4711, &compileTwoBytes));
    EXPECT_FALSE(RegisterResourceCompiler("testpair", 4712, &compileTwoBytes));
    Diagnostics d;
    auto r = compile("testpair Erster 7\ntestpair 12 300\n", d);
    ASSERT_EQ(d.count(), 1u);  // 300 is out of range: that resource is left out
    EXPECT_NE(d.messages()[0].find("t.rsc:2:"), std::string::npos);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].type, ResId(4711));
    // The name written as "Erster" in the source is expected in upper case.
    EXPECT_EQ(r[0].name, ResId("ERSTER"));
    EXPECT_EQ(r[0].data, (std::vector<std::uint8_t>{7, 0xAB}));
}

TEST(ResourceReaders, ToolbarEndingInASeparatorIsReadWithinItsBytes)
{
    // The control library's wrap test looks six bytes past a separator's
    // start; on a trailing separator that lies outside the resource and is
    // not read.
    auto item = [](std::uint16_t kind, std::uint16_t variant, std::uint16_t id, const char* text) {
        // wrap is left at its default here. WriteToolbar gets no hint of it, so the values checked
        // below are worked out by the reader from the items that follow.
        ToolbarItem it;
        it.kind = kind;
        it.variant = variant;
        it.id = id;
        it.text = text;
        return it;
    };
    Toolbar t;
    t.items.push_back(item(1, 0, 1, "$A$I9[67,68,69]Speichern_"));
    // Kind 0 is a separator. It has to be the last item, so that nothing follows it in the
    // resource.
    t.items.push_back(item(0, 1, 0, ""));
    auto data = WriteToolbar(t);
    auto back = ReadToolbar(data);
    ASSERT_TRUE(back);
    EXPECT_FALSE(back->items[1].wrap);

    // A separator followed by a separator of variant 3 wraps.
    Toolbar w;
    w.items.push_back(item(0, 0, 0, ""));
    w.items.push_back(item(0, 3, 0, ""));
    auto wrapped = ReadToolbar(WriteToolbar(w));
    ASSERT_TRUE(wrapped);
    EXPECT_TRUE(wrapped->items[0].wrap);
    // The second separator has variant 3 itself but no successor, so it doesn't wrap: what counts
    // is the following item.
    EXPECT_FALSE(wrapped->items[1].wrap);
}

TEST(ResourceReaders, CraftedCountsAndNestingFailCleanly)
{
    // The readers return different types, so each is wrapped to answer only whether it gave a
    // value; one loop can then run them all. Words are little-endian: FF FF is a count of 65535 in
    // a resource of a few bytes, which must be refused instead of read on. In the browse cases the
    // column count stands at offset 18 and, with no columns, the end word at offset 20.
    struct Case {
        const char* what;
        std::vector<std::uint8_t> data;
        std::function<bool(std::span<const std::uint8_t>, std::string*)> read;
        const char* message;
    } cases[] = {
        {"toolbar count", {0xFF, 0xFF, 0, 0},
         [](auto d, auto e) { return ReadToolbar(d, e).has_value(); }, "item count 65535 runs past"},
        {"layout count", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF},
         [](auto d, auto e) { return ReadDialogLayout(d, e).has_value(); }, "item count 65535 runs past"},
        {"browse columns", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0, 0},
         [](auto d, auto e) { return ReadBrowseDef(d, e).has_value(); }, "column count 65535 runs past"},
        {"browse end word", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0},
         [](auto d, auto e) { return ReadBrowseDef(d, e).has_value(); }, "end word at offset 20 is not 0"},
        {"empty group", {1, 0, 2, 0, 'A', 0, 1, 0, 0, 0, 0, 0, 0},
         [](auto d, auto e) { return ReadTaskTree(d, e).has_value(); }, "has no children"},
        {"caption without zero", {1, 0, 2, 0, 'A', 'B', 1, 0, 0, 1, 0, 0, 0, 0, 0},
         [](auto d, auto e) { return ReadTaskTree(d, e).has_value(); }, "does not end with its only zero"},
        {"caption length 0", {1, 0, 0, 0},
         [](auto d, auto e) { return ReadTaskTree(d, e).has_value(); }, "has length 0"},
        {"command version", {2, 0, 11, 0, 'A', 0},
         [](auto d, auto e) { return ReadCommandMapEntry(d, e).has_value(); }, "version 2 is not 1"},
        {"accelerators without last", {1, 0, 0x78, 0, 1, 0, 0, 0},
         [](auto d, auto e) { return ReadAccelerators(d, e).has_value(); }, "has no last entry"},
        {"template version", {2, 0},
         [](auto d, auto e) { return ReadDialogTemplate(d, e).has_value(); }, "version 2 is not 1"},
    };
    for (auto& c : cases) {
        std::string why;
        EXPECT_FALSE(c.read(c.data, &why)) << c.what;
        // The message is checked as well, since bytes this short could also be refused for some
        // other reason than the one meant.
        EXPECT_NE(why.find(c.message), std::string::npos) << c.what << ": " << why;
    }

    // Task trees deeper than four levels and menus deeper than the limit.
    TaskTree deep;
    // at points to the newest node. No vector gets a second element after the pointer into it is
    // taken, so the pointer stays valid.
    TaskNode* at = &deep.nodes.emplace_back();
    at->caption = "g";
    // Node 1 exists already; the loop adds levels 2 to 5, one more than is allowed.
    for (int level = 2; level <= 5; ++level) {
        at = &at->children.emplace_back();
        at->caption = "g";
    }
    // The innermost node is made a complete command, because a group without children would be a
    // fault of its own and hide the one about depth.
    at->module = 11;
    at->command = "X";
    at->id = 1;
    at->flags = kTaskCommand;
    std::string why;
    // WriteTaskTree does not refuse the depth, which is what makes it usable for producing input
    // the reader must refuse.
    EXPECT_FALSE(ReadTaskTree(WriteTaskTree(deep), &why));
    EXPECT_NE(why.find("deeper than 4"), std::string::npos) << why;

    Menu menu;
    MenuItem* m = &menu.items.emplace_back();
    m->popup = true;
    // With the popup made above this gives kMaxMenuDepth + 1 nested popups, the smallest number
    // beyond the limit.
    for (int level = 2; level <= kMaxMenuDepth + 1; ++level) {
        m = &m->items.emplace_back();
        m->popup = true;
    }
    // An item in the innermost popup, so that no popup is empty and only the nesting is at fault.
    m->items.emplace_back().id = 1;
    EXPECT_FALSE(ReadMenu(WriteMenu(menu), &why));
    EXPECT_NE(why.find("nested deeper"), std::string::npos) << why;
}
