// The ids header: its text for a small source, the faults reported on
// names, and a generated header ("ids/IdsFixture.h") whose constants are the
// ids the run time reads from the same library.
#include <gtest/gtest.h>

#include "ids/IdsFixture.h"
#include "res/dictionary.h"
#include "res/ids.h"
#include "res/resource.h"

using namespace qvx;

namespace {

// Runs a source text all the way to its header. Faults in parsing or compiling give an empty text;
// CollectSymbolicIds can still report into d after that check, so callers must look at d and not
// only at the result. The name "t.rsc" comes back in the expected messages.
std::string header(std::string_view text, Diagnostics& d)
{
    SourceSet s;
    s.blocks = ParseResourceSource(text, "t.rsc", d);
    // Whatever this returns is not used here; it runs first so that its faults end the helper
    // before ids are collected.
    CompileResources(s, d);
    if (!d.ok())
        return {};
    auto ids = CollectSymbolicIds(s, d);
    return WriteIdsHeader("Lib", ids);
}

}  // namespace

// The expected field ids start at the table number times 128: 160 gives 20480, 161 gives 20608,
// and section 170 gives 21760. An array takes one id per element, so KdUmsatz with its 13 covers
// 20481-20493 and Nr follows at 20494.
TEST(IdsHeader, NamesFieldsIndexesTablesAndNamedLines)
{
    // Nr is a field of two tables with different ids; KdNr is named again
    // by the composite record and by a bound control, with its own id.
    constexpr std::string_view source = R"(
dictionary part=1 {
    table *sKunde 160 {
        field KdNr long key=0 keyflags=2
        field KdUmsatz currency[13]
        field Nr long
        index KdNrIndex key=1 KdNr
    }
    table sLief 161 {
        field Nr long
        field LiefName text[31]
    }
    record 5006 172 {
        field BaumNr long
    }
    composite 6000 {
        section *sKunde {
            field KdNr
        }
        section Zusatz 170 {
            field ZusText text[11]
        }
    }
}
strings {
    20 "Titel" name=sTitel
    21 "Ohne Namen"
}
menu M {
    popup "&Datei" {
        item 111 "S&chließen" name=cmdSchliessen
    }
}
accelerators M {
    key Ctrl+W 111 name=cmdSchliessen
}
commands module=11 {
    111 Extras_Schliessen name=cmdSchliessen
}
dialog D {
    place 0 0 10 10
    control 20480 QVXEdit32 "" 0 0 1 1 name=KdNr
}
)";
    Diagnostics d;
    std::string text = header(source, d);
    ASSERT_TRUE(d.ok()) << d.messages().front();
    auto body = text.find("namespace ids::Lib {");
    // Has to stop the test here, because substr throws when given npos.
    ASSERT_NE(body, std::string::npos) << text;
    // Only the text from the namespace on is compared. Groups come in character order of their
    // names, "*" before digits before letters, not in source order. Nr occurs in two tables and so
    // gets the table name without its star as a prefix; 5006 becomes _5006 because a C++ name
    // cannot begin with a digit. Three lines name cmdSchliessen with the same id and yield one
    // constant, while string 21 has no name= and yields none.
    EXPECT_EQ(text.substr(body), R"(namespace ids::Lib {

// table *sKunde 160
inline constexpr std::uint16_t KdNr = 20480;
inline constexpr std::uint16_t KdUmsatz = 20481;
inline constexpr std::uint16_t sKunde_Nr = 20494;
inline constexpr std::uint16_t KdNrIndex = 33792;

// record 5006 172
inline constexpr std::uint16_t BaumNr = 22016;

// composite 6000
inline constexpr std::uint16_t ZusText = 21760;

// table sLief 161
inline constexpr std::uint16_t sLief_Nr = 20608;
inline constexpr std::uint16_t LiefName = 20609;

// Named by name= in the sources
inline constexpr std::uint16_t cmdSchliessen = 111;  // menu M
inline constexpr std::uint16_t sTitel = 20;  // strings

namespace table {
inline constexpr std::uint16_t sKunde = 160;  // *sKunde
inline constexpr std::uint16_t _5006 = 172;  // 5006
inline constexpr std::uint16_t sLief = 161;
}  // namespace table

}  // namespace ids::Lib
)");
}

