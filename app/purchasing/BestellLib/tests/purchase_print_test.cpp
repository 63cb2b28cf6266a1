// The print of purchasing documents through the recording output: tax lines
// in the order the positions first meet their keys, each with the stored
// document's amounts; "sofort" for a net term of 0 days; one correspondence
// row per printed order, none for a goods receipt or a job closed without
// output; the document number attribute keeps only safe characters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BestellLib/purchase_print.h"
#include "BestellLib/tests/print_test.h"
#include "BestellLib/tests/purchase_test.h"
#include "KtMain2/correspondence.h"
#include "forms/output.h"
#include "ids/BestellLib.h"

namespace purch_print {
namespace {

namespace k = ids::KtrWin;
using bestelllib::test::AllText;
using bestelllib::test::FieldTexts;
using bestelllib::test::Line;

// Stores documents, prints them without a real printer and compares the recorded texts, form names
// and job counts with what was stored. Tests first bring positions, tax buckets, flags or
// constants into the database and then call print, which reads the document again. The recording
// output keeps the last job only, so its texts must be checked before the next print.
// Correspondence rows are counted in the database instead and add up over the prints of a test.
class PurchasePrint : public bestelllib::test::PrintTest {
protected:
    // Changes the key in the position row alone. The tests write the document's tax buckets
    // separately through StoreDocumentBuckets, so both must be given matching keys. FindPosition
    // has to succeed first, since the shared position record is then changed and stored in place.
    void setPositionKey(LONG docId, LONG posId, LONG key)
    {
        ASSERT_TRUE(bestelllib::FindPosition(purchasePositions(), docId, posId));
        qvx::SetLongField(purchasePositions(), k::BestPosUStIdx, key);
        ASSERT_TRUE(bestelllib::UpdatePosition(purchasePositions()));
    }
    // Counts by supplier and source, not by document, so a test must expect the running total of
    // its prints.
    long correspondence(LONG source)
    {
        return dbGetNumberFromSQL(window(),
                                  "SELECT COUNT(*) FROM sperskor WHERE PersKorrNummer = ? AND PersKorrQuelle = ?",
                                  {bestelllib::test::kSupplier, std::int64_t(source)});
    }
    // Reads the document afresh, so a change made in a test's own record shows only after
    // UpdateDocument.
    LONG print(LONG docId, BOOL info = FALSE)
    {
        qvx::RecordPtr d = document(docId);
        return PrintBestellung(window(), d.get(), info, TRUE);
    }
};

TEST_F(PurchasePrint, TaxLinesFollowTheOrderTheKeysFirstOccur)
{
    const LONG id = storeDocument(bestelllib::doc_kind::kBestellung, {{bestelllib::test::kArticle, 1, Currency(10)},
                                                                      {bestelllib::test::kArticle, 2, Currency(10)},
                                                                      {bestelllib::test::kArticle, 3, Currency(10)},
                                                                      {bestelllib::test::kArticle, 4, Currency(10)}});
    ASSERT_NE(id, 0);
    // Keys met as 9, 2, 9, 3; the document keeps its buckets by key.
    for (auto [pos, key] : {std::pair{1, 9}, std::pair{2, 2}, std::pair{3, 9}, std::pair{4, 3}})
        ASSERT_NO_FATAL_FAILURE(setPositionKey(id, pos, key));
    // The tax amounts deliberately differ from rate times net: 16 % of 40 would be 6,40, but 6 is
    // stored. A print that recalculated the tax would therefore fail the comparison below.
    ASSERT_NO_FATAL_FAILURE(bestelllib::test::StoreDocumentBuckets(window(), id,
                                                                   {{2, Currency(7), Currency(20), Currency(1)},
                                                                    {3, Currency(19), Currency(40), Currency(7)},
                                                                    {9, Currency(16), Currency(40), Currency(6)}}));

    EXPECT_NE(print(id), 0);
    // Key 9 comes first with 6,00, then key 2 with 1,00 and key 3 with 7,00. Bucket order would
    // give 1,00, 7,00, 6,00, and the second position with key 9 adds no line of its own.
    EXPECT_EQ(FieldTexts("SZSteuer"), (std::vector<std::string>{"6,00", "1,00", "7,00"})) << AllText();
    EXPECT_EQ(FieldTexts("SZBetrag"), (std::vector<std::string>{"40,00", "20,00", "40,00"}));
    EXPECT_EQ(FieldTexts("SZAusIn"), (std::vector<std::string>(3, "zuzüglich")));
}

TEST_F(PurchasePrint, InclusiveTaxLinesOnlyOnRequestAndSumsInTheLastFooter)
{
    const LONG id = storeDocument(bestelllib::doc_kind::kBestellung, {{bestelllib::test::kArticle, 1, Currency(119)}});
    ASSERT_NE(id, 0);
    ASSERT_NO_FATAL_FAILURE(setPositionKey(id, 1, 9));
    ASSERT_NO_FATAL_FAILURE(
        bestelllib::test::StoreDocumentBuckets(window(), id, {{9, Currency(19), Currency(100), Currency(19)}}));
    // The inclusive flag is set after the buckets are stored, on a freshly read record, so this
    // update keeps the amounts just written.
    qvx::RecordPtr d = document(id);
    qvx::SetLongField(d.get(), k::BestDocOptInclusive, 1);
    ASSERT_EQ(bestelllib::UpdateDocument(window(), d.get()), bestelllib::DocWrite::kOk);
    // The constants as their dialog stores them: first without tax shown on
    // inclusive documents, then with it and the sums in the last footer.
    const auto setOptions = [&](BOOL tax, BOOL inFooter) {
        // An ASSERT in the lambda leaves only the lambda, which is why the calls are wrapped in
        // ASSERT_NO_FATAL_FAILURE.
        tagWUXRECORD* constants = nullptr;
        ASSERT_TRUE(KtGetFKAbf(window(), &constants, TRUE));
        SetFieldValue(constants, k::FKAbfOptSteuer, &tax);
        SetFieldValue(constants, k::FKAbfOptBestInFuss, &inFooter);
        ASSERT_TRUE(KtUpdateFKAbf(window()));
    };
    ASSERT_NO_FATAL_FAILURE(setOptions(FALSE, FALSE));
    EXPECT_NE(print(id), 0);
    EXPECT_TRUE(FieldTexts("SZSteuer").empty()) << AllText();
    // The position itself is still printed, so the missing tax line is not merely the result of an
    // empty print.
    EXPECT_EQ(FieldTexts("Preiseinheit"), std::vector<std::string>{"1"});

    ASSERT_NO_FATAL_FAILURE(setOptions(TRUE, TRUE));
    EXPECT_NE(print(id), 0);
    EXPECT_EQ(FieldTexts("SZSteuer"), std::vector<std::string>{"19,00"}) << AllText();
    EXPECT_EQ(FieldTexts("SZAusIn"), std::vector<std::string>{"inclusive"});
    EXPECT_EQ(FieldTexts("BestDocSumme").size(), 1u) << "the totals printed once\n" << AllText();
}

TEST_F(PurchasePrint, NetTermOfNoDaysSaysSofort)
{
    // The day count only selects the text: 0 gives the word, while 14 gives the passed date
    // unchanged, without adding 14 days. Day and month are padded with a blank to two places.
    EXPECT_EQ(bestelllib::NetTermText(tagKDATE{5, 3, 2026}, 0), "sofort");
    EXPECT_EQ(bestelllib::NetTermText(tagKDATE{5, 3, 2026}, 14), " 5. 3.2026");

    const LONG id = storeDocument(bestelllib::doc_kind::kBestellung, {{bestelllib::test::kArticle, 1, Currency(10)}});
    ASSERT_NE(id, 0);
    qvx::RecordPtr d = document(id);
    qvx::SetLongField(d.get(), k::BestDocZKD, 1);
    qvx::SetLongField(d.get(), k::BestDocSktTage3, 0);
    ASSERT_EQ(bestelllib::UpdateDocument(window(), d.get()), bestelllib::DocWrite::kOk);
    EXPECT_NE(print(id), 0);
    EXPECT_EQ(FieldTexts("DocSkontoSofort"), std::vector<std::string>{"sofort"}) << AllText();
    EXPECT_TRUE(FieldTexts("DocSkontoSatz").empty()) << "a term of 0 days without percent is left out";
}

TEST_F(PurchasePrint, EachPrintedOrderIsOneCorrespondenceRowAReceiptNone)
{
    // The count runs 1 after the order, 2 after its info print, and stays 2 after the receipt.
    const LONG order = storeDocument(bestelllib::doc_kind::kBestellung, {{bestelllib::test::kArticle, 4, Currency(2)}});
    ASSERT_NE(order, 0);
    EXPECT_NE(print(order), 0);
    EXPECT_EQ(qvx::forms::DefaultRecordingOutput().last.formName, "Bestellung");
    EXPECT_EQ(correspondence(ktmain2::kKorrBestellung), 1);
    // An info print is marked in its text but still adds a correspondence row like a normal one.
    EXPECT_NE(print(order, TRUE), 0);
    EXPECT_EQ(correspondence(ktmain2::kKorrBestellung), 2);
    EXPECT_NE(AllText().find("Info-Druck"), std::string::npos) << AllText();

    const LONG receipt = storeDocument(bestelllib::doc_kind::kWareneingang,
                                       {{bestelllib::test::kArticle, 4, Currency(2), 0, 1}}, order);
    ASSERT_NE(receipt, 0);
    EXPECT_NE(print(receipt), 0);
    EXPECT_EQ(qvx::forms::DefaultRecordingOutput().last.formName, "Lagerbewegung");
    EXPECT_EQ(FieldTexts("Lieferschein"), std::vector<std::string>{"LS-4711"});
    EXPECT_EQ(correspondence(ktmain2::kKorrBestellung), 2);
}

TEST_F(PurchasePrint, AJobClosedWithoutPrintOutputsNothing)
{
    const LONG id = storeDocument(bestelllib::doc_kind::kPreisanfrage, {{bestelllib::test::kArticle, 1, Currency(3)}});
    ASSERT_NE(id, 0);
    qvx::RecordPtr d = document(id);
    qvx::RecordPtr position = bestelllib::OpenPositions(window(), 3);
    BestPrintState* job = nullptr;
    // The job is opened by hand instead of through print, because the test has to end it without
    // output after the header has been made.
    ASSERT_EQ(BestPrintDocOpenEx(window(), &job, "Preisanfrage A/1:2", d.get(), position.get(), FALSE, 0, TRUE, nullptr,
                                 nullptr),
              1);
    ASSERT_NE(job, nullptr);
    EXPECT_NE(BestPrintDocHeader(job), 0);
    // Taken after the header and just before closing, so an equal count afterwards shows that the
    // close itself sent no job.
    const int jobs = qvx::forms::DefaultRecordingOutput().jobs;
    EXPECT_EQ(BestPrintDocClose(job, FALSE), 0);
    EXPECT_EQ(qvx::forms::DefaultRecordingOutput().jobs, jobs);
    EXPECT_EQ(correspondence(ktmain2::kKorrPreisanfrage), 0);
}

TEST(PurchasePrintNumber, KeepsOnlySafeCharacters)
{
    // Unsafe characters are dropped, not replaced, so "A/1:2" becomes "A12" and a tab or newline
    // leaves no gap. Dots inside the text stay, but those at either end go: "..\x" first loses the
    // backslash and then its leading dots, leaving "x". Umlauts, ß, blanks, hyphens and
    // underscores are kept.
    const std::pair<const char*, const char*> cases[] = {
        {"Bestellung A/1:2", "Bestellung A12"},
        {"Lieferung ../../etc/passwd", "Lieferung ....etcpasswd"},
        {"..\\x", "x"},
        {"Preisanfrage B*?<>|\"000001", "Preisanfrage B000001"},
        {"Lieferung Müller-Straße_3.", "Lieferung Müller-Straße_3"},
        {"Tab\tund\nZeile", "TabundZeile"},
    };
    for (auto [title, expected] : cases) EXPECT_EQ(bestelllib::DocNumberAttribute(title), expected) << title;
    // The result is cut to 64 characters, here from 100.
    EXPECT_EQ(bestelllib::DocNumberAttribute(std::string(100, 'A')).size(), 64u);
}

}  // namespace
}  // namespace purch_print
