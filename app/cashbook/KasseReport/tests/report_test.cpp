// The cash reports on the cash-book fixture: the final cash report as a
// PDF, what "Ja" and "Nein" after it move, the refusals of its dialog, and
// the state moves at the year's end and on a reset.
#include "KasseReport/cash_reports.h"

#include "KasseLib/balances.h"
#include "KasseLib/tests/cash_book_support.h"
#include "KasseLib/voucher_types.h"
#include "KtFibu/tests/recorded_pages.h"
#include "KtUtils/tests/test_support.h"
#include "dlg/dlg_driver.h"
#include "fixture/entry_support.h"
#include "forms/output.h"
#include "ids/Kabu.h"
#include "ids/KasseReport.h"
#include "testing/qt_app.h"

namespace kassereport::test {
namespace {

namespace r = ids::KasseReport;
using kasse::test::Amount;
using kasse::test::kRegister;
using kasse::test::Period;

// Drives the cash-book reports over a small fixed set of lines and compares messages, recorded
// pages and the register's print state with expected values. SetUp stores 500 received and 120
// paid in March, 80 received in April and a deleted line, and the sums in the tests build on
// these. Tests that go through a menu handler open the Kabu application and prepare the message
// answers and the dialog script first, since the handler runs the dialog to its end before it
// returns. The others call the print and state functions directly. Printed pages are read back
// from a shared recording output.
class ReportTest : public kasse::test::CashBookTest {
protected:
    void SetUp() override
    {
        CashBookTest::SetUp();
        company().frame().global_forms = KONTORA_FORMS;
        // The recording output outlives a single test, so old pages are dropped here; otherwise a
        // report that printed nothing could be checked against those of an earlier test.
        qvx::forms::DefaultRecordingOutput().last = {};
        // Printed up to March; two lines in March, one in April, one deleted.
        setPrinted(Period(3), 0);
        kasse::KassenZeile a = line(1, 500), b = line(2, 120, false), c = line(1, 80, true, 4);
        b.memo = "Quittung liegt bei";
        kasse::KassenZeile deleted = line(3, 999);
        // The record stays in the store with a deleted mark, so the reports have to leave it out
        // themselves. Its amount of 999 occurs in no other line and is easy to find on a page.
        deleted.verarb = kasse::kGeloescht;
        for (const auto& z : {a, b, c, deleted}) store(z);
    }

