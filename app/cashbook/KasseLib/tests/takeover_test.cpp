// The take-over of order processing's cash sales reports what waits.
#include "KasseLib/takeover.h"

#include "KasseLib/tests/cash_book_support.h"

namespace kasse::test {
namespace {

using Takeover = CashBookTest;

TEST_F(Takeover, ReportsTheRowsWaitingInTheRegistersCurrency)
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
    EXPECT_TRUE(lines().empty()) << "nothing is taken over";
}

}  // namespace
}  // namespace kasse::test
