// The window of the executed payments beside the statement reconciliation:
// opened and hidden by its button while the reconciliation runs, a payment
// taken over as a grid line (its run then refused as a whole), the date
// range narrowed and kept with the house bank, a run deleted from the
// tables, and a picture of the window.
#include <gtest/gtest.h>

#include "KtMain2/tests/dialog_store.h"
#include "KtUtils/module_instance.h"
#include "KtUtils/tests/test_support.h"
#include "ZahlungDialog/module.h"
#include "ZahlungDialog/reconciliation_dialog.h"
#include "ZahlungDialog/tests/dialog_fixture.h"
#include "ZahlungLib/module_instance.h"
#include "ZahlungLib/reconciliation.h"
#include "controls/control_types.h"
#include "controls/treeview.h"
#include "db/db.h"
#include "dlg/dlg_driver.h"
#include "fixture/entry_support.h"
#include "host/frame.h"
#include "ids/KtrWin.h"
#include "ids/ZahlungDialog.h"
#include "ids/ZahlungLib.h"
#include "testing/qt_app.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"

namespace zvkdlg::test {
namespace {

namespace l = ids::ZahlungLib;
namespace k = ids::KtrWin;
namespace d = ids::ZahlungDialog;
using namespace qvx::fixture;

constexpr WORD kGrid = 22016, kGezahlt = 3010;
constexpr char kTransit[] = "S136000";

class ExecutedWindow : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        // Its transit account is the company's "Geldtransit" account S136000.
        masterdata::test::StoreHouseBankOf(window(), 1, "Sparkasse", "1234567890", "70050000", 0);
        for (const char* t : {"$Abgleich", "$Abgl_OP", "$ZAbglDat"})
            qvx::RecordPtr(dbCreateOpenRecord(window(), zahlung::Instance(), t, ktutils::kOpenReadWrite));
    }

    // A run of the house bank with its payments of the date; the run's
    // number.
    LONG storeRun(const tagKDATE& date, std::initializer_list<std::pair<int, const char*>> payments)
    {
        qvx::RecordPtr run(dbCreateOpenRecord(window(), zahlung::Instance(), "$BSmlZlg", ktutils::kOpenReadWrite));
        qvx::RecordPtr row(dbCreateOpenRecord(window(), zahlung::Instance(), "$BZahl", ktutils::kOpenReadWrite));
        qvx::RecordPtr item(dbCreateOpenRecord(window(), zahlung::Instance(), "$BOPZahl", ktutils::kOpenReadWrite));
        EXPECT_TRUE(run && row && item);
        ClearRecord(run.get());
        int sum = 0;
        for (const auto& p : payments) sum += p.first;
        qvx::SetMoneyField(run.get(), l::BSZSumme, Currency(sum));
        SetFieldValue(run.get(), l::BSZDatum, &date);
        SetFieldValue(run.get(), l::BSZBUCHKONTO, kTransit);
        qvx::SetLongField(run.get(), l::BSZWaehrungNr, kEuro);
        EXPECT_TRUE(dbStore(run.get(), l::BSZITranNr));
        const LONG number = qvx::LongField(run.get(), l::BSZITranNr);
        for (const auto& [amount, invoice] : payments) {
            ClearRecord(row.get());
            qvx::SetLongField(row.get(), l::BZZITranNr, number);
            qvx::SetLongField(row.get(), l::BZZHausBank, 1);
            SetFieldValue(row.get(), l::BZZDatum, &date);
            SetFieldValue(row.get(), l::BZZPersKto, "K000001");
            SetFieldValue(row.get(), l::BZZZArtTitel, "Überweisung");
            qvx::SetLongField(row.get(), l::BZZZArt, 2);
            qvx::SetMoneyField(row.get(), l::BZZBETRAG, Currency(-amount));
            qvx::SetMoneyField(row.get(), l::BZZKontoBetrag, Currency(-amount));
            qvx::SetLongField(row.get(), l::BZZWaehrungNr, kEuro);
            SetFieldValue(row.get(), l::BZZEmpfBlz, "70050000");
            SetFieldValue(row.get(), l::BZZEmpfBank, "Stadtsparkasse");
            SetFieldValue(row.get(), l::BZZEmpfKonto, "0123456789");
            const std::string purpose = std::string("Rechnung ") + invoice;
            const char* vz = purpose.c_str();
            SetFieldValue(row.get(), l::BZZVZ, &vz);
            EXPECT_TRUE(dbStore(row.get(), l::BZZOPIndex));
            ClearRecord(item.get());
            SetFieldValue(item.get(), l::BZKonto, "K000001");
            SetFieldValue(item.get(), l::BZOpNr, invoice);
            qvx::SetLongField(item.get(), l::BZOPIndex, qvx::LongField(row.get(), l::BZZOPIndex));
            EXPECT_TRUE(dbStore(item.get(), l::BZIndex));
        }
        return number;
    }

