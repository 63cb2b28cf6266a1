// The postings of asset transactions, read back line by line, and the
// refusals that leave the ledger as it was.
#include "KtFibu3/asset_postings.h"
#include "KtFibu3/tests/asset_support.h"
#include "utils/msgbox.h"

namespace assets::test {
namespace {

// One posting line in comparable form. Amounts are kept as formatted text such as 5950,00, and the
// defaulted comparison covers every field, so a wrong flag or tax key fails a test just as a wrong
// amount does.
struct Line {
    std::string konto, gegenKonto;
    std::string soll, haben, steuer;
    LONG stSchl;
    DWORD flag;
    bool operator==(const Line&) const = default;
};

// Lets a failed comparison print the lines in readable form.
std::ostream& operator<<(std::ostream& os, const Line& l)
{
    return os << l.konto << "/" << l.gegenKonto << " S " << l.soll << " H " << l.haben << " St " << l.steuer << " ("
              << l.stSchl << ") flag " << l.flag;
}

// Holds the asset and one history record that is both input and output: the tests fill it with
// transaction(), the posting functions write the posting number back into it, and lines() reads
// the ledger by that number. A test that posts several times reuses the same record, so fields it
// does not set again keep their values.
class PostingsTest : public AssetTest {
protected:
    void SetUp() override
    {
        AssetTest::SetUp();
        asset_ = asset(AssetData{});
        hist_.reset(CreateRecord(window(), nullptr, "*sAnlHist"));
        ASSERT_TRUE(hist_);
        // The tests count the messages shown, so each one has to start with none.
        qvx::HeadlessMessages().reset();
    }

    // The asset's year row of 2001 with its residual value and result.
    void storeClosingRow(const Currency& rest, const Currency& gewinn)
    {
        // Files the row under the year row's period of kYear, where the disposals look for the
        // residual value and the result. The result is negative for a loss.
        qvx::RecordPtr r(dbCreateOpenRecord(window(), nullptr, "*sAusw", 1));
        qvx::SetLongField(r.get(), k::tAnlID, 1);
        qvx::SetLongField(r.get(), k::sAuswPer, static_cast<LONG>(ktfibu3::YearRow(kYear)));
        qvx::SetMoneyField(r.get(), k::sAuswRest, rest);
        qvx::SetMoneyField(r.get(), k::sAuswGewinn, gewinn);
        ASSERT_TRUE(dbStore(r.get(), k::AuswIdPer));
    }

    // Fills the history record for 20 June of kYear, period 6. It leaves sHistMenge alone, so the
    // partial disposals set that field themselves after the call.
    void transaction(const char* konto, const Currency& wert, const Currency& steuer, LONG key)
    {
        const tagKDATE date = Day(20, 6, kYear);
        SetFieldValue(hist_.get(), k::sHistDatum, &date);
        SetFieldValue(hist_.get(), k::sHistKonto, konto);
        qvx::SetMoneyField(hist_.get(), k::sHistWert, wert);
        qvx::SetMoneyField(hist_.get(), k::sHistSteuer, steuer);
        qvx::SetLongField(hist_.get(), k::sHistUSt, key);
        qvx::SetLongField(hist_.get(), k::sHistBuchPer, static_cast<LONG>(Period(6)));
    }

    // Keeps the order in which ReadLines delivers the lines, since the tests compare whole lists
    // and single positions.
    std::vector<Line> lines(DWORD number)
    {
        std::vector<Line> out;
        for (const LineRow& l : ReadLines(window(), number))
            out.push_back({l.konto, l.gegenKonto, Text(l.soll), Text(l.haben), Text(l.steuer), l.stSchl, l.flag});
        return out;
    }

    // What a refused posting must leave as it was.
    std::vector<long> ledgerCounts()
    {
        // The order matters to callers that adjust single counts: headers first, then lines, then
        // the two tables of open items.
        return {CountRows(window(), "$bBuchung"), CountRows(window(), "$bBuchSub"), CountRows(window(), "$bOpoMain"),
                CountRows(window(), "$bOpoSub")};
    }

    // Stays 0 as long as no posting has written its number into the record, which the refusal
    // tests rely on.
    DWORD postingNumber() { return static_cast<DWORD>(qvx::LongField(hist_.get(), k::sHistBuchNr)); }

