// The expert mask's posting without its dialog: business transactions from
// account kinds, the contra kinds, the tax, the checks, the lines by main
// and tax side, the posting text and a posting the engine refuses.
#include <gtest/gtest.h>

#include "BuchhaltDialog/entry_posting.h"
#include "BuchhaltDialog/expert_posting.h"
#include "BuchhaltDialog/tests/expert_support.h"
#include "utils/msgbox.h"

namespace buchhalt::test {
namespace {

// Works the expert posting step by step without a mask: a test takes a prepared entry, fills its
// posting by hand and calls the steps in the order they depend on each other.
// findBusinessTransaction comes first because it settles the transaction, the sides and the
// default text; then come the accounts and the gross, proposeTaxKey, workOutTax and finally write.
// Results are read from the posting itself, from the messages and from the stored records.
class ExpertEntryTest : public ExpertTest {
protected:
    // Gives a posting that lacks only accounts, amounts and text. The voucher date lies in the
    // posting period, and voucher and ledger currency are the same, so amounts need no conversion.
    // The reference from posting() belongs to its entry, which is why each test fetches it again
    // from its own copy.
    ExpertEntry entry()
    {
        ExpertEntry e(window());
        ExpertPosting& p = e.posting();
        p.belegNr = "R-17";
        p.belegDatum = Date(15, 3, kYear);
        p.periode = Period(3);
        p.belegWaehrung = p.waehrung = kLedgerCurrency;
        return e;
    }
};

TEST_F(ExpertEntryTest, BusinessTransactionFollowsTheKindsOfTheAccounts)
{
    struct Case {
        const char* debit;
        const char* credit;
        LONG gevo;
        char code;  // the direction code of two ledger accounts of one kind
    };
    // The pair decides, not one account alone: kExpense leads to different transactions against
    // the bank and against the supplier, and so does kOtherAssets against the tax account and the
    // bank.
    const Case cases[] = {
        {kExpense, kBank, kGevoExpenseByBank, 0},       {kExpense, kSupplier, kGevoSupplierInvoice, 0},
        {kCustomer, kRevenue, kGevoCustomerInvoice, 0}, {kOtherAssets, kOutputTaxAccount, kGevoBalanceOutputTax, 'A'},
        {kOtherAssets, kBank, kGevoBalanceTransfer, 0},
    };
    for (const Case& c : cases) {
        ExpertEntry e = entry();
        // The search replaces this text by the transaction's default, so a text of one's own has
        // to be set after the search.
        e.posting().text = "Eigener Text";
        ASSERT_TRUE(e.findBusinessTransaction(c.debit, c.credit)) << c.debit << " " << c.credit;
        EXPECT_EQ(e.posting().buchArt, c.gevo) << c.debit << " " << c.credit;
        // In a posting without split, splitSeite carries the direction code instead of a side.
        EXPECT_EQ(e.posting().splitSeite, c.code) << c.debit << " " << c.credit;
        EXPECT_EQ(e.posting().text, "Buchungstext bitte hier eingeben");
    }
    ExpertEntry e = entry();
    // The customer invoice's pair with its sides exchanged: debit and credit are not
    // interchangeable in the search.
    EXPECT_FALSE(e.findBusinessTransaction(kRevenue, kCustomer));
    EXPECT_EQ(Messages().size(), 1u) << "the ledger's notice that no business transaction fits";
    // While busy, even a pair that was found above is refused.
    e.setBusy(true);
    EXPECT_FALSE(e.findBusinessTransaction(kExpense, kBank));
}

TEST_F(ExpertEntryTest, IncomeSurplusSearchesTheMaskFWithTheBankOnTheSideOfTheChoice)
{
    makeIncomeSurplus();
    ExpertEntry e = entry();
    // The fixture switches the company's books; the entry has to be told separately.
    e.setIncomeSurplus(true);
    // The debit field holds the revenue key's account, the other the account.
    ASSERT_TRUE(e.findBusinessTransaction(kBank, kRevenue));
    EXPECT_EQ(e.posting().buchArt, kGevoEurIncome);
    // Only the choice changes, not the order of the arguments: the bank stays first, yet it is now
    // searched on the credit side.
    e.setExpense(true);
    ASSERT_TRUE(e.findBusinessTransaction(kBank, kExpense));
    EXPECT_EQ(e.posting().buchArt, kGevoEurExpense);
    std::string kinds;
    // Still under the expense choice set above; with income the bank would stand on the other
    // side.
    ASSERT_TRUE(e.allowedContraKinds(kBank, &kinds));
    EXPECT_EQ(kinds, "A") << "the kinds opposite the bank on the credit side";
}

TEST_F(ExpertEntryTest, ACustomerInvoiceCreatesItsOpenItem)
{
    ExpertEntry e = entry();
    ExpertPosting& p = e.posting();
    ASSERT_TRUE(e.findBusinessTransaction(kCustomer, kRevenue));
    // The search takes the pair as arguments; the posting's own debit account (kontoA) and credit
    // account (kontoB) are set by the caller.
    p.kontoA = kCustomer;
    p.kontoB = kRevenue;
    p.brutto = Amount(119);
    // The key must be there before the tax is worked out: 119,00 at 19 % gives 19,00 tax and
    // leaves 100,00 for the revenue account.
    e.proposeTaxKey();
    e.workOutTax(false);
    p.text = "Rechnung %O";
    // One new item over the whole gross. Its number also replaces %O in the text, hence "Rechnung
    // R-17" in the header.
    ktfibu::OpZeilen rows(1);
    rows[0].opNummer = "R-17";
    rows[0].betrag = Amount(119);
    rows[0].flag = ktfibu::kRowNew;
    ASSERT_TRUE(e.write(rows, ExpertPostingText(p, rows))) << ::testing::PrintToString(Messages());
    // After a successful write the posting holds the number it was stored under.
    const HeaderRow h = ReadHeader(window(), p.buchungsNr);
    EXPECT_EQ(h.konto, kCustomer);
    EXPECT_EQ(h.text, "Rechnung R-17");
    EXPECT_EQ(h.opArt, ktfibu::kOpArtRA);
    const ItemState item = ReadItem(window(), kCustomer, "R-17");
    ASSERT_TRUE(item.exists);
    EXPECT_EQ(Text(item.brutto), "119,00");
    EXPECT_EQ(Text(ReadBalance(window(), kRevenue, Period(3)).haben), "100,00");
    EXPECT_EQ(Text(ReadBalance(window(), kOutputTaxAccount, Period(3)).haben), "19,00");
}

TEST_F(ExpertEntryTest, ASplitSideSearchesWithTheLineKindsInLineOrder)
{
    ExpertEntry e = entry();
    ExpertPosting& p = e.posting();
    p.split = true;
    // The lines stand on the debit side, so the split word takes the place of the debit account in
    // the calls below and the accounts come from the lines.
    p.splitSeite = 'S';
    p.lines = {{kExpense, kKeyInput19, Amount(100), {}}, {kExpense2, kKeyInput19, Amount(50), {}}};
    ASSERT_TRUE(e.findBusinessTransaction(kSplitWord, kBank));
    EXPECT_EQ(p.buchArt, kGevoExpenseByBank);
    std::string kinds;
    ASSERT_TRUE(e.allowedContraKinds(kSplitWord, &kinds));
    // Each of the two lines adds its own "FK"; repeated kinds are not merged.
    EXPECT_EQ(kinds, "FKFK") << "the credit kinds of the business transactions of each line";

    // A blocked line account refuses the split as a blocked main account does.
    p.lines.push_back({kBlocked, kKeyInput19, Amount(10), {}});
    // The two good lines do not help: one blocked account among them refuses the whole split, with
    // a single message.
    EXPECT_FALSE(e.findBusinessTransaction(kSplitWord, kBank));
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_NE(Messages()[0].find("gesperrt"), std::string::npos);
}

TEST_F(ExpertEntryTest, TaxOfTheGrossAndOfTheSplitLines)
{
    ExpertEntry e = entry();
    ExpertPosting& p = e.posting();
    ASSERT_TRUE(e.findBusinessTransaction(kExpense, kBank));
    p.kontoA = kExpense;
    p.kontoB = kBank;
    // The key comes from the accounts just set, here the input tax key of the expense account.
    e.proposeTaxKey();
    EXPECT_EQ(p.stSchl, kKeyInput19);
    p.brutto = Amount(119);
    e.workOutTax(false);
    EXPECT_EQ(Text(p.steuer), "19,00");
    // Equal to the gross because the voucher is in the ledger's currency.
    EXPECT_EQ(Text(p.bruttoLedger), "119,00");

    // A pair without tax leaves no tax of the pair before behind.
    ASSERT_TRUE(e.findBusinessTransaction(kOtherAssets, kBank));
    // No key is proposed anew for this pair; the transaction without tax alone brings the amount
    // down to zero.
    e.workOutTax(true);
    EXPECT_EQ(Text(p.steuer), "0,00");

    // A key without a rate: asked for quietly nothing is said and the
    // amounts stay; else the user is told which rate is missing.
    ASSERT_TRUE(e.findBusinessTransaction(kExpense, kBank));
    // Sets the tax to 19,00 again, the amount that the last check of this part still finds after
    // three calls with unusable keys.
    e.workOutTax(false);
    p.stSchl = 5;
    e.workOutTax(true);
    EXPECT_TRUE(Messages().empty());
    e.workOutTax(false);
    // Without any key the notice differs from the one for key 5, as there is no number to name.
    p.stSchl = kNoTaxKey;
    e.workOutTax(false);
    const auto shown = Messages();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_NE(shown[0].find("VSt-Satz 5 nicht gefunden"), std::string::npos) << shown[0];
    EXPECT_NE(shown[1].find("VSt-Satz aus"), std::string::npos) << shown[1];
    EXPECT_EQ(Text(p.steuer), "19,00");

    p.split = true;
    p.splitSeite = 'S';
    p.lines = {{kExpense, kKeyInput19, Amount(100), {}}, {kExpense2, kKeyInput19, Amount(50), {}}};
    // Inclusive: 150,00 stays the gross and holds 15,97 + 7,98 = 23,95 tax. Exclusive: 19,00 +
    // 9,50 = 28,50 is added, giving 178,50. Without tax the sum of the lines is the gross.
    for (const auto& [mode, gross, tax] :
         {std::tuple{kSplitInclusive, "150,00", "23,95"}, std::tuple{kSplitExclusive, "178,50", "28,50"},
          std::tuple{kSplitNoTax, "150,00", "0,00"}}) {
        p.splitTaxMode = mode;
        e.workOutTax(true);
        EXPECT_EQ(Text(p.brutto), gross) << mode;
        EXPECT_EQ(Text(p.steuer), tax) << mode;
    }
}

TEST_F(ExpertEntryTest, LinesCarryTheGrossOnTheMainSideAndTheNetOppositeTheTax)
{
    struct Case {
        char seite, stSeite;
        const char* contra;  // contra amount
        bool contraDebit;
    };
    // When the tax is on the contra side, the contra line is reduced to the net, 119,00 - 19,00 =
    // 100,00, and the tax fills the gap to the main line. When the tax is on the main side, the
    // contra line keeps 119,00.
    for (const Case& c : {Case{'S', 'H', "100,00", false}, Case{'S', 'S', "119,00", false},
                          Case{'H', 'S', "100,00", true}, Case{'H', 'H', "119,00", true}}) {
        ExpertEntry e = entry();
        ExpertPosting& p = e.posting();
        p.kontoA = kCustomer;
        p.kontoB = kRevenue;
        p.seite = c.seite;
        p.stSeite = c.stSeite;
        p.stSchl = kKeyOutput19;
        // Differs from stSchl on purpose, so the check below can tell which of the two the
        // customer's line took.
        p.persStSchl = 0;
        p.brutto = Amount(119);
        p.steuer = Amount(19);
        const std::vector<ExpertLine> lines = e.lines();
        ASSERT_EQ(lines.size(), 2u);
        // The main line comes first whichever side it is on; with 'H' that is the revenue account.
        const ExpertLine& main = lines[0];
        EXPECT_EQ(main.konto, c.seite == 'S' ? kCustomer : kRevenue);
        EXPECT_EQ(Text(c.seite == 'S' ? main.soll : main.haben), "119,00");
        EXPECT_EQ(main.stSchl, c.seite == 'S' ? 0 : kKeyOutput19) << "a person account carries its tax group";
        const ExpertLine& contra = lines[1];
        EXPECT_EQ(Text(c.contraDebit ? contra.soll : contra.haben), c.contra) << c.seite << c.stSeite;
        // The contra line names the tax in all four cases, also where its amount is still the
        // gross.
        EXPECT_EQ(Text(contra.steuer), "19,00");
        EXPECT_EQ(contra.gegenKonto, main.konto);
    }

    // Split lines: exclusive amounts stay net, inclusive ones lose their tax.
    for (const auto& [mode, first] : {std::pair{kSplitExclusive, "100,00"}, std::pair{kSplitInclusive, "84,03"}}) {
        ExpertEntry e = entry();
        ExpertPosting& p = e.posting();
        p.kontoA = kSplitWord;
        p.kontoB = kBank;
        p.split = true;
        p.splitSeite = 'S';
        // The main side lies opposite the split, so the bank forms the first line and the split
        // line follows as its contra.
        p.seite = 'H';
        p.stSeite = 'S';
        p.splitTaxMode = mode;
        p.lines = {{kExpense, kKeyInput19, Amount(100), Amount(mode == kSplitExclusive ? 19 : 15, 97)}};
        const std::vector<ExpertLine> lines = e.lines();
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0].konto, kBank);
        // A split main line names no single contra account, not even when the split has just one
        // line.
        EXPECT_EQ(lines[0].gegenKonto, "*");
        EXPECT_EQ(Text(lines[1].soll), first) << mode;
        EXPECT_EQ(lines[1].gegenKonto, kBank);
    }
}

