// The purpose-text archive: rows made by any of the three texts, found and
// deleted whole, and removed for accounts without a line in the proposal
// list.
#include "KtZvk/purpose_archive.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KtZvk/module_instance.h"
#include "KtZvk/payment_run.h"
#include "KtZvk/tests/zvk_fixture.h"
#include "ids/KtZvk.h"

namespace ktzvk::test {
namespace {

namespace z = ids::KtZvk;

// Drives the archive directly through its set, get and delete calls, then indirectly through a
// payment run that reads it. Archives are initialised before use, and the fixture writes
// proposal-list lines itself so that UpdateVZs has accounts to compare with. The three texts of an
// account share one row: setting one of them creates the row, and a getter's result says whether
// the row exists, not whether its text is filled.
class PurposeArchive : public ZvkTest {
protected:
    void listLine(const char* account, const char* item)
    {
        qvx::RecordPtr r(dbCreateOpenRecord(window(), Instance(), "$DlgDaten", 1));
        ASSERT_TRUE(r);
        ClearRecord(r.get());
        SetFieldValue(r.get(), z::tDlgKonto, account);
        SetFieldValue(r.get(), z::tDlgOpNr, item);
        ASSERT_TRUE(dbStore(r.get(), z::tDlgIndex));
    }
};

TEST_F(PurposeArchive, TextsPerAccount)
{
    CVZArchiv archive;
    ASSERT_EQ(archive.Init(window()), 1);
    EXPECT_EQ(archive.State(), 0);
    // Starts filled, because an empty string could not show whether the failed lookup cleared it.
    std::string text = "alt";
    EXPECT_EQ(archive.GetVZweck("K000001", &text), 0);
    EXPECT_EQ(text, "") << "an unknown account empties the text";

    ASSERT_TRUE(archive.SetBuchtext("K000001", "Miete Januar"));
    EXPECT_NE(archive.GetVZweck("K000001", &text), 0) << "the row exists";
    EXPECT_EQ(text, "");
    ASSERT_TRUE(archive.SetVZweck("K000001", "Miete\nJanuar 2027"));
    ASSERT_TRUE(archive.SetBelegNummer("K000001", "B-17"));
    EXPECT_NE(archive.GetVZweck("K000001", &text), 0);
    EXPECT_EQ(text, "Miete\nJanuar 2027");
    EXPECT_NE(archive.GetBuchtext("K000001", &text), 0);
    EXPECT_EQ(text, "Miete Januar");
    EXPECT_NE(archive.GetBelegNummer("K000001", &text), 0);
    EXPECT_EQ(text, "B-17");

    EXPECT_NE(archive.DeleteVZweck("K000001"), 0);
    EXPECT_EQ(archive.GibtsVZweck("K000001"), 0) << "the whole row went";
    EXPECT_EQ(archive.DeleteVZweck("K000001"), 0);
}

TEST_F(PurposeArchive, KeepsOnlyAccountsOfTheProposalList)
{
    CVZArchiv archive(window());
    ASSERT_EQ(archive.Init(window()), 1);
    for (const char* account : {"K000001", "K000002", "K000003"}) ASSERT_TRUE(archive.SetVZweck(account, "x"));
    listLine("K000002", "R1");
    listLine("K000002", "R2");
    // Shares its first seven characters with K000002 but has no archive row, so the clean-up also
    // meets a key that nearly equals a stored one.
    listLine("K0000021", "R1");
    archive.UpdateVZs();
    EXPECT_EQ(archive.GibtsVZweck("K000001"), 0);
    EXPECT_EQ(archive.GibtsVZweck("K000002"), 1) << "an account with several lines stays";
    EXPECT_EQ(archive.GibtsVZweck("K000003"), 0);
}

TEST_F(PurposeArchive, ARunTakesTheArchivedTextFirst)
{
    storeHouseBank(1);
    storePerson("K000001", "Müller", "0123456789", "70050000");
    CVZArchiv archive;
    ASSERT_EQ(archive.Init(window()), 1);
    // The run hands the tab out as a blank, as the expected line below shows.
    ASSERT_TRUE(archive.SetVZweck("K000001", "Miete\tJanuar"));
    ASSERT_TRUE(archive.SetBuchtext("K000001", "Miete"));
    TextRun run;
    ASSERT_EQ(run.Init(window(), 1, 0), 1) << run.GetLogFile();
    ZahlungsPosten p;
    p.konto = "K000001";
    p.opNummer = "R1";
    p.belegBrutto = p.zahlBetrag = Currency(10);
    ASSERT_EQ(run.AddOP(p), 1) << run.GetLogFile();
    ASSERT_EQ(run.Do(), 1) << run.GetLogFile();
    // The parts after the account are purpose text, booking text and voucher number, split by
    // bars; the last is empty because no voucher number was archived.
    EXPECT_EQ(run.texts, std::vector<std::string>{"K000001: Miete Januar|Miete|"});
}

}  // namespace
}  // namespace ktzvk::test
