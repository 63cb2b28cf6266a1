// The customer and article cards printed as PDF from the sales statistics
// that posting writes (BuchPosStat) on the SKR 03 company: per customer or
// article its lines, group totals and the grand total; a manual position
// without description and a deleted article marked "(gelöscht)"; the
// commission lowering the gross profit; customer ranges; the row filter;
// and an empty selection.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <utility>
#include <string>
#include <vector>

#include "AuftragLib/sales_statistics.h"
#include "KtAbf2/sales_cards.h"
#include "KtAbf2/tests/document_articles.h"
#include "KtAbf2/tests/document_test.h"
#include "KtAbf2/tests/printed_text.h"
#include "KtMain2/tests/dialog_store.h"
#include "KtUtils/currencies.h"
#include "db/db.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace sales_cards_test {
namespace {

namespace k = ids::KtrWin;
using ktabf2::CardKind;
using ktabf2::CardSelection;

using ktabf2::test::PrintedText;


// Posts a fixed set of sales into the statistics and compares the text of the cards printed from
// them. post() fills the reused document and position records and hands them to BuchPosStat, which
// writes the statistics; sales() calls it for five lines, and print() runs PrintCard and returns
// the text of the output. A test calls sales() before print(), since the card has no other source
// of lines. The row filter is tested apart from this, by calling FilterCardRow on a row built in
// memory.
class SalesCards : public ktabf2::test::DocumentTest {
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        // A fatal failure in the base SetUp returns from that function alone, so it has to be
        // checked here before the company is used.
        if (HasFatalFailure()) return;
        company().frame().global_forms = KONTORA_FORMS;
        // Starts from an empty list of boxes, so the test of the empty selection can expect
        // exactly one.
        qvx::HeadlessMessages().reset();
        // KABEL and STECKER get a master record, WEG doesn't; its line in sales() therefore prints
        // as "(gelöscht)".
        ktabf2::test::StoreArticle(window(), "KABEL", "Kabel 10 m", Currency(10));
        ktabf2::test::StoreArticle(window(), "STECKER", "Stecker", Currency(2));
        for (const char* number : {"D000001", "D000002"})
            masterdata::test::StoreNewPerson(window(), number, [&](tagWUXRECORD* r) {
                // number[6] is the last character of the seven, so D000001 becomes Huber and
                // D000002 becomes Maier.
                SetFieldValue(r, k::PersKtoKurzbez, number[6] == '1' ? "Huber" : "Maier");
                SetFieldValue(r, k::PersKtoName1, number[6] == '1' ? "Elektro Huber" : "Maier Bau");
            });
        // The document and the position serve as input for BuchPosStat and are not stored by these
        // tests; the two statistics records are opened on their tables because posting writes
        // through them.
        doc_.reset(CreateRecord(window(), nullptr, "*ABFDok"));
        pos_.reset(CreateRecord(window(), nullptr, "*ABFPos"));
        articleStats_.reset(dbCreateOpenRecord(window(), nullptr, "*ArtStat", 1));
        salesStats_.reset(dbCreateOpenRecord(window(), nullptr, "*AbfStat", 1));
        ASSERT_TRUE(doc_ && pos_ && articleStats_ && salesStats_);
        ASSERT_TRUE(KtGetWaehrungIndex("EUR", &euro_));
    }

    // A posted invoice line: customer, order, article (type 7 for a manual
    // one), quantity, net, gross profit and commission.
    void post(const char* customer, const char* order, LONG type, const char* article, int quantity, int net,
              int profit, int commission)
    {
        // Both records are reused for each line, so they are cleared first; otherwise a field of
        // the previous sale could remain.
        ClearRecord(doc_.get());
        qvx::SetLongField(doc_.get(), k::ABFDocId, 1);
        // The same flags as the plain invoice in the statistics tests: quantity and amounts are
        // both added.
        qvx::SetLongField(doc_.get(), k::ABFDocType, 4 + 32);
        SetFieldValue(doc_.get(), k::ABFDocKundenNr, customer);
        SetFieldValue(doc_.get(), k::ABFDocAuftragNr, order);
        qvx::SetLongField(doc_.get(), k::ABFDocWaehrungIdx, euro_);
        tagKDATE date{16, 12, 2026};
        SetFieldValue(doc_.get(), k::ABFDocDatum, &date);
        ClearRecord(pos_.get());
        qvx::SetLongField(pos_.get(), k::ABFPosType, type);
        SetFieldValue(pos_.get(), k::ABFPosArtNr, article);
        qvx::SetMoneyField(pos_.get(), k::ABFPosMenge, Currency(quantity));
        qvx::SetMoneyField(pos_.get(), k::ABFPosBuchNetto, Currency(net));
        qvx::SetMoneyField(pos_.get(), k::ABFPosRoherloes, Currency(profit));
        qvx::SetMoneyField(pos_.get(), k::ABFPosProvision, Currency(commission));
        ASSERT_EQ(BuchPosStat(doc_.get(), pos_.get(), articleStats_.get(), salesStats_.get(), auftraglib::kStatAdd),
                  1);
    }
    // The lines add up to quantity 6, net 44 and profit 17 for D000001 (3+1+2, 30+8+6, 12+4+1) and
    // to 9, 58 and 23 for D000002. Together that is 15, 102 and 40. A change to a line here
    // changes the totals expected in the tests below.
    void sales()
    {
        post("D000001", "A000001", 0, "KABEL", 3, 30, 12, 2);
        // Type 7 with an empty article number is filed under "(Manuell)", the text the card shows
        // in place of an article.
        post("D000001", "A000002", 7, "", 1, 8, 4, 0);
        post("D000001", "A000003", 0, "WEG", 2, 6, 1, 0);  // an article deleted since
        post("D000002", "A000004", 0, "KABEL", 5, 50, 20, 5);
        post("D000002", "A000005", 0, "STECKER", 4, 8, 3, 1);
    }
    std::string print(const char* name, const CardSelection& selection, int expected = 1)
    {
        // Created before PrintCard so that it captures this print; text and job count are read
        // from it afterwards.
        PrintedText out(name, "auftraglib");
        EXPECT_EQ(ktabf2::PrintCard(window(), selection), expected);
        // The expected value serves twice: a printed card returns 1 and makes one job, an empty
        // selection returns 0 and makes none.
        EXPECT_EQ(out.jobs, expected);
        return out.text;
    }

