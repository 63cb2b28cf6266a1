/*
 * Tests the compilers for dictionaries and table lists together with the readers and writers of
 * their resources. Source text goes through compileDictionary, one resource is picked by type and
 * name, and a reader turns its bytes back into a structure to compare. One small record exists
 * twice, as the source kMonatSource and as the hand-built bytes of expectedMonat; several tests
 * damage those bytes, or the structure read from them, and expect a refusal. Two tests also write
 * source files to a temporary directory, because they refer to tables and lists in another file.
 */
#include "res/dictionary.h"

#include <gtest/gtest.h>

#include <cstring>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "res/source.h"

using namespace qvx;
using namespace qvx::dict;

namespace {

// The file name matters in two ways: messages begin with it, and from= paths in the source are
// looked up relative to its directory. Tests with from= therefore pass a path of their own. No
// file of that name has to exist, as the text comes in directly.
std::vector<CompiledResource> compileDictionary(std::string_view text, Diagnostics& d, std::string_view file = "t.qrc")
{
    SourceSet set;
    set.blocks = ParseResourceSource(text, file, d);
    // Naming the compilers links them into the test, which registers them.
    [[maybe_unused]] static auto linked = &CompileDictionaries;
    return CompileResources(set, d);
}

// The result points into all, so it holds only while that vector lives unchanged. It is nullptr if
// no resource has both the type and the name.
const CompiledResource* findRes(const std::vector<CompiledResource>& all, ResId type, ResId name)
{
    for (const auto& r : all)
        if (r.type == type && r.name == name) return &r;
    return nullptr;
}

// The dialog record of the two period fields, as the application definitions
// carry it.
constexpr std::string_view kMonatSource = R"(
dictionary part=1 {
    record TDLGMONAT 103 {
        field tDlgMonatVon long seq=46 mask="$L[6]$F%$SS$SI" caption="von Periode"
        field tDlgMonatBis long mask="$L[6]$F%$SS$SI" caption="bis Periode"
    }
}
)";

// Low byte first: 0x3380 is stored as 80 33.
void put16(std::vector<std::uint8_t>& v, std::uint16_t x)
{
    v.push_back(x & 0xFF);
    v.push_back(x >> 8);
}

// One field entry of the worked example, written out by hand.
void monatField(std::vector<std::uint8_t>& v, std::uint16_t id, std::uint16_t offset, std::uint16_t seq,
                const char* name, const char* caption)
{
    put16(v, id);
    put16(v, 3);  // long
    put16(v, 0);
    put16(v, 0);
    put16(v, 0);
    // Size in bytes and, next, the element count: one long of 4 bytes. The field's offset follows
    // at byte 14 of the entry.
    put16(v, 4);
    put16(v, 1);
    put16(v, offset);
    put16(v, 0);
    put16(v, 0xFFFF);
    for (int i = 0; i < 4; ++i) v.push_back(0xFF);
    put16(v, 0);
    put16(v, 1);
    put16(v, seq);
    // The high byte is the part, 1. The low byte is the code of the record name's first letter
    // less one: 't' is 0x74, which gives 0x73.
    put16(v, 0x0173);
    std::size_t at = v.size();
    // The resize fills the whole name area with zeros, so the copied name is both padded and
    // terminated.
    v.resize(at + 50, 0);
    std::memcpy(v.data() + at, name, std::strlen(name));
    for (const char* p = "$L[6]$F%$SS$SI"; *p; ++p) v.push_back(static_cast<std::uint8_t>(*p));
    v.push_back(0);
    for (const char* p = caption; *p; ++p) v.push_back(static_cast<std::uint8_t>(*p));
    v.push_back(0);
}

std::vector<std::uint8_t> expectedMonat()
{
    std::vector<std::uint8_t> v;
    // The head has six words, 12 bytes; the third is the record length 8 and the last the field
    // count 2.
    for (std::uint16_t w : {1, 0, 8, 0, 0, 2}) put16(v, w);
    // Field ids are the record's number times 128 plus the field's place: 103 * 128 = 0x3380, then
    // 0x3381. The running number 47 of the second field is not in the source; it goes on from
    // seq=46.
    monatField(v, 0x3380, 0, 46, "tDlgMonatVon", "von Periode");
    monatField(v, 0x3381, 4, 47, "tDlgMonatBis", "bis Periode");
    return v;
}

