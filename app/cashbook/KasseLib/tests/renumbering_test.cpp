// Renumbering the voucher numbers of a loaded cash book.
#include "KasseLib/renumbering.h"

#include "KasseLib/tests/cash_book_support.h"
#include "dlg/dlg_driver.h"

namespace kasse::test {
namespace {

using Renumbering = CashBookTest;

// Builds cash book rows from pairs of voucher number and processing mark, the two fields the
// renumbering checks look at. The tests first call RenumberVorschlag and RenumberZeilen directly,
// then go through the KabuRenumber dialog, which works on the same kind of rows.
std::vector<KassenZeile> Rows(std::initializer_list<std::pair<const char*, char>> rows)
{
    std::vector<KassenZeile> out;
    for (const auto& [nummer, mark] : rows) {
        KassenZeile z;
        z.belegNr = nummer;
        z.verarb = mark;
        out.push_back(z);
    }
    return out;
}

TEST_F(Renumbering, RowsGetConsecutiveNumbersSkippingTakenOverOnes)
{
    std::vector<KassenZeile> rows =
        Rows({{"X", kNeu}, {"R-9", kUebernommen}, {"Y", kGebucht}, {"Z", kFehlerhaft}, {"", kNeu}});
    // The proposal continues the taken-over number: R-9 gives R-10, keeping the prefix.
    EXPECT_EQ(RenumberVorschlag(rows), "R-10");
    const auto changed = RenumberZeilen(rows, "1");
    // Lists the indices of the renumbered rows. Row 1 is taken over and row 4 is the empty last
    // row; neither uses up a number, so row 2 gets 2.
    EXPECT_EQ(changed, (std::vector<std::size_t>{0, 2, 3}));
    EXPECT_EQ(rows[0].belegNr, "1");
    EXPECT_EQ(rows[1].belegNr, "R-9");
    EXPECT_EQ(rows[2].belegNr, "2");
    EXPECT_EQ(rows[2].verarb, kGeaendert) << "a posted row carries its new number into the ledger";
    EXPECT_EQ(rows[3].belegNr, "3");
    EXPECT_EQ(rows[3].verarb, kFehlerhaft);
    EXPECT_EQ(rows[4].belegNr, "") << "the empty last row keeps its empty number";
    EXPECT_EQ(rows[0].verarb, kNeu);

    std::vector<KassenZeile> takenOver = Rows({{"7", kUebernommen}, {"8", kUebernommen}});
    EXPECT_EQ(RenumberVorschlag(takenOver), "9");
    EXPECT_TRUE(RenumberZeilen(takenOver, "1").empty());
    // Without a taken-over row the proposal is 1, whatever the existing numbers are.
    EXPECT_EQ(RenumberVorschlag(Rows({{"A", kNeu}})), "1");
}

TEST_F(Renumbering, DialogProposesAndCancelLeavesTheRows)
{
    std::vector<KassenZeile> rows = Rows({{"X", kNeu}, {"Y", kGebucht}});
    qvx::ScriptDialog("DlgReNum", [](qvx::DlgDriver& d) {
        EXPECT_EQ(d.text(20352), "1");
        EXPECT_TRUE(d.cancel());
    });
    // Cancel returns 0 and leaves numbers and marks alone; the list of changed rows may be null.
    EXPECT_EQ(KabuRenumber(window(), &rows, nullptr), 0);
    EXPECT_EQ(rows[0].belegNr, "X");
    EXPECT_EQ(rows[1].verarb, kGebucht);

    qvx::ScriptDialog("DlgReNum", [](qvx::DlgDriver& d) {
        // Counting goes on in the digits at the end, so K-100 is followed by K-101.
        EXPECT_TRUE(d.enter(20352, "K-100")) << d.error();
        EXPECT_TRUE(d.ok());
    });
    std::vector<std::size_t> changed;
    EXPECT_EQ(KabuRenumber(window(), &rows, &changed), IDOK);
    EXPECT_EQ(changed.size(), 2u);
    EXPECT_EQ(rows[0].belegNr, "K-100");
    EXPECT_EQ(rows[1].belegNr, "K-101");
}

}  // namespace
}  // namespace kasse::test
