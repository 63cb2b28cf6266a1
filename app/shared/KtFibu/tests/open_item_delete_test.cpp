// Deleting an open item with its postings: one question, then every
// posting that moved the item with its lines and balances, the movements
// and the head in one transaction; a refusal on the way leaves everything.
#include <gtest/gtest.h>

#include <string>

#include "KtFibu/open_items/open_item_browse.h"
#include "KtFibu/tests/open_item_browse_support.h"
#include "KtFibu/tests/open_items_support.h"
#include "dlg/dlg_driver.h"
#include "utils/msgbox.h"

namespace ledger::test {
namespace {

namespace f = ids::KtFibu;

class OpoDeletion : public OpoPostingTest {
protected:
    // Two invoices and a payment on RE-1, and an item RE-2 of its own.
    void postThreeOnOneItem()
    {
        postOpoInvoice("RE-2", Amount(10), Amount(1, 90));
        onlyOther_ = opoLedgerState();
        invoice_ = postOpoInvoice("RE-1", Amount(100), Amount(19));
        postOpoInvoice("RE-1", Amount(50), Amount(9, 50));
        postOpoPayment("RE-1", Amount(100));
        ASSERT_EQ(ReadMovements(window(), kCustomer, "RE-1").size(), 3u);
    }

    std::vector<std::string> shownTexts()
    {
        std::vector<std::string> texts;
        for (const auto& shown : qvx::HeadlessMessages().shown()) texts.push_back(shown.plain);
        return texts;
    }

    std::string onlyOther_;
    DWORD invoice_ = 0;
};

TEST_F(OpoDeletion, ItemWithThreePostingsGoesWithAllOfThemAfterOneQuestion)
{
    postThreeOnOneItem();
    ktfibu::OpoDeletionPlan plan;
    ASSERT_TRUE(ktfibu::ReadOpoDeletionPlan(window(), kCustomer, "RE-1", &plan));
    EXPECT_EQ(plan.movements, 3);
    ASSERT_EQ(plan.postings.size(), 3u);
    EXPECT_NE(plan.postings.back().buchungsNr, plan.postings.front().buchungsNr);
    EXPECT_EQ(plan.postings.back().buchungsNr, invoice_) << "the first invoice goes last";

    int asked = 0;
    qvx::ScriptDialog("DelOpo", [&](qvx::DlgDriver& d) {
        ++asked;
        EXPECT_EQ(d.caption(), "Offenen Posten RE-1 löschen");
        EXPECT_EQ(d.text(f::itDelOpoAnzahl), "Zu diesem Offenen Posten gehören 3 Buchungssätze.");
        Picture(d.window(), "opo_loeschen.png");
        EXPECT_TRUE(d.ok());
    });
    EXPECT_EQ(DeleteOpo(window(), kCustomer, "RE-1"), 1);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(opoLedgerState(), onlyOther_);
    EXPECT_FALSE(ReadItem(window(), kCustomer, "RE-1").exists);
    EXPECT_TRUE(ReadItem(window(), kCustomer, "RE-2").exists);
}

// A posting that may not go (printed) stops the whole deletion: the
// payment already deleted in the same transaction comes back.
TEST_F(OpoDeletion, RefusedPostingLeavesEverythingInPlace)
{
    postThreeOnOneItem();
    qvx::RecordPtr header(dbCreateOpenRecord(window(), ktfibu::Instance(), "$bBuchung", 1));
    const PERIODE periode = Period(3);
    SetFieldValue(header.get(), f::BuchPeriode, &periode);
    SetFieldValue(header.get(), f::BuchBuchungsNr, &invoice_);
    ASSERT_TRUE(dbFind(header.get(), f::BuchMainIndex));
    const LONG printed = 1;
    SetFieldValue(header.get(), f::BuchJouIsGedruckt, &printed);
    ASSERT_TRUE(dbUpdate(header.get(), f::BuchMainIndex));
    const std::string before = opoLedgerState();

    qvx::ScriptDialog("DelOpo", [](qvx::DlgDriver& d) { EXPECT_TRUE(d.ok()); });
    EXPECT_EQ(DeleteOpo(window(), kCustomer, "RE-1"), 0);
    EXPECT_EQ(opoLedgerState(), before);
    const std::vector<std::string> texts = shownTexts();
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.back(), "Beim Löschen des OPs ist ein Fehler aufgetreten");
}

// Cancelled: nothing changes. An item without movements goes unasked.
TEST_F(OpoDeletion, CancelKeepsTheItemAndAnItemWithoutMovementsGoesUnasked)
{
    postThreeOnOneItem();
    const std::string before = opoLedgerState();
    qvx::ScriptDialog("DelOpo", [](qvx::DlgDriver& d) { EXPECT_TRUE(d.cancel()); });
    EXPECT_EQ(DeleteOpo(window(), kCustomer, "RE-1"), 0);
    EXPECT_EQ(opoLedgerState(), before);

    StoreItem(window(), ItemRow{kCustomer, "RE-9", Date(1, 3, kYear), Date(1, 4, kYear), "5,00", "5,00"});
    EXPECT_EQ(DeleteOpo(window(), kCustomer, "RE-9"), 1);
    EXPECT_FALSE(ReadItem(window(), kCustomer, "RE-9").exists);
    EXPECT_EQ(opoLedgerState(), before);
}

}  // namespace
}  // namespace ledger::test