    // Changes the two print fields in the data already held, so the other settings of the register
    // keep their values. A failing ASSERT leaves just this helper, not its caller.
    void setPrinted(PERIODE gedrBis, LONG page)
    {
        kasse::KassenDaten d;
        GetKasseDaten(&d);
        d.gedrBis = gedrBis;
        d.lastPageNr = page;
        SetKasseDaten(d);
        ASSERT_EQ(StoreKasse(window()), 1);
    }
    // Fetches the data again on each call, so a test has to call it after a report to see a moved
    // period.
    kasse::KassenDaten current()
    {
        kasse::KassenDaten d;
        GetKasseInfo(window(), kRegister, &d);
        return d;
    }
    // Runs the cash report from the menu with the dialog script.
    LONG runReport(const qvx::DialogScript& script)
    {
        // The script must be registered before the handler opens the dialog. The value returned
        // follows how the dialog ended: 1 after an accepted OK, 0 after a cancel.
        qvx::ScriptDialog("KASSENBERICHT", script);
        return qvx::fixture::Handler("KasseReport", "KassenBerichtTODO")(ids::Kabu::cmdKassenBerichtTODO);
    }
    static void range(qvx::DlgDriver& d, int von, int bis)
    {
        EXPECT_TRUE(d.enter(r::tDlgMonatVon, std::to_string(von))) << d.error();
        EXPECT_TRUE(d.enter(r::tDlgMonatBis, std::to_string(bis))) << d.error();
    }
};

TEST_F(ReportTest, FinalCashReportPrintsAndYesMovesThePrintedPeriod)
{
    ASSERT_NE(qvx::fixture::OpenApplication(company(), "Kabu"), nullptr);
    ktutils::test::PicturedPrint print("kassenbericht", "cashbook");
    // Nothing posted yet: the question, then the print.
    qvx::HeadlessMessages().answer(IDOK);
    // Answers are used up in the order given: the IDOK above goes to the question about unposted
    // lines, this IDYES to the question whether the print is in order, which moves the period.
    qvx::HeadlessMessages().answer(IDYES);
    EXPECT_EQ(runReport([&](qvx::DlgDriver& d) {
                  EXPECT_EQ(d.text(r::tDlgKassbuchJahr), std::to_string(kasse::test::kYear));
                  EXPECT_EQ(d.text(r::tDlgMonatVon), "3");
                  range(d, 3, 4);
                  EXPECT_TRUE(d.setCheck(r::itMemo, 1));
                  EXPECT_TRUE(d.ok()) << d.error();
              }),
              1);
    const auto texts = shown();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_NE(texts[0].find("Periode 3/2001 noch nicht gebuchte"), std::string::npos) << texts[0];
    EXPECT_NE(texts[1].find("in Ordnung"), std::string::npos) << texts[1];

    const auto pages = ledger::test::RecordedPageTexts();
    ASSERT_EQ(pages.size(), 2u) << "a page per period";
    // Carried over 0, plus 500, minus 120 gives 380; the next page has to open with that figure
    // and ends at 380 + 80 = 460.
    EXPECT_TRUE(ledger::test::HoldsInOrder(pages[0], {"Hauptkasse", "Seite", "1", "Übertrag", "B1", "Barverkauf",
                                                      "500,00", "B2", "120,00", "380,00", "Quittung liegt bei",
                                                      "Summe der Einnahmen", "Kassenbestand", "380,00"}))
        << pages[0];
    EXPECT_EQ(pages[0].find("999,00"), std::string::npos) << "a deleted line";
    EXPECT_TRUE(ledger::test::HoldsInOrder(pages[1], {"Übertrag", "380,00", "B1", "80,00", "460,00"})) << pages[1];
    const std::string pdf = ledger::test::PdfLayoutText(qvx::fixture::PicturePath("cashbook", "kassenbericht.pdf"));
    EXPECT_NE(pdf.find("Kassenbestand"), std::string::npos) << pdf;

    const kasse::KassenDaten d = current();
    // gedrBis names the next period due, so after months 3 and 4 it stands at 5. Pages 1 and 2
    // were used, which puts the counter at 3.
    EXPECT_EQ(d.gedrBis, Period(5));
    EXPECT_EQ(d.lastPageNr, 3) << "the page after the last one printed";
}

TEST_F(ReportTest, NoChangesNothingAndTheDialogRefusesWrongRanges)
{
    ASSERT_NE(qvx::fixture::OpenApplication(company(), "Kabu"), nullptr);
    ktutils::test::PicturedPrint print("kassenbericht_nein", "cashbook");
    qvx::HeadlessMessages().answer(IDOK);   // not posted: print anyway
    qvx::HeadlessMessages().answer(IDNO);   // not in order
    // The result is still 1 because the dialog closed with OK; the "Nein" shows in the register
    // data, which stay at period 3 and page 0.
    EXPECT_EQ(runReport([&](qvx::DlgDriver& d) {
                  range(d, 3, 3);
                  EXPECT_TRUE(d.ok()) << d.error();
              }),
              1);
    EXPECT_EQ(current().gedrBis, Period(3));
    EXPECT_EQ(current().lastPageNr, 0);
    // Fetching the messages also empties the list. Without this call the count of three below
    // would include the two messages of this first run.
    shown();

    // A range ending before it starts, and a final print not from the
    // printed-up-to period, keep the dialog open.
    qvx::HeadlessMessages().answer(IDOK);
    EXPECT_EQ(runReport([&](qvx::DlgDriver& d) {
                  range(d, 4, 3);
                  // ok() tells that the button was pressed, not that the input was accepted;
                  // ended() shows whether the dialog stayed open.
                  EXPECT_TRUE(d.ok());
                  EXPECT_FALSE(d.ended());
                  // This range is valid in itself, but it starts at 4 while the register stands at
                  // 3, so a different check refuses it.
                  range(d, 4, 4);
                  EXPECT_TRUE(d.ok());
                  EXPECT_FALSE(d.ended());
                  EXPECT_TRUE(d.cancel());
              }),
              0);
    const auto texts = shown();
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0], "'Periode bis' ist kleiner als 'Periode von'!");
    EXPECT_EQ(texts[2], "Endgültiger Ausdruck des Kassenberichts\nkann nur von Periode 3.2001 durchgeführt werden");
    EXPECT_EQ(current().gedrBis, Period(3));
}

