// Short items completed from the open-item ledger, the item list of a run
// and a record through the clipboard.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KtZvk/clipboard.h"
#include "KtZvk/module_instance.h"
#include "KtZvk/payment_run.h"
#include "KtZvk/tests/zvk_fixture.h"
#include "dlg/dlg.h"
#include "ids/KtZvk.h"
#include "win/module.h"

namespace ktzvk::test {
namespace {

namespace f = ids::KtFibu;
namespace z = ids::KtZvk;

// Adds payments from little more than account, number and amounts, then lets the run fill in the
// rest from the ledger. The open item, the G/L account and its tax key are stored first, since
// ExpandShortOP and the item list draw on them. The last test is separate and sends an order
// record through the clipboard into a second record.
class ShortItems : public ZvkTest {
protected:
    void storeOpenItem(const char* konto, const char* nummer, Currency brutto, Currency rest, const char* ref)
    {
        // The open-item table is created through the KtFibu module, not through this module's
        // Instance().
        qvx::RecordPtr r(dbCreateOpenRecord(window(), ModuleFind("KtFibu"), "$bOpoMain", 1));
        ASSERT_TRUE(r);
        ClearRecord(r.get());
        SetFieldValue(r.get(), f::OpMainKonto, konto);
        SetFieldValue(r.get(), f::OpMainNummer, nummer);
        const tagKDATE date{12, 2, 2026};
        SetFieldValue(r.get(), f::OpMainRgDatum, &date);
        // The plain and the currency amounts are set alike, so the expected values hold whichever
        // of the two is read.
        qvx::SetMoneyField(r.get(), f::OpMainBruttoBetrag, brutto);
        qvx::SetMoneyField(r.get(), f::OpMainWaehrungBrutto, brutto);
        qvx::SetMoneyField(r.get(), f::OpMainRestBetrag, rest);
        qvx::SetMoneyField(r.get(), f::OpMainWaehrungRest, rest);
        SetFieldValue(r.get(), f::OpMainRefNr, ref);
        ASSERT_TRUE(dbStore(r.get(), f::OpMainMainIndex));
    }
};

TEST_F(ShortItems, AreCompletedFromTheLedgerAndListed)
{
    storeHouseBank(1);
    storeOpenItem("K000001", "R7", Currency(119), Currency(100), "REF-7");
    storeAccount("S482000", "Bürobedarf", 'A', 'V', 1);
    // With 19 percent, the gross 119,00 posted to S482000 contains 19,00 tax, the last column
    // expected in the list below.
    storeTaxKey('V', 1, 19);
    CZahlung run;
    ASSERT_EQ(run.Init(window(), 1, 0), 1);
    EXPECT_EQ(run.ExpandShortOP(), 0) << "an empty run";
    ASSERT_EQ(run.AddShortOP("K000001", "R7", Currency(98), Currency(2), 0, ""), 1);
    ASSERT_EQ(run.AddShortOP("K000001", "S482000", Currency(119), Currency(), 0, "S482000"), 1);
    // This account's amount enters the sum negated: 98 + 119 - 8 gives 209.
    ASSERT_EQ(run.AddShortOP("a000002", "R8", Currency(8), Currency(), 0, ""), 1);
    // Three items make two payments because the first two name the same account.
    ASSERT_EQ(run.GetAnzZahlungen(), 2) << "short items join the account's first payment";
    EXPECT_EQ(run.Summe().Value(), Currency(98 + 119 - 8).Value());
    EXPECT_TRUE(run.Zahlungen()[0]->name1.empty()) << "no bank data loaded";

    ASSERT_EQ(run.ExpandShortOP(), 1);
    const ZvkEinzelZahlung& z = *run.Zahlungen()[0];
    EXPECT_EQ(z.Items()[0]->refNr, "REF-7");
    // The gross now comes from the ledger's 119, while the amount to pay stays at the 98 given to
    // AddShortOP, as the list entry for R7 shows.
    EXPECT_EQ(z.posten[0].belegBrutto.Value(), Currency(119).Value());
    ASSERT_TRUE(z.posten[0].opRest);
    EXPECT_EQ(z.posten[0].opRest->Value(), Currency(100).Value());
    EXPECT_EQ(z.posten[0].rgDatum.day, 12);
    EXPECT_FALSE(z.posten[1].opRest) << "a G/L item has no open item";

    HWND dialog = DlgOpen(window(), ModuleFind("DlgFixture"), "SuchBaum2", 0);
    ASSERT_TRUE(dialog);
    ASSERT_EQ(run.FillComboOP(dialog, 3015), 1);
    // Columns are parted by tabs: number, amount to pay with currency, then tax. R7 has no G/L
    // account and shows 0,00.
    EXPECT_EQ(qvx::DlgDriver(dialog).entries(3015),
              (std::vector<std::string>{"R7\t98,00 EUR\t0,00", "S482000\t119,00 EUR\t19,00"}));
    DlgClose(dialog);
}

TEST_F(ShortItems, ARecordThroughTheClipboard)
{
    qvx::RecordPtr order(CreateRecord(window(), Instance(), "$ZStapel"));
    ClearRecord(order.get());
    SetFieldValue(order.get(), z::ZStapelKonto, "K000001");
    SetFieldValue(order.get(), z::ZStapelOpNr, "R4711");
    // The second argument counts ten-thousandths, so this is 12,34.
    qvx::SetMoneyField(order.get(), z::ZStapelZahlBetrag, Currency(12, 3400));
    ASSERT_EQ(ZVKClipCopy(window(), order.get()), 1);
    qvx::RecordPtr pasted(CreateRecord(window(), Instance(), "$ZStapel"));
    // Cleared before pasting, so the values found afterwards can have come only from the
    // clipboard.
    ClearRecord(pasted.get());
    ASSERT_EQ(ZVKClipPaste(window(), pasted.get()), 1);
    EXPECT_EQ(qvx::TextField(pasted.get(), z::ZStapelOpNr), "R4711");
    EXPECT_EQ(qvx::MoneyField(pasted.get(), z::ZStapelZahlBetrag).Value(), Currency(12, 3400).Value());
}

}  // namespace
}  // namespace ktzvk::test
