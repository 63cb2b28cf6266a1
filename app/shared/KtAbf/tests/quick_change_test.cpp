// The article quick change: the rules on plain values (kinds, rounding,
// standard and extended thresholds, operands), the run over a selection in
// one transaction, and the wizard driven through its pages.
#include <string>
#include <vector>

#include "KtAbf/article_quick_change.h"
#include "KtAbf/article_record.h"
#include "KtAbf/quick_change_rules.h"
#include "KtAbf/tests/article_test.h"
#include "KtUtils/context.h"
#include "dlg/dlg_driver.h"
#include "ids/KtAbf.h"
#include "utils/msgbox.h"
#include "utils/progress.h"

namespace k = ids::KtrWin;
namespace a = ids::KtAbf;

namespace articles::test {
namespace {

using Texts = std::vector<std::string>;
using masterdata::test::kNo;
using masterdata::test::kYes;
using masterdata::test::Messages;
using ktabf::ChangeKind;

TEST(QuickChangeRules, KindsRoundingAndThresholdsOnPlainValues)
{
    // The result is rounded to cents: 12.49 plus 10 % is 13.739 and becomes 13.74.
    EXPECT_EQ(S(*ChangedAmount(ChangeKind::Percent, Amount("12.49"), Amount("10"))), "13,7400");
    EXPECT_EQ(S(*ChangedAmount(ChangeKind::Add, Amount("5"), Amount("-7.5"))), "-2,5000");
    EXPECT_EQ(S(*ChangedAmount(ChangeKind::Set, Amount("5"), Amount("3"))), "3,0000");
    // A text change has no arithmetic, so the result is empty rather than the old amount.
    EXPECT_FALSE(ChangedAmount(ChangeKind::Text, Amount("5"), Amount("3")));

    struct Rounded {
        const char* value;
        LONG choice;
        const char* result;
    };
    // Choice 0 rounds to cents, 1 to steps of 0.05 and 6 to hundreds, where exactly half goes up:
    // 149.99 gives 100 but 150 gives 200.
    for (const Rounded& r : {Rounded{"4.7349", 0, "4,7300"}, {"4.73", 1, "4,7500"}, {"4.72", 1, "4,7000"},
                             {"4.75", 3, "5,0000"}, {"149.99", 6, "100,0000"}, {"150", 6, "200,0000"}}) {
        Currency v = Amount(r.value);
        EXPECT_TRUE(ktabf::RoundByChoice(v, r.choice));
        EXPECT_EQ(S(v), r.result) << r.value << " choice " << r.choice;
    }

    // The price is rounded to a whole number and 0.02 is taken off: 12.49 gives 12 - 0.02. For
    // 0.40 this goes below zero; the function returns that as it is, and the run decides not to
    // write it.
    for (auto [price, threshold] : {std::pair{"12.49", "11,9800"}, {"12.51", "12,9800"}, {"0.40", "-0,0200"}})
        EXPECT_EQ(S(ktabf::StandardThreshold(Amount(price))), threshold) << price;

    // In order: the limit the rule reaches up to, the remainder from which it rounds up, the
    // rounding step and the deduction. 4.73 is 0.03 above 4.70, so it goes up to 4.80 and ends at
    // 4.78; 4.72 falls short, drops to 4.70 and ends at 4.68.
    const ktabf::ThresholdRule rule{Amount("5"), Amount("0.03"), Amount("0.10"), Amount("0.02")};
    const ktabf::ThresholdRules one{rule};
    ktabf::ThresholdRules noRoundFrom{rule};
    // With a remainder limit of 0 even an exact multiple moves up a step: 4.70 becomes 4.80 and
    // then 4.78.
    noRoundFrom[0].roundFrom = Currency();
    struct Extended {
        // Held by reference, so the tables named in the cases have to outlive the loop.
        const ktabf::ThresholdRules& rules;
        const char* price;
        const char* result;
    };
    for (const Extended& e : {Extended{one, "4.73", "4,7800"}, {one, "4.72", "4,6800"},
                              {one, "7.00", "6,9800"},  // above every limit: the last rule
                              {noRoundFrom, "4.70", "4,7800"}, {noRoundFrom, "4.73", "4,7800"}})
        EXPECT_EQ(S(*ktabf::ExtendedThreshold(e.rules, Amount(e.price))), e.result) << e.price;
    EXPECT_FALSE(ktabf::ExtendedThreshold(ktabf::ThresholdRules{}, Amount("4.73"))) << "no rule defined";
}

TEST(QuickChangeRules, TheThresholdTableNeedsRisingLimitsAndARoundingStep)
{
    const ktabf::ThresholdRule first{Amount("5"), Amount("0.03"), Amount("0.10"), Amount("0.02")};
    // The second limit of 4 is not above the 5 before it. The reported row counts from 0, and the
    // rounding flag tells a wrong limit from a wrong step.
    ktabf::ThresholdRules rising{first, {Amount("4"), {}, Amount("1"), {}}};
    auto error = ktabf::CheckThresholdRules(rising);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->row, 1);
    EXPECT_FALSE(error->rounding);

