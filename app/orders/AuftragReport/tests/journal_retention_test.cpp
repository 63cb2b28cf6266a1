// An Austrian company (the shipped RLG chart): a confirmed final journal
// keeps a copy of every printed line for the extended retention, with its
// page; the reset takes the marks back and leaves those copies.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "AuftragLib/document_posting.h"
#include "AuftragLib/invoice_number.h"
#include "AuftragReport/invoice_journal.h"
#include "AuftragReport/journal_support.h"
#include "KtAbf2/document_interface.h"
#include "KtAbf2/document_kinds.h"
#include "KtAbf2/document_records.h"
#include "KtAbf2/tests/document_articles.h"
#include "KtFibu/tests/ledger_test.h"
#include "KtMain2/tests/dialog_store.h"
#include "KtUtils/company_setup.h"
#include "KtUtils/shipped_charts.h"
#include "KtUtils/tlninfo.h"
#include "db/db.h"
#include "dlg/dlg_driver.h"
#include "ids/AuftragReport.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"

namespace ordrep_journal_retention {
namespace {

namespace k = ids::KtrWin;
namespace r = ids::AuftragReport;

// Builds an Austrian company from the shipped chart, posts invoices in it and reads back the rows
// that a final journal print keeps. The setup first creates the company file, then points the
// window's session at it, and after that stores the article and the customer, so that they land in
// the new company. Invoices are made from an order, numbered and posted before the journal runs.
// The test compares the kept rows after the print and again after the reset.
class AustrianJournal : public ledger::test::LedgerTest {
protected:
    void SetUp() override
    {
        ledger::test::LedgerTest::SetUp();
        if (HasFatalFailure()) return;
        // The charts have to be copied and registered before the company is created, since the
        // creation picks its chart by name.
        const std::filesystem::path stamm = ledger::test::CopyIntoStamm(window(), KONTORA_CHARTS_STAMM);
        const std::string path = (stamm.parent_path() / "Wien.ktr").string();
        ktutils::RegisterShippedCharts(window());
        // Read before the company is created, because its year becomes the company's year; the
        // documents carry the same date and so fall into it.
        GetCurDate(&today_);
        ASSERT_TRUE(ktutils::CreateCompanyFromChart(
            window(), {path, "WIEN", "Wien GmbH", 43, "RLG-Kontenrahmen (Stat. wahlweise)", today_.year}));
        CTlnInfo* info = nullptr;
        // From here on the window works on the new file. The check on GetTlnInfo comes first so
        // that info is not used when the call fails.
        ASSERT_TRUE(GetTlnInfo(window(), &info) && info->SetMandantDatei(path.c_str()));
        company().frame().global_forms = KONTORA_FORMS;
        ktabf2::test::StoreArticle(window(), "KABEL-10", "Kabel 10 m", Currency(10));
        masterdata::test::StoreNewPerson(window(), "D000001", [](tagWUXRECORD* p) {
            SetFieldValue(p, k::PersKtoName1, "Elektro Gruber");
            SetFieldValue(p, k::PersKtoKurzbez, "GRUBER");
        });
        // Drops the messages and answers left from the setup, so the answers the test queues meet
        // the questions they are meant for.
        qvx::HeadlessMessages().reset();
    }