TEST_F(ExpertEntryTest, ChecksStopAtTheFirstGap)
{
    struct Case {
        const char* name;
        void (*change)(ExpertPosting&);
        EntryField focus;
        bool restart;
        const char* message;
    };
    // Each change opens one gap in a complete posting. A gap in a field sends the focus there, a
    // contradiction of the sides asks for a restart, and a missing transaction does neither. The
    // message is only a part of the text shown.
    const Case cases[] = {
        {"text", [](ExpertPosting& p) { p.text.clear(); }, EntryField::Text, false, "Buchungstext"},
        {"split side = main side", [](ExpertPosting& p) { p.split = true, p.splitSeite = 'H'; }, EntryField::None, true,
         "Hauptseite"},
        {"no main side", [](ExpertPosting& p) { p.seite = 0; }, EntryField::None, true, "vertauscht"},
        {"no transaction", [](ExpertPosting& p) { p.buchArt = 0; }, EntryField::None, false, "Geschäftsvorfall"},
        {"gross", [](ExpertPosting& p) { p.brutto = Currency(); }, EntryField::Gross, false, "Bruttobetrag"},
        {"credit", [](ExpertPosting& p) { p.kontoB.clear(); }, EntryField::Credit, false, "Habenkonto"},
        {"debit", [](ExpertPosting& p) { p.kontoA.clear(); }, EntryField::Debit, false, "Sollkonto"},
    };
    for (const Case& c : cases) {
        // Needed for the count of exactly one message per case.
        qvx::HeadlessMessages().reset();
        ExpertEntry e = entry();
        ExpertPosting& p = e.posting();
        p.text = "Miete";
        p.seite = 'H';
        p.buchArt = kGevoExpenseByBank;
        p.brutto = Amount(10);
        p.kontoA = kExpense;
        p.kontoB = kBank;
        // Shows that the posting is complete and passes before the change, so the refusal below
        // comes from the change alone.
        EXPECT_TRUE(e.check().ok());
        c.change(p);
        const EntryCheck check = e.check();
        EXPECT_FALSE(check.ok()) << c.name;
        EXPECT_EQ(check.focus, c.focus) << c.name;
        EXPECT_EQ(check.restart, c.restart) << c.name;
        ASSERT_EQ(Messages().size(), 1u) << c.name;
        EXPECT_NE(Messages()[0].find(c.message), std::string::npos) << Messages()[0];
    }
}