    // Here the limits rise from 5 to 9, so the check gets as far as the step, which is 0.
    ktabf::ThresholdRules zeroStep{first, {Amount("9"), {}, {}, {}}};
    error = ktabf::CheckThresholdRules(zeroStep);
    ASSERT_TRUE(error);
    EXPECT_TRUE(error->rounding);

    // Rows after the first empty limit are cleared.
    ktabf::ThresholdRules gap{first, {}, {Amount("9"), {}, Amount("1"), {}}};
    // The check changes the table it is given: the empty limit in row 1 ends it, and the 9 behind
    // it is wiped instead of being reported as an error.
    EXPECT_FALSE(ktabf::CheckThresholdRules(gap));
    EXPECT_EQ(gap[2].upTo, Currency());
}

TEST(QuickChangeRules, OperandsAreReplacedByTheirValues)
{
    auto values = [](int n) -> std::optional<Currency> { return n == 1 ? Amount("12.5") : Amount("-2"); };
    // Negative values are put in brackets so that the minus does not directly follow the operator
    // of the formula.
    EXPECT_EQ(*ktabf::SubstituteOperands("#01*1,1+#12", values), "12,5000*1,1+(-2,0000)");
    // An operand is # with two digits, and 12 is the highest accepted here: 00 and 13 are out of
    // range, #2 has one digit and the last has none.
    for (const char* bad : {"#00+1", "#13", "#2", "5+#"}) EXPECT_FALSE(ktabf::SubstituteOperands(bad, values)) << bad;
}

// Provides named price groups, one supplier and helpers that write articles to the tables and read
// them back, so the tests check what was stored and not what a run holds in memory.
class QuickChange : public ArticleTest {
protected:
    void SetUp() override
    {
        ArticleTest::SetUp();
        tagWUXRECORD* abf = nullptr;
        // The group names are set directly in the record handed out here, with no store call after
        // it. The wizard's list and the titles of the prompt show these names.
        ASSERT_TRUE(KtGetFKAbf(window(), &abf, FALSE));
        SetFieldValue(abf, k::FKAbfPreisGrp1, "Listenpreis");
        SetFieldValue(abf, k::FKAbfPreisGrp2, "Händler");
        SetFieldValue(abf, k::FKAbfPreisGrp3, "Export");
        store("*sPersKto", [](tagWUXRECORD* r) {
            const char kind = 'K';
            SetFieldValue(r, k::PersKtoNummer, "K000001");
            SetFieldValue(r, k::PersKtoArt, &kind);
            SetFieldValue(r, k::PersKtoKurzbez, "LIEFERANT GMBH");
        });
    }
    // The article is created first and then fetched by its number to receive the prices. The
    // ASSERT lines leave only this helper, so the calling test goes on after a failure.
    void storePriced(const char* number, const char* p1, const char* p2, const char* p3)
    {
        storeArticle(number);
        qvx::RecordPtr r = open("*sArtikel");
        SetFieldValue(r.get(), k::ArtNr, number);
        ASSERT_TRUE(dbFind(r.get(), k::ArtNr));
        const char* prices[] = {p1, p2, p3};
        // Price groups 1 to 3 are elements 0 to 2. The temporary amount whose address is taken
        // lives until the call has returned.
        for (int i = 0; i < 3; ++i) SetVectorFieldValue(r.get(), k::ArtVkPreis, i, &Amount(prices[i]).Cy());
        ASSERT_TRUE(dbUpdate(r.get(), k::ArtNr));
    }
    // This row is what ties an article to a supplier; the selection by supplier and the
    // alternative number taken from the order number both depend on it.
    void storeSupplierRow(const char* article, const char* supplier, const char* orderNumber = "")
    {
        store("*ArtLief", [&](tagWUXRECORD* r) {
            SetFieldValue(r, k::ArtLiefArtNr, article);
            SetFieldValue(r, k::ArtLiefLiefNr, supplier);
            SetFieldValue(r, k::ArtLiefBestellNr, orderNumber);
        });
    }
    // Opens and searches the table anew on each call, so a value read before a run cannot be
    // mistaken for the result.
    std::string price(const char* number, int group)
    {
        qvx::RecordPtr r = open("*sArtikel", 3);
        SetFieldValue(r.get(), k::ArtNr, number);
        EXPECT_TRUE(dbFind(r.get(), k::ArtNr)) << number;
        return S(ktabf::MoneyElement(r.get(), k::ArtVkPreis, group));
    }
    // The caller owns the returned record and has to keep the pointer while it uses get(); within
    // a single expression the temporary is enough.
    qvx::RecordPtr article(const char* number)
    {
        qvx::RecordPtr r = open("*sArtikel", 3);
        SetFieldValue(r.get(), k::ArtNr, number);
        EXPECT_TRUE(dbFind(r.get(), k::ArtNr)) << number;
        return r;
    }
    // The change table starts with its default entries, and a test fills only the slots it wants
    // changed.
    ktabf::QuickChangeRun run()
    {
        ktabf::QuickChangeRun r;
        r.mainWindow = window();
        return r;
    }
    static ktabf::ChangeEntry entry(ChangeKind kind, Currency amount = Currency())
    {
        ktabf::ChangeEntry e;
        e.changed = true;
        e.kind = kind;
        e.amount = amount;
        return e;
    }
};

// The selection by range and supplier, +10 % on every sales price and the
// standard threshold of price group 1, driven through the wizard's pages.
TEST_F(QuickChange, TheWizardChangesTheArticlesOfRangeAndSupplier)
{
    storePriced("1000", "12.49", "10", "20");
    storePriced("1500", "12.51", "1", "2");
    storePriced("1200", "12.49", "10", "20");  // in the range, another supplier
    storePriced("2000", "12.49", "10", "20");  // the supplier's, outside the range
    storeSupplierRow("1000", "K000001");
    storeSupplierRow("1500", "K000001");
    storeSupplierRow("2000", "K000001");
    storeSupplierRow("1200", "K000002");

    // The script is only registered here and runs when ArtSAWizWizard opens the dialog below.
    // Scripts for inner dialogs are registered inside it, just before the click that opens them.
    qvx::ScriptDialog("Artikelschnelländerung", [](qvx::DlgDriver& d) {
        EXPECT_EQ(d.pageCount(), 12);
        EXPECT_TRUE(d.enter(a::itASLieferant, "K000001"));
        EXPECT_EQ(d.text(a::itASLieferantText), "LIEFERANT GMBH");
        qvx::ScriptDialog("ArtSchAenderBereich", [](qvx::DlgDriver& r) {
            EXPECT_TRUE(r.enter(3101, "1000"));
            EXPECT_TRUE(r.enter(3111, "1999"));
            EXPECT_TRUE(r.ok());
        });
        EXPECT_TRUE(d.click(a::itASBereichAuswahl));
        EXPECT_EQ(d.text(a::itASBereichText), "Artikelnr. ab 1000 bis 1999");
        EXPECT_TRUE(d.next());

        // Page 1 chooses the groups of fields, and those choices decide which later pages are
        // shown.
        EXPECT_FALSE(d.nextEnabled()) << "no group chosen";
        EXPECT_TRUE(d.click(a::itASPreisfindung));
        EXPECT_TRUE(d.click(a::itASSchwellen));
        EXPECT_TRUE(d.next());

        EXPECT_EQ(d.page(), 2);
        EXPECT_FALSE(d.enabled(a::itASPreisBetrag));
        EXPECT_TRUE(d.click(a::itASPreise));
        EXPECT_EQ(d.checked(a::itASPreisProzent), 1) << "percent is the default kind";
        EXPECT_FALSE(d.visible(a::itASStueckliste));
        // The parts list box belongs to the average purchase price only, so it has to appear with
        // this choice and vanish again with the sales prices.
        EXPECT_TRUE(d.selectText(a::itASPreisWahl, "mittl. EK"));
        EXPECT_TRUE(d.visible(a::itASStueckliste));
        EXPECT_TRUE(d.selectText(a::itASPreisWahl, "(alle VK-Preise)"));
        EXPECT_FALSE(d.visible(a::itASStueckliste));
        EXPECT_TRUE(d.next());
        EXPECT_EQ(d.page(), 3);
        EXPECT_FALSE(d.nextEnabled()) << "the ticked price line has no amount";
        // The amount is entered on page 2, but its absence blocks only page 3, the last of the
        // price group, so the script has to go back.
        EXPECT_TRUE(d.prev());
        EXPECT_TRUE(d.enter(a::itASPreisBetrag, "10"));
        EXPECT_TRUE(d.next());
        EXPECT_TRUE(d.nextEnabled());
        EXPECT_TRUE(d.next());

        EXPECT_EQ(d.page(), 10) << "the pages of groups not chosen are passed over";
        // Ticking the threshold group on page 1 is not enough; a threshold line has to be built
        // here before the wizard goes on.
        EXPECT_FALSE(d.nextEnabled());
        EXPECT_TRUE(d.click(a::itASSchwellenBilden));
        EXPECT_TRUE(d.selectText(a::itASSchwellenWahl, "Listenpreis"));
        EXPECT_TRUE(d.next());
        EXPECT_EQ(d.page(), 11);
        EXPECT_EQ(d.text(a::itASZusammenfassung),
                  "Sie haben folgende Artikelauswahl vorgenommen:\r\n"
                  "Lieferant: K000001, Bereich: Artikelnr. ab 1000 bis 1999\r\n\r\n"
                  "Zu diesen Artikeln werden die folgenden Datenfelder geändert:\r\n"
                  "Preisfindung:\r\n\t(alle VK-Preise):\t+10%,\r\n"
                  "Schwellenpreise:\r\n\tListenpreis:\tauf Standardschwellenpreise.\r\n");
        Picture(d.window(), "artikelschnellaenderung_abschluss.png");
        EXPECT_TRUE(d.prev());
        EXPECT_EQ(d.page(), 10);
        EXPECT_TRUE(d.prev());
        EXPECT_EQ(d.page(), 3) << "back over the pages not chosen";
        // From page 3 the two steps lead over page 10 to the summary on page 11, where the wizard
        // can be finished.
        EXPECT_TRUE(d.next());
        EXPECT_TRUE(d.next());
        // The answer has to be in place before OK, because OK asks for confirmation and waits for
        // it.
        qvx::DlgDriver::answer(kYes);
        EXPECT_TRUE(d.ok());
        EXPECT_TRUE(d.ended());
    });
    EXPECT_EQ(ArtSAWizWizard(window()), 1);
    EXPECT_EQ(Messages(), (Texts{"Die Änderungen lassen sich nicht mehr rückgängig machen. Änderungen wirklich "
                                 "durchführen?",
                                 "Es wurden 2 Datensätze geändert."}));
    // The threshold starts from the stored price and not from the raised one: 12.49 gives 12 -
    // 0.02 = 11.98, whereas 13.74 would have given 13.98.
    EXPECT_EQ(price("1000", 0), "11,9800") << "the threshold replaces the +10 %";
    EXPECT_EQ(price("1000", 1), "11,0000");
    EXPECT_EQ(price("1000", 2), "22,0000");
    EXPECT_EQ(price("1500", 0), "12,9800");
    EXPECT_EQ(price("1500", 1), "1,1000");
    // Range and supplier must both match: 1200 fails on the supplier and 2000 on the range.
    for (const char* kept : {"1200", "2000"}) EXPECT_EQ(price(kept, 0), "12,4900") << kept;
    EXPECT_EQ(count("*ArtMenge", k::ArtMengeNr, "1000"), 1) << "every changed article has a quantity row";
}

// Lines that record nothing keep "Weiter" off; pages of groups not chosen
// are passed over both ways.
TEST_F(QuickChange, PagesWithoutAnEntryKeepWeiterOff)
{
    qvx::ScriptDialog("Artikelschnelländerung", [](qvx::DlgDriver& d) {
        EXPECT_TRUE(d.next());
        EXPECT_TRUE(d.click(a::itASSchwellen));
        EXPECT_TRUE(d.next());
        EXPECT_EQ(d.page(), 10) << "only thresholds: straight to their page";
        EXPECT_TRUE(d.prev());
        EXPECT_EQ(d.page(), 1);
        // The second click takes the threshold group out again, so the path now leads through the
        // pages of the two other groups.
        EXPECT_TRUE(d.click(a::itASSchwellen));
        EXPECT_TRUE(d.click(a::itASBasis));
        EXPECT_TRUE(d.click(a::itASSonstiges));
        EXPECT_TRUE(d.next());
        EXPECT_EQ(d.page(), 4);
        // Page 4 lets the user pass with nothing entered; the lack of an entry is only held
        // against the group on its last page.
        EXPECT_TRUE(d.next());
        EXPECT_EQ(d.page(), 5);
        // State 2 is the undetermined state of a three-state box and stands for leaving the option
        // alone. Either definite state counts as an entry and releases the button.
        EXPECT_EQ(d.checked(a::itASOptLager), 2);
        EXPECT_EQ(d.text(a::itASOptLager), "nicht ändern (Option &Lagerführung)");
        EXPECT_FALSE(d.nextEnabled()) << "every option unchanged, nothing else chosen";
        EXPECT_TRUE(d.click(a::itASOptLager));
        EXPECT_NE(d.checked(a::itASOptLager), 2);
        EXPECT_TRUE(d.nextEnabled());
        EXPECT_TRUE(d.next());
        EXPECT_EQ(d.page(), 9);
        EXPECT_EQ(d.entries(a::itASProvisionWahl), (Texts{"(keine vorhanden)"}));
        EXPECT_TRUE(d.click(a::itASProvision));
        EXPECT_FALSE(d.nextEnabled()) << "the placeholder records nothing";
        // The decimals start at 0, which is a value to record, so ticking the line is enough.
        // Clearing the field takes that value away and blocks the page again.
        EXPECT_TRUE(d.click(a::itASNKS));
        EXPECT_TRUE(d.nextEnabled()) << "decimals 0";
        EXPECT_TRUE(d.enter(a::itASNKSWert, ""));
        EXPECT_FALSE(d.nextEnabled()) << "a ticked line without its value";
        EXPECT_TRUE(d.cancel());
    });
    ArtSAWizWizard(window());
}

TEST_F(QuickChange, ExtendedThresholdsFromTheStoredTable)
{
    storePriced("A", "4.73", "4.72", "0.01");
    const ktabf::ThresholdRules rules{ktabf::ThresholdRule{Amount("5"), Amount("0.03"), Amount("0.10"), Amount("0.02")}};
    // The run is not given the rules; it takes them from the stored table, so they have to be
    // stored before it starts.
    ASSERT_TRUE(ktabf::StoreThresholdRules(window(), rules));
    EXPECT_EQ(S(ktabf::LoadThresholdRules(window()).value()[0].roundFrom), "0,0300");
    ktabf::QuickChangeRun r = run();
    // The slots of the three price groups lie next to each other, which is why counting up from
    // the first one reaches them all.
    for (int s = ktabf::kSlotThreshold1; s < ktabf::kSlotThreshold1 + 3; ++s) {
        r.table[size_t(s)] = entry(ChangeKind::Threshold);
        r.table[size_t(s)].extended = true;
    }
    LONG changed = 0;
    EXPECT_EQ(ktabf::RunArticleQuickChange(r, {"A"}, &changed), ktabf::RunResult::Done);
    // Articles are counted, not fields: three slots were filled for this one article.
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(price("A", 0), "4,7800");
    EXPECT_EQ(price("A", 1), "4,6800");
    // 0.01 rounds down to 0, and less 0.02 this would be -0.02, so the old price stays.
    EXPECT_EQ(price("A", 2), "0,0100") << "a threshold price of 0 or less is not written";
}

TEST_F(QuickChange, RulesOptionsAndAlternativeNumbers)
{
    storePriced("A", "10", "20", "30");
    storePriced("B", "10", "20", "30");
    storeSupplierRow("B", "K000001", "BEST-7");
    ktabf::QuickChangeRun r = run();
    // Price 1 from its own value and price 2; a rule that cannot be worked
    // out writes its fixed value (price 3).
    r.rules[0] = {"#01*1,5+#02", 0, 0, 1, {}};
    r.table[0] = entry(ChangeKind::Rule);
    // #13 is no valid operand, so the formula cannot be worked out; control 1 then writes the
    // fixed 7. Slot 3 is the first discount, as the check on ArtVkRabatt shows.
    r.rules[1] = {"#13", 0, 1, 0, Amount("7")};
    r.table[3] = entry(ChangeKind::Rule);
    r.table[3].rule = 1;
    ktabf::ChangeEntry options = entry(ChangeKind::Options);
    // 1 switches an option on, 0 switches it off, and the unchanged mark keeps what the article
    // has. The first three end up as bits of ArtOptionen, the fourth in ArtFavorit.
    options.options = {1, 0, ktabf::kOptionUnchanged, 1};
    r.table[ktabf::kSlotOptions] = options;
    ktabf::ChangeEntry alt = entry(ChangeKind::Copy);
    alt.number = ktabf::kAltFromOrderNumber;
    r.table[ktabf::kSlotAltNumber] = alt;
    LONG changed = 0;
    EXPECT_EQ(ktabf::RunArticleQuickChange(r, {"A", "B"}, &changed), ktabf::RunResult::Done);
    EXPECT_EQ(changed, 2);
    EXPECT_EQ(price("A", 0), "35,0000") << "10 * 1,5 + 20, rounded to 0.05";
    const qvx::RecordPtr a = article("A");
    EXPECT_EQ(S(ktabf::MoneyElement(a.get(), k::ArtVkRabatt, 0)), "7,0000");
    EXPECT_EQ(qvx::LongField(a.get(), k::ArtOptionen), 1 | 4) << "stock on, discountable off, commission kept";
    EXPECT_EQ(qvx::LongField(a.get(), k::ArtFavorit), 1);
    EXPECT_EQ(qvx::TextField(a.get(), k::ArtAltArtNr), "") << "no supplier row: empty";
    EXPECT_EQ(qvx::TextField(article("B").get(), k::ArtAltArtNr), "BEST-7");
    EXPECT_EQ(count("*ArtMenge", k::ArtMengeNr, "A"), 1);
}

// "Wert erfragen": a rule that cannot be worked out asks for the value of
// the field in the prompt; a cancelled prompt leaves the field.
TEST_F(QuickChange, ARefusedRuleResultIsAskedFor)
{
    storePriced("A", "10", "10", "10");
    storePriced("B", "10", "10", "10");
    ktabf::QuickChangeRun r = run();
    // Control 2 asks for the value when the formula fails, where control 1 would write the fixed
    // amount.
    r.rules[3] = {"#13", 0, 2, 0, {}};
    r.table[ktabf::kSlotMinimum] = entry(ChangeKind::Rule);
    r.table[ktabf::kSlotMinimum].rule = 3;
    // Only OK counts as an answer; any other way out of the prompt tells the run to leave the
    // field alone.
    r.ask = [this](tagWUXRECORD* article, tagWUXRECORD* quantities, WORD field, int element) {
        return ArtAenderPromptDlg(window(), article, quantities, field, element) == IDOK;
    };
    qvx::ScriptDialog("ArtAenderPrompt", [](qvx::DlgDriver& d) {
        EXPECT_EQ(d.text(a::itAPArtNr), "A");
        EXPECT_TRUE(d.enabled(a::itAPMinimal));
        EXPECT_FALSE(d.enabled(a::itAPMaximal));
        EXPECT_TRUE(d.enter(a::itAPMinimal, "7"));
        EXPECT_TRUE(d.ok());
    });
    // The scripts are used up in the order they were registered, so this one meets the prompt for
    // B, the second article in the list.
    qvx::ScriptDialog("ArtAenderPrompt", [](qvx::DlgDriver& d) { EXPECT_TRUE(d.cancel()); });
    LONG changed = 0;
    EXPECT_EQ(ktabf::RunArticleQuickChange(r, {"A", "B"}, &changed), ktabf::RunResult::Done);
    // B counts as changed although its prompt was cancelled.
    EXPECT_EQ(changed, 2);
    EXPECT_EQ(Messages().size(), 2u) << "the refused result is told before each prompt";
    auto minimum = [this](const char* number) {
        qvx::RecordPtr q = open("*ArtMenge", 3);
        SetFieldValue(q.get(), k::ArtMengeNr, number);
        // The dash tells an article without a quantity row from one whose minimum is 0; for B the
        // row has to exist.
        return dbFind(q.get(), k::ArtMengeNr) ? S(qvx::MoneyField(q.get(), k::ArtMinBestand)) : std::string("-");
    };
    EXPECT_EQ(minimum("A"), "7,0000");
    EXPECT_EQ(minimum("B"), "0,0000");
}

// The prompt opens exactly the asked field: a plain field of the article
// or its quantities, or one element of the prices, discounts or working
// times; the discounts take the place of the working times only while a
// discount is asked.
TEST_F(QuickChange, ThePromptOpensTheAskedFieldOnly)
{
    storePriced("A", "10", "20", "30");
    // Every cell is checked for each case, so a field opened in addition to the asked one is
    // noticed too.
    const WORD cells[] = {a::itAPEkQuer,   a::itAPBewertSatz, a::itAPMinimal,   a::itAPMelden,  a::itAPMaximal,
                          a::itAPVk1,      a::itAPVk2,        a::itAPVk3,       a::itAPRabatt1, a::itAPRabatt2,
                          a::itAPRabatt3,  a::itAPZeit1,      a::itAPZeit2,     a::itAPZeit3};
    struct Case {
        WORD field;
        int element;
        WORD open;  // 0: none
        bool discounts;
        const char* shown;
    };
    // Element -1 stands for a plain field. The last case asks for the sales prices without an
    // element, which fits no single cell, so nothing opens and OK still works.
    const Case cases[] = {
        {k::ArtVkPreis, 1, a::itAPVk2, false, "20,00"},     {k::ArtVkRabatt, 2, a::itAPRabatt3, true, "0,00"},
        {k::ArtZeit, 0, a::itAPZeit1, false, "0,00"},       {k::ArtMeldeBestand, -1, a::itAPMelden, false, "0"},
        {k::ArtEkQuer, -1, a::itAPEkQuer, false, "0,00"},   {k::ArtVkPreis, -1, 0, false, ""},
    };
    for (const Case& c : cases) {
        // The new variable already hides the helper of the same name at this point, so the call
        // needs this->.
        qvx::RecordPtr article = this->article("A");
        qvx::RecordPtr quantities = open("*ArtMenge", 3);
        // The quantity record is not fetched from the table, so it has to be cleared to show 0 in
        // its fields.
        ClearRecord(quantities.get());
        // Shows that the dialog really came up; the checks inside the script would otherwise be
        // skipped without a failure.
        bool ran = false;
        qvx::ScriptDialog("ArtAenderPrompt", [&](qvx::DlgDriver& d) {
            ran = true;
            for (WORD cell : cells) EXPECT_EQ(d.enabled(cell), cell == c.open) << c.field << "/" << c.element << " " << cell;
            EXPECT_EQ(d.visible(a::itAPRabatt1), c.discounts) << c.field;
            EXPECT_EQ(d.visible(a::itAPZeit1), !c.discounts) << c.field;
            EXPECT_EQ(d.text(a::itAPPreisTitel2), "Händler");
            if (c.field == k::ArtVkRabatt) Picture(d.window(), "artikel_wert_erfragen.png", 660, 580);
            if (c.open) {
                EXPECT_EQ(d.text(c.open), c.shown) << c.field;
                EXPECT_TRUE(d.enter(c.open, "7,5"));
            }
            EXPECT_TRUE(d.ok());
        });
        EXPECT_EQ(ArtAenderPromptDlg(window(), article.get(), quantities.get(), c.field, c.element), IDOK);
        EXPECT_TRUE(ran);
        if (!c.open) continue;
        // The prompt writes into the two records it was given, so the reorder level has to be read
        // from the quantities and everything else from the article. Nothing is saved to the table
        // here, and the run below still finds the old prices.
        const bool quantity = c.field == k::ArtMeldeBestand;
        const Currency value = c.element >= 0 ? ktabf::MoneyElement(article.get(), c.field, c.element)
                                              : qvx::MoneyField(quantity ? quantities.get() : article.get(), c.field);
        EXPECT_EQ(S(value), "7,5000") << c.field << "/" << c.element;
    }

    // A run hands the element of a refused price to the prompt.
    ktabf::QuickChangeRun r = run();
    r.rules[0] = {"#13", 0, 2, 0, {}};
    // Slot and element belong together: the second price slot must reach the prompt as element 1
    // and open the cell of price 2.
    r.table[ktabf::kSlotPrice1 + 1] = entry(ChangeKind::Rule);
    r.ask = [this](tagWUXRECORD* article, tagWUXRECORD* quantities, WORD field, int element) {
        return ArtAenderPromptDlg(window(), article, quantities, field, element) == IDOK;
    };
    qvx::ScriptDialog("ArtAenderPrompt", [](qvx::DlgDriver& d) {
        EXPECT_TRUE(d.enabled(a::itAPVk2));
        EXPECT_TRUE(d.enter(a::itAPVk2, "25"));
        EXPECT_TRUE(d.ok());
    });
    LONG changed = 0;
    EXPECT_EQ(ktabf::RunArticleQuickChange(r, {"A"}, &changed), ktabf::RunResult::Done);
    EXPECT_EQ(price("A", 1), "25,0000");
    EXPECT_EQ(price("A", 0), "10,0000");
}

// The extended thresholds are entered in a table of six rules; a limit not
// above the one before or a rounding step of 0 keeps the dialog open on
// that cell, OK stores the rules and the summary names the extended rules.
TEST_F(QuickChange, TheExtendedThresholdTable)
{
    qvx::ScriptDialog("Artikelschnelländerung", [](qvx::DlgDriver& d) {
        EXPECT_TRUE(d.next());
        EXPECT_TRUE(d.click(a::itASSchwellen));
        EXPECT_TRUE(d.next());
        EXPECT_EQ(d.page(), 10);
        // A constant integer can be used in the inner lambdas without being captured, which is why
        // their brackets stay empty.
        const WORD t = a::itASSchwellenTabelle;
        qvx::ScriptDialog("ArtSchAenderWiz12Ext", [](qvx::DlgDriver& x) {
            EXPECT_EQ(x.rows(t), 6);
            EXPECT_EQ(x.cellText(t, 0, a::SchwellePreisBis), "0,00");
            for (auto [field, value] : {std::pair{a::SchwellePreisBis, "5"}, {a::SchwelleRundungAb, "0,03"},
                                        {a::SchwelleRundung, "0,10"}, {a::SchwelleAbzug, "0,02"}})
                EXPECT_TRUE(x.enterCell(t, 0, WORD(field), value));
            EXPECT_TRUE(x.enterCell(t, 1, a::SchwellePreisBis, "4"));
            EXPECT_TRUE(x.enterCell(t, 1, a::SchwelleRundung, "1"));
            EXPECT_TRUE(x.ok());
            EXPECT_FALSE(x.ended()) << "4 is not above 5";
            // The limit is now in order, but the step goes to 0, so the next OK fails for the
            // other reason.
            EXPECT_TRUE(x.enterCell(t, 1, a::SchwellePreisBis, "9"));
            EXPECT_TRUE(x.enterCell(t, 1, a::SchwelleRundung, "0"));
            EXPECT_TRUE(x.ok());
            EXPECT_FALSE(x.ended()) << "no rounding step";
            EXPECT_TRUE(x.enterCell(t, 1, a::SchwelleRundung, "1"));
            Picture(x.window(), "schwellenpreise_erweitert.png", 640, 400);
            EXPECT_TRUE(x.ok());
            EXPECT_TRUE(x.ended());
        });
        EXPECT_TRUE(d.click(a::itASErweitert));
        // Opened again: the stored rules; cancelled: standard thresholds.
        qvx::ScriptDialog("ArtSchAenderWiz12Ext", [](qvx::DlgDriver& x) {
            EXPECT_EQ(x.cellText(t, 0, a::SchwelleRundungAb), "0,03");
            EXPECT_EQ(x.cellText(t, 1, a::SchwellePreisBis), "9,00");
            // Cancelling switches the wizard back to the standard thresholds, while the rules
            // saved by the first OK stay in the table.
            EXPECT_TRUE(x.cancel());
        });
        EXPECT_TRUE(d.click(a::itASErweitert));
        EXPECT_TRUE(d.click(a::itASSchwellenBilden));
        EXPECT_TRUE(d.next());
        EXPECT_NE(d.text(a::itASZusammenfassung).find("auf Standardschwellenpreise."), std::string::npos);
        EXPECT_TRUE(d.prev());
        // Confirming without a change is enough to select the extended rules again; the line
        // ticked before stays in force.
        qvx::ScriptDialog("ArtSchAenderWiz12Ext", [](qvx::DlgDriver& x) { EXPECT_TRUE(x.ok()); });
        EXPECT_TRUE(d.click(a::itASErweitert));
        EXPECT_TRUE(d.next());
        EXPECT_NE(d.text(a::itASZusammenfassung).find("auf Schwellenpreise mit erweiterten Optionen."),
                  std::string::npos);
        EXPECT_TRUE(d.cancel());
    });
    ArtSAWizWizard(window());
    EXPECT_EQ(Messages(), (Texts{"Der aktuelle Preis ist nicht größer als sein Vorgänger!",
                                 "Der Rundungswert darf nicht Null sein!"}));
    // The wizard itself was cancelled, yet the rules are there, because OK in the inner dialog
    // stores them at once.
    const ktabf::ThresholdRules stored = ktabf::LoadThresholdRules(window()).value();
    EXPECT_EQ(S(stored[0].deduction), "0,0200");
    EXPECT_EQ(S(stored[1].upTo), "9,0000");
    EXPECT_EQ(S(stored[1].roundTo), "1,0000");
    EXPECT_EQ(S(stored[2].upTo), "0,0000");
}

TEST_F(QuickChange, AMissingArticleRollsBackAndACancelKeepsWhatWasDone)
{
    for (const char* n : {"A", "B", "C"}) storePriced(n, "10", "10", "10");
    ktabf::QuickChangeRun r = run();
    r.table[0] = entry(ChangeKind::Add, Amount("1"));
    // Starts at -1 so that the 0 after the failed run shows that the run has set it.
    LONG count = -1;
    EXPECT_EQ(ktabf::RunArticleQuickChange(r, {"A", "GONE", "B"}, &count), ktabf::RunResult::Failed);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(price("A", 0), "10,0000") << "the first article goes back too";

    // A cancel ends the run early but is no failure: the two articles finished so far are kept and
    // counted, and C is left as it was.
    qvx::HeadlessProgress().cancelAfter(3);  // the text line is the first update
    EXPECT_EQ(ktabf::RunArticleQuickChange(r, {"A", "B", "C"}, &count), ktabf::RunResult::Done);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(price("A", 0), "11,0000");
    EXPECT_EQ(price("B", 0), "11,0000");
    EXPECT_EQ(price("C", 0), "10,0000");
}

TEST_F(QuickChange, TheRulesAreKeptBetweenRuns)
{
    ktabf::CalcRules rules;
    // The third value is the control, the fourth the rounding and the last the fixed amount, as
    // the checks below read them back.
    rules[2] = {"#08+5", 3, 2, 4, Amount("1.5")};
    ASSERT_TRUE(ktabf::StoreCalcRules(window(), rules));
    ASSERT_TRUE(ktabf::StoreCalcRules(window(), rules)) << "stored again over the old rows";
    const ktabf::CalcRules loaded = ktabf::LoadCalcRules(window());
    EXPECT_EQ(loaded[2].formula, "#08+5");
    EXPECT_EQ(loaded[2].control, 2);
    EXPECT_EQ(loaded[2].rounding, 4);
    EXPECT_EQ(S(loaded[2].fixed), "1,5000");
    // A rule that was left empty comes back empty and in its own place, so the filled one keeps
    // index 2 and entries can go on referring to it by number.
    EXPECT_EQ(loaded[0].formula, "");
}

TEST_F(QuickChange, ManualWithoutPicksTakesEveryArticleOfTheSupplier)
{
    for (const char* n : {"A", "B"}) storePriced(n, "1", "1", "1");
    storeSupplierRow("B", "K000001");
    ktabf::ArticleSelection s;
    s.manual = true;
    s.allArticles = true;
    EXPECT_EQ(ktabf::SelectedArticles(window(), s).value(), (Texts{"A", "B"}));
    s.supplier = "K000001";
    // The supplier narrows the full list: A has no row for this supplier and drops out.
    EXPECT_EQ(ktabf::SelectedArticles(window(), s).value(), (Texts{"B"}));
    s.picked = {"A", "B"};
    // Picks do not override the supplier; A is picked but still left out.
    EXPECT_EQ(ktabf::SelectedArticles(window(), s).value(), (Texts{"B"}));
}

}  // namespace
}  // namespace articles::test
