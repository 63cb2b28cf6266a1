// Surcharge rows as the user enters them: the kind chosen in the position
// table, the percentage or a total typed into the row, the dialog
// "Zuschlag" for range and options, a covered surcharge, and a number the
// master lacks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AuftragDialog/doc_window.h"
#include "AuftragDialog/surcharge_rules.h"
#include "AuftragDialog/tests/window_support.h"
#include "KtAbf2/document_kinds.h"
#include "KtAbf2/tests/document_articles.h"
#include "controls/status_control.h"
#include "host/window_services.h"
#include "ids/Abf.h"
#include "ids/AuftragDialog.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"

namespace auftragdlg::surcharge_rows_test {
namespace {

namespace k = ids::KtrWin;
namespace t = ids::AuftragDialog;
namespace c = ids::Abf;
namespace kind = ktabf2::pos_type;

using ktabf2::test::kArticle;
using ktabf2::test::kCustomer;

// The entry of the kind cell as the user picks it; surchargeRow checks that it leads to kZuschlag.
constexpr char kSurchargeKind[] = "Z - Zuschlag/Abschlag";

// Rows are edited through the dialog driver like a user's input, while amounts are read back from
// the row records. Rows 0 and 1 are the articles of SetUp, and row 2 is the surcharge once
// surchargeRow has run.
class SurchargeRowsTest : public test::WindowTest {
protected:
    // An order with 8 cables (100,00) and 4 cables (50,00).
    void SetUp() override
    {
        WindowTest::SetUp();
        // Without this check the set-up would go on after a failed or skipped base SetUp, since
        // ASSERT leaves only the function it stands in.
        if (HasFatalFailure() || IsSkipped()) return;
        chooseCustomer(kCustomer);
        ASSERT_EQ(command(c::cmdDateiNeu_Auftrag), 1);
        // The first row is already there, as it comes with the customer; only the second needs
        // newRow. At 12,50 each, 8 and 4 cables make 100,00 and 50,00.
        article(0, "8");
        newRow();
        article(1, "4");
    }
    // A third row of the kind chosen in its kind cell.
    void surchargeRow()
    {
        newRow();
        enter(2, k::ABFPosType, kSurchargeKind);
        // This ASSERT ends only the helper, which is why the tests call it inside
        // ASSERT_NO_FATAL_FAILURE.
        ASSERT_EQ(PosRowKind(2), kind::kZuschlag);
    }

