// The worked examples of the formats, compiled by the build from
// tests/fixture/*.rsc into the library "ResFixture", byte for byte; and the
// readers on every compiled resource of the fixture.
#include <gtest/gtest.h>

#include "res/bitmap.h"
#include "res/resource.h"
#include "res/stringtable.h"
#include "utils/codepage.h"

using namespace qvx;

namespace {

// Bytes from hex pairs and "quoted" texts (taken as Windows-1252).
std::vector<std::uint8_t> bytes(std::string_view spec)
{
    // Outside quotes, a blank, a newline or a comma only separates; any other character begins a
    // hex pair. Nothing is added automatically, so closing zeros and length words must be written
    // out in the spec.
    std::vector<std::uint8_t> out;
    std::size_t i = 0;
    while (i < spec.size()) {
        char c = spec[i];
        if (c == ' ' || c == '\n' || c == ',') {
            ++i;
        } else if (c == '"') {
            auto end = spec.find('"', i + 1);
            // The specs are UTF-8 source text, but the resources hold one byte per character, so
            // "Zurück_" must become 7 bytes. Without the conversion the ü would take two and the
            // comparison would fail.
            for (char b : utf8ToCp1252(spec.substr(i + 1, end - i - 1)))
                out.push_back(static_cast<std::uint8_t>(b));
            i = end + 1;
        } else {
            // Exactly two characters are taken, so pairs may touch: "001B" gives 00 and 1B. The
            // joined literals for string block 111 rely on this, as one ends in "00" and the next
            // begins with "1B".
            out.push_back(static_cast<std::uint8_t>(std::stoul(std::string(spec.substr(i, 2)), nullptr, 16)));
            i += 2;
        }
    }
    return out;
}

// A missing library is recorded as a failure, but EXPECT_NE does not end the calling test, so the
// null handle is still returned.
HINSTANCE fixture()
{
    HINSTANCE inst = ModuleFind("ResFixture");
    EXPECT_NE(inst, nullptr);
    return inst;
}

// Returns a copy of the bytes. A missing resource is recorded with its type and name and gives an
// empty vector, so a comparison in the caller fails instead of following a null pointer.
std::vector<std::uint8_t> resource(std::uint16_t type, const ResId& name)
{
    const auto* b = FindResourceBytes(fixture(), type, name);
    EXPECT_NE(b, nullptr) << type << " " << name.toString();
    return b ? *b : std::vector<std::uint8_t>();
}

// Reads a resource of a known type whole and writes it again.
std::optional<std::vector<std::uint8_t>> reencode(std::uint16_t type, std::span<const std::uint8_t> d,
                                                  std::string* error)
{
    // A case returns only when its reader accepts the data. A refusal breaks out to the nullopt at
    // the end, with the reason passed back through error. A further structured type in the fixture
    // needs its own case here.
    switch (type) {
    case kResMenu:
        if (auto v = ReadMenu(d, error)) return WriteMenu(*v);
        break;
    case kResDialog:
        if (auto v = ReadDialogTemplate(d, error)) return WriteDialogTemplate(*v);
        break;
    case kResString:
        if (auto v = ReadStringBlock(d, error)) return WriteStringBlock(*v);
        break;
    case kResAccelerator:
        if (auto v = ReadAccelerators(d, error)) return WriteAccelerators(*v);
        break;
    case kResToolbar:
        if (auto v = ReadToolbar(d, error)) return WriteToolbar(*v);
        break;
    case kResCommandMap:
        if (auto v = ReadCommandMapEntry(d, error)) return WriteCommandMapEntry(*v);
        break;
    case kResDialogLayout:
        if (auto v = ReadDialogLayout(d, error)) return WriteDialogLayout(*v);
        break;
    case kResBrowse:
        if (auto v = ReadBrowseDef(d, error)) return WriteBrowseDef(*v);
        break;
    case kResTaskTree:
        if (auto v = ReadTaskTree(d, error)) return WriteTaskTree(*v);
        break;
    default:
        // Recorded as a failure in its own right: a plain nullopt would look like a proper refusal
        // to the truncation checks, which expect one.
        ADD_FAILURE() << "no reader for type " << type;
    }
    return std::nullopt;
}

}  // namespace

