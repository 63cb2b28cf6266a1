// The stock-movement protocol through its dialog on the movements goods
// receipts write: the final protocol (Infodruck cleared) prints every
// unprinted movement and marks them once the printout is confirmed, so the
// next protocol has nothing left; answered No it marks nothing; the info
// print by article marks nothing either.
#include <gtest/gtest.h>

#include <string>

#include "BestellLib/tests/print_test.h"
#include "BestellLib/tests/purchase_test.h"
#include "BestellReport/stock_movements.h"
#include "KtAbf2/tests/printed_text.h"
#include "dlg/dlg_driver.h"
#include "ids/BestellReport.h"

namespace purch_movements {
namespace {

namespace r = ids::BestellReport;
using bestelllib::test::kArticle;

class StockMovements : public bestelllib::test::PrintTest {
protected:
    void SetUp() override
    {
        PrintTest::SetUp();
        if (HasFatalFailure()) return;
        const LONG order = storeDocument(bestelllib::doc_kind::kBestellung, {{kArticle, 4, Currency(2)}});
        ASSERT_NE(storeDocument(bestelllib::doc_kind::kWareneingang, {{kArticle, 4, Currency(2), 0, 1}}, order), 0);
    }

    // Runs the command: final protocol (Infodruck cleared) or the info
    // print by article; the dialog is cancelled when it stays open.
    LONG run(bool final, std::string* text, int answer = 0)
    {
        ktabf2::test::PrintedText out(final ? "lagerbewegungen" : "artikelbewegungen", "bestellreport");
        qvx::ScriptDialog("LagerBewegung", [final](qvx::DlgDriver& dlg) {
            if (final) {
                EXPECT_TRUE(dlg.click(r::itLbInfodruck));
                EXPECT_FALSE(dlg.enabled(r::itLbSortierung));
            } else {
                EXPECT_TRUE(dlg.select(r::itLbSortierung, 1));
            }
            EXPECT_TRUE(dlg.ok()) << dlg.error();
            if (!dlg.ended()) {
                EXPECT_TRUE(dlg.cancel());
            }
        });
        if (answer) qvx::HeadlessMessages().answer(answer);
        const LONG result = PrintLagerbewegung(window());
        *text = out.text;
        return result;
    }
    long unprinted()
    {
        return dbGetNumberFromSQL(window(), "SELECT COUNT(*) FROM artbeweg WHERE Nz(ArtBewegGedruckt, False) = False");
    }
    std::string lastShown()
    {
        const auto shown = qvx::HeadlessMessages().shown();
        return shown.empty() ? "" : shown.back().plain;
    }
};

TEST_F(StockMovements, ConfirmedProtocolMarksItsMovementsTheNextHasNothingLeft)
{
    ASSERT_GT(unprinted(), 0);
    std::string text;
    EXPECT_EQ(run(true, &text, IDNO), 1);
    EXPECT_NE(text.find("Lagerbewegungsprotokoll"), std::string::npos) << text;
    EXPECT_NE(text.find(kArticle), std::string::npos) << text;
    EXPECT_NE(text.find("8,00"), std::string::npos) << text;
    EXPECT_EQ(lastShown(), "Ist der Ausdruck des Lagerbewegungsprotokolls in Ordnung?");
    EXPECT_GT(unprinted(), 0) << "No keeps every movement for the next protocol";

    EXPECT_EQ(run(true, &text, IDYES), 1);
    EXPECT_EQ(unprinted(), 0);
    EXPECT_EQ(run(true, &text), 0);
    EXPECT_EQ(lastShown(), "Keine Daten im selektierten Bereich vorhanden.");
}

TEST_F(StockMovements, InfoPrintByArticleShowsReceiptsAndMarksNothing)
{
    const long before = unprinted();
    std::string text;
    EXPECT_EQ(run(false, &text), 1);
    EXPECT_NE(text.find("Artikelbewegungen"), std::string::npos) << text;
    EXPECT_NE(text.find("Infodruck"), std::string::npos) << text;
    EXPECT_NE(text.find("Lagereingang"), std::string::npos) << text;
    EXPECT_EQ(unprinted(), before);
}

}  // namespace
}  // namespace purch_movements