    void enter(int row, WORD field, const char* text)
    {
        qvx::DlgDriver d = driver();
        ASSERT_TRUE(d.enterCell(t::itPositions, row, field, text)) << d.error();
    }
    void newRow()
    {
        qvx::DlgDriver d = driver();
        ASSERT_TRUE(d.newRow(t::itPositions)) << d.error();
    }
    void article(int row, const char* quantity)
    {
        enter(row, k::ABFPosArtNr, kArticle);
        enter(row, k::ABFPosMengeStr, quantity);
    }
    std::string cell(int row, WORD field) { return driver().cellText(t::itPositions, row, field); }
    // Reads the row into a fresh duplicate of the work record, so that the window's own record is
    // not the target. The caller owns the result, and a pointer taken from a temporary one lasts
    // only to the end of that expression.
    qvx::RecordPtr row(int i)
    {
        qvx::RecordPtr r(CreateDuplicateRecord(Win().posWorkRec.get()));
        EXPECT_TRUE(ReadPosRow(i, r.get())) << i;
        return r;
    }
    std::string money(int i, WORD field) { return qvx::MoneyField(row(i).get(), field).ToStr(2, 0); }
    std::string total() { return qvx::MoneyField(Win().docRec.get(), k::ABFDocSumme).ToStr(2, 0); }
    std::vector<std::string> status()
    {
        // The cast gives null when the window is no status control; the empty list then fails the
        // size check the test makes before it indexes the panes.
        auto* bar = dynamic_cast<qvx::StatusControl*>(qvx::ControlFromWindow(StatusGetHandle(appWindow())));
        return bar ? bar->paneTexts() : std::vector<std::string>{};
    }
};

// Follows one shown surcharge through the ways its amount can be set: a percentage, a typed total
// near to it, a typed total far from it, and a negative percentage.
TEST_F(SurchargeRowsTest, AShownSurchargeTakesItsPercentageOfThePositions)
{
    ASSERT_NO_FATAL_FAILURE(surchargeRow());
    EXPECT_EQ(cell(2, k::ABFPosEinheit), "%");
    enter(2, k::ABFPosMengeStr, "10");
    EXPECT_EQ(cell(2, k::ABFPosMengeStr), "10,00");
    EXPECT_EQ(money(2, k::ABFPosEPreis), "150,00") << "the basis: 100,00 + 50,00";
    EXPECT_EQ(money(2, k::ABFPosGPreis), "15,00");
    EXPECT_EQ(money(2, t::ABFPosSummeAlt), "15,00");
    const std::vector<std::string> panes = status();
    ASSERT_GE(panes.size(), 3u);
    EXPECT_EQ(panes[0], "Summe: 150,00");
    EXPECT_EQ(panes[1], "Zuschlag:10,00 %");
    EXPECT_EQ(panes[2], "Zuschlag:15,00");

    // The engine's recalculation agrees: 165,00 net, 196,35 with tax.
    ASSERT_TRUE(RecalcDocument(true, true));
    // 150,00 + 15,00 = 165,00 net, and 165,00 x 1,19 = 196,35.
    EXPECT_EQ(money(2, k::ABFPosGPreis), "15,00");
    EXPECT_EQ(total(), "196,35");

    // A total close to the percentage keeps it; another one sets its own.
    enter(2, k::ABFPosGPreis, "15,50");
    // 15,50 of 150,00 is 10,33 %, less than a point from the 10 % shown, so the percentage stays
    // and the typed total is kept beside it in ABFPosGPVorgabe.
    EXPECT_EQ(cell(2, k::ABFPosMengeStr), "10,00");
    EXPECT_EQ(money(2, k::ABFPosGPVorgabe), "15,50");
    EXPECT_EQ(money(2, t::ABFPosSummeAlt), "15,50");
    enter(2, k::ABFPosGPreis, "30");
    // 30,00 of 150,00 is 20 %, too far from 10 %, so the percentage follows the total.
    EXPECT_EQ(cell(2, k::ABFPosMengeStr), "20,00");

    // A discount is a negative percentage.
    enter(2, k::ABFPosMengeStr, "-10");
    EXPECT_EQ(money(2, k::ABFPosGPreis), "-15,00");
    ASSERT_TRUE(RecalcDocument(true, true));
    // 150,00 - 15,00 = 135,00 net, and 135,00 x 1,19 = 160,65.
    EXPECT_EQ(total(), "160,65");
}

TEST_F(SurchargeRowsTest, TheDialogSetsTheRangeByPositionNumbers)
{
    // The numbers are chosen so that comparing them as text or as decimals would go wrong: by
    // their parts, 1.9 comes before 1.10.
    enter(0, k::ABFPosNr, "1.10");
    enter(1, k::ABFPosNr, "1.9");
    ASSERT_NO_FATAL_FAILURE(surchargeRow());
    const std::string own = cell(2, k::ABFPosNr);
    // The script must be registered before SurchargeDlg is called, because the dialog runs it
    // while that call is still going on.
    qvx::ScriptDialog("Zuschlag", [&own](qvx::DlgDriver& d) {
        EXPECT_EQ(d.text(k::ZuschlVon), "1.10") << "from the first row";
        EXPECT_EQ(d.text(k::ZuschlBis), own) << "to the surcharge row";
        EXPECT_TRUE(d.enter(k::ZuschlVon, "1.1")) << d.error();
        EXPECT_TRUE(d.enter(k::ZuschlBis, "1.9")) << d.error();
        // A factor of 1,1 is the same as 10 % on top; the dialog fills in the percentage from it.
        EXPECT_TRUE(d.enter(k::ZuschlFaktor, "1,1")) << d.error();
        EXPECT_EQ(d.text(k::ZuschlProzent), "10,00");
        EXPECT_TRUE(d.ok()) << d.error();
    });
    ASSERT_EQ(SurchargeDlg(appWindow(), 2), 1);
    EXPECT_EQ(cell(2, k::ABFPosMengeStr), "10,00");
    // Row 0 is now 1.10 and lies behind the upper bound 1.9, so only the 50,00 of row 1 count and
    // 10 % gives 5,00.
    EXPECT_EQ(money(2, k::ABFPosEPreis), "50,00") << "1.9 lies in the range, 1.10 after it";
    EXPECT_EQ(money(2, k::ABFPosGPreis), "5,00");
    EXPECT_EQ(money(2, t::ABFPosSummeAlt), "5,00");
    EXPECT_EQ(qvx::LongField(row(2).get(), k::ABFPosFlag), kSurchargeShown);

    // Abbrechen changes nothing.
    qvx::ScriptDialog("Zuschlag", [](qvx::DlgDriver& d) {
        EXPECT_TRUE(d.enter(k::ZuschlProzent, "50")) << d.error();
        EXPECT_TRUE(d.cancel());
    });
    // 0 stands for a cancelled dialog, 1 for a confirmed one; the 50 % typed before cancelling
    // must not reach the row.
    EXPECT_EQ(SurchargeDlg(appWindow(), 2), 0);
    EXPECT_EQ(money(2, k::ABFPosGPreis), "5,00");
}

// The document prices by the flat sales price (price basis 1 to 3), which a
// covered surcharge leaves alone (the change it makes on positions priced
// by their purchase price: surcharge_rules_test).
TEST_F(SurchargeRowsTest, ACoveredSurchargeHasNoAmountAndLeavesFlatPricesAlone)
{
    const LONG basis = qvx::LongField(Win().docRec.get(), k::ABFDocPreis);
    // The expected amounts hold only for the flat price bases, so another basis in the set-up ends
    // the test here and not in a misleading amount further down.
    ASSERT_TRUE(basis >= 1 && basis <= 3) << basis;
    ASSERT_NO_FATAL_FAILURE(surchargeRow());
    enter(2, k::ABFPosMengeStr, "10");
    ASSERT_EQ(money(2, t::ABFPosSummeAlt), "15,00");
    qvx::ScriptDialog("Zuschlag", [](qvx::DlgDriver& d) {
        EXPECT_TRUE(d.setCheck(t::itZuschlAusweisen, 0)) << d.error();
        // The material option is expected to be available once the surcharge is no longer shown on
        // its own.
        EXPECT_TRUE(d.enabled(t::itZuschlMaterial));
        EXPECT_TRUE(d.setCheck(t::itZuschlMaterial, 1)) << d.error();
        EXPECT_TRUE(d.setCheck(t::itZuschlZeit, 0)) << d.error();
        EXPECT_TRUE(d.ok()) << d.error();
    });
    ASSERT_EQ(SurchargeDlg(appWindow(), 2), 1);
    EXPECT_EQ(qvx::LongField(row(2).get(), k::ABFPosFlag), kSurchargeHidden | kSurchargeOnMaterial);
    EXPECT_EQ(money(2, t::ABFPosSummeAlt), "0,00") << "no amount of its own any more";
    // Changing a covered surcharge from 10 to 15 % is the moment its difference could be moved
    // onto the positions; with flat prices both must keep their amounts.
    enter(2, k::ABFPosMengeStr, "15");
    for (int i : {0, 1}) {
        EXPECT_EQ(money(i, k::ABFPosZuschlMat), "0,00") << i;
        EXPECT_EQ(money(i, k::ABFPosGPreis), i == 0 ? "100,00" : "50,00") << i;
    }
    ASSERT_TRUE(RecalcDocument(true, true));
    // 150,00 x 1,19 = 178,50, the same as without a surcharge row.
    EXPECT_EQ(total(), "178,50") << "150,00 with tax, nothing covered";

    // Deleted, it goes without a trace.
    qvx::DlgDriver d = driver();
    ASSERT_TRUE(d.selectRow(t::itPositions, 2)) << d.error();
    // The answer to the delete question is queued first, since the command asks while it runs.
    qvx::HeadlessMessages().answer(IDOK);
    ASSERT_EQ(command(c::cmdBearbeitenLoeschen), 1);
    ASSERT_EQ(PosRowCount(), 2);
}

TEST_F(SurchargeRowsTest, ANumberTheMasterLacksIsRefused)
{
    ASSERT_NO_FATAL_FAILURE(surchargeRow());
    enter(2, k::ABFPosMengeStr, "10");
    // Clears earlier boxes so that the count of one below covers the refusal alone.
    qvx::HeadlessMessages().reset();
    enter(2, k::ABFPosArtNr, "GIBTSNICHT");
    const auto shown = qvx::HeadlessMessages().shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].plain, "Zuschlag nicht vorhanden");
    // The refused number is taken out of the cell, while the 10 % and its 15,00 remain.
    EXPECT_EQ(cell(2, k::ABFPosArtNr), "");
    EXPECT_EQ(money(2, k::ABFPosGPreis), "15,00") << "the row stays as it was";
}

}  // namespace
}  // namespace auftragdlg::surcharge_rows_test
