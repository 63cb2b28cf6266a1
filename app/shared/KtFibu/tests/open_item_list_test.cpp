// The open items of an account as rows of a list view.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KtFibu/open_items/open_item_list.h"
#include "KtFibu/tests/ledger_test.h"
#include "KtFibu/tests/open_items_support.h"
#include "KtUtils/currencies.h"
#include "controls/listview.h"
#include "dlg/dlg.h"
#include "ids/KtFibuTest.h"
#include "win/module.h"

namespace ledger::test {
namespace {

using Rows = std::vector<std::string>;

// Fixture of four stored items: two open ones and a settled one on D10000, and one on D10001 that
// reuses the number R1, so a fill that looked at the number alone would pick up a foreign row.
class OpenItemList : public LedgerTest {
protected:
    void SetUp() override
    {
        LedgerTest::SetUp();
        // The null currency amounts make StoreItem repeat 1190,00 and 119,00, which is why both
        // pairs show up in the expected row. The trailing 2 and RF18 5390 land in mahnKz and
        // refNr.
        StoreItem(window(), {"D10000", "R1", Date(1, 1, 2025), Date(31, 1, 2025), "1190,00", "119,00", 0, 0, 0, "0",
                             "0", 0, 0, nullptr, nullptr, 0, 2, "RF18 5390"});
        StoreItem(window(), {"D10000", "R2", Date(3, 1, 2025), Date(17, 1, 2025), "50,00", "0"});  // settled
        StoreItem(window(), {"D10000", "R3", Date(9, 2, 2025), Date(9, 3, 2025), "80,00", "30,00", 0, 0, 0, "0", "0",
                             0, 2, "100,00", "37,50"});
        StoreItem(window(), {"D10001", "R1", Date(1, 1, 2025), Date(31, 1, 2025), "10,00", "10,00"});
    }
    // Reads the view back as one string per row with the columns parted by tabs, so a comparison
    // covers content and column order together.
    static Rows rowsOf(HWND view)
    {
        Rows rows;
        char text[512] = "";
        for (int row = 0; row < ListViewGetItemCount(view); ++row) {
            ListViewGetItemText(view, row, text, sizeof text);
            rows.emplace_back(text);
        }
        return rows;
    }
};

// The settled item and the other account's item stay out; the columns in
// their order, amounts with two decimals.
TEST_F(OpenItemList, TheOpenItemsOfTheAccountAreAppended)
{
    HWND dialog = DlgOpen(window(), ModuleFind("KtFibuTest"), "OPLISTE", 0);
    ASSERT_NE(dialog, nullptr);
    HWND view = DlgGetItem(dialog, ids::KtFibuTest::itOpListe);
    // A row put in beforehand shows that filling appends and does not clear the view.
    ListViewInsertItem(view, -1, "vorher", 0);
    EXPECT_EQ(FillOPListView(window(), view, "D10000"), 1);
    char eur[ktutils::kWaehrungCodeSize] = "", usd[ktutils::kWaehrungCodeSize] = "";
    // The codes come from the currency table, so the expected rows hold whatever codes it carries
    // for 0 and 2.
    KtGetWaehrungCode(0, eur, sizeof eur);
    KtGetWaehrungCode(2, usd, sizeof usd);
    EXPECT_EQ(rowsOf(view),
              (Rows{"vorher\t\t\t\t\t\t\t\t\t",
                    "R1\t01.01.2025\t1190,00\t119,00\t31.01.2025\t2\tRF18 5390\t1190,00\t119,00\t" + std::string(eur),
                    "R3\t09.02.2025\t80,00\t30,00\t09.03.2025\t0\t\t100,00\t37,50\t" + std::string(usd)}));
    Picture(dialog, "op_liste.png");
    // An account without items is still a success: 1 comes back and the count stays at three.
    EXPECT_EQ(FillOPListView(window(), view, "D99999"), 1);
    EXPECT_EQ(ListViewGetItemCount(view), 3);
    DlgClose(dialog);
}

}  // namespace
}  // namespace ledger::test