    // The window registered beside the reconciliation, null when none is.
    HWND shownWindow() const
    {
        return ws_ && !ws_->modelessDialogs().empty() ? ws_->modelessDialogs().front() : nullptr;
    }

    qvx::Workspace* ws_ = nullptr;
};

// The texts of the items below parent (null: the top level).
std::vector<std::string> texts(HWND tree, HTREEITEM parent)
{
    std::vector<std::string> out;
    for (HTREEITEM i = parent ? TreeViewGetChildItem(tree, parent) : TreeViewGetFirstItem(tree); i;
         i = TreeViewGetNextItem(tree, i)) {
        if (TreeViewGetParentItem(tree, i) != parent) continue;
        char text[200] = {};
        TreeViewGetItemText(tree, i, text, sizeof text);
        out.emplace_back(text);
    }
    return out;
}

HTREEITEM itemAt(HWND tree, HTREEITEM parent, std::size_t index)
{
    std::size_t n = 0;
    for (HTREEITEM i = parent ? TreeViewGetChildItem(tree, parent) : TreeViewGetFirstItem(tree); i;
         i = TreeViewGetNextItem(tree, i))
        if (TreeViewGetParentItem(tree, i) == parent && n++ == index) return i;
    return nullptr;
}

TEST_F(ExecutedWindow, APaymentIsTakenOverAndARunDeleted)
{
    const LONG early = storeRun({2, 3, 2020}, {{100, "RE-1"}, {200, "RE-2"}});
    const LONG late = storeRun({9, 3, 2020}, {{50, "RE-3"}});
    // The reconciliation runs in the payments application.
    ws_ = OpenApplication(*company_, "Zvk");
    ASSERT_NE(ws_, nullptr);
    qvx::ScriptDialog("ZAbgXL", [&](qvx::DlgDriver& dialog) {
        ASSERT_TRUE(dialog.click(kGezahlt)) << dialog.error();
        HWND shown = shownWindow();
        ASSERT_NE(shown, nullptr) << "the window stands beside the reconciliation";
        qvx::DlgDriver g(shown);
        EXPECT_EQ(g.caption(), "Gezahlt");
        EXPECT_EQ(g.text(d::itGezahltBank), "Sparkasse");
        HWND tree = DlgGetItem(shown, d::itGezahltBaum);
        const std::vector<std::string> runs = texts(tree, nullptr);
        ASSERT_EQ(runs.size(), 2u);
        EXPECT_EQ(runs[0].substr(0, 36), "   02.03.2020 (Überweisung) -300,00") << runs[0];
        HTREEITEM first = itemAt(tree, nullptr, 0);
        const std::vector<std::string> payments = texts(tree, first);
        ASSERT_EQ(payments.size(), 2u);
        EXPECT_EQ(payments[0].substr(0, 29), "   An: K000001 / -100,00 EUR ") << payments[0];
        EXPECT_EQ(texts(tree, itemAt(tree, first, 0)),
                  (std::vector<std::string>{"VZ: Rechnung RE-1", "OP: RE-1", "Bank: 70050000 Stadtsparkasse",
                                            "Konto: 0123456789"}));

        // The first payment becomes the empty line; its run is then refused.
        ASSERT_TRUE(TreeViewSetCurSel(tree, itemAt(tree, first, 0)));
        ASSERT_TRUE(g.click(d::itGezahltUebernehmen)) << g.error();
        EXPECT_EQ(dialog.cellText(kGrid, 0, l::tZAKonto), kTransit);
        EXPECT_EQ(dialog.cellText(kGrid, 0, l::tZAAusgang), "100,00");
        EXPECT_EQ(dialog.rows(kGrid), 2) << "a new empty line";
        first = itemAt(tree, nullptr, 0);
        EXPECT_EQ(texts(tree, first)[0].substr(0, 7), "~  An: ");
        EXPECT_EQ(texts(tree, nullptr)[0].substr(0, 1), "!") << "partly taken over";
        ASSERT_TRUE(TreeViewSetCurSel(tree, first));
        ASSERT_TRUE(g.click(d::itGezahltUebernehmen)) << g.error();
        EXPECT_EQ(qvx::HeadlessMessages().shown().back().plain,
                  "Diese Sammelbuchung kann nicht mehr übernommen werden,\nda mindestens eine Buchung schon übernommen "
                  "wurde.");
        EXPECT_EQ(dialog.rows(kGrid), 2);

        // A later start leaves the early run out and stays with the bank.
        ASSERT_TRUE(g.enter(d::itGezahltVon, "05.03.2020")) << g.error();
        EXPECT_EQ(texts(tree, nullptr).size(), 1u);
        qvx::RecordPtr bank(dbCreateOpenRecord(window(), nullptr, "*sHBank", ktutils::kOpenRead));
        const LONG number = 1;
        SetFieldValue(bank.get(), k::hbNummer, &number);
        ASSERT_TRUE(dbFind(bank.get(), k::hbNummer));
        EXPECT_EQ(qvx::FieldValue<tagKDATE>(bank.get(), k::HBAZVon).day, 5);
        ASSERT_TRUE(TreeViewSetCurSel(tree, itemAt(tree, itemAt(tree, nullptr, 0), 0)));
        ktutils::test::Picture(shown, "gezahlt.png", "zahlung");

        // A single payment leaves only the tree; the run leaves the tables.
        qvx::HeadlessMessages().answer(IDYES);
        ASSERT_TRUE(g.click(d::itGezahltLoeschen)) << g.error();
        EXPECT_EQ(dbGetNumberFromSQL(window(), "SELECT COUNT(*) FROM BZahl WHERE BZZITranNr = ?", {late}), 1);
        ASSERT_TRUE(TreeViewSetCurSel(tree, itemAt(tree, nullptr, 0)));
        qvx::HeadlessMessages().answer(IDYES);
        ASSERT_TRUE(g.click(d::itGezahltLoeschen)) << g.error();
        EXPECT_TRUE(texts(tree, nullptr).empty());
        EXPECT_EQ(dbGetNumberFromSQL(window(), "SELECT COUNT(*) FROM BZahl WHERE BZZITranNr = ?", {late}), 0);
        EXPECT_EQ(dbGetNumberFromSQL(window(), "SELECT COUNT(*) FROM BSmlZlg WHERE BSZITranNr = ?", {late}), 0);
        EXPECT_EQ(dbGetNumberFromSQL(window(), "SELECT COUNT(*) FROM BOPZahl"), 2);
        EXPECT_EQ(dbGetNumberFromSQL(window(), "SELECT COUNT(*) FROM BZahl WHERE BZZITranNr = ?", {early}), 2);
        // An earlier start reads the tables again.
        ASSERT_TRUE(g.enter(d::itGezahltVon, "01.03.2020")) << g.error();
        ASSERT_EQ(texts(tree, nullptr).size(), 1u);
        EXPECT_EQ(texts(tree, nullptr)[0].substr(0, 13), "!  02.03.2020");

        ASSERT_TRUE(dialog.click(kGezahlt)) << dialog.error();
        EXPECT_EQ(shownWindow(), nullptr) << "hidden by the same button";
        qvx::HeadlessMessages().answer(IDYES);
        dialog.cancel();
    });
    EXPECT_EQ(DoAbgleich(ws_->window()), 0);
    EXPECT_EQ(dbGetNumberFromSQL(window(), "SELECT COUNT(*) FROM BZahl WHERE BZZUebernommen = 1"), 0)
        << "leaving the reconciliation forgets what was taken over";
}

