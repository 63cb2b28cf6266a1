// The G/L split dialog on a single payment: rows taken from the payment's
// items, amounts moved between the columns, the tax of an account with a
// tax key, the refusals of OK, deleting rows and the account number test.
#include "KtZvk/gl_split.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KtZvk/tests/zvk_fixture.h"
#include "br/br_driver.h"
#include "ids/KtZvk.h"

namespace ktzvk::test {
namespace {

namespace z = ids::KtZvk;

// Runs the dialog against a company whose accounts and tax keys SetUp stores, with payments built
// in memory by payment() and addItem(). The expected texts, sums and list entries in the tests
// depend on exactly these accounts, so another account starting with S would change what the
// completion test sees.
class GlSplit : public ZvkTest {
protected:
    void SetUp() override
    {
        ZvkTest::SetUp();
        // One account for each case: S480000 without tax, S482000 and S840000 with a tax key,
        // S999000 locked, S100000 of a kind the dialog does not accept.
        storeAccount("S480000", "Porto", 'A');
        storeAccount("S482000", "Bürobedarf", 'A', 'V', 1);
        storeAccount("S840000", "Erlöse", 'E', 'U', 1);
        storeAccount("S999000", "Gesperrt", 'A', '-', 0, true);
        storeAccount("S100000", "Verrechnung", 'V');
        // Both kinds use key 1 at 19 %, so S482000 and S840000 differ in tax kind but not in rate.
        storeTaxKey('V', 1, 19);
        storeTaxKey('U', 1, 19);
    }

    // Copies personKonto from the payment, so that must be set before the first call. The account
    // goes into both direktKonto and nummer.
    static void addItem(ZvkEinzelZahlung& payment, const char* account, Currency amount)
    {
        auto item = std::make_unique<ktfibu::CZOP>();
        item->konto = payment.personKonto;
        item->direktKonto = item->nummer = account;
        item->brutto = amount;
        // The item must be complete here, as the move hands it over to the payment.
        payment.AddOP(std::move(item));
        // One posten entry for each item keeps the two lists the same length.
        payment.posten.emplace_back();
    }

    static ZvkEinzelZahlung payment()
    {
        ZvkEinzelZahlung z;
        z.personKonto = "K000001";
        z.valuta = tagKDATE{1, 3, 2026};
        return z;
    }

