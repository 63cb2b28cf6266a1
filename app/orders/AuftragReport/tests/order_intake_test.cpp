// The order intake book of orders made through the document interface:
// only orders count (an offer, a delivery note and an invoice do not),
// grouped by day on pages of their own or by month on one, each order with
// its heading and tax line and the group's totals above the footer; a range
// without orders prints nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AuftragReport/order_intake.h"
#include "AuftragReport/tests/journal_test.h"
#include "KtAbf2/document_kinds.h"

namespace ordrep_order_intake {
namespace {

namespace flag = ktabf2::doc_flag;

class OrderIntake : public auftragreport::test::JournalTest {
protected:
    std::string text() const
    {
        std::string all;
        for (const auto& page : printedPages()) all += page.allText() + "\n";
        return all;
    }
};

TEST(OrderIntakeKinds, OnlyOrdersCount)
{
    EXPECT_TRUE(auftragreport::IsIntakeOrder(flag::kAuftrag));
    EXPECT_TRUE(auftragreport::IsIntakeOrder(flag::kAuftrag | flag::kMitMengen));
    EXPECT_FALSE(auftragreport::IsIntakeOrder(flag::kAngebot));
    EXPECT_FALSE(auftragreport::IsIntakeOrder(flag::kAuftrag | flag::kLieferschein));
    EXPECT_FALSE(auftragreport::IsIntakeOrder(flag::kAuftrag | flag::kRechnung));
}

TEST_F(OrderIntake, OrdersByDayOrByMonth)
{
    // Two invoices with their orders (A000001, A000002) and a third order
    // on the second day; the invoices are no orders of the book.
    postedInvoice(1, day(1));
    postedInvoice(2, day(2));
    postedInvoice(4, day(2));
    const std::string month = auftragreport::DateGroupTitle(day(1), true);

    EXPECT_EQ(auftragreport::PrintOrderIntake(window(), {day(1), day(2), false, -1}), 1);
    EXPECT_EQ(titles(), (std::vector<std::string>{"1. " + month, "2. " + month}));
    const std::string byDay = text();
    for (const char* order : {"A000001", "A000002", "A000003"})
        EXPECT_NE(byDay.find(order), std::string::npos) << order << "\n" << byDay;
    EXPECT_EQ(byDay.find("R000001"), std::string::npos) << byDay;
    // The second day's orders: 2 and 4 of 12,50 net.
    EXPECT_NE(byDay.find("75,00"), std::string::npos) << byDay;
    EXPECT_TRUE(printedPages()[0].hasBlock(5) && printedPages()[0].hasBlock(7)) << "totals and summary";

    EXPECT_EQ(auftragreport::PrintOrderIntake(window(), {day(1), day(2), true, -1}), 1);
    EXPECT_EQ(titles(), std::vector<std::string>{month});
    EXPECT_NE(text().find("87,50"), std::string::npos) << text();

    EXPECT_EQ(auftragreport::PrintOrderIntake(window(), {day(3), day(3), false, -1}), 3);
}

}  // namespace
}  // namespace ordrep_order_intake
