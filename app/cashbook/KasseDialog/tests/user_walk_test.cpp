// A cashier's path through the real widgets: a company made from the
// shipped SKR 03 chart as the set-up wizard makes it, with its voucher
// types, and a cash register on its cash account; the cash-book
// application opens from the suite, the register is chosen, three lines
// are typed into the grid with keys only, the running balance shows under them, the lines
// are posted from the menu and the cash account in the ledger holds them.
// Then a cash sale is made and printed for good in order processing: the
// reconciliation with the ledger, though cancelled, shows it as a posted
// line of its own, and it stays when the book is opened again.
#include <filesystem>

#include "AuftragLib/document_print_modes.h"
#include "KasseDialog/cash_book_window.h"
#include "KasseDialog/tests/window_support.h"
#include "KasseLib/register_master.h"
#include "KtAbf2/document_interface.h"
#include "KtAbf2/document_kinds.h"
#include "KtAbf2/document_records.h"
#include "KtAbf2/tests/document_articles.h"
#include "KtMain2/tests/dialog_store.h"
#include "KtUtils/context.h"
#include "KtFibu/postings/balances.h"
#include "KtFibu/tests/ledger_test.h"
#include "KtUtils/company_setup.h"
#include "KtUtils/ledger_info.h"
#include "KtUtils/shipped_charts.h"
#include "KtUtils/tlninfo.h"
#include "controls/grid.h"
#include "controls/grid_api.h"
#include "controls/qt/control_widgets.h"
#include "dlg/dlg_driver.h"
#include "fixture/entry_support.h"
#include "fixture/made_file_cache.h"
#include "ids/AuftragLib.h"
#include "ids/KasseDialog.h"
#include "ids/KtrWin.h"
#include "qtui/host_window.h"
#include "testing/qt_app.h"
#include "testing/qt_input.h"
#include "testing/qt_menu.h"
#include "utils/msgbox.h"

namespace kabu::test {
namespace {

namespace fs = std::filesystem;
namespace f = ids::KasseDialog;

constexpr char kSkr03[] = "SKR03 für Personengesellschaften und Einzelunternehmen";
constexpr char kKasse[] = "S100000";

class CashBookWalk : public ledger::test::LedgerTest {
protected:
    void SetUp() override
    {
        ledger::test::LedgerTest::SetUp();
        const fs::path stamm = ledger::test::CopyIntoStamm(window(), KONTORA_CHARTS_STAMM);
        ktutils::RegisterShippedCharts(window());
        tagKDATE today{};
        GetCurDate(&today);
        year_ = today.year;
        const std::string path = (stamm.parent_path() / "Kasse.ktr").string();
        ASSERT_TRUE(qvx::fixture::CopyMadeFile(
            "cashbook-skr03-" + std::to_string(year_), path, [&](const std::filesystem::path& made) {
                return ktutils::CreateCompanyFromChart(window(),
                                                       {made.string(), "KASSE", "Barverkauf GmbH", 49, kSkr03, year_});
            }));
        CTlnInfo* info = nullptr;
        ASSERT_TRUE(GetTlnInfo(window(), &info) && info->SetMandantDatei(path.c_str()));

        kasse::KassenDaten k;
        k.name = "Hauptkasse";
        k.konto = kKasse;
        k.eroeffDatum = tagKDATE{1, 1, static_cast<WORD>(year_)};
        // The register keeps its book in the ledger's currency.
        ASSERT_TRUE(FibuGetInfo(window(), 0, ktutils::kInfoLedgerCurrency, &k.waehrung));
        ASSERT_GT(StoreNeueKasse(window(), &k), 0) << ::testing::PrintToString(shownTexts());
    }
    void TearDown() override
    {
        view_.reset();
        company().frame().closeAll();
        ledger::test::LedgerTest::TearDown();
    }

    static std::vector<std::string> shownTexts()
    {
        std::vector<std::string> texts;
        for (const auto& m : qvx::HeadlessMessages().shown()) texts.push_back(m.plain);
        return texts;
    }

    void showWindow()
    {
        view_ = std::make_unique<qvx::QtHostWindow>(company().frame());
        view_->resize(1100, 720);
        view_->show();
        view_->refresh();
        QApplication::processEvents();
    }

    HWND grid() { return DlgGetItem(TheKabuFenster().dialog(), f::itZeilen); }
    int rows() { return DlgTableGetSize(TheKabuFenster().dialog(), f::itZeilen); }
    std::string cell(WORD item, int row, WORD field)
    {
        return qvx::DlgDriver(TheKabuFenster().dialog()).cellText(item, row, field);
    }

