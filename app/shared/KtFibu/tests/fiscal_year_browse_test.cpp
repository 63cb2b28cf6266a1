// The fiscal-year list with its periods and marks, deleting a year from it,
// and the first page of a period's final journal.
#include "KtFibu/closing/fiscal_year_browse.h"
#include "KtFibu/tests/year_support.h"
#include "dlg/dlg_driver.h"

namespace ledger::test {
namespace {

namespace f = ids::KtFibu;
namespace k = ids::KtrWin;

using FiscalYearBrowseTest = YearTest;

TEST_F(FiscalYearBrowseTest, AnExpandedYearShowsTheMarksOfItsPeriods)
{
    // Each value is the last period that carries its mark, and they differ on purpose: period 2
    // lies within all five limits, while period 3 lies beyond the closing (2) and the
    // general-ledger sheets (2).
    setHeader(2001, {{k::FKopfAbgMonat, 2},
                     {k::FKopfJournalGedrBis, 3},
                     {k::FKopfSachKtoBlGedrBis, 2},
                     {k::FKopfDebKtoBlGedrBis, 3},
                     {k::FKopfKredKtoBlGedrBis, 3}});
    qvx::ScriptDialog("FibuKopf", [](qvx::DlgDriver& d) {
        ASSERT_EQ(d.entries(f::itFibuKopfListe).size(), 2u);
        EXPECT_TRUE(d.visible(f::itFibuKopfLoeschen));
        // Details on the year 2001.
        ASSERT_TRUE(d.select(f::itFibuKopfListe, 1));
        ASSERT_TRUE(d.click(f::itFibuKopfDetails));
        const std::vector<std::string> rows = d.entries(f::itFibuKopfListe);
        ASSERT_EQ(rows.size(), 2u + 13u);
        EXPECT_NE(rows[4].find("\u2713\t DK\t "), std::string::npos) << rows[4];   // period 3
        EXPECT_NE(rows[3].find("\u2713\tSDK\t\u2713"), std::string::npos) << rows[3];  // period 2
        EXPECT_NE(rows[14].find("Abschluß"), std::string::npos) << rows[14];
        Picture(d.window(), "buchungsjahre.png");
        // A double click on a period line collapses its year again.
        ASSERT_TRUE(d.dblClick(f::itFibuKopfListe, 4));
        EXPECT_EQ(d.entries(f::itFibuKopfListe).size(), 2u);
        d.cancel();
    });
    EXPECT_EQ(BrowseFibuKopf(window(), TRUE), 1);
}

TEST_F(FiscalYearBrowseTest, DeletingTheLatestYearFromTheListRefillsIt)
{
    // The added year makes a third line, so index 2 is 2002.
    storeYear(2002);
    qvx::ScriptDialog("FibuKopf", [](qvx::DlgDriver& d) {
        ASSERT_TRUE(d.select(f::itFibuKopfListe, 2));
        // The nested script and the answer to the confirmation have to be in place before the
        // click and the OK that need them, because those calls run the dialog through.
        qvx::ScriptDialog("DelBew", [](qvx::DlgDriver& del) {
            EXPECT_TRUE(del.setCheck(f::itDelBewGanz, 1));
            qvx::DlgDriver::answer(IDOK);
            del.ok();
        });
        ASSERT_TRUE(d.click(f::itFibuKopfLoeschen));
        EXPECT_EQ(d.entries(f::itFibuKopfListe).size(), 2u);
        d.cancel();
    });
    EXPECT_EQ(BrowseFibuKopf(window(), TRUE), 1);
    // The year is gone from the list but its header can still be read, now carrying the deletion
    // mark.
    EXPECT_EQ(marks(2002).deleted, 1);

    qvx::ScriptDialog("FibuKopf", [](qvx::DlgDriver& d) {
        EXPECT_FALSE(d.visible(f::itFibuKopfLoeschen));
        d.cancel();
    });
    EXPECT_EQ(BrowseFibuKopf(window(), FALSE), 1);
}

TEST_F(FiscalYearBrowseTest, TheJournalPageCountsThePagesOfTheEarlierPeriods)
{
    qvx::RecordPtr r(dbCreateOpenRecord(window(), nullptr, "*bFibuHd", 1));
    ASSERT_TRUE(r);
    const LONG year = 2001, printed = 4;
    SetFieldValue(r.get(), k::FKopfBuchJahr, &year);
    ASSERT_TRUE(dbFind(r.get(), k::FKopfBuchJahr));
    // Element i holds the page count of period i + 1. Period 4 therefore starts on page 12 + 9 +
    // 15 + 1 = 37, period 1 on page 1, and period 5 gives 0 because the journal is printed only up
    // to 4.
    const DWORD pages[3] = {12, 9, 15};
    for (int i = 0; i < 3; ++i) SetVectorFieldValue(r.get(), k::FKopfJournalSeite, i, &pages[i]);
    SetFieldValue(r.get(), k::FKopfJournalGedrBis, &printed);
    ASSERT_TRUE(dbUpdate(r.get(), k::FKopfBuchJahr));

    struct Case {
        LONG year, period, found, page;
    };
    for (const Case& c : {Case{2001, 1, 1, 1}, Case{2001, 4, 1, 37}, Case{2001, 5, 1, 0}, Case{2003, 1, 0, 0}}) {
        // Neither start value is a valid result, so the checks show that both outputs are written
        // even for 2003, where no year is found.
        LONG page = -1;
        char text[128] = "x";
        EXPECT_EQ(GetJournalSeiteDATEV(window(), c.year, c.period, &page, text, sizeof text), c.found) << c.period;
        EXPECT_EQ(page, c.page) << c.year << "/" << c.period;
        EXPECT_STREQ(text, "");
    }
}

}  // namespace
}  // namespace ledger::test
