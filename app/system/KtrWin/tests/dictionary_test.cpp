// The shared dictionary of the application definitions as the modules of the
// participant context, the system module and the cash book rely on it.
#include <gtest/gtest.h>

#include "res/dictionary.h"
#include "win/module.h"
#include "wux/wux.h"

namespace {

// A failed lookup is reported with EXPECT, since the ASSERT macros return without a value and
// can't stand in a function that returns one. The null handle is therefore still handed to the
// caller, and the test goes on.
HINSTANCE ktrWin()
{
    HINSTANCE inst = ModuleFind("KtrWin");
    EXPECT_NE(inst, nullptr);
    return inst;
}

// One table's expectations. The field list is a selection: fields of the table that are not listed
// are not looked at, so a new field alone does not fail the test.
struct Expected {
    const char* table;
    // 0 stands for "not checked here"; the loop then skips the length comparison.
    std::uint16_t length;
    std::uint16_t kind;
    std::vector<std::pair<std::uint16_t, const char*>> fields;  // id, name
};

}  // namespace

TEST(SharedDictionary, TablesHaveTheirLengthsAndFieldIds)
{
    // Within each table the ids lie in one block of 128: sTln starts at 64 * 128 = 8192, and
    // FKonstNotiz is 65 * 128 + 13 = 8333. Names are not unique, as TlnRights stands under both
    // 8195 and 8244, so the check has to go from id to name and not the other way.
    const Expected tables[] = {
        {"sTln", 0, 2,
         {{8192, "TlnNr"}, {8193, "TlnName"}, {8194, "TlnPassword"}, {8195, "TlnRights"}, {8244, "TlnRights"},
          {8245, "TlnStartModule"}, {8248, "TlnActive"}, {8249, "TlnTerminalID"}, {8250, "TlnMandantDatei"},
          {8251, "TlnComputer"}}},
        {"*sFKonst", 1178, 2,
         {{8320, "FKonstID"}, {8322, "FKonstKurzbez"}, {8326, "FKonstLaendercode"}, {8333, "FKonstNotiz"},
          {8334, "FKonstAnfBuchJahr"}, {8338, "FKonstFinanzPlz"}, {8339, "FKonstFinanzOrt"},
          {8347, "FKonstSteuerOrt"}, {8350, "FKonstSteuerNr"}, {8354, "FKonstFibuWaehrung"},
          {8359, "FKonstVersion"}, {8367, "FKonstUUID"}, {8370, "FKonstFMailText"}}},
        {"sPlz", 0, 2, {{8448, "PlzLandPlz"}, {8450, "PlzVorwahl"}}},
        {"sBank", 0, 2, {{8576, "BankBankleitzahl"}, {8578, "BankPostgiroamt"}}},
        {"sLand", 0, 2, {{8704, "LandCode"}, {8707, "LandLand"}, {8709, "LandEGUstKz"}}},
        {"sAnrede", 0, 2, {{8832, "AnredeNr"}, {8835, "AnredeText"}}},
        {"*bFibuHd", 0, 2,
         {{11520, "FKopfBuchJahr"}, {11521, "FKopfAbgMonat"}, {11522, "FKopfJournalGedrBis"},
          {11551, "FKopfIstVersteuerung"}, {11552, "FKopfIsDeleted"}, {11553, "FKopfEUR"},
          {11555, "FKopfAfAGebucht"}, {11557, "FKopfBuchWaehrung"}}},
        {"*ToDo", 304, 2,
         {{12032, "ToDoNr"}, {12035, "ToDoNextDate"}, {12042, "ToDoAktiv"}, {12049, "ToDoPrior"},
          {12050, "ToDoPriorAktiv"}}},
        {"*Favoriten", 0, 2, {{12161, "FavLNr"}, {12162, "FavItem"}, {12163, "FavParent"}, {12164, "FavTln"}}},
        {"Tips", 0, 2, {{12288, "TipNr"}, {12290, "TipInhalt"}, {12294, "TipShowFlag"}}},
        {"*DOB", 0, 2, {{12672, "DOBNr"}, {12673, "DOB"}}},
        {"TDLGWAEHRUNG", 4, 1, {{12928, "tDlgWaehrung"}}},
        {"TDLGBUCHJAHR", 4, 1, {{13056, "tDlgBuchJahr"}}},
        {"TDLGMONAT", 8, 1, {{13184, "tDlgMonatVon"}, {13185, "tDlgMonatBis"}}},
        {"TDLGBUCHSORTIERUNG", 4, 1, {{13312, "tDlgBuchSortierung"}}},
        {"$tKasTrans", 166, 1, {{13440, "AbfKbBelegNr"}, {13449, "AbfKbBuchungGeloescht"}}},
    };
    for (const auto& t : tables) {
        tagWUXRECORD* r = CreateRecord(nullptr, ktrWin(), t.table);
        ASSERT_NE(r, nullptr) << t.table;
        // The definition is reached through the record, so it is used only until DestroyRecord at
        // the end of the pass.
        const auto* def = qvx::RecordGetDef(r);
        EXPECT_EQ(def->kind(), t.kind) << t.table;
        if (t.length) {
            EXPECT_EQ(def->recordLength(), t.length) << t.table;
        }
        for (const auto& [id, name] : t.fields) {
            const auto* f = FindField(r, id);
            // A missing field ends the whole test, because the next line dereferences it; a wrong
            // name, kind or length is only noted and the remaining tables are still compared.
            ASSERT_NE(f, nullptr) << t.table << " " << id;
            EXPECT_EQ(f->name, name) << t.table << " " << id;
        }
        DestroyRecord(r);
    }
}