// Compiles text and reads back the definition called name. Any failure is recorded and an empty
// Definition returned, since ASSERT_* cannot be used in a function with a result. The name has to
// be given in the form the compiler stores, in upper case for the names used here.
Definition compileOne(std::string_view text, std::string_view name)
{
    Diagnostics d;
    auto all = compileDictionary(text, d);
    EXPECT_TRUE(d.ok()) << (d.ok() ? "" : d.messages().front());
    const auto* r = findRes(all, ResId(kDefinitionType), ResId(name));
    if (!r) {
        ADD_FAILURE() << "no definition " << name;
        return {};
    }
    std::string error;
    auto def = ReadDefinition(r->data, &error);
    EXPECT_TRUE(def) << error;
    return def.value_or(Definition{});
}

}  // namespace

TEST(Dictionary, MonatRecordComesOutByteForByteAndReadsBack)
{
    Diagnostics d;
    auto all = compileDictionary(kMonatSource, d);
    ASSERT_TRUE(d.ok()) << d.messages().front();
    // The type is written as a number here, not through the constant, so a change of the constant
    // would show up.
    const auto* r = findRes(all, ResId(1004), ResId("TDLGMONAT"));
    ASSERT_NE(r, nullptr);
    // 12 bytes of head and two entries of 109.
    EXPECT_EQ(r->data.size(), 230u);
    EXPECT_EQ(r->data, expectedMonat());

    std::string error;
    auto def = ReadDefinition(r->data, &error);
    ASSERT_TRUE(def) << error;
    EXPECT_EQ(def->kind, kKindRecord);
    EXPECT_EQ(def->recordLength, 8);
    ASSERT_EQ(def->fields.size(), 2u);
    EXPECT_EQ(def->fields[1].id, 0x3381);
    EXPECT_EQ(def->fields[1].offset, 4);
    EXPECT_EQ(def->fields[1].name, "tDlgMonatBis");
    EXPECT_EQ(def->fields[1].caption, "bis Periode");
    EXPECT_EQ(def->fields[0].mask, "$L[6]$F%$SS$SI");

    // Writing the structure that was read must give the same bytes again; a value dropped or
    // altered by the reader would show here.
    std::vector<std::uint8_t> again;
    ASSERT_TRUE(WriteDefinition(*def, again, &error)) << error;
    EXPECT_EQ(again, r->data);
}

TEST(Dictionary, TruncatedOrOverlongResourcesAreRefused)
{
    auto bytes = expectedMonat();
    // Every shorter length is tried, from no bytes at all to one byte missing. This includes cuts
    // exactly between entries, where the bytes present are whole but the field count in the head
    // promises more.
    for (std::size_t n = 0; n < bytes.size(); ++n) {
        std::string error;
        EXPECT_FALSE(ReadDefinition(std::span(bytes.data(), n), &error)) << "length " << n;
        EXPECT_FALSE(error.empty());
    }
    bytes.push_back(0);
    std::string error;
    EXPECT_FALSE(ReadDefinition(bytes, &error));
    EXPECT_NE(error.find("after the last entry"), std::string::npos) << error;

    // A head that claims more fields than the bytes could hold.
    auto head = expectedMonat();
    // Bytes 10 and 11 are the field count, now 65535. The call passes no error string, which is
    // optional.
    head[10] = 0xFF;
    head[11] = 0xFF;
    EXPECT_FALSE(ReadDefinition(head));
}