TEST_F(ExpertEntryTest, PostingTextListsTheOpenItemsOrShortensThem)
{
    const TextMacros values{Date(5, 3, kYear), {}, "B-7", Period(3)};
    ktfibu::OpZeilen rows(3);
    rows[0].opNummer = "A";
    rows[1].opNummer = "B";
    rows[2].opNummer = "C";
    const std::vector<std::string> numbers = OpNumbers(rows);
    EXPECT_EQ(PostingTextWithItems("OP %O zu %B", values, numbers), "OP A, B, C zu B-7");
    // The limit is 254 characters: "A, B, C" would make 249 + 7 = 256, while the short form
    // "A...C" makes exactly 254.
    EXPECT_EQ(PostingTextWithItems(std::string(249, 'x') + "%O", values, numbers), std::string(249, 'x') + "A...C");
    // Without items nothing can be shortened, and the text itself is cut from 260 to 254
    // characters.
    EXPECT_EQ(PostingTextWithItems(std::string(260, 'x') + "%O", values, {}), std::string(254, 'x'));
}

TEST_F(ExpertEntryTest, AnEngineFailureIsShownAndLeavesNothing)
{
    ExpertEntry e = entry();
    ExpertPosting& p = e.posting();
    ASSERT_TRUE(e.findBusinessTransaction(kExpense, kBank));
    p.kontoA = kExpense;
    // Set after the search, which ran with the bank; the missing account is therefore met only
    // when the engine posts.
    p.kontoB = "S555555";  // no such account
    p.stSchl = kKeyInput19;
    p.brutto = Amount(119);
    p.steuer = Amount(19);
    EXPECT_FALSE(e.write({}, "Miete"));
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_NE(Messages()[0].find("Es kann nicht gebucht werden"), std::string::npos) << Messages()[0];
    EXPECT_EQ(CountRows(window(), "$bBuchung"), 0);
    EXPECT_EQ(CountRows(window(), "$bBuchSub"), 0);
    // The expense account does exist, so a balance here would be the trace of a posting carried
    // out by half.
    EXPECT_FALSE(ReadBalance(window(), kExpense, Period(3)).exists);
}

}  // namespace
}  // namespace buchhalt::test