TEST_F(ReportTest, TheYearsEndRestartsThePagesAndAResetNeverGoesBeforeTheOpening)
{
    kasse::KassenDaten d = current();
    BerichtGedruckt(&d, Period(12), 7);
    EXPECT_EQ(d.gedrBis, MakePeriode(1, kasse::test::kYear + 1));
    EXPECT_EQ(d.lastPageNr, 0);
    // The result follows from the arguments and not from the earlier state of d: period 5 gives 6
    // and page 7 gives 8, although d already stood at January of the next year.
    BerichtGedruckt(&d, Period(5), 7);
    EXPECT_EQ(d.gedrBis, Period(6));
    EXPECT_EQ(d.lastPageNr, 8);

    d = current();
    d.gedrBis = Period(9);
    // The register opens on 1 April, so a reset to this year has to stop at period 4 instead of
    // going back to 1.
    d.eroeffDatum = kasse::test::Date(1, 4, kasse::test::kYear);
    EXPECT_EQ(ZuruecksetzenAuf(window(), d, kasse::test::kYear), Period(4)) << "the opening period";
    EXPECT_EQ(ZuruecksetzenAuf(window(), d, kasse::test::kYear + 1), Period(4))
        << "never a year after the one printed up to, never before the opening";
}

}  // namespace
}  // namespace kassereport::test

namespace kassereport::test {
namespace {

TEST_F(ReportTest, TaxEvaluationAndCashCount)
{
    // March: output tax 19 on 119 received, input tax 38 on 238 paid.
    kasse::KassenZeile u = line(5, 119), v = line(6, 238, false);
    u.stArt = 'U';
    u.stSchl = ledger::test::kKeyOutput19;
    v.stArt = 'V';
    v.stSchl = ledger::test::kKeyInput19;
    // The tax is worked out from kind and key before store(), so that the saved line carries it.
    // At 19 percent, 119 splits into 100 and 19, and 238 into 200 and 38; 19 less 38 is the
    // Zahllast of -19.
    KabuSteuerBerechnen(window(), &u);
    KabuSteuerBerechnen(window(), &v);
    store(u);
    store(v);
    kasse::KassenDaten d = current();
    ktutils::test::PicturedPrint print("steuerauswertung", "cashbook");
    const Ergebnis steuer = DruckeSteuerauswertung(window(), d, Period(3), Period(3));
    ASSERT_EQ(steuer.ausgang, Ausgang::gedruckt);
    auto pages = ledger::test::RecordedPageTexts();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_TRUE(ledger::test::HoldsInOrder(pages[0], {"Vorsteuer", "200,00", "38,00", "238,00", "Umsatzsteuer",
                                                      "100,00", "19,00", "119,00", "Zahllast", "-19,00"}))
        << pages[0];

    // The cash count of the 10th: the lines of that day with the balance.
    const Ergebnis sturz = DruckeKassensturz(window(), d, kasse::test::Date(10, 3, kasse::test::kYear), false);
    ASSERT_EQ(sturz.ausgang, Ausgang::gedruckt);
    pages = ledger::test::RecordedPageTexts();
    ASSERT_EQ(pages.size(), 1u);
    // 0 + 500 - 120 + 119 - 238 = 261: the two March lines of SetUp and the two tax lines fall on
    // the 10th.
    EXPECT_TRUE(ledger::test::HoldsInOrder(pages[0], {"Hauptkasse  10.03.2001", "Übertrag", "0,00", "500,00", "120,00", "119,00",
                                                      "238,00", "Kassenbestand", "261,00"}))
        << pages[0];
    EXPECT_EQ(DruckeKassensturz(window(), d, kasse::test::Date(11, 3, kasse::test::kYear), false).ausgang,
              Ausgang::leer);
}

}  // namespace
}  // namespace kassereport::test