TEST(Dictionary, UnsoundDefinitionsAreRefusedOnReadAndWrite)
{
    // Each case starts from this sound definition and spoils one thing, so a refusal can be put
    // down to that one fault.
    auto good = ReadDefinition(expectedMonat());
    ASSERT_TRUE(good);
    struct Case {
        const char* what;
        void (*spoil)(Definition&);
    };
    const Case cases[] = {
        {"field outside the record", [](Definition& d) { d.fields[1].offset = 6; }},
        {"size not type x count", [](Definition& d) { d.fields[0].size = 3; }},
        {"unknown type", [](Definition& d) { d.fields[0].type = 9; }},
        {"fields on the same bytes", [](Definition& d) { d.fields[1].offset = 2; }},
        {"key number without flags", [](Definition& d) { d.fields[0].keyNumber = 0; }},
        {"key flags without number", [](Definition& d) { d.fields[0].keyFlags = 2; }},
        {"unknown kind", [](Definition& d) { d.kind = 4; }},
        {"sections outside kind 3",
         [](Definition& d) {
             // The section covers both fields, so the only fault is that a record of this kind has
             // sections at all.
             d.sections.push_back({0, 2, "*sFKonst"});
         }},
        {"sections not covering kind 3",
         [](Definition& d) {
             // The kind is right for sections now, but the single section covers only the first of
             // the two fields and leaves the other without one.
             d.kind = 3;
             d.sections.push_back({0, 1, "*sFKonst"});
         }},
        {"index segment outside the record",
         [](Definition& d) {
             IndexEntry e;
             e.keyId = kIndexIdBase;
             // 4 bytes from offset 6 would end at 10, beyond the record's 8 bytes.
             e.segments[0] = {4, 6, ftLong, 0};
             d.indexes.push_back(e);
         }},
        {"index id not by position",
         [](Definition& d) {
             IndexEntry e;
             // The first index must have the id kIndexIdBase itself. Its segment, 4 bytes from
             // offset 0, is sound, so only the id is at fault.
             e.keyId = kIndexIdBase + 1;
             e.segments[0] = {4, 0, ftLong, 0};
             d.indexes.push_back(e);
         }},
    };
    for (const auto& c : cases) {
        // A fresh copy for each case, so that faults don't add up.
        Definition def = *good;
        c.spoil(def);
        std::vector<std::uint8_t> out;
        std::string error;
        EXPECT_FALSE(WriteDefinition(def, out, &error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
        // The same fault in stored bytes: write it unchecked by patching a
        // sound definition's bytes is not possible for every case, so the
        // reader's check is the same Validate.
        EXPECT_FALSE(Validate(def).empty()) << c.what;
    }
    // Patched bytes: field 1's offset moved outside the 8-byte record.
    auto bytes = expectedMonat();
    // The second entry begins at 12 + 109 = 121 and holds its offset at byte 14. With 6 there, the
    // 4-byte field would end at 10. The high byte is 0 already.
    bytes[121 + 14] = 6;
    EXPECT_FALSE(ReadDefinition(bytes));
}

TEST(Dictionary, TextsMustFitTheirFieldsAndTheCodePage)
{
    auto def = *ReadDefinition(expectedMonat());
    std::vector<std::uint8_t> out;
    // The name area has 50 bytes including the closing zero, so 49 characters are the most that
    // fit.
    def.fields[0].name = std::string(50, 'x');
    EXPECT_FALSE(WriteDefinition(def, out));
    def.fields[0].name = std::string(49, 'x');
    EXPECT_TRUE(WriteDefinition(def, out));
    // The literal is split because a \x escape takes in all hex digits that follow: the "e" would
    // otherwise become part of \x9F. The euro sign is a good test as Windows-1252 has it, though
    // outside Latin-1.
    def.fields[0].caption = "Gr\xC3\xB6\xC3\x9F"
                            "e \xE2\x82\xAC";  // Größe €
    ASSERT_TRUE(WriteDefinition(def, out));
    auto back = ReadDefinition(out);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->fields[0].caption, def.fields[0].caption);
    def.fields[0].caption = "\xE2\x88\x9A";  // √ has no place in Windows-1252
    EXPECT_FALSE(WriteDefinition(def, out));
}

TEST(Dictionary, TableListRoundTripAndRefusals)
{
    Diagnostics d;
    // The numbers in a table list are only compared with the dictionary and not stored. The third
    // table has no number and no definition here, and is accepted all the same.
    auto all = compileDictionary(R"(
tablelist KTRWIN {
    table sTln 64
    table *sFKonst 65
    table $tKasTrans
}
dictionary part=1 {
    table sTln 64 {
        field TlnNr long key=0 keyflags=2
    }
    table *sFKonst 65 attr=1 {
        field FKonstID long key=0 keyflags=2
    }
}
)",
                                 d);
    ASSERT_TRUE(d.ok()) << d.messages().front();
    const auto* r = findRes(all, ResId(1003), ResId("KTRWIN"));
    ASSERT_NE(r, nullptr);
    // Two words, the version 2 and the count 3, then the names, each with a closing zero and in
    // the spelling of the source.
    const std::vector<std::uint8_t> expected = {2,   0,   3, 0,   's', 'T', 'l', 'n', 0,   '*', 's', 'F', 'K', 'o', 'n',
                                                's', 't', 0, '$', 't', 'K', 'a', 's', 'T', 'r', 'a', 'n', 's', 0};
    EXPECT_EQ(r->data, expected);
    auto list = ReadTableList(r->data);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->names, (std::vector<std::string>{"sTln", "*sFKonst", "$tKasTrans"}));

    for (std::size_t n = 0; n < expected.size(); ++n)
        EXPECT_FALSE(ReadTableList(std::span(expected.data(), n))) << "length " << n;
    auto longer = expected;
    // A byte after the last counted name must be refused, just as a missing one is.
    longer.push_back('x');
    EXPECT_FALSE(ReadTableList(longer));
    auto version = expected;
    version[0] = 3;
    EXPECT_FALSE(ReadTableList(version));

    Diagnostics bad;
    // Two separate faults: the number 66 contradicts the dictionary's 65, and the second line
    // names the same table again, since case doesn't count in table names. Both must be reported
    // in one run.
    compileDictionary("tablelist X {\n table *sFKonst 66\n table *SFKONST\n}\ndictionary {\n table *sFKonst 65 {\n"
                      "  field FKonstID long\n }\n}\n",
                      bad);
    ASSERT_EQ(bad.count(), 2u);
    EXPECT_NE(bad.messages()[0].find("not 66"), std::string::npos) << bad.messages()[0];
    EXPECT_NE(bad.messages()[1].find("twice"), std::string::npos) << bad.messages()[1];
}