// A payment executed today for tomorrow's processing date is listed: the
// range reaches it until the user sets its end.
TEST_F(ExecutedWindow, APaymentForTomorrowIsListedToday)
{
    tagKDATE tomorrow{};
    GetCurDate(&tomorrow);
    JulianToDate(&tomorrow, DateToJulian(&tomorrow) + 1);
    storeRun(tomorrow, {{80, "RE-8"}});
    ws_ = OpenApplication(*company_, "Zvk");
    ASSERT_NE(ws_, nullptr);
    qvx::ScriptDialog("ZAbgXL", [&](qvx::DlgDriver& dialog) {
        ASSERT_TRUE(dialog.click(kGezahlt)) << dialog.error();
        ASSERT_NE(shownWindow(), nullptr);
        qvx::DlgDriver g(shownWindow());
        HWND tree = DlgGetItem(shownWindow(), d::itGezahltBaum);
        char shown[16];
        std::snprintf(shown, sizeof shown, "%02d.%02d.%04d", tomorrow.day, tomorrow.month, tomorrow.year);
        ASSERT_EQ(texts(tree, nullptr).size(), 1u);
        EXPECT_EQ(texts(tree, nullptr)[0].substr(3, 10), shown);
        EXPECT_EQ(g.text(d::itGezahltBis), shown);
        ASSERT_TRUE(dialog.click(kGezahlt)) << dialog.error();
        qvx::HeadlessMessages().answer(IDYES);
        dialog.cancel();
    });
    EXPECT_EQ(DoAbgleich(ws_->window()), 0);
}

