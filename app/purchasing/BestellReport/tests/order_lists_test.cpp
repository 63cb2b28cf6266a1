// The ordered stock and the open purchase orders through their dialogs: a
// position of 10 with 4 outstanding worth 100,00 is outstanding at 40,00;
// an order with nothing outstanding is left out; in the open orders a
// lower supplier bound alone names exactly that supplier, in the ordered
// stock that supplier and every one after it.
#include <gtest/gtest.h>

#include <string>

#include "BestellLib/report_dialogs.h"
#include "BestellLib/tests/print_test.h"
#include "BestellLib/tests/purchase_test.h"
#include "BestellReport/order_lists.h"
#include "KtAbf2/tests/printed_text.h"
#include "dlg/dlg_driver.h"
#include "ids/BestellLib.h"

namespace purch_order_lists {
namespace {

namespace k = ids::KtrWin;
using bestelllib::test::kArticle;

using bestelllib::test::kSecondSupplier;

TEST(OrderListValues, OutstandingShareOfAValue)
{
    struct Case {
        Currency value, outstanding, quantity, expected;
    };
    const Case cases[] = {
        {Currency(100), Currency(4), Currency(10), Currency(40)},
        {Currency(10), Currency(1), Currency(3), Currency(3, 3300)},
        {Currency(50), Currency(2), Currency(0), Currency()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(bestellreport::OutstandingValue(c.value, c.outstanding, c.quantity), c.expected)
            << c.value.ToStr(2, 0) << " " << c.outstanding.ToStr(2, 0) << "/" << c.quantity.ToStr(2, 0);
}

class OrderLists : public bestelllib::test::PrintTest {
protected:
    void SetUp() override
    {
        PrintTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_NO_FATAL_FAILURE(storeSecondSupplier());
        // Supplier 1: 10 ordered at 10,00, 6 received: 4 outstanding.
        const LONG first = storeDocument(bestelllib::doc_kind::kBestellung, {{kArticle, 10, Currency(10)}});
        ASSERT_NE(storeDocument(bestelllib::doc_kind::kWareneingang, {{kArticle, 6, Currency(10), 0, 1}}, first), 0);
        firstNumber_ = qvx::TextField(document(first).get(), k::BestDocErfNr);
        // Supplier 1: a text only. Supplier 2: 3 ordered at 5,00.
        storeDocument(bestelllib::doc_kind::kBestellung, {{"", 0, Currency(), bestelllib::pos_type::kText}});
        const LONG second = storeDocument(bestelllib::doc_kind::kBestellung, {{kArticle, 3, Currency(5)}});
        qvx::RecordPtr d = document(second);
        SetFieldValue(d.get(), k::BestDocLiefNr, kSecondSupplier);
        ASSERT_EQ(bestelllib::UpdateDocument(window(), d.get()), bestelllib::DocWrite::kOk);
        secondNumber_ = qvx::TextField(d.get(), k::BestDocErfNr);
    }

    LONG run(const char* dialog, LONG (*command)(HWND), const char* supplierFrom, std::string* text)
    {
        ktabf2::test::PrintedText out(dialog, "bestellreport");
        qvx::ScriptDialog(dialog, [supplierFrom](qvx::DlgDriver& dlg) {
            if (supplierFrom) {
                EXPECT_TRUE(dlg.enterCell(bestelllib::kSelectionTable, 0, ids::BestellLib::BBLiefNr, supplierFrom));
            }
            EXPECT_TRUE(dlg.ok()) << dlg.error();
            if (!dlg.ended()) {
                EXPECT_TRUE(dlg.cancel());
            }
        });
        const LONG result = command(window());
        *text = out.text;
        return result;
    }

    std::string firstNumber_, secondNumber_;
};

TEST_F(OrderLists, OrderedStockShowsWhatIsOutstandingOfEachPosition)
{
    std::string text;
    EXPECT_EQ(run("BestBestand", Bestellbestand, nullptr, &text), 1);
    EXPECT_NE(text.find(firstNumber_), std::string::npos) << text;
    EXPECT_NE(text.find("40,00"), std::string::npos) << text;
    EXPECT_NE(text.find(secondNumber_), std::string::npos) << text;
    EXPECT_NE(text.find("15,00"), std::string::npos) << text;
    EXPECT_NE(text.find("55,00"), std::string::npos) << "the grand total of outstanding values\n" << text;
}

TEST_F(OrderLists, ALowerSupplierBoundAloneNamesThatSupplierInTheOpenOrders)
{
    std::string text;
    EXPECT_EQ(run("OffBest", Bestellungen, bestelllib::test::kSupplier, &text), 1);
    EXPECT_NE(text.find(firstNumber_), std::string::npos) << text;
    EXPECT_EQ(text.find(secondNumber_), std::string::npos) << text;

    // In the ordered stock the same bound reaches every supplier after it.
    EXPECT_EQ(run("BestBestand", Bestellbestand, bestelllib::test::kSupplier, &text), 1);
    EXPECT_NE(text.find(secondNumber_), std::string::npos) << text;
}

}  // namespace
}  // namespace purch_order_lists