TEST(Dictionary, LayoutNumbersAndPlacesFields)
{
    // Numbers aligned to two bytes; a text takes one field number, a vector
    // one per element, and the numbering runs on into the next table.
    auto def = compileOne(R"(
dictionary part=1 {
    table *bSalden 91 {
        field SaldenKonto text[9] key=0 keyflags=2
        field SaldenJahr long
        field SaldenVortrag currency[13]
        field SaldenSoll currency[13]
        field SaldenVektor long[110]
        field SaldenLetzte long
        field SaldenName text[51]
        field SaldenZahl long
        index SaldenMainIndex key=1 caption="Konto/Jahr" SaldenKonto:2 SaldenJahr:4
        index SaldenJahrIndex key=2 keyflags=1 SaldenJahr SaldenKonto:64
    }
}
)",
                          "*BSALDEN");
    ASSERT_EQ(def.fields.size(), 8u);
    // 91 * 128 = 0x2D80.
    EXPECT_EQ(def.fields[0].id, 0x2D80);
    EXPECT_EQ(def.fields[1].id, 0x2D81);
    EXPECT_EQ(def.fields[1].offset, 10);  // 9-byte text at 0, then aligned
    // Offsets run on from here: 10 + 4 = 14 for the first vector, then 14 + 104 = 118 and 118 +
    // 104 = 222 for the next two.
    EXPECT_EQ(def.fields[2].id, 0x2D82);
    EXPECT_EQ(def.fields[2].count, 13);
    EXPECT_EQ(def.fields[2].size, 104);
    // The 13 elements before it use up 13 numbers: 0x2D82 + 13 = 0x2D8F.
    EXPECT_EQ(def.fields[3].id, 0x2D8F);
    EXPECT_EQ(def.fields[4].id, 0x2D9C);         // field number 28
    EXPECT_EQ(def.fields[5].id, 92 * 128 + 10);  // 28 + 110 = 138: table 92
    // 662 + 4 = 666, the sum of everything before the name.
    EXPECT_EQ(def.fields[6].offset, 10 + 4 + 208 + 440 + 4);
    EXPECT_EQ(def.fields[7].offset, 666 + 52);  // 51-byte text, number at the next even byte
    // 718 + 4 = 722, even already, so nothing is added.
    EXPECT_EQ(def.recordLength, 722);
    EXPECT_EQ(def.fields[0].keyNumber, 0);
    // A field without key= gets kNoKey, not 0, because 0 is a valid key number.
    EXPECT_EQ(def.fields[1].keyNumber, kNoKey);
    ASSERT_EQ(def.indexes.size(), 2u);
    // Key flags of an index line go into each segment, beside its own.
    EXPECT_EQ(def.indexes[1].segments[0].flags, 1);
    // 64 from the segment itself together with 1 from keyflags= of the line.
    EXPECT_EQ(def.indexes[1].segments[1].flags, 65);
    EXPECT_EQ(def.indexes[0].keyId, 0x8400);
    EXPECT_EQ(def.indexes[0].keyNumber, 1);
    // A segment holds the offset of its field in the record: SaldenJahr lies at 10.
    EXPECT_EQ(def.indexes[0].segments[1].offset, 10);
    EXPECT_EQ(def.indexes[0].segments[1].flags, 4);
    EXPECT_EQ(def.indexes[0].segmentCount(), 2u);
    EXPECT_EQ(def.fields[0].group, 0x0161);  // part 1, letter b

    // Only characters: no rounding of the record length.
    auto chars = compileOne("dictionary {\n record 5017 200 {\n  field a text[51]\n }\n}\n", "5017");
    EXPECT_EQ(chars.recordLength, 51);
    // With numbers: rounded to even, as the protocol table's 47 bytes give 48.
    auto prot = compileOne(R"(
dictionary part=9 {
    record $DbProt 157 {
        field DbpPrinted yesno
        field DbpDate date
        field DbpTime time
        field DbpRecId text[9]
        field DbpAction text[7]
        field DbpFields memo
        field DbpNummer ulong key=0 keyflags=2
        field DbpTln text[11]
        index DbpDateTime key=1 caption="Datum/Zeit" DbpDate DbpTime
    }
}
)",
                           "$DBPROT");
    // From offset 28 on, the memo and the ulong take 8 bytes and the last text 11, which makes 47,
    // rounded to 48.
    EXPECT_EQ(prot.recordLength, 48);
    EXPECT_EQ(prot.fields[5].offset, 28);
}