    const tagKDATE date_{1, 3, 2026};
};

TEST_F(GlSplit, ItemsBecomeCreditRowsOfAPositivePayment)
{
    // The local z hides the namespace alias only as a plain name. In z::tKonto the lookup before
    // the :: skips variables, so the control ids still resolve.
    ZvkEinzelZahlung z = payment();
    addItem(z, "S480000", Currency(60));
    addItem(z, "S482000", Currency(40));
    z.buchText = "Splitt";
    // The script must be set before DoSachListenDialog, which opens the dialog and returns only
    // once the script has ended it.
    qvx::ScriptDialog("SachListe", [](qvx::DlgDriver& d) {
        EXPECT_EQ(d.caption(), "Ausgleich: Sachkonto-Splitt [EUR]");
        ASSERT_EQ(d.rows(z::tKonto), 3) << "two items and an empty row";
        EXPECT_EQ(d.cellText(z::tKonto, 0, z::tSachHaben), "60,00");
        EXPECT_EQ(d.cellText(z::tKonto, 1, z::tSachHaben), "40,00");
        EXPECT_EQ(d.cellText(z::tKonto, 0, z::tKontoKurzbez), "Porto");
        EXPECT_FALSE(d.cellEditable(z::tKonto, 0, z::tSachSoll)) << "only credit amounts";
        // The amount is gross: 40.00 * 19 / 119 = 6.3866, shown as 6,39.
        EXPECT_EQ(d.cellText(z::tKonto, 1, z::tSteuerBetrag), "6,39") << "19 % contained in 40.00";
        EXPECT_EQ(d.text(z::tSachRest), "0,00");
        EXPECT_EQ(d.text(z::itSachStatus), "");
        EXPECT_FALSE(d.visible(z::itSachMemo));
        // Lowering the first row from 60 to 50 leaves 100 - 50 - 40 = 10 of the payment
        // undistributed.
        EXPECT_TRUE(d.enterCell(z::tKonto, 0, z::tSachHaben, "50")) << d.error();
        EXPECT_EQ(d.text(z::tSachRest), "10,00");
        EXPECT_EQ(d.text(z::itSachStatus),
                  "Die Sachkonto-Liste kann erst gebucht werden, wenn der Restbetrag=0 ist!");
        // OK is accepted although 10,00 remains and the status line reports it; the payment then
        // shrinks to the sum of the rows.
        EXPECT_TRUE(d.click(z::itSachOk)) << d.error();
    });
    ASSERT_EQ(DoSachListenDialog(window(), &z, date_), 1);
    ASSERT_EQ(z.Items().size(), 2u);
    EXPECT_EQ(z.Items()[0]->direktKonto, "S480000");
    EXPECT_EQ(z.Items()[0]->brutto.Value(), Currency(50).Value());
    // The second argument counts ten-thousandths, so 3900 stands for 39 cents.
    EXPECT_EQ(z.Items()[1]->steuer.Value(), Currency(6, 3900).Value());
    // 50 + 40 = 90: the remainder of 10 is dropped from the payment.
    EXPECT_EQ(z.GetBuchungsBetrag()->Value(), Currency(90).Value());
    // The first row has no tax, so kind V comes from S482000 in the second row, whose amount is a
    // credit.
    EXPECT_EQ(z.stArt, 'V');
    EXPECT_EQ(z.stSeite, 'H');
    EXPECT_EQ(z.personKonto, "K000001");
    EXPECT_EQ(z.buchText, "Splitt");
}

TEST_F(GlSplit, ANegativeCreditMovesToTheDebitColumn)
{
    ZvkEinzelZahlung z = payment();
    // A payment without items still opens with one empty row to type into.
    qvx::ScriptDialog("SachListe", [](qvx::DlgDriver& d) {
        ASSERT_EQ(d.rows(z::tKonto), 1);
        EXPECT_FALSE(d.visible(z::tSachBetrag)) << "a payment without amount";
        // The account cell completes a typed start to the one account of it
        // the row accepts; several are offered in a list of those only.
        EXPECT_TRUE(d.typeCell(z::tKonto, 0, z::tKonto, "S8")) << d.error();
        EXPECT_TRUE(d.tabInTable(z::tKonto)) << d.error();
        EXPECT_EQ(d.cellText(z::tKonto, 0, z::tKonto), "S840000");
        // Must be set before the tab below, because leaving the cell with several matches opens
        // the list.
        qvx::ScriptBrowser("MiniBrowser", [](qvx::BrowseDriver& list) {
            std::vector<std::string> numbers;
            for (int i = 0; i < list.rowCount(); ++i) numbers.push_back(list.rowTexts(i).at(0));
            EXPECT_EQ(numbers, (std::vector<std::string>{"S480000", "S482000", "S840000"}))
                << "not the clearing account (kind V) nor the locked one";
            EXPECT_TRUE(list.choose());
        });
        EXPECT_TRUE(d.typeCell(z::tKonto, 0, z::tKonto, "S")) << d.error();
        EXPECT_TRUE(d.tabInTable(z::tKonto)) << d.error();
        EXPECT_EQ(d.cellText(z::tKonto, 0, z::tKonto), "S480000");
        EXPECT_TRUE(d.enterCell(z::tKonto, 0, z::tKonto, "S480000"));
        // A negative credit of 20 turns into a positive debit of 20, the credit cell goes to zero
        // and the debit sum follows.
        EXPECT_TRUE(d.enterCell(z::tKonto, 0, z::tSachHaben, "-20")) << d.error();
        EXPECT_EQ(d.cellText(z::tKonto, 0, z::tSachSoll), "20,00");
        EXPECT_EQ(d.cellText(z::tKonto, 0, z::tSachHaben), "0,00");
        EXPECT_EQ(d.text(z::tSumSoll), "20,00");
        d.cancel();
    });
    EXPECT_EQ(DoSachListenDialog(window(), &z, date_), 0);
    EXPECT_TRUE(z.Items().empty()) << "a cancelled split leaves the payment";
}

TEST_F(GlSplit, AccountsOfOtherKindsAndUnknownOnesAreMarked)
{
    ZvkEinzelZahlung z = payment();
    addItem(z, "S100000", Currency(10));
    // SetUp stores no account of this number.
    addItem(z, "S123456", Currency(5));
    addItem(z, "S999000", Currency(5));
    qvx::ScriptDialog("SachListe", [](qvx::DlgDriver& d) {
        EXPECT_EQ(d.cellText(z::tKonto, 0, z::tKontoKurzbez), "") << "kind V is not accepted";
        EXPECT_EQ(d.cellText(z::tKonto, 1, z::tKontoKurzbez), ">>> UNGÜLTIG <<<");
        EXPECT_EQ(d.cellText(z::tKonto, 2, z::tKontoKurzbez), ">>> UNGÜLTIG <<<") << "locked";
        d.cancel();
    });
    EXPECT_EQ(DoSachListenDialog(window(), &z, date_), 0);
}

TEST_F(GlSplit, OkRefusesMixedTaxKindsAndRowsWithoutAmount)
{
    ZvkEinzelZahlung z = payment();
    qvx::ScriptDialog("SachListe", [](qvx::DlgDriver& d) {
        EXPECT_TRUE(d.enterCell(z::tKonto, 0, z::tKonto, "S482000"));
        // 119 gross contains 119 * 19 / 119 = 19 of tax, so no rounding is involved.
        EXPECT_TRUE(d.enterCell(z::tKonto, 0, z::tSachSoll, "119"));
        EXPECT_EQ(d.cellText(z::tKonto, 0, z::tSteuerBetrag), "19,00");
        ASSERT_TRUE(d.newRow(z::tKonto)) << d.error();
        EXPECT_TRUE(d.enterCell(z::tKonto, 1, z::tKonto, "S840000"));
        EXPECT_TRUE(d.enterCell(z::tKonto, 1, z::tSachHaben, "119"));
        // The answer has to be ready before the click, since OK brings up a message that waits for
        // one.
        d.answer(1);
        EXPECT_TRUE(d.click(z::itSachOk));
        // A refused OK keeps the dialog open and disables the button.
        EXPECT_FALSE(d.ended());
        EXPECT_FALSE(d.enabled(z::itSachOk));
        ASSERT_FALSE(d.messages().empty());
        EXPECT_EQ(d.messages().back().plain,
                  "Es sind Konten mit unterschiedlichen Steuerarten ausgewählt worden!\nBitte korrigieren Sie die "
                  "Einträge.");
        d.cancel();
    });
    EXPECT_EQ(DoSachListenDialog(window(), &z, date_), 0);

    // The cancelled run left the payment without items, so this dialog starts again with a single
    // empty row.
    qvx::ScriptDialog("SachListe", [](qvx::DlgDriver& d) {
        EXPECT_TRUE(d.enterCell(z::tKonto, 0, z::tKonto, "S480000"));
        d.answer(1);
        EXPECT_TRUE(d.click(z::itSachOk));
        EXPECT_FALSE(d.ended());
        ASSERT_FALSE(d.messages().empty());
        EXPECT_EQ(d.messages().back().plain, "Es wurde kein Soll- oder Habenbetrag eingegeben.");
        EXPECT_TRUE(d.click(z::itSachLoeschen));
        EXPECT_EQ(d.rows(z::tKonto), 1) << "an emptied table gets an empty row";
        EXPECT_EQ(d.cellText(z::tKonto, 0, z::tKonto), "");
        d.cancel();
    });
    EXPECT_EQ(DoSachListenDialog(window(), &z, date_), 0);
    // A null payment gives the same result as a cancelled dialog.
    EXPECT_EQ(DoSachListenDialog(window(), nullptr, date_), 0);
}

// A valid number is an S followed by exactly six digits. Each refused case breaks one part of
// that: five digits, another letter, a letter among the digits, seven digits, or nothing at all.
TEST(GlAccounts, ValidNumbers)
{
    struct Case {
        const char* account;
        int valid;
    };
    for (const Case c : {Case{"S480000", 1}, Case{"S48000", 0}, Case{"K480000", 0}, Case{"S48A000", 0},
                         Case{"S4800000", 0}, Case{"", 0}})
        EXPECT_EQ(ValidSachKto(c.account), c.valid) << c.account;
    EXPECT_EQ(ValidSachKto(nullptr), 0);
}

}  // namespace
}  // namespace ktzvk::test