    // Clicks into the cell once, the way a cashier starts in the grid.
    void clickCell(int row, WORD field)
    {
        qvx::TableGrid* g = qvx::TableFromWindow(grid());
        QWidget* w = qvx::WindowWidget(grid());
        ASSERT_TRUE(g && w);
        qvx::GridRect r;
        ASSERT_TRUE(g->cellRect(row, g->fieldIndex(field), r));
        const QPointF at((r.left + r.right) / 2.0, (r.top + r.bottom) / 2.0);
        qvx::testing::ClickAt(w, at);
        if (!qvx::testing::FocusInTextField()) qvx::testing::ClickAt(w, at);
        ASSERT_TRUE(qvx::testing::FocusInTextField());
    }
    // Types over the focused cell and leaves it with Tab.
    static void typeAndTab(const std::string& text)
    {
        qvx::testing::SelectAll();
        qvx::testing::TypeText(text);
        qvx::testing::PressTab();
        QApplication::processEvents();
    }
    // From the date cell of a new row: date kept, voucher type, text kept,
    // the amount, then Tab on to the next row.
    void typeLine(int row, const char* art, const char* amount)
    {
        qvx::testing::PressTab();  // the date stays the posting date
        typeAndTab(art);
        qvx::testing::PressTab();  // the voucher type's text stays
        typeAndTab(amount);
        for (int i = 0; i < 4 && rows() == row + 1; ++i) qvx::testing::PressTab();
        QApplication::processEvents();
    }

    // A cash sale of four cables to a new customer, made in order
    // processing, printed for good with its amount paid in cash and posted
    // on the question after the print; its number. The voucher type of cash
    // sales is the one the new company starts with: nothing is set for it.
    std::string cashSale()
    {
        namespace k = ids::KtrWin;
        company().frame().global_forms = KONTORA_FORMS;
        ktabf2::test::StoreArticle(window(), "KABEL-10", "Kabel 10 m", Currency(12, 5000));
        masterdata::test::StoreNewPerson(window(), "D000001", [](tagWUXRECORD* r) {
            SetFieldValue(r, k::PersKtoName1, "Elektro Huber");
            SetFieldValue(r, k::PersKtoOrt, "Regensburg");
        });

        qvx::RecordPtr document(CreateRecord(window(), nullptr, "*ABFDok"));
        qvx::RecordPtr position(CreateRecord(window(), nullptr, "*ABFPos"));
        tagKDATE today{};
        GetCurDate(&today);
        ABFDocHandle* handle = nullptr;
        EXPECT_TRUE(ABFDocCreate(window(), document.get(), position.get(), ktabf2::doc_kind::kBarverkauf, 0,
                                 "D000001", &today, 1, &handle));
        tagCY four = Currency(4).Cy();
        LONG row = 0, id = 0;
        EXPECT_TRUE(ABFDocAddPosition(handle, 0, ktabf2::pos_type::kNormal, nullptr, "KABEL-10", nullptr, nullptr,
                                      &four, 0, &row));
        char number[8] = {};
        EXPECT_TRUE(ABFDocCommitEx(handle, nullptr, FALSE, &id, number));
        qvx::RecordPtr sale = ktabf2::OpenDocuments(window(), 1);
        EXPECT_TRUE(ktabf2::FindDocument(sale.get(), id));
        const std::string paid = qvx::MoneyField(sale.get(), k::ABFDocBuchSumme).ToStr(2, 0);
        qvx::ScriptDialog("Inkasso", [&](qvx::DlgDriver& d) {
            EXPECT_TRUE(d.enter(ids::AuftragLib::itIkBar, paid)) << d.error();
            EXPECT_TRUE(d.ok()) << d.error();
        });
        qvx::HeadlessMessages().answer(IDYES);
        EXPECT_EQ(PrintDocument(window(), sale.get(), 0, 0), 1);
        EXPECT_TRUE(ktabf2::FindDocument(sale.get(), id));
        return qvx::TextField(sale.get(), k::ABFDocErfNr);
    }

