// The journal of open-item re-postings: the dialog, the print with its
// page per account kind, and what the question after the print deletes.
#include <gtest/gtest.h>

#include <string>

#include "KtFibu/open_items/op_repost.h"
#include "KtFibu/tests/ledger_test.h"
#include "KtFibu/tests/open_items_support.h"
#include "KtMain1/tests/terms_support.h"
#include "dlg/dlg_driver.h"
#include "forms/output.h"
#include "ids/KtFibu.h"
#include "utils/msgbox.h"

namespace ledger::test {
namespace {

namespace f = ids::KtFibu;

// Tests the journal from log line to print to deletion. The print goes to the recording output,
// from which pages() reads the text, while logLines() tells what the question after the print left
// in the log.
class OpRepostJournal : public LedgerTest {
protected:
    void SetUp() override
    {
        LedgerTest::SetUp();
        company().frame().global_forms = KONTORA_FORMS;
        // The recording output is shared by the tests, so an earlier print would otherwise still
        // be there when a test expects no pages.
        qvx::forms::DefaultRecordingOutput().last = {};
    }

    // One log line for each of a supplier's and two customers' items.
    void logThree()
    {
        // The items have to be stored first, because a log line can only be written for an
        // existing item.
        StoreItem(window(), {"K70000", "E1", Date(2, 1, 2025), Date(1, 3, 2025), "200,00", "200,00"});
        StoreItem(window(), {"D10000", "R1", Date(1, 1, 2025), Date(31, 1, 2025), "119,00", "40,00"});
        StoreItem(window(), {"D10001", "R3", Date(1, 12, 2024), Date(15, 12, 2024), "80,00", "-40,00"});
        // The supplier is logged first on purpose of order: the customers can only come out on the
        // first page if the print sorts.
        ASSERT_NE(WriteOPUmBuchLine(window(), "K70000", "E9", "E1", Money("200,00"), 0), 0);
        ASSERT_NE(WriteOPUmBuchLine(window(), "D10000", "R9", "R1", Money("40,00"), 0), 0);
        ASSERT_NE(WriteOPUmBuchLine(window(), "D10001", "R9", "R3", Money("-40,00"), 0), 0);
    }

    // Counts the whole log, printed lines or not.
    long logLines() const
    {
        qvx::RecordPtr log(dbCreateOpenRecord(window(), ktfibu::Instance(), "$OpProt", 3));
        return dbGetRecordCount(log.get());
    }

    static std::vector<std::string> pages()
    {
        std::vector<std::string> texts;
        for (const auto& page : qvx::forms::DefaultRecordingOutput().last.pages) texts.push_back(page.allText());
        return texts;
    }
};

TEST_F(OpRepostJournal, TheDialogPrintsByAccountWithEachKindOnItsOwnPage)
{
    logThree();
    masterdata::test::PicturedPrint print("op_umbuchung_journal");
    // Answers the question whether to delete the printed lines; it has to be queued before the
    // print starts.
    qvx::HeadlessMessages().answer(IDNO);
    qvx::ScriptDialog("OpUmbuchungsJournal", [&](qvx::DlgDriver& d) {
        Picture(d.window(), "op_umbuchung_dialog.png");
        // Entry 1 sorts by account, as the printed title confirms.
        EXPECT_TRUE(d.select(f::itOpUmbSortierung, 1));
        EXPECT_TRUE(d.ok());
    });

    EXPECT_EQ(OPUmbuchungsJournal(window()), 1);

    const auto printed = pages();
    // Both pages are indexed below, so another count has to stop the test.
    ASSERT_EQ(printed.size(), 2u) << "customers and suppliers on pages of their own";
    EXPECT_NE(printed[0].find("Umbuchungsjournal (sortiert nach Konten)"), std::string::npos) << printed[0];
    EXPECT_NE(printed[0].find("D10000"), std::string::npos);
    EXPECT_NE(printed[0].find("D10001"), std::string::npos);
    EXPECT_EQ(printed[0].find("K70000"), std::string::npos);
    EXPECT_NE(printed[1].find("K70000"), std::string::npos);
    EXPECT_NE(printed[0].find("EUR"), std::string::npos) << "the currency's code";
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_NE(Messages()[0].find("gelöscht"), std::string::npos);
    EXPECT_EQ(logLines(), 3) << "No keeps every line";
}

TEST_F(OpRepostJournal, YesDeletesThePrintedLinesAndAnEmptyLogSaysSo)
{
    // This call prints without the dialog; false sorts by date. An empty log gives a message, the
    // result 0 and no page.
    EXPECT_EQ(PrintOPUmbuchungsJournal(window(), false), 0);
    EXPECT_EQ(Messages(), std::vector<std::string>{"Es sind keine Protokolldaten zu Umbuchungen vorhanden."});
    EXPECT_EQ(qvx::forms::DefaultRecordingOutput().last.pages.size(), 0u);

    logThree();
    qvx::HeadlessMessages().reset();
    qvx::HeadlessMessages().answer(IDYES);
    EXPECT_EQ(PrintOPUmbuchungsJournal(window(), false), 1);
    // The two customers' lines stand together, so the kind changes once and two pages result.
    EXPECT_EQ(pages().size(), 2u) << "sorted by date, the change of kind still starts a page";
    EXPECT_EQ(logLines(), 0);
}

// Cancelling ends before print and question, so no answer is queued and the three lines stay.
TEST_F(OpRepostJournal, CancelPrintsNothing)
{
    logThree();
    qvx::ScriptDialog("OpUmbuchungsJournal", [&](qvx::DlgDriver& d) { EXPECT_TRUE(d.cancel()); });
    EXPECT_EQ(OPUmbuchungsJournal(window()), 0);
    EXPECT_TRUE(pages().empty());
    EXPECT_EQ(logLines(), 3);
}

}  // namespace
}  // namespace ledger::test
