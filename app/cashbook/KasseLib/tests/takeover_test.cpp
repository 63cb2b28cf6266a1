// The take-over of order processing's cash sales is a stub until order
// processing's documents post cash sales (see takeover.h): it only counts the
// rows waiting in tKasTrans. This test pins the stub; it must fail, and be
// replaced by tests of the take-over (each sale a posted receipt line with its
// split rows, a sale deleted in order processing removed again, rows of a
// printed period or before the register's opening left waiting), as soon as
// the documents write those rows and the take-over carries them over.
//
// No product path writes tKasTrans yet, so the rows are stored here by hand.
#include "KasseLib/takeover.h"

#include "KasseLib/tests/cash_book_support.h"

namespace kasse::test {
namespace {

using TakeoverStub = CashBookTest;

TEST_F(TakeoverStub, OnlyCountsTheWaitingRowsUntilOrderProcessingPostsCashSales)
{
    KassenDaten d;
    GetKasseDaten(&d);
    LONG waiting = -1;
    EXPECT_EQ(InsertAbfBuchungen(window(), &d, &waiting), 1);
    EXPECT_EQ(waiting, 0) << "nothing waits while order processing writes no rows";

    qvx::RecordPtr row(dbCreateOpenRecord(window(), ModuleFind("KtrWin"), "$tKasTrans", 1));
    ASSERT_TRUE(row);
    for (const LONG currency : {d.waehrung, d.waehrung + 1}) {
        ClearRecord(row.get());
        const DWORD posting = 100 + static_cast<DWORD>(currency);
        SetFieldValue(row.get(), ids::KtrWin::AbfKbTmpBuchNr, &posting);
        qvx::SetLongField(row.get(), ids::KtrWin::AbfKbBelegWaehrung, currency);
        ASSERT_TRUE(dbStore(row.get(), ids::KtrWin::AbfKbSort));
    }
    EXPECT_EQ(InsertAbfBuchungen(window(), &d, &waiting), 0);
    EXPECT_EQ(waiting, 1) << "only the register's currency counts";
    EXPECT_TRUE(lines().empty()) << "the stub takes nothing over; replace this test with the take-over's own";
}

}  // namespace
}  // namespace kasse::test
