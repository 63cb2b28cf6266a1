// The journal print engine on rows of the journal: a document with two tax
// rates prints its number on the first line only; a cancellation invoice
// counts negative and prints its kind short; the lines are numbered from 0
// per document; the footer carries the totals and the tax summary; an
// eleventh tax key fails the run.
#include <gtest/gtest.h>

#include <string>

#include "AuftragReport/journal_print.h"
#include "AuftragReport/tests/journal_test.h"
#include "KtAbf2/document_kinds.h"
#include "KtUtils/currencies.h"

namespace ordrep_journal_print {
namespace {

using auftragreport::journal::Bucket;
using auftragreport::journal::JournalPrint;
using auftragreport::journal::JournalRow;
using auftragreport::journal::Kind;

class JournalEngine : public auftragreport::test::JournalTest {
protected:
    static JournalRow Row(const char* number, LONG visType, std::initializer_list<Bucket> buckets)
    {
        JournalRow row;
        row.erfNr = number;
        row.visType = visType;
        row.kundenNr = ktabf2::test::kCustomer;
        row.kurzbez = "Elektro Huber";
        row.datum = {1, 3, 2026};
        row.currency = KtGetReferenzWaehrung();
        std::size_t i = 0;
        for (const Bucket& b : buckets) row.buckets[i++] = b;
        return row;
    }
    static Bucket Tax(int net, const char* tax, int rate, LONG key)
    {
        return {Currency(net), Currency(std::stod(tax)), Currency(rate), key};
    }
};

TEST_F(JournalEngine, LinesTotalsAndTaxSummary)
{
    auto print = JournalPrint::Create(window(), true, -1);
    ASSERT_TRUE(print);
    ASSERT_EQ(print->openForm(false, Kind::Invoices), 1);
    ASSERT_TRUE(print->start("", 1));
    // Stored unsorted: the engine's caller sorts the buckets.
    JournalRow invoice = Row("R000001", ktabf2::doc_kind::kRechnung, {Tax(50, "3.5", 7, 2), Tax(100, "19", 19, 1)});
    auftragreport::journal::SortBuckets(invoice.buckets);
    EXPECT_EQ(invoice.buckets[0].key, 1);
    EXPECT_EQ(invoice.buckets[2].key, -1);
    const JournalRow cancellation = Row("R000002", ktabf2::doc_kind::kStornorechnung, {Tax(10, "1.9", 19, 1)});
    ASSERT_TRUE(auftragreport::journal::PrintRowLines(*print, invoice));
    ASSERT_TRUE(auftragreport::journal::PrintRowLines(*print, cancellation));
    ASSERT_TRUE(print->end());
    EXPECT_NE(print->finish(true), 0);

    ASSERT_EQ(printedPages().size(), 1u);
    const auto& page = printedPages()[0];
    const std::string text = page.allText();
    EXPECT_EQ(text.find("R000001"), text.rfind("R000001")) << "the second tax line shows no number\n" << text;
    EXPECT_NE(text.find("Stornor."), std::string::npos) << text;
    EXPECT_EQ(text.find("Stornorechnung"), std::string::npos) << text;
    EXPECT_NE(text.find("-10,00"), std::string::npos) << text;
    // Totals: 100 + 50 - 10 net, 19 + 3.50 - 1.90 tax.
    EXPECT_NE(text.find("140,00"), std::string::npos) << text;
    EXPECT_NE(text.find("20,60"), std::string::npos) << text;
    // The summary: key 1 with 90,00 net and 17,10 tax, key 2 with 50,00.
    EXPECT_NE(text.find("90,00"), std::string::npos) << text;
    EXPECT_NE(text.find("17,10"), std::string::npos) << text;
    EXPECT_TRUE(page.hasBlock(7) && page.hasBlock(9) && page.hasBlock(13)) << "summary and closing footer";
    EXPECT_FALSE(page.hasBlock(6) || page.hasBlock(12)) << "the Swiss blocks";
    const auto* number = page.fieldText("RALfdNr");
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->text, "0");
}

TEST_F(JournalEngine, AnEleventhTaxKeyFailsTheRun)
{
    auto print = JournalPrint::Create(window(), false, -1);
    ASSERT_TRUE(print);
    ASSERT_EQ(print->openForm(true, Kind::Invoices), 1);
    ASSERT_TRUE(print->start("", 1));
    JournalRow ten = Row("R000001", ktabf2::doc_kind::kRechnung, {});
    for (LONG key = 0; key < 10; ++key) ten.buckets[std::size_t(key)] = Tax(10, "1", 10, key + 1);
    EXPECT_TRUE(auftragreport::journal::PrintRowLines(*print, ten));
    EXPECT_FALSE(auftragreport::journal::PrintRowLines(*print, Row("R000002", 3, {Tax(10, "1", 10, 11)})));
    EXPECT_EQ(print->finish(false), 0);
}

}  // namespace
}  // namespace ordrep_journal_print
