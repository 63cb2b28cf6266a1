// The commission list of invoices posted for a customer whose
// representative earns 5 % (the document calculation stores the
// commission in each position): each invoice is a row of its
// representative with its commission; invoices without commission are left
// out; the ranges are open on an empty side; the print by invoice shows
// that the open items are not paid yet.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AuftragReport/commission_list.h"
#include "AuftragReport/report_frame.h"
#include "AuftragReport/tests/journal_test.h"
#include "br/br_driver.h"
#include "dlg/dlg_driver.h"
#include "ids/AuftragReport.h"
#include "KtMain2/key_descriptions.h"
#include "KtMain2/tests/accounts_support.h"
#include "KtMain2/tests/dialog_store.h"
#include "utils/progress.h"

namespace ordrep_commission_list {
namespace {

namespace k = ids::KtrWin;
using auftragreport::CommissionDetail;

constexpr char kAgent[] = "M000001";
constexpr char kServed[] = "D000002";

// Posts three invoices for today: two for a customer served by the representative and one for a
// customer without any. The tests expect exactly the first two in the list.
class CommissionList : public auftragreport::test::JournalTest {
protected:
    void SetUp() override
    {
        JournalTest::SetUp();
        if (HasFatalFailure()) return;
        // The rate, the representative and the customer are stored before the first invoice,
        // because the commission is worked out and stored when the document is calculated.
        masterdata::test::StoreKey(window(), {ktmain2::kProvVertreter, 1, "Vertreter 5 %", 5});
        masterdata::test::StoreNewPerson(window(), kAgent, [](tagWUXRECORD* r) {
            SetFieldValue(r, k::PersKtoName1, "Maier");
            SetFieldValue(r, k::PersKtoKurzbez, "MAIER");
            // Refers to the 5 % key stored above under number 1.
            qvx::SetLongField(r, k::PersktoProvKz, 1);
            const BOOL representative = TRUE;
            SetFieldValue(r, k::PersKtoIsVertreter, &representative);
        });
        masterdata::test::StoreNewPerson(window(), kServed, [](tagWUXRECORD* r) {
            SetFieldValue(r, k::PersKtoName1, "Schulz");
            SetFieldValue(r, k::PersKtoKurzbez, "SCHULZ");
            // This link makes the invoices of the customer count for the representative.
            SetFieldValue(r, k::PersKtoVertreter, kAgent);
        });
        // Two pieces come to 25,00 net and earn 1,25; the four pieces of the second invoice come
        // to 50,00 and earn 2,50.
        first_ = postedInvoice(2, today_, kServed);
        postedInvoice(1, today_);  // a customer without representative
        second_ = postedInvoice(4, today_, kServed);
    }
    // Flattens each collected row into one string, so that a single comparison covers the content,
    // the number and the order of the rows. The last figure is the paid state, 0 for an open item.
    std::vector<std::string> rows(const auftragreport::CommissionSelection& s)
    {
        std::vector<std::string> out;
        for (const auto& r : auftragreport::CollectCommissions(window(), s))
            out.push_back(r.agent + " " + r.customer + " " + r.invoice + " " + r.quantityText + " " +
                          r.net.ToStr(2, 0) + " " + r.commission.ToStr(2, 0) + " " + std::to_string(int(r.paid)));
        return out;
    }

    std::string first_, second_;
};

TEST_F(CommissionList, EachInvoiceOfTheRepresentativeWithItsCommission)
{
    EXPECT_EQ(rows({}), (std::vector<std::string>{std::string(kAgent) + " D000002 " + first_ + " 2Stck 25,00 1,25 0",
                                                  std::string(kAgent) + " D000002 " + second_ + " 4Stck 50,00 2,50 0"}));
    // The representative M000001 lies below this lower bound, and the upper bound stays open, so
    // nothing is left.
    auftragreport::CommissionSelection other;
    other.agentFrom = "M000002";
    EXPECT_TRUE(rows(other).empty());
    auftragreport::CommissionSelection lastYear;
    // The period ends with December of last year, while the invoices carry today's date.
    lastYear.periodTo = MakePeriode(12, unsigned(today_.year - 1));
    EXPECT_TRUE(rows(lastYear).empty());
}

TEST_F(CommissionList, PrintByInvoice)
{
    auftragreport::CommissionSelection s;
    s.detail = CommissionDetail::Invoice;
    EXPECT_EQ(auftragreport::PrintCommissions(window(), s), 1);
    ASSERT_FALSE(printedPages().empty());
    const auto& page = printedPages()[0];
    EXPECT_TRUE(page.hasBlock(3) && page.hasBlock(6) && page.hasBlock(8) && page.hasBlock(9) && page.hasBlock(17));
    const std::string text = page.allText();
    EXPECT_NE(text.find("Nein"), std::string::npos) << text;
    // The sum of both commissions, 1,25 and 2,50. No single invoice has this amount, so it can
    // only come from a total.
    EXPECT_NE(text.find("3,75"), std::string::npos) << "the representative's commission\n" << text;
}

// The print shows its progress, a step a row with the short names of its
// representative and customer; stopped there, it outputs nothing and shows
// no message.
TEST_F(CommissionList, ProgressNamesEachRowAndStopsThePrint)
{
    // The progress recorder is shared by the whole process, so it is emptied before each run whose
    // windows are counted.
    qvx::HeadlessProgress().reset();
    EXPECT_EQ(auftragreport::PrintCommissions(window(), {}), 1);
    auto shown = qvx::HeadlessProgress().shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].title, "Provisionsliste");
    // One step for each listed row; the invoice without commission does not count.
    EXPECT_EQ(shown[0].upper, 2);
    EXPECT_EQ(shown[0].lastPos, 2);
    // Both rows name the same representative and customer, so a single text is expected for two
    // steps.
    EXPECT_EQ(shown[0].texts, std::vector<std::string>{"MAIER / SCHULZ"});
    EXPECT_TRUE(shown[0].closed);

