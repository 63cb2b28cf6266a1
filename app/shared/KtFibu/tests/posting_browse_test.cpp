// The posting list and its edit dialog: the postings of the open years
// newest first, the edit stored in one go (an empty or blank text refused),
// printed postings and users without the right only shown, the reversal and
// the deletion through the ledger's own, and the look-ups beside the list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KtFibu/postings/posting_browse.h"
#include "KtFibu/tests/posting_support.h"
#include "KtFibu/tests/recorded_pages.h"
#include "br/br_driver.h"
#include "controls/listview.h"
#include "dlg/dlg_driver.h"
#include "host/host_dialogs.h"
#include "ids/KtFibu.h"
#include "qtui/browse_view.h"
#include "utils/msgbox.h"

namespace ledger::test {
namespace {

namespace f = ids::KtFibu;
using Texts = std::vector<std::string>;

// The rows of the edit dialog's line list.
Texts PostingBrowseLines(HWND dialog)
{
    // The list view returns a row as one string with tabs between the columns, so a test can
    // compare whole rows. The buffer is cleared for each row and limits the text to 255
    // characters.
    HWND view = DlgGetItem(dialog, f::itEditBuchZeilen);
    Texts rows;
    for (LONG i = 0; i < ListViewGetItemCount(view); ++i) {
        char text[256] = "";
        ListViewGetItemText(view, static_cast<int>(i), text, sizeof text);
        rows.push_back(text);
    }
    return rows;
}

// Every test starts with three postings: an invoice, its payment and one of the year before. The
// list shows the newest first and leaves out the old one, so row 0 is the payment and row 1 the
// invoice. The tests rely on these positions when they select a row.
class PostingBrowse : public PostingTest {
protected:
    void SetUp() override
    {
        PostingTest::SetUp();
        // The net amount of 100.00 and the tax of 19.00 put 119.00 on the customer. The payment
        // below settles the same item, RE-1, with that full amount.
        invoice_ = post(kCustomer, kRevenue, Amount(100), 'U', 'H', kKeyOutput19, Amount(19), 3, "RE-1", "Rechnung");
        payment_ = post(kBank, kCustomer, Amount(119), '-', 0, 0, Amount(0), 4, "RE-1", "Zahlung");
        StorePosting(window(), 900, MakePeriode(12, kYear - 1), kBank, "Vorjahr");
    }
    DWORD post(const char* soll, const char* haben, Currency netto, char stArt, char stSeite, int key, Currency steuer,
               int opArt, const char* opNummer, const char* text)
    {
        // Each call opens and closes an engine of its own, so one posting is finished before the
        // next begins. Failures are reported with EXPECT because the ASSERT macros return without
        // a value and cannot be used in a function that returns the number.
        ktfibu::CBuchungsAutomat engine;
        EXPECT_TRUE(engine.Open(window(), ktfibu::kBuchAutoSteuer));
        Currency skonto;
        const DWORD nr = engine.BuchungsSatz(1, -1, Period(3), "RE-1", Date(15, 3, kYear), text, nullptr, soll, haben,
                                             netto, stArt, stSeite, key, &steuer, opArt, opNummer, &skonto, nullptr, 0,
                                             nullptr, nullptr, nullptr, 0);
        EXPECT_NE(nr, 0u) << engine.GetErrorText();
        EXPECT_TRUE(engine.Close(true));
        return nr;
    }
    void setHeaderFlag(DWORD nr, WORD field)
    {
        qvx::RecordPtr r(dbCreateOpenRecord(window(), ktfibu::Instance(), "$bBuchung", 1));
        // The number serves as the search key, so it is set before dbFind; the flag follows once
        // the row is loaded. A failed ASSERT leaves only this helper, and the calling test goes
        // on.
        SetFieldValue(r.get(), f::BuchBuchungsNr, &nr);
        ASSERT_TRUE(dbFind(r.get(), f::BuchBuchungsNr));
        const LONG on = 1;
        SetFieldValue(r.get(), field, &on);
        ASSERT_TRUE(dbUpdate(r.get(), f::BuchBuchungsNr));
    }
    DWORD invoice_ = 0;
    DWORD payment_ = 0;
};

TEST_F(PostingBrowse, TheListShowsTheOpenYearsNewestFirstAndChoosesAPosting)
{
    // The journal mark must be stored before the list opens. It then appears as an X in column 1
    // of the invoice, while the payment's cell stays empty.
    setHeaderFlag(invoice_, f::BuchJouIsGedruckt);
    qvx::ScriptBrowser("BrBuchung", [&](qvx::BrowseDriver& list) {
        EXPECT_EQ(list.rowCount(), 2);  // the posting of the year before is not listed
        EXPECT_EQ(list.cell(0, f::BuchBuchungsNr), std::to_string(payment_));
        EXPECT_EQ(list.cell(1, f::BuchBuchungsNr), std::to_string(invoice_));
        EXPECT_EQ(list.cell(1, 1), "X");
        EXPECT_EQ(list.cell(0, 1), "");
        EXPECT_EQ(list.cell(1, 125), "Manuell");
        EXPECT_EQ(list.cell(1, 123), "EUR");
        const Texts titles = list.columnTitles();
        for (const char* title : {"BJ", "Herkunft", "Belegwährung"})
            EXPECT_NE(std::find(titles.begin(), titles.end(), title), titles.end()) << title;
        std::string why;
        EXPECT_TRUE(qvx::RenderBrowseToPng(list.window(), PicturePath("posting_browse.png"), &why)) << why;
        // Choosing ends the list, and BrowseBuchung returns 1 with the number and period of the
        // selected row. Closing the list without a choice returns 0.
        EXPECT_TRUE(list.select(1));
        EXPECT_TRUE(list.choose());
    });
    DWORD number = 0;
    PERIODE periode = 0;
    EXPECT_EQ(BrowseBuchung(window(), &number, &periode, 1), 1);
    EXPECT_EQ(number, invoice_);
    EXPECT_EQ(periode, Period(3));
}

TEST_F(PostingBrowse, TheEditRefusesABlankTextAndStoresTheHeaderFields)
{
    qvx::ScriptBrowser("BrBuchung", [&](qvx::BrowseDriver& list) {
        // The dialog's script is set up inside that of the list, because the dialog opens only
        // when editRow is called further down.
        qvx::ScriptDialog("EditBuchung", [&](qvx::DlgDriver& d) {
            EXPECT_EQ(d.text(f::BuchBuchungsText), "Rechnung");
            // The gross amount cannot be changed in this dialog. After the edit it is read back
            // and must still be 119,00.
            EXPECT_FALSE(d.enabled(f::BuchBelegBrutto));
            EXPECT_TRUE(d.visible(f::BuchDATEVDatum));  // a German company works with DATEV
            // The customer is debited with the full 119,00, and the other side is split into
            // 100,00 revenue and 19,00 tax. Each line names its counter account and repeats its
            // own amount in the voucher currency.
            EXPECT_EQ(PostingBrowseLines(d.window()), (Texts{"S140000\t119,00\t \t0\tSammelb.\tS840000\t119,00\tEUR",
                                                             "S840000\t \t100,00\t1\tManuell\tS140000\t100,00\tEUR",
                                                             "S177600\t \t19,00\t0\tAuto\tS140000\t19,00\tEUR"}));
            Picture(d.window(), "posting_edit.png");
            // Blanks alone count as no text. OK is accepted as a click but does not end the
            // dialog, so the script can correct the text and try again.
            EXPECT_TRUE(d.enter(f::BuchBuchungsText, "   "));
            EXPECT_TRUE(d.ok());
            EXPECT_FALSE(d.ended());
            EXPECT_TRUE(d.enter(f::BuchBuchungsText, "Rechnung Mai"));
            EXPECT_TRUE(d.enter(f::BuchBelegNr, "RE-17"));
            // The memo edited meanwhile is stored with the fields.
            qvx::HeadlessHostDialogs().answerEdit("Rückfrage beim Kunden");
            EXPECT_TRUE(d.click(f::itEditBuchMemo));
            EXPECT_TRUE(d.ok());
            EXPECT_TRUE(d.ended());
        });
        EXPECT_TRUE(list.select(1));
        EXPECT_TRUE(list.editRow());
        // The list has to show the new voucher number as soon as the dialog closes, without being
        // opened again.
        EXPECT_EQ(list.cell(1, f::BuchBelegNr), "RE-17");
        EXPECT_TRUE(list.close());
    });
    // The caller may pass null for the number and period when it wants neither.
    EXPECT_EQ(BrowseBuchung(window(), nullptr, nullptr, 1), 0);
    // The whole list is compared, so the refused first OK gives exactly one message and the second
    // gives none.
    EXPECT_EQ(Messages(), Texts{"Die Buchung kann ohne Buchungstext\nnicht gespeichert werden."});
    const HeaderRow h = ReadHeader(window(), invoice_);
    EXPECT_EQ(h.text, "Rechnung Mai");
    EXPECT_EQ(h.belegNr, "RE-17");
    EXPECT_EQ(h.memo, "Rückfrage beim Kunden");
    EXPECT_EQ(Text(h.brutto), "119,00");
    ASSERT_EQ(qvx::HeadlessHostDialogs().edits().size(), 1u);
    EXPECT_EQ(qvx::HeadlessHostDialogs().edits()[0].request.title, "Buchungsmemo");
}

TEST_F(PostingBrowse, TheVoucherButtonPrintsThePostingShown)
{
    company().frame().global_forms = KONTORA_FORMS;
    qvx::forms::DefaultRecordingOutput().last = {};
    qvx::ScriptBrowser("BrBuchung", [&](qvx::BrowseDriver& list) {
        qvx::ScriptDialog("EditBuchung", [&](qvx::DlgDriver& d) {
            // The voucher is printed while the dialog is open. Cancelling afterwards shows that
            // printing does not depend on storing the posting.
            EXPECT_TRUE(d.click(f::itEditBuchDruck));
            EXPECT_TRUE(d.cancel());
        });
        EXPECT_TRUE(list.select(1));
        EXPECT_TRUE(list.editRow());
        EXPECT_TRUE(list.close());
    });
    BrowseBuchung(window(), nullptr, nullptr, 1);
    EXPECT_TRUE(Messages().empty());
    const Texts pages = RecordedPageTexts();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_TRUE(HoldsInOrder(pages[0], {"Buchungsbeleg", "RE-1", "Rechnung", "119,00"})) << pages[0];
}

// Printed on an account sheet, or a user without the right: the fields are
// locked, OK stores nothing; without the right neither reversal nor delete.
TEST_F(PostingBrowse, APrintedPostingAndAViewerOnlyLook)
{
    // This is the mark for the account sheet, not the journal mark used in the list test. It is
    // what locks the fields even for a user who has the right.
    setHeaderFlag(invoice_, f::BuchKtoIsGedruckt);
    // The value goes to BrowseBuchung as its last argument. With 1 the printed posting can still
    // be reversed or deleted and only its fields are locked; with 0 those two commands are
    // disabled as well.
    for (int right : {1, 0}) {
        qvx::ScriptBrowser("BrBuchung", [&](qvx::BrowseDriver& list) {
            EXPECT_EQ(list.commandEnabled(BRCMD_DELETE), right != 0) << right;
            qvx::ScriptDialog("EditBuchung", [&](qvx::DlgDriver& d) {
                for (WORD item : {WORD(f::BuchBelegNr), WORD(f::BuchBelegDatum), WORD(f::BuchBuchungsText)})
                    EXPECT_FALSE(d.enabled(item)) << item;
                EXPECT_EQ(d.enabled(f::itEditBuchStorno), right != 0);
                EXPECT_TRUE(d.ok());
            });
            EXPECT_TRUE(list.select(1));
            EXPECT_TRUE(list.editRow());
            EXPECT_TRUE(list.close());
        });
        EXPECT_EQ(BrowseBuchung(window(), nullptr, nullptr, right), 0);
    }
    EXPECT_EQ(ReadHeader(window(), invoice_).text, "Rechnung");
    EXPECT_TRUE(Messages().empty());
}

TEST_F(PostingBrowse, TheReversalFromTheDialogAddsItsPostingToTheList)
{
    qvx::ScriptBrowser("BrBuchung", [&](qvx::BrowseDriver& list) {
        qvx::ScriptDialog("EditBuchung", [&](qvx::DlgDriver& d) {
            // This text is typed but never stored with OK. The reversal must not save it on the
            // way, so the invoice still reads "Rechnung" at the end.
            EXPECT_TRUE(d.enter(f::BuchBuchungsText, "nicht gespeichert"));
            EXPECT_TRUE(d.click(f::itEditBuchStorno));
            // The reversal closes the dialog itself, which is why the script calls neither OK nor
            // cancel.
            EXPECT_TRUE(d.ended());
        });
        EXPECT_TRUE(list.select(1));
        EXPECT_TRUE(list.editRow());
        EXPECT_EQ(list.rowCount(), 3);
        EXPECT_TRUE(list.close());
    });
    BrowseBuchung(window(), nullptr, nullptr, 1);
    EXPECT_EQ(ReadHeader(window(), invoice_).text, "Rechnung");
    // The table holds one posting more than the three rows in the list, because the list does not
    // show the year before.
    EXPECT_EQ(CountRows(window(), "$bBuchung"), 4);
}

TEST_F(PostingBrowse, DeletingSelectedPostingsGoesThroughTheLedgersDeletion)
{
    // Both answers are queued before the list opens, since the questions come up while deleteRow
    // is running.
    qvx::HeadlessMessages().answer(IDYES);
    qvx::HeadlessMessages().answer(IDYES);
    qvx::ScriptBrowser("BrBuchung", [&](qvx::BrowseDriver& list) {
        EXPECT_TRUE(list.mark(0));
        EXPECT_TRUE(list.mark(1));
        EXPECT_TRUE(list.deleteRow());
        EXPECT_EQ(list.rowCount(), 0);
        EXPECT_TRUE(list.close());
    });
    BrowseBuchung(window(), nullptr, nullptr, 1);
    EXPECT_EQ(ReadHeader(window(), invoice_).number, 0u);
    EXPECT_EQ(ReadHeader(window(), payment_).number, 0u);
    // Going through the ledger's deletion also removes the customer's open item RE-1. Deleting
    // only the posting rows would leave it behind.
    EXPECT_FALSE(ReadItem(window(), kCustomer, "RE-1").exists);
    EXPECT_EQ(CountRows(window(), "$bBuchung"), 1);  // the year before's
}

// A carry-forward posting may go only in the first fiscal year: here 2000
// is the first, so one of 2001 stays with a notice.
TEST_F(PostingBrowse, ACarryForwardPostingOfALaterYearStays)
{
    // Adding 2000 makes 2001 a later year, and that is what blocks the deletion. The two direct
    // calls below check the rule for a period of each year.
    storeYear(kYear - 1, 13);
    setHeaderFlag(payment_, f::BuchSvBuchung);
    EXPECT_FALSE(ktfibu::MayDeleteCarryForward(window(), Period(1)));
    EXPECT_TRUE(ktfibu::MayDeleteCarryForward(window(), MakePeriode(1, kYear - 1)));
    qvx::ScriptBrowser("BrBuchung", [&](qvx::BrowseDriver& list) {
        EXPECT_TRUE(list.select(0));
        // deleteRow succeeds as a command even though the posting is kept. The refusal shows only
        // in the unchanged row count and in the notice.
        EXPECT_TRUE(list.deleteRow());
        EXPECT_EQ(list.rowCount(), 2);
        EXPECT_TRUE(list.close());
    });
    BrowseBuchung(window(), nullptr, nullptr, 1);
    // The notice is the only message, so a refused posting does not bring up a question about
    // deleting it first.
    EXPECT_EQ(Messages(), Texts{"Löschen der automatischen SV-Buchung nicht möglich!"});
    EXPECT_EQ(ReadHeader(window(), payment_).number, payment_);
}

TEST_F(PostingBrowse, TheLookUpsBesideTheList)
{
    EXPECT_EQ(BuchungExist(window(), invoice_, Period(3)), 1);
    EXPECT_EQ(BuchungExist(window(), 4711, Period(3)), 0);
    // An asterisk or question mark counts at any position in the text. Empty text and a null
    // pointer both count as having no wildcard.
    for (const auto& [text, wild] : {std::pair{"RE-*", 1}, {"?", 1}, {"A?B", 1}, {"RE-1", 0}, {"", 0}})
        EXPECT_EQ(HasWildcards(text), wild) << text;
    EXPECT_EQ(HasWildcards(nullptr), 0);

    // A split line without voucher amounts: empty voucher columns.
    qvx::RecordPtr line(CreateRecord(window(), ktfibu::Instance(), "$bBuchSub"));
    // The record is only filled in memory and never stored, as the line text is built from its
    // fields alone.
    SetFieldValue(line.get(), f::BSubKonto, kBank);
    SetFieldValue(line.get(), f::BSubGegenKonto, "*");
    const tagCY amount = Amount(50).Cy();
    SetFieldValue(line.get(), f::BSubSollBetrag, &amount);
    // The counter account "*" is shown as "S Div.". The unused credit side appears as a single
    // blank, the origin is empty, and the text ends after the counter account, where the lines in
    // the edit dialog go on with voucher amount and currency.
    EXPECT_EQ(ktfibu::PostingLineText(line.get()), "S120000\t50,00\t \t0\t\tS Div.");
}

}  // namespace
}  // namespace ledger::test