    int year_ = 0;
    std::unique_ptr<qvx::QtHostWindow> view_;
};

TEST_F(CashBookWalk, ThreeTypedLinesShowTheirBalanceAndArePostedToTheCashAccount)
{
    AllowReconciliation(window());
    qvx::ScriptDialog("BRKASSEN", [](qvx::DlgDriver& d) {
        ASSERT_EQ(d.entries(3003).size(), 1u);
        EXPECT_EQ(d.entries(3003)[0].rfind("Hauptkasse\tS100000", 0), 0u);
        EXPECT_TRUE(d.ok()) << d.error();
    });
    ASSERT_NE(qvx::fixture::OpenApplication(company(), "Kabu"), nullptr);
    ASSERT_TRUE(TheKabuFenster().kasseGeladen()) << ::testing::PrintToString(shownTexts());
    showWindow();
    ASSERT_EQ(rows(), 1);
    EXPECT_EQ(cell(f::itZeilen, 0, f::tDlgBelegNr), "1");

    clickCell(0, f::tDlgBelegDate);
    typeLine(0, "1", "250,00");
    ASSERT_EQ(rows(), 2) << ::testing::PrintToString(shownTexts());
    EXPECT_EQ(cell(f::itZeilen, 0, f::tDlgBuchText), "Bareinnahme");
    EXPECT_EQ(cell(f::itZeilen, 1, f::tDlgBelegNr), "2");
    typeLine(1, "2", "19,90");
    ASSERT_EQ(rows(), 3) << ::testing::PrintToString(shownTexts());
    typeLine(2, "1", "1.000,5");
    ASSERT_EQ(rows(), 4) << ::testing::PrintToString(shownTexts());
    EXPECT_EQ(cell(f::itZeilen, 2, f::tDlgEinnahme), "1.000,50");
    EXPECT_EQ(cell(f::itSummen, 0, f::tDlgFussSumme), "1.250,50");
    EXPECT_EQ(cell(f::itSummen, 1, f::tDlgFussSumme), "19,90");
    EXPECT_EQ(cell(f::itSummen, 2, f::tDlgFussSumme), "1.230,60") << "the running balance";

    // Posting from the menu: the run's result dialog is confirmed.
    QAction* post = qvx::testing::MenuAction(view_.get(), "&Datei", "&Buchungsübergabe");
    ASSERT_TRUE(post && post->isEnabled());
    qvx::DlgDriver::answer(IDYES);
    qvx::ScriptDialog("DlgInfo", [](qvx::DlgDriver& info) {
        EXPECT_EQ(info.text(20608), "3") << "posted";
        EXPECT_TRUE(info.ok()) << info.error();
    });
    post->trigger();
    QApplication::processEvents();
    for (int row = 0; row < 3; ++row) EXPECT_EQ(cell(f::itZeilen, row, f::tDlgVerarb), "3") << row;

    kasse::KassenDaten k;
    GetKasseDaten(&k);
    Currency saldo;
    ASSERT_TRUE(GetSaldo(window(), nullptr, kKasse, k.buchPer, &saldo));
    EXPECT_EQ(saldo.ToStr(2, 1), "1.230,60") << "the cash account in the ledger";

    // Order processing's cash sale comes in with the reconciliation with
    // the ledger, even a cancelled one, and stays when the book is saved
    // and opened again.
    const std::string sale = cashSale();
    const struct {
        const char* menu;
        const char* item;
        const char* dialog;
    } steps[] = {{"E&xtras", "Buchungsabgleich", "FIBUFRAGE"}, {"&Datei", "Ö&ffnen", "BRKASSEN"}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.item);
        QAction* action = qvx::testing::MenuAction(view_.get(), step.menu, step.item);
        ASSERT_TRUE(action && action->isEnabled());
        const bool cancel = std::string(step.dialog) == "FIBUFRAGE";
        qvx::ScriptDialog(step.dialog, [cancel](qvx::DlgDriver& d) {
            EXPECT_TRUE(cancel ? d.cancel() : d.ok()) << d.error();
        });
        action->trigger();
        QApplication::processEvents();
        ASSERT_GE(rows(), 4) << ::testing::PrintToString(shownTexts());
        EXPECT_EQ(cell(f::itZeilen, 3, f::tDlgBelegNr), sale);
        EXPECT_EQ(cell(f::itZeilen, 3, f::tDlgEinnahme), "59,50");
        EXPECT_EQ(cell(f::itZeilen, 3, f::tDlgVerarb), "-") << "posted by order processing";
        EXPECT_EQ(cell(f::itSummen, 2, f::tDlgFussSumme), "1.290,10");
    }
}

}  // namespace
}  // namespace kabu::test