// Moving to a line names its account, its list and its origin in the status
// bar and shows its purpose in the purpose field; moving up from an empty
// last line removes it; a line that cannot be posted has no mark to choose.
TEST_F(ExecutedWindow, MovingToALineShowsItsStatusBesideItsPurpose)
{
    // A line kept back by an earlier reconciliation, with an open item.
    tagKDATE today{};
    GetCurDate(&today);
    zahlung::AbglZeile kept;
    kept.wert = today;
    kept.konto = "K000001";
    kept.kontoKurzbez = "Lieferant Eins";
    kept.opRefNr = "Miete\nMärz";
    kept.setBetrag(Currency(-100));
    kept.waehrung = kEuro;
    kept.eingelesen = zahlung::kAbglEingelesen;
    kept.zahlung = std::make_unique<ktfibu::CEinzelZahlung>();
    auto item = std::make_unique<ktfibu::CZOP>();
    item->nummer = "RE-1";
    item->brutto = Currency(100);
    kept.zahlung->AddOP(std::move(item));
    ASSERT_TRUE(zahlung::ZurueckgestellteSpeichern(window(), 1, {&kept}));

    qvx::ScriptDialog("ZAbgXL", [&](qvx::DlgDriver& dialog) {
        const auto status = [&dialog] {
            return std::vector<std::string>{dialog.text(d::itAbglStatusKonto), dialog.text(d::itAbglStatusListe),
                                            dialog.text(d::itAbglStatusEingelesen)};
        };
        EXPECT_EQ(dialog.text(d::itAbglAnfangWhrg), "EUR");
        ASSERT_EQ(dialog.rows(kGrid), 2);
        ASSERT_TRUE(dialog.selectRow(kGrid, 0)) << dialog.error();
        EXPECT_EQ(status(), (std::vector<std::string>{"Lieferant Eins", "Liste vorhanden", "Automatisch eingelesen"}));
        EXPECT_EQ(dialog.text(d::itAbglZweck), "Miete\r\nMärz") << "the purpose alone";
        EXPECT_FALSE(dialog.cellEditable(kGrid, 0, l::tZAWaehrung)) << "a kept line keeps its currency";
        EXPECT_TRUE(dialog.cellEditable(kGrid, 0, l::tZABuchen));
        EXPECT_EQ(dialog.cellEntries(kGrid, l::tZABuchen), (std::vector<std::string>{"!", "-"}));
        EXPECT_FALSE(dialog.enterCell(kGrid, 0, l::tZABuchen, "x")) << "only \"!\" and \"-\" are marks";
        EXPECT_EQ(dialog.cellText(kGrid, 0, l::tZABuchen), "!");
        EXPECT_TRUE(dialog.enterCell(kGrid, 0, l::tZABuchen, "-")) << dialog.error();
        EXPECT_EQ(dialog.cellText(kGrid, 0, l::tZABuchen), "-");

        // A line of an employee without an amount: no mark to choose, no
        // list, not read.
        ASSERT_TRUE(dialog.enterCell(kGrid, 1, l::tZAKonto, "M000001")) << dialog.error();
        EXPECT_EQ(dialog.cellText(kGrid, 1, l::tZABuchen), "?");
        EXPECT_FALSE(dialog.cellEditable(kGrid, 1, l::tZABuchen));
        EXPECT_EQ(status()[1], "");
        EXPECT_EQ(status()[2], "");
        ASSERT_TRUE(dialog.enterCell(kGrid, 1, l::tZAEingang, "20")) << dialog.error();
        EXPECT_TRUE(dialog.cellEditable(kGrid, 1, l::tZABuchen));
        ASSERT_EQ(dialog.rows(kGrid), 3) << "a new input line";
        // Moving up to a line without an account: the empty input line goes.
        ASSERT_TRUE(dialog.enterCell(kGrid, 2, l::tZAEingang, "5")) << dialog.error();
        ASSERT_EQ(dialog.rows(kGrid), 4);
        ASSERT_TRUE(dialog.selectRow(kGrid, 3)) << dialog.error();
        ASSERT_TRUE(dialog.selectRow(kGrid, 2)) << dialog.error();
        EXPECT_EQ(dialog.rows(kGrid), 3);

        // A statement date outside the bookable periods is moved into them.
        qvx::HeadlessMessages().reset();
        ASSERT_TRUE(dialog.enter(d::itAbglDatum, "01.01.1990")) << dialog.error();
        ASSERT_FALSE(qvx::HeadlessMessages().shown().empty());
        EXPECT_EQ(qvx::HeadlessMessages().shown().back().plain,
                  "Das Datum ist außerhalb der Buchungsperioden.\nDas Datum wird auf die erste bebuchbare Periode "
                  "gesetzt.");
        EXPECT_NE(dialog.text(d::itAbglDatum), "01.01.1990");
        qvx::HeadlessMessages().answer(IDYES);
        dialog.cancel();
    });
    EXPECT_EQ(DoAbgleich(window()), 0);
}

