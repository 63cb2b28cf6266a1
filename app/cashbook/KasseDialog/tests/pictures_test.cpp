// The cash-book window as the cashier meets it, drawn offscreen for a
// look: the application's window with twenty lines typed and posted in
// part, and the dialogs of the window.
#include "KasseDialog/tests/window_support.h"

#include "KasseDialog/module.h"
#include "KasseDialog/search.h"
#include "KtUtils/tests/test_support.h"
#include "ids/Kabu.h"
#include "qtui/host_window.h"
#include "testing/qt_app.h"

namespace kabu::test {
namespace {

std::string PicturePathOf(const std::string& name) { return ktutils::test::PicturePath(name, "kassenbuch"); }

TEST_F(WindowTest, PicturesOfTheWindowWithTwentyLines)
{
    qvx::DlgDriver d = driver();
    for (int row = 0; row < 20; ++row) {
        if (row > 0) {
            ASSERT_TRUE(nextRow(d)) << d.error();
        }
        const bool receipt = row % 3 != 2;
        typeLine(d, row, receipt ? kVerkauf : kEinkauf, receipt ? "123,45" : "67,80");
        if (row == 4) {
            ASSERT_TRUE(d.enterCell(f::itZeilen, row, f::tDlgBuchText, "Barverkauf Kasse 2 (Wochenmarkt)")) << d.error();
        }
    }
    std::string why;
    ASSERT_TRUE(kabu().speichern());

    EXPECT_TRUE(qvx::RenderHostWindowToPng(company().frame(), PicturePathOf("kassenbuch-20-zeilen.png"), 1240, 760,
                                           &why))
        << why;
    // Posted, the window shows the twenty lines and a new empty row.
    qvx::HeadlessMessages().answer(IDYES);
    qvx::ScriptDialog("DlgInfo", [](qvx::DlgDriver& info) {
        ktutils::test::Picture(info.window(), "buchungsinfo.png", "kassenbuch");
        EXPECT_TRUE(info.ok());
    });
    EXPECT_EQ(QVX(ids::Kabu::cmdQVX_StoreKabu), 1);
    EXPECT_TRUE(qvx::RenderHostWindowToPng(company().frame(), PicturePathOf("kassenbuch-gebucht.png"), 1240, 760, &why))
        << why;
    EXPECT_TRUE(qvx::RenderHostWindowToPng(company().frame(), PicturePathOf("kassenbuch-klein.png"), 900, 620, &why))
        << why;

    QVX(ids::Kabu::cmdQVX_KabuReplace);
    ASSERT_NE(SuchDialog(), nullptr);
    ktutils::test::Picture(SuchDialog(), "ersetzen.png", "kassenbuch");
    SuchenSchliessen();

    // A voucher type with an account pattern asks for the account.
    storeType(3, "Sonstige Ausgabe", "S4*", false);
    ASSERT_TRUE(nextRow(d)) << d.error();
    const int row = d.rows(f::itZeilen) - 1;
    qvx::ScriptDialog("DLGSACH", [](qvx::DlgDriver& konto) {
        EXPECT_EQ(konto.caption(), "Ausgabe - Gegenkonto");
        EXPECT_TRUE(konto.enter(f::tSachKontoNr, ledger::test::kExpense)) << konto.error();
        ktutils::test::Picture(konto.window(), "gegenkonto.png", "kassenbuch");
        EXPECT_TRUE(konto.ok()) << konto.error();
    });
    ASSERT_TRUE(d.enterCell(f::itZeilen, row, f::tDlgBelegArt, "3")) << d.error();
    EXPECT_EQ(kabu().zeilen()[row].z.sachKto, ledger::test::kExpense);
}

}  // namespace
}  // namespace kabu::test
