// The browse list of all cash-book lines: every register's lines in key
// order (register, period, running number), found by the search, and no
// command that changes a line.
#include "KasseDialog/module.h"
#include "KasseLib/tests/cash_book_support.h"
#include "br/br_driver.h"
#include "KtUtils/tests/test_support.h"
#include "host/module_exports.h"
#include "qtui/browse_view.h"

namespace kabu::test {
namespace {

using Texts = std::vector<std::string>;
using CashBookBrowse = kasse::test::CashBookTest;

TEST_F(CashBookBrowse, AllCashBookLinesAreListedInKeyOrder)
{
    // The branch's line carries running number 1, as do two lines of register 1. Only the register
    // in front tells it apart, so it needs its own register record and number.
    storeRegister(2, "Filiale", "");
    kasse::KassenZeile filiale = line(1, 30);
    filiale.kasseNr = 2;
    // Lines are stored out of key order, so the expected order cannot come from the order of
    // storing.
    for (const kasse::KassenZeile& z : {line(2, 120, false), filiale, line(1, 80, true, 4), line(1, 500)}) store(z);

    // The handler is set before the browse call below, since that call opens the list and returns
    // only after the handler closes it.
    qvx::ScriptBrowser("BrKabu", [](qvx::BrowseDriver& list) {
        EXPECT_EQ(list.title(), "Kassenbuch");
        const Texts titles = list.columnTitles();
        ASSERT_EQ(titles.size(), 13u);
        EXPECT_EQ(titles[0], "KassenNr");
        EXPECT_EQ(titles[5], "Belegnr.");
        ASSERT_EQ(list.rowCount(), 4);
        Texts order;
        for (long row = 0; row < list.rowCount(); ++row) {
            const Texts cells = list.rowTexts(row);
            order.push_back(cells[0] + "/" + cells[5] + "/" + cells[9] + "|" + cells[10]);
        }
        // Period counts before running number: the receipt of 80,00 has number 1 but a later
        // period, so it follows B2.
        EXPECT_EQ(order, (Texts{"1/B1/500,00|0,00", "1/B2/0,00|120,00", "1/B1/80,00|0,00", "2/B1/30,00|0,00"}));
        for (WORD command : {BRCMD_NEW, BRCMD_EDIT, BRCMD_DELETE, BRCMD_COPY})
            EXPECT_FALSE(list.commandEnabled(command)) << command;
        std::string why;
        EXPECT_TRUE(qvx::RenderBrowseToPng(list.window(), ktutils::test::PicturePath("alle-zeilen.png", "kassenbuch"),
                                           &why))
            << why;
        EXPECT_TRUE(list.close());
    });
    using Browse = LONG (*)(HWND);
    const auto browse = qvx::GetModuleProc<Browse>("KasseDialog", "BrowseAllKabu");
    ASSERT_NE(browse, nullptr);
    EXPECT_EQ(browse(window()), 1);
    // Two of the four stored lines: register 2 and the later period are not read here.
    EXPECT_EQ(lines().size(), 2u) << "nothing changed";
}

}  // namespace
}  // namespace kabu::test