// Words are stored low byte first, so 0B 00 is module 11, and the handler name follows up to its
// closing zero.
TEST(ResourceExamples, CommandMapEntries)
{
    EXPECT_EQ(resource(kResCommandMap, 1043), bytes(R"(01 00 0B 00 "DatenSichern" 00)"));
    EXPECT_EQ(resource(kResCommandMap, 1804), bytes(R"(01 00 0B 00 "Report_Buchungsjournal" 00)"));

    auto e = LoadCommandMapEntry(fixture(), 1804);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->module, 11);
    EXPECT_EQ(e->handler, "Report_Buchungsjournal");
    // The export name is the part before the underscore, "Report" here; a handler without an
    // underscore is its own export name.
    EXPECT_EQ(HandlerExportName(e->handler), "Report");
    EXPECT_EQ(HandlerExportName("DatenSichern"), "DatenSichern");
    std::string why;
    EXPECT_FALSE(LoadCommandMapEntry(fixture(), 1044, &why));
    // The message gives the resource type by number, so 1001 stands for kResCommandMap.
    EXPECT_EQ(why, "resource 1001 1044 of library ResFixture not found");
}

// Length words count the closing zero, so "Extras" is preceded by 07 00. A parent comes before its
// children: the head of Extras ends in 02 00 and two nodes follow, each ending in 00 00 because it
// has no children.
TEST(ResourceExamples, TaskTreeNordst)
{
    auto expected = bytes(R"(01 00
        07 00 "Extras" 00   01 00 00   00 00   02 00
        0F 00 "Datensicherung" 00   01 00 00   0B 00   0D 00 "DatenSichern" 00   13 04   01 00   00 00
        1C 00 "Korrespondenz aktualisieren" 00   01 00 00   0B 00
        14 00 "KorresAktualisieren" 00   1C 04   09 00   00 00)");
    // Checking the size first separates a slip in the spec from a wrong resource: 2 bytes of
    // header, 16 for Extras, 43 and 63 for its children make 124.
    ASSERT_EQ(expected.size(), 124u);
    EXPECT_EQ(resource(kResTaskTree, "NORDST"), expected);

    auto tree = LoadTaskTree(fixture(), "nordst");  // names compare without case
    ASSERT_TRUE(tree);
    ASSERT_EQ(tree->nodes.size(), 1u);
    const TaskNode& extras = tree->nodes[0];
    EXPECT_TRUE(extras.isGroup());
    EXPECT_EQ(extras.caption, "Extras");
    ASSERT_EQ(extras.children.size(), 2u);
    EXPECT_EQ(extras.children[1].command, "KorresAktualisieren");
    // Stored as 1C 04, that is 0x041C or 1052.
    EXPECT_EQ(extras.children[1].id, 1052);
    EXPECT_EQ(extras.children[1].flags, kTaskCommand | kTaskLastOfGroup);
}

// The word 0B 00 announces eleven column ids, each low byte first: 80 2A is 0x2A80. The two zero
// bytes after the eleventh belong to the definition too and count towards the 95.
TEST(ResourceExamples, BrowseDefinitions)
{
    auto expected = bytes(R"("das;Sachkonto;Sachkonten" 00  04 00  AE 0D  "tbSachKto" 00  01 00
        "*sSachKto" 00  80 2A  89 2A  "*sBilzTxt" 00  80 2B  87 2B  0B 00
        80 2A 83 2A 84 2A 86 2A 85 2A 82 2A 89 2A 8A 2A 8F 2A 90 2A 91 2A  00 00)");
    ASSERT_EQ(expected.size(), 95u);
    EXPECT_EQ(resource(kResBrowse, "BRSACHKTO"), expected);

    // Link kind 0 with the link part filled all the same.
    auto normal = LoadBrowseDef(fixture(), "BRBILZNORMAL");
    ASSERT_TRUE(normal);
    EXPECT_EQ(normal->linkKind, kBrowseSingle);
    // The link fields must be read whatever the link kind is. A reader that skipped them for a
    // single browse would leave them empty and look for the columns in the wrong place.
    EXPECT_EQ(normal->linkField, 0x2B80);
    EXPECT_EQ(normal->secondTable, "*sBilzTxt");
    EXPECT_EQ(normal->shownField, 0x2B87);
    EXPECT_EQ(normal->columns, (std::vector<std::uint16_t>{0x2B80, 0x2B87}));
}