namespace kassereport::test {
namespace {

TEST_F(ReportTest, VoucherTypeEvaluationSumsPerTypeAndPeriod)
{
    // Type 1 is a receipt type and type 2 a payment type. The flag of the type, not that of the
    // single line, decides on which side an amount is summed.
    for (LONG nummer : {1L, 2L}) {
        kasse::Belegart art;
        art.nummer = nummer;
        art.bez = nummer == 1 ? "Barverkauf" : "Wareneinkauf";
        art.konto = nummer == 1 ? ledger::test::kRevenue : ledger::test::kExpense;
        art.isEinnahme = nummer == 1;
        ASSERT_TRUE(kasse::StoreBelegart(window(), art));
    }
    // The fixture's lines carry voucher type 1 (its payment of 120 counts
    // with the type's receipts); one more payment of type 2.
    kasse::KassenZeile payment = line(7, 30, false);
    payment.belegArt = 2;
    store(payment);
    ktutils::test::PicturedPrint print("belegauswertung", "cashbook");
    const Ergebnis e = DruckeBelegauswertung(window(), current(), Period(3), Period(4), 1, 2);
    ASSERT_EQ(e.ausgang, Ausgang::gedruckt);
    const auto pages = ledger::test::RecordedPageTexts();
    ASSERT_EQ(pages.size(), 2u) << "a page per period with entries";
    // Type 1 gives 500 + 120 = 620 and type 2 gives 30; the totals of the period keep both sides
    // apart instead of netting them to 590.
    EXPECT_TRUE(ledger::test::HoldsInOrder(pages[0], {"3/2001", "1", "Barverkauf", "8400", "620,00", "2",
                                                      "Wareneinkauf", "30,00", "Summe der Periode", "620,00",
                                                      "30,00"}))
        << pages[0];
    EXPECT_TRUE(ledger::test::HoldsInOrder(pages[1], {"4/2001", "Barverkauf", "80,00"})) << pages[1];
    EXPECT_EQ(DruckeBelegauswertung(window(), current(), Period(5), Period(6), 1, 2).ausgang, Ausgang::leer);
}

}  // namespace
}  // namespace kassereport::test

namespace kassereport::test {
namespace {

TEST_F(ReportTest, VoucherTypeChartPagesThroughTheFirstPeriod)
{
    kasse::Belegart art;
    art.nummer = 1;
    art.bez = "Barverkauf";
    art.konto = ledger::test::kRevenue;
    art.isEinnahme = 1;
    ASSERT_TRUE(kasse::StoreBelegart(window(), art));
    ASSERT_NE(qvx::fixture::OpenApplication(company(), "Kabu"), nullptr);
    const auto points = BelegartPunkte(window(), current(), Period(3), Period(4), 1, 1);
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(points[0].umsatz, Amount(700)) << "500 and 120 in March, 80 in April";

    qvx::ScriptDialog("BELEGAUSWERTUNG", [](qvx::DlgDriver& d) {
        EXPECT_TRUE(d.enter(r::tDlgBelegAuswertJahr, std::to_string(kasse::test::kYear)));
        EXPECT_TRUE(d.enter(r::tDlgBelegAuswertVon, "3"));
        EXPECT_TRUE(d.enter(r::tDlgBelegAuswertBis, "4"));
        // The chart's script is registered inside the outer one, before the click that opens the
        // chart over the still open dialog.
        qvx::ScriptDialog("GrafikDlg", [](qvx::DlgDriver& g) {
            EXPECT_EQ(g.caption(), "Hauptkasse  3/2001 (März 2001) - 4/2001 (April 2001)");
            // Afterwards the caption starts one period later, at 4 instead of 3, while the end of
            // the range stays.
            EXPECT_TRUE(g.command(10));
            EXPECT_EQ(g.caption(), "Hauptkasse  4/2001 (April 2001) - 4/2001 (April 2001)");
            EXPECT_TRUE(g.cancel());
        });
        EXPECT_TRUE(d.click(r::itGrafik)) << d.error();
        EXPECT_TRUE(d.cancel());
    });
    EXPECT_EQ(qvx::fixture::Handler("KasseReport", "BelAuswertungTODO")(ids::Kabu::cmdBelAuswertungTODO), 0);
}

}  // namespace
}  // namespace kassereport::test
