// The cash-book window driven headless: typing lines, the running balance,
// the refusals, posting, cutting, copying, appending and deleting.
#include "KasseDialog/tests/window_support.h"

#include "KasseDialog/module.h"
#include "KasseLib/posting.h"
#include "KtFibu/postings/balances.h"
#include "ids/Kabu.h"

namespace kabu::test {
namespace {

namespace c = ids::Kabu;

TEST_F(WindowTest, TypedLinesNumberOnAndKeepTheRunningBalance)
{
    qvx::DlgDriver d = driver();
    ASSERT_EQ(d.rows(f::itZeilen), 1);
    EXPECT_EQ(d.cellText(f::itZeilen, 0, f::tDlgBelegNr), "1") << "the first row of an empty cash book";
    typeLine(d, 0, kVerkauf, "250,00", "7");
    EXPECT_EQ(d.cellText(f::itZeilen, 0, f::tDlgBuchText), "Barverkauf") << "the voucher type's text";
    ASSERT_TRUE(nextRow(d)) << d.error();
    ASSERT_EQ(d.rows(f::itZeilen), 2);
    EXPECT_EQ(d.cellText(f::itZeilen, 1, f::tDlgBelegNr), "8");
    EXPECT_FALSE(d.cellText(f::itZeilen, 1, f::tDlgBelegDate).empty()) << "the ledger's posting date";
    typeLine(d, 1, kEinkauf, "40,5");
    EXPECT_EQ(kabu().summen().einnahmen, Amount(250));
    EXPECT_EQ(kabu().summen().bestand(), Amount(250) - Currency(40, 5000));
    EXPECT_EQ(d.cellText(f::itSummen, 2, f::tDlgFussSumme), "209,50");

    // A payment beyond the balance is refused; the old amount stays.
    ASSERT_TRUE(nextRow(d)) << d.error();
    typeLine(d, 2, kEinkauf, "10,00");
    EXPECT_TRUE(d.enterCell(f::itZeilen, 2, f::tDlgAusgabe, "500,00")) << d.error();
    const auto texts = shown();
    ASSERT_FALSE(texts.empty());
    EXPECT_NE(texts.back().find("im Minus"), std::string::npos) << texts.back();
    EXPECT_NE(texts.back().find("290,50"), std::string::npos) << texts.back();
    EXPECT_EQ(d.cellText(f::itZeilen, 2, f::tDlgAusgabe), "10,00");
    EXPECT_EQ(kabu().summen().bestand(), Currency(199, 5000));

    // An incomplete row keeps the next one from coming.
    ASSERT_TRUE(nextRow(d));
    ASSERT_EQ(d.rows(f::itZeilen), 4);
    EXPECT_FALSE(nextRow(d) && d.rows(f::itZeilen) == 5);
    EXPECT_EQ(d.rows(f::itZeilen), 4);
    const auto refused = shown();
    ASSERT_FALSE(refused.empty());
    EXPECT_EQ(refused.back(), "Die Belegart muß vorhanden sein !");

    // Saving writes the three lines, the empty row stays out.
    ASSERT_TRUE(kabu().speichern());
    const auto lines = stored();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].belegNr, "7");
    EXPECT_EQ(lines[0].sachKto, ledger::test::kRevenue);
    EXPECT_EQ(lines[1].ausgabe, Currency(40, 5000));
    EXPECT_FALSE(lines[1].isEinnahme);
}

