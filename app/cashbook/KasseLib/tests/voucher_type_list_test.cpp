// The voucher-type list: a new voucher type gets the next number, its side
// and tax kind offer their choices, "S*" becomes "S DIV.", the register's
// cash account is refused, and a voucher type can be taken from the list.
#include "KasseLib/tests/cash_book_support.h"
#include "KasseLib/voucher_types.h"
#include "br/br_driver.h"
#include "dlg/dlg_driver.h"

namespace kasse::test {
namespace {

namespace s = ids::KasseLib;

TEST_F(CashBookTest, VoucherTypeListStoresCheckedVoucherTypes)
{
    Belegart art;
    art.nummer = 4;
    art.bez = "Barverkauf";
    art.konto = ledger::test::kRevenue;
    art.isEinnahme = 1;
    ASSERT_TRUE(StoreBelegart(window(), art));

    qvx::ScriptBrowser("BelegBrowser", [&](qvx::BrowseDriver& list) {
        EXPECT_EQ(list.rowCount(), 1);
        // A cash account refused, then "S*" taken as "S DIV.".
        qvx::ScriptDialog("Belege", [&](qvx::DlgDriver& d) {
            EXPECT_EQ(d.text(s::BelArtNummer), "5") << "the next number";
            EXPECT_EQ(d.entries(s::BelArtIsEinnahme), (std::vector<std::string>{"Ausgabe", "Einnahme"}));
            EXPECT_EQ(d.entries(s::BelArtStArt), (std::vector<std::string>{"VSt", "USt", "Keine"}));
            EXPECT_TRUE(d.enter(s::BelArtBez, "Diverses"));
            EXPECT_TRUE(d.enter(s::BelArtKonto, kKasse));
            EXPECT_TRUE(d.ok());
            EXPECT_FALSE(d.ended()) << "the cash account is refused";
            EXPECT_TRUE(d.enter(s::BelArtKonto, "S*"));
            EXPECT_TRUE(d.ok()) << d.error();
        });
        EXPECT_TRUE(list.newRow()) << list.error();
        EXPECT_EQ(list.rowCount(), 2);
        EXPECT_TRUE(list.select(1));
        EXPECT_TRUE(list.choose()) << list.error();
    });
    qvx::RecordPtr chosen(CreateRecord(window(), Instance(), "$sBelArt"));
    EXPECT_EQ(BrowseBelege(window(), chosen.get()), 1);
    EXPECT_EQ(qvx::LongField(chosen.get(), s::BelArtNummer), 5);
    std::string konto, text;
    ASSERT_EQ(GetBelegFields(window(), 5, &text, &konto, nullptr, nullptr, nullptr, nullptr), 1);
    EXPECT_EQ(konto, kDiverse);
    EXPECT_EQ(text, "Kassenbuchung") << "the default posting text";
    const auto texts = shown();
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.back(), "Das Gegenkonto darf nicht mit dem Kassenkonto identisch sein.");
}

}  // namespace
}  // namespace kasse::test
