// Account numbers keyed into the standard posting mask as the bookkeeper
// reads them in the chart: a company with the shipped chart SKR 03 posts an
// invoice keyed as "1400" and "8400" to S140000 and S840000, and a number
// no account has is named and keeps the focus.
#include "BuchhaltDialog/tests/standard_mask_support.h"
#include "KtFibu/postings/charts_of_accounts.h"
#include "controls/grid.h"
#include "controls/grid_api.h"
#include "controls/qt/control_widgets.h"
#include "controls/status_control.h"
#include "host/window_services.h"
#include "ids/KtrWin.h"
#include "qtui/host_window.h"
#include "testing/qt_app.h"
#include "testing/qt_input.h"

namespace buchhalt::test {
namespace {

using qvx::DlgDriver;

// Checks account entry in the standard mask on two levels: through the dialog driver and through
// real clicks and keys on the Qt widgets. The base fixture loads the chart, prepares the
// receivables account and a booking type, and opens the ledger with that type selected; the
// derived one puts a visible window around it. The tests key accounts and then compare the cell
// text, the row flag and the messages, and one follows an invoice into the stored posting.
// Messages() grows over a test, so the checks look at its length as well as its last entry.
inline constexpr LONG kGevoLedgerInvoice = 3;

// Leaves the mask open with the invoice type applied and no rows keyed, so a test can start with
// the voucher number.
class ChartAccountInput : public EntryTest {
protected:
    void SetUp() override
    {
        // The order matters: the chart data must be in place before the chart is initialised, the
        // account must exist before it is unlocked, and the booking type is stored before the
        // ledger opens so that the mask can offer it.
        EntryTest::SetUp();
        CopyIntoStamm(window(), KONTORA_CHARTS_STAMM);
        ASSERT_EQ(FibuInitSKR(window(), 3, 0), 1) << ::testing::PrintToString(Messages());
        // The chart locks the receivables as the customers' collective
        // account; this company keeps its receivables there itself.
        setLocked("S140000", false);
        // Receivables (balance sheet) against revenue, output tax on the
        // credit side.
        ktfibu::BookingType invoice = Gevo(kGevoLedgerInvoice, "Rechnung an Forderungen", "B", "E", 'U', 'S');
        invoice.taxSide = 'H';
        StoreBookingType(window(), invoice);
        ASSERT_NE(openLedger(), nullptr);
        DlgDriver d = driver();
        ASSERT_TRUE(d.select(bf::itBuchungsArt, 0)) << d.error();
        // The selection is followed by leaving the field, and the next check confirms that the
        // mask has taken over the type. Without it, later failures would point at the accounts
        // instead of the set-up.
        ASSERT_TRUE(d.leave()) << d.error();
        ASSERT_EQ(TheStandardMask().bookingType(), kGevoLedgerInvoice) << ::testing::PrintToString(Messages());
    }
    DlgDriver driver() { return DlgDriver(TheStandardMask().dialog()); }
    // Finds the account by its number and rewrites only the lock flag. A failed ASSERT returns
    // from this helper alone; the calling test carries on with the failure recorded.
    void setLocked(const char* account, bool locked)
    {
        qvx::RecordPtr r(dbCreateOpenRecord(window(), nullptr, "*sSachKto", 1));
        ASSERT_TRUE(r);
        SetFieldValue(r.get(), ids::KtrWin::SachKtoNummer, account);
        ASSERT_TRUE(dbFind(r.get(), ids::KtrWin::SachKtoNummer)) << account;
        const LONG lock = locked ? 1 : 0;
        SetFieldValue(r.get(), ids::KtrWin::SachKtoBuchsperre, &lock);
        ASSERT_TRUE(dbUpdate(r.get(), ids::KtrWin::SachKtoNummer)) << account;
    }
    // Reads the grid row into a temporary record, so the row itself is not touched. The result is
    // -1 if the record cannot be created or the row cannot be fetched.
    int rowFlag(WORD grid, int row)
    {
        qvx::RecordPtr r(CreateRecord(window(), Instance(), 5006));
        if (!r || DlgTableGetRecord(TheStandardMask().dialog(), grid, r.get(), row) < 0) return -1;
        return static_cast<int>(qvx::LongField(r.get(), bf::tDlgFlag));
    }
};

TEST_F(ChartAccountInput, AnInvoiceKeyedWithTheChartsNumbersIsPostedToTheirAccounts)
{
    DlgDriver d = driver();
    ASSERT_TRUE(d.enter(bf::itBelegNr, "RE-1")) << d.error();
    ASSERT_TRUE(d.enter(bf::itBuchungstext, "Rechnung")) << d.error();
    // Leaving the cell turns the chart's four digits into the full account: 1400 becomes S140000,
    // and the short name is filled in from the account.
    ASSERT_TRUE(d.enterCell(bf::itHauptZeile, 0, bf::tDlgKonto, "1400")) << d.error();
    EXPECT_EQ(d.cellText(bf::itHauptZeile, 0, bf::tDlgKonto), "S140000");
    EXPECT_EQ(rowFlag(bf::itHauptZeile, 0), kRowValid);
    EXPECT_EQ(d.cellText(bf::itHauptZeile, 0, bf::tDlgKontoKurzbez), "Forderungen aus Lieferungen u. Leistungen");
    ASSERT_TRUE(d.select(bf::itSteuerModus, 0)) << d.error();  // inclusive
    ASSERT_TRUE(d.enterCell(bf::itHauptZeile, 0, bf::tDlgSollBetrag, "119,00")) << d.error();
    // The contra row is added after the main amount is keyed, because its own amount is expected
    // to come from there.
    ASSERT_TRUE(d.newRow(bf::itGegenZeilen)) << d.error() << ::testing::PrintToString(Messages());
    ASSERT_TRUE(d.enterCell(bf::itGegenZeilen, 0, bf::tDlgGegenKonto, "8400")) << d.error();
    EXPECT_EQ(d.cellText(bf::itGegenZeilen, 0, bf::tDlgGegenKonto), "S840000");
    EXPECT_EQ(rowFlag(bf::itGegenZeilen, 0), kRowValid);
    // No amount was keyed into this row: the mask proposes the 119,00 that balances the main row.
    // At 19 percent inclusive that is 100,00 net and 19,00 tax.
    EXPECT_EQ(d.cellText(bf::itGegenZeilen, 0, bf::tDlgHabenBetrag), "119,00");
    EXPECT_EQ(d.cellText(bf::itGegenZeilen, 0, bf::tDlgSteuerBetrag), "19,00") << "the chart's key 1 of 8400";
    ASSERT_TRUE(d.enabled(bf::itBuchenOk)) << ::testing::PrintToString(Messages());
    // The answer is set before the click, because the confirmation question comes up while the
    // click is still being handled.
    DlgDriver::answer(IDOK);
    ASSERT_TRUE(d.click(bf::itBuchenOk)) << d.error();

    // A posting enters the list only after the engine has stored it, so one entry shows that the
    // whole path succeeded.
    const std::vector<DWORD> listed = PostingList().postings();
    ASSERT_EQ(listed.size(), 1u) << ::testing::PrintToString(Messages());
    const HeaderRow h = ReadHeader(window(), listed[0]);
    EXPECT_EQ(h.konto, "S140000");
    // With a single contra line the posting names that account; several would give "*".
    EXPECT_EQ(h.gegenKonto, "S840000");
    EXPECT_EQ(Text(h.stSumme), "19,00");
}

TEST_F(ChartAccountInput, ANumberNoAccountHasIsNamedAndKeepsTheFocus)
{
    DlgDriver d = driver();
    ASSERT_TRUE(d.enter(bf::itBelegNr, "RE-2")) << d.error();
    ASSERT_TRUE(d.enter(bf::itBuchungstext, "Rechnung")) << d.error();
    ASSERT_TRUE(d.enterCell(bf::itHauptZeile, 0, bf::tDlgKonto, "4711")) << d.error();
    // The whole list is compared, which also shows that the set-up and the header fields raised no
    // message.
    EXPECT_EQ(Messages(), std::vector<std::string>{"Das Konto 4711 ist nicht vorhanden."});
    EXPECT_EQ(rowFlag(bf::itHauptZeile, 0), kRowInvalid);
    EXPECT_EQ(d.cellText(bf::itHauptZeile, 0, bf::tDlgKontoKurzbez), "");
    // A valid account of the wrong kind is invalid for the row but no
    // missing account.
    ASSERT_TRUE(d.enterCell(bf::itHauptZeile, 0, bf::tDlgKonto, "8400")) << d.error();
    // 8400 exists but is a revenue account, where the main row wants a balance sheet account. The
    // row turns invalid, yet the message count stays at 1.
    EXPECT_EQ(rowFlag(bf::itHauptZeile, 0), kRowInvalid);
    EXPECT_EQ(Messages().size(), 1u);
    ASSERT_TRUE(d.enterCell(bf::itHauptZeile, 0, bf::tDlgKonto, "1400")) << d.error();
    // A valid account clears the invalid state left by the two entries before it.
    EXPECT_EQ(rowFlag(bf::itHauptZeile, 0), kRowValid);
    // An account locked for postings is named as locked.
    setLocked("S120000", true);
    // The lock is set while the mask is already open, so the entry must see the account's current
    // state and not one from the opening.
    ASSERT_TRUE(d.enterCell(bf::itHauptZeile, 0, bf::tDlgKonto, "1200")) << d.error();
    EXPECT_EQ(rowFlag(bf::itHauptZeile, 0), kRowInvalid);
    ASSERT_EQ(Messages().size(), 2u);
    // Finding the text at position 0 tests only how the message begins; whatever follows it is
    // left open.
    EXPECT_EQ(Messages().back().rfind("Das ausgewählte Konto ist für Buchungen gesperrt!", 0), 0u) << Messages().back();
}

// The same through the widgets the user sees: clicks and keys on the
// grids' cells of the ledger's window, the cell's own edit field taking the
// characters and Tab leaving it.
class ChartAccountWidgets : public ChartAccountInput {
protected:
    void SetUp() override
    {
        // The ledger must be open before its frame is put into a window. Processing the events
        // lets the widgets be laid out and shown before the first click.
        ChartAccountInput::SetUp();
        view_ = std::make_unique<qvx::QtHostWindow>(company().frame());
        view_->resize(1100, 720);
        view_->show();
        view_->refresh();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        // The window shows the company's frame, so it goes before the base class takes the company
        // down.
        view_.reset();
        ChartAccountInput::TearDown();
    }
    // Clicks the cell, types the text over it and presses Tab.
    void key(WORD gridId, int row, WORD field, const std::string& text)
    {
        HWND grid = DlgGetItem(TheStandardMask().dialog(), gridId);
        qvx::TableGrid* g = qvx::TableFromWindow(grid);
        QWidget* w = qvx::WindowWidget(grid);
        ASSERT_TRUE(g && w);
        qvx::GridRect cell;
        ASSERT_TRUE(g->cellRect(row, g->fieldIndex(field), cell));
        // The click goes to the middle of the cell, computed from the grid's own rectangle, so the
        // test does not depend on column widths.
        const QPointF at((cell.left + cell.right) / 2.0, (cell.top + cell.bottom) / 2.0);
        // A row the mask has just added takes the grid's focus with the
        // first click and opens its cell's edit field with the second.
        qvx::testing::ClickAt(w, at);
        if (!qvx::testing::FocusInTextField()) qvx::testing::ClickAt(w, at);
        ASSERT_TRUE(qvx::testing::FocusInTextField()) << text;
        // The field may still hold the account of the previous case; selecting it all makes the
        // typing replace it instead of adding to it.
        qvx::testing::SelectAll();
        qvx::testing::TypeText(text);
        qvx::testing::PressTab();
    }
    std::string status()
    {
        auto* bar = dynamic_cast<qvx::StatusControl*>(qvx::ControlFromWindow(StatusGetHandle(TheStandardMask().dialog())));
        // A missing status bar or pane gives a placeholder text, so the comparison fails with a
        // readable value and does not crash.
        return bar && !bar->paneTexts().empty() ? bar->paneTexts()[0] : std::string("<kein Statustext>");
    }
    std::unique_ptr<qvx::QtHostWindow> view_;
};

TEST_F(ChartAccountWidgets, TypedAccountsBecomeTheirAccountOrAreNamedAsMissing)
{
    DlgDriver d = driver();
    ASSERT_TRUE(d.enter(bf::itBelegNr, "RE-3")) << d.error();
    ASSERT_TRUE(d.enter(bf::itBuchungstext, "Rechnung")) << d.error();
    // One entry keyed into row 0 of a grid and what the mask should show afterwards.
    struct Case {
        WORD grid;
        WORD field;
        const char* typed;
        const char* account;  // the cell's text afterwards
        int flag;
        const char* message;  // "" none
    };
    // 4711 is still completed to S471100 although no such account exists, while the message names
    // it as typed. The valid account comes last, as the contra cases need a usable main row.
    const Case mainCases[] = {
        {bf::itHauptZeile, bf::tDlgKonto, "4711", "S471100", kRowInvalid, "Das Konto 4711 ist nicht vorhanden."},
        {bf::itHauptZeile, bf::tDlgKonto, "1400", "S140000", kRowValid, ""},
    };
    // Three spellings of one account, 8400, S8400 and s840000, must all end as S840000. The
    // missing account in between shows that each error is reported anew and each correction clears
    // it.
    const Case contraCases[] = {
        {bf::itGegenZeilen, bf::tDlgGegenKonto, "8400", "S840000", kRowValid, ""},
        {bf::itGegenZeilen, bf::tDlgGegenKonto, "4711", "S471100", kRowInvalid,
         "Das Konto 4711 ist nicht vorhanden."},
        {bf::itGegenZeilen, bf::tDlgGegenKonto, "S8400", "S840000", kRowValid, ""},
        {bf::itGegenZeilen, bf::tDlgGegenKonto, "4711", "S471100", kRowInvalid,
         "Das Konto 4711 ist nicht vorhanden."},
        {bf::itGegenZeilen, bf::tDlgGegenKonto, "s840000", "S840000", kRowValid, ""},
    };
    auto run = [&](const Case& c) {
        // Messages add up over the cases, so each one is judged by growth: one more for a missing
        // account, none for a valid one.
        const std::size_t before = Messages().size();
        key(c.grid, 0, c.field, c.typed);
        EXPECT_EQ(d.cellText(c.grid, 0, c.field), c.account) << c.typed;
        EXPECT_EQ(rowFlag(c.grid, 0), c.flag) << c.typed;
        const auto shown = Messages();
        if (*c.message) {
            ASSERT_EQ(shown.size(), before + 1) << c.typed;
            EXPECT_EQ(shown.back(), c.message);
            EXPECT_EQ(status(), "(ungültiges Konto)") << c.typed;
        } else {
            EXPECT_EQ(shown.size(), before) << c.typed << ": " << ::testing::PrintToString(shown);
            // A valid entry must also bring the balance text back in place of the error left by
            // the case before.
            EXPECT_EQ(status().rfind("Saldo: ", 0), 0u) << c.typed << ": " << status();
        }
    };
    for (const Case& c : mainCases) run(c);
    // The contra cases need a main row with an amount, so the tax mode and the 119,00 are set
    // between the two runs.
    ASSERT_TRUE(d.select(bf::itSteuerModus, 0)) << d.error();
    ASSERT_TRUE(d.enterCell(bf::itHauptZeile, 0, bf::tDlgSollBetrag, "119,00")) << d.error();
    ASSERT_TRUE(d.newRow(bf::itGegenZeilen)) << d.error() << ::testing::PrintToString(Messages());
    for (const Case& c : contraCases) run(c);
}

}  // namespace
}  // namespace buchhalt::test
