// While a final invoice-out journal waits for the user to confirm its
// printout, another workstation posts an invoice of the same company: the
// posting goes through at once, the confirmed journal marks only the rows
// it printed, and the new invoice waits unprinted for the next journal.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "AuftragReport/invoice_journal.h"
#include "AuftragReport/tests/journal_test.h"
#include "KtFibu/tests/workstation_support.h"
#include "KtUtils/tlninfo.h"
#include "dlg/dlg_driver.h"
#include "testing/test_process.h"

namespace ordrep_journal_two {
namespace {

// The two tests here are the two sides of one scenario, run in separate processes. The parent
// passes the shared folder and the company file through these variables, and marks in that folder
// fix the order: "bereit" once the second workstation has the company open, "wartet" once the
// journal stands at its question, "gebucht" once the invoice is posted.
constexpr char kFolderVariable[] = "AUFTRAGREPORT_JOURNAL_FOLDER";
constexpr char kCompanyVariable[] = "AUFTRAGREPORT_JOURNAL_COMPANY";

// The other workstation: posts one invoice while the journal waits.
TEST(JournalWorkstation, PostsAnInvoice)
{
    const char* folder = std::getenv(kFolderVariable);
    const char* file = std::getenv(kCompanyVariable);
    // In an ordinary run of the suite the variables are not set, so this half skips and does its
    // work only when the other test starts it.
    if (!folder || !file) GTEST_SKIP() << "the other workstation of JournalWhileConfirming";
    ledger::test::WorkstationCompany company(folder);
    ASSERT_TRUE(company.started());
    CTlnInfo* info = nullptr;
    ASSERT_TRUE(GetTlnInfo(company.window(), &info) && info->SetMandantDatei(file));
    ledger::test::SetMark(folder, "bereit");
    ASSERT_TRUE(ledger::test::WaitForMark(folder, "wartet"));

    // An order and its invoice, numbered and posted.
    const HWND w = company.window();
    qvx::RecordPtr document(CreateRecord(w, nullptr, "*ABFDok")), position(CreateRecord(w, nullptr, "*ABFPos"));
    tagKDATE today{};
    GetCurDate(&today);
    LONG ids[2] = {};
    // The first pass makes the order while ids[0] is still 0, so it has no predecessor. The second
    // passes that order's id and takes its position 1 with a null amount instead of a quantity.
    for (int i = 0; i < 2; ++i) {
        ABFDocHandle* handle = nullptr;
        const LONG kind = i == 0 ? ktabf2::doc_kind::kAuftrag : ktabf2::doc_kind::kRechnung;
        ASSERT_TRUE(ABFDocCreate(w, document.get(), position.get(), kind, ids[0], ktabf2::test::kCustomer, &today, 1,
                                 &handle));
        tagCY one = Currency(1).Cy();
        ASSERT_TRUE(ABFDocAddPosition(handle, i, ktabf2::pos_type::kNormal, nullptr, ktabf2::test::kArticle, nullptr,
                                      nullptr, i ? nullptr : &one, 0, nullptr));
        char number[8] = {};
        ASSERT_TRUE(ABFDocCommitEx(handle, nullptr, FALSE, &ids[i], number));
    }
    qvx::RecordPtr invoice(dbCreateOpenRecord(w, nullptr, "*ABFDok", 1));
    ASSERT_TRUE(ktabf2::FindDocument(invoice.get(), ids[1]));
    ASSERT_EQ(SetRechnungNr(w, invoice.get()), 1);
    ASSERT_TRUE(ktabf2::FindDocument(invoice.get(), ids[1]));
    ASSERT_EQ(BuchSingleDoc(w, invoice.get(), nullptr), 1);
    // Set only after the posting has returned 1; a failed assertion above leaves the function
    // first, and the mark stays unset.
    ledger::test::SetMark(folder, "gebucht");
}

class JournalWhileConfirming : public auftragreport::test::JournalTest {};

TEST_F(JournalWhileConfirming, AnotherWorkstationPostsMeanwhile)
{
    const std::string first = postedInvoice(2);
    char data[260] = {};
    ASSERT_TRUE(GetDataPath(window(), data, sizeof data));
    const std::string folder = company().folder();
    const pid_t other = qvx::testing::StartTestProcess(
        "JournalWorkstation.PostsAnInvoice",
        {{kFolderVariable, folder}, {kCompanyVariable, (std::filesystem::path(data) / "Auftrag.ktr").string()}});
    // The journal starts only after the other side is ready, so the wait at the question covers
    // just the posting.
    ASSERT_TRUE(ledger::test::WaitForMark(folder, "bereit"));

    // At the question the other workstation posts, then the user confirms.
    struct Confirming : qvx::MessagePresenter {
        std::string folder;
        std::vector<std::string> texts;
        bool posted = false;
        // Called from inside RABuchCommand, which therefore stays at its question until this
        // returns. The outcome of the wait is stored and checked later, because a fatal assertion
        // cannot be used in a function that returns a value.
        int show(const qvx::MessageBoxRequest& request) override
        {
            texts.push_back(request.text);
            ledger::test::SetMark(folder, "wartet");
            posted = ledger::test::WaitForMark(folder, "gebucht");
            return IDOK;
        }
    } presenter;
    presenter.folder = folder;
    qvx::ScriptDialog("RABuch", [](qvx::DlgDriver& dlg) { EXPECT_TRUE(dlg.ok()); });
    qvx::SetMessagePresenter(&presenter);
    const LONG result = RABuchCommand(window());
    // The presenter is a local object, so it is taken out again before the assertions below can
    // leave the test.
    qvx::SetMessagePresenter(nullptr);
    EXPECT_EQ(qvx::testing::WaitForTestProcess(other), 0);

    EXPECT_EQ(result, 1);
    EXPECT_EQ(presenter.texts, std::vector<std::string>{"Ausdruck in Ordnung ?"});
    EXPECT_TRUE(presenter.posted) << "the other workstation could not post while the journal waited";
    const auto rows = journalRows();
    ASSERT_EQ(rows.size(), 2u);
    // Rows come by document id, so the invoice posted before the journal is first.
    EXPECT_EQ(rows[0], (JournalRowState{first, true, 1, true}));
    EXPECT_FALSE(rows[1].printed) << rows[1].erfNr;
    EXPECT_EQ(storedNextPage(), 2);
}

}  // namespace
}  // namespace ordrep_journal_two