// One name holds two resources of different types. In the layout, 05 00 announces five items, each
// made of four words and a zero-ended text; the second text is empty, so only its 00 remains. The
// sizes add up as 31 + 17 + 9 + 14 + 11 + 18 = 100.
TEST(ResourceExamples, DialogLayoutAndTemplate)
{
    auto expected = bytes(R"("Suchbaum bearbeiten" 00  00 00 00  00 00  22 00  5A 04  05 00
        B8 0B 03 00 00 00 32 04 "$SVEbene" 00
        B9 0B 03 00 01 00 32 04 00
        00 56 17 00 00 00 00 00 "#5006" 00
        01 00 09 00 02 00 32 04 "Ok" 00
        02 00 09 00 03 00 32 04 "Abbrechen" 00)");
    ASSERT_EQ(expected.size(), 100u);
    EXPECT_EQ(resource(kResDialogLayout, "SUCHBAUM2"), expected);

    auto layout = LoadDialogLayout(fixture(), "SUCHBAUM2");
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->items[2].kind, static_cast<std::uint16_t>(LayoutItemKind::GridOwnRows));
    EXPECT_EQ(layout->items[2].text, "#5006");

    auto dlg = LoadDialogTemplate(fixture(), "SUCHBAUM2");
    ASSERT_TRUE(dlg);
    EXPECT_EQ(dlg->windowClass, "QVXDialog32");
    EXPECT_EQ(dlg->style, 0x80C80080u);  // WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    EXPECT_EQ(dlg->width, 240);
    EXPECT_EQ(dlg->fontName, "MS Sans Serif");
    // The loop uses one index for both lists, so their lengths must agree first. Items and
    // controls are paired by position: reordering only one of the two resources breaks the test.
    ASSERT_EQ(dlg->controls.size(), layout->items.size());
    for (std::size_t i = 0; i < dlg->controls.size(); ++i)
        EXPECT_EQ(dlg->controls[i].id, layout->items[i].control);
    const DialogControl& grid = dlg->controls[2];
    EXPECT_EQ(grid.windowClass, "QVXTable32");
    EXPECT_EQ(grid.text, "$W[30'Nr'|200'Bezeichnung']");
    EXPECT_EQ(grid.style, 0x50810000u);  // WS_CHILD|WS_VISIBLE|WS_TABSTOP|WS_BORDER
    // The grid's style without WS_BORDER (0x00800000) and with the lowest bit set.
    EXPECT_EQ(dlg->controls[3].style, 0x50010001u);
}

// Each of these items has 14 bytes of fixed fields and a zero-ended text: 2 + 23 + 18 + 34 = 77.
TEST(ResourceExamples, ToolbarStvortb)
{
    auto expected = bytes(R"(03 00
        07 00 08 00 8A 04 00 00 00 00 D2 04 00 00 "&Gruppe:" 00
        0A 00 0F 00 8B 04 00 00 01 00 D2 04 00 00 "$BD" 00
        01 00 00 00 02 00 02 00 02 00 D2 04 00 00 "$A$I9[19,20]Zurück_" 00)");
    ASSERT_EQ(expected.size(), 77u);
    EXPECT_EQ(resource(kResToolbar, "STVORTB"), expected);

    auto tb = LoadToolbarResource(fixture(), "STVORTB");
    ASSERT_TRUE(tb);
    ASSERT_EQ(tb->items.size(), 3u);
    EXPECT_EQ(tb->items[2].text, "$A$I9[19,20]Zurück_");
    EXPECT_EQ(tb->items[2].placement, kToolbarRightGroup);
    // The help context is a 32-bit value: 01 00 D2 04 reads as 0x04D20001, which is 80871425.
    EXPECT_EQ(tb->items[1].helpContext, 80871425u);
}

// Strings are stored in blocks of sixteen, and an id lies in block id / 16 + 1. For 111 that is 6
// + 1 = 7, in the last slot; for 1770 it is 110 + 1 = 111, with ten empty slots before it.
TEST(ResourceExamples, StringTablesFillTheModuleStrings)
{
    HINSTANCE inst = fixture();
    struct Case {
        std::uint32_t id;
        const char* text;
    } cases[] = {
        {20, "Finanzbuchhaltung"},        {90, "Zavi"},
        {111, "Arbeitsbereich schließen"}, {1770, "Buchungen erfassen – Stapel"},
        {20000, "Mandant"},
    };
    for (const auto& c : cases) {
        const std::string* s = ModuleFindString(inst, c.id);
        ASSERT_NE(s, nullptr) << c.id;
        EXPECT_EQ(*s, c.text);
    }
    // Id 23 shares a block with 20 (ids 16-31), so an empty slot must be looked up as null, not as
    // an empty string. Id 112 is the first one past block 7.
    EXPECT_EQ(ModuleFindString(inst, 23), nullptr);
    EXPECT_EQ(ModuleFindString(inst, 112), nullptr);

    // Block 7 holds ids 96-111: six empty entries, 97 and 98, then 111.
    auto block = resource(kResString, 7);
    // Here the length word counts the Windows-1252 bytes and there is no closing zero:
    // "Arbeitsbereich schließen" has 24, hence 18 00. An empty slot is just 00 00, so the 24 zero
    // bytes are the slots 99-110.
    auto expected = bytes(R"(00 00
        16 00 "$[-170]$[-120]$[-80]$K"  08 00 "MainMenu"
        00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00
        18 00 "Arbeitsbereich schließen")");
    EXPECT_EQ(block, expected);
    EXPECT_EQ(block[block.size() - 3], 0xDF);  // "ß" is one byte
    // Block 111 holds ids 1760-1775: the en dash of 1770 is the byte 96.
    EXPECT_EQ(resource(kResString, 111),
              bytes("00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"
                    "1B 00 \"Buchungen erfassen \" 96 \" Stapel\""
                    "00 00 00 00 00 00 00 00 00 00"));
}

