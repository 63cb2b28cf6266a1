// The VAT pre-return's print: a company set up from each shipped chart
// prints the lines and positions of its layout, the German one as a PDF
// with whole-euro turnover and the tax to the cent; the header's tax-number
// line per federal state and the period names; the check print with the
// comparison of the accounts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KtFibu/closing/ledger_constants.h"
#include "KtFibu/postings/charts_of_accounts.h"
#include "KtFibu/tests/vat_return_support.h"
#include "KtMain1/tests/terms_support.h"
#include "KtUtils/context.h"
#include "KtUtils/periods.h"
#include "KtUtils/tlninfo.h"
#include "utils/progress.h"
#include "utils/registry.h"
#include "utils/strings.h"

namespace ledger::test {
namespace {

namespace k = ids::KtrWin;

TEST(VatReturnHeader, TaxNumberLinesAndPeriodNames)
{
    struct Case {
        LONG state;
        const char* number;
        // Zero-based index into the list of periods: months count from 0 and quarters from 12.
        // Index 11 therefore ends the line in 12, index 12 in 41 and index 13 in 42, each behind
        // the 01 of the year 2001.
        int period;
        const char* line;
    };
    const Case cases[] = {
        {1, "18181508155", 0, "    11 181 815 08155   57   0101"},   // Bayern
        {1, "181/815/08155", 13, "    11 181 815 08155   57   0142"}, // separators left out
        {9, "13357991234", 16, "       133 5799 1234 215711 0119"},    // Nordrhein-Westfalen
        {0, "9381508155", 11, "    11  93 815 08155   57   0112"},     // Baden-Württemberg
        {2, "21815083", 12, "    11     218 15083   57   0141"},       // Berlin: no first group
        {2, "29/815/08158", 0, "    11     29/815/08158   57   0101"},  // too long for Berlin: as typed, whole
        {1, "1818150815", 0, "    11 1818150815   57   0101"},          // a digit short: as typed
        {1, "", 0, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ktfibu::GermanTaxNumberLine(c.state, c.number, 2001, c.period), c.line) << c.number;
    EXPECT_EQ(ktfibu::VatPeriodName(0, false), "Januar");
    EXPECT_EQ(ktfibu::VatPeriodName(13, false), "2. Quartal");
    EXPECT_EQ(ktfibu::VatPeriodName(17, false), "Kalenderjahr");
    EXPECT_EQ(ktfibu::VatPeriodName(17, true), "Kalenderjahr u. 13.Periode");
    // An index behind the calendar year yields an empty name, so a caller gets no text instead of
    // a wrong period.
    EXPECT_EQ(ktfibu::VatPeriodName(18, true), "");
}

// A company set up from a shipped chart, with its constants.
class VatReturnPrintTest : public LedgerTest {
protected:
    // The base class goes first, since the other steps work on its company and window. The
    // recorded pages and the progress presenter are shared by the whole program, so without the
    // resets the pages or the planned cancel of an earlier test would reach this one.
    void SetUp() override
    {
        LedgerTest::SetUp();
        company().frame().global_forms = KONTORA_FORMS;
        qvx::forms::DefaultRecordingOutput().last = {};
        qvx::HeadlessProgress().reset();
        CopyIntoStamm(window(), KONTORA_CHARTS_STAMM);
    }

    // Writes the company's constants first and sets up the chart afterwards. The constants record
    // is fetched, changed field by field, stored by UpdateFKonst and released by UnlockFKonst
    // before FibuInitSKR runs. The country has to belong to the chart: the tests pair chart 3 with
    // 49, 43 with 43 and 41 with 41.
    void setUpChart(int chart, LONG country)
    {
        CTlnInfo* info = nullptr;
        ASSERT_TRUE(GetTlnInfo(window(), &info));
        tagWUXRECORD* konst = info->GetFKonst(TRUE);
        ASSERT_TRUE(konst);
        // Numeric fields are handed over by address, so these values need variables. State 1 with
        // the number above gives the group "181 815 08155" that the print test looks for.
        const LONG bayern = 1, desk = 7;
        SetFieldValue(konst, k::FKonstLaendercode, &country);
        SetFieldValue(konst, k::FKonstName1, "Muster Handel GmbH");
        SetFieldValue(konst, k::FKonstSteuerNr, "181/815/08155");
        SetFieldValue(konst, k::FKonstBundeslandD, &bayern);
        SetFieldValue(konst, k::FKonstReferatNr, &desk);
        SetFieldValue(konst, k::FKonstFinanzAnschrift, "Finanzamt München");
        ASSERT_TRUE(info->UpdateFKonst());
        info->UnlockFKonst();
        ASSERT_EQ(FibuInitSKR(window(), chart, 0), 1) << ::testing::PrintToString(Messages());
        // The year is read back from the company rather than assumed; balances, the printed range
        // and the expected titles are all built from it.
        ASSERT_TRUE(FibuGetFirstLastJahr(window(), &year_, nullptr));
    }

    // Runs the return for period 1 of year_ alone and passes on the result: 1 when it printed, 0
    // when nothing was printed. The check flag sets two arguments in opposite directions, so a
    // check print and a final print can't be mixed up by a caller.
    int print(bool check, int periodIndex = 0)
    {
        const PERIODE p = MakePeriode(1, static_cast<unsigned>(year_));
        return VoranmeldungsListe(window(), check ? 1 : 0, p, p, 1, "Steuerbüro Beispiel", "", "Hauptstraße 1",
                                  "80331 München", "089 123456", "", check ? 0 : 1, 0, 0, static_cast<int>(year_),
                                  periodIndex, qvx::fixture::kEuro);
    }

    // Joins the pages of the last recorded output without a separator, so that an ordered search
    // can run on from one page to the next.
    std::string allPages() const
    {
        std::string all;
        for (const std::string& page : RecordedPageTexts()) all += page;
        return all;
    }

    // Stays 0 until setUpChart has run, so a test that stores balances or expects a year in the
    // text must call that first.
    LONG year_ = 0;
};

TEST_F(VatReturnPrintTest, Skr03ReturnAsThePdfABookkeeperHandsOn)
{
    setUpChart(3, 49);
    // Credits are negative, and the second number of Currency counts ten-thousandths: 95, 4900 is
    // 95.49. The return computes 19 % of 1000 = 190.00 as output tax and deducts 95.49, which
    // leaves the 94.51 expected at the end.
    for (const auto& [account, amount] : {std::pair{"S840000", Currency(-1000)}, std::pair{"S177600", Currency(-190)},
                                          std::pair{"S157600", Currency(95, 4900)}})
        StoreBalance(window(), account, year_, amount);
    {
        // The inner block ends the pictured print before its PDF is read below.
        masterdata::test::PicturedPrint pictured("ust_voranmeldung");
        ASSERT_EQ(print(false), 1) << ::testing::PrintToString(Messages());
    }
    const std::string all = allPages();
    EXPECT_TRUE(HoldsInOrder(all, {"Umsatzsteuer-Voranmeldung", "Januar " + std::to_string(year_),
                                   "Muster Handel GmbH", "Finanzamt München", "181 815 08155", "Bayern",
                                   "Beträge in Euro:", "1",
                                   "Steuerberater", "Steuerbüro Beispiel"}))
        << all;
    EXPECT_EQ(all.find("Voranmeldung (Info)"), std::string::npos);

    // The recorded text only shows that the parts come in order. The PDF's layout text keeps
    // printed lines together, so it can prove that position, turnover and tax stand in the same
    // line.
    const std::string pdf = PdfLayoutText(masterdata::test::PicturePath("ust_voranmeldung.pdf"));
    const std::string revenue = LineHolding(pdf, "Umsätze zum Steuersatz von 19 %");
    EXPECT_NE(revenue.find("81"), std::string::npos) << pdf;
    // The blanks on both sides matter: a turnover printed with cents, as 1.000,00, would not
    // match.
    EXPECT_NE(revenue.find(" 1.000 "), std::string::npos) << revenue;
    EXPECT_NE(revenue.find("190,00"), std::string::npos) << revenue;
    EXPECT_NE(LineHolding(pdf, "Vorsteuerbeträge aus Rechnungen").find("95,49"), std::string::npos) << pdf;
    EXPECT_NE(LineHolding(pdf, "Verbleibender Betrag").find("94,51"), std::string::npos) << pdf;
    EXPECT_NE(LineHolding(pdf, "Verbleibende Umsatzsteuer-Vorauszahlung").find("94,51"), std::string::npos) << pdf;
}

TEST_F(VatReturnPrintTest, CheckPrintComparesWithTheTaxAccounts)
{
    setUpChart(3, 49);
    StoreBalance(window(), "S840000", year_, Currency(-1000));
    // Ten less than 19 % of the turnover, so that the check print has a difference to show.
    StoreBalance(window(), "S177600", year_, Currency(-180));
    {
        masterdata::test::PicturedPrint pictured("ust_voranmeldung_info");
        ASSERT_EQ(print(true), 1);
    }
    const std::string pdf = PdfLayoutText(masterdata::test::PicturePath("ust_voranmeldung_info.pdf"));
    EXPECT_NE(pdf.find("Umsatzsteuer-Voranmeldung (Infodruck)"), std::string::npos) << pdf;
    // 190.00 computed against 180.00 on the account.
    const std::string revenue = LineHolding(pdf, " 81 ");
    EXPECT_TRUE(HoldsInOrder(revenue, {"Umsätze zum Steuersatz", "1.000", "190,00", "180,00", "10,00"})) << pdf;
}

// Both charts run through the same company one after the other, so each pass has to clear the
// recorded pages at its start and remove its chart at its end.
TEST_F(VatReturnPrintTest, AustrianAndSwissChartsPrintTheirLines)
{
    struct Case {
        int chart;
        LONG country;
        std::vector<std::string> parts;
    };
    const Case cases[] = {
        {43, 43, {"Umsatzsteuer-Voranmeldung", "20 % Normalsteuersatz", "022", "1.000,00", "200,00",
                  "Gesamtbetrag der Vorsteuern", "060", "Vorauszahlung/Überschuss", "095", "200,00"}},
        {41, 41, {"Umsatzsteuer-Auswertung", "I. Umsatz", "Leistungen zum Normalsatz 8,1 %", "303",
                  "Total Vorsteuer", "479", "Zu bezahlender Betrag", "500"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chart);
        // Without this the pages of the previous country could satisfy the search, should the new
        // print record none.
        qvx::forms::DefaultRecordingOutput().last = {};
        setUpChart(c.chart, c.country);
        // Only Austria gets a turnover: 1000 at 20 % gives the 200,00 that is expected both as tax
        // and as the final amount. For Switzerland just the captions and position numbers are
        // checked.
        if (c.country == 43) StoreBalance(window(), "S400000", year_, Currency(-1000));
        ASSERT_EQ(print(false), 1) << ::testing::PrintToString(Messages());
        const std::string all = allPages();
        EXPECT_TRUE(HoldsInOrder(all, c.parts)) << all;
        // The Yes has to be ready before the call, because the deletion asks for confirmation.
        qvx::HeadlessMessages().answer(IDYES);
        ASSERT_EQ(FibuDeleteSKR(window(), 0), 1);
    }
}

// The three cases build on each other: the first needs a company without a chart, the other two a
// complete one, so that only the cancel or the refused dialog can be the reason for the 0.
TEST_F(VatReturnPrintTest, AMissingLayoutACancelledRunOrPrintDialogPrintsNothing)
{
    // Without a layout there is nothing to print.
    EXPECT_EQ(print(false), 0);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_NE(Messages()[0].find("keine Zeilen"), std::string::npos) << Messages()[0];
    qvx::HeadlessMessages().reset();

    setUpChart(3, 49);
    qvx::HeadlessProgress().cancelAfter(1);
    EXPECT_EQ(print(false), 0);
    EXPECT_TRUE(RecordedPageTexts().empty());
    // Takes back the planned cancel; otherwise the next print would end on it and never test the
    // print dialog.
    qvx::HeadlessProgress().reset();
    masterdata::test::PicturedPrint pictured("ust_voranmeldung_abbruch");
    // Returning false stands for a user who cancels the print options.
    qvx::SetPrintOptionsDriver([](qvx::PrintOptionsDialog&) { return false; });
    EXPECT_EQ(print(false), 0);
    EXPECT_TRUE(RecordedPageTexts().empty());
}

TEST_F(VatReturnPrintTest, TheDialogPrintsTheChosenQuarterAndStaysOpen)
{
    setUpChart(3, 49);
    // A credit of 300 in period 5 lies inside the second quarter, periods 4 to 6, and yields 300 *
    // 19 % = 57.00. A print of January would show neither number.
    StoreBalances(window(), "S840000", year_, {BalanceSlot{5, {}, {}, Amount(300), {}}});
    PERIODE from = 0, to = 0;
    ASSERT_TRUE(ktfibu::VatReturnRange(window(), static_cast<int>(year_), 13, &from, &to));
    EXPECT_EQ(from, MakePeriode(4, static_cast<unsigned>(year_)));
    EXPECT_EQ(to, MakePeriode(6, static_cast<unsigned>(year_)));
    // Index 17, the calendar year, reaches to period 13 and not just to December.
    ASSERT_TRUE(ktfibu::VatReturnRange(window(), static_cast<int>(year_), 17, &from, &to));
    EXPECT_EQ(to, MakePeriode(13, static_cast<unsigned>(year_)));

    namespace f = ids::KtFibu;
    // The dialog proposes the month of the posting date.
    const tagKDATE posting{15, 5, static_cast<WORD>(year_)};
    ASSERT_TRUE(GlobSetValue(window(), ktfibu::kGlobBuchDatum, QVT_DATE, &posting));
    // The script is only registered here and runs when UstVoranmeldungDialog opens the dialog
    // below. OK prints but leaves the dialog open, so the script must cancel at the end for the
    // call to return.
    qvx::ScriptDialog("UvaDruck", [&](qvx::DlgDriver& d) {
        EXPECT_EQ(d.text(f::itUvaJahr), std::to_string(year_));
        EXPECT_EQ(d.text(f::itUvaZeitraum), "Mai");
        EXPECT_TRUE(d.selectText(f::itUvaZeitraum, "2. Kalender-Quartal"));
        EXPECT_TRUE(d.enter(f::itUvaSName1, "Steuerkanzlei Weiß"));
        EXPECT_TRUE(d.click(f::itUvaBericht));
        Picture(d.window(), "ust_voranmeldung_dialog.png");
        EXPECT_TRUE(d.ok());
        EXPECT_TRUE(d.valid()) << "the dialog stays open";
        EXPECT_TRUE(d.cancel());
    });
    ASSERT_EQ(UstVoranmeldungDialog(window()), 1);
    const std::string all = allPages();
    EXPECT_TRUE(HoldsInOrder(all, {"2. Quartal " + std::to_string(year_), "Berichtigte Anmeldung:", "1",
                                   "Steuerkanzlei Weiß", "Umsätze zum Steuersatz von 19 %", "81", "300", "57,00"}))
        << all;
}

}  // namespace
}  // namespace ledger::test
