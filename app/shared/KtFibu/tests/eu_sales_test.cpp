// The EU sales list on stored open-item movements: who is listed, which
// movements count in a quarter or the year, the amounts in whole units, the
// cover sheet with the page count and the message when nothing is listed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KtFibu/evaluation/eu_sales.h"
#include "KtFibu/tests/evaluation_support.h"
#include "KtFibu/tests/open_items_support.h"
#include "KtMain1/tests/terms_support.h"

namespace ledger::test {
namespace {

using ktfibu::kOpArtRA, ktfibu::kOpArtSK, ktfibu::kOpArtZE;

// Each customer stands for one reason to be listed or left out, and the tests read the printed
// pages against this ledger. Master data is stored before the movements, which refer to a customer
// only by the account number.
class EuSalesTest : public PostingTest {
protected:
    void SetUp() override
    {
        PostingTest::SetUp();
        company().frame().global_forms = KONTORA_FORMS;
        // The recording output is shared between prints, so earlier pages are cleared here; the
        // test for an empty list counts on finding none.
        qvx::forms::DefaultRecordingOutput().last = {};
        // D000001 stays a German customer with a German number.
        customer(kCustomer, 49, "DE123456789");
        customer("D000002", 33, "FR12345678901", true);
        customer("D000003", 43, "ATU12345678", false, true);
        // ReportableVatId refuses the numbers of this customer and the next, which keeps their
        // invoices of 300 off the list.
        customer("D000004", 39, "IT");
        customer("D000005", 31, "NL0B01");
        customer("D000006", 33, "FR98765432101");
        invoice(kCustomer, "R1", 3, "500");
        invoice("D000002", "R2", 2, "1234,99");
        // Period 13 counts in the fourth quarter and in the whole year, but not in the first
        // quarter.
        invoice("D000002", "R3", 13, "400");
        // Only the discount of a payment lowers the reported amount: 1234.99 - 20 = 1214.99. The
        // 1214.99 paid has no effect on it.
        movement("D000002", "R2", kOpArtZE, 3, "1214,99", "20");
        invoice("D000003", "R4", 1, "300");
        invoice("D000004", "R5", 1, "300");
        invoice("D000005", "R6", 1, "300");
        invoice("D000006", "R7", 1, "80");
        // Offsets R7 in full, so the sum of this customer is zero and the line drops out although
        // the number has a valid form.
        movement("D000006", "R7", kOpArtSK, 2, "80");
        // A carry-forward of an invoice of last year does not count.
        invoice("D000003", "R0", 1, "999");
        // next_ - 1 is the number the invoice just above took. A movement stored in between would
        // get the carry-forward mark instead.
        carryForward(next_ - 1, Period(1));
    }

    void customer(const char* konto, LONG country, const char* vatId, bool goods = false, bool triangular = false)
    {
        namespace k = ids::KtrWin;
        // kCustomer comes with the base fixture and is only updated; the others must be stored
        // before the search below can find them.
        if (std::string(konto) != kCustomer) storePerson(konto, 'D', 1);
        qvx::RecordPtr r(dbCreateOpenRecord(window(), nullptr, "*sPersKto", 1));
        // A failed ASSERT leaves only this helper. The calling test runs on, with the failure
        // recorded.
        ASSERT_TRUE(r);
        SetFieldValue(r.get(), k::PersKtoNummer, konto);
        // The search loads the stored row, so it comes before the other fields are set; the update
        // then keeps the fields not named here.
        ASSERT_TRUE(dbFind(r.get(), k::PersKtoNummer));
        // The fields are set through a pointer to a LONG, so the bools are widened into variables
        // first.
        const LONG w = goods, t = triangular;
        SetFieldValue(r.get(), k::PersKtoLaendercode, &country);
        SetFieldValue(r.get(), k::PersKtoUstIdNr, vatId);
        SetFieldValue(r.get(), k::PersKtoWerkLeist, &w);
        SetFieldValue(r.get(), k::PersKtoDreieckgesch, &t);
        ASSERT_TRUE(dbUpdate(r.get(), k::PersKtoNummer));
    }