    // An order of `quantity` cables and its invoice, numbered and posted.
    void postInvoice(int quantity)
    {
        // Index 0 is the order and index 1 its invoice. In the first pass ids[0] is still 0, so
        // the order has no source document; its commit fills in the id that the second pass hands
        // over as the source.
        LONG ids[2] = {};
        for (int i = 0; i < 2; ++i) {
            qvx::RecordPtr document(CreateRecord(window(), nullptr, "*ABFDok")),
                position(CreateRecord(window(), nullptr, "*ABFPos"));
            ABFDocHandle* handle = nullptr;
            const LONG kind = i ? ktabf2::doc_kind::kRechnung : ktabf2::doc_kind::kAuftrag;
            ASSERT_TRUE(ABFDocCreate(window(), document.get(), position.get(), kind, ids[0], "D000001", &today_, 1,
                                     &handle))
                << (qvx::HeadlessMessages().shown().empty() ? "" : qvx::HeadlessMessages().shown().back().plain);
            tagCY amount = Currency(quantity).Cy();
            // The loop index also names the source position: 0 for the order, which has none, and
            // 1 for the invoice, which takes the order's first position. The amount is given for
            // the order alone; the invoice passes null and gets it from there.
            ASSERT_TRUE(ABFDocAddPosition(handle, i, ktabf2::pos_type::kNormal, nullptr, "KABEL-10", nullptr, nullptr,
                                          i ? nullptr : &amount, 0, nullptr));
            // Room for seven characters, as in R000001, and the terminator.
            char number[8] = {};
            ASSERT_TRUE(ABFDocCommitEx(handle, nullptr, FALSE, &ids[i], number));
        }
        qvx::RecordPtr stored(dbCreateOpenRecord(window(), nullptr, "*ABFDok", 1));
        ASSERT_TRUE(ktabf2::FindDocument(stored.get(), ids[1]));
        ASSERT_EQ(SetRechnungNr(window(), stored.get()), 1);
        // Numbering has to come before posting. The document is looked up again in between so that
        // posting starts from the row as it is stored now.
        ASSERT_TRUE(ktabf2::FindDocument(stored.get(), ids[1]));
        ASSERT_EQ(BuchSingleDoc(window(), stored.get(), nullptr), 1);
    }
    // The retention rows: number, net amount and page.
    std::vector<std::string> retained()
    {
        std::vector<std::string> rows;
        qvx::RecordPtr t(dbCreateOpenRecord(window(), auftragreport::Instance(), "$EABPRABuch", 3));
        // If the table does not open, the loop does not start and the list stays empty, which the
        // comparison in the test reports. The rows come in the order of EABPRALfn.
        for (bool on = t && dbGetFirst(t.get(), r::EABPRALfn); on; on = dbGetNext(t.get(), r::EABPRALfn))
            rows.push_back(qvx::TextField(t.get(), r::EABPRAErfNr) + " " +
                           qvx::MoneyField(t.get(), r::EABPRANetto).ToStr(2, 0) + " " +
                           std::to_string(qvx::LongField(t.get(), r::EABPRASeite)));
        return rows;
    }

    // Date of the orders and invoices, and source of the company's year.
    tagKDATE today_{};
};

TEST_F(AustrianJournal, FinalPrintKeepsItsLinesAndTheResetLeavesThem)
{
    postInvoice(2);
    postInvoice(3);
    // The dialog script and the answer to the confirmation are both used up while the command
    // runs, so they must be set before it is called.
    qvx::ScriptDialog("RABuch", [](qvx::DlgDriver& dlg) { EXPECT_TRUE(dlg.ok()); });
    qvx::HeadlessMessages().answer(IDOK);
    ASSERT_EQ(RABuchCommand(window()), 1);
    // The article costs 10, so quantities 2 and 3 give 20,00 and 30,00 net; both invoices fit on
    // page 1.
    const std::vector<std::string> kept{"R000001 20,00 1", "R000002 30,00 1"};
    EXPECT_EQ(retained(), kept);

    // The reset asks twice, and both questions need OK for it to go ahead.
    qvx::HeadlessMessages().answer(IDOK);
    qvx::HeadlessMessages().answer(IDOK);
    ASSERT_TRUE(auftragreport::ResetInvoiceJournal(window()));
    EXPECT_EQ(retained(), kept) << "the reset keeps the retention rows";
    // Shows that the reset did take effect: the page count is back at 1, although the kept rows
    // still carry their page.
    EXPECT_EQ(auftragreport::NextJournalPage(window()), 1);
}

}  // namespace
}  // namespace ordrep_journal_retention