    qvx::RecordPtr doc_, pos_, articleStats_, salesStats_;
    int euro_ = 0;
};

TEST_F(SalesCards, CustomerCardListsEachCustomersArticlesWithTotals)
{
    sales();
    // The default selection gives a customer card without bounds, and the commission doesn't touch
    // the profit: the first KABEL line keeps its 12,00 although it has a commission of 2.
    const std::string text = print("kundenkartei", {});
    EXPECT_TRUE(qvx::testing::HasLine(text, {"Kundenkartei"})) << text;
    EXPECT_TRUE(qvx::testing::HasLine(text, {"D000001", "Huber"})) << text;
    EXPECT_TRUE(qvx::testing::HasLine(text, {"KABEL", "16.12.2026", "A000001", "3", "Stck", "30,00", "12,00"})) << text;
    EXPECT_TRUE(qvx::testing::HasLine(text, {"Kabel 10 m"})) << text;
    EXPECT_TRUE(qvx::testing::HasLine(text, {"(Manuell)", "A000002", "1", "8,00", "4,00"})) << text;
    EXPECT_TRUE(qvx::testing::HasLine(text, {"(gelöscht)"})) << "the deleted article\n" << text;
    EXPECT_TRUE(qvx::testing::HasLine(text, {"Summe Kunde", "6", "44,00", "17,00"})) << text;
    EXPECT_TRUE(qvx::testing::HasLine(text, {"D000002", "Maier"})) << text;
    EXPECT_TRUE(qvx::testing::HasLine(text, {"Summe Kunde", "9", "58,00", "23,00"})) << text;
    EXPECT_TRUE(qvx::testing::HasLine(text, {"Gesamt", "15", "102,00", "40,00"})) << text;
}

TEST_F(SalesCards, ArticleCardWithCommissionLowersTheGrossProfit)
{
    sales();
    CardSelection selection;
    selection.kind = CardKind::kArticle;
    // Equal bounds select a single article, as both ends of the range are included.
    selection.articleFrom = "KABEL";
    selection.articleTo = "KABEL";
    selection.commissionReduces = true;
    const std::string text = print("artikelkartei", selection);
    EXPECT_TRUE(qvx::testing::HasLine(text, {"Artikelkartei"})) << text;
    EXPECT_TRUE(qvx::testing::HasLine(text, {"Artikelnummer: KABEL - KABEL"})) << text;
    EXPECT_TRUE(qvx::testing::HasLine(text, {"KABEL", "Kabel 10 m"})) << text;
    // Profit 12 less commission 2 gives 10, and below 20 less 5 gives 15, so the total is 25.
    // Revenue isn't reduced: 30 and 50 stay and make 80.
    EXPECT_TRUE(qvx::testing::HasLine(text, {"D000001", "Huber", "A000001", "3", "30,00", "10,00"})) << text;
    EXPECT_TRUE(qvx::testing::HasLine(text, {"D000002", "Maier", "A000004", "5", "50,00", "15,00"})) << text;
    EXPECT_TRUE(qvx::testing::HasLine(text, {"Summe Artikel", "8", "80,00", "25,00"})) << text;
    EXPECT_EQ(text.find("STECKER"), std::string::npos) << "past the upper bound\n" << text;
}