    // A movement with the posting behind it.
    void movement(const std::string& konto, const std::string& nummer, LONG art, unsigned period, const char* betrag,
                  const char* skonto = "0")
    {
        // Posting and movement get the same number. Through it a mark on the posting, such as the
        // carry-forward, decides whether the movement counts.
        const DWORD number = next_++;
        StorePosting(window(), number, Period(period), konto.c_str(), "Beleg");
        // Increased before use, so the first movement gets 1 and no two movements of a test share
        // a number.
        StoreMovement(window(), {konto, nummer, ++lfdNr_, art, Period(period), number, betrag, skonto});
    }

    void invoice(const std::string& konto, const std::string& nummer, unsigned period, const char* betrag)
    {
        movement(konto, nummer, kOpArtRA, period, betrag);
    }

    void carryForward(DWORD number, PERIODE periode)
    {
        namespace f = ids::KtFibu;
        qvx::RecordPtr r(dbCreateOpenRecord(window(), ktfibu::Instance(), "$bBuchung", 1));
        ASSERT_TRUE(r);
        SetFieldValue(r.get(), f::BuchPeriode, &periode);
        // The main index is searched with period and number together; the period must be the one
        // the posting was stored with.
        SetFieldValue(r.get(), f::BuchBuchungsNr, &number);
        ASSERT_TRUE(dbFind(r.get(), f::BuchMainIndex));
        const LONG yes = 1;
        SetFieldValue(r.get(), f::BuchSvBuchung, &yes);
        ASSERT_TRUE(dbUpdate(r.get(), f::BuchMainIndex));
    }

    // Prints the list for a quarter from 1 to 4 or for kEuWholeYear. The result is 1 when
    // something was printed and 0 when there was nothing to list.
    int list(int period, bool cover = false)
    {
        const EuAdviser adviser{"Steuerbüro Beispiel", "", "Hauptstraße 1", "10115 Berlin", "030 123456"};
        return EGListen(window(), 2, period, kYear, 0, cover ? 1 : 0, adviser, kLedgerCurrency);
    }