TEST(Dictionary, ChoiceListsRunningNumbersAndGroups)
{
    auto def = compileOne(R"(
dictionary part=1 {
    record TDLGX 103 {
        field a choice mask="$0$[linear;degressiv;Leistung;(Historie);GwG]"
        field b options mask="$1$[x;y]" seq=10
        field c long list=7 lastchange favourite flags=8 edit=3
    }
}
)",
                          "TDLGX");
    // The count comes from the entries between the brackets of the mask, separated by semicolons:
    // five here, with "(Historie)" counted like the others.
    EXPECT_EQ(def.fields[0].listCount, 5);
    EXPECT_EQ(def.fields[1].listCount, 2);
    // This field has no mask, so list= gives the count.
    EXPECT_EQ(def.fields[2].listCount, 7);
    // Running numbers begin at 0; seq=10 sets the second field's, and the third goes on with 11.
    EXPECT_EQ(def.fields[0].runningNumber, 0);
    EXPECT_EQ(def.fields[1].runningNumber, 10);
    EXPECT_EQ(def.fields[2].runningNumber, 11);
    EXPECT_EQ(def.fields[2].lastChange, 1);
    EXPECT_EQ(def.fields[2].favourite, 1);
    EXPECT_EQ(def.fields[2].flags, 8);
    EXPECT_EQ(def.fields[2].editHint, 3);
    // Part 0 in the high byte. The leading sign is skipped and the letter taken in lower case: 'w'
    // is 0x77, less one 0x76.
    EXPECT_EQ(DictionaryGroup(0, "$Waehrung"), 0x0076);
}