    qvx::RecordPtr asset_, hist_;
};

TEST_F(PostingsTest, SaleAtALoss)
{
    // Net proceeds of 5000 less the book value of 5162 give the result of -162. The asset account
    // is credited with 5000 and 162, together exactly its book value.
    storeClosingRow(Currency(5162), Currency(-162));
    transaction(kCustomer, Currency(5000), Currency(950), kKeyOutput19);
    ASSERT_EQ(AnbuBuchungVerkauf(window(), asset_.get(), "Verkauf Maschine", "VK-1", hist_.get()), 1);
    const DWORD number = postingNumber();
    ASSERT_NE(number, 0u);
    const HeaderRow header = ReadHeader(window(), number);
    EXPECT_EQ(header.flag, 13u);
    EXPECT_EQ(header.konto, kCustomer);
    EXPECT_EQ(header.period, Period(6));
    // The customer's line lies on the customers' collective account, as
    // the engine keeps every person-account line.
    EXPECT_EQ(lines(number), (std::vector<Line>{
                                 {kReceivables, kAssetAccount, "5950,00", "0,00", "0,00", 0, 9},
                                 {kAssetAccount, kReceivables, "0,00", "5000,00", "950,00", kKeyOutput19, 13},
                                 {kLossAccount, kAssetAccount, "162,00", "0,00", "0,00", 0, 16},
                                 {kAssetAccount, kLossAccount, "0,00", "162,00", "0,00", 0, 16},
                                 {kOutputTaxAccount, kReceivables, "0,00", "950,00", "0,00", 0, 2},
                             }));
    // The open item carries the gross amount, 5000 plus 950 tax, like the debit line.
    const ItemState item = ReadItem(window(), kCustomer, "VK-1");
    ASSERT_TRUE(item.exists);
    EXPECT_EQ(Text(item.brutto), "5950,00");
}

TEST_F(PostingsTest, SaleAtBookValuePostsTwoLines)
{
    // Proceeds and book value are both 5000, so the result is zero and no gain or loss pair may
    // appear.
    storeClosingRow(Currency(5000), Currency());
    transaction(kBank, Currency(5000), Currency(950), kKeyOutput19);
    ASSERT_EQ(AnbuBuchungVerkauf(window(), asset_.get(), "Verkauf", "VK-2", hist_.get()), 1);
    const std::vector<Line> posted = lines(postingNumber());
    ASSERT_EQ(posted.size(), 3u);  // customer, asset and the engine's tax line
    EXPECT_EQ(posted[1], (Line{kAssetAccount, kBank, "0,00", "5000,00", "950,00", kKeyOutput19, 13}));
}

TEST_F(PostingsTest, SaleAtAGainWithoutAssetCreditTaxesTheGainLine)
{
    // With no book value left the whole 5000 is gain. There is nothing to credit to the asset
    // account, so the gain line takes over the tax, the key and flag 13 that the asset line
    // carries in the other sales.
    storeClosingRow(Currency(), Currency(5000));
    transaction(kBank, Currency(5000), Currency(950), kKeyOutput19);
    ASSERT_EQ(AnbuBuchungVerkauf(window(), asset_.get(), "Verkauf", "VK-3", hist_.get()), 1);
    const std::vector<Line> posted = lines(postingNumber());
    ASSERT_GE(posted.size(), 2u);
    EXPECT_EQ(posted[1], (Line{kGainAccount, kBank, "0,00", "5000,00", "950,00", kKeyOutput19, 13}));
}

TEST_F(PostingsTest, PurchaseFromASupplierOpensAnItem)
{
    transaction(kSupplier, Currency(10000), Currency(1900), kKeyInput19);
    // The period passed here is 3 while the record says 6. The argument has to win and be written
    // back, which the check on sHistBuchPer shows.
    const DWORD number = BuchungEinkauf(window(), asset_.get(), Period(3), "Kauf Maschine", "ER-7", hist_.get());
    ASSERT_NE(number, 0u);
    EXPECT_EQ(postingNumber(), number);
    EXPECT_EQ(static_cast<PERIODE>(qvx::LongField(hist_.get(), k::sHistBuchPer)), Period(3));
    // The item is found by the supplier's account and the document number together.
    EXPECT_TRUE(ReadItem(window(), kSupplier, "ER-7").exists);
}

TEST_F(PostingsTest, LossMovesTheBookValueToExtraordinaryExpense)
{
    storeClosingRow(Currency(3000), Currency(-3000));
    // No account and no amounts: the 3000 posted below can come only from the closing row.
    transaction("", Currency(), Currency(), 0);
    const DWORD number = BuchungVerlust(window(), asset_.get(), "Verlust", "V-1", hist_.get());
    ASSERT_NE(number, 0u);
    const std::vector<Line> posted = lines(number);
    ASSERT_EQ(posted.size(), 2u);
    EXPECT_EQ(posted[0].konto, kSpecialAccount);
    EXPECT_EQ(posted[0].soll, "3000,00");
    EXPECT_EQ(posted[1].konto, kAssetAccount);
    EXPECT_EQ(posted[1].haben, "3000,00");
    // Without the year's closing row there is nothing to post.
    const tagKDATE later = Day(1, 1, 2002);
    // Only the date moves to 2002 while the record's period stays in 2001, so the closing row is
    // looked up by the year of the date.
    SetFieldValue(hist_.get(), k::sHistDatum, &later);
    EXPECT_EQ(BuchungVerlust(window(), asset_.get(), "Verlust", "V-2", hist_.get()), 0u);
}

TEST_F(PostingsTest, PartialDisposalBalancesItsProceeds)
{
    // Here menge is the book value disposed of, and the expected lines follow from comparing it
    // with the net proceeds.
    struct Case {
        Currency menge;
        std::vector<Line> expected;
    } const cases[] = {
        // Proceeds 1190 gross = the disposed book value 1000 + 19 % tax.
        {Currency(1190),
         {{kBank, kAssetAccount, "1190,00", "0,00", "0,00", 0, 9},
          {kAssetAccount, kBank, "0,00", "1000,00", "190,00", kKeyOutput19, 13},
          {kOutputTaxAccount, kBank, "0,00", "190,00", "0,00", 0, 2}}},
        // A book value of 800 leaves a gain of 200 that carries the tax.
        {Currency(800),
         {{kBank, "S DIV", "1190,00", "0,00", "0,00", 0, 9},
          {kAssetAccount, kBank, "0,00", "800,00", "0,00", 0, 13},
          {kGainAccount, kBank, "0,00", "200,00", "190,00", kKeyOutput19, 13},
          {kOutputTaxAccount, kBank, "0,00", "190,00", "0,00", 0, 2}}},
    };
    for (const Case& c : cases) {
        // The tax is passed as zero although the key stands for 19 %, so the posting has to work
        // it out of the gross amount. In the second case the debit of 1190 equals 800 book value,
        // 200 gain and 190 tax.
        transaction(kBank, Currency(1190), Currency(), kKeyOutput19);
        qvx::SetMoneyField(hist_.get(), k::sHistMenge, c.menge);
        ASSERT_EQ(BuchungTeilabgang(window(), asset_.get(), "Teilabgang", "T-1", hist_.get()), 1);
        // A partial disposal has header flag 5, where a full sale has 13.
        EXPECT_EQ(ReadHeader(window(), postingNumber()).flag, 5u);
        EXPECT_EQ(lines(postingNumber()), c.expected);
    }
}

// A partial disposal below the disposed book value: the proceeds (net of
// the tax) leave the asset account with the tax, the rest of the book value
// moves to the loss account, and the customer's account, its collective
// account and its open item all carry the gross proceeds.
TEST_F(PostingsTest, PartialDisposalAtALoss)
{
    // Without tax the loss is 800 - 700 = 100. With 19 % only 588.24 of the proceeds is net, so
    // the loss grows to 800 - 588.24 = 211.76. In both cases the credits to the asset account add
    // up to the 800 disposed of.
    struct Case {
        LONG key;
        std::vector<Line> expected;
    } const cases[] = {
        {0,
         {{kReceivables, "S DIV", "700,00", "0,00", "0,00", 0, 9},
          {kAssetAccount, kReceivables, "0,00", "700,00", "0,00", 0, 13},
          {kLossAccount, kAssetAccount, "100,00", "0,00", "0,00", 0, 16},
          {kAssetAccount, kLossAccount, "0,00", "100,00", "0,00", 0, 16}}},
        // Gross 700 = net 588.24 + 19 % tax 111.76.
        {kKeyOutput19,
         {{kReceivables, "S DIV", "700,00", "0,00", "0,00", 0, 9},
          {kAssetAccount, kReceivables, "0,00", "588,24", "111,76", kKeyOutput19, 13},
          {kLossAccount, kAssetAccount, "211,76", "0,00", "0,00", 0, 16},
          {kAssetAccount, kLossAccount, "0,00", "211,76", "0,00", 0, 16},
          {kOutputTaxAccount, kReceivables, "0,00", "111,76", "0,00", 0, 2}}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Each case needs its own document number, otherwise both would meet in one open item and
        // its gross amount would no longer be 700.
        const std::string beleg = "TL-" + std::to_string(++n);
        transaction(kCustomer, Currency(700), Currency(), c.key);
        qvx::SetMoneyField(hist_.get(), k::sHistMenge, Currency(800));
        ASSERT_EQ(BuchungTeilabgang(window(), asset_.get(), "Teilabgang", beleg.c_str(), hist_.get()), 1)
            << (qvx::HeadlessMessages().shown().empty() ? "" : qvx::HeadlessMessages().shown().back().plain);
        EXPECT_EQ(lines(postingNumber()), c.expected);
        EXPECT_EQ(Text(ReadItem(window(), kCustomer, beleg.c_str()).brutto), "700,00");
        // Balances add up over the cases, 700 after the first and 1400 after the second, so the
        // two accounts are compared with each other and not with a fixed amount.
        EXPECT_EQ(Text(ReadBalance(window(), kCustomer, Period(6)).saldo),
                  Text(ReadBalance(window(), kReceivables, Period(6)).saldo));
        // The rounded parts 588.24 and 111.76 give exactly 700.00, so no difference may end up on
        // the rounding account.
        EXPECT_FALSE(ReadBalance(window(), kRounding, Period(6)).exists);
    }
}

// The plain re-posting goes through the caller's handle, which stays open
// after a refused posting; what the caller commits is there, the refused
// posting left nothing.
TEST_F(PostingsTest, RePostingThroughTheCallersHandle)
{
    const std::vector<long> before = ledgerCounts();
    BUCHHANDLE handle = nullptr;
    ASSERT_EQ(BuchungOpen(window(), 0, &handle), 1);
    const tagKDATE date = Day(31, 12, kYear);
    const tagCY amount = Currency(250).Cy();
    // A value that no result here is expected to have, so that the check below proves the call
    // wrote to it.
    DWORD out = 99;
    const DWORD first = AnbuUmbuchung(handle, date, Period(12), "Anbu-Umbuchung", "U-1", kSpecialAccount,
                                      kAssetAccount, amount, &out);
    ASSERT_NE(first, 0u);
    EXPECT_EQ(out, first);

    // Set again because a refused posting must overwrite it with 0 and not leave the earlier
    // number standing.
    out = 99;
    EXPECT_EQ(AnbuUmbuchung(handle, date, Period(12), "Anbu-Umbuchung", "U-2", "S999999", kAssetAccount, amount, &out),
              0u);
    EXPECT_EQ(out, 0u);
    const auto shown = qvx::HeadlessMessages().shown();
    ASSERT_EQ(shown.size(), 1u);
    // Only the beginning of the message is checked; rfind with position 0 matches at the start of
    // the text alone.
    EXPECT_EQ(shown[0].plain.rfind("Buchungsfehler ", 0), 0u) << shown[0].plain;

    // Posting once more through the same handle proves that the refusal neither closed it nor
    // spoiled the first posting.
    const DWORD second = AnbuUmbuchung(handle, date, Period(12), "Anbu-Umbuchung", "U-3", kAssetAccount,
                                       kGainAccount, Currency(40).Cy(), &out);
    ASSERT_NE(second, 0u);
    // The postings are read back only after the close that commits them.
    ASSERT_EQ(BuchungClose(handle, 1), 1);

    const HeaderRow header = ReadHeader(window(), first);
    EXPECT_EQ(header.flag, 13u);
    EXPECT_EQ(header.period, Period(12));
    EXPECT_EQ(header.belegNr, "U-1");
    EXPECT_EQ(header.text, "Anbu-Umbuchung");
    EXPECT_EQ(lines(first), (std::vector<Line>{{kSpecialAccount, kAssetAccount, "250,00", "0,00", "0,00", 0, 9},
                                               {kAssetAccount, kSpecialAccount, "0,00", "250,00", "0,00", 0, 13}}));
    EXPECT_EQ(lines(second).size(), 2u);
    std::vector<long> after = before;
    // Two accepted postings add two headers and four lines. The refused U-2 adds nothing, and the
    // open items stay unchanged because no person account is involved.
    after[0] += 2;
    after[1] += 4;
    EXPECT_EQ(ledgerCounts(), after);
}

TEST_F(PostingsTest, SaleRefusedByTheEngineShowsItsReason)
{
    storeClosingRow(Currency(5162), Currency(-162));
    transaction(kCustomer, Currency(5000), Currency(950), kKeyOutput19);
    qvx::SetLongField(hist_.get(), k::sHistBuchPer, static_cast<LONG>(MakePeriode(6, 1995)));  // no such year
    // Taken after the record is complete and right before the call, so that a difference could
    // come only from the sale.
    const std::vector<long> before = ledgerCounts();
    EXPECT_EQ(AnbuBuchungVerkauf(window(), asset_.get(), "Verkauf", "VK-5", hist_.get()), 0);
    const auto shown = qvx::HeadlessMessages().shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].plain.rfind("Buchung Fehler Nr 49", 0), 0u) << shown[0].plain;
    EXPECT_EQ(ledgerCounts(), before);
    // The record must not name a posting that was never made.
    EXPECT_EQ(postingNumber(), 0u);
}

TEST_F(PostingsTest, RefusalsLeaveTheLedgerAsItWas)
{
    const std::vector<long> before = ledgerCounts();
    // An addition whose counter account is the asset account.
    transaction(kAssetAccount, Currency(1000), Currency(190), kKeyInput19);
    // The asset account would stand on both sides, so the addition is refused before anything is
    // posted.
    EXPECT_EQ(BuchungZugang(window(), asset_.get(), "Zugang", "Z-1", hist_.get()), 0u);
    // A sale with VAT statistics whose tax key names no statistics account.
    setConstants(Currency(1), true);
    {
        namespace f = ids::KtFibu;
        qvx::RecordPtr fixed(dbCreateOpenRecord(window(), ktfibu::Instance(), "$sFestKto", 1));
        const LONG from = 0;
        SetFieldValue(fixed.get(), f::FestJahr, &from);
        // The row has to be loaded first, so that the update below changes the statistics account
        // and keeps its other fields.
        ASSERT_TRUE(dbFind(fixed.get(), f::FestJahr));
        SetFieldValue(fixed.get(), f::FestSammelUStStat, "S199000");
        ASSERT_TRUE(dbUpdate(fixed.get(), f::FestJahr));
    }
    // The sale gets a valid closing row and valid amounts, so the missing statistics account is
    // the only thing left to refuse it.
    storeClosingRow(Currency(5162), Currency(-162));
    transaction(kCustomer, Currency(5000), Currency(950), kKeyOutput19);
    EXPECT_EQ(AnbuBuchungVerkauf(window(), asset_.get(), "Verkauf", "VK-4", hist_.get()), 0);

    const auto shown = qvx::HeadlessMessages().shown();
    // One message for each refusal, in the order of the calls; the setup between them must show
    // none.
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].plain, "Soll- und Habenkonto (S050000) sind gleich.");
    EXPECT_EQ(shown[1].plain, "Kein Statistik-Konto gefunden");
    // The counts were taken before the first call, so this one comparison covers both refusals.
    EXPECT_EQ(ledgerCounts(), before);
    EXPECT_EQ(postingNumber(), 0u);
    EXPECT_FALSE(ReadItem(window(), kCustomer, "VK-4").exists);
}

}  // namespace
}  // namespace assets::test