    qvx::HeadlessProgress().reset();
    // Drops the pages of the first print; otherwise the check that the stopped print gave no
    // output would find them.
    qvx::forms::DefaultRecordingOutput().last.pages.clear();
    qvx::HeadlessProgress().cancelAfter(1);
    // A stopped print has a result of its own, 4, distinct from the 1 of a finished one.
    EXPECT_EQ(auftragreport::PrintCommissions(window(), {}), 4);
    EXPECT_TRUE(printedPages().empty());
    shown = qvx::HeadlessProgress().shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].cancelled && shown[0].closed);

    // Stopped from the dialog: no message, and the dialog stays.
    qvx::HeadlessProgress().reset();
    qvx::HeadlessProgress().cancelAfter(0);
    qvx::ScriptDialog("Provision", [](qvx::DlgDriver& d) {
        EXPECT_TRUE(d.ok()) << d.error();
        EXPECT_TRUE(d.messages().empty());
        EXPECT_TRUE(d.cancel());
    });
    // The command still returns 1 although its print was stopped.
    EXPECT_EQ(ProvisionslisteCommand(window()), 1);
    // No script may be left over: this proves that the dialog really opened, since the checks
    // inside an unused script would never run.
    EXPECT_EQ(qvx::PendingDialogScripts(), 0u);
}

// The dialog's defaults, and representative and customer bounds from their
// lists.
TEST_F(CommissionList, DialogBoundsComeFromTheLists)
{
    namespace item = auftragreport::item;
    // Both browser scripts are registered before the command starts; the look-ups in the dialog
    // script below use them up, first the representative's and then the customer's.
    qvx::ScriptBrowser("BrMitarbeiter", [](qvx::BrowseDriver& list) {
        EXPECT_TRUE(list.search(kAgent));
        EXPECT_TRUE(list.choose()) << list.error();
    });
    qvx::ScriptBrowser("BrKunden", [](qvx::BrowseDriver& list) {
        EXPECT_TRUE(list.search(kServed));
        EXPECT_TRUE(list.choose()) << list.error();
    });
    qvx::ScriptDialog("Provision", [](qvx::DlgDriver& d) {
        EXPECT_EQ(d.entries(ids::AuftragReport::itProvDetail),
                  (std::vector<std::string>{"Vertreter", "Kunde", "Rechnung", "Artikel"}));
        // The upper bounds come prefilled with the highest number of their kind, so a user who
        // changes nothing gets the full range.
        EXPECT_EQ(d.text(item::kVertreterBis), "M999999");
        EXPECT_EQ(d.text(item::kKundeBis), "D999999");
        EXPECT_TRUE(d.lookup(item::kVertreterVon)) << d.error();
        EXPECT_EQ(d.text(item::kVertreterVon), kAgent);
        EXPECT_TRUE(d.lookup(item::kKundeVon)) << d.error();
        EXPECT_EQ(d.text(item::kKundeVon), kServed);
        // The index counts from 0, so 2 chooses "Rechnung", the print by invoice.
        EXPECT_TRUE(d.select(ids::AuftragReport::itProvDetail, 2)) << d.error();
        EXPECT_TRUE(d.ok()) << d.error();
        EXPECT_TRUE(d.cancel());
    });
    EXPECT_EQ(ProvisionslisteCommand(window()), 1);
    EXPECT_EQ(qvx::PendingDialogScripts(), 0u);
    ASSERT_FALSE(printedPages().empty());
    // Two of the blocks that the direct print by invoice must contain as well, which shows that
    // the chosen detail reached the print.
    EXPECT_TRUE(printedPages()[0].hasBlock(3) && printedPages()[0].hasBlock(9));
}

}  // namespace
}  // namespace ordrep_commission_list
