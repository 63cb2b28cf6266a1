// Key descriptions on the fixture company: the choice-list mask and combo
// entries of a kind, the look-ups and commission rates, the numbering of
// new entries, the price-group list with its edit page and checks, and the
// list print.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "KtMain1/tests/master_data_test.h"
#include "KtMain2/key_descriptions.h"
#include "KtMain2/module_instance.h"
#include "KtMain2/tests/accounts_support.h"
#include "br/br_driver.h"
#include "db/db.h"
#include "dlg/dlg.h"
#include "dlg/dlg_driver.h"
#include "forms/output.h"
#include "host/host_dialogs.h"
#include "host/print_selection.h"
#include "host/startup.h"
#include "ids/KtMain2.h"
#include "ids/KtrWin.h"
#include "qtui/browse_view.h"
#include "testing/qt_app.h"
#include "utils/strings.h"
#include "utils/values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace masterdata::test {
namespace {

namespace k = ids::KtrWin;
namespace m = ids::KtMain2;
using namespace ktmain2;
using Texts = std::vector<std::string>;

using Key = KeyRow;

// Stores keys directly and reads them back through records of its own, without the lists and edit
// pages under test.
class KeyDescriptions : public MasterDataTest {
protected:
    void add(const Key& key) { StoreKey(window(), key); }
    // FillStringSchlbez gets the address of the string and may replace it. The pointer is
    // therefore released before the call and the returned one taken over afterwards, which leaves
    // a single owner. The starting text "x" must not survive, and "<0>" marks a failed call, which
    // differs from the empty mask "$[]".
    std::string mask(LONG kind, BOOL bare = FALSE)
    {
        qvx::StringPtr text(StringSet(nullptr, "x"));
        char* handle = text.release();
        const LONG ok = FillStringSchlbez(window(), nullptr, kind, bare, &handle);
        text.reset(handle);
        return ok ? std::string(handle) : "<0>";
    }
    // A stored entry, null when there is none.
    qvx::RecordPtr entry(LONG kind, LONG number)
    {
        qvx::RecordPtr r(dbCreateOpenRecord(window(), nullptr, "*sSchlbez", 3));
        // Kind and number together form the key SchlbezTypNr, so both must be set before the
        // search.
        SetFieldValue(r.get(), k::SchlbezTyp, &kind);
        SetFieldValue(r.get(), k::SchlbezNr, &number);
        if (!dbFind(r.get(), k::SchlbezTypNr)) return nullptr;
        return r;
    }
};

TEST_F(KeyDescriptions, TheChoiceListMaskOfAKindNumbersItsEntries)
{
    // The entry of kind 7 must not show up in the mask of kind 6.
    for (const Key& key : {Key{6, 1, "A"}, Key{6, 2, "B"}, Key{6, 3, "C"}, Key{7, 1, "fremd"}}) add(key);
    EXPECT_EQ(mask(6), "$[1 - A=1;2 - B=2;3 - C=3]");
    // The bare form leaves out the dash between number and name.
    EXPECT_EQ(mask(6, TRUE), "$[1 A=1;2 B=2;3 C=3]");
    // One number with two digits widens the others: 1 is shown as 01. The value behind the equals
    // sign stays 1.
    add({6, 12, "L"});
    EXPECT_EQ(mask(6), "$[01 - A=1;02 - B=2;03 - C=3;12 - L=12]");
    // A kind without entries is no error and gives an empty mask.
    EXPECT_EQ(mask(8), "$[]");
    // A null string and a null address are both refused with 0.
    char* none = nullptr;
    EXPECT_EQ(FillStringSchlbez(window(), nullptr, 6, FALSE, &none), 0);
    EXPECT_EQ(FillStringSchlbez(window(), nullptr, 6, FALSE, nullptr), 0);
}

TEST_F(KeyDescriptions, TheComboOfAKindKeepsItsSelectedIndex)
{
    for (const Key& key : {Key{8, 3, "Inland"}, Key{8, 5, "Ausland"}}) add(key);
    // This dialog is opened for its combo box alone, which is filled with different kinds below.
    HWND dialog = DlgOpen(window(), Instance(), "SachKtoAus", 0);
    ASSERT_TRUE(dialog);
    const WORD item = m::itSachKtoAusSortierung;
    const auto entries = [&] {
        Texts texts;
        for (int i = 0; i < DlgListGetSize(dialog, item); ++i) {
            char text[64] = "";
            DlgListGetString(dialog, item, i, text, sizeof text);
            texts.push_back(text);
        }
        return texts;
    };
    EXPECT_EQ(FillComboSchlbez(window(), dialog, item, 8, FALSE, "(keine)"), 1);
    EXPECT_EQ(entries(), (Texts{"(keine)", "3 - Inland", "5 - Ausland"}));
    // The extra first entry belongs to no key and carries 32767 as its item data. The other
    // entries carry their key number, so index 2 gives 5.
    EXPECT_EQ(DlgListGetItemData(dialog, item, 0), 32767);
    EXPECT_EQ(DlgListGetItemData(dialog, item, 2), 5);
    EXPECT_EQ(DlgListGetCurIndex(dialog, item), 0);  // -1 became 0
    // Index 1 is "3 - Inland" now. After refilling without the first entry the same index stands
    // for "5 Ausland", so a caller that wants to keep the key must select it again by its number.
    DlgListSetCurIndex(dialog, item, 1);
    EXPECT_EQ(FillComboSchlbez(window(), dialog, item, 8, TRUE, nullptr), 1);
    EXPECT_EQ(entries(), (Texts{"3 Inland", "5 Ausland"}));
    EXPECT_EQ(DlgListGetCurIndex(dialog, item), 1);  // the index, not the number
    // A kind past every key keeps the entries and adds the first entry only.
    EXPECT_EQ(FillComboSchlbez(window(), dialog, item, 99, FALSE, "(alle)"), 1);
    EXPECT_EQ(entries(), (Texts{"3 Inland", "5 Ausland", "(alle)"}));
    DlgClose(dialog);
}

TEST_F(KeyDescriptions, LookUpsByNumberAndByName)
{
    // The values are kind, number, name, rate and a flag. For the article keys of kind 15 the flag
    // decides whether the representative's rate is added.
    for (const Key& key : {Key{10, 1, "Pauschal 1", 1.5}, Key{15, 1, "Artikel mit", 5, true},
                           Key{15, 2, "Artikel ohne", 4, false}, Key{16, 1, "Vertreter", 3}})
        add(key);
    // The old text shows whether the buffer was written: a failed look-up leaves it alone.
    char text[32] = "alt";
    EXPECT_EQ(GetSchlBez(window(), 10, 1, text), 1);
    EXPECT_STREQ(text, "Pauschal 1");
    std::strcpy(text, "alt");
    EXPECT_EQ(GetSchlBez(window(), 10, 7, text), 0);
    EXPECT_STREQ(text, "alt");

    Currency material(9), time(9);
    EXPECT_EQ(GetSchlBezFaktor(window(), 10, 1, &material, &time), 1);
    // Value() counts in ten-thousandths, so 1.5 is 15000.
    EXPECT_EQ(material.Value(), 15000);
    // A missing key sets both factors to 10000, that is 1, so that a price multiplied by them
    // stays as it is. A missing rate below becomes 0 instead.
    EXPECT_EQ(GetSchlBezFaktor(window(), 10, 7, &material, &time), 0);
    EXPECT_EQ(material.Value(), 10000);
    EXPECT_EQ(time.Value(), 10000);

    Currency rate(9);
    EXPECT_EQ(SchlbezGetSatz(window(), 16, 1, &rate), 1);
    EXPECT_EQ(rate.Value(), 30000);
    EXPECT_EQ(SchlbezGetSatz(window(), 16, 9, &rate), 0);
    EXPECT_EQ(rate.Value(), 0);

    LONG number = 0;
    EXPECT_EQ(SchlbezGetIdFromName(window(), 15, "Artikel ohne", &number), 1);
    EXPECT_EQ(number, 2);
    // The whole name must match. "Artikel" is just the beginning of both names, so it is not found
    // and the number becomes -1.
    EXPECT_EQ(SchlbezGetIdFromName(window(), 15, "Artikel", &number), 0);
    EXPECT_EQ(number, -1);

    // Commission of a document line: (article key, representative key) -> rate.
    struct Case {
        LONG article, representative;
        std::int64_t rate;
    };
    // Article 1 has the flag, so 5 and the representative's 3 add up to 8, or 80000. Article 2
    // lacks it and gives 4 alone. Without an article key the representative's 3 counts. An unknown
    // article 9 or no representative gives 0, while the unknown representative 9 adds nothing to
    // the 5. The call returns 1 in each case.
    for (const Case& c :
         {Case{0, 1, 30000}, Case{1, 1, 80000}, Case{2, 1, 40000}, Case{9, 1, 0}, Case{1, 0, 0}, Case{1, 9, 50000}}) {
        EXPECT_EQ(GetProvSatz(window(), c.article, c.representative, &rate), 1);
        EXPECT_EQ(rate.Value(), c.rate) << c.article << "/" << c.representative;
    }
}

TEST(KeyDescriptionNumbers, TheNextFreeNumberStaysInTheKindsRange)
{
    const NumberRange groups = SchlbezNumberRange(kPreisGruppen);
    const NumberRange others = SchlbezNumberRange(kVersandArten);
    EXPECT_EQ(groups.first, 1);
    EXPECT_EQ(groups.last, 99);
    std::vector<LONG> upTo99;
    for (LONG n = 0; n <= 99; ++n) upTo99.push_back(n);
    // Leaves out the 0, which lies outside the range of the price groups.
    std::vector<LONG> fullGroups(upTo99.begin() + 1, upTo99.end());
    std::vector<LONG> gap = fullGroups;
    // Index 49 holds 50, because fullGroups starts at 1.
    gap.erase(gap.begin() + 49);  // 50 is free
    struct Case {
        std::vector<LONG> used;
        NumberRange range;
        LONG next;
    };
    // The next number is the highest used one within the range plus one: 5 gives 6, the 150 is
    // outside, and the free numbers below 5 are passed over. Just when the range is used up to its
    // end is a gap looked for, which gives 50, or -1 if there is none. An empty range starts with
    // its first number.
    for (const Case& c :
         {Case{{}, others, 0}, Case{{}, groups, 1}, Case{upTo99, others, 100}, Case{{1, 2, 3}, groups, 4},
          Case{{5, 150}, groups, 6}, Case{fullGroups, groups, -1}, Case{gap, groups, 50}, Case{{300}, others, 0}})
        EXPECT_EQ(NextFreeNumber(c.used, c.range), c.next) << c.used.size() << " numbers";
}

TEST_F(KeyDescriptions, NextFreeNumberKeepsTheRecordsOtherFields)
{
    add({8, 0, "Post"});
    add({8, 1, "Spedition"});
    qvx::RecordPtr r(dbCreateOpenRecord(window(), nullptr, "*sSchlbez", 1));
    // The name is set before the call to show that looking for a number in the same table does not
    // overwrite the record. Just kind and number may change.
    SetFieldValue(r.get(), k::SchlbezBez, "neu");
    EXPECT_EQ(SchlbezNextFreeNumber(window(), r.get(), 8), 1);
    LONG kind = 0, number = 0;
    GetFieldValue(r.get(), k::SchlbezTyp, &kind);
    GetFieldValue(r.get(), k::SchlbezNr, &number);
    EXPECT_EQ(kind, 8);
    EXPECT_EQ(number, 2);
    char text[32] = "";
    GetFieldValue(r.get(), k::SchlbezBez, text);
    EXPECT_STREQ(text, "neu");
}

TEST_F(KeyDescriptions, KindsWithoutAListOpenNothing)
{
    // No list script is registered, because these kinds return 0 before a window opens.
    for (LONG kind : {17, 18, 20, 22, 0}) EXPECT_EQ(BrowseSchlBez(window(), nullptr, kind), 0) << kind;
    const LONG kind = 17;
    EXPECT_EQ(SchlBezList(window(), nullptr, &kind), 0);
}

TEST_F(KeyDescriptions, PriceGroupsAreNumberedDescribedAndProtected)
{
    for (const Key& key : {Key{10, 1, "Pauschal 1", 1}, Key{10, 2, "Pauschal 2", 1}, Key{10, 3, "Pauschal 3", 1}})
        add(key);
    qvx::ScriptBrowser("Preisgr", [&](qvx::BrowseDriver& list) {
        EXPECT_EQ(list.rowCount(), 3);
        EXPECT_EQ(list.columnTitles(),
                  (Texts{"Nummer", "Bezeichnung", "Materialfaktor", "Lohnsatz pro min", "Lohnsatz pro Std"}));
        std::string why;
        EXPECT_TRUE(qvx::RenderBrowseToPng(list.window(), PicturePath("preisgruppen.png"), &why)) << why;
        qvx::ScriptDialog("SchlbezFaktor", [&](qvx::DlgDriver& d) {
            EXPECT_EQ(d.text(k::SchlbezNr), "4");
            EXPECT_EQ(d.text(k::SchlbezBez), "Kalkulation 1");
            EXPECT_EQ(d.text(m::itSchlbezLohnMinTitel), "Lohnsatz pro min: [EUR]");
            EXPECT_TRUE(d.enabled(k::SchlbezLohnFaktor));
            // The two wage rates follow each other by the factor 60: 0,5 per minute becomes 30,000
            // per hour, and 50 per hour becomes 0,833 per minute.
            EXPECT_TRUE(d.enter(k::SchlbezLohnFaktor, "0,5"));
            EXPECT_EQ(d.text(k::SchlbezLohnFaktorStd), "30,000");
            EXPECT_TRUE(d.enter(k::SchlbezLohnFaktorStd, "50"));
            EXPECT_EQ(d.text(k::SchlbezLohnFaktor), "0,833");
            Picture(d.window(), "schlbezfaktor.png");
            // 99 is the last number of the price groups. The page stays open with 100 and closes
            // once 4 is put back.
            EXPECT_TRUE(d.enter(k::SchlbezNr, "100"));
            EXPECT_TRUE(d.ok());
            EXPECT_FALSE(d.ended());
            EXPECT_TRUE(d.enter(k::SchlbezNr, "4"));
            EXPECT_TRUE(d.ok());
            EXPECT_TRUE(d.ended());
        });
        EXPECT_TRUE(list.newRow());
        qvx::ScriptDialog("SchlbezFaktor", [&](qvx::DlgDriver& d) {
            EXPECT_FALSE(d.enabled(k::SchlbezMatFaktor));  // the fixed groups keep their factors
            EXPECT_TRUE(d.cancel());
        });
        // Row 1 is group 2, one of the groups 1 to 3 whose factors are fixed.
        EXPECT_TRUE(list.select(1));
        EXPECT_FALSE(list.editRow());  // cancelled
        qvx::BrowseDriver::answer(6);  // deletion confirmed, then refused
        EXPECT_TRUE(list.select(1));
        EXPECT_FALSE(list.deleteRow());
        // The three groups from the start and the new one; the refused deletion has removed
        // nothing.
        EXPECT_EQ(list.rowCount(), 4);
        EXPECT_TRUE(list.select(0));
        EXPECT_TRUE(list.choose());
    });
    qvx::RecordPtr chosen(dbCreateOpenRecord(window(), nullptr, "*sSchlbez", 3));
    EXPECT_EQ(BrowseSchlBez(window(), chosen.get(), kPreisGruppen), 1);
    EXPECT_EQ(Messages(), (Texts{"Es sind nur Preisgruppennummern kleiner 100 möglich.",
                                 "Wollen Sie die Preisgruppe wirklich löschen?",
                                 "Dieser Schlüssel wird vom Programm benötigt und kann nicht gelöscht werden."}));
    qvx::RecordPtr fourth = entry(10, 4);
    ASSERT_TRUE(fourth);
    tagCY minute{}, hour{};
    GetFieldValue(fourth.get(), k::SchlbezLohnFaktor, &minute);
    GetFieldValue(fourth.get(), k::SchlbezLohnFaktorStd, &hour);
    // Both values are in ten-thousandths. The minute rate is stored as rounded on the page, 0,833
    // or 8330, and not as 50 / 60, while the hour rate stays exactly 50.
    EXPECT_EQ(minute.int64, 8330);
    EXPECT_EQ(hour.int64, 500000);
    EXPECT_TRUE(entry(10, 2));
    // The names of groups 1-3 went to the order-processing constants.
    tagWUXRECORD* constants = nullptr;
    ASSERT_TRUE(KtGetFKAbf(window(), &constants, FALSE));
    char name[32] = "";
    GetFieldValue(constants, k::FKAbfPreisGrp2, name);
    EXPECT_STREQ(name, "Pauschal 2");
}

TEST_F(KeyDescriptions, TheListOfAKindPrintsItsEntriesOnly)
{
    // The entry of kind 9 is there to show that the print leaves other kinds out.
    for (const Key& key : {Key{8, 1, "Post"}, Key{8, 2, "Spedition"}, Key{9, 1, "Erlöse"}}) add(key);
    RecordedListPrint print(company());
    const LONG kind = kVersandArten;
    EXPECT_EQ(SchlBezList(window(), nullptr, &kind), 1);
    ASSERT_EQ(print.jobs(), 1);
    const auto& pages = print.pages();
    ASSERT_EQ(pages.size(), 1u);
    const std::string text = pages[0].allText();
    EXPECT_NE(text.find("Versandarten"), std::string::npos) << text;
    EXPECT_NE(text.find("Spedition"), std::string::npos) << text;
    EXPECT_EQ(text.find("Erlöse"), std::string::npos) << text;
    EXPECT_TRUE(pages[0].hasBlock(1) && pages[0].hasBlock(6) && pages[0].hasBlock(11));
}

TEST_F(KeyDescriptions, TheStandardFileTakesTheEntriesOutAndBack)
{
    for (const Key& key : {Key{8, 1, "Post"}, Key{10, 4, "Kalkulation 1", 1.25}}) add(key);
    char data[260] = "";
    ASSERT_TRUE(GetDataPath(window(), data, sizeof data));
    // The directory is created before the export, which writes its file there.
    std::filesystem::create_directories(std::filesystem::path(data) / "STAMM");
    EXPECT_TRUE(ImExSchlBez(window(), FALSE));
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(data) / "STAMM" / "SSCHLBEZ.STD"));
    {
        // The block closes this record before the import opens the table. dbReset empties the
        // table, as the missing entry right after it shows.
        qvx::RecordPtr r(dbCreateOpenRecord(window(), nullptr, "*sSchlbez", 1));
        ASSERT_TRUE(dbReset(r.get()));
    }
    EXPECT_FALSE(entry(8, 1));
    EXPECT_TRUE(ImExSchlBez(window(), TRUE));
    qvx::RecordPtr post = entry(8, 1);
    ASSERT_TRUE(post);
    Currency material, time;
    EXPECT_EQ(GetSchlBezFaktor(window(), 10, 4, &material, &time), 1);
    // The factor 1.25 comes back as 12500, so the file carries the rates and not just the names. A
    // lost entry would give 10000.
    EXPECT_EQ(material.Value(), 12500);
}

}  // namespace
}  // namespace masterdata::test
