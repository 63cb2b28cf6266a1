// The standard posting mask driven from the keyboard on the fixture
// company: an invoice keyed and posted through the ledger's engine, what
// the list of the last postings and the last-posting memory learn of it,
// and the refusals that keep what was keyed.
#include <tuple>

#include "BuchhaltDialog/tests/standard_mask_support.h"

namespace buchhalt::test {
namespace {

using qvx::DlgDriver;
using qvx::ScriptDialog;

// Adds nothing to the shared fixture but a suite name of its own. GoogleTest builds a new fixture
// object for each test, so SetUp stores the two transactions and opens the mask again before every
// one.
class StandardMaskPosting : public StandardMaskTest {};

// Follows one invoice from the keyboard to the stored rows. Each cell is keyed after the one its
// proposal depends on: account, tax mode, amount, contra account, tax key. Keying them in another
// order would test different proposals.
TEST_F(StandardMaskPosting, AnInclusiveInvoiceIsPostedListedAndRemembered)
{
    DlgDriver d = driver();
    EXPECT_EQ(d.entries(bf::itBuchungsArt).size(), 2u);
    // Nothing has been selected yet, so the mask itself opens on the invoice, the first of the two
    // stored transactions.
    EXPECT_EQ(TheStandardMask().bookingType(), kGevoInvoice);
    keyHeader(d, "RE-100");
    ASSERT_TRUE(d.enterCell(bf::itHauptZeile, 0, bf::tDlgKonto, kCustomer)) << d.error();
    EXPECT_EQ(d.cellText(bf::itHauptZeile, 0, bf::tDlgKontoKurzbez), "KUNDE");
    EXPECT_EQ(TheStandardMask().taxMode(), 'E') << "the customer's tax calculation";
    // Leaving the account cell has just set the mode to 'E', so 'I' must be chosen after the
    // account and not before it.
    chooseTaxMode(d, 'I');
    ASSERT_TRUE(d.enterCell(bf::itHauptZeile, 0, bf::tDlgSollBetrag, "119,00")) << d.error();
    EXPECT_FALSE(d.cellEditable(bf::itHauptZeile, 0, bf::tDlgHabenBetrag)) << "the customer stands on the debit side";

    ASSERT_TRUE(d.newRow(bf::itGegenZeilen)) << d.error();
    ASSERT_EQ(d.rows(bf::itGegenZeilen), 1);
    EXPECT_EQ(d.cellText(bf::itGegenZeilen, 0, bf::tDlgGegenKonto), kRevenue) << "the contra-account proposal";
    // The proposed number is keyed once more on purpose: entering the cell makes the mask treat
    // the account as typed, and the amount is read after that.
    ASSERT_TRUE(d.enterCell(bf::itGegenZeilen, 0, bf::tDlgGegenKonto, kRevenue)) << d.error();
    EXPECT_EQ(d.cellText(bf::itGegenZeilen, 0, bf::tDlgHabenBetrag), "119,00") << "the open remainder";
    ASSERT_TRUE(d.enterCell(bf::itGegenZeilen, 0, bf::tDlgSteuerSchl, "1")) << d.error();
    // In mode 'I' the tax is taken out of the gross amount: 119,00 * 19 / 119 = 19,00, which
    // leaves 100,00 net.
    EXPECT_EQ(d.cellText(bf::itGegenZeilen, 0, bf::tDlgSteuerBetrag), "19,00") << "19 % contained in 119,00";
    ASSERT_TRUE(d.enabled(bf::itBuchenOk));

    bool assigned = false;
    // The script and the answer below must be in place before the click, because the open-item
    // dialog and the question come up while the click is still running. The flag proves that the
    // dialog really appeared.
    ScriptDialog("OpRechnung", [&](DlgDriver& op) {
        assigned = true;
        EXPECT_TRUE(op.click(kOpRechnungOk)) << op.error();
    });
    DlgDriver::answer(IDOK);
    ASSERT_TRUE(d.click(bf::itBuchenOk)) << d.error();
    EXPECT_TRUE(assigned);
    // Comparing the whole list also proves that no refusal or other message came beside the
    // question.
    EXPECT_EQ(Messages(), std::vector<std::string>{"Soll die Eingabe gebucht werden ?"});

    const std::vector<DWORD> listed = PostingList().postings();
    ASSERT_EQ(listed.size(), 1u);
    const HeaderRow h = ReadHeader(window(), listed[0]);
    EXPECT_EQ(h.konto, kCustomer);
    EXPECT_EQ(h.gegenKonto, kRevenue);
    EXPECT_EQ(h.belegNr, "RE-100");
    // The header was keyed with the default text "Rechnung %B"; posting puts the voucher number in
    // place of %B.
    EXPECT_EQ(h.text, "Rechnung RE-100");
    EXPECT_EQ(Text(h.stSumme), "19,00");
    // The lines are searched by account, so the test does not depend on their order. The 119,00
    // keyed on the contra row must come back as 100,00 on the revenue account and 19,00 on the
    // output tax account.
    const std::vector<LineRow> lines = ReadLines(window(), listed[0]);
    bool revenue = false, tax = false;
    for (const LineRow& l : lines) {
        if (l.konto == kRevenue) {
            revenue = true;
            EXPECT_EQ(Text(l.haben), "100,00");
            EXPECT_EQ(Text(l.steuer), "19,00");
        }
        tax = tax || (l.konto == kOutputTaxAccount && Text(l.haben) == "19,00");
    }
    EXPECT_TRUE(revenue && tax) << lines.size() << " lines";
    // The invoice must also leave an open item for the customer, found under the voucher number.
    EXPECT_TRUE(ReadItem(window(), kCustomer, "RE-100").exists);

    EXPECT_EQ(CountOwnRows(window(), "$LastBuH"), 1);
    // One row for the main account and one for the single contra row. The tax line made by the
    // engine is not counted; with three contra rows the count is 4.
    EXPECT_EQ(CountOwnRows(window(), "$LastBuN"), 2);
    Currency credit;
    // Row 1 is the contra row, after the main row. Null is passed for the values this test does
    // not read.
    ASSERT_TRUE(LastBuchGetZeile(nullptr, 1, nullptr, nullptr, &credit, nullptr, nullptr));
    EXPECT_EQ(Text(credit), "100,00") << "the memory keeps the net amount the engine got";

    // The mask is ready for the next posting: rows cleared, next number.
    EXPECT_EQ(d.rows(bf::itGegenZeilen), 0);
    // The number at the end of the voucher is counted up: RE-100 gives RE-101.
    EXPECT_EQ(d.text(bf::itBelegNr), "RE-101");
    EXPECT_EQ(d.cellText(bf::itHauptZeile, 0, bf::tDlgKonto), "");
}

// Adds two revenue accounts that differ in their tax kind, 'V' and 'B', to set against the invoice
// transaction, which is stored with 'U'.
class StandardMaskRows : public StandardMaskTest {
protected:
    void SetUp() override
    {
        // The base must run first: it prepares the posting fixture and the window through which
        // the accounts are stored.
        StandardMaskTest::SetUp();
        StoreAccount(window(), AccountRow{"S850000", "Erlöse mit Vorsteuer", 'E', false, 'V'});
        StoreAccount(window(), AccountRow{"S860000", "Erlöse Bilanz", 'E', false, 'B'});
    }
};

TEST_F(StandardMaskRows, AccountChecksMarkTheRowAndSayWhy)
{
    DlgDriver d = driver();
    keyHeader(d, "RE-1");
    // This bad number is keyed first so that the valid customer keyed by keyMain must turn the
    // same row from invalid to valid.
    ASSERT_TRUE(d.enterCell(bf::itHauptZeile, 0, bf::tDlgKonto, "D12")) << d.error();
    EXPECT_EQ(rowFlag(bf::itHauptZeile, 0), kRowInvalid) << "a short main account is invalid";
    keyMain(d, "119,00", 'E');
    EXPECT_EQ(rowFlag(bf::itHauptZeile, 0), kRowValid);

    struct Case {
        const char* account;
        int flag;
    } cases[] = {
        {"S99", kRowInvalid},           // completed by the mask to S990000, which does not exist
        {kExpense, kRowInvalid},        // a kind the transaction does not allow
        {"S850000", kRowWrongTaxKind},  // input tax on an output-tax transaction
        {"S860000", kRowValid},         // tax kind B fits any transaction
    };
    ASSERT_TRUE(d.newRow(bf::itGegenZeilen)) << d.error();
    // The same contra row is used for all four accounts, so each pass also shows that the flag of
    // the account before is replaced. The valid account has to stay last, because the remainder
    // and the enabled button are checked on the row it leaves behind.
    for (const Case& c : cases) {
        ASSERT_TRUE(d.enterCell(bf::itGegenZeilen, 0, bf::tDlgGegenKonto, c.account)) << d.error();
        EXPECT_EQ(rowFlag(bf::itGegenZeilen, 0), c.flag) << c.account;
    }
    EXPECT_EQ(d.cellText(bf::itGegenZeilen, 0, bf::tDlgHabenBetrag), "119,00") << "the remainder, without tax";
    EXPECT_TRUE(d.enabled(bf::itBuchenOk));

    // A number no account has is named as the user typed it, and no name
    // of the account before stays beside it.
    for (auto [grid, field, typed] : {std::tuple{bf::itGegenZeilen, bf::tDlgGegenKonto, "8409"},
                                      std::tuple{bf::itHauptZeile, bf::tDlgKonto, "D000099"}}) {
        ASSERT_TRUE(d.enterCell(grid, 0, field, typed)) << d.error();
        // Stops the test here when no message came, since back() on an empty vector is undefined.
        ASSERT_FALSE(Messages().empty()) << typed;
        EXPECT_EQ(Messages().back(), std::string("Das Konto ") + typed + " ist nicht vorhanden.");
        // Both rows held a valid account before this loop, so a name left over from it would show
        // up here.
        EXPECT_EQ(d.cellText(grid, 0, bf::tDlgKontoKurzbez), "") << typed;
        EXPECT_EQ(rowFlag(grid, 0), kRowInvalid) << typed;
    }
}

// The row's check state and the copies as last seen are hidden columns:
// Tab never stops in them, in the main row nor in a contra row.
TEST_F(StandardMaskRows, TheHiddenColumnsCannotBeReached)
{
    DlgDriver d = driver();
    keyHeader(d, "RE-2");
    keyMain(d, "119,00", 'E');
    ASSERT_TRUE(d.newRow(bf::itGegenZeilen)) << d.error();
    // The casts give the braced list a single element type, which the loop needs. The inner loop
    // takes the hidden columns as one run of ids from tDlgFlag to tDlgTmpSteuerBetrag, so a
    // visible column numbered inside that run would fail the test.
    for (WORD grid : {WORD(bf::itHauptZeile), WORD(bf::itGegenZeilen)})
        for (WORD field = bf::tDlgFlag; field <= bf::tDlgTmpSteuerBetrag; ++field)
            EXPECT_FALSE(d.cellEditable(grid, 0, field)) << grid << " " << field;
    // The counter-check: on the same row a visible column is editable, so the refusals above do
    // not come from a row that is locked as a whole.
    EXPECT_TRUE(d.cellEditable(bf::itGegenZeilen, 0, bf::tDlgGegenKonto));
}

// The main account of a customer invoice takes the customer's number
// alone; the contra account the chart's number.
TEST_F(StandardMaskRows, NumbersWithoutTheirKindLetterFindTheirAccounts)
{
    DlgDriver d = driver();
    keyHeader(d, "RE-3");
    ASSERT_TRUE(d.enterCell(bf::itHauptZeile, 0, bf::tDlgKonto, "1")) << d.error();
    EXPECT_EQ(d.cellText(bf::itHauptZeile, 0, bf::tDlgKonto), kCustomer);
    EXPECT_EQ(d.cellText(bf::itHauptZeile, 0, bf::tDlgKontoKurzbez), "KUNDE");
    EXPECT_EQ(rowFlag(bf::itHauptZeile, 0), kRowValid);
    chooseTaxMode(d, 'I');
    ASSERT_TRUE(d.enterCell(bf::itHauptZeile, 0, bf::tDlgSollBetrag, "119,00")) << d.error();
    ASSERT_TRUE(d.newRow(bf::itGegenZeilen)) << d.error();
    ASSERT_TRUE(d.enterCell(bf::itGegenZeilen, 0, bf::tDlgGegenKonto, "8400")) << d.error();
    EXPECT_EQ(d.cellText(bf::itGegenZeilen, 0, bf::tDlgGegenKonto), kRevenue);
    EXPECT_EQ(rowFlag(bf::itGegenZeilen, 0), kRowValid);
    // GoogleTest evaluates the streamed text only when the check fails, and then the list has a
    // first entry, so front() is not called on an empty list.
    EXPECT_TRUE(Messages().empty()) << Messages().front();
}

// Here the main row carries 119,00 with 19,00 tax and the contra row the net 100,00. Net and tax
// together, 100,00 + 19,00, meet the main amount, so posting is enabled.
TEST_F(StandardMaskRows, ExclusiveTheOneContraRowTakesTheMainTax)
{
    DlgDriver d = driver();
    keyHeader(d, "RE-2");
    keyMain(d, "119,00", 'E', "19,00");
    keyContra(d, 0, kRevenue, "100,00", "1");
    EXPECT_EQ(d.cellText(bf::itGegenZeilen, 0, bf::tDlgSteuerBetrag), "19,00");
    EXPECT_TRUE(d.enabled(bf::itBuchenOk));
}

TEST_F(StandardMaskRows, StandardTextsByNumber)
{
    StoreStandardText(window(), 12, "Miete %M/%J");
    DlgDriver d = driver();
    ASSERT_TRUE(d.enter(bf::itBuchungstext, "12")) << d.error();
    // Only the number is replaced by the stored text. The placeholders %M and %J stay in the field
    // as they are.
    EXPECT_EQ(d.text(bf::itBuchungstext), "Miete %M/%J");
    ASSERT_TRUE(d.enter(bf::itBuchungstext, "012")) << d.error();
    EXPECT_EQ(d.text(bf::itBuchungstext), "012") << "only the plain number is replaced on leaving";
    ASSERT_TRUE(d.enter(bf::itBuchungstext, "12a")) << d.error();
    EXPECT_EQ(d.text(bf::itBuchungstext), "12a");
}

TEST_F(StandardMaskRows, DiscardingEmptiesTheRowsAfterYes)
{
    DlgDriver d = driver();
    keyHeader(d, "RE-3");
    keyMain(d, "119,00", 'I');
    keyContra(d, 0, kRevenue);
    // The answer has to be set before the click that raises the question. No must leave the contra
    // row standing, which the second round with Yes then removes.
    DlgDriver::answer(IDNO);
    ASSERT_TRUE(d.click(2)) << d.error();
    EXPECT_EQ(d.rows(bf::itGegenZeilen), 1);
    DlgDriver::answer(IDYES);
    ASSERT_TRUE(d.click(2)) << d.error();
    EXPECT_EQ(d.rows(bf::itGegenZeilen), 0);
    EXPECT_EQ(d.cellText(bf::itHauptZeile, 0, bf::tDlgKonto), "");
    EXPECT_TRUE(d.enabled(bf::itBuchungsArt)) << "the business transaction can be chosen again";
}

// Tests of what happens between the click on the posting button and the engine, above all when the
// tax of the main row and the taxes of the contra rows differ.
class StandardMaskPostingStep : public StandardMaskTest {
protected:
    // Main 357,00 with the main tax given, three contra rows of 100,00 with
    // 19 % each: a tax difference of main tax - 57,00.
    void keyThreeRows(DlgDriver& d, const char* mainTax)
    {
        keyHeader(d, "RE-9", "%B %O");
        keyMain(d, "357,00", 'E', mainTax);
        // keyContra adds a row when the grid has no such row yet and then expects exactly row + 1
        // rows, so the rows must be keyed in ascending order from 0.
        for (int row = 0; row < 3; ++row) keyContra(d, row, kRevenue, "100,00", "1");
        // The button is enabled even though the taxes do not agree: 3 * 100,00 + 57,00 = 357,00
        // covers the main amount, and the difference comes up only after the click.
        ASSERT_TRUE(d.enabled(bf::itBuchenOk));
    }
    // Counts the stored postings, so a test can tell a refused posting (0) from one that went
    // through (1).
    long postings() { return CountRows(window(), "$bBuchung"); }
};

TEST_F(StandardMaskPostingStep, ACentOverThreeRowsIsDistributedAndPosted)
{
    setLedgerSwitch(ids::KtFibu::ShowBuchDlg, TRUE);  // no confirmation question
    DlgDriver d = driver();
    keyThreeRows(d, "57,01");
    ScriptDialog("STEUERDIFF", [](DlgDriver& diff) {
        // Main tax 57,01 less 3 * 19,00 = 57,00 leaves 0,01.
        EXPECT_EQ(diff.text(bf::itDiffBetrag), "0,01");
        EXPECT_TRUE(diff.click(bf::itDiffVerteilen)) << diff.error();
    });
    confirmOpenItems();
    ASSERT_TRUE(d.click(bf::itBuchenOk)) << d.error();
    ASSERT_EQ(postings(), 1) << (Messages().empty() ? "" : Messages().back());
    EXPECT_TRUE(Messages().empty()) << Messages().front();
    const std::vector<DWORD> listed = PostingList().postings();
    ASSERT_EQ(listed.size(), 1u);
    const HeaderRow h = ReadHeader(window(), listed[0]);
    // %B and %O both become RE-9, because the open item carries the voucher number of the invoice.
    EXPECT_EQ(h.text, "RE-9 RE-9") << "%O: the one open item";
    int revenueLines = 0;
    for (const LineRow& l : ReadLines(window(), listed[0])) {
        if (l.konto == kCustomer || l.konto == kReceivables) {
            // With a single contra row the header names its account; with several there is no one
            // account to name, and the lines carry an asterisk.
            EXPECT_EQ(l.gegenKonto, "*") << "three contra rows";
        }
        // The counter goes up only on revenue lines, so the amounts are checked on the first of
        // them. The cent moves from net to tax within the row: 99,99 + 19,01 is still 119,00, the
        // taxes add up to 57,01 and the whole posting stays at 357,00.
        if (l.konto == kRevenue && ++revenueLines == 1) {
            EXPECT_EQ(Text(l.haben), "99,99") << "the row with the largest tax gives the cent";
            EXPECT_EQ(Text(l.steuer), "19,01");
        }
    }
    EXPECT_EQ(revenueLines, 3);
    // One main row and three contra rows.
    EXPECT_EQ(CountOwnRows(window(), "$LastBuN"), 4);
}

TEST_F(StandardMaskPostingStep, ALargeTaxDifferenceOnlyEndsThePostingStep)
{
    // The difference is 57,05 - 57,00 = 0,05. Neither the open-item dialog nor an answer is
    // prepared, because the step must end at the difference dialog.
    DlgDriver d = driver();
    keyThreeRows(d, "57,05");
    ScriptDialog("STEUERDIFF", [](DlgDriver& diff) {
        EXPECT_FALSE(diff.visible(bf::itDiffVerteilen));
        EXPECT_TRUE(diff.click(bf::itDiffOk)) << diff.error();
    });
    ASSERT_TRUE(d.click(bf::itBuchenOk)) << d.error();
    EXPECT_EQ(postings(), 0);
    EXPECT_EQ(d.rows(bf::itGegenZeilen), 3) << "the keyed posting stays";
}

TEST_F(StandardMaskPostingStep, AnotherRowWhenTheRowsBalancePostsInstead)
{
    DlgDriver d = driver();
    keyHeader(d, "RE-10");
    keyMain(d, "119,00", 'I');
    // No amount is given, so the row takes the open remainder of 119,00 and the two sides balance.
    keyContra(d, 0, kRevenue, nullptr, "1");
    confirmOpenItems();
    DlgDriver::answer(IDOK);
    // Asking for a new row starts the posting here, so the script and the answer must already be
    // in place. Afterwards the grid is empty: the keyed row was posted and no second one was
    // added.
    ASSERT_TRUE(d.newRow(bf::itGegenZeilen)) << d.error();
    EXPECT_EQ(postings(), 1);
    EXPECT_EQ(d.rows(bf::itGegenZeilen), 0);
}

TEST_F(StandardMaskPostingStep, AnEngineFailureKeepsThePostingAndLeavesTheMemoryAlone)
{
    // The year is changed after SetUp has opened the mask and before anything is keyed. The
    // posting can still be keyed and confirmed, and the refusal comes after the click.
    storeYear(kYear, 0, 0, 4);  // the account sheets of March are printed now
    DlgDriver d = driver();
    keyHeader(d, "RE-11");
    keyMain(d, "119,00", 'I');
    keyContra(d, 0, kRevenue, nullptr, "1");
    confirmOpenItems();
    DlgDriver::answer(IDOK);
    ASSERT_TRUE(d.click(bf::itBuchenOk)) << d.error();
    EXPECT_EQ(postings(), 0);
    ASSERT_FALSE(Messages().empty());
    // Looks for part of the text only, so the rest of the message may change without breaking the
    // test.
    EXPECT_NE(Messages().back().find("Es kann nicht gebucht werden"), std::string::npos) << Messages().back();
    EXPECT_EQ(d.rows(bf::itGegenZeilen), 1);
    EXPECT_EQ(CountOwnRows(window(), "$LastBuH"), 0) << "a posting that failed is not proposed again";
    EXPECT_TRUE(PostingList().postings().empty());
}

class StandardMaskRecall : public StandardMaskTest {};

TEST_F(StandardMaskRecall, TheLastPostingIsProposedForTheSameBusinessTransactionOnly)
{
    // With this switch set the rows come back after posting. In the first test, which does not set
    // it, the main account is empty afterwards.
    setLedgerSwitch(ids::KtFibu::FKFibuGetLastBuch, TRUE);
    setLedgerSwitch(ids::KtFibu::ShowBuchDlg, TRUE);
    DlgDriver d = driver();
    keyHeader(d, "RE-20");
    keyMain(d, "119,00", 'I');
    keyContra(d, 0, kRevenue, nullptr, "1");
    confirmOpenItems();
    ASSERT_TRUE(d.click(bf::itBuchenOk)) << d.error();
    ASSERT_EQ(PostingList().postings().size(), 1u);

    // The next posting of the same transaction starts from the last one.
    EXPECT_EQ(d.cellText(bf::itHauptZeile, 0, bf::tDlgKonto), kCustomer);
    EXPECT_EQ(d.cellText(bf::itHauptZeile, 0, bf::tDlgSollBetrag), "119,00");
    EXPECT_EQ(rowFlag(bf::itHauptZeile, 0), kRowUnchecked) << "a recalled row is checked again";
    keyHeader(d, "RE-21");
    // The recalled main row is still unchecked, so its account is keyed again before a contra row
    // is added.
    ASSERT_TRUE(d.enterCell(bf::itHauptZeile, 0, bf::tDlgKonto, kCustomer)) << d.error();
    ASSERT_TRUE(d.newRow(bf::itGegenZeilen)) << d.error();
    EXPECT_EQ(d.cellText(bf::itGegenZeilen, 0, bf::tDlgGegenKonto), kRevenue);

    // Another business transaction proposes nothing.
    DlgDriver::answer(IDYES);
    // The recalled rows are discarded first, since the business transaction can be chosen again
    // once the rows are empty.
    ASSERT_TRUE(d.click(2)) << d.error();
    ASSERT_TRUE(d.select(bf::itBuchungsArt, 1)) << d.error();
    // The new transaction is read after the field has been left, as a user would do by moving on.
    ASSERT_TRUE(d.leave()) << d.error();
    EXPECT_EQ(TheStandardMask().bookingType(), kGevoSupplier);
    EXPECT_EQ(d.cellText(bf::itHauptZeile, 0, bf::tDlgKonto), "");
}

class StandardMaskPeriod : public StandardMaskTest {};

TEST_F(StandardMaskPeriod, TheVoucherDateAsksForItsPeriodAndNamesAClosedOneOnce)
{
    storeYear(kYear, 2);  // January and February are closed
    // SetUp opened the mask before the two months were closed. Closing and opening the ledger
    // again lets the workspace start from the changed year.
    company().frame().closeAll();
    ASSERT_NE(openLedger(), nullptr);
    const BOOL ask = TRUE;
    RegistrySetValue(window(), "Profile", "FrageNachPeriodenWechsel", &ask, QVT_BOOL, 0);
    DlgDriver::answer(IDYES);
    // The driver is made after reopening because it is bound to the dialog of the mask that is
    // open at that moment.
    DlgDriver d = driver();
    ASSERT_TRUE(d.click(2)) << d.error();  // a fresh posting reads the option

    ASSERT_TRUE(d.enter(bf::itBelegDatum, "15.01.2001")) << d.error();
    // This count is the base for the next step, where the same date must leave it at two.
    ASSERT_EQ(Messages().size(), 2u);
    EXPECT_NE(Messages().back().find("Periode nicht bebuchbar"), std::string::npos) << Messages().back();
    ASSERT_TRUE(d.enter(bf::itBelegDatum, "15.01.2001")) << d.error();
    EXPECT_EQ(Messages().size(), 2u) << "the same date again says nothing";

    DlgDriver::answer(IDYES);
    ASSERT_TRUE(d.enter(bf::itBelegDatum, "15.04.2001")) << d.error();
    // The question is the last message, so no refusal followed it: April is open, and the period
    // moves there after Yes.
    EXPECT_EQ(Messages().back(), "Soll die Periode an das Belegdatum angepaßt werden?");
    EXPECT_EQ(TheStandardMask().period(), MakePeriode(4, kYear));
    EXPECT_EQ(d.text(bf::itPeriodeText), "April 2001");
}

// Without the question the period follows the voucher date; a closed period
// typed into the period field is refused at once, with words; the date of
// a posting stays for the next one.
TEST_F(StandardMaskPeriod, ThePeriodFollowsTheDateAndAClosedOneIsRefusedWhenChosen)
{
    storeYear(kYear, 2);  // January and February are closed
    company().frame().closeAll();
    ASSERT_NE(openLedger(), nullptr);
    DlgDriver d = driver();
    // December differs from the month of the date keyed next, so the change to April can be seen.
    ASSERT_TRUE(d.enter(bf::itPeriode, "12/2001")) << d.error();
    EXPECT_EQ(TheStandardMask().period(), MakePeriode(12, kYear));

    ASSERT_TRUE(d.enter(bf::itBelegDatum, "15.04.2001")) << d.error();
    EXPECT_TRUE(Messages().empty()) << Messages().front();
    EXPECT_EQ(TheStandardMask().period(), MakePeriode(4, kYear));
    EXPECT_EQ(d.text(bf::itPeriodeText), "April 2001");

    // The period the user chooses for the date stays when the date is left
    // again unchanged.
    ASSERT_TRUE(d.enter(bf::itPeriode, "05/2001")) << d.error();
    ASSERT_TRUE(d.enter(bf::itBelegDatum, "15.04.2001")) << d.error();
    EXPECT_EQ(TheStandardMask().period(), MakePeriode(5, kYear));

    ASSERT_TRUE(d.enter(bf::itPeriode, "01/2001")) << d.error();
    ASSERT_EQ(Messages().size(), 1u);
    // rfind with position 0 tests whether the message begins with this text. January and February
    // are closed, so March is the first month named; the last month of the range is left open
    // here.
    EXPECT_EQ(Messages().back().rfind("Die Periode Januar 2001 ist abgeschlossen und kann nicht mehr bebucht werden.\n"
                                      "Bebuchbar sind die Perioden März 2001 bis ",
                                      0),
              0u)
        << Messages().back();
    // The refused January must not replace May, the last period accepted.
    EXPECT_EQ(TheStandardMask().period(), MakePeriode(5, kYear));

    // A changed date moves the period again, from the chosen May back to April. The checks after
    // posting rest on this.
    ASSERT_TRUE(d.enter(bf::itBelegDatum, "20.04.2001")) << d.error();
    keyHeader(d, "RE-30");
    keyMain(d, "119,00", 'I');
    keyContra(d, 0, kRevenue, "119,00", "1");
    confirmOpenItems();
    DlgDriver::answer(IDOK);
    ASSERT_TRUE(d.click(bf::itBuchenOk)) << d.error();
    const std::vector<DWORD> listed = PostingList().postings();
    ASSERT_EQ(listed.size(), 1u);
    // Read from the stored header, so it shows the period the engine posted to and not just what
    // the mask displays.
    EXPECT_EQ(PeriodeGetPeriode(ReadHeader(window(), listed[0]).period), 4u) << "the period of the date";
    EXPECT_EQ(d.text(bf::itBelegDatum), "20.04.2001") << "the next voucher keeps the date";
    EXPECT_EQ(TheStandardMask().period(), MakePeriode(4, kYear));
}

}  // namespace
}  // namespace buchhalt::test
