// The quotation stock on quotations made through the document interface:
// positions with their prices and a quotation total that leaves the
// alternative position out, the groupings of the sort orders, the article
// list, the quotation type, bounds typed as SQL fragments staying values,
// and a selection without quotations.
#include <gtest/gtest.h>

#include "AuftragReport/quotation_stock.h"
#include "AuftragReport/tests/report_support.h"
#include "br/br_driver.h"

namespace quotation_stock_test {
namespace {

using namespace auftragreport::test;
using qvx::testing::HasLine;
namespace kind = ktabf2::doc_kind;

// Every test starts with two committed quotations: Huber's counts 25,00 and holds an alternative
// position of 8,00, Maier's counts 6,00. The counted grand total is therefore 31,00, and changing
// a quantity here shifts the sums expected in all the tests.
class QuotationStock : public ReportTest {
protected:
    void SetUp() override
    {
        ReportTest::SetUp();
        // A fatal failure in the base SetUp only leaves that function, so without this check the
        // quotations would be made on a half-built company.
        if (HasFatalFailure()) return;
        // The plug is an alternative here and a normal position in the next quotation, which lets
        // the article order show that only one of the two is summed.
        quotation(kHuber, day(10, 1), {{kArticle, 2, ktabf2::pos_type::kNormal},
                                       {kPlug, 4, ktabf2::pos_type::kAlternativ}});  // 25,00, alternative 8,00
        quotation(kMaier, day(11, 1), {{kPlug, 3, ktabf2::pos_type::kNormal}});      // 6,00
    }
    struct Position {
        const char* article;
        int quantity;
        LONG type;
    };
    // It returns void because the ASSERT macros need that. A failed ASSERT ends this helper only,
    // and SetUp carries on with the next quotation.
    void quotation(const char* customer, const tagKDATE& date, const std::vector<Position>& positions)
    {
        Doc d = records();
        // The 0 stands where a derived document passes the id of its order: a quotation has no
        // predecessor.
        ASSERT_TRUE(ABFDocCreate(window(), d.document.get(), d.position.get(), kind::kAngebot, 0, customer, &date, 1,
                                 &d.handle));
        for (const Position& p : positions) {
            tagCY quantity = Currency(p.quantity).Cy();
            ASSERT_TRUE(ABFDocAddPosition(d.handle, 0, p.type, nullptr, p.article, nullptr, nullptr, &quantity, 0,
                                          nullptr));
        }
        // An empty text from commit counts as a failure, and the quotation would then be absent
        // from the report.
        ASSERT_NE(commit(d), "");
    }
    // Runs the report once and returns the printed text. The callback makes its selection before
    // OK is pressed; expected is the command's answer, 1 after a print and 0 when the selection
    // held nothing.
    std::string print(const std::string& name, const std::function<void(qvx::DlgDriver&)>& choose, LONG expected = 1)
    {
        std::string text;
        EXPECT_EQ(run(auftragreport::AngebotsBestand, "PrintAngebotsbestand", name,
                      [&](qvx::DlgDriver& d) {
                          choose(d);
                          // The dialog is still there after OK, whether or not something was
                          // printed, so the script has to cancel it to let the command return.
                          EXPECT_TRUE(d.ok()) << d.error();
                          EXPECT_TRUE(d.cancel());
                      },
                      &text),
                  expected);
        return text;
    }
};

TEST_F(QuotationStock, ListsQuotationsWithTheirPositionsInEachOrder)
{
    // With nothing chosen the defaults apply: order by entry number, all quotations, open bounds.
    std::string text = print("angebotsbestand", [](qvx::DlgDriver&) {});
    EXPECT_TRUE(HasLine(text, {"Sortiert nach:", "Erfassungsnummer", "Alle Angebote"})) << text;
    EXPECT_TRUE(HasLine(text, {kArticle, "Kabel 10 m", "2", "12,50", "25,00"})) << text;
    EXPECT_TRUE(HasLine(text, {"Alternativ:", kPlug, "Stecker", "4", "2,00", "8,00"})) << text;
    // 2 x 12,50 = 25,00. Had the alternative counted, the sum would read 33,00.
    EXPECT_TRUE(HasLine(text, {"Summe Angebot", "25,00"})) << "the alternative does not count\n" << text;
    EXPECT_TRUE(HasLine(text, {"Summe Angebot", "6,00"})) << text;
    EXPECT_TRUE(HasLine(text, {"Gesamtsumme", "31,00"})) << text;

    text = print("angebotsbestand_kunde", [](qvx::DlgDriver& d) {
        EXPECT_TRUE(d.select(auftragreport::item::kSortierung, 1)) << d.error();
    });
    EXPECT_TRUE(HasLine(text, {"Summe Kunde", "25,00"})) << text;
    // No further customer follows to trigger this subtotal, so the end of the data has to close
    // the group.
    EXPECT_TRUE(HasLine(text, {"Summe Kunde", "6,00"})) << "the last group too\n" << text;

    text = print("angebotsbestand_artikel", [](qvx::DlgDriver& d) {
        EXPECT_TRUE(d.select(auftragreport::item::kSortierung, 2)) << d.error();
    });
    EXPECT_TRUE(HasLine(text, {"Sortiert nach:", "Artikel"})) << text;
    EXPECT_TRUE(HasLine(text, {"Summe Artikel", "25,00"})) << text;
    // Only Maier's 3 plugs count, 3 x 2,00. With Huber's 4 alternative ones the group would show
    // 14,00.
    EXPECT_TRUE(HasLine(text, {"Summe Artikel", "6,00"})) << "the alternative is left out\n" << text;
    EXPECT_TRUE(HasLine(text, {"Gesamtsumme", "31,00"})) << text;
}

TEST_F(QuotationStock, BoundsTypesAndAnEmptySelection)
{
    std::string text = print("angebotsbestand_bis", [](qvx::DlgDriver& d) {
        // Only the upper bound is set. It includes its own value, so D000001 stays in and D000002
        // drops out.
        EXPECT_TRUE(d.enter(auftragreport::item::kKundeBis, kHuber)) << d.error();
        EXPECT_TRUE(d.enter(auftragreport::item::kArtikelVon, "kabel")) << d.error();
        // The stored article is KABEL-10. The bound in small letters must still include it, while
        // STECKER sorts behind it.
        EXPECT_TRUE(d.enter(auftragreport::item::kArtikelBis, "kabel-10")) << "case does not matter";
    });
    EXPECT_EQ(text.find(kMaier), std::string::npos) << text;
    EXPECT_EQ(text.find("Alternativ:"), std::string::npos) << "the plug lies outside the articles\n" << text;
    EXPECT_TRUE(HasLine(text, {"Gesamtsumme", "25,00"})) << text;

    // Every quotation is open: "nur erfolgreiche Angebote" finds none, and a
    // bound that reads as SQL is taken as a value.
    print("angebotsbestand_erfolgreich",
          [](qvx::DlgDriver& d) { EXPECT_TRUE(d.select(auftragreport::item::kTyp, 2)) << d.error(); }, 0);
    // Both quotations are open, so the total equals that of the unrestricted list.
    text = print("angebotsbestand_offen",
                 [](qvx::DlgDriver& d) { EXPECT_TRUE(d.select(auftragreport::item::kTyp, 1)) << d.error(); });
    EXPECT_TRUE(HasLine(text, {"Offene Angebote"})) << text;
    EXPECT_TRUE(HasLine(text, {"Gesamtsumme", "31,00"})) << text;
    // The apostrophe would end a quoted SQL literal if the text were pasted into the statement.
    // Taken as a value, it matches no representative, and the report answers 0.
    print("angebotsbestand_sql", [](qvx::DlgDriver& d) {
        EXPECT_TRUE(d.enter(auftragreport::item::kVertreterVon, "M' OR 1")) << d.error();
        EXPECT_TRUE(d.enter(auftragreport::item::kVertreterBis, "M' OR 1")) << d.error();
    }, 0);
    // One message each from the successful-only run and the run with the SQL text. The open run
    // between them prints and must add none.
    EXPECT_EQ(ktutils::test::Messages(), (std::vector<std::string>{"Keine Daten im selektierten Bereich vorhanden.",
                                                                   "Keine Daten im selektierten Bereich vorhanden."}));
}

TEST_F(QuotationStock, BoundsComeFromTheCustomerAndArticleLists)
{
    // Both list scripts are registered before the report runs, because the lookups open the lists
    // while the selection dialog is up.
    qvx::ScriptBrowser("BrKunden", [](qvx::BrowseDriver& list) {
        EXPECT_TRUE(list.search(kMaier));
        EXPECT_TRUE(list.choose()) << list.error();
    });
    qvx::ScriptBrowser("BrArtikel", [](qvx::BrowseDriver& list) {
        EXPECT_TRUE(list.search(kPlug));
        EXPECT_TRUE(list.choose()) << list.error();
    });
    const std::string text = print("angebotsbestand_auswahl", [](qvx::DlgDriver& d) {
        // The lookup writes the chosen key into the field, which the next line reads back.
        EXPECT_TRUE(d.lookup(auftragreport::item::kKundeVon)) << d.error();
        EXPECT_EQ(d.text(auftragreport::item::kKundeVon), kMaier);
        EXPECT_TRUE(d.lookup(auftragreport::item::kArtikelBis)) << d.error();
        EXPECT_EQ(d.text(auftragreport::item::kArtikelBis), kPlug);
        EXPECT_TRUE(d.select(auftragreport::item::kSortierung, 2)) << d.error();
    });
    // The lower customer bound D000002 excludes Huber, and with him the cables. The upper article
    // bound STECKER still includes Maier's 3 plugs, so 6,00 is both the group sum and the grand
    // total.
    EXPECT_EQ(text.find(kHuber), std::string::npos) << text;
    EXPECT_TRUE(HasLine(text, {"Summe Artikel", "6,00"})) << text;
    EXPECT_TRUE(HasLine(text, {"Gesamtsumme", "6,00"})) << text;
}

}  // namespace
}  // namespace quotation_stock_test
