// The stored depreciation rows of an asset and the depreciation list.
#include "KtFibu3/stored_rows.h"

#include <thread>

#include "KtFibu3/tests/asset_support.h"
#include "dlg/dlg.h"
#include "win/module.h"

namespace assets::test {
namespace {

using ktfibu3::YearRow;

// The asset and the plan come from the same default data: 10 000 written off linearly at 2 000 a
// year from 2001 to 2005. The plan is held only in map_, so a test that needs stored rows saves it
// first.
class StoredRowsTest : public AssetTest {
protected:
    void SetUp() override
    {
        AssetTest::SetUp();
        asset_ = asset(AssetData{});
        map_ = plan(AssetData{});
    }
    qvx::RecordPtr asset_;
    AuswertungMap map_;
};

TEST_F(StoredRowsTest, SavedRowsReadBackAsTheyWere)
{
    ASSERT_EQ(SaveAuswListe(window(), asset_.get(), &map_), 1);
    AuswertungMap read;
    read[MakePeriode(1, 1999)];  // emptied first
    ASSERT_EQ(ReadAuswListe(window(), asset_.get(), &read), 1);
    ASSERT_EQ(read.size(), map_.size());
    for (const auto& [p, row] : map_) {
        // A row read back has to match in all but these three amounts, which are expected to come
        // back as zero whatever the plan held.
        MonatsAuswertung expected = row;
        expected.SetApAfA(Currency());
        expected.SetZugang(Currency());
        expected.SetTeilwert(Currency());
        EXPECT_EQ(read.at(p), expected) << p;
    }
    // The -1 shows whether the call wrote to its output: for 2003 it returns 1 and sets the
    // method, for 2001 it returns 0 and leaves the value alone, although the plan has rows for
    // 2001.
    LONG art = -1;
    EXPECT_EQ(GetAbschreibungsart(window(), 2003, &art, asset_.get()), 1);
    EXPECT_EQ(art, AbschrLinear);
    art = -1;
    EXPECT_EQ(GetAbschreibungsart(window(), 2001, &art, asset_.get()), 0);
    EXPECT_EQ(art, -1);
}

TEST_F(StoredRowsTest, ClosedYearsKeepTheirStoredRows)
{
    ASSERT_EQ(SaveAuswListe(window(), asset_.get(), &map_), 1);
    // 2002 is closed: a new plan replaces only the rows after it.
    qvx::SetLongField(asset_.get(), k::AnlLastBuchJahr, static_cast<LONG>(YearRow(2002)));
    // Both years are altered, one on each side of the closing limit, so a single save shows the
    // two outcomes: 2002 keeps its 2000,00 and 2003 takes the new 2,00.
    AuswertungMap changed = map_;
    changed[YearRow(2002)].SetAfA(Currency(1));
    changed[YearRow(2003)].SetAfA(Currency(2));
    ASSERT_EQ(SaveAuswListe(window(), asset_.get(), &changed), 1);
    AuswertungMap read;
    ASSERT_EQ(ReadAuswListe(window(), asset_.get(), &read), 1);
    EXPECT_EQ(Text(read.at(YearRow(2002)).GetAfA()), "2000,00");
    EXPECT_EQ(Text(read.at(YearRow(2003)).GetAfA()), "2,00");

    // This deletion respects the closed year and removes only the rows after 2002, whereas
    // DeleteAuswRecDB below removes the closed rows too. As reading empties the map first, the
    // counts reflect what is stored.
    ASSERT_EQ(DeleteAuswRecDBAbBuchJahr(window(), asset_.get()), 1);
    ASSERT_EQ(ReadAuswListe(window(), asset_.get(), &read), 1);
    EXPECT_EQ(read.count(YearRow(2003)), 0u);
    EXPECT_EQ(read.count(YearRow(2002)), 1u);
    ASSERT_EQ(DeleteAuswRecDB(window(), asset_.get()), 1);
    ASSERT_EQ(ReadAuswListe(window(), asset_.get(), &read), 1);
    EXPECT_TRUE(read.empty());
}

TEST_F(StoredRowsTest, DepreciationListFoldsTheYears)
{
    // Year 0 matches no year of the plan, so every year stays folded into its one line, period 13.
    const auto years = ktfibu3::AuswListeZeilen(window(), asset_.get(), map_, 0);
    ASSERT_EQ(years.size(), 5u);
    EXPECT_EQ(years[0].text, "\x05\t13/2001\tLinear\t2.000,00\t8.000,00\t2.000,00\t");
    // The key is the distance from the first year times 100 plus the period: 2001 gives 0 * 100 +
    // 13 = 13, 2002 gives 1 * 100 + 13 = 113.
    EXPECT_EQ(years[0].key, 13);
    EXPECT_EQ(years[1].key, 113);
    const auto zoomed = ktfibu3::AuswListeZeilen(window(), asset_.get(), map_, 2002);
    // Four folded years plus the twelve months and the year line of 2002. Index 0 is 2001, 1 to 13
    // are the opened year and 14 is 2003. The first character marks the state: \x05 a folded year,
    // \x04 the first line of an opened one, a blank the lines below it.
    ASSERT_EQ(zoomed.size(), 4u + 13u);
    EXPECT_EQ(zoomed[1].text[0], '\x04');
    EXPECT_EQ(zoomed[1].key, 101);
    EXPECT_EQ(zoomed[2].text[0], ' ');
    EXPECT_EQ(zoomed[13].key, 113);
    EXPECT_EQ(zoomed[14].text[0], '\x05');

    // An asset bought in March ends in February five years on: its last
    // year opened shows its months, then the year without a marker.
    AssetData march;
    march.acquired = Day(15, 3, 2001);
    qvx::RecordPtr late = asset(march);
    const auto last = ktfibu3::AuswListeZeilen(window(), late.get(), plan(march), 2006);
    // Sixty months from March 2001 end in February 2006, so five folded years come before two
    // months and the year line.
    ASSERT_EQ(last.size(), 5u + 3u);
    EXPECT_EQ(last[5].text.substr(0, 9), "\x04\t01/2006");
    EXPECT_EQ(last[7].text.substr(0, 9), " \t13/2006");

    // Each call toggles the year: the first sets the flag on its month rows, the second clears it
    // on months and year row alike. A year without rows returns 0.
    ASSERT_EQ(zoom(window(), YearRow(2002), &map_), 1);
    EXPECT_EQ(map_.at(MakePeriode(7, 2002)).GetZoom(), 1);
    ASSERT_EQ(zoom(window(), YearRow(2002), &map_), 1);
    EXPECT_EQ(map_.at(YearRow(2002)).GetZoom(), 0);
    EXPECT_EQ(map_.at(MakePeriode(7, 2002)).GetZoom(), 0);
    EXPECT_EQ(zoom(window(), YearRow(1990), &map_), 0);
}

// A fiscal year from July: an asset bought in February 2002 belongs to the
// fiscal year 2001, whose row is the list's first year (key 13), not a year
// before it.
TEST_F(StoredRowsTest, DepreciationListCountsYearsFromTheFiscalYearOfAcquisition)
{
    startFiscalYearsInJuly();
    AssetData february;
    february.acquired = Day(15, 2, 2002);
    qvx::RecordPtr a = asset(february);
    // Counted from July, February 2002 is period 8 of fiscal year 2001, and sixty months from
    // there end in period 7 of 2006.
    qvx::SetLongField(a.get(), k::AnlPerFertig, static_cast<LONG>(MakePeriode(7, 2006)));
    AuswertungMap rows;
    // Empty rows are enough here, as only the labels and keys are checked. Counting from the
    // calendar year 2002 would give the first row 13 - 100 = -87 instead of 13.
    rows[YearRow(2001)];
    rows[YearRow(2002)];
    const auto years = ktfibu3::AuswListeZeilen(window(), a.get(), rows, 0);
    ASSERT_EQ(years.size(), 2u);
    EXPECT_EQ(years[0].text.substr(0, 9), "\x05\t13/2001");
    EXPECT_EQ(years[0].key, 13);
    EXPECT_EQ(years[1].key, 113);
}

// The list of a real dialog gets the lines after what it held, each line
// with its key; the line added last is the current one.
TEST_F(StoredRowsTest, DepreciationListIntoADialogList)
{
    const HWND dialog = DlgOpen(window(), ModuleFind("DlgFixture"), "KUNDE", 0);
    ASSERT_NE(dialog, nullptr);
    const HWND list = DlgGetItem(dialog, 3005);
    ASSERT_NE(list, nullptr);
    // This earlier line takes index 0 and shifts every depreciation line by one, hence the + 1 in
    // the size and index checks below.
    ASSERT_EQ(DlgListAddString(list, 0, "vorher", 7), 0);
    ASSERT_EQ(FillAuswListe(window(), asset_.get(), list, &map_, 2002), 1);
    const auto expected = ktfibu3::AuswListeZeilen(window(), asset_.get(), map_, 2002);
    ASSERT_EQ(DlgListGetSize(list, 0), static_cast<int>(expected.size()) + 1);
    char text[256] = "";
    ASSERT_TRUE(DlgListGetString(list, 0, 0, text, sizeof text));
    EXPECT_STREQ(text, "vorher");
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const int index = static_cast<int>(i) + 1;
        ASSERT_TRUE(DlgListGetString(list, 0, index, text, sizeof text));
        EXPECT_EQ(text, expected[i].text) << i;
        EXPECT_EQ(DlgListGetItemData(list, 0, index), expected[i].key) << i;
    }
    // Index 2 is January 2002, after the earlier line and the folded 2001. Its 174,00 is what
    // remains of 2 000 after eleven months of 166. Finding the text at position 0 makes this a
    // prefix test.
    ASSERT_TRUE(DlgListGetString(list, 0, 2, text, sizeof text));
    EXPECT_EQ(std::string(text).rfind("\x04\t01/2002\tLinear\t174,00\t", 0), 0u) << text;
    EXPECT_EQ(DlgListGetCurIndex(list, 0), static_cast<int>(expected.size()));
    DlgClose(dialog);
}

TEST_F(StoredRowsTest, HistoryRowsOfAYear)
{
    // Two entries fall in 2002 and one in 2003, so the count for 2002 also shows that the later
    // year is left out.
    for (const tagKDATE& d : {Day(1, 3, 2002), Day(1, 9, 2002), Day(1, 2, 2003)}) {
        qvx::RecordPtr r(dbCreateOpenRecord(window(), nullptr, "*sAnlHist", 1));
        qvx::SetLongField(r.get(), k::wAnlID, 1);
        SetFieldValue(r.get(), k::sHistDatum, &d);
        qvx::SetLongField(r.get(), k::sHistPer, static_cast<LONG>(MakePeriode(d.month, d.year)));
        ASSERT_TRUE(dbStore(r.get(), k::HistIdDatumVor));
    }
    LONG count = -1;
    ASSERT_EQ(CountHistRecInYear(window(), asset_.get(), 2002, &count), 1);
    EXPECT_EQ(count, 3);  // two entries, acquired in another year
    ASSERT_EQ(CountHistRecInYear(window(), asset_.get(), 2001, &count), 1);
    EXPECT_EQ(count, 0);
}

TEST(DepreciationRows, KeysTextsAndCopies)
{
    // The key is year * 100 + period, which sorts rows by time with the year row after its months.
    // Keys are not consecutive across years: 200401 - 200313 = 88.
    EXPECT_EQ(HashKey(MakePeriode(13, 2003)), 200313u);
    EXPECT_EQ(HashKey(MakePeriode(1, 2004)) - HashKey(MakePeriode(13, 2003)), 88u);
    MonatsAuswertung row;
    row.SetZoom(1);
    row.SetAfA(Currency(5));
    const MonatsAuswertung copy = row;
    EXPECT_EQ(copy, row);
    // Without a record, Init returns 0 and must leave the row's values as they were.
    EXPECT_EQ(row.Init(nullptr), 0);
    EXPECT_EQ(row, copy);
    row.Reset();
    EXPECT_EQ(row, MonatsAuswertung());
}

// Row nodes given back are handed out again, also beyond the number a
// thread keeps and when another thread frees them: every row keeps its own
// values.
TEST(DepreciationRows, NodesAreReusedWithoutMixingRows)
{
    // Each i gets a row of its own, thirteen to a year from 1900 on, with i as its amount. A
    // mixed-up row therefore shows as a wrong number: i = 12 lands in period 13 of 1900 and must
    // read 12,00.
    auto fill = [](AuswertungMap& map) {
        for (int i = 0; i < 5000; ++i)
            map[MakePeriode(static_cast<unsigned>(i % 13 + 1), static_cast<unsigned>(1900 + i / 13))].SetAfA(
                Currency(i));
    };
    AuswertungMap first;
    fill(first);
    // The copy keeps rows of its own, so it stays valid as the yardstick when the first map is
    // cleared and its nodes are reused.
    const AuswertungMap expected = first;
    first.clear();
    AuswertungMap again;
    fill(again);
    EXPECT_EQ(again, expected);
    std::thread other([&] {
        // The map moved in here is destroyed when the lambda ends, so its rows are freed on this
        // thread and not on the one that filled them.
        AuswertungMap mine = std::move(again);
        EXPECT_EQ(mine, expected);
    });
    // Joining before the third fill ensures that the other thread has finished freeing its rows.
    other.join();
    AuswertungMap third;
    fill(third);
    EXPECT_EQ(third, expected);
    EXPECT_EQ(Text(third.at(MakePeriode(13, 1900)).GetAfA()), "12,00");
}

TEST_F(StoredRowsTest, MethodTexts)
{
    // The order follows the numeric values 0 to 3 of the method enumeration, because the loop
    // casts its index to it.
    const char* expected[] = {"Linear", "Degressiv", "Leistung", "(Historie)"};
    for (int art = 0; art < 4; ++art) {
        char text[16] = "";
        EXPECT_EQ(GetAbschreibungsartText(static_cast<tagAbschreibungsart>(art), text), 1);
        EXPECT_STREQ(text, expected[art]);
    }
    // A method without a text of its own still returns 1 but leaves the buffer untouched, so the
    // caller's earlier content remains.
    char text[16] = "vorher";
    EXPECT_EQ(GetAbschreibungsartText(AbschrGwG, text), 1);
    EXPECT_STREQ(text, "vorher");
}

}  // namespace
}  // namespace assets::test