    DWORD next_ = 1;
    LONG lfdNr_ = 0;
};

TEST_F(EuSalesTest, ListsCustomersOfOtherStatesWithTheirInvoicesLessDiscounts)
{
    struct Case {
        int period;
        std::vector<std::string> lines;  // texts of the lines in order
        // Searched on the whole page, so a short text such as IT must not occur in a heading or a
        // name either.
        std::vector<std::string> absent;
    };
    // The whole year adds both invoices before the cents are cut: 1234.99 + 400 - 20 = 1614.99,
    // printed as 1.614.
    const Case cases[] = {
        // 1234.99 less the discount of 20 taken with the payment, cut to
        // whole units; the invoice of the closing period is not in Q1.
        {1,
         {"1", "FR", "12345678901", "1.214", "2", "AT", "U12345678", "300"},
         {kCustomer, "DE123456789", "IT", "NL", "98765432101", "999"}},
        {4, {"1", "FR", "12345678901", "400"}, {"AT", "1.214"}},
        {ktfibu::kEuWholeYear, {"1", "FR", "1.614", "2", "AT", "300"}, {"98765432101"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.period);
        // Without this a round that prints nothing would be checked against the pages of the round
        // before.
        qvx::forms::DefaultRecordingOutput().last = {};
        ASSERT_EQ(list(c.period), 1);
        const std::vector<std::string> pages = RecordedPageTexts();
        ASSERT_EQ(pages.size(), 1u);
        EXPECT_TRUE(HoldsInOrder(pages[0], c.lines)) << pages[0];
        for (const std::string& text : c.absent) EXPECT_EQ(pages[0].find(text), std::string::npos) << text;
    }
    // Customers without a reportable number are passed over silently, also in the run for the
    // whole year.
    EXPECT_TRUE(Messages().empty()) << ::testing::PrintToString(Messages());
}

TEST_F(EuSalesTest, TheCoverSheetCountsItselfAndStandsAlone)
{
    // Enough customers to fill at least two pages besides the cover. The accounts D110000 to
    // D110119 stay clear of those from SetUp.
    for (int i = 0; i < 120; ++i) {
        const std::string konto = "D1" + std::to_string(10000 + i);
        customer(konto.c_str(), 33, ("FR" + std::to_string(10000000000LL + i)).c_str());
        invoice(konto, "M" + std::to_string(i), 2, "100");
    }
    {
        masterdata::test::PicturedPrint pictured("eg_meldung");
        ASSERT_EQ(list(1, true), 1);
    }
    std::vector<std::string> pages = RecordedPageTexts();
    ASSERT_GE(pages.size(), 3u);
    // The cover is printed last and counts itself. This reference points into pages and is no
    // longer valid once pages is assigned again below.
    const std::string& cover = pages.back();
    EXPECT_TRUE(HoldsInOrder(cover, {"Deckblatt", "1. Quartal 2001", "Anzahl der Seiten (mit Deckblatt):",
                                     std::to_string(pages.size()), "Steuerbüro Beispiel", "10115 Berlin"}))
        << cover;

    qvx::forms::DefaultRecordingOutput().last = {};
    const EuAdviser adviser{"Steuerbüro Beispiel", "", "", "", ""};
    ASSERT_EQ(EGDeckblatt(window(), ktfibu::kEuWholeYear, kYear, 1, adviser, kLedgerCurrency), 1);
    pages = RecordedPageTexts();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_TRUE(HoldsInOrder(pages[0], {"komplettes Jahr 2001", "Berichtigte Meldung:", "1"})) << pages[0];
    // The two labels follow each other with only a line break between them, so the place of the
    // page count is blank.
    EXPECT_NE(pages[0].find("Anzahl der Seiten (mit Deckblatt):\nBerichtigte Meldung:"), std::string::npos)
        << "no page count without the list";
}

TEST_F(EuSalesTest, NothingToListShowsTheMessage)
{
    // SetUp stores movements in periods 1, 2, 3 and 13 only, so the third quarter has none.
    EXPECT_EQ(list(3), 0);
    EXPECT_TRUE(RecordedPageTexts().empty());
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_NE(Messages()[0].find("Zusammenfassenden Meldung"), std::string::npos) << Messages()[0];
}

TEST(EuSalesRules, VatIdsAndWholeUnits)
{
    struct IdCase {
        const char* id;
        bool reportable;
    };
    // ESX1234567 shows that a letter may follow the country code; a bare country code or a short
    // rest is refused.
    for (const IdCase& c :
         {IdCase{"FR12345678901", true}, IdCase{"ATU12345678", true}, IdCase{"IT", false}, IdCase{"NL0B01", false},
          IdCase{"de123456789", false}, IdCase{"D1234", false}, IdCase{"ESX1234567", true}})
        EXPECT_EQ(ktfibu::ReportableVatId(c.id).has_value(), c.reportable) << c.id;
    // Only the two country letters are split off. The U stays part of the number, as the list
    // prints it.
    EXPECT_EQ(ktfibu::ReportableVatId("ATU12345678")->number, "U12345678");
    // Austrian companies round commercially, the others cut the cents.
    EXPECT_EQ(ktfibu::ReportAmount(Currency(99, 6000), false), Amount(99));
    // The second part of Currency counts ten-thousandths, so this is 99.60: rounded it gives 100,
    // cut it gives 99.
    EXPECT_EQ(ktfibu::ReportAmount(Currency(99, 6000), true), Amount(100));
    // Cutting goes towards zero: -99.60 becomes -99, not -100.
    EXPECT_EQ(ktfibu::ReportAmount(Currency(-99, -6000), false), Amount(-99));
}

}  // namespace
}  // namespace ledger::test
