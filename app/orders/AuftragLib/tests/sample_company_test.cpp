// The sample company the build makes holds December's order processing: a
// quotation, the order made from it at the quoted price, a second order, a
// delivery note and an invoice of each order; the invoices numbered and
// posted, so that the ledger holds their postings, revenue and open items.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "KtAbf2/document_kinds.h"
#include "KtAbf2/document_records.h"
#include "KtFibu/postings/posting_browse.h"
#include "KtFibu/tests/ledger_test.h"
#include "KtFibu/tests/posting_support.h"
#include "KtUtils/tlninfo.h"
#include "db/db.h"
#include "ids/KtrWin.h"
#include "testing/test_dir.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"

namespace sample_company_test {
namespace {

namespace fs = std::filesystem;
namespace k = ids::KtrWin;
namespace kind = ktabf2::doc_kind;

class SampleCompany : public ledger::test::LedgerTest {
protected:
    void SetUp() override
    {
        ledger::test::LedgerTest::SetUp();
        const fs::path copy = qvx::testing::TestDir("auftrag_beispiel") / "beispiel.ktr";
        fs::copy_file(KONTORA_SAMPLE_COMPANY, copy, fs::copy_options::overwrite_existing);
        CTlnInfo* info = nullptr;
        ASSERT_TRUE(GetTlnInfo(window(), &info));
        ASSERT_TRUE(info->SetMandantDatei(copy.string().c_str())) << ::testing::PrintToString(ledger::test::Messages());
    }
};

struct Doc {
    LONG kind;
    std::string number, customer, date, total;
    bool operator==(const Doc&) const = default;
};

void PrintTo(const Doc& d, std::ostream* os)
{
    *os << d.kind << " " << d.number << " " << d.customer << " " << d.date << " " << d.total;
}

std::string DateText(const tagKDATE& date)
{
    char text[DATE_TEXT_SIZE] = {};
    DateToStr(&date, text);
    return text;
}

TEST_F(SampleCompany, HoldsDecembersDocumentsWithTheInvoicesPostedToTheLedger)
{
    qvx::RecordPtr d = ktabf2::OpenDocuments(window(), 3);
    ASSERT_TRUE(d);
    std::vector<Doc> made;
    for (BOOL on = dbGetFirst(d.get(), k::ABFDocId); on; on = dbGetNext(d.get(), k::ABFDocId))
        made.push_back({qvx::LongField(d.get(), k::ABFDocVisType), qvx::TextField(d.get(), k::ABFDocErfNr),
                        qvx::TextField(d.get(), k::ABFDocKundenNr),
                        DateText(qvx::FieldValue<tagKDATE>(d.get(), k::ABFDocDatum)),
                        qvx::MoneyField(d.get(), k::ABFDocBuchSumme).ToStr(2, 0)});
    // 10 valves at 24,90 and 10 thermostats at the quoted 16,90 (list
    // price 18,50) with 19 %; 40 fittings at 3,20 with 19 % and 2 books at
    // 39,80 with 7 %.
    const std::vector<Doc> expected{
        {kind::kAngebot, "O000001", "D000001", "17.11.2025", "497,42"},
        {kind::kAuftrag, "A000001", "D000001", "01.12.2025", "497,42"},
        {kind::kAuftrag, "A000002", "D000002", "03.12.2025", "237,49"},
        {kind::kLieferschein, "L000001", "D000001", "11.12.2025", "497,42"},
        {kind::kLieferschein, "L000002", "D000002", "12.12.2025", "237,49"},
        {kind::kRechnung, "R000001", "D000001", "15.12.2025", "497,42"},
        {kind::kRechnung, "R000002", "D000002", "16.12.2025", "237,49"},
    };
    EXPECT_EQ(made, expected);

    // Each invoice posted in December with its open item on the customer,
    // not paid yet.
    for (const Doc& invoice : {expected[5], expected[6]}) {
        ASSERT_TRUE(ktabf2::FindDocumentByErfNr(d.get(), invoice.number)) << invoice.number;
        EXPECT_TRUE(qvx::LongField(d.get(), k::ABFDocOptGebucht)) << invoice.number;
        const LONG posting = qvx::LongField(d.get(), k::ABFDocBuchungsNr);
        EXPECT_TRUE(BuchungExist(window(), static_cast<DWORD>(posting), MakePeriode(12, 2025))) << invoice.number;
        const ledger::test::ItemState item = ledger::test::ReadItem(window(), invoice.customer.c_str(),
                                                                    invoice.number.c_str());
        EXPECT_TRUE(item.exists) << invoice.number;
        EXPECT_EQ(item.brutto.ToStr(2, 0), invoice.total) << invoice.number;
        EXPECT_EQ(item.rest, item.brutto) << invoice.number;
    }
    // December's revenue by tax rate: the two invoices, nothing else.
    EXPECT_EQ(ledger::test::ReadBalance(window(), "S840000", MakePeriode(12, 2025)).haben, Currency(546));
    EXPECT_EQ(ledger::test::ReadBalance(window(), "S830000", MakePeriode(12, 2025)).haben, Currency(79, 6000));
}

}  // namespace
}  // namespace sample_company_test