TEST(ResourceExamples, MenuAndAccelerators)
{
    auto menu = LoadMenuResource(fixture(), "MAINMENU");
    ASSERT_TRUE(menu);
    ASSERT_EQ(menu->items.size(), 2u);
    const MenuItem& datei = menu->items[0];
    EXPECT_TRUE(datei.popup);
    EXPECT_EQ(datei.text, "&Datei");
    ASSERT_EQ(datei.items.size(), 4u);
    EXPECT_EQ(datei.items[0].text, "&Buchen\tF9");
    EXPECT_TRUE(datei.items[1].isSeparator());
    EXPECT_EQ(datei.items[2].text, "S&chließen");
    EXPECT_EQ(datei.items[3].flags, kMenuGrayed);
    const MenuItem& grafik = menu->items[1].items[0];
    EXPECT_EQ(grafik.items[0].id, 1771);
    EXPECT_EQ(grafik.items[0].flags, kMenuChecked);

    // The standard template byte for byte: header, popup "&Datei", its
    // first item and the separator; UTF-16LE texts.
    auto raw = resource(kResMenu, "MAINMENU");
    auto head = bytes(R"(00 00 00 00  10 00  26 00 44 00 61 00 74 00 65 00 69 00 00 00
        00 00 EA 06  26 00 42 00 75 00 63 00 68 00 65 00 6E 00 09 00 46 00 39 00 00 00
        00 00 00 00 00 00)");
    // Must hold before the next line, which would otherwise form an iterator past the end of raw.
    ASSERT_GE(raw.size(), head.size());
    EXPECT_EQ(std::vector<std::uint8_t>(raw.begin(), raw.begin() + head.size()), head);
    // The last popup and its last item carry the end mark 0x80.
    EXPECT_EQ(raw.size(), 196u);

    // Each entry takes eight bytes, as in the Windows format: flags, key, id, padding. The first
    // ties F9 (78) to 1770 (EA 06), the key shown in the text "&Buchen\tF9". In the last, 89 is
    // the end mark 80 plus control (08) and virtual key (01).
    EXPECT_EQ(resource(kResAccelerator, "MAINMENU"),
              bytes("01 00 78 00 EA 06 00 00  00 00 0F 00 69 08 00 00"
                    "05 00 76 00 87 08 00 00  89 00 2E 00 7F 08 00 00"));
}

// Three checks hold a reader to the exact length of its data: reading and writing gives back the
// same bytes, a shorter piece is refused with a reason, and one byte too many is refused as left
// over.
TEST(ResourceReaders, EveryFixtureResourceReadsWholeAndRefusesTruncation)
{
    HINSTANCE inst = fixture();
    auto entries = ModuleListResources(inst);
    // Keeps the test from passing on an empty list, for which the loop would check nothing.
    ASSERT_GE(entries.size(), 16u);
    for (const auto& e : entries) {
        // Raw data has no structure; a bitmap is a BMP file.
        if (e.type == ResId(kResRcData) || e.type == ResId(kResBitmap)) continue;
        const auto& data = *FindResourceBytes(inst, e.type, e.name);
        std::string what = e.type.toString() + " " + e.name.toString();
        std::string why;
        auto again = reencode(e.type.num, data, &why);
        ASSERT_TRUE(again) << what << ": " << why;
        EXPECT_EQ(*again, data) << what;
        // Starts at 0, so empty input must be refused as well; the 77 bytes of STVORTB give 77
        // cuts, from 0 to 76.
        for (std::size_t n = 0; n < data.size(); ++n) {
            // Otherwise a message from the previous cut could satisfy the check for a reason
            // below.
            why.clear();
            EXPECT_FALSE(reencode(e.type.num, std::span(data).first(n), &why)) << what << " cut to " << n;
            EXPECT_FALSE(why.empty());
        }
        auto longer = data;
        longer.push_back(0);
        EXPECT_FALSE(reencode(e.type.num, longer, &why)) << what;
        EXPECT_NE(why.find("left over"), std::string::npos) << what << ": " << why;
    }
}