TEST(IdsHeader, FaultsNameBothPlaces)
{
    struct Case {
        const char* source;
        const char* message;
    } cases[] = {
        {"strings {\n 20 \"a\" name=X\n 21 \"b\" name=X\n}\n",
         "t.rsc:3: error: the name X stands for 21 here and for 20 at t.rsc:2"},
        {"dictionary part=1 {\n table T 64 {\n  field Nr long\n }\n}\n"
         "dialog D {\n place 0 0 1 1\n control 3000 QVXEdit32 \"\" 0 0 1 1 name=Nr\n}\n",
         "t.rsc:8: error: the name Nr stands for 3000 here and for 8192 at t.rsc:3"},
        {"dictionary part=1 {\n table T 64 {\n  field A long\n  field A long\n }\n}\n",
         "t.rsc:4: error: the name T_A stands for 8193 here and for 8192 at t.rsc:3"},
        {"dictionary part=1 {\n table sA 64 {\n  field X long\n }\n table *sA 65 {\n  field Y long\n }\n}\n",
         "t.rsc:2: error: the name sA stands for 64 here and for 65 at t.rsc:5"},
        {"dialog D {\n place 0 0 1 1 name=X\n}\n", "t.rsc:2: error: name= names no id on a \"place\" line"},
        {"strings {\n 20 \"a\" name=2x\n}\n", "t.rsc:2: error: name=2x is no C++ name"},
        {"menu M {\n popup \"&D\" name=X {\n  item 1 \"a\"\n }\n}\n", "t.rsc:2: error: menu items take no"},
    };
    for (const auto& c : cases) {
        Diagnostics d;
        header(c.source, d);
        std::string e = d.ok() ? std::string("(no error)") : d.messages().front();
        // Searches for a piece of the first message only, so an expected text may stop early, as
        // "menu items take no" does.
        EXPECT_NE(e.find(c.message), std::string::npos) << c.source << "\n-> " << e;
    }
}

TEST(IdsHeader, GeneratedHeaderHoldsTheIdsTheRunTimeReads)
{
    namespace lib = ids::IdsFixture;
    HINSTANCE inst = ModuleFind("IdsFixture");
    ASSERT_NE(inst, nullptr);
    // A missing or unreadable definition becomes an empty one, so the size checks below end the
    // test before anything is indexed.
    auto definition = [&](const char* name) {
        const auto* bytes = FindResourceBytes(inst, dict::kDefinitionType, ResId(name));
        EXPECT_NE(bytes, nullptr) << name;
        return bytes ? dict::ReadDefinition(*bytes).value_or(dict::Definition{}) : dict::Definition{};
    };
    auto konto = definition("*sKonto");
    auto monat = definition("TDLGMONAT");
    ASSERT_EQ(konto.fields.size(), 4u);
    ASSERT_EQ(monat.fields.size(), 2u);
    ASSERT_EQ(konto.indexes.size(), 1u);
    struct Case {
        std::uint16_t constant;
        // Refers into konto and monat, which must therefore outlive the array.
        const dict::FieldDef& field;
    } fields[] = {
        {lib::KtoNr, konto.fields[0]},        {lib::KtoName, konto.fields[1]},
        {lib::KtoSalden, konto.fields[2]},    {lib::KtoArt, konto.fields[3]},
        {lib::tDlgMonatVon, monat.fields[0]}, {lib::tDlgMonatBis, monat.fields[1]},
    };
    for (const auto& c : fields)
        EXPECT_EQ(c.constant, c.field.id) << c.field.name;
    EXPECT_EQ(lib::KtoNameNr, konto.indexes[0].keyId);
    // Dividing a field id by the ids per table drops the field's position and leaves the table
    // number.
    EXPECT_EQ(lib::table::sKonto, konto.fields[0].id / dict::kFieldsPerTable);
    EXPECT_EQ(lib::table::TDLGMONAT, monat.fields[0].id / dict::kFieldsPerTable);

    const std::string* text = ModuleFindString(inst, lib::sKontenDrucken);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(*text, "Konten drucken");
    auto menu = LoadMenuResource(inst, "KONTOMENU");
    ASSERT_TRUE(menu);
    // The menu, the accelerators and the command map must all agree on this one constant. The at()
    // calls throw on a missing element instead of reading past the end.
    EXPECT_EQ(menu->items.at(0).items.at(0).id, lib::cmdDrucken);
    auto keys = LoadAcceleratorResource(inst, "KONTOMENU");
    ASSERT_TRUE(keys);
    EXPECT_EQ(keys->at(0).id, lib::cmdDrucken);
    auto command = LoadCommandMapEntry(inst, lib::cmdDrucken);
    ASSERT_TRUE(command);
    EXPECT_EQ(command->handler, "Stamm_Drucken");
    auto dialog = LoadDialogTemplate(inst, "KONTO");
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->controls.at(0).id, lib::btnSuchen);
    // A control bound to a field has the field's id, so the field's constant also finds the
    // control.
    EXPECT_EQ(dialog->controls.at(1).id, lib::KtoName);
}