TEST(SharedDictionary, KeysAndTheSevenMasterTablesMark)
{
    tagWUXRECORD* tln = CreateRecord(nullptr, ktrWin(), "sTln");
    const auto& keys = qvx::RecordGetDef(tln)->keys();
    // The size must be settled before keys[0] and keys[1] are read.
    ASSERT_EQ(keys.size(), 2u);  // no index entries, yet two keys
    EXPECT_EQ(qvx::RecordGetDef(tln)->definition().indexes.size(), 0u);
    EXPECT_EQ(keys[0].id, 8192);
    EXPECT_EQ(keys[1].id, 8193);
    DestroyRecord(tln);

    tagWUXRECORD* fk = CreateRecord(nullptr, ktrWin(), "*sFKonst");
    EXPECT_EQ(qvx::RecordGetDef(fk)->definition().attributes, 1);
    DestroyRecord(fk);
    tagWUXRECORD* todo = CreateRecord(nullptr, ktrWin(), "*ToDo");
    // Keys are asked for by their own ids here, not by position as with sTln above.
    const auto* datum = qvx::RecordGetDef(todo)->key(0x8400);
    ASSERT_NE(datum, nullptr);
    EXPECT_EQ(datum->segments.size(), 4u);
    EXPECT_NE(qvx::RecordGetDef(todo)->key(0x8402), nullptr);
    DestroyRecord(todo);
}

TEST(SharedDictionary, TheTableListNamesTheEightyOneTables)
{
    const auto* bytes = ModuleFindResource(ktrWin(), ResId(1003), ResId("KTRWIN"));
    ASSERT_NE(bytes, nullptr);
    auto list = qvx::dict::ReadTableList(*bytes);
    ASSERT_TRUE(list);
    // Fatal on a different count, as front(), back() and the fixed position 36 (the 37th name,
    // counted from zero) rely on it.
    ASSERT_EQ(list->names.size(), 81u);
    EXPECT_EQ(list->names.front(), "sTln");
    EXPECT_EQ(list->names[36], "$tKasTrans");
    EXPECT_EQ(list->names.back(), "*WebShopBankeinzug");
    int company = 0, own = 0;
    for (const auto& n : list->names) {
        // The comparison adds 1 or 0, so the first character alone sorts a name into a group.
        company += n[0] == '*';
        own += n[0] == '$';
    }
    EXPECT_EQ(company, 70);
    EXPECT_EQ(own, 1);
    // The names without either prefix, such as sTln: 81 - 70 - 1 = 10. This follows from the two
    // counts above and the asserted size.
    EXPECT_EQ(81 - company - own, 10);
}

TEST(SharedDictionary, TheMonatRecordIsTheWorkedExample)
{
    // Reads the raw resource bytes instead of going through CreateRecord, so a changed encoding
    // shows up even if the reader was changed to match it. The positions below are zero-based
    // offsets into those bytes.
    const auto* bytes = ModuleFindResource(ktrWin(), ResId(1004), ResId("TDLGMONAT"));
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(bytes->size(), 230u);
    EXPECT_EQ((*bytes)[40], 46);  // running number of tDlgMonatVon
    EXPECT_EQ((*bytes)[42], 0x73);
    EXPECT_EQ((*bytes)[43], 0x01);
}