TEST_F(WindowTest, PostingMarksTheLinesAndCuttingAPostedLineLeavesADeletedLine)
{
    qvx::DlgDriver d = driver();
    typeLine(d, 0, kVerkauf, "100,00");
    ASSERT_TRUE(nextRow(d));
    typeLine(d, 1, kEinkauf, "30,00");
    qvx::HeadlessMessages().answer(IDYES);
    qvx::ScriptDialog("DlgInfo", [](qvx::DlgDriver& info) { EXPECT_TRUE(info.ok()) << info.error(); });
    EXPECT_EQ(QVX(c::cmdQVX_StoreKabu), 1);
    auto lines = stored();
    ASSERT_EQ(lines.size(), 2u);
    for (const auto& z : lines) {
        EXPECT_EQ(z.verarb, kasse::kGebucht) << z.belegNr;
        EXPECT_NE(z.buchNr, 0u);
    }
    Currency saldo;
    GetSaldo(window(), nullptr, kasse::test::kKasse, periode(), &saldo);
    EXPECT_EQ(saldo, Amount(70)) << "the cash account in the ledger";
    EXPECT_EQ(d.cellText(f::itZeilen, 0, f::tDlgVerarb), "3");
    EXPECT_FALSE(d.cellEditable(f::itZeilen, 0, f::tDlgEinnahme)) << "a posted amount";
    EXPECT_TRUE(d.cellEditable(f::itZeilen, 0, f::tDlgBuchText));

    // Cutting the posted payment: it leaves the grid, a deleted line stays.
    const DWORD posted = lines[1].buchNr;
    ASSERT_TRUE(DlgTableSetSel(kabu().dialog(), f::itZeilen, 1, TRUE));
    qvx::HeadlessMessages().answer(IDOK);
    EXPECT_EQ(QVX(c::cmdQVX_KabuCut), 1);
    EXPECT_EQ(kabu().clipZeilen(), 1u);
    lines = stored();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].verarb, kasse::kGeloescht);
    EXPECT_EQ(lines[1].buchNr, posted);
    EXPECT_EQ(kabu().summen().bestand(), Amount(100));

    // Appended again, the line arrives unposted with the cut amount.
    EXPECT_EQ(QVX(c::cmdQVX_KabuPaste), 1);
    const auto& rows = kabu().zeilen();
    ASSERT_GE(rows.size(), 2u);
    EXPECT_EQ(rows[1].z.verarb, kasse::kNeu);
    EXPECT_EQ(rows[1].z.buchNr, 0u);
    EXPECT_EQ(kabu().summen().bestand(), Amount(70));

    // A receipt whose removal would take the balance below zero stays.
    ASSERT_TRUE(DlgTableSetSel(kabu().dialog(), f::itZeilen, 0, TRUE));
    qvx::HeadlessMessages().answer(IDOK);
    shown();
    QVX(c::cmdQVX_DelLine);
    EXPECT_EQ(kabu().summen().bestand(), Amount(70));
    const auto texts = shown();
    ASSERT_GE(texts.size(), 2u);
    EXPECT_NE(texts[1].find("negativ"), std::string::npos) << texts[1];
}

TEST_F(WindowTest, TheHandlerTakesOnlyTheWindowsCommands)
{
    for (UINT id : {c::cmdQVX_LoadKabu + 0u, c::cmdQVX_DelLine + 0u, c::cmdQVX_KabuSearch + 0u,
                    c::cmdQVX_SortKabu + 0u, c::cmdQVX_StoreKabu + 0u}) {
        if (id == c::cmdQVX_LoadKabu) {
            qvx::ScriptDialog("LSKASSEN", [](qvx::DlgDriver& dlg) { EXPECT_TRUE(dlg.cancel()); });
        }
        if (id == c::cmdQVX_DelLine || id == c::cmdQVX_SortKabu) qvx::HeadlessMessages().answer(IDCANCEL);
        if (id == c::cmdQVX_SortKabu) qvx::HeadlessMessages().answer(IDNO);
        EXPECT_EQ(QVX(id), 1) << id;
    }
    for (UINT id : {c::cmdKabuSelectAll + 0u, c::cmdStamm_Belege + 0u, c::cmdKassenBericht + 0u, 1696u, 1698u})
        EXPECT_EQ(QVX(id), 0) << id;
}

}  // namespace
}  // namespace kabu::test