TEST_F(SalesCards, CustomerRangeAndAnEmptySelection)
{
    sales();
    // With just an upper bound the card stops after Huber; further down, with just a lower bound,
    // it starts at Maier, and the grand total covers the selected customer alone.
    CardSelection to;
    to.customerTo = "D000001";
    std::string text = print("kundenkartei_bis", to);
    EXPECT_TRUE(qvx::testing::HasLine(text, {"Kunde: D000001"})) << text;
    EXPECT_EQ(text.find("Maier"), std::string::npos) << text;
    CardSelection from;
    from.customerFrom = "D000002";
    text = print("kundenkartei_ab", from);
    EXPECT_EQ(text.find("Huber"), std::string::npos) << text;
    EXPECT_TRUE(qvx::testing::HasLine(text, {"Gesamt", "9", "58,00", "23,00"})) << text;

    CardSelection none;
    // Lies above both customers with sales, so no line is left to print.
    none.customerFrom = "D000003";
    print("kundenkartei_leer", none, 0);
    // Must hold before element 0 is read, hence the assertion that ends the test.
    ASSERT_EQ(qvx::HeadlessMessages().shown().size(), 1u);
    EXPECT_EQ(qvx::HeadlessMessages().shown()[0].plain, "Keine Daten im selektierten Bereich vorhanden.");
}

TEST(SalesCardFilter, BoundsSkipOrEndTheWalkByCardKind)
{
    using ktabf2::CardVerdict;
    // The row that all bounds are tried against: customer group 3, customer D000005, article group
    // 10, article KABEL, 16.12.2026, and no search code at first.
    ktabf2::CardRow row{3, "D000005", "10", "KABEL", tagKDATE{16, 12, 2026}, std::nullopt};
    struct Case {
        const char* what;
        CardKind kind;
        std::function<void(CardSelection&)> set;
        CardVerdict verdict;
    };
    // A row past the upper bound of the key the card is sorted by ends the walk, since later rows
    // lie further on; past any other bound it is just skipped. D000005 against an upper bound of
    // D000004 thus gives kStop on the customer card, but kSkip on the article card, where a
    // permitted customer may still follow.
    const std::vector<Case> cases = {
        {"open", CardKind::kCustomer, [](CardSelection&) {}, CardVerdict::kTake},
        {"group below", CardKind::kCustomer, [](CardSelection& s) { s.groupFrom = 4; }, CardVerdict::kSkip},
        {"group same", CardKind::kCustomer, [](CardSelection& s) { s.groupFrom = s.groupTo = 3; }, CardVerdict::kTake},
        {"customer past, customer card", CardKind::kCustomer, [](CardSelection& s) { s.customerTo = "D000004"; },
         CardVerdict::kStop},
        {"customer past, article card", CardKind::kArticle, [](CardSelection& s) { s.customerTo = "D000004"; },
         CardVerdict::kSkip},
        {"article past, article card", CardKind::kArticle, [](CardSelection& s) { s.articleTo = "A"; },
         CardVerdict::kStop},
        {"article past, customer card", CardKind::kCustomer, [](CardSelection& s) { s.articleTo = "A"; },
         CardVerdict::kSkip},
        {"article group outside", CardKind::kCustomer, [](CardSelection& s) { s.articleGroupFrom = "20"; },
         CardVerdict::kSkip},
        {"date before", CardKind::kCustomer, [](CardSelection& s) { s.dateFrom = tagKDATE{17, 12, 2026}; },
         CardVerdict::kSkip},
        {"date on the upper bound", CardKind::kCustomer, [](CardSelection& s) { s.dateTo = tagKDATE{16, 12, 2026}; },
         CardVerdict::kTake},
        {"date after", CardKind::kCustomer, [](CardSelection& s) { s.dateTo = tagKDATE{15, 12, 2026}; },
         CardVerdict::kSkip},
    };
    for (const Case& c : cases) {
        // A new selection for each case, so no bound carries over from the case before.
        CardSelection s;
        s.kind = c.kind;
        c.set(s);
        EXPECT_EQ(ktabf2::FilterCardRow(s, row), c.verdict) << c.what;
    }

    // A search code selects the articles of its subtree; an article missing
    // from the article master passes.
    CardSelection s;
    // The code 2, 5 takes itself and what lies below it, such as 2, 5, 1. It skips the
    // neighbouring branch 2, 6, 1 and also its own parent 2, which is wider than the selection.
    s.searchCode = tagTREEVAL{{2, 5}};
    const std::vector<std::pair<std::optional<tagTREEVAL>, CardVerdict>> codes = {
        {tagTREEVAL{{2, 5}}, CardVerdict::kTake},
        {tagTREEVAL{{2, 5, 1}}, CardVerdict::kTake},
        {tagTREEVAL{{2, 6, 1}}, CardVerdict::kSkip},
        {tagTREEVAL{{2}}, CardVerdict::kSkip},
        {std::nullopt, CardVerdict::kTake},
    };
    for (const auto& [code, verdict] : codes) {
        row.articleCode = code;
        // The second level identifies the failing case, with -1 for the article without a code.
        EXPECT_EQ(ktabf2::FilterCardRow(s, row), verdict) << (code ? code->level[1] : -1);
    }
}

}  // namespace
}  // namespace sales_cards_test