TEST(Dictionary, CompositeRecordsTakeTheTablesFieldsAndLength)
{
    const char* source = R"(
dictionary part=5 {
    table *sFKonst 65 attr=1 {
        field FKonstID long key=0 keyflags=2
        field FKonstName1 text[42] caption="Name"
        field FKonstOrt text[36]
        field FKonstZahl long
    }
    table *sPos 70 {
        field PosNr long key=0 keyflags=2
        field PosText text[10]
    }
    composite 6000 {
        section *sFKonst {
            field FKonstName1 caption="Firma"
            field FKonstOrt
        }
    }
    composite 6001 {
        section *sFKonst all
        section *sPos {
            field PosText
        }
        section PosZusatz 152 {
            field PosExtra currency
            field PosMehr text[3]
        }
    }
}
)";
    auto one = compileOne(source, "6000");
    EXPECT_EQ(one.kind, kKindComposite);
    // 4 + 42 + 36 + 4 = 86: the whole row counts, although the section takes only two of its
    // fields.
    EXPECT_EQ(one.recordLength, 86);  // the length of *sFKonst
    ASSERT_EQ(one.sections.size(), 1u);
    EXPECT_EQ(one.sections[0].table, "*sFKonst");
    ASSERT_EQ(one.fields.size(), 2u);
    // The id and the offset are those the field has in its table: FKonstName1 is its second field,
    // at offset 4. A caption given in the section replaces the table's, but leaves both alone.
    EXPECT_EQ(one.fields[0].id, 65 * 128 + 1);
    EXPECT_EQ(one.fields[0].offset, 4);
    EXPECT_EQ(one.fields[0].caption, "Firma");
    EXPECT_EQ(one.fields[1].offset, 46);

    auto many = compileOne(source, "6001");
    ASSERT_EQ(many.sections.size(), 3u);
    // "all" brings in the four fields of *sFKonst, so the next section starts at 4; that one lists
    // a single field, so the third starts at 5.
    EXPECT_EQ(many.sections[1].firstField, 4);
    EXPECT_EQ(many.sections[2].firstField, 5);
    EXPECT_EQ(many.sections[2].fieldCount, 2);
    // The key number is taken over with the field: FKonstZahl, the last field of *sFKonst, has
    // none, while FKonstID below keeps 0.
    EXPECT_EQ(many.fields[3].keyNumber, kNoKey);
    EXPECT_EQ(many.fields[0].keyNumber, 0);
    EXPECT_EQ(many.fields[4].offset, 86 + 4);   // *sPos row after *sFKonst's
    EXPECT_EQ(many.fields[5].offset, 86 + 14);  // own fields after both rows
    EXPECT_EQ(many.fields[5].id, 152 * 128);
    EXPECT_EQ(many.fields[6].id, 152 * 128 + 1);
    // The two rows end at 100, the currency field at 108 and the text of 3 at 111.
    EXPECT_EQ(many.recordLength, 86 + 14 + 8 + 4);  // 111 rounded to even

    Diagnostics d;
    compileDictionary("dictionary {\n composite 6002 {\n  section *sNix {\n   field A\n  }\n }\n}\n", d);
    EXPECT_FALSE(d.ok());
}

// A table taken whole with fields added under its own number, numbered on
// from first=; a number the table holds already is refused.
TEST(Dictionary, CompositeAddsFieldsToATableUnderItsNumber)
{
    // Used as a format string: %d is the only percent sign in it and takes the number for first=.
    const char* source = R"(
dictionary part=5 {
    table *sPos 70 {
        field PosNr long key=0 keyflags=2
        field PosText text[10]
    }
    composite $PosWork {
        section *sPos all
        section PosWork 70 first=%d {
            field PosAlt currency
        }
    }
}
)";
    char text[512];
    // The table holds the field numbers 0 and 1, so 2 is the first one free.
    std::snprintf(text, sizeof text, source, 2);
    auto work = compileOne(text, "$POSWORK");
    ASSERT_EQ(work.fields.size(), 3u);
    EXPECT_EQ(work.fields[1].id, 70 * 128 + 1);
    EXPECT_EQ(work.fields[2].id, 70 * 128 + 2);
    // The added field starts after the table's whole row of 14 bytes.
    EXPECT_EQ(work.fields[2].offset, 4 + 10);

    Diagnostics taken;
    // Number 1 belongs to PosText already; the message must name the new field, not the table's.
    std::snprintf(text, sizeof text, source, 1);
    compileDictionary(text, taken);
    ASSERT_FALSE(taken.ok());
    EXPECT_NE(taken.messages().front().find("PosAlt"), std::string::npos);
}