// The master data are reached from the reconciliation's menu button. OK on
// a reconciliation of only the empty input line ends it with a result of
// nothing posted; cancelling without changes asks nothing.
TEST_F(ExecutedWindow, AnEmptyReconciliationEndsWithNothingPosted)
{
    std::vector<std::string> counts;
    qvx::ScriptDialog("ZAbgXL", [](qvx::DlgDriver& dialog) {
        bool constants = false;
        qvx::ScriptDialog("ZVK-Konstanten", [&constants](qvx::DlgDriver& k) {
            constants = true;
            k.cancel();
        });
        // As the menu button's menu sends its entry.
        SendMessage(dialog.window(), qvx::WM_COMMAND, qvx::MakeWParam(d::cmdAbglStammZvk, 0), 0);
        EXPECT_TRUE(constants);
        EXPECT_TRUE(dialog.ok()) << dialog.error();
    });
    qvx::ScriptDialog("ZAbgRes", [&counts](qvx::DlgDriver& result) {
        for (WORD item : {d::itResOP, d::itResSach, d::itResZurueck, d::itResAuto}) counts.push_back(result.text(item));
        result.ok();
    });
    EXPECT_EQ(DoAbgleich(window()), 1);
    EXPECT_EQ(counts, (std::vector<std::string>{"0", "0", "0", "0"}));

    qvx::HeadlessMessages().reset();
    qvx::ScriptDialog("ZAbgXL", [](qvx::DlgDriver& dialog) { dialog.cancel(); });
    EXPECT_EQ(DoAbgleich(window()), 0);
    EXPECT_TRUE(qvx::HeadlessMessages().shown().empty());
}

}  // namespace
}  // namespace zvkdlg::test
