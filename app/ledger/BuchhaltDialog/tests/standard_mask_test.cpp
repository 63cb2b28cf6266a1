// The standard posting mask driven from the keyboard on the fixture
// company: an invoice keyed and posted through the ledger's engine, what
// the list of the last postings and the last-posting memory learn of it,
// and the refusals that keep what was keyed.
#include "BuchhaltDialog/tests/standard_mask_support.h"

namespace buchhalt::test {
namespace {

using qvx::DlgDriver;
using qvx::ScriptDialog;

class StandardMaskPosting : public StandardMaskTest {};

TEST_F(StandardMaskPosting, AnInclusiveInvoiceIsPostedListedAndRemembered)
{
    DlgDriver d = driver();
    EXPECT_EQ(d.entries(bf::itBuchungsArt).size(), 2u);
    EXPECT_EQ(TheStandardMask().bookingType(), kGevoInvoice);
    keyHeader(d, "RE-100");
    ASSERT_TRUE(d.enterCell(bf::itHauptZeile, 0, bf::tDlgKonto, kCustomer)) << d.error();
    EXPECT_EQ(d.cellText(bf::itHauptZeile, 0, bf::tDlgKontoKurzbez), "KUNDE");
    EXPECT_EQ(TheStandardMask().taxMode(), 'E') << "the customer's tax calculation";
    chooseTaxMode(d, 'I');
    ASSERT_TRUE(d.enterCell(bf::itHauptZeile, 0, bf::tDlgSollBetrag, "119,00")) << d.error();
    EXPECT_FALSE(d.cellEditable(bf::itHauptZeile, 0, bf::tDlgHabenBetrag)) << "the customer stands on the debit side";

    ASSERT_TRUE(d.newRow(bf::itGegenZeilen)) << d.error();
    ASSERT_EQ(d.rows(bf::itGegenZeilen), 1);
    EXPECT_EQ(d.cellText(bf::itGegenZeilen, 0, bf::tDlgGegenKonto), kRevenue) << "the contra-account proposal";
    ASSERT_TRUE(d.enterCell(bf::itGegenZeilen, 0, bf::tDlgGegenKonto, kRevenue)) << d.error();
    EXPECT_EQ(d.cellText(bf::itGegenZeilen, 0, bf::tDlgHabenBetrag), "119,00") << "the open remainder";
    ASSERT_TRUE(d.enterCell(bf::itGegenZeilen, 0, bf::tDlgSteuerSchl, "1")) << d.error();
    EXPECT_EQ(d.cellText(bf::itGegenZeilen, 0, bf::tDlgSteuerBetrag), "19,00") << "19 % contained in 119,00";
    ASSERT_TRUE(d.enabled(bf::itBuchenOk));

    bool assigned = false;
    ScriptDialog("OpRechnung", [&](DlgDriver& op) {
        assigned = true;
        EXPECT_TRUE(op.click(kOpRechnungOk)) << op.error();
    });
    DlgDriver::answer(IDOK);
    ASSERT_TRUE(d.click(bf::itBuchenOk)) << d.error();
    EXPECT_TRUE(assigned);
    EXPECT_EQ(Messages(), std::vector<std::string>{"Soll die Eingabe gebucht werden ?"});

    const std::vector<DWORD> listed = PostingList().postings();
    ASSERT_EQ(listed.size(), 1u);
    const HeaderRow h = ReadHeader(window(), listed[0]);
    EXPECT_EQ(h.konto, kCustomer);
    EXPECT_EQ(h.gegenKonto, kRevenue);
    EXPECT_EQ(h.belegNr, "RE-100");
    EXPECT_EQ(h.text, "Rechnung RE-100");
    EXPECT_EQ(Text(h.stSumme), "19,00");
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
    EXPECT_TRUE(ReadItem(window(), kCustomer, "RE-100").exists);

    EXPECT_EQ(CountOwnRows(window(), "$LastBuH"), 1);
    EXPECT_EQ(CountOwnRows(window(), "$LastBuN"), 2);
    Currency credit;
    ASSERT_TRUE(LastBuchGetZeile(nullptr, 1, nullptr, nullptr, &credit, nullptr, nullptr));
    EXPECT_EQ(Text(credit), "100,00") << "the memory keeps the net amount the engine got";

    // The mask is ready for the next posting: rows cleared, next number.
    EXPECT_EQ(d.rows(bf::itGegenZeilen), 0);
    EXPECT_EQ(d.text(bf::itBelegNr), "RE-101");
    EXPECT_EQ(d.cellText(bf::itHauptZeile, 0, bf::tDlgKonto), "");
}

}  // namespace
}  // namespace buchhalt::test