TEST(Dictionary, CompositeTablesFromAnotherLibrarysFile)
{
    const char* tmp = std::getenv("KONTORA_TEST_TMP");
    std::string dir = tmp ? tmp : "/tmp";
    // Succeeds as well if the directory is left from an earlier run.
    std::filesystem::create_directories(dir + "/dictlib");
    {
        // The inner scope closes the stream, so the file is completely written before the compiler
        // opens it.
        std::ofstream out(dir + "/dictlib/shared.qrc");
        out << "dictionary part=1 {\n table *sFKonst 65 {\n  field FKonstID long key=0 keyflags=2\n"
               "  field FKonstName1 text[42]\n }\n}\n";
    }
    Diagnostics d;
    auto all = compileDictionary(R"(
dictionary part=9 {
    composite 6000 {
        section *sFKonst from="dictlib/shared.qrc" {
            field FKonstName1
        }
    }
}
)",
                                 d, dir + "/module.qrc");
    ASSERT_TRUE(d.ok()) << d.messages().front();
    const auto* r = findRes(all, ResId(1004), ResId(6000));
    ASSERT_NE(r, nullptr);
    auto def = ReadDefinition(r->data);
    ASSERT_TRUE(def);
    // 4 + 42 = 46. Both the length and the table number 65 come from the other file; the source
    // compiled here gives neither.
    EXPECT_EQ(def->recordLength, 46);
    EXPECT_EQ(def->fields[0].id, 65 * 128 + 1);
}

TEST(Dictionary, TableListsIncludeAnotherFilesList)
{
    const char* tmp = std::getenv("KONTORA_TEST_TMP");
    std::string dir = std::string(tmp ? tmp : "/tmp") + "/dictlist";
    std::filesystem::create_directories(dir + "/system");
    // The stream is a temporary and is closed at the end of this statement, before the list is
    // compiled.
    std::ofstream(dir + "/system/tables.rsc") << "tablelist KTRWIN {\n table sTln 64\n table *sFKonst\n}\n";
    Diagnostics d;
    auto all = compileDictionary("tablelist ZAVI {\n include KTRWIN from=\"system/tables.rsc\"\n table *AbgrBetr\n}\n",
                                 d, dir + "/zavi.rsc");
    ASSERT_TRUE(d.ok()) << d.messages().front();
    auto list = ReadTableList(findRes(all, ResId(1003), ResId("ZAVI"))->data);
    ASSERT_TRUE(list);
    // The included names stand where the include line stood, ahead of the file's own table.
    EXPECT_EQ(list->names, (std::vector<std::string>{"sTln", "*sFKonst", "*AbgrBetr"}));

    Diagnostics bad;
    // *SFKONST repeats a name that came in through the include, in another case; OTHER is a list
    // the included file doesn't have. The first fault must not keep the second from being
    // reported.
    compileDictionary("tablelist ZAVI {\n include KTRWIN from=\"system/tables.rsc\"\n table *SFKONST\n"
                      " include OTHER from=\"system/tables.rsc\"\n}\n",
                      bad, dir + "/zavi.rsc");
    ASSERT_EQ(bad.count(), 2u);
    EXPECT_NE(bad.messages()[0].find("twice"), std::string::npos);
    EXPECT_NE(bad.messages()[1].find("no table list OTHER"), std::string::npos);
}

TEST(Dictionary, SourceFaultsAreReportedWithTheirLine)
{
    struct Case {
        const char* body;
        const char* says;
    };
    const Case cases[] = {
        {"  field a text\n", "needs its size"},
        {"  field a lang\n", "unknown field type"},
        {"  field a long key=0\n", "keyflags"},
        {"  field a long key=0 keyflags=2\n  field b long key=2 keyflags=2\n", "not numbered"},
        {"  field a long key=0 keyflags=2\n  index i key=0 a\n", "same number"},
        {"  field a long\n  index i key=0 b\n", "names no field"},
        {"  field a long\n  field b long offset=2\n", "overlaps"},
        {"  field a long[200]\n", "index ids"},
    };
    for (const auto& c : cases) {
        Diagnostics d;
        // The last case is recognised by its pointer and gets its own table number. 263 * 128 =
        // 0x8380, so a field with 200 elements runs past 0x8400, where the index ids begin. With
        // table 64 the same field would stay far below.
        std::string table = c.body == cases[7].body ? "263" : "64";
        compileDictionary("dictionary {\n table sT " + table + " {\n" + c.body + " }\n}\n", d);
        ASSERT_FALSE(d.ok()) << c.body;
        EXPECT_NE(d.messages().front().find(c.says), std::string::npos) << d.messages().front();
        EXPECT_NE(d.messages().front().find("t.qrc:"), std::string::npos) << d.messages().front();
    }
}
