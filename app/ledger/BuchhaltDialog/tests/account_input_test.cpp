// Account numbers keyed into the standard posting mask as the bookkeeper
// reads them in the chart: a company with the shipped chart SKR 03 posts an
// invoice keyed as "1400" and "8400" to S140000 and S840000, and a number
// no account has is named and keeps the focus.
#include "BuchhaltDialog/tests/standard_mask_support.h"
#include "KtFibu/postings/charts_of_accounts.h"

namespace buchhalt::test {
namespace {

using qvx::DlgDriver;

inline constexpr LONG kGevoLedgerInvoice = 3;

class ChartAccountInput : public EntryTest {
protected:
    void SetUp() override
    {
        EntryTest::SetUp();
        CopyIntoStamm(window(), KONTORA_CHARTS_STAMM);
        ASSERT_EQ(FibuInitSKR(window(), 3, 0), 1) << ::testing::PrintToString(Messages());
        // Receivables (balance sheet) against revenue, output tax on the
        // credit side.
        ktfibu::BookingType invoice = Gevo(kGevoLedgerInvoice, "Rechnung an Forderungen", "B", "E", 'U', 'S');
        invoice.taxSide = 'H';
        StoreBookingType(window(), invoice);
        ASSERT_NE(openLedger(), nullptr);
        DlgDriver d = driver();
        ASSERT_TRUE(d.select(bf::itBuchungsArt, 0)) << d.error();
        ASSERT_TRUE(d.leave()) << d.error();
        ASSERT_EQ(TheStandardMask().bookingType(), kGevoLedgerInvoice) << ::testing::PrintToString(Messages());
    }
    DlgDriver driver() { return DlgDriver(TheStandardMask().dialog()); }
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
    ASSERT_TRUE(d.enterCell(bf::itHauptZeile, 0, bf::tDlgKonto, "1400")) << d.error();
    EXPECT_EQ(d.cellText(bf::itHauptZeile, 0, bf::tDlgKonto), "S140000");
    EXPECT_EQ(rowFlag(bf::itHauptZeile, 0), kRowValid);
    EXPECT_EQ(d.cellText(bf::itHauptZeile, 0, bf::tDlgKontoKurzbez), "Forderungen aus Lieferungen u. Leistungen");
    ASSERT_TRUE(d.select(bf::itSteuerModus, 0)) << d.error();  // inclusive
    ASSERT_TRUE(d.enterCell(bf::itHauptZeile, 0, bf::tDlgSollBetrag, "119,00")) << d.error();
    ASSERT_TRUE(d.newRow(bf::itGegenZeilen)) << d.error() << ::testing::PrintToString(Messages());
    ASSERT_TRUE(d.enterCell(bf::itGegenZeilen, 0, bf::tDlgGegenKonto, "8400")) << d.error();
    EXPECT_EQ(d.cellText(bf::itGegenZeilen, 0, bf::tDlgGegenKonto), "S840000");
    EXPECT_EQ(rowFlag(bf::itGegenZeilen, 0), kRowValid);
    EXPECT_EQ(d.cellText(bf::itGegenZeilen, 0, bf::tDlgHabenBetrag), "119,00");
    EXPECT_EQ(d.cellText(bf::itGegenZeilen, 0, bf::tDlgSteuerBetrag), "19,00") << "the chart's key 1 of 8400";
    ASSERT_TRUE(d.enabled(bf::itBuchenOk)) << ::testing::PrintToString(Messages());
    DlgDriver::answer(IDOK);
    ASSERT_TRUE(d.click(bf::itBuchenOk)) << d.error();

    const std::vector<DWORD> listed = PostingList().postings();
    ASSERT_EQ(listed.size(), 1u) << ::testing::PrintToString(Messages());
    const HeaderRow h = ReadHeader(window(), listed[0]);
    EXPECT_EQ(h.konto, "S140000");
    EXPECT_EQ(h.gegenKonto, "S840000");
    EXPECT_EQ(Text(h.stSumme), "19,00");
}

TEST_F(ChartAccountInput, ANumberNoAccountHasIsNamedAndKeepsTheFocus)
{
    DlgDriver d = driver();
    ASSERT_TRUE(d.enter(bf::itBelegNr, "RE-2")) << d.error();
    ASSERT_TRUE(d.enter(bf::itBuchungstext, "Rechnung")) << d.error();
    ASSERT_TRUE(d.enterCell(bf::itHauptZeile, 0, bf::tDlgKonto, "4711")) << d.error();
    EXPECT_EQ(Messages(), std::vector<std::string>{"Das Konto S471100 ist nicht vorhanden."});
    EXPECT_EQ(rowFlag(bf::itHauptZeile, 0), kRowInvalid);
    EXPECT_EQ(d.cellText(bf::itHauptZeile, 0, bf::tDlgKontoKurzbez), "");
    // A valid account of the wrong kind is invalid for the row but no
    // missing account.
    ASSERT_TRUE(d.enterCell(bf::itHauptZeile, 0, bf::tDlgKonto, "8400")) << d.error();
    EXPECT_EQ(rowFlag(bf::itHauptZeile, 0), kRowInvalid);
    EXPECT_EQ(Messages().size(), 1u);
    ASSERT_TRUE(d.enterCell(bf::itHauptZeile, 0, bf::tDlgKonto, "1400")) << d.error();
    EXPECT_EQ(rowFlag(bf::itHauptZeile, 0), kRowValid);
}

}  // namespace
}  // namespace buchhalt::test
