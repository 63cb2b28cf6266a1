/*
 * Tests how records are created from compiled dictionary definitions and how their values are set,
 * read, compared, copied and released. The fixture compiles two dictionary sources once into two
 * library instances; each test then gets its own main window, whose host names the first instance
 * as the application. Fields are addressed by id: the table's number times 128 plus the field's
 * place, where a vector takes one id per element. TlnStartModule is thus 64 * 128 + 53 = 8245. The
 * ids in the tests depend on the table numbers and field order in the sources, so a field inserted
 * there moves the ids after it.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "res/dictionary.h"
#include "utils/currency.h"
#include "win/host.h"
#include "win/module.h"
#include "win/window.h"
#include "wux/record.h"
#include "wux/wux.h"

using namespace qvx;

namespace {

// Compiles dictionary sources into the resources of a library instance.
HINSTANCE library(const char* name, std::string_view source)
{
    HINSTANCE inst = ModuleRegister(name);
    Diagnostics d;
    SourceSet set;
    set.blocks = ParseResourceSource(source, name, d);
    auto defs = dict::CompileDictionaries(set, d);
    // The function returns a value, so gtest's ASSERT macros, which return without one, can't be
    // used here; a failure is noted and the run goes on. The first message is read only when
    // compiling failed.
    EXPECT_TRUE(d.ok()) << (d.ok() ? "" : d.messages().front());
    for (auto& r : defs)
        ModuleAddResource(inst, r.type, r.name, std::move(r.data));
    return inst;
}

// An application definition and a module library with its own dictionary.
constexpr std::string_view kApp = R"(
dictionary part=1 {
    table sTln 64 {
        field TlnNr long key=0 keyflags=2 caption="Nummer"
        field TlnName text[41] key=1 keyflags=2 caption="Name"
        field TlnPassword text[20]
        field TlnRights long[50]
        field TlnStartModule long
    }
    table *sFKonst 65 attr=1 {
        field FKonstID long key=0 keyflags=2
        field FKonstName1 text[42]
        field FKonstNotiz memo
        field FKonstAnfBuchJahr date
        field FKonstOrt text[36]
        field FKonstAender date lastchange
    }
    table *bSalden 91 {
        field SaldenKonto text[9]
        field SaldenJahr long
        field SaldenVortrag currency[13]
        field SaldenSoll currency[13]
        field SaldenHasBuchung yesno
        index SaldenMainIndex key=0 SaldenKonto SaldenJahr:4
    }
    record TDLGMONAT 103 {
        field tDlgMonatVon long seq=46 mask="$L[6]$F%$SS$SI" caption="von Periode"
        field tDlgMonatBis long mask="$L[6]$F%$SS$SI" caption="bis Periode"
    }
    record $Waehrung 164 {
        field WhrgNr long
    }
}
)";

// $Waehrung has five fields here and one in kApp, so a test can tell from the count which library
// served. Record 5000 has one field of each of 18 types, with the ids 19456 to 19473 in this
// order; the tests write them as base + 0 to base + 17. The composite lists three fields of the
// application's table and adds one of its own.
constexpr std::string_view kModule = R"(
dictionary part=9 {
    record $Waehrung 164 {
        field WhrgNr long key=0 keyflags=2
        field WhrgCode text[4]
        field WhrgName text[41]
        field WhrgKurs double
        field WhrgFloating yesno
    }
    record 5000 152 {
        field tChar char
        field tByte byte
        field tShort short
        field tLong long
        field tSerial serial
        field tULong ulong
        field tDouble double
        field tYesNo yesno
        field tMoney currency
        field tText text[6]
        field tDate date
        field tTime time
        field tOptions options mask="$1$[a;b]"
        field tChoice choice mask="$0$[a;b]"
        field tMemo memo
        field tCode searchcode
        field tPeriod period
        field tWeek week
    }
    composite 6000 {
        section *sFKonst from="app.qrc" {
            field FKonstName1
            field FKonstNotiz
            field FKonstOrt
        }
        section Zusatz 153 {
            field zExtra long
        }
    }
}
)";

// Compiles once for the suite and gives each test a fresh window and host. The library instances
// and their resources are shared, so a test that changed them would affect later ones. Records
// held in a RecordPtr are destroyed when the test body ends, which is before TearDown destroys the
// window.
class Records : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        app_ = library("TestApp", kApp);
        // The composite's table section reads the application's file.
        const char* tmp = std::getenv("KONTORA_TEST_TMP");
        dir_ = std::string(tmp ? tmp : "/tmp") + "/wuxrec";
        std::filesystem::create_directories(dir_);
        // The unnamed stream is closed at the end of this statement, so the file is complete
        // before the module source is parsed below.
        std::ofstream(dir_ + "/app.qrc") << kApp;
        HINSTANCE inst = ModuleRegister("TestMod");
        Diagnostics d;
        SourceSet set;
        // The path names the folder in which from="app.qrc" is looked up; mod.qrc itself isn't
        // written, since its text is passed directly.
        set.blocks = ParseResourceSource(kModule, dir_ + "/mod.qrc", d);
        for (auto& r : dict::CompileDictionaries(set, d))
            ModuleAddResource(inst, r.type, r.name, std::move(r.data));
        ASSERT_TRUE(d.ok()) << d.messages().front();
        mod_ = inst;
    }

    void SetUp() override
    {
        main_ = CreateWindowHandle(nullptr);
        host_.app_instance = app_;
        SetWindowHost(main_, &host_);
    }
    void TearDown() override { DestroyWindow(main_); }

    static inline HINSTANCE app_ = nullptr;
    static inline HINSTANCE mod_ = nullptr;
    static inline std::string dir_;
    HeadlessHost host_;
    HWND main_ = nullptr;
};

// Owns one record and destroys it at the end of the scope. A test that destroys the record earlier
// sets r to null, or the destructor would destroy it a second time. The conversion lets it stand
// where a function takes a tagWUXRECORD*.
struct RecordPtr {
    tagWUXRECORD* r;
    ~RecordPtr() { DestroyRecord(r); }
    tagWUXRECORD* operator->() const { return r; }
    operator tagWUXRECORD*() const { return r; }
};

}  // namespace

TEST_F(Records, NamesAreLookedUpInTheDictionaryTheirMarkNames)
{
    // '*' and unmarked names: the application definition of the main window.
    RecordPtr fk{CreateRecord(main_, mod_, "*sFKonst")};
    ASSERT_NE(fk.r, nullptr);
    EXPECT_EQ(RecordGetDef(fk)->library(), app_);
    EXPECT_EQ(RecordGetDef(fk)->tableName(), "sFKonst");
    EXPECT_EQ(RecordGetDef(fk)->mark(), '*');
    EXPECT_EQ(RecordGetDef(fk)->definition().attributes, 1);
    RecordPtr monat{CreateRecord(main_, mod_, "TDLGMONAT")};
    ASSERT_NE(monat.r, nullptr);
    // 0x3381 is 103 * 128 + 1, the second field; seq=46 on the first one doesn't move it.
    EXPECT_STREQ(GetFieldTitle(monat, 0x3381), "bis Periode");

    // '$' names and numbers: only the library passed, with its numbering.
    RecordPtr whrg{CreateRecord(main_, mod_, "$Waehrung")};
    ASSERT_NE(whrg.r, nullptr);
    EXPECT_EQ(RecordGetDef(whrg)->fields().size(), 5u);
    EXPECT_EQ(RecordGetDef(whrg)->library(), mod_);
    RecordPtr appWhrg{CreateRecord(main_, app_, "$Waehrung")};
    EXPECT_EQ(RecordGetDef(appWhrg)->fields().size(), 1u);
    HINSTANCE other = ModuleRegister("TestOther");
    // There is no fallback to the application, although it has a $Waehrung of its own.
    EXPECT_EQ(CreateRecord(main_, other, "$Waehrung"), nullptr);
    RecordPtr byNumber{CreateRecord(main_, mod_, 5000)};
    ASSERT_NE(byNumber.r, nullptr);
    RecordPtr byText{CreateRecord(main_, mod_, "#5000")};
    EXPECT_NE(byText.r, nullptr);
    // A small number in place of the name pointer counts as a record number; it must not be read
    // as an address.
    RecordPtr byPointerValue{CreateRecord(main_, mod_, reinterpret_cast<const char*>(5000))};
    EXPECT_NE(byPointerValue.r, nullptr);
    EXPECT_EQ(CreateRecord(main_, app_, 5000), nullptr);

    // Unknown names fail.
    EXPECT_EQ(CreateRecord(main_, mod_, "*sNirgends"), nullptr);
    EXPECT_EQ(CreateRecord(main_, mod_, ""), nullptr);
    EXPECT_EQ(CreateRecord(main_, mod_, static_cast<const char*>(nullptr)), nullptr);

    // Without a host the library passed serves.
    HWND bare = CreateWindowHandle(nullptr);
    RecordPtr plain{CreateRecord(bare, app_, "sTln")};
    EXPECT_NE(plain.r, nullptr);
    EXPECT_EQ(CreateRecord(bare, mod_, "sTln"), nullptr);
    DestroyWindow(bare);
}

TEST_F(Records, FieldIdsAndVectorElements)
{
    RecordPtr tln{CreateRecord(main_, mod_, "sTln")};
    ASSERT_NE(tln.r, nullptr);
    EXPECT_EQ(FindField(tln, 8192)->name, "TlnNr");
    // TlnRights has 50 elements and takes the ids 8195 to 8244, which puts TlnStartModule at 8245
    // and leaves 8246 free.
    EXPECT_EQ(FindField(tln, 8195)->name, "TlnRights");
    EXPECT_EQ(FindField(tln, 8244)->name, "TlnRights");  // element 49
    EXPECT_EQ(FindField(tln, 8245)->name, "TlnStartModule");
    EXPECT_EQ(FindField(tln, 8246), nullptr);
    EXPECT_EQ(GetFieldType(tln, 8193), dict::ftText);
    EXPECT_EQ(GetFieldType(tln, 9999), 0);

    RecordPtr salden{CreateRecord(main_, mod_, "*bSalden")};
    // 0x2D80 is 91 * 128. SaldenVortrag is the third field and has 13 elements, so it spans 0x2D82
    // to 0x2D8E and SaldenSoll starts at 0x2D8F.
    EXPECT_EQ(FindField(salden, 0x2D82)->name, "SaldenVortrag");
    EXPECT_EQ(FindField(salden, 0x2D8F)->name, "SaldenSoll");
    EXPECT_EQ(FindField(salden, 0x2D8E)->name, "SaldenVortrag");

    tagCY v{1234500};
    ASSERT_TRUE(SetVectorFieldValue(salden, 0x2D82, 12, &v));
    tagCY back{};
    EXPECT_TRUE(GetFieldValue(salden, 0x2D82 + 12, &back));  // element 12 by its own id
    EXPECT_EQ(back.int64, 1234500);
    EXPECT_TRUE(GetVectorFieldValue(salden, 0x2D82, 12, &back));
    EXPECT_EQ(back.int64, 1234500);
    // Valid indexes are 0 to 12. Index 13 would be the first element of SaldenSoll and must not be
    // reached through SaldenVortrag.
    EXPECT_FALSE(GetVectorFieldValue(salden, 0x2D82, 13, &back));
    EXPECT_FALSE(GetVectorFieldValue(salden, 0x2D82, -1, &back));
    EXPECT_FALSE(SetVectorFieldValue(salden, 0x2D83, 1, &v));  // not the vector's own id
    EXPECT_FALSE(GetVectorFieldValue(salden, 0x2D80, 0, &back));  // text

    // The vector's own id moves all elements.
    tagCY all[13] = {};
    all[0].int64 = 7;
    all[12].int64 = 9;
    // Reads 13 amounts from the buffer, so the buffer must hold a whole vector; elements 1 to 11
    // are written as 0.
    ASSERT_TRUE(SetFieldValue(salden, 0x2D8F, all));
    tagCY out[13] = {};
    ASSERT_TRUE(GetFieldValue(salden, 0x2D8F, out));
    EXPECT_EQ(out[0].int64, 7);
    EXPECT_EQ(out[12].int64, 9);
    EXPECT_FALSE(FieldValueIsNull(salden, 0x2D8F));
    EXPECT_TRUE(FieldValueIsNull(salden, 0x2D8F + 5));

    // An element set by its own id changes that element only, and marks the
    // vector changed.
    RecordMarkLoaded(salden);
    tagCY five{5};
    ASSERT_TRUE(SetFieldValue(salden, 0x2D8F + 1, &five));
    ASSERT_TRUE(GetFieldValue(salden, 0x2D8F, out));
    EXPECT_EQ(out[0].int64, 7);
    EXPECT_EQ(out[1].int64, 5);
    EXPECT_EQ(out[2].int64, 0);
    EXPECT_EQ(out[12].int64, 9);
    EXPECT_TRUE(FieldIsChanged(salden, 0x2D8F));

    // Keys: the field keys and the index entry, in key-number order.
    const auto& keys = RecordGetDef(tln)->keys();
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys[1].id, 8193);
    const auto* main = RecordGetDef(salden)->key(0x8400);
    ASSERT_NE(main, nullptr);
    ASSERT_EQ(main->segments.size(), 2u);
    // Segments name their field by its place in the definition: SaldenJahr is field 1. The flags
    // are the number after the colon in the source.
    EXPECT_EQ(main->segments[1].field, 1);
    EXPECT_EQ(main->segments[1].flags, 4);
}

// Fields of tables far apart in one definition (ids over more than 4,096),
// and a vector whose elements reach into the ids of the next tables, are
// found as those of one table are: by id, by element id, none between.
TEST_F(Records, FieldsOfDistantTablesAreFoundByIdAndElement)
{
    // With table 3 the ids run from 256 to 683, a span below 4,096; with table 200 they run from
    // 256 to 25899. Both layouts have to pass the same checks.
    for (std::uint16_t secondTable : {std::uint16_t{3}, std::uint16_t{200}}) {
        dict::Definition def;
        auto field = [](const char* name, std::uint16_t type, std::uint16_t count) {
            dict::FieldDef f;
            f.name = name;
            f.type = type;
            f.count = count;
            // For a text the count is its length in bytes; for other types it is the number of
            // elements, so 300 longs take 1,200 bytes.
            f.size = static_cast<std::uint16_t>(type == dict::ftText ? count : dict::ElementSize(type) * count);
            return f;
        };
        std::vector<dict::FieldDef> first = {field("Nr", dict::ftLong, 1), field("Name", dict::ftText, 20)};
        std::vector<dict::FieldDef> second = {field("Werte", dict::ftLong, 300)};
        std::uint32_t end = dict::LayoutFields(first, 2, 0, 0);
        // Starts at the end of the first table's fields, so the two share one row without
        // overlapping.
        end = dict::LayoutFields(second, secondTable, 0, end);
        def.fields = first;
        def.fields.insert(def.fields.end(), second.begin(), second.end());
        def.recordLength = static_cast<std::uint16_t>(dict::RecordLengthFor(def.fields, end));
        std::vector<std::uint8_t> bytes;
        std::string error;
        ASSERT_TRUE(dict::WriteDefinition(def, bytes, &error)) << error;
        RecordPtr r{CreateRecordIndirect(main_, "Fern", bytes.data(), bytes.size())};
        ASSERT_NE(r.r, nullptr) << secondTable;
        const std::uint16_t nr = def.fields[0].id, werte = def.fields[2].id;
        LONG v = 17;
        // With table 3 this id is 683, which lies in the id range of table 5 (640 to 767). The
        // lookup has to go by the vector's extent, not by the id divided by 128.
        ASSERT_TRUE(SetFieldValue(r, werte + 299, &v)) << secondTable;  // the last element by its own id
        LONG back = 0;
        EXPECT_TRUE(GetVectorFieldValue(r, werte, 299, &back));
        EXPECT_EQ(back, 17);
        EXPECT_EQ(FindField(r, nr)->name, "Nr");
        EXPECT_EQ(FindField(r, werte + 200)->name, "Werte");
        // The ids directly around both groups: for table 3 these are 255, 258, 383 and 684. They
        // are computed as int, hence the cast.
        for (int missing : {nr - 1, nr + 2, werte - 1, werte + 300})
            EXPECT_EQ(FindField(r, static_cast<WORD>(missing)), nullptr) << secondTable << " " << missing;
    }
}

TEST_F(Records, ValuesRoundTripByType)
{
    RecordPtr r{CreateRecord(main_, mod_, 5000)};
    ASSERT_NE(r.r, nullptr);
    const WORD base = 152 * 128;
    char ch = 'x';
    // 200 doesn't fit a signed char, -70000 doesn't fit 16 bits and 4000000000 doesn't fit a
    // signed long of 32 bits, so a wrong width or sign in the field access would show.
    BYTE by = 200;
    short sh = -1234;
    LONG lo = -70000;
    DWORD ul = 4000000000u;
    double db = 2.5;
    tagCY cy{-12345678};
    tagKDATE date{29, 2, 2024};
    tagKTIME time{23, 59, 58, 0};
    tagTREEVAL code{};
    code.level[9] = 3;
    code.level[8] = 17;
    DWORD period = MakePeriode(13, 2023);
    struct Case {
        WORD id;
        const void* value;
        std::size_t size;
    };
    // base + 9 and base + 14 are left out: texts can be cut and memos go by pointer, so they are
    // checked separately below.
    const Case cases[] = {
        {WORD(base + 0), &ch, 1},      {WORD(base + 1), &by, 1},      {WORD(base + 2), &sh, 2},
        {WORD(base + 3), &lo, 4},      {WORD(base + 4), &lo, 4},      {WORD(base + 5), &ul, 4},
        {WORD(base + 6), &db, 8},      {WORD(base + 7), &lo, 4},      {WORD(base + 8), &cy, 8},
        {WORD(base + 10), &date, 4},   {WORD(base + 11), &time, 4},   {WORD(base + 12), &ul, 4},
        {WORD(base + 13), &lo, 4},     {WORD(base + 15), &code, 20},  {WORD(base + 16), &period, 4},
        {WORD(base + 17), &period, 4},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(SetFieldValue(r, c.id, c.value)) << c.id;
        std::uint8_t out[32] = {};
        ASSERT_TRUE(GetFieldValue(r, c.id, out)) << c.id;
        EXPECT_EQ(std::memcmp(out, c.value, c.size), 0) << c.id;
        EXPECT_EQ(CompareFieldValue(r, c.id, c.value), 0) << c.id;
        EXPECT_FALSE(FieldValueIsNull(r, c.id)) << c.id;
    }
    // Text: the field's size with its zero; longer texts are cut on a
    // character boundary.
    ASSERT_TRUE(SetFieldValue(r, base + 9, "Köln"));
    char text[6];
    GetFieldValue(r, base + 9, text);
    EXPECT_STREQ(text, "Köln");
    EXPECT_EQ(CompareFieldValue(r, base + 9, "Köln"), 0);
    // The value compared isn't cut to the field's size first: cut to 5 bytes it would be "Köln"
    // and equal. The sign is that of field against value.
    EXPECT_EQ(CompareFieldValue(r, base + 9, "Köln!"), -1);
    EXPECT_EQ(CompareFieldValue(r, base + 9, "Ka"), 1);
    SetFieldValue(r, base + 9, "Mülheim");
    GetFieldValue(r, base + 9, text);
    EXPECT_STREQ(text, "Mülh");
    SetFieldValue(r, base + 9, "abcdö");  // ö would end at byte 6
    GetFieldValue(r, base + 9, text);
    EXPECT_STREQ(text, "abcd");

    // Memo: a text pointer in both directions.
    const char* memo = "Notiz mit Zeilen\nund Umlauten äöü";
    // The value is the address of the pointer, not the text itself; the same holds for reading and
    // comparing.
    ASSERT_TRUE(SetFieldValue(r, base + 14, &memo));
    const char* memoOut = nullptr;
    ASSERT_TRUE(GetFieldValue(r, base + 14, &memoOut));
    EXPECT_STREQ(memoOut, memo);
    EXPECT_EQ(CompareFieldValue(r, base + 14, &memo), 0);
    EXPECT_STREQ(RecordMemoText(r, 14), memo);

    // Nothing is written for an unknown id or a null buffer.
    EXPECT_FALSE(GetFieldValue(r, base + 40, text));
    EXPECT_FALSE(SetFieldValue(r, base + 40, text));
    EXPECT_FALSE(GetFieldValue(r, base + 3, nullptr));
    EXPECT_EQ(CompareFieldValue(r, base + 40, text), 2);
    EXPECT_FALSE(GetFieldValue(nullptr, base, text));
}

// A field found once (FindFieldSlot) takes a value as the field found by
// its id does, byte for byte: numbers, an amount, a date, texts that fit,
// fill or are cut on a character boundary, and emptied fields.
TEST_F(Records, SlotSetsWhatTheIdSets)
{
    RecordPtr bySlot{CreateRecord(main_, mod_, 5000)}, byId{CreateRecord(main_, mod_, 5000)};
    ASSERT_NE(bySlot.r, nullptr);
    ASSERT_NE(byId.r, nullptr);
    const WORD base = 152 * 128;
    LONG lo = -70000;
    double db = 2.5;
    tagCY cy{-12345678};
    tagKDATE date{29, 2, 2024};
    const struct {
        WORD id;
        const void* value;
    } cases[] = {
        {WORD(base + 3), &lo},          {WORD(base + 6), &db},        {WORD(base + 8), &cy},
        {WORD(base + 10), &date},       {WORD(base + 9), "Köln"},     {WORD(base + 9), "Mülheim"},
        {WORD(base + 9), "abcdö"},      {WORD(base + 9), "abcde"},    {WORD(base + 9), ""},
        {WORD(base + 3), nullptr},      {WORD(base + 9), nullptr},
    };
    // Both records get the same writes in turn, so later cases overwrite longer or shorter texts.
    // Comparing the whole row also catches leftover bytes behind a text's zero and writes outside
    // the field.
    for (const auto& c : cases) {
        const FieldSlot slot = FindFieldSlot(bySlot, c.id);
        ASSERT_TRUE(SetFieldValue(bySlot, slot, c.value)) << c.id;
        ASSERT_TRUE(SetFieldValue(byId, c.id, c.value)) << c.id;
        const auto a = RecordRowBytes(bySlot.r), b = RecordRowBytes(byId.r);
        ASSERT_EQ(a.size(), b.size());
        EXPECT_EQ(std::memcmp(a.data(), b.data(), a.size()), 0) << c.id;
    }
}

TEST_F(Records, EmptyValues)
{
    RecordPtr r{CreateRecord(main_, mod_, 5000)};
    const WORD base = 152 * 128;
    // The 18 fields of a new record are empty, whatever their type.
    for (WORD id = base; id < base + 18; ++id)
        EXPECT_TRUE(FieldValueIsNull(r, id)) << id;
    EXPECT_TRUE(FieldValueIsNull(r, base + 99));  // unknown field counts as empty

    // A yes/no or money field holding 0 is empty; any other value is not.
    LONG one = 1, zero = 0;
    tagCY cent{100}, none{0};
    SetFieldValue(r, base + 7, &one);
    EXPECT_FALSE(FieldValueIsNull(r, base + 7));
    SetFieldValue(r, base + 7, &zero);
    EXPECT_TRUE(FieldValueIsNull(r, base + 7));
    SetFieldValue(r, base + 8, &cent);
    EXPECT_FALSE(FieldValueIsNull(r, base + 8));
    SetFieldValue(r, base + 8, &none);
    EXPECT_TRUE(FieldValueIsNull(r, base + 8));
    const char* emptyMemo = "";
    SetFieldValue(r, base + 14, &emptyMemo);
    EXPECT_TRUE(FieldValueIsNull(r, base + 14));

    SetFieldValue(r, base + 3, &one);
    SetFieldValue(r, base + 9, "x");
    EXPECT_TRUE(FieldValueSetNull(r, base + 3));
    EXPECT_TRUE(ClearField(r, base + 9));
    EXPECT_TRUE(FieldValueIsNull(r, base + 3));
    EXPECT_TRUE(FieldValueIsNull(r, base + 9));
    SetFieldValue(r, base + 3, &one);
    ClearRecord(r);
    EXPECT_TRUE(FieldValueIsNull(r, base + 3));
    EXPECT_FALSE(FieldValueSetNull(r, base + 99));
}

TEST_F(Records, MemoTextsLiveAsLongAsTheirFields)
{
    std::size_t before = MemoCount();
    {
        RecordPtr a{CreateRecord(main_, mod_, "*sFKonst")};
        RecordPtr b{CreateRecord(main_, mod_, "*sFKonst")};
        const char* text = "erste Notiz";
        SetFieldValue(a, 8322, &text);
        EXPECT_EQ(MemoCount(), before + 1);
        // The copy takes its own use of the memo, so clearing a leaves b's text alive.
        ASSERT_TRUE(CopyRecord(b, a));
        ClearRecord(a);
        const char* out = nullptr;
        GetFieldValue(b, 8322, &out);
        EXPECT_STREQ(out, "erste Notiz");
        const char* other = "zweite";
        SetFieldValue(b, 8322, &other);
        EXPECT_EQ(MemoCount(), before + 1);

        // Raw row copies through the record layer keep the counts.
        std::vector<std::uint8_t> raw(GetRecordDataSize(b));
        _CopyRecData(raw.data(), GetRecordData(b), b);
        // With a cleared, raw holds the only other use of the text, so destroying b must not free
        // it.
        DestroyRecord(b.r);
        b.r = nullptr;
        EXPECT_EQ(MemoCount(), before + 1);
        _CopyRecData(GetRecordData(a), raw.data(), a);
        // The vector knows nothing of memos: without this call its use would never be given back
        // and the final count would be one too high.
        _ClearRecData(raw.data(), a);
        GetFieldValue(a, 8322, &out);
        EXPECT_STREQ(out, "zweite");
    }
    EXPECT_EQ(MemoCount(), before);
}

TEST_F(Records, CompositeRecordsAndUnionRecords)
{
    RecordPtr composite{CreateRecord(main_, mod_, 6000)};
    ASSERT_NE(composite.r, nullptr);
    RecordPtr fk{CreateRecord(main_, mod_, "*sFKonst")};
    // The record's length is the table's plus its own field after it.
    EXPECT_EQ(GetRecordDataSize(fk), 94u);
    // The composite lists three of the table's fields but keeps room for the whole row: 4 + 42 + 4
    // + 4 + 36 + 4 = 94 bytes, then 4 for zExtra. Equal offsets are what lets a union record of
    // the table read the same row.
    EXPECT_EQ(GetRecordDataSize(composite), 94u + 4);
    EXPECT_EQ(FindField(composite, 8321)->offset, FindField(fk, 8321)->offset);

    // A union record of the table on the composite's row shares its values.
    RecordPtr view{CreateUnionRecord(main_, mod_, composite, "*SFKONST")};
    ASSERT_NE(view.r, nullptr);
    SetFieldValue(composite, 8321, "Muster GmbH");
    char name[42];
    GetFieldValue(view, 8321, name);
    EXPECT_STREQ(name, "Muster GmbH");
    LONG id = 4437;
    SetFieldValue(view, 8320, &id);  // a table field outside the composite's list
    // The six fields of sFKonst are copied, among them FKonstID, which the composite itself
    // doesn't list.
    EXPECT_EQ(CopyRecordFields(fk, view), 6);
    GetFieldValue(fk, 8321, name);
    EXPECT_STREQ(name, "Muster GmbH");
    const char* memo = "geteilt";
    SetFieldValue(view, 8322, &memo);
    DestroyRecord(composite.r);  // the view keeps the row
    composite.r = nullptr;
    const char* out = nullptr;
    GetFieldValue(view, 8322, &out);
    EXPECT_STREQ(out, "geteilt");

    // A composite whose own value lies where the table keeps a memo gets no
    // union record: the memo's use count would be read from that value.
    RecordPtr model{CreateRecord(main_, mod_, 6000)};
    dict::Definition bad = RecordGetDef(model)->definition();
    dict::FieldDef own = bad.fields.back();
    // The 4 bytes of FKonstID and the 42 of FKonstName1 come before the memo.
    own.offset = 46;  // where the table keeps FKonstNotiz
    bad.fields = {bad.fields.front(), own};
    // A section gives its first field, its number of fields and its name, so the two entries have
    // to match the list of two fields above.
    bad.sections = {{0, 1, "*sFKonst"}, {1, 1, "Zusatz"}};
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(dict::WriteDefinition(bad, bytes));
    RecordPtr clash{CreateRecordIndirect(main_, "6000", bytes.data(), bytes.size(), mod_)};
    // The definition is valid on its own, so the record itself is created; only the union is
    // refused.
    ASSERT_NE(clash.r, nullptr);
    EXPECT_EQ(CreateUnionRecord(main_, mod_, clash, "*sFKonst"), nullptr);

    // No section of that table, or not a composite: no union.
    RecordPtr again{CreateRecord(main_, mod_, 6000)};
    EXPECT_EQ(CreateUnionRecord(main_, mod_, again, "*bSalden"), nullptr);
    EXPECT_EQ(CreateUnionRecord(main_, mod_, fk, "*sFKonst"), nullptr);
    EXPECT_EQ(CreateUnionRecord(main_, mod_, again, "*sNirgends"), nullptr);
}

TEST_F(Records, CopiesComparisonsAndDuplicates)
{
    RecordPtr a{CreateRecord(main_, mod_, "*sFKonst")};
    RecordPtr b{CreateDuplicateRecord(a)};
    ASSERT_NE(b.r, nullptr);
    SetFieldValue(a, 8321, "Alpha");
    EXPECT_TRUE(FieldValueIsNull(b, 8321));  // a duplicate starts empty
    EXPECT_EQ(CompareField(a, 8321, b, 8321), 1);
    ASSERT_TRUE(CopyField(b, 8321, a, 8321));
    EXPECT_EQ(CompareField(a, 8321, b, 8321), 0);
    EXPECT_EQ(CompareField(a, 8321, b, 8320), 2);  // text against long
    EXPECT_FALSE(CopyField(b, 8320, a, 8321));

    // Texts copied into a shorter field are cut.
    RecordPtr w{CreateRecord(main_, mod_, "$Waehrung")};
    SetFieldValue(a, 8324, "Frankfurt am Main");
    ASSERT_TRUE(CopyField(w, WORD(164 * 128 + 1), a, 8324));
    char code[4];
    GetFieldValue(w, WORD(164 * 128 + 1), code);
    EXPECT_STREQ(code, "Fra");

    // Whole records only between equal definitions.
    EXPECT_TRUE(CopyRecord(b, a));
    EXPECT_FALSE(CopyRecord(w, a));
    RecordPtr tln{CreateRecord(main_, mod_, "sTln")};
    EXPECT_EQ(CopyRecordFields(tln, a), 0);

    // Fields by name.
    LONG n = 3;
    EXPECT_TRUE(SetFieldSzValue(w, "WhrgNr", &n));
    LONG m = 0;
    EXPECT_TRUE(GetFieldSzValue(w, "WhrgNr", &m));
    EXPECT_EQ(m, 3);
    EXPECT_FALSE(GetFieldSzValue(w, "Nix", &m));
}

TEST_F(Records, ChangesIncrementsProtectionAndFormats)
{
    RecordPtr fk{CreateRecord(main_, mod_, "*sFKonst")};
    EXPECT_FALSE(RecordChanged(fk));
    SetFieldValue(fk, 8321, "x");
    EXPECT_TRUE(FieldIsChanged(fk, 8321));
    EXPECT_FALSE(FieldIsChanged(fk, 8320));
    RecordMarkLoaded(fk);
    EXPECT_FALSE(RecordChanged(fk));

    tagKDATE today{3, 4, 2025};
    // Sets only the field marked lastchange, FKonstAender at 8325; FKonstAnfBuchJahr is a date
    // without that mark and stays empty.
    RecordStampLastChange(fk, today);
    tagKDATE stamped{};
    GetFieldValue(fk, 8325, &stamped);
    EXPECT_EQ(std::memcmp(&stamped, &today, 4), 0);
    EXPECT_TRUE(FieldIsChanged(fk, 8325));
    EXPECT_TRUE(FieldValueIsNull(fk, 8323));  // only the marked date

    RecordPtr r{CreateRecord(main_, mod_, 5000)};
    const WORD base = 152 * 128;
    LONG v = 41;
    SetFieldValue(r, base + 3, &v);
    EXPECT_TRUE(IncrementField(r, base + 3));
    GetFieldValue(r, base + 3, &v);
    EXPECT_EQ(v, 42);
    SetFieldValue(r, base + 9, "RE099");
    // Counts up the number at the end of the text, with carry and at the same width: "RE099"
    // becomes "RE100".
    EXPECT_TRUE(IncrementField(r, base + 9));
    char t[6];
    GetFieldValue(r, base + 9, t);
    EXPECT_STREQ(t, "RE100");
    SetFieldValue(r, base + 9, "R9999");
    // "R10000" would need 6 bytes and a zero, one more than text[6] holds. The field keeps its old
    // value.
    EXPECT_FALSE(IncrementField(r, base + 9));  // would not fit
    GetFieldValue(r, base + 9, t);
    EXPECT_STREQ(t, "R9999");
    tagKDATE d{31, 12, 2024};
    SetFieldValue(r, base + 10, &d);
    // Adds one day and carries into month and year: 31.12.2024 becomes 1.1.2025.
    EXPECT_TRUE(IncrementField(r, base + 10));
    GetFieldValue(r, base + 10, &d);
    EXPECT_EQ(d.year, 2025);
    EXPECT_EQ(d.day, 1);
    EXPECT_FALSE(IncrementField(r, base + 14));

    EXPECT_TRUE(FieldSetProtected(r, base + 3, TRUE));
    EXPECT_TRUE(RecordFieldProtected(r, base + 3));
    EXPECT_TRUE(SetFieldValue(r, base + 3, &v));  // protection is for dialogs only
    EXPECT_TRUE(FieldSetKeyProtected(r, base + 3, TRUE));
    EXPECT_TRUE(RecordFieldKeyProtected(r, base + 3));
    EXPECT_FALSE(FieldSetProtected(r, base + 99, TRUE));
    EXPECT_EQ(RecordFieldFormat(r, base + 12), "$1$[a;b]");
    EXPECT_TRUE(SetFieldFormat(r, base + 12, "$L[3]"));
    EXPECT_EQ(RecordFieldFormat(r, base + 12), "$L[3]");
    // A format set here applies to the record, over the definition's mask; null takes it away and
    // the mask shows again.
    EXPECT_TRUE(SetFieldFormat(r, base + 12, nullptr));
    EXPECT_EQ(RecordFieldFormat(r, base + 12), "$1$[a;b]");
}

TEST_F(Records, RecordsOfLengthZeroClearAndCopy)
{
    dict::Definition def;  // no fields, no bytes
    std::vector<std::uint8_t> bytes;
    std::string error;
    // A definition without fields can be written, so length 0 does reach the record functions.
    ASSERT_TRUE(dict::WriteDefinition(def, bytes, &error)) << error;
    RecordPtr a{CreateRecordIndirect(main_, "Leer", bytes.data(), bytes.size())};
    RecordPtr b{CreateRecordIndirect(main_, "Leer", bytes.data(), bytes.size())};
    ASSERT_NE(a.r, nullptr);
    ASSERT_NE(b.r, nullptr);
    EXPECT_EQ(GetRecordDataSize(a), 0u);
    EXPECT_TRUE(ClearRecord(a));
    EXPECT_TRUE(CopyRecord(b, a));
    std::uint8_t raw = 0x5A;
    EXPECT_TRUE(_ClearRecData(&raw, a));
    EXPECT_TRUE(_CopyRecData(&raw, &raw, a));
    EXPECT_EQ(raw, 0x5A);  // length 0: nothing written
}

TEST_F(Records, IndirectDefinitionsAreCheckedBeforeUse)
{
    // The compiled definition of TDLGMONAT, as library() stored it. The test alters a copy, since
    // the stored bytes serve the whole suite.
    const auto* bytes = ModuleFindResource(app_, ResId(1004), ResId("TDLGMONAT"));
    ASSERT_NE(bytes, nullptr);
    ASSERT_EQ(bytes->size(), 230u);
    RecordPtr r{CreateRecordIndirect(main_, "TDLGMONAT", bytes->data(), bytes->size(), app_)};
    ASSERT_NE(r.r, nullptr);
    EXPECT_EQ(RecordGetDef(r)->library(), app_);
    EXPECT_EQ(RecordGetDef(r)->tableNumber(), 103);
    // One byte short: the size passed has to cover the whole definition.
    EXPECT_EQ(CreateRecordIndirect(main_, "TDLGMONAT", bytes->data(), bytes->size() - 1), nullptr);
    std::vector<std::uint8_t> spoiled = *bytes;
    // A long at offset 8 would end at byte 12, past the row, which two longs fill with 8 bytes.
    spoiled[12 + 14] = 8;  // first field at the end of the 8-byte row
    EXPECT_EQ(CreateRecordIndirect(main_, "TDLGMONAT", spoiled.data(), spoiled.size()), nullptr);
}
